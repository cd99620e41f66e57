// A stand-in for the player app library, for the launcher tests and the start-up bench.
// It runs the real start-up window without a toolkit: it serves the link with a small
// poll loop, drives the window's timer by the clock, and writes
//   - one line "loaded <pid>" to the file named by VELLORO_STUB_MARKER when loaded,
//   - one line per execute ("execute <text>") and per opened file ("open <path>") to
//     the file named by VELLORO_STUB_LOG,
// and prints "ready" on standard output once its handler is attached. It runs until it
// is killed (or for 60 s).

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/proc_process_table.h"
#include "player/startup/command_line.h"
#include "player/startup/loading_form.h"
#include "player/startup/player_entry.h"
#include "player/startup/sub_main.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_program_starter.h"
#include "ui/manual_timer_scheduler.h"

namespace {

void AppendLine(const char* variable, const std::string& line) {
    if (const char* file = std::getenv(variable)) {
        std::ofstream(file, std::ios::app) << line << '\n';
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int VelloroRunPlayer(
    int argc, char** argv, velloro::StartupContext* context) {
    using Clock = std::chrono::steady_clock;
    if (context == nullptr || context->version != velloro::kStartupContextVersion) {
        return 2;
    }
    AppendLine("VELLORO_STUB_MARKER", "loaded " + std::to_string(::getpid()));

    velloro::ProcProcessTable processes;
    velloro::ui::Form mainWindow("Form1");
    velloro::LoadingForm loading(
        {processes, *context->instanceLock, *context->linkServer, *context->linkClient,
         velloro::CommandLineOf(argc, argv), [] { ::_exit(0); }},
        mainWindow,
        [](const std::string& path) { AppendLine("VELLORO_STUB_LOG", "open " + path); });
    // Record the raw texts in front of the window's own handler.
    context->linkServer->setHandler([&loading](std::string_view text) {
        AppendLine("VELLORO_STUB_LOG", "execute " + std::string(text));
        loading.Form_LinkExecute(text);
    });

    velloro::FakeMessageBox messages;
    velloro::FakeProgramStarter starter;
    if (velloro::SubMain(loading, [] { return true; },
                         {messages, starter, context->programFolder}) !=
        velloro::StartupOutcome::Running) {
        return 3;
    }
    velloro::ui::ManualTimerScheduler timers;
    timers.AddAll(loading);

    std::puts("ready");
    std::fflush(stdout);
    context->linkServer->processPending();

    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(60)) {
        pollfd entry{context->linkServer->fd(), POLLIN, 0};
        if (::poll(&entry, 1, 20) > 0) {
            context->linkServer->processPending();
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        timers.Advance(elapsed - timers.Now());
    }
    return 0;
}
