// Velloro: the player's launcher. It decides, before any toolkit, web engine or player
// library is loaded, whether this start is the first player. A later start hands its
// command line to the running player and ends at once; the first start keeps the
// instance lock and the listening link, then loads the player app library from the
// program folder and runs it.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "common/kill_process.h"
#include "platform/environment.h"
#include "platform/proc_process_table.h"
#include "platform/program_folder.h"
#include "platform/unix_link.h"
#include "player/startup/command_line.h"
#include "player/startup/hand_over.h"
#include "player/startup/instance_link.h"
#include "player/startup/link_names.h"
#include "player/startup/player_entry.h"

namespace {

// The entry of the app library; nothing (and a message on standard error) when the
// library or its entry cannot be had.
velloro::PlayerEntry LoadPlayerEntry(const std::filesystem::path& library) {
    // Kept loaded until the process ends: the app's code stays referenced (the link
    // handler, exit handlers) after its entry returns.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "Velloro: cannot load the player library %s: %s\n", library.c_str(),
                     ::dlerror());
        return nullptr;
    }
    void* symbol = ::dlsym(handle, velloro::kPlayerEntryName);
    if (symbol == nullptr) {
        std::fprintf(stderr, "Velloro: %s has no entry %s\n", library.c_str(),
                     velloro::kPlayerEntryName);
        return nullptr;
    }
    velloro::PlayerEntry entry = nullptr;
    static_assert(sizeof entry == sizeof symbol);
    std::memcpy(&entry, &symbol, sizeof entry);
    return entry;
}

}  // namespace

int main(int argc, char** argv) {
    // Every start, first or later, ends the Qvod player processes before anything else.
    {
        velloro::ProcProcessTable processes;
        velloro::KillProcessByName(processes, velloro::kQvodPlayerProcess);
    }

    velloro::InstanceLink link = velloro::OpenInstanceLink(
        velloro::PrepareLinkFolder(velloro::ProcessEnvironment()("XDG_RUNTIME_DIR")));
    if (!link.first) {
        velloro::HandOverToFirstInstance(*link.client, velloro::CommandLineOf(argc, argv));
        // No window, no unload steps: the process ends at once.
        ::_exit(0);
    }

    const std::optional<std::filesystem::path> folder = velloro::ProgramFolder();
    if (!folder) {
        std::fputs("Velloro: cannot find the program folder (/proc/self/exe)\n", stderr);
        return 1;
    }
    const velloro::PlayerEntry entry = LoadPlayerEntry(*folder / velloro::kPlayerAppLibraryName);
    if (entry == nullptr) {
        return 1;
    }

    velloro::StartupContext context;
    context.programFolder = *folder;
    context.instanceLock = link.lock.get();
    context.linkServer = link.server.get();
    context.linkClient = link.client.get();
    const int status = entry(argc, argv, &context);
    // The handler is the app's code; drop it while that code is still loaded.
    link.server->setHandler({});
    return status;
}
