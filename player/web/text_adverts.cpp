#include "player/web/text_adverts.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/run_step.h"

namespace velloro {
namespace {

std::string WithoutLineBreakPairs(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + separator.size();
    }
}

}  // namespace

TextAdverts::TextAdverts(Form1& form) : form_(form) {}

// One cycle is seven ticks: adverts one to six on ticks one to six, the sixth kept on
// the seventh, which starts the count again.
void TextAdverts::TextAdTime_Timer() {
    Form1& f = form_;
    if (f.advertTextPending) {
        return;
    }
    // A 16-bit count that is full stays as it is (the rotation never gets there).
    if (f.advertCounter < std::numeric_limits<std::int16_t>::max()) {
        ++f.advertCounter;
    }
    const std::string text = WithoutLineBreakPairs(f.textad.Text());
    if (text.empty() || text == "0") {
        f.TextAdTime.SetEnabled(false);
        return;
    }
    const std::vector<std::string> entries = Split(text, "$$$");
    if (entries.size() != 6) {
        f.TextAdTime.SetEnabled(false);
        return;
    }
    const int counter = f.advertCounter;
    if (counter >= 1 && counter <= 6) {
        const std::vector<std::string> parts = Split(entries[counter - 1], "$");
        RunStep([&] { f.playacad.SetCaption(parts[0]); });
        // An entry without "$" keeps the address of the advert before.
        if (parts.size() > 1) {
            RunStep([&] { f.textadurl.SetText(parts[1]); });
        }
    } else if (counter == 7) {
        f.advertCounter = 0;
    }
}

}  // namespace velloro
