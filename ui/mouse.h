#pragma once
// Mouse input as handlers see it: the buttons (a bit set), the shift keys (a bit set)
// and the pointer position in twips inside the control or form. Also the pointer
// shapes a control or form can ask for.

#include <string>
#include <vector>

namespace velloro::ui {

// Bits of MouseEventArgs::button. For a press or release it is the one button that
// changed; for a move it is every button held.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Bits of MouseEventArgs::shift.
inline constexpr int kShiftKey = 1;
inline constexpr int kCtrlKey = 2;
inline constexpr int kAltKey = 4;

struct MouseEventArgs {
    int button = 0;
    int shift = 0;
    int x = 0;  // twips
    int y = 0;  // twips

    friend bool operator==(const MouseEventArgs&, const MouseEventArgs&) = default;
};

enum class MousePointer {
    Default,
    Arrow,
    Hand,
    IBeam,
    Wait,
    SizeAll,
    SizeNS,    // north-south arrows
    SizeWE,    // west-east arrows
    SizeNESW,  // north-east / south-west arrows
    SizeNWSE,  // north-west / south-east arrows
};

using FileList = std::vector<std::string>;

}  // namespace velloro::ui
