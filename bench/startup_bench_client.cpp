// The least a later start could do: one process that connects to the player's link and
// sends one execute ("Count"), nothing else. The start-up bench runs it as a baseline.
//
//   startup_bench_client <link folder>

#include "platform/unix_link.h"
#include "player/startup/link_names.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    velloro::UnixLinkClient client(argv[1]);
    return client.execute(velloro::kLinkService, velloro::kLinkTopic, velloro::kExecuteCount,
                          std::chrono::milliseconds(1000))
               ? 0
               : 1;
}
