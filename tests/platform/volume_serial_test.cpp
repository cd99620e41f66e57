/*
 * Checks the conversion of a 32-bit volume serial into signed decimal text, and the lookup of a
 * serial by path or by drive letter through a DriveTable fed by a name lookup callback.
 */
#include "platform/volume_serial.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

TEST(SignedSerialText, WritesTheSerialAsASigned32BitNumber) {
    // Values at or above 0x80000000 wrap to negative text, so 0xFFFFFFFF gives "-1". A missing
    // serial is written as "0".
    const struct {
        std::optional<std::uint32_t> serial;
        const char* text;
    } cases[] = {
        {0xA1B2C3D4u, "-1582119980"},
        {0x80000000u, "-2147483648"},
        {0x7FFFFFFFu, "2147483647"},
        {0xFFFFFFFFu, "-1"},
        {1u, "1"},
        {0u, "0"},
        {std::nullopt, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignedSerialText(c.serial), c.text);
    }
}

TEST(VolumeSerial, ReadsTheFileSystemOfADrive) {
    TempFolder folder;
    const auto serial = VolumeSerialOf(folder.path());
    ASSERT_TRUE(serial);
    // The parent folder lies on the same file system here, so it must report the same serial.
    EXPECT_EQ(VolumeSerialOf(folder.path() / ".."), serial) << "same file system, same serial";
    const DriveTable drives([&](const std::string& name) -> std::optional<std::string> {
        return name == "VELLORO_DRIVE_C" ? std::optional(folder.path().string()) : std::nullopt;
    });
    EXPECT_EQ(VolumeSerialOfDrive(drives, 'c'), serial);
    EXPECT_EQ(VolumeSerialOf("/nonexistent/drive"), std::nullopt);
    EXPECT_EQ(VolumeSerialOfDrive(drives, '?'), std::nullopt);
}

}  // namespace
}  // namespace velloro
