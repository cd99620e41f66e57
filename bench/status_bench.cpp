// CPU time of one tick of the status timer, which runs every 300 ms for the whole life
// of the player: while an item plays (the position moving on each tick, or standing
// still) and while nothing is loaded (the clock is shown). The player control answers
// at once, so this is the tick's own cost; every control of the form has one observer,
// as the view subscribes. Prints numbers, asserts nothing.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/clock.h"
#include "player/playback/continuous_play.h"
#include "player/playback/status_display.h"
#include "player/playback/transport.h"
#include "tests/fakes/fake_file_dialog.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_program_starter.h"

namespace velloro {
namespace {

// Answers the reads at once and forgets every command.
class PlayingControl final : public PlayerControl {
  public:
    int state = play_state::kPlaying;
    int position = 0;

    int GetPlayState() const override { return state; }
    void SetLink(const std::string&) override {}
    void SetAdvertPage(const std::string&) override {}
    void StartPlayback() override {}
    void PausePlayback() override {}
    void StopPlayback() override {}
    void SetFullScreen(int) override {}
    void SetVolume(int) override {}
    int GetDuration() const override { return 5400; }
    int Position() const override { return position; }
    void SetPosition(int seconds) override { position = seconds; }
    int GetSpeed() const override { return 128; }
    void HintNextLink(const std::string&) override {}
};

struct Bench {
    Bench() {
        form.seekTravel = 13380;
        form.hcurl.SetText("http://127.0.0.1:8765/media/s1e2.mp4");
        for (const auto& each : form.Controls()) {
            each->Subscribe([this](ui::Property) { ++notifications; });
        }
    }

    Form1 form{"/opt/velloro"};
    PlayingControl control;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeProgramStarter programStarter;
    SystemClock clock;
    Transport transport{form, TransportPorts{control,
                                             messageBox,
                                             fileDialog,
                                             programStarter,
                                             "/opt/velloro",
                                             "127.0.0.1:8765",
                                             {},
                                             {}}};
    ContinuousPlay continuous{form, transport, ContinuousPlayPorts{messageBox, "/opt/velloro"}};
    StatusDisplay status{form, continuous, StatusDisplayPorts{control, clock, {}}};
    long notifications = 0;
};

void Report(benchmark::State& state, const Bench& bench) {
    state.counters["notifications/tick"] = benchmark::Counter(
        static_cast<double>(bench.notifications), benchmark::Counter::kAvgIterations);
}

void BM_TickPlayingPositionMoves(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        bench.control.position = (bench.control.position + 1) % 5400;
        bench.status.mdTime_Timer();
    }
    Report(state, bench);
}
BENCHMARK(BM_TickPlayingPositionMoves);

void BM_TickPlayingPositionStill(benchmark::State& state) {
    Bench bench;
    bench.control.position = 1507;
    bench.status.mdTime_Timer();
    bench.notifications = 0;
    for (auto _ : state) {
        bench.status.mdTime_Timer();
    }
    Report(state, bench);
}
BENCHMARK(BM_TickPlayingPositionStill);

void BM_TickNothingLoaded(benchmark::State& state) {
    Bench bench;
    bench.control.state = play_state::kReady;
    bench.status.mdTime_Timer();
    bench.notifications = 0;
    for (auto _ : state) {
        bench.status.mdTime_Timer();
    }
    Report(state, bench);
}
BENCHMARK(BM_TickNothingLoaded);

}  // namespace
}  // namespace velloro
