/*
 * Checks DriveTable, which takes drive-letter folders from an environment lookup and turns paths
 * from drive form into real paths and back. The tests build the lookup from a fixed map with
 * Table, so no real environment is read.
 */
#include "platform/drive_table.h"

#include <gtest/gtest.h>

#include <map>

namespace velloro {
namespace {

// The lookup owns its map, moved into the lambda, and gives nullopt for any name the map lacks.
EnvironmentLookup Table(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    };
}

TEST(DriveTable, MapsHomeAndMountPointsUnlessOverridden) {
    const DriveTable drives(
        Table({{"HOME", "/home/u"}, {"VELLORO_DRIVE_D", "/data/d"}, {"VELLORO_DRIVE_E", ""}}));
    EXPECT_EQ(drives.folderOf('c'), "/home/u");
    EXPECT_EQ(drives.folderOf('C'), "/home/u");
    EXPECT_EQ(drives.folderOf('d'), "/data/d");
    EXPECT_EQ(drives.folderOf('e'), "/mnt/e") << "an empty override counts as unset";
    EXPECT_EQ(drives.folderOf('i'), "/mnt/i");
    EXPECT_EQ(drives.folderOf('z'), "/mnt/z");
    EXPECT_EQ(drives.folderOf('1'), "");
    EXPECT_EQ(DriveTable(Table({{"VELLORO_DRIVE_C", "/tmp/c"}, {"HOME", "/home/u"}})).folderOf('c'),
              "/tmp/c");
    // With neither HOME nor an override, C maps to "/".
    EXPECT_EQ(DriveTable(Table({})).folderOf('c'), "/");
}

TEST(DriveTable, TurnsDriveFormIntoRealPaths) {
    const DriveTable drives(Table({{"HOME", "/home/u"}}));
    // Either letter case and either slash convert, and a trailing separator is kept. A path with
    // no drive letter, a digit drive or an empty string gives nullopt.
    const struct {
        const char* drivePath;
        std::optional<std::filesystem::path> real;
    } cases[] = {
        {"c:\\Media\\a.rmvb", "/home/u/Media/a.rmvb"},
        {"C:\\Media\\a b.rmvb", "/home/u/Media/a b.rmvb"},
        {"D:\\Media\\", "/mnt/d/Media/"},
        {"d:/Media/x.mkv", "/mnt/d/Media/x.mkv"},
        {"c:\\", "/home/u/"},
        {"c:", "/home/u"},
        {"/home/u/a.mkv", std::nullopt},
        {"Media\\a.mkv", std::nullopt},
        {"1:\\x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drives.toRealPath(c.drivePath), c.real) << c.drivePath;
    }
}

TEST(DriveTable, TurnsRealPathsBackIntoDriveForm) {
    const DriveTable drives(Table({{"HOME", "/home/u"}, {"VELLORO_DRIVE_E", "/home/u/disk-e/"}}));
    const struct {
        const char* real;
        const char* drivePath;
    } cases[] = {
        {"/home/u/Media/a.rmvb", "c:\\Media\\a.rmvb"},
        {"/mnt/d/Media/", "d:\\Media\\"},
        {"/home/u/disk-e/Media/x.mkv", "e:\\Media\\x.mkv"},  // the closest drive wins
        {"/home/u2/x.mkv", "/home/u2/x.mkv"},                // no partial folder names
        {"/srv/x.mkv", "/srv/x.mkv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drives.toDriveForm(c.real), c.drivePath) << c.real;
    }
    // Turning a path to real form and back gives the same drive-form text.
    EXPECT_EQ(drives.toDriveForm(*drives.toRealPath("c:\\Media\\a.rmvb")), "c:\\Media\\a.rmvb");
}

}  // namespace
}  // namespace velloro
