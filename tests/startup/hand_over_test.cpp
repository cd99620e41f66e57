// The hand-over sequence of a later start, against a fake client and against a real
// link server that is slow to answer.

#include "player/startup/hand_over.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/unix_link.h"
#include "player/startup/link_names.h"
#include "tests/fakes/fake_link.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

using namespace std::chrono_literals;

TEST(HandOver, SendsEveryTextInOrderEvenWhenNoneIsAccepted) {
    FakeLinkClient client;
    client.accepts = false;
    HandOverToFirstInstance(client, "\"/tmp/a b.mkv\"");
    EXPECT_EQ(client.texts(), (std::vector<std::string>{"Show", "Count", "ShowTime",
                                                        "CommandLine=\"/tmp/a b.mkv\""}));
    for (const auto& execute : client.executes) {
        EXPECT_EQ(execute.service, "halvor.Co Player");
        EXPECT_EQ(execute.topic, "FormDDE");
        EXPECT_GE(execute.timeout, kMinimumExecuteTime);
        EXPECT_LE(execute.timeout, kHandOverBudget);
    }
}

// A first player that is busy (its link not served while the later start runs) makes
// the later start give up soon; what was written is served, in order, afterwards.
TEST(HandOver, ABusyFirstPlayerIsNotWaitedForAndStillGetsEveryText) {
    TempFolder runtime;
    const auto folder = PrepareLinkFolder(runtime.path().string(), runtime.path());
    ASSERT_TRUE(folder);
    std::vector<std::string> received;
    UnixLinkServer server(*folder, std::string(kLinkService), std::string(kLinkTopic),
                          [&](std::string_view text) { received.emplace_back(text); });
    ASSERT_TRUE(server.listening());
    UnixLinkClient client(*folder);

    const auto start = std::chrono::steady_clock::now();
    HandOverToFirstInstance(client, "/tmp/clip.avi");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);

    server.processPending();
    EXPECT_EQ(received,
              (std::vector<std::string>{"Show", "Count", "ShowTime", "CommandLine=/tmp/clip.avi"}));
}

TEST(HandOver, AMissingFirstPlayerEndsTheSequenceAtOnce) {
    TempFolder runtime;
    const auto folder = PrepareLinkFolder(runtime.path().string(), runtime.path());
    ASSERT_TRUE(folder);
    UnixLinkClient client(*folder);
    const auto start = std::chrono::steady_clock::now();
    HandOverToFirstInstance(client, "x");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

}  // namespace
}  // namespace velloro
