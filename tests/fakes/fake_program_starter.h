/*
 * A program-starter port that launches nothing. Each of its three calls appends its argument to
 * its own list, in call order, and returns the shared `succeeds` flag.
 */
#pragma once
// ProgramStarter for tests: records what would be started and answers with `succeeds`.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/program_starter.h"

namespace velloro {

class FakeProgramStarter final : public ProgramStarter {
  public:
    // One recorded startProgram call. The defaulted == lets a test compare the whole list against
    // the expected starts.
    struct Start {
        std::string fileName;
        std::vector<std::string> arguments;
        bool operator==(const Start&) const = default;
    };

    // Applies alike to starting a program, opening an address and running a script.
    bool succeeds = true;
    std::vector<Start> programs;
    std::vector<std::string> addresses;
    std::vector<std::filesystem::path> scripts;

    bool startProgram(std::string_view fileName,
                      const std::vector<std::string>& arguments) override {
        programs.push_back({std::string(fileName), arguments});
        return succeeds;
    }
    bool openAddress(std::string_view address) override {
        addresses.emplace_back(address);
        return succeeds;
    }
    bool runScript(const std::filesystem::path& script) override {
        scripts.push_back(script);
        return succeeds;
    }
};

}  // namespace velloro
