#include "platform/volume_serial.h"

#include <sys/statvfs.h>

namespace velloro {

std::optional<std::uint32_t> VolumeSerialOf(const std::filesystem::path& folder) {
    struct statvfs status {};
    if (folder.empty() || ::statvfs(folder.c_str(), &status) != 0) {
        return std::nullopt;
    }
    // f_fsid may be 64 bits wide; both halves take part so that distinct ids stay distinct.
    const auto id = static_cast<std::uint64_t>(status.f_fsid);
    return static_cast<std::uint32_t>((id & 0xFFFFFFFFu) ^ (id >> 32));
}

std::optional<std::uint32_t> VolumeSerialOfDrive(const DriveTable& drives, char letter) {
    return VolumeSerialOf(drives.folderOf(letter));
}

std::string SignedSerialText(std::optional<std::uint32_t> serial) {
    return std::to_string(static_cast<std::int32_t>(serial.value_or(0)));
}

}  // namespace velloro
