#pragma once
// KillProcessByName: ends every process whose executable file name equals a given name,
// ignoring case. "X.exe" also matches a Linux executable named "X". Processes that
// cannot be ended are passed over silently. When the calling process matches, it is
// ended too, and last, so that all others are ended before it.

#include <string_view>

#include "platform/process_table.h"

namespace velloro {

void KillProcessByName(ProcessTable& processes, std::string_view name);

// True when a process whose executable file name is `executableName` answers to `name`.
bool ExecutableNameMatches(std::string_view executableName, std::string_view name);

}  // namespace velloro
