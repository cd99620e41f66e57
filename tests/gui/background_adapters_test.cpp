// The two ways a fetch leaves the user-interface thread: background work hands its result
// back on that thread through the event loop, and the responsive HTTP port keeps the event
// loop (timers, painting) running while its caller waits for the answer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "gui/qt_background_work.h"
#include "gui/responsive_http_client.h"

namespace velloro::gui {
namespace {

using namespace std::chrono_literals;

// Answers after a while, on whichever thread asks, and notes that thread.
class SlowHttp final : public HttpClient {
  public:
    // Notes the thread that ran the request and sleeps 300 ms, long enough to count timer ticks
    // during the wait. The body echoes the url.
    HttpResponse send(const HttpRequest& request) override {
        thread = QThread::currentThread();
        std::this_thread::sleep_for(300ms);
        HttpResponse response;
        response.transferred = true;
        response.status = 200;
        response.body = "reply to " + request.url;
        return response;
    }
    // Atomic because it is written on the sending thread and read on the test thread.
    std::atomic<QThread*> thread{nullptr};
};

TEST(ResponsiveHttpClientTest, TheEventLoopRunsWhileTheCallerWaits) {
    SlowHttp slow;
    ResponsiveHttpClient http(slow);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // At 20 ms a tick, a 300 ms wait allows about 15 ticks; the test asks for at least 5.
    timer.start(20);

    HttpRequest request;
    request.url = "http://127.0.0.1/x";
    const HttpResponse response = http.send(request);
    EXPECT_EQ(response.body, "reply to http://127.0.0.1/x");
    EXPECT_NE(slow.thread.load(), qApp->thread()) << "the request left the UI thread";
    EXPECT_GE(ticks, 5) << "timers (and painting) went on while the answer was awaited";
}

TEST(ResponsiveHttpClientTest, OffTheUserInterfaceThreadItSendsAtOnce) {
    SlowHttp slow;
    ResponsiveHttpClient http(slow);
    QThread* caller = nullptr;
    std::string body;
    std::thread worker([&] {
        caller = QThread::currentThread();
        // From a thread other than the user-interface thread, the request goes straight to the
        // inner client. With an empty url, the body is "reply to ".
        body = http.send(HttpRequest{}).body;
    });
    worker.join();
    // The inner client ran on the worker's own thread.
    EXPECT_EQ(slow.thread.load(), caller);
    EXPECT_EQ(body, "reply to ");
}

TEST(QtBackgroundWorkTest, TheResultComesBackOnTheUserInterfaceThread) {
    QtBackgroundWork background;
    std::atomic<QThread*> workThread{nullptr};
    std::optional<std::string> result;
    QThread* doneThread = nullptr;
    background.run(
        [&workThread] {
            workThread = QThread::currentThread();
            return std::string("advert text");
        },
        [&](std::string text) {
            result = std::move(text);
            doneThread = QThread::currentThread();
        });
    // The done callback never runs inside run(), however fast the work is.
    EXPECT_FALSE(result.has_value()) << "never handed over inside run()";
    QElapsedTimer clock;
    clock.start();
    // Pumps events in 20 ms slices for up to 5 s, because the result arrives only through the
    // event loop.
    while (!result && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "advert text");
    EXPECT_NE(workThread.load(), qApp->thread());
    EXPECT_EQ(doneThread, qApp->thread());
}

TEST(QtBackgroundWorkTest, WorkStillRunningWhenTheRunnerGoesIsWaitedForAndDropped) {
    bool delivered = false;
    std::atomic<bool> finished{false};
    {
        QtBackgroundWork background;
        background.run(
            [&finished] {
                std::this_thread::sleep_for(100ms);
                finished = true;
                return std::string("late");
            },
            [&delivered](std::string) { delivered = true; });
    }
    // Destroying the runner waited for the unfinished work to end.
    EXPECT_TRUE(finished);
    QApplication::processEvents();
    // The late result is dropped: even after processing events, done is never called.
    EXPECT_FALSE(delivered);
}

TEST(QtBackgroundWorkTest, AFailingPieceOfWorkHandsOverNothing) {
    QtBackgroundWork background;
    std::optional<std::string> result;
    // The work throws, yet done still runs once, and with an empty string.
    background.run([]() -> std::string { throw std::runtime_error("no network"); },
                   [&result](std::string text) { result = std::move(text); });
    QElapsedTimer clock;
    clock.start();
    while (!result && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "");
}

}  // namespace
}  // namespace velloro::gui
