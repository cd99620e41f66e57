// The player app library (libvelloro_player_app.so): what the first start runs once the
// launcher has decided that it is the first player. Wiring only: the ports, the forms,
// their views, the video and the hand-over link on the event loop.

#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "common/deployment.h"
#include "gui/desktop/mpris_service.h"
#include "gui/desktop/screen_saver_inhibitor.h"
#include "gui/form_view.h"
#include "gui/mpv/mpv_player_control.h"
#include "gui/player/player_keyboard.h"
#include "gui/player/qt_shell_services.h"
#include "gui/player/video_area.h"
#include "gui/qt_background_work.h"
#include "gui/qt_file_dialog.h"
#include "gui/qt_menu_popup.h"
#include "gui/qt_message_box.h"
#include "gui/responsive_http_client.h"
#include "platform/curl_global_scope.h"
#include "platform/curl_http_client.h"
#include "platform/drive_table.h"
#include "platform/environment.h"
#include "platform/proc_process_table.h"
#include "platform/spawn_program_starter.h"
#include "platform/volume_serial.h"
#include "player/playback/player_keys.h"
#include "player/shell/player.h"
#include "player/startup/command_line.h"
#include "player/startup/loading_form.h"
#include "player/startup/player_entry.h"
#include "player/startup/sub_main.h"

namespace {

using namespace velloro;

// Reports a player control that cannot be made, as the start-up procedure does; the
// start-up window is made only to run that procedure and never shows.
int ReportDamagedInstallation(const LoadingFormPorts& loadingPorts, const SubMainPorts& ports) {
    ui::Form noMainWindow("Form1");
    LoadingForm loading(loadingPorts, noMainWindow, {});
    SubMain(
        loading, [] { return false; }, ports);
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int VelloroRunPlayer(
    int argc, char** argv, velloro::StartupContext* context) {
    if (context == nullptr || context->version != kStartupContextVersion) {
        return 1;
    }
    // Web panes and the OpenGL video share one window: their contexts must be shared.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    CurlGlobalScope curl;

    // ports
    const EnvironmentLookup environment = ProcessEnvironment();
    CurlHttpClient curlHttp;
    // The update check waits for its answer; the window is painted meanwhile.
    gui::ResponsiveHttpClient http(curlHttp);
    gui::QtMessageBox messages;
    gui::QtFileDialog files;
    gui::QtMenuPopup menus;
    // The advert text is fetched while the window is already up.
    gui::QtBackgroundWork background;
    ProcProcessTable processes;
    SpawnProgramStarter programs(environment("PATH").value_or("/usr/bin:/bin"));
    const DriveTable drives(environment);
    const LoadingFormPorts loadingPorts{processes,
                                        *context->instanceLock,
                                        *context->linkServer,
                                        *context->linkClient,
                                        CommandLineOf(argc, argv),
                                        [] { ::_exit(0); }};
    const SubMainPorts subMainPorts{messages, programs, context->programFolder};

    // The player control first: the start-up window cannot be made without it.
    const std::unique_ptr<MpvPlayerControl> control = MpvPlayerControl::create();
    if (!control) {
        return ReportDamagedInstallation(loadingPorts, subMainPorts);
    }

    // forms
    gui::FormView* mainView = nullptr;  // made with the views below
    gui::QtShellServices services([&mainView](ui::Form& form) -> gui::FormView* {
        return mainView && &mainView->Model() == &form ? mainView : nullptr;
    });
    Player player({http, messages, files, processes, programs, *control, services,
                   Deployment::fromEnvironment(), context->programFolder,
                   [&drives] { return VolumeSerialOfDrive(drives, 'c'); }, nullptr, &menus,
                   &background, &drives});
    // site probe -> link protocol (the transfer's state codes fit in 16 bits)
    services.setProbeStateHandler([&player](int state) {
        player.webPanes().Inet1_StateChanged(static_cast<std::int16_t>(state));
    });
    LoadingForm loading(loadingPorts, player.form(),
                        [&player](const std::string& path) { player.OpenMediaFile(path); });

    // views: declared after the forms they show, so that they go first
    gui::FormView mainViewOwner(player.form());
    mainView = &mainViewOwner;
    const gui::FormView loadingView(loading);
    // the media library window, shown by the open menu's "打开下载文件(D)"
    const gui::FormView libraryView(player.listFile());
    const gui::FormView openUrlView(player.openurl());
    openUrlView.Window().setWindowModality(Qt::ApplicationModal);
    const gui::FormView aboutView(player.playabout());
    if (QWidget* host = mainViewOwner.WidgetOf(player.form().QvodCtrl1)) {
        // owned by the host widget
        new gui::VideoArea(*host, mainViewOwner.WidgetOf(player.form().playinfobg), *control);
    }
    MediaCommands commands(player.form(), *control);
    PlayerKeys keys(commands);
    const gui::PlayerKeyboard keyboard(mainViewOwner.Window(), keys);
    // the desktop's media controls (nothing without a session bus)
    const gui::MprisService mpris(
        commands,
        gui::MprisHooks{[&control] { return control->link(); },
                        [&loading, &mainViewOwner] {
                            loading.Form_LinkExecute("Show");
                            mainViewOwner.Window().raise();
                            mainViewOwner.Window().activateWindow();
                        },
                        [&player](const std::string& path) { player.OpenMediaFile(path); },
                        player.form().mdTime.Interval()});
    // no screen blanking while a video plays (nothing where the desktop has no such service)
    const gui::ScreenSaverInhibitor screenSaver(gui::ScreenSaverHooks{
        [&control] { return control->GetPlayState(); },
        [&control] { return control->hasPicture(); }, player.form().mdTime.Interval()});

    // hand-over link -> start-up window
    std::unique_ptr<QSocketNotifier> linkNotifier;
    if (context->linkServer->fd() >= 0) {
        linkNotifier =
            std::make_unique<QSocketNotifier>(context->linkServer->fd(), QSocketNotifier::Read);
        QObject::connect(linkNotifier.get(), &QSocketNotifier::activated,
                         [context] { context->linkServer->processPending(); });
    }

    if (SubMain(
            loading, [] { return true; }, subMainPorts) != StartupOutcome::Running) {
        return 0;
    }
    // Starts that arrived while the player was coming up.
    context->linkServer->processPending();
    return QApplication::exec();
}
