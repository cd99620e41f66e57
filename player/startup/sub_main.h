#pragma once
// The start-up procedure of the player: brings up the start-up window (which runs its
// load steps) at zero size, or, when the player component cannot be created, tells the
// user that the installation is damaged and starts the component registration script.
// It does not run the event loop; the caller does, or ends the process.

#include <filesystem>
#include <functional>

#include "platform/message_box.h"
#include "platform/program_starter.h"
#include "player/startup/loading_form.h"

namespace velloro {

// Makes the player component that the start-up window holds. Nothing uses that
// component: making it is the check that the installation is whole. Returns false (or
// throws) when it cannot be made.
using PlayerComponentFactory = std::function<bool()>;

struct SubMainPorts {
    MessageBox& messageBox;
    ProgramStarter& programStarter;
    std::filesystem::path programFolder;
};

enum class StartupOutcome {
    Running,            // the start-up window is up; run the event loop
    ComponentsDamaged,  // reported to the user; end the process
};

StartupOutcome SubMain(LoadingForm& loading, const PlayerComponentFactory& createPlayerComponent,
                       const SubMainPorts& ports);

// The texts of the damaged-installation report, and the registration script below the
// program folder.
inline constexpr char kDamagedText[] = "播放器组件损坏，重启软件即可恢复！";
inline constexpr char kDamagedTitle[] = "运行时发生错误！";
inline constexpr char kRegistrationScript[] = "\\QvodPlayer\\QvodReg.bat";

}  // namespace velloro
