/*
 * Terminates every process in one ProcessTable snapshot whose executable name matches the wanted
 * name. ExecutableNameMatches compares case-insensitively, and also accepts the wanted name with a
 * trailing ".exe" removed. KillProcessByName skips its own pid in the loop and terminates itself
 * only afterwards.
 */
#include "common/kill_process.h"

#include "common/run_step.h"
#include "platform/ascii.h"

namespace velloro {

bool ExecutableNameMatches(std::string_view executableName, std::string_view name) {
    // The name ends at its first NUL, as the snapshot's fixed-width field did.
    executableName = executableName.substr(0, executableName.find('\0'));
    name = name.substr(0, name.find('\0'));
    // An empty wanted name, or one starting with NUL, matches nothing, not every empty executable
    // name.
    if (name.empty()) {
        return false;
    }
    if (EqualsIgnoringAsciiCase(executableName, name)) {
        return true;
    }
    // Our binaries carry no ".exe": "Velloro.exe" means the executable "Velloro".
    constexpr std::string_view kExe = ".exe";
    // The strict '>' keeps the bare name ".exe" from shrinking to an empty name.
    if (name.size() > kExe.size() &&
        EqualsIgnoringAsciiCase(name.substr(name.size() - kExe.size()), kExe)) {
        return EqualsIgnoringAsciiCase(executableName, name.substr(0, name.size() - kExe.size()));
    }
    return false;
}

void KillProcessByName(ProcessTable& processes, std::string_view name) {
    RunStep([&] {
        const auto entries = processes.snapshot();
        // A failed snapshot ends the step without terminating anything.
        if (!entries) {
            return;
        }
        const int self = processes.selfPid();
        bool selfMatches = false;
        for (const ProcessEntry& entry : *entries) {
            if (!ExecutableNameMatches(entry.executableName, name)) {
                continue;
            }
            if (entry.pid == self) {
                selfMatches = true;
                continue;
            }
            // Each termination runs in its own RunStep, so one failure does not stop the rest of
            // the list.
            RunStep([&] { processes.terminate(entry.pid); });
        }
        if (selfMatches) {
            processes.terminate(self);
        }
    });
}

}  // namespace velloro
