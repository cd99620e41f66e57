// The command line rebuilt from the arguments, as the running player receives it.

#include "player/startup/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velloro {
namespace {

// One parameter set: the arguments as the player's entry point receives them, and the single
// command-line string that CommandLineOf must build from them.
struct CommandLineCase {
    std::vector<const char*> argv;  // argv[0] included
    std::string expected;

    // Lets gtest show each case by its expected string in test names and failure messages.
    friend void PrintTo(const CommandLineCase& c, std::ostream* out) {
        *out << "expects '" << c.expected << "'";
    }
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, JoinsArgumentsAndQuotesThoseWithBlanks) {
    const auto& c = GetParam();
    // argc comes from the vector's size, so the empty case passes argc 0. Each argument containing
    // a space or tab is wrapped in quotes, an empty argument becomes two quotes, and embedded
    // quotes pass through unchanged.
    EXPECT_EQ(CommandLineOf(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(CommandLineCase{{"Velloro"}, ""}, CommandLineCase{{}, ""},
                      CommandLineCase{{"Velloro", "/tmp/clip.avi"}, "/tmp/clip.avi"},
                      CommandLineCase{{"Velloro", "/tmp/a b.mkv"}, "\"/tmp/a b.mkv\""},
                      CommandLineCase{{"Velloro", "/tmp/a\tb.mkv"}, "\"/tmp/a\tb.mkv\""},
                      CommandLineCase{{"Velloro", "/tmp/a b.mkv", "x", "y z"},
                                      "\"/tmp/a b.mkv\" x \"y z\""},
                      CommandLineCase{{"Velloro", "a", "b"}, "a b"},
                      CommandLineCase{{"Velloro", ""}, "\"\""},
                      CommandLineCase{{"Velloro", "say\"hi\""}, "say\"hi\""}));

}  // namespace
}  // namespace velloro
