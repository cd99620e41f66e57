#pragma once
// The processes the player ends on its way out (quitting, or handing over to the
// updater), in this order. The last one is the player itself, so ending it ends the
// program at once.

#include <array>

namespace velloro {

inline constexpr std::array<const char*, 3> kExitProcesses = {"QvodTerminal.exe", "QvodPlayer.exe",
                                                              "Velloro.exe"};

}  // namespace velloro
