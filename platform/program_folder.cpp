/*
 * Finds the running executable's folder through /proc/self/exe and maps the programs'
 * backslash-separated file texts onto real paths below a folder, which ProgramFiles keeps for
 * Path, File and Skin.
 */
#include "platform/program_folder.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace velloro {

std::optional<std::filesystem::path> ProgramFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || executable.empty()) {
        return std::nullopt;
    }
    return executable.parent_path();
}

std::filesystem::path InProgramFolder(const std::filesystem::path& folder, std::string_view text) {
    std::string relative(text);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // Leading separators are skipped so the text joins as relative; a text made only of separators
    // yields the folder itself.
    const auto start = relative.find_first_not_of('/');
    return start == std::string::npos ? folder : folder / relative.substr(start);
}

std::filesystem::path ProgramFiles::Path(std::string_view text) const {
    return InProgramFolder(folder_, text);
}

std::string ProgramFiles::Skin(std::string_view file) const {
    return Path(std::string("\\skin\\Default\\").append(file)).string();
}

}  // namespace velloro
