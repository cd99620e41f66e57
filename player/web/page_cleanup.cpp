#include "player/web/page_cleanup.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/run_step.h"

namespace velloro {

namespace {

// What the clean-up of one pane does besides Silent, border and margin, which every pane
// gets. The panes that keep their overflow show the scroll bars their pages ask for.
struct CleanupRow {
    std::string_view pane;
    bool attachesSecondSink;
    bool hidesOverflow;
};

constexpr std::array<CleanupRow, 6> kCleanupRows = {{
    {"WebBrowser1", false, false},
    {"playweb", true, false},
    {"playweblist", true, false},
    {"playhot", true, true},
    {"tvweb", true, true},
    {"BdWeb", false, true},
}};

}  // namespace

PageCleanup::PageCleanup(Form1& form, std::function<void()> showPageMenu)
    : form_(form), showPageMenu_(std::move(showPageMenu)) {}

void PageCleanup::StatusTextChange(ui::BrowserPane& pane) {
    const CleanupRow* row = nullptr;
    for (const CleanupRow& candidate : kCleanupRows) {
        if (candidate.pane == pane.Name()) {
            row = &candidate;
        }
    }
    if (row == nullptr) {
        return;
    }
    if (row->attachesSecondSink) {
        RunStep([&] { form_.M_Dom2.Attach(pane); });
    }
    RunStep([&] { pane.SetSilent(true); });
    RunStep([&] { pane.SetBodyStyle("border", "0px"); });
    if (row->hidesOverflow) {
        RunStep([&] { pane.SetBodyStyle("overflow", "hidden"); });
    }
    RunStep([&] { pane.SetBodyStyle("margin", "0px"); });
}

void PageCleanup::WebBrowser1_DownloadComplete() {
    form_.M_Dom.Attach(form_.WebBrowser1);
}

bool PageCleanup::M_Dom_oncontextmenu() {
    RunStep([&] { showPageMenu_(); });
    return false;
}

bool PageCleanup::M_Dom2_oncontextmenu() {
    return false;
}

}  // namespace velloro
