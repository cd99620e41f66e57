// A clicked link's page values are readable while the pane's before-navigate runs, and
// only then; a handler that clicks another link gets that link's values and its own back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/browser_pane.h"
#include "ui/form.h"

namespace velloro {
namespace {

class PaneForm : public ui::Form {
  public:
    PaneForm() : Form("pane") {}
    ui::BrowserPane& web = Add<ui::BrowserPane>("web");
};

TEST(PageValuesTest, ValuesLiveForTheClickOnly) {
    PaneForm form;
    std::vector<std::optional<std::string>> seen;
    form.web.BeforeNavigate = [&](const std::string& url, bool& cancel) {
        seen.push_back(form.web.ClickedPageValues().urlinput);
        if (url == "outer") {
            form.web.AllowLinkClick("inner", ui::PageValues{"inner list", std::nullopt});
            seen.push_back(form.web.ClickedPageValues().urlinput);
        }
        cancel = true;
    };
    EXPECT_FALSE(form.web.AllowLinkClick("outer", ui::PageValues{"outer list", "allplay"}));
    EXPECT_EQ(seen,
              (std::vector<std::optional<std::string>>{"outer list", "inner list", "outer list"}));
    EXPECT_FALSE(form.web.ClickedPageValues().urlinput.has_value());
    EXPECT_FALSE(form.web.ClickedPageValues().allid.has_value());
    // A navigation that is no click has no values.
    seen.clear();
    form.web.AllowNavigation("http://x");
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{std::nullopt}));
}

TEST(PageValuesTest, ValuesAreGoneEvenWhenTheHandlerThrows) {
    PaneForm form;
    form.web.BeforeNavigate = [](const std::string&, bool&) { throw std::runtime_error("x"); };
    EXPECT_THROW(form.web.AllowLinkClick("a", ui::PageValues{"list", "allplay"}),
                 std::runtime_error);
    EXPECT_FALSE(form.web.ClickedPageValues().urlinput.has_value());
}

}  // namespace
}  // namespace velloro
