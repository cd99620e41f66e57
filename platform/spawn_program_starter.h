#pragma once
// ProgramStarter over posix_spawn. Every start goes through a short-lived intermediate
// process that spawns the program and exits at once; we reap only the intermediate, so
// the started program is adopted by init (or the session's subreaper) and never becomes
// a zombie of ours, with no bookkeeping and no SIGCHLD handler. The started program gets
// default signal dispositions, an empty signal mask and none of our descriptors beyond
// standard input, output and error.

#include <optional>
#include <string>

#include "platform/program_starter.h"

namespace velloro {

class SpawnProgramStarter final : public ProgramStarter {
  public:
    // `searchPath` is the value of PATH, used to find `opener` (the program that opens
    // addresses) when that is given without a folder.
    explicit SpawnProgramStarter(std::string searchPath, std::string opener = "xdg-open");

    bool startProgram(std::string_view fileName,
                      const std::vector<std::string>& arguments) override;
    bool openAddress(std::string_view address) override;
    bool runScript(const std::filesystem::path& script) override;

  private:
    std::string searchPath_;
    std::string opener_;
};

// The file that starting `fileName` from `folder` runs, following the ".exe" rule above;
// nothing when there is none. A name with a "/" is taken as a path of its own.
std::optional<std::filesystem::path> ResolveProgram(const std::filesystem::path& folder,
                                                    std::string_view fileName);

// Starts `program` with `arguments` (argv[0] included) without waiting; see above.
bool SpawnDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace velloro
