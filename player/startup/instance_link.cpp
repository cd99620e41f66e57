#include "player/startup/instance_link.h"

#include <string>

#include "platform/unix_link.h"
#include "player/startup/link_names.h"

namespace velloro {
namespace {

// Without a folder every start is alone.
class SoleInstanceLock final : public InstanceLock {
  public:
    bool tryAcquire() override { return true; }
};

class NoLinkServer final : public LinkServer {
  public:
    int fd() const override { return -1; }
    void processPending() override {}
    void setHandler(LinkExecuteHandler) override {}
};

class NoLinkClient final : public LinkClient {
  public:
    bool execute(std::string_view, std::string_view, std::string_view,
                 std::chrono::milliseconds) override {
        return false;
    }
};

}  // namespace

InstanceLink OpenInstanceLink(const std::optional<std::filesystem::path>& folder) {
    InstanceLink link;
    if (!folder) {
        link.lock = std::make_unique<SoleInstanceLock>();
        link.server = std::make_unique<NoLinkServer>();
        link.client = std::make_unique<NoLinkClient>();
        return link;
    }
    link.client = std::make_unique<UnixLinkClient>(*folder);
    auto lock = std::make_unique<FlockInstanceLock>(*folder, kLinkService);
    link.first = lock->tryAcquire();
    if (!link.first) {
        return link;
    }
    link.lock = std::move(lock);
    // Only the lock holder gets here, so a socket file left by a crashed player is
    // replaced, never one of a living player.
    link.server = std::make_unique<UnixLinkServer>(*folder, std::string(kLinkService),
                                                   std::string(kLinkTopic), LinkExecuteHandler{});
    return link;
}

}  // namespace velloro
