#pragma once
// Volume serial numbers: the 32-bit number that identifies a file system, taken from
// the file-system id that statvfs reports for a folder, and its text as a signed
// decimal number (the form in which the statistics request carries it).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/drive_table.h"

namespace velloro {

// The serial of the file system that holds `folder`; nothing when it cannot be read.
std::optional<std::uint32_t> VolumeSerialOf(const std::filesystem::path& folder);

// The serial of a drive's root ("c:\" → the folder that drive c: maps to).
std::optional<std::uint32_t> VolumeSerialOfDrive(const DriveTable& drives, char letter);

// The serial as a signed 32-bit decimal number: 0xA1B2C3D4 → "-1582119980". An unread
// serial counts as 0.
std::string SignedSerialText(std::optional<std::uint32_t> serial);

}  // namespace velloro
