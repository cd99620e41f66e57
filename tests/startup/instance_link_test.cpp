// The launcher's instance decision in one process: the first start holds the lock and
// listens before anyone handles its executes; another start in the same folder is not
// first; without a folder the start is first and has no link.

#include "player/startup/instance_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/unix_link.h"
#include "player/startup/link_names.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

using namespace std::chrono_literals;

// Sends `text` from another thread while this one serves `server`, as the UI would.
bool ExecuteServed(LinkServer& server, LinkClient& client, std::string text) {
    auto sent = std::async(std::launch::async, [&client, text] {
        return client.execute(kLinkService, kLinkTopic, text, 2s);
    });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (sent.wait_for(1ms) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline) {
        server.processPending();
    }
    return sent.get();
}

TEST(InstanceLink, FirstListensAtOnceAndAnswersOnceAHandlerIsAttached) {
    TempFolder runtime;
    const auto folder = PrepareLinkFolder(runtime.path().string(), runtime.path());
    ASSERT_TRUE(folder);

    InstanceLink first = OpenInstanceLink(folder);
    ASSERT_TRUE(first.first);
    ASSERT_GE(first.server->fd(), 0);
    EXPECT_TRUE(first.lock->tryAcquire());

    InstanceLink second = OpenInstanceLink(folder);
    EXPECT_FALSE(second.first);
    EXPECT_FALSE(second.lock);
    EXPECT_FALSE(second.server);

    EXPECT_FALSE(ExecuteServed(*first.server, *second.client, "Show")) << "no handler yet";
    std::string received;
    first.server->setHandler([&](std::string_view text) { received = text; });
    EXPECT_TRUE(ExecuteServed(*first.server, *second.client, "Count"));
    EXPECT_EQ(received, "Count");
}

TEST(InstanceLink, WithoutAFolderTheStartIsFirstAndHasNoLink) {
    InstanceLink link = OpenInstanceLink(std::nullopt);
    EXPECT_TRUE(link.first);
    EXPECT_TRUE(link.lock->tryAcquire());
    EXPECT_EQ(link.server->fd(), -1);
    link.server->processPending();
    EXPECT_FALSE(link.client->execute(kLinkService, kLinkTopic, "Show", 1s));
}

}  // namespace
}  // namespace velloro
