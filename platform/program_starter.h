#pragma once
// Program start port: starts a program by file name, opens an address with the
// desktop's handler, or runs a shell script. None of them waits for what it started;
// each returns false when the start itself fails, and reports nothing else.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velloro {

class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;

    // Starts `fileName` from the current folder, or the program at a path. "X.exe" runs
    // X.exe when that file exists, else X (our binaries carry no ".exe").
    virtual bool startProgram(std::string_view fileName,
                              const std::vector<std::string>& arguments) = 0;

    // Opens an address (web page, file) with the user's preferred application.
    virtual bool openAddress(std::string_view address) = 0;

    // Runs a shell script file.
    virtual bool runScript(const std::filesystem::path& script) = 0;
};

}  // namespace velloro
