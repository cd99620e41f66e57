#pragma once
// Process port: a snapshot of the running processes (id and executable file name) and
// termination by process id. It knows no names to match; KillProcessByName does that.

#include <optional>
#include <string>
#include <vector>

namespace velloro {

struct ProcessEntry {
    int pid = 0;
    // File name of the executable, without any folder ("Velloro", "QvodPlayer.exe").
    std::string executableName;
};

class ProcessTable {
  public:
    virtual ~ProcessTable() = default;

    // All processes visible to us, or nothing when no snapshot can be taken.
    virtual std::optional<std::vector<ProcessEntry>> snapshot() = 0;

    // Id of the calling process, so that callers can put it last.
    virtual int selfPid() const = 0;

    // Ends the process at once; false when it cannot be ended. Ending the calling
    // process does not return.
    virtual bool terminate(int pid) = 0;
};

}  // namespace velloro
