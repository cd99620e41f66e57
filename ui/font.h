#pragma once
// The font of a label, a text box or a button. An empty name means the view's default.

#include <string>

namespace velloro::ui {

struct Font {
    std::string name;
    double size_points = 9.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace velloro::ui
