#pragma once
// A colour of the form model as 0xRRGGBB.

#include <cstdint>

namespace velloro::ui {

struct Color {
    std::uint32_t rgb = 0;

    static constexpr Color FromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Color{(std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b}};
    }
    constexpr std::uint8_t Red() const { return static_cast<std::uint8_t>(rgb >> 16); }
    constexpr std::uint8_t Green() const { return static_cast<std::uint8_t>(rgb >> 8); }
    constexpr std::uint8_t Blue() const { return static_cast<std::uint8_t>(rgb); }

    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kBlack{0x000000};
inline constexpr Color kWhite{0xFFFFFF};
// The face colour of buttons and dialogs: the default back colour of labels and forms.
inline constexpr Color kButtonFace{0xF0F0F0};

}  // namespace velloro::ui
