#pragma once
// Link and instance-lock fakes: a client that records each execute and answers with
// `accepts`, a server whose handler the test calls through deliver(), and a lock whose
// answer the test sets.

#include <chrono>
#include <string>
#include <vector>

#include "platform/link.h"

namespace velloro {

class FakeLinkClient final : public LinkClient {
  public:
    struct Execute {
        std::string service;
        std::string topic;
        std::string text;
        std::chrono::milliseconds timeout;
    };

    bool accepts = true;
    std::vector<Execute> executes;

    bool execute(std::string_view service, std::string_view topic, std::string_view text,
                 std::chrono::milliseconds timeout) override {
        executes.push_back({std::string(service), std::string(topic), std::string(text), timeout});
        return accepts;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const auto& entry : executes) {
            result.push_back(entry.text);
        }
        return result;
    }
};

class FakeLinkServer final : public LinkServer {
  public:
    int fd() const override { return -1; }
    void processPending() override {}
    void setHandler(LinkExecuteHandler handler) override { handler_ = std::move(handler); }

    bool hasHandler() const { return static_cast<bool>(handler_); }
    // One execute as a client would send it; false when nobody handles it.
    bool deliver(std::string_view text) {
        if (!handler_) {
            return false;
        }
        handler_(text);
        return true;
    }

  private:
    LinkExecuteHandler handler_;
};

class FakeInstanceLock final : public InstanceLock {
  public:
    bool first = true;
    int attempts = 0;
    bool tryAcquire() override {
        ++attempts;
        return first;
    }
};

}  // namespace velloro
