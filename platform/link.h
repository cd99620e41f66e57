#pragma once
// Hand-over link between two starts of the same program: a named service and topic, a
// server end in the first instance that receives execute texts, and a client end that
// sends them. Also the instance lock that tells the first start from the later ones.
// These are ports; unix_link.h holds the Linux adapters.

#include <chrono>
#include <functional>
#include <string_view>

namespace velloro {

// Tells whether this process is the first running instance.
class InstanceLock {
  public:
    virtual ~InstanceLock() = default;
    // False while another instance holds the lock. True when the lock is (now) ours, and
    // also when no lock can be made at all: this start then counts as the only one. A lock
    // taken stays ours until this object or the process ends.
    virtual bool tryAcquire() = 0;
};

// Called for each execute text the server has accepted. The client has its answer before
// the handler runs, so whatever the handler does (a message box with its own event loop)
// holds no connection.
using LinkExecuteHandler = std::function<void(std::string_view text)>;

// Server end. It never blocks: the view watches fd() for readability and then calls
// processPending() on the UI thread, which answers the waiting clients and then runs the
// handler for each execute they sent.
class LinkServer {
  public:
    virtual ~LinkServer() = default;
    virtual int fd() const = 0;
    virtual void processPending() = 0;
    // Replaces the handler of later executes. The server may be made (and listen) before
    // the code that handles its executes exists; until then every execute is refused.
    virtual void setHandler(LinkExecuteHandler handler) = 0;
};

// Client end: one execute, waiting at most `timeout` for the acknowledgement.
class LinkClient {
  public:
    virtual ~LinkClient() = default;
    // True when the server received `text` and will hand it to its handler.
    virtual bool execute(std::string_view service, std::string_view topic, std::string_view text,
                         std::chrono::milliseconds timeout) = 0;
};

}  // namespace velloro
