#pragma once
// ProcessTable over /proc and kill(2). Other processes are ended with SIGKILL, as the
// terminate of the original platform is immediate and cannot be refused; the calling
// process ends itself with exit code 0 and no clean-up. The snapshot leaves out what no
// signal can end: kernel threads and zombies (processes without an "exe" link).

#include <filesystem>

#include "platform/process_table.h"

namespace velloro {

class ProcProcessTable final : public ProcessTable {
  public:
    // `procRoot` is the mount point of procfs; tests may point it elsewhere.
    explicit ProcProcessTable(std::filesystem::path procRoot = "/proc");

    std::optional<std::vector<ProcessEntry>> snapshot() override;
    int selfPid() const override;
    bool terminate(int pid) override;

  private:
    std::filesystem::path procRoot_;
};

// Executable file name of one /proc/PID folder: the target of its "exe" link, else the
// first word of "cmdline", else "comm". Empty when none can be read.
std::string ExecutableNameOf(const std::filesystem::path& procPidFolder);

}  // namespace velloro
