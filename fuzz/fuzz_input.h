#pragma once
// Splits one fuzz input into the pieces a routine takes: the bytes up to each separator
// byte (0xFF, which no UTF-8 text contains), the rest as the last piece. Missing pieces
// are empty, so every input reaches the routine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velloro::fuzz {

template <std::size_t N>
std::array<std::string_view, N> Pieces(const std::uint8_t* data, std::size_t size) {
    std::array<std::string_view, N> pieces{};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const std::size_t cut = rest.find('\xFF');
        if (cut == std::string_view::npos) {
            pieces[i] = rest;
            return pieces;
        }
        pieces[i] = rest.substr(0, cut);
        rest.remove_prefix(cut + 1);
    }
    pieces[N - 1] = rest;
    return pieces;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run with a crash libFuzzer reports, for a property the routine broke.
inline void Require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace velloro::fuzz
