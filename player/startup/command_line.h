#pragma once
// The command line of this process as one text, the way the platform the player came
// from hands it to a program: the arguments after the program's own name joined by one
// blank, an argument that holds a blank or a tab (or is empty) enclosed in double
// quotes. A later start sends this text to the running player, which removes every
// double quote again; other quotes inside an argument are passed on as they are.

#include <span>
#include <string>

namespace velloro {

// `arguments` are argv[1..]; "" when there are none.
std::string RebuildCommandLine(std::span<const char* const> arguments);

// The command line of a process started with `argc`/`argv` (argv[0] is left out).
std::string CommandLineOf(int argc, const char* const* argv);

}  // namespace velloro
