/*
 * Checks that the player component can be created before anything else. If it cannot, the user is
 * told and the registration script is run, when it exists. Otherwise the start-up window is
 * loaded, set to zero size and shown.
 */
#include "player/startup/sub_main.h"

#include <system_error>

#include "common/run_step.h"
#include "platform/program_folder.h"

namespace velloro {
namespace {

void ReportDamagedInstallation(const SubMainPorts& ports) {
    RunStep([&] {
        ports.messageBox.Show(kDamagedText, kDamagedTitle, MessageBoxButtons::Ok,
                              MessageBoxIcon::Error);
    });
    // Registering the components again is what makes the next start work.
    RunStep([&] {
        const auto script = InProgramFolder(ports.programFolder, kRegistrationScript);
        std::error_code error;
        // The error_code overload keeps a failing file check from throwing, so a missing script is
        // simply not run.
        if (std::filesystem::is_regular_file(script, error)) {
            ports.programStarter.runScript(script);
        }
    });
}

}  // namespace

StartupOutcome SubMain(LoadingForm& loading, const PlayerComponentFactory& createPlayerComponent,
                       const SubMainPorts& ports) {
    bool created = false;
    // An empty factory counts as a failure, and a throwing factory leaves created false, so both
    // end as ComponentsDamaged.
    RunStep([&] { created = createPlayerComponent && createPlayerComponent(); });
    if (!created) {
        ReportDamagedInstallation(ports);
        return StartupOutcome::ComponentsDamaged;
    }
    // Each step that fails for another reason is skipped, once.
    RunStep([&] {
        // Loading and the width share one step, so a failed load also skips the width; the height
        // and the show still run as separate steps.
        loading.EnsureLoaded();
        loading.SetWidth(0);
    });
    RunStep([&] { loading.SetHeight(0); });
    RunStep([&] { loading.Show(); });
    return StartupOutcome::Running;
}

}  // namespace velloro
