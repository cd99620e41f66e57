/*
 * Returns the text after the last backslash or slash, so "a/b\c.txt" gives "c.txt".
 */
#include "common/file_name.h"

namespace velloro {

std::string FileNameOf(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

}  // namespace velloro
