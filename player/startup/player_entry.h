#pragma once
// The hand-over between the launcher `Velloro` and the player app library
// (libvelloro_player_app.so in the program folder). The launcher decides, before any
// toolkit is loaded, whether this start is the first player: a later start hands its
// command line to the running player and ends; the first start takes the instance lock,
// makes the link server listen at once (so that later starts queue in its backlog while
// the toolkit starts), then loads the app library and calls VelloroRunPlayer.
//
// What the app does with the context:
//   - keeps `instanceLock` for the start-up window's instance test (it answers "first":
//     the launcher holds the lock for the whole run);
//   - attaches the start-up window's link execute handler with linkServer->setHandler()
//     BEFORE it serves the link for the first time;
//   - when linkServer->fd() >= 0, watches it for readability (QSocketNotifier, Read) and
//     calls linkServer->processPending() on the UI thread each time it fires; call it
//     once right after attaching the handler as well, for starts already queued;
//   - never deletes anything it finds here.
// Launcher and app are built from the same tree with the same compiler; the C++ types
// below cross the boundary as they are. `version` guards against a stale app library.

#include <filesystem>

#include "platform/link.h"

namespace velloro {

inline constexpr int kStartupContextVersion = 1;

// File name of the app library, next to the launcher in the program folder.
inline constexpr char kPlayerAppLibraryName[] = "libvelloro_player_app.so";
// Name of the entry in the app library.
inline constexpr char kPlayerEntryName[] = "VelloroRunPlayer";

struct StartupContext {
    // kStartupContextVersion of the launcher that filled this in.
    int version = kStartupContextVersion;
    // The folder of the launcher (the program folder), without a trailing "/".
    std::filesystem::path programFolder;
    // Held by the launcher until the process ends; tryAcquire() answers true. When no
    // private link folder could be had, a lock that always answers true. Never null.
    InstanceLock* instanceLock = nullptr;
    // The server end of the link, already listening; its handler refuses every execute
    // until setHandler() is called. fd() is -1 when no link could be set up (no usable
    // private folder): the player then runs without one. Never null.
    LinkServer* linkServer = nullptr;
    // Client end of the same link (the start-up window's sending side). Never null.
    LinkClient* linkClient = nullptr;
};

// The app's entry: runs the player (its event loop) and returns the process exit code.
// `argc`/`argv` are the launcher's own; the first instance does not read its command
// line, but the toolkit may. Everything in `context` lives until the call returns.
using PlayerEntry = int (*)(int argc, char** argv, StartupContext* context);

}  // namespace velloro

extern "C" int VelloroRunPlayer(int argc, char** argv, velloro::StartupContext* context);
