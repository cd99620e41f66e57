#pragma once
// ProcessTable for tests: a list of processes set by the test. Terminations are recorded
// (and the process leaves the list) instead of ending anything; terminating the caller
// is recorded like any other.

#include <algorithm>
#include <set>
#include <vector>

#include "platform/process_table.h"

namespace velloro {

class FakeProcessTable final : public ProcessTable {
  public:
    std::vector<ProcessEntry> processes;
    int self = 1;                 // the caller's id; list it in `processes` to make it visible
    bool snapshotFails = false;   // no snapshot at all
    std::set<int> refused;        // ids whose termination fails
    std::vector<int> terminated;  // every termination attempt, in order

    std::optional<std::vector<ProcessEntry>> snapshot() override {
        if (snapshotFails) {
            return std::nullopt;
        }
        return processes;
    }
    int selfPid() const override { return self; }
    bool terminate(int pid) override {
        terminated.push_back(pid);
        if (refused.count(pid) != 0) {
            return false;
        }
        std::erase_if(processes, [pid](const ProcessEntry& entry) { return entry.pid == pid; });
        return true;
    }
};

}  // namespace velloro
