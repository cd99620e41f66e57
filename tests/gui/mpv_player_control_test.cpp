// The libmpv player control on a real display: a short clip made with ffmpeg at test time
// goes through start, pause, resume, stop, seek and its end; links that cannot be played
// report "ready"; frames reach the video surface, also in full screen.

#include "gui/mpv/mpv_player_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "gui/mpv/full_screen_window.h"
#include "gui/mpv/mpv_video_widget.h"
#include "platform/player_control.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

using namespace play_state;

// Generous: the machine that runs the tests may be slow and busy.
constexpr int kLong = 15000;
// kShort bounds waits that should end quickly: unplayable links reaching ready and the moves in
// and out of full screen.
constexpr int kShort = 5000;

// The tests skip when the environment names neither an X11 nor a Wayland display.
bool HasDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// True when the image shows the test pattern: many bright, coloured pixels.
bool ShowsPicture(const QImage& image) {
    // A null image, as from a failed grab, counts as no picture.
    if (image.isNull()) {
        return false;
    }
    int coloured = 0;
    int samples = 0;
    // Samples every seventh pixel in both directions and counts those with saturation and value
    // above 80 on the 0 to 255 scale; a 320 x 240 grab gives 46 x 35 = 1610 samples, so at least
    // 162 must be coloured for coloured * 10 > samples to hold, and a black or grey frame fails.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            const QColor c = image.pixelColor(x, y);
            ++samples;
            coloured += (c.saturation() > 80 && c.value() > 80) ? 1 : 0;
        }
    }
    return samples > 0 && coloured * 10 > samples;
}

// Replaces only the first occurrence; text without what stays as it is.
void ReplaceOnce(std::string& text, std::string_view what, const std::string& with) {
    if (const std::size_t at = text.find(what); at != std::string::npos) {
        text.replace(at, what.size(), with);
    }
}

// The folder comes from the VELLORO_MPV_TEST_OUTPUT_DIR macro; a failed save is ignored.
void SaveInBuildFolder(const QImage& image, const char* name) {
    image.save(QString::fromUtf8(VELLORO_MPV_TEST_OUTPUT_DIR "/") + QString::fromUtf8(name));
}

class MpvPlayerControlTest : public ::testing::Test {
  protected:
    // Google Test calls this once before each suite built on this fixture, the derived suites
    // below included, so each suite makes the clip in a fresh temporary folder and its tests share
    // it.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        clip_ = (folder_->path() / "clip.mp4").string();
        // 3 s of test pattern and a tone, H.264 and AAC in MP4.
        const int exitCode = QProcess::execute(
            QStringLiteral("ffmpeg"),
            {"-hide_banner", "-loglevel", "error",     "-y",
             "-f",           "lavfi",     "-i",        "testsrc=duration=3:size=320x240:rate=25",
             "-f",           "lavfi",     "-i",        "sine=frequency=440:duration=3",
             "-c:v",         "libx264",   "-pix_fmt",  "yuv420p",
             "-c:a",         "aac",       "-shortest", QString::fromStdString(clip_)});
        // QProcess::execute returns a negative value when ffmpeg cannot be started, so a missing
        // ffmpeg also leaves clipMade_ false; SetUp then fails each test with a message.
        clipMade_ = exitCode == 0 && std::filesystem::exists(clip_);
    }
    static void TearDownTestSuite() { folder_.reset(); }

    // Each test gets a new control whose video area fills a 480 x 360 window; the layout has no
    // margins, so the full-screen test can expect the video to regain exactly the window's size.
    void SetUp() override {
        if (!HasDisplay()) {
            GTEST_SKIP() << "needs a display (CI runs these under Xvfb)";
        }
        ASSERT_TRUE(clipMade_) << "ffmpeg could not make the test clip";
        control_ = MpvPlayerControl::create();
        ASSERT_NE(control_, nullptr);
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());  // owned by the window
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(control_->videoArea());
        window_->resize(480, 360);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    // The window, which holds the video area through its layout, is destroyed before the control;
    // CanGoBeforeTheWindowThatHoldsItsVideo and the control of
    // ShowsThePictureInAnAreaShownOnlyAfterTheStart take the opposite order.
    void TearDown() override {
        // The way the player ends: the main window goes first, then the control.
        window_.reset();
        control_.reset();
    }

    void startClip() { start(clip_); }
    // Stops whatever plays before it sets the advert page and the link, so each start begins from
    // a stopped control; TellsTheViewWhenToShowTheAdvertPage expects this exact advert address.
    void start(const std::string& link) {
        control_->StopPlayback();
        control_->SetAdvertPage("http://127.0.0.1/ad/ad.html");
        control_->SetLink(link);
        control_->StartPlayback();
    }
    // Polls until GetPlayState() equals state; false when the timeout passes first.
    bool waitForState(int state, int timeout = kLong) {
        return QTest::qWaitFor([&] { return control_->GetPlayState() == state; }, timeout);
    }
    // Grabs the framebuffer on every poll, so after a timeout frame still holds the last grab,
    // which callers save for inspection.
    bool waitForPicture(QImage& frame, int timeout = kLong) {
        return QTest::qWaitFor(
            [&] {
                frame = control_->videoWidget()->grabFramebuffer();
                return ShowsPicture(frame);
            },
            timeout);
    }

    // Shared by every test of a suite and released together in TearDownTestSuite.
    static inline std::unique_ptr<TempFolder> folder_;
    static inline std::string clip_;
    static inline bool clipMade_ = false;

    std::unique_ptr<MpvPlayerControl> control_;
    std::unique_ptr<QWidget> window_;
};

TEST_F(MpvPlayerControlTest, PlaysPausesResumesAndStops) {
    // Before any link: ready, with duration and position both 0.
    EXPECT_EQ(control_->GetPlayState(), kReady);
    EXPECT_EQ(control_->GetDuration(), 0);
    EXPECT_EQ(control_->Position(), 0);

    startClip();
    const int first = control_->GetPlayState();
    EXPECT_TRUE(first == kBuffering || first == kPlaying) << first;
    ASSERT_TRUE(waitForState(kPlaying));
    // Duration and position are whole seconds; the clip made above lasts 3 s.
    EXPECT_EQ(control_->GetDuration(), 3);
    EXPECT_EQ(control_->GetSpeed(), 0);  // a local file is not transferred
    ASSERT_TRUE(QTest::qWaitFor([&] { return control_->Position() >= 1; }, kLong));

    control_->PausePlayback();
    // PausePlayback reports kPaused at once, without waiting for mpv.
    EXPECT_EQ(control_->GetPlayState(), kPaused);
    QTest::qWait(300);  // mpv may still show a frame or two before it holds
    const int pausedAt = control_->Position();
    QTest::qWait(700);  // a playing clip would move on by more than half a second
    EXPECT_EQ(control_->Position(), pausedAt);
    EXPECT_EQ(control_->GetPlayState(), kPaused);
    EXPECT_TRUE(control_->hasPicture());

    // From pause, StartPlayback resumes the same item: the position must move past pausedAt.
    control_->StartPlayback();
    ASSERT_TRUE(waitForState(kPlaying));
    EXPECT_TRUE(QTest::qWaitFor([&] { return control_->Position() > pausedAt; }, kLong));

    control_->StopPlayback();
    // Like the pause, the stop shows at once.
    EXPECT_EQ(control_->GetPlayState(), kStopped);
    QTest::qWait(500);  // mpv ends the stopped item meanwhile; that must not change the state
    EXPECT_EQ(control_->GetPlayState(), kStopped);
    EXPECT_EQ(control_->GetDuration(), 0);
    EXPECT_EQ(control_->Position(), 0);
    EXPECT_FALSE(control_->hasPicture());

    // The next start loads the link again.
    control_->StartPlayback();
    // Checked right away: the state leaves kStopped before any mpv event arrives.
    EXPECT_NE(control_->GetPlayState(), kStopped);
    EXPECT_TRUE(waitForState(kPlaying));
}

TEST_F(MpvPlayerControlTest, ReportsReadyAtTheEndAndStartsOverOnTheNextStart) {
    startClip();
    ASSERT_TRUE(waitForState(kPlaying));
    // Once the 3 s have played, the control reports ready and drops the picture.
    ASSERT_TRUE(waitForState(kReady));
    EXPECT_FALSE(control_->hasPicture());

    control_->StartPlayback();
    // A start after the end reads buffering at once, and the position under 3 shows that the clip
    // started over.
    EXPECT_EQ(control_->GetPlayState(), kBuffering);
    ASSERT_TRUE(waitForState(kPlaying)) << "state " << control_->GetPlayState();
    EXPECT_LT(control_->Position(), 3);
    EXPECT_TRUE(waitForState(kReady));
}

TEST_F(MpvPlayerControlTest, SeeksToAnAbsolutePosition) {
    startClip();
    ASSERT_TRUE(waitForState(kPlaying));
    control_->PausePlayback();
    // The seek is made while paused; the state must still read kPaused once the position reaches
    // 2, so the seek does not resume playback.
    control_->SetPosition(2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return control_->Position() == 2 && control_->GetPlayState() == kPaused; }, kLong));
    control_->SetPosition(0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return control_->Position() == 0 && control_->GetPlayState() == kPaused; }, kLong));
}

TEST_F(MpvPlayerControlTest, DrawsTheVideoIntoItsSurface) {
    startClip();
    ASSERT_TRUE(waitForState(kPlaying));
    control_->PausePlayback();  // the clip must not end while we look
    EXPECT_TRUE(QTest::qWaitFor([&] { return control_->hasPicture(); }, kLong));
    QImage frame;
    const bool shown = waitForPicture(frame);
    // Saved whether or not the check passes, so a failing run leaves the frame to look at.
    SaveInBuildFolder(frame, "mpv_frame.png");
    EXPECT_TRUE(shown) << "saved as mpv_frame.png in the build folder";
}

TEST_F(MpvPlayerControlTest, PlaysAStreamFromAnAddress) {
    // The whole clip is read into memory and served by a local server that honours Range requests.
    std::ifstream file(clip_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    test::LoopbackServer server;
    server.route("/clip.mp4", {bytes, test::ReplyMode::HonoursRange, {}, "video/mp4"});

    start(server.url("/clip.mp4"));
    ASSERT_TRUE(waitForState(kPlaying));
    EXPECT_EQ(control_->GetDuration(), 3);
    // Unlike the local file, a stream may report a transfer speed, so only a value of at least 0
    // is required.
    EXPECT_GE(control_->GetSpeed(), 0);
    EXPECT_TRUE(waitForState(kReady));
}

TEST_F(MpvPlayerControlTest, ShowsBufferingWhileAServerIsSilentAndStillStops) {
    test::LoopbackServer server;
    // The route answers with the body "x" in Stall mode for 30 s, longer than the test waits.
    server.route("/clip.mp4", {"x", test::ReplyMode::Stall, std::chrono::seconds(30), "video/mp4"});

    start(server.url("/clip.mp4"));
    // The half-second wait for buffering starts only once the server has seen a request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, kLong));
    QTest::qWait(500);  // the server keeps silent meanwhile
    EXPECT_EQ(control_->GetPlayState(), kBuffering);

    // The stop takes effect at once although the request is still open, and a local clip plays
    // afterwards.
    control_->StopPlayback();
    EXPECT_EQ(control_->GetPlayState(), kStopped);
    startClip();
    EXPECT_TRUE(waitForState(kPlaying));
}

// The player frame may still be hidden when the first item starts.
TEST_F(MpvPlayerControlTest, SettingALinkAloneStartsIt) {
    // SetLink without StartPlayback starts the item.
    control_->SetLink(clip_);
    EXPECT_TRUE(waitForState(kPlaying));
    control_->SetLink(clip_);  // the same item goes on
    EXPECT_EQ(control_->GetPlayState(), kPlaying);
}

TEST_F(MpvPlayerControlTest, ShowsThePictureInAnAreaShownOnlyAfterTheStart) {
    // A control of its own, whose host stays hidden until the item plays and is paused.
    auto control = MpvPlayerControl::create();
    ASSERT_NE(control, nullptr);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);  // owned by the host
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control->videoArea());
    host.resize(320, 240);

    control->SetLink(clip_);
    control->StartPlayback();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->GetPlayState() == kPlaying; }, kLong));
    control->PausePlayback();
    // hasPicture() already reads true although the area has never been shown.
    EXPECT_TRUE(control->hasPicture());

    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ShowsPicture(control->videoWidget()->grabFramebuffer()); }, kLong));
    // Destroys the control while host, which still holds its video area, is alive; without this
    // line host, declared later, would be destroyed first.
    control.reset();
}

TEST_F(MpvPlayerControlTest, TellsTheViewWhenToShowTheAdvertPage) {
    // The spies record every emission from here on, with the signal's argument as the first value.
    QSignalSpy pictures(control_.get(), &MpvPlayerControl::pictureChanged);
    QSignalSpy adverts(control_.get(), &MpvPlayerControl::advertPageChanged);
    EXPECT_FALSE(control_->hasPicture());

    startClip();
    EXPECT_EQ(control_->advertPage(), "http://127.0.0.1/ad/ad.html");
    // One advertPageChanged per start, carrying the page that start() set.
    ASSERT_EQ(adverts.count(), 1);
    EXPECT_EQ(adverts.at(0).at(0).toString(), QStringLiteral("http://127.0.0.1/ad/ad.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return control_->hasPicture(); }, kLong));
    ASSERT_GE(pictures.count(), 1);
    // Only the latest pictureChanged is checked; it must carry true.
    EXPECT_TRUE(pictures.last().at(0).toBool());

    control_->StopPlayback();
    EXPECT_FALSE(control_->hasPicture());
    // The stop clears the picture and emits pictureChanged with false.
    EXPECT_FALSE(pictures.last().at(0).toBool());
}

// Links the control cannot play: "{dir}" stands for the test's temporary folder, "{refused}"
// for a loopback address that refuses connections.
struct NamedLink {
    const char* name;
    const char* link;
};

// Each name becomes the test's name; {dir} and {refused} are filled in per test.
constexpr NamedLink kUnplayableLinks[] = {
    {"QvodLink", "qvod://abc/x|1|"},          {"MissingFile", "{dir}/missing.mp4"},
    {"TorrentFile", "{dir}/broken.torrent"},  {"FileDescriptor", "fd://0"},
    {"RefusedAddress", "{refused}/none.flv"},
};

class UnplayableLinkTest : public MpvPlayerControlTest,
                           public ::testing::WithParamInterface<NamedLink> {};

TEST_P(UnplayableLinkTest, ReportsReadyAndPlaysTheNextLink) {
    // The refusing port lives for the whole test, so the refused address keeps refusing while the
    // control tries it.
    const test::RefusingPort refusing;
    const std::string dir = folder_->path().string();
    std::string link = GetParam().link;
    ReplaceOnce(link, "{dir}", dir);
    ReplaceOnce(link, "{refused}", refusing.url(""));
    // Writes the file the TorrentFile case points at; every case writes it, and the others do not
    // use it.
    std::ofstream(dir + "/broken.torrent") << "d8:announce0:e";

    start(link);
    // Each such link must reach ready within kShort with duration, position and picture cleared,
    // and must not keep the next clip from playing.
    EXPECT_TRUE(waitForState(kReady, kShort));
    EXPECT_EQ(control_->GetDuration(), 0);
    EXPECT_EQ(control_->Position(), 0);
    EXPECT_FALSE(control_->hasPicture());

    startClip();
    EXPECT_TRUE(waitForState(kPlaying));
}

INSTANTIATE_TEST_SUITE_P(Links, UnplayableLinkTest, ::testing::ValuesIn(kUnplayableLinks),
                         [](const ::testing::TestParamInfo<NamedLink>& param) {
                             return std::string(param.param.name);
                         });

// Ways of leaving full screen.
enum class Leave { kCall, kEscape, kDoubleClick, kCloseWindow };

class FullScreenTest : public MpvPlayerControlTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(FullScreenTest, ShowsTheVideoFullScreenAndPutsItBack) {
    QSignalSpy changes(control_.get(), &MpvPlayerControl::fullScreenChanged);
    startClip();
    ASSERT_TRUE(waitForState(kPlaying));
    control_->PausePlayback();
    QImage frame;
    ASSERT_TRUE(waitForPicture(frame));

    // -1 enters full screen and 0 leaves it; the video widget then lives in a top-level window
    // other than window_ and must grow to that window's screen size.
    control_->SetFullScreen(-1);
    ASSERT_TRUE(control_->isFullScreen());
    MpvVideoWidget* video = control_->videoWidget();
    QWidget* fullWindow = video->window();
    ASSERT_NE(fullWindow, window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fullWindow));
    const QSize screenSize = fullWindow->screen()->geometry().size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return video->size() == screenSize; }, kShort))
        << video->width() << "x" << video->height();
    EXPECT_TRUE(waitForPicture(frame)) << "no picture after the move to full screen";
    // Only one of the four runs saves the frame, so the file is written once.
    if (GetParam() == Leave::kCall) {
        SaveInBuildFolder(frame, "mpv_full_screen_frame.png");
    }

    // The four ways out: the call, Escape and a double-click on the video, and closing the
    // full-screen window.
    switch (GetParam()) {
        case Leave::kCall:
            control_->SetFullScreen(0);
            break;
        case Leave::kEscape:
            QTest::keyClick(video, Qt::Key_Escape);
            break;
        case Leave::kDoubleClick:
            QTest::mouseDClick(video, Qt::LeftButton);
            break;
        case Leave::kCloseWindow:
            fullWindow->close();
            break;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control_->isFullScreen(); }, kShort));
    // Each way puts the video back into window_, visible, at the window's size and still paused,
    // with exactly two fullScreenChanged emissions: true on entering, false on leaving.
    EXPECT_EQ(video->window(), window_.get());
    EXPECT_TRUE(video->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return video->size() == window_->size(); }, kShort));
    EXPECT_TRUE(waitForPicture(frame)) << "no picture after the way back";
    EXPECT_EQ(control_->GetPlayState(), kPaused);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_TRUE(changes.at(0).at(0).toBool());
    EXPECT_FALSE(changes.at(1).at(0).toBool());
}

INSTANTIATE_TEST_SUITE_P(Ways, FullScreenTest,
                         ::testing::Values(Leave::kCall, Leave::kEscape, Leave::kDoubleClick,
                                           Leave::kCloseWindow),
                         [](const ::testing::TestParamInfo<Leave>& param) {
                             // Test names for the instantiated runs, one per way.
                             switch (param.param) {
                                 case Leave::kCall:
                                     return std::string("SetFullScreen0");
                                 case Leave::kEscape:
                                     return std::string("Escape");
                                 case Leave::kDoubleClick:
                                     return std::string("DoubleClick");
                                 case Leave::kCloseWindow:
                                     return std::string("CloseWindow");
                             }
                             // Reached only for a value outside the enum.
                             return std::string("Unknown");
                         });

// The control is destroyed while in full screen; the QPointer turning null shows that the video
// area went with it, and the main window must stay visible afterwards.
TEST_F(MpvPlayerControlTest, CanGoBeforeTheWindowThatHoldsItsVideo) {
    startClip();
    ASSERT_TRUE(waitForState(kPlaying));
    control_->SetFullScreen(-1);
    QPointer<QWidget> area = control_->videoArea();
    control_.reset();
    EXPECT_TRUE(area.isNull());
    QTest::qWait(100);
    EXPECT_TRUE(window_->isVisible());
}

}  // namespace
}  // namespace velloro
