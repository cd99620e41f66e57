/*
 * Checks ExecutableNameMatches, which compares names ignoring case and lets an executable without
 * ".exe" match a requested name ending in ".exe", and KillProcessByName, run against a fake
 * process table that records which processes it tried to end and in what order.
 */
#include "common/kill_process.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_process_table.h"

namespace velloro {
namespace {

// Names must match whole; a requested name without ".exe" matches only that exact text, an empty
// requested name matches nothing, and an empty executable name does not match ".exe".
TEST(ExecutableNameMatches, FollowsTheFileNameRule) {
    const struct {
        const char* executable;
        const char* name;
        bool matches;
    } cases[] = {
        {"QvodPlayer.exe", "QvodPlayer.exe", true},
        {"qvodplayer.EXE", "QVODPLAYER.exe", true},
        {"QvodPlayer", "qvodplayer.exe", true},  // our binaries carry no ".exe"
        {"QVODPLAYER", "QvodPlayer", true},
        {"Velloro", "Velloro.exe", true},
        {"QvodPlayer.exe", "QvodPlayer", false},  // the name without ".exe" asks for exactly that
        {"QvodPlayerX", "QvodPlayer.exe", false},
        {"QvodPlayer.exe.bak", "QvodPlayer.exe", false},
        {"XQvodPlayer.exe", "QvodPlayer.exe", false},
        {"QvodPlay", "QvodPlayer.exe", false},
        {"Qvod", "QvodPlayer", false},
        {".exe", ".exe", true},
        {"", ".exe", false},
        {"", "", false},
        {"anything", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExecutableNameMatches(c.executable, c.name), c.matches)
            << c.executable << " vs " << c.name;
    }
}

TEST(ExecutableNameMatches, CutsTheExecutableNameAtItsFirstNul) {
    // The view is 11 bytes long with a NUL after "Velloro"; only the text before the NUL is
    // compared.
    EXPECT_TRUE(ExecutableNameMatches(std::string_view("Velloro\0xyz", 11), "velloro.exe"));
}

class KillProcessByNameTest : public ::testing::Test {
  protected:
    FakeProcessTable table_;
};

// The caller (100, "Velloro") and the near names 9 and 10 are left alone; the matches are ended in
// table order.
TEST_F(KillProcessByNameTest, EndsEveryMatchAndNothingElse) {
    table_.self = 100;
    table_.processes = {{100, "Velloro"},   {7, "QvodPlayer.exe"}, {8, "qvodplayer"},
                        {9, "QvodPlayerX"}, {10, "Qvod"},          {11, "QVODPLAYER.EXE"}};
    KillProcessByName(table_, "QvodPlayer.exe");
    EXPECT_EQ(table_.terminated, (std::vector<int>{7, 8, 11}));
}

// The caller is listed first but ended last, after 3 and 9, so the others are reached before the
// caller's own process ends.
TEST_F(KillProcessByNameTest, EndsTheCallerLastEvenWhenListedFirst) {
    table_.self = 5;
    table_.processes = {{5, "Velloro"}, {3, "velloro"}, {9, "Velloro.exe"}, {4, "Update"}};
    KillProcessByName(table_, "Velloro.exe");
    EXPECT_EQ(table_.terminated, (std::vector<int>{3, 9, 5}));
}

TEST_F(KillProcessByNameTest, LeavesTheCallerAloneWhenItsNameDiffers) {
    table_.self = 5;
    table_.processes = {{5, "Velloro"}, {6, "QvodPlayer.exe"}};
    KillProcessByName(table_, "QvodPlayer.exe");
    EXPECT_EQ(table_.terminated, std::vector<int>{6});
}

// 2 and 3 refuse, yet 4 is still tried, so one refusal does not stop the walk.
TEST_F(KillProcessByNameTest, PassesOverProcessesThatCannotBeEnded) {
    table_.processes = {{2, "Update"}, {3, "Update"}, {4, "Update"}};
    table_.refused = {2, 3};
    KillProcessByName(table_, "update.exe");
    EXPECT_EQ(table_.terminated, (std::vector<int>{2, 3, 4}));
}

// When the table cannot be read, no process is touched.
TEST_F(KillProcessByNameTest, DoesNothingWithoutASnapshot) {
    table_.processes = {{2, "Update"}};
    table_.snapshotFails = true;
    KillProcessByName(table_, "Update.exe");
    EXPECT_TRUE(table_.terminated.empty());
}

}  // namespace
}  // namespace velloro
