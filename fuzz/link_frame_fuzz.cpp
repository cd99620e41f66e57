// The hand-over link's server reading whatever a local client sends: one connection per
// input, then one round of processPending. Whatever arrives, the server stays alive and
// keeps no descriptor of the connection.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_file.h"
#include "platform/unix_link.h"

namespace {

constexpr const char* kService = "halvor.Co Player";
constexpr const char* kTopic = "FormDDE";

std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}

velloro::UnixLinkServer& Server() {
    static const auto server = std::make_unique<velloro::UnixLinkServer>(
        velloro::fuzz::ScratchFolder(), kService, kTopic, [](std::string_view) {},
        std::chrono::milliseconds(5));
    return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velloro;
    UnixLinkServer& server = Server();
    fuzz::Require(server.listening());
    const std::size_t before = OpenDescriptors();

    const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto path = LinkSocketPath(fuzz::ScratchFolder(), kService, kTopic);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    fuzz::Require(::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
                  0);
    // The socket buffer takes a fuzz input whole; the server reads it in processPending.
    const ssize_t sent = ::send(client, data, size, MSG_NOSIGNAL);
    fuzz::Require(sent == static_cast<ssize_t>(size));
    ::shutdown(client, SHUT_WR);
    server.processPending();

    ::close(client);
    fuzz::Require(OpenDescriptors() == before);
    return 0;
}
