#pragma once
// The drive table: which folder stands in for each drive letter "a:" to "z:". Drive c:
// is the user's home folder, every other drive d: is /mnt/d; VELLORO_DRIVE_C,
// VELLORO_DRIVE_D, ... replace single entries. Texts shown to the user keep the drive
// form ("c:\Media\a.rmvb"); the table turns them into real paths and back. It does not
// check that the folders exist.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace velloro {

class DriveTable {
  public:
    // Reads HOME and the VELLORO_DRIVE_* variables once, here.
    explicit DriveTable(const EnvironmentLookup& environment);

    // The folder of a drive letter (either case); empty for a character that is no letter.
    std::filesystem::path folderOf(char letter) const;

    // "c:\Media\a.rmvb" → <home>/Media/a.rmvb, "D:\Media\" → /mnt/d/Media/. Nothing when
    // the text does not start with a drive letter and ":".
    std::optional<std::filesystem::path> toRealPath(std::string_view drivePath) const;

    // The drive form of a real path, using the drive whose folder holds it most closely:
    // <home>/Media/a.rmvb → "c:\Media\a.rmvb". A path outside every drive comes back as it is.
    std::string toDriveForm(const std::filesystem::path& realPath) const;

  private:
    std::array<std::filesystem::path, 26> folders_;
};

}  // namespace velloro
