#pragma once
// The names under which the first player serves the hand-over link, and the execute
// texts that later starts send it. The texts are the link's protocol: they stay as
// they are, whatever the platform underneath.

#include <string_view>

namespace velloro {

inline constexpr std::string_view kLinkService = "halvor.Co Player";
inline constexpr std::string_view kLinkTopic = "FormDDE";

inline constexpr std::string_view kExecuteShow = "Show";
inline constexpr std::string_view kExecuteCount = "Count";
inline constexpr std::string_view kExecuteShowTime = "ShowTime";
inline constexpr std::string_view kExecuteCommandLine = "CommandLine=";

// File name of the Qvod player process that every start ends first.
inline constexpr std::string_view kQvodPlayerProcess = "QvodPlayer.exe";

}  // namespace velloro
