// The content of an entry file of the combo box as its loader reads it (the loader of
// the file itself only adds the read; writing each input to disk would slow the run a
// hundredfold), then the entry operations on what
// it loaded: a lookup by code, an add, an insert, an update and a removal.
// Whatever the file holds, the list keeps only non-empty entries of at most 80
// characters, and nothing reads or writes past the 100 codes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/utf8.h"
#include "fuzz/fuzz_input.h"
#include "ui/form.h"
#include "ui/xp_combo.h"

namespace {

class ComboForm : public velloro::ui::Form {
  public:
    ComboForm() : Form("ListFile") {}
    velloro::ui::XPCombo& CBO = Add<velloro::ui::XPCombo>("CBO");
};

std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += velloro::Utf8CharLength(text, pos)) {
        ++count;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velloro;
    const auto [content, code, entry] = fuzz::Pieces<3>(data, size);
    ComboForm form;
    ui::XPCombo& cbo = form.CBO;
    const bool loaded = cbo.LoadedFromText(content);
    fuzz::Require(loaded || cbo.ListCount() == 0);
    for (const std::string& item : cbo.Items()) {
        fuzz::Require(!item.empty() && Characters(item) <= 80);
    }

    int start = 0;
    for (int i = 0; i < 3; ++i) {
        cbo.SetTagCode(code, start);
    }
    const int count = cbo.ListCount();
    cbo.AddItem(entry);
    cbo.AddItem(entry, static_cast<int>(size % 130));
    cbo.UpdateItem(static_cast<int>(content.size() % 130), entry);
    cbo.RemoveItem(static_cast<int>(code.size() % 130));
    fuzz::Require(cbo.ListCount() <= count + 2);
    for (int i = -1; i <= cbo.ListCount(); ++i) {
        cbo.GetItem(i);
    }
    cbo.GetTagCode();
    return 0;
}
