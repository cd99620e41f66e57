#pragma once
// The program folder (the folder of the running executable) and paths inside it. The
// programs name their files as "\skin\Default\topbg.jpg" below the program folder; this
// turns such a text into the real path.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velloro {

// The folder of the running executable, without a trailing "/"; nothing when
// /proc/self/exe cannot be read.
std::optional<std::filesystem::path> ProgramFolder();

// `folder` joined with `text` ("\skin\Default\topbg.jpg" → <folder>/skin/Default/topbg.jpg).
// Backslashes count as folder separators; leading separators are dropped.
std::filesystem::path InProgramFolder(const std::filesystem::path& folder, std::string_view text);

// The program folder as one value: its files by the programs' names for them, and the
// pictures of the skin in use by their file names.
class ProgramFiles {
  public:
    explicit ProgramFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    // InProgramFolder of this folder ("\dll\boxlogo.html").
    std::filesystem::path Path(std::string_view text) const;
    std::string File(std::string_view text) const { return Path(text).string(); }
    // A picture of the skin ("topbg.jpg" → <folder>/skin/Default/topbg.jpg).
    std::string Skin(std::string_view file) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace velloro
