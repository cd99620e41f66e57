/*
 * Asks the update host which version it publishes and compares that with the text in VerNumber. It
 * reports a failed connection or an up-to-date player in a message box. Any other reply starts the
 * updater and then ends the listed processes. GeneralDateText supplies the local time stamp that
 * ends the query.
 */
#include "player/update/update_check.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "common/deployment.h"
#include "common/http_text.h"
#include "common/kill_process.h"
#include "common/run_step.h"
#include "player/form/exit_processes.h"

namespace velloro {

std::string GeneralDateText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    // The year is tm_year + 1900 and the month tm_mon + 1; only minutes and seconds are
    // zero-padded, so five past nine and three seconds prints as 9:05:03.
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

UpdateCheck::UpdateCheck(Form1& form, UpdateCheckPorts ports)
    : form_(form), ports_(std::move(ports)) {}

void UpdateCheck::CheckForUpdate() {
    const std::string installed = form_.VerNumber.Text();
    // "0" is the box's design text: the load has not put a version there (or the
    // settings file turns the check off with it).
    if (installed == "0") {
        return;
    }
    const std::string host = httpAddress(ports_.updateHost);
    std::string reply;
    RunStep([&] {
        // The appended local time makes the request address differ from one second to the next.
        reply = GetHttpText(
            ports_.http,
            host + "/player/update/Version.html?Version&" + GeneralDateText(ports_.clock.now()),
            "GB2312", kPlayerCacheBusterSeparator);
    });
    // An empty reply, which a failed request also leaves, or one starting with an HTML heading,
    // such as a server error page, counts as no connection.
    if (reply.empty() || reply.starts_with("<h1")) {
        RunStep([&] {
            ports_.messageBox.Show(kNoConnectionText + host + kNoConnectionTail, kProductName,
                                   MessageBoxButtons::Ok, MessageBoxIcon::Information);
        });
        return;
    }
    // The whole texts: a version followed by a line break is another version.
    if (reply == installed) {
        RunStep([&] {
            ports_.messageBox.Show(kUpToDateText, kProductName, MessageBoxButtons::Ok,
                                   MessageBoxIcon::Information);
        });
        return;
    }
    RunStep([&] {
        // The updater starts before the listed processes are ended, since ending them also ends
        // the player.
        ports_.programStarter.startProgram((ports_.programFolder / kUpdaterProgram).string(), {});
    });
    // Each name is its own step, so a process that cannot be ended does not stop the others.
    for (const char* name : kExitProcesses) {
        RunStep([&] { KillProcessByName(ports_.processes, name); });
    }
}

}  // namespace velloro
