// Update: the updater program. Wiring only: the ports, the form, its view.

#include <QApplication>
#include <filesystem>

#include "gui/form_view.h"
#include "gui/qt_message_box.h"
#include "platform/curl_global_scope.h"
#include "platform/curl_http_client.h"
#include "platform/environment.h"
#include "platform/proc_process_table.h"
#include "platform/program_folder.h"
#include "platform/spawn_program_starter.h"
#include "updater/update_form.h"

int main(int argc, char** argv) {
    velloro::CurlGlobalScope curl;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(velloro::kUpdaterTitle));

    std::filesystem::path folder;
    if (const auto programFolder = velloro::ProgramFolder()) {
        folder = *programFolder;
    } else {
        std::error_code ignored;  // a folder that was removed: Version.ini is then missing
        folder = std::filesystem::current_path(ignored);
    }
    velloro::CurlHttpClient http;
    velloro::gui::QtMessageBox messages;
    velloro::ProcProcessTable processes;
    velloro::SpawnProgramStarter programs(
        velloro::ProcessEnvironment()("PATH").value_or("/usr/bin:/bin"));

    velloro::UpdateForm form(
        {http, messages, processes, programs, [] { QCoreApplication::processEvents(); }}, folder);
    velloro::gui::FormView view(form);
    form.Show();
    if (!form.IsLoaded()) {
        return 0;  // ended while loading: no Version.ini, up to date, or the user said no
    }
    const auto subscription = form.Subscribe([&form](velloro::ui::Property) {
        if (!form.IsLoaded()) {
            QCoreApplication::quit();
        }
    });
    const int status = QApplication::exec();
    form.Unsubscribe(subscription);
    return status;
}
