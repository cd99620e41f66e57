#pragma once
// Units of the form model: positions and sizes of forms and controls are twips,
// 15 twips to the pixel (96 dots per inch). Window regions and the view work in pixels.

#include <cmath>

namespace velloro::ui {

inline constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel; -30 twips is -2 pixels.
inline int TwipsToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

}  // namespace velloro::ui
