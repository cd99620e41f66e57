/*
 * Joins the arguments after the program's name into one command-line text, quoting each argument
 * that is empty or holds a blank or tab; CommandLineOf drops argv[0] and passes the rest on.
 */
#include "player/startup/command_line.h"

#include <cstddef>
#include <string_view>

namespace velloro {

std::string RebuildCommandLine(std::span<const char* const> arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view text = arguments[i] != nullptr ? arguments[i] : "";
        if (i > 0) {
            line.push_back(' ');
        }
        // Example: the arguments a b, an empty one, and c give "a b" "" c, joined by single
        // blanks; a null argument is written as "".
        const bool quoted = text.empty() || text.find_first_of(" \t") != std::string_view::npos;
        if (quoted) {
            line.push_back('"');
        }
        line.append(text);
        if (quoted) {
            line.push_back('"');
        }
    }
    return line;
}

std::string CommandLineOf(int argc, const char* const* argv) {
    if (argc <= 1 || argv == nullptr) {
        return {};
    }
    return RebuildCommandLine(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
}

}  // namespace velloro
