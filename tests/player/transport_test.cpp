// The transport row: press parity, stop, the volume and seek arithmetic, the open-file
// dialog, the hand-over of a media file, the advert label and the hover images.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "player/playback/transport.h"
#include "tests/fakes/fake_file_dialog.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_player_control.h"
#include "tests/fakes/fake_program_starter.h"

namespace velloro {
namespace {

using Calls = std::vector<std::string>;

// A left-button event with the pointer at x and y at zero; the seek and volume tests only read x.
ui::MouseEventArgs Left(int x = 0) {
    return ui::MouseEventArgs{ui::kLeftButton, 0, x, 0};
}

class TransportTest : public ::testing::Test {
  protected:
    // One call of the record callback, kept so a test can check which name and path the transport
    // stored locally.
    struct LocalRecord {
        std::string name;
        std::string path;
        friend bool operator==(const LocalRecord&, const LocalRecord&) = default;
    };

    // Both counters start at 1 as the load leaves them, so the first press advances to an even
    // value.
    TransportTest() {
        form.playToggle.Set(1);
        form.muteToggle.Set(1);
    }

    // Full path of a picture in the default skin under the install folder the form was built with.
    std::string Skin(const std::string& file) const { return "/opt/velloro/skin/Default/" + file; }

    Form1 form{"/opt/velloro"};
    FakePlayerControl player;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeProgramStarter programStarter;
    std::vector<LocalRecord> records;
    int releases = 0;
    // Declared last so every member the ports refer to already exists; the two callbacks append to
    // records and count releases.
    Transport transport{
        form, TransportPorts{player, messageBox, fileDialog, programStarter, "/opt/velloro",
                             "site.example:8080",
                             [this](const std::string& name, const std::string& path) {
                                 records.push_back({name, path});
                             },
                             [this] { ++releases; }}};
};

TEST(ToggleCounterTest, ParityAlternatesAcrossTheTopOfTheRange) {
    // Starting two below the top of the 16-bit range puts the wrap inside the four advances.
    ToggleCounter counter(32765);
    std::vector<int> values;
    std::vector<bool> even;
    for (int i = 0; i < 4; ++i) {
        values.push_back(counter.Advance());
        even.push_back(counter.IsEven());
    }
    // Advance returns the new value and wraps from 32767 to -32768 as a 16-bit integer does;
    // -32768 counts as even, so parity keeps alternating across the wrap.
    EXPECT_EQ(values, (std::vector<int>{32766, 32767, -32768, -32767}));
    EXPECT_EQ(even, (std::vector<bool>{true, false, true, false}));
}

TEST_F(TransportTest, PlayAndMutePressesFollowTheParityOfTheirCounters) {
    struct Case {
        std::int16_t start;
        Calls playCalls;
        const char* playn;
        Calls muteCalls;
        const char* muten;
    };
    const Case cases[] = {
        // The load leaves 1: the first press starts and silences.
        {1, {"StartPlayback"}, "pause", {"SetVolume:0"}, "muteclose"},
        {2, {"PausePlayback"}, "play", {"SetVolume:100"}, "mute"},
        {32766, {"PausePlayback"}, "play", {"SetVolume:100"}, "mute"},
        // 32767 wraps to -32768, which is even.
        {32767, {"StartPlayback"}, "pause", {"SetVolume:0"}, "muteclose"},
        {-32768, {"PausePlayback"}, "play", {"SetVolume:100"}, "mute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Both counters get the same start so one row describes play and mute: an even value after
        // the advance starts playback and silences, an odd one pauses and restores volume 100.
        form.playToggle.Set(c.start);
        form.muteToggle.Set(c.start);
        player.calls.clear();
        transport.play_MouseDown(Left());
        EXPECT_EQ(player.calls, c.playCalls);
        EXPECT_EQ(form.playn.Text(), c.playn);
        player.calls.clear();
        // A right-button press still toggles mute, so the mute press does not depend on the
        // button.
        transport.mute_MouseDown(ui::MouseEventArgs{ui::kRightButton, 0, 0, 0});
        EXPECT_EQ(player.calls, c.muteCalls);
        EXPECT_EQ(form.muten.Text(), c.muten);
    }
    // The volume knob stays where it was.
    EXPECT_EQ(form.volume.Left(), 3600);
}

TEST_F(TransportTest, StopEndsContinuousPlayWithoutAMessage) {
    // With continuous play on, stop must turn it off, blank the mode label and send the hot panel
    // back to the local logo page, all without a message box.
    form.allplay.SetText("allplay");
    form.lianbo.SetCaption("连播模式!");
    transport.playstop_MouseDown(Left());
    EXPECT_EQ(player.calls, Calls{"StopPlayback"});
    EXPECT_EQ(form.allplay.Text(), "allclose");
    EXPECT_EQ(form.lianbo.Caption(), "");
    EXPECT_EQ(form.playhot.RequestedLocation(), "/opt/velloro/dll/boxlogo.html");
    EXPECT_TRUE(messageBox.requests.empty());
}

TEST_F(TransportTest, VolumeKnobSetsVolumeFillAndStatus) {
    struct Case {
        int moveBy;  // pointer travel from the grab point
        int left;
        int volume;
        bool released;
    };
    // The knob starts at 3600 and is grabbed at x 40, so left is 3600 plus the travel, held
    // between 2880 and 3920; the rows follow volume = (left - 2880) / 8 rounded down, e.g. -208
    // gives 3392 and 512 / 8 = 64, while 88 gives 808 / 8 = 101, shown as 71.
    const Case cases[] = {
        {-2000, 2880, 0, true},                          // left end
        {-208, 3392, 64, false}, {88, 3688, 71, false},  // 101 folds back to 71
        {249, 3849, 91, false},  {299, 3899, 127 - 30, true},
        {300, 3920, 100, true},  // 3900 snaps to the end
        {1000, 3920, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveBy);
        // Every row starts from the same knob position and resets the release count, so rows do
        // not depend on each other.
        form.volume.SetLeft(3600);
        releases = 0;
        transport.volume_MouseDown(Left(40));
        transport.volume_MouseMove(Left(40 + c.moveBy));
        EXPECT_EQ(form.volume.Left(), c.left);
        EXPECT_EQ(player.volume, c.volume);
        // The fill bar's width is the knob's distance from 2880, the left end of its travel.
        EXPECT_EQ(form.volumep.Width(), c.left - 2880);
        EXPECT_EQ(form.playinfo.Caption(), "音量：" + std::to_string(c.volume) + "%");
        // The release callback is expected when the knob reaches the left end and from 3899
        // onwards, not in the middle rows.
        EXPECT_EQ(releases > 0, c.released);
    }
}

TEST_F(TransportTest, VolumeKnobMovesOnlyWithTheLeftButtonInsideItsTravel) {
    transport.volume_MouseDown(Left(40));
    // A right-button move is ignored; the knob is then put at 2000, outside the travel that starts
    // at 2880, and a left move must leave it there.
    transport.volume_MouseMove(ui::MouseEventArgs{ui::kRightButton, 0, 100, 0});
    form.volume.SetLeft(2000);
    transport.volume_MouseMove(Left(100));
    EXPECT_EQ(form.volume.Left(), 2000);
    EXPECT_TRUE(player.calls.empty());
    // The status keeps its ready text, which shows that no volume was written.
    EXPECT_EQ(form.playinfo.Caption(), "准备就绪");
}

TEST_F(TransportTest, ReleasingTheSeekKnobSeeksInProportionToItsTravel) {
    // The seek target is the knob's left scaled from the travel to the duration: 30 / 3000 × 3600
    // = 36 seconds, and a left of 1500 gives 1800.
    form.seekTravel = 3000;
    player.duration = 3600;
    player.position = 10;
    form.HsrlBtn2.SetLeft(30);
    // The press starts the drag and the release ends it and seeks, even with no move in between.
    transport.HsrlBtn2_MouseDown(Left(5));
    EXPECT_TRUE(form.seekDragging);
    transport.HsrlBtn2_MouseUp(Left(5));
    EXPECT_FALSE(form.seekDragging);
    EXPECT_EQ(form.seekTarget, 36);
    EXPECT_EQ(player.calls, Calls{"SetPosition:36"});

    player.calls.clear();
    form.HsrlBtn2.SetLeft(1500);
    // Releasing over the track seeks the same way, from wherever the knob rests.
    transport.HsrlBack3_MouseUp(Left());
    EXPECT_EQ(player.calls, Calls{"SetPosition:1800"});
}

TEST_F(TransportTest, SeekBarDoesNothingWhileNothingIsLoadedOrWithoutTravel) {
    player.duration = 3600;
    form.HsrlBtn2.SetLeft(500);
    form.grabX = 10;

    // A position of 0 is treated as nothing loaded: the track click, the drag and the release must
    // neither move the knob nor seek.
    player.position = 0;
    transport.HsrlBack3_MouseDown(Left(900));  // a track click does not move the knob
    EXPECT_EQ(form.HsrlBtn2.Left(), 500);
    transport.HsrlBtn2_MouseDown(Left(5));
    transport.HsrlBtn2_MouseMove(Left(400));
    EXPECT_EQ(form.HsrlBtn2.Left(), 500);
    transport.HsrlBtn2_MouseUp(Left());
    EXPECT_FALSE(form.seekDragging);

    player.position = 20;
    // With a file loaded but zero travel, the release must still not seek.
    form.seekTravel = 0;  // a window too narrow for the track
    transport.HsrlBack3_MouseUp(Left());

    // Other calls may happen; the loop only forbids any call that starts with SetPosition.
    for (const std::string& call : player.calls) {
        EXPECT_NE(call.rfind("SetPosition", 0), 0U) << call;
    }
}

TEST_F(TransportTest, SeekKnobFollowsThePointerWithinItsTravel) {
    form.seekTravel = 3000;
    player.position = 5;
    struct Case {
        int from;
        int grab;
        int to;
        int left;
        bool released;
    };
    // The knob follows the pointer's travel from the grab point, 1000 + (600 - 100) = 1500; it
    // stops at 30 on the left and at the travel, 3000, on the right, and reaching either end calls
    // the release callback.
    const Case cases[] = {
        {1000, 100, 600, 1500, false},
        {1000, 100, -2000, 30, true},  // past the left end: rests at 30
        {1000, 100, 9000, 3000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        form.HsrlBtn2.SetLeft(c.from);
        releases = 0;
        transport.HsrlBtn2_MouseDown(Left(c.grab));
        transport.HsrlBtn2_MouseMove(Left(c.to));
        EXPECT_EQ(form.HsrlBtn2.Left(), c.left);
        EXPECT_EQ(releases > 0, c.released);
        // While it is dragged, the knob shows its pressed picture in every row.
        EXPECT_EQ(form.HsrlBtn2.Picture(), Skin("isPorVa.bmp"));
    }
    // A track click puts the knob under the pointer, anchored on the last grab point.
    form.grabX = 100;
    transport.HsrlBack3_MouseDown(Left(700));
    EXPECT_EQ(form.HsrlBtn2.Left(), 770);
}

TEST_F(TransportTest, OpenMediaFileChecksTheExtensionCaseSensitively) {
    struct Case {
        const char* path;
        bool accepted;
        const char* title;
    };
    // Only the text after the last dot counts and its case must match, so ".AVI" and ".txt" fail
    // and ".!mv" passes where ".mv" fails; the title is the name after the last "/" or "\".
    const Case cases[] = {
        {"/media/clip.AVI", false, ""},
        {"/media/clip.avi", true, "clip.avi"},
        {"c:\\Media\\show.rmvb", true, "show.rmvb"},
        {"/media/seed.torrent", true, "seed.torrent"},
        {"/media/list.qsed", true, "list.qsed"},
        {"/media/x.!mv", true, "x.!mv"},
        {"/media/x.mv", false, ""},
        {"/media/noextension", false, ""},
        {"/media/a.mp3.txt", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Caption, calls and messages are cleared for each row, so a rejection shows as an empty
        // title and exactly one error box.
        form.playname.SetCaption("");
        player.calls.clear();
        messageBox.requests.clear();
        transport.OpenMediaFile(c.path);
        EXPECT_EQ(form.playname.Caption(), c.title);
        if (c.accepted) {
            EXPECT_EQ(player.calls, Calls{std::string("SetLink:") + c.path});
            EXPECT_TRUE(messageBox.requests.empty());
        } else {
            EXPECT_TRUE(player.calls.empty());
            ASSERT_EQ(messageBox.requests.size(), 1U);
            EXPECT_EQ(messageBox.requests[0],
                      (FakeMessageBox::Request{"不支持的媒体类型!", "错误!", MessageBoxButtons::Ok,
                                               MessageBoxIcon::Error}));
        }
    }
}

TEST_F(TransportTest, OpenFilePlaysTheChosenFileAndRecordsItLocally) {
    form.PicFrm1.SetVisible(true);
    form.PicFrm2.SetVisible(false);
    fileDialog.results.push_back("/home/u/movie.part1.rmvb");
    // The dialog returns the queued path; with nothing queued, as in the next test, it behaves as
    // cancelled.
    transport.playfile_Click();

    ASSERT_EQ(fileDialog.requests.size(), 1U);
    EXPECT_EQ(fileDialog.requests[0].filter,
              "Open(常规音频/视频文件)|*.mp3;*wma;*rm;*mid;*wav;*rmvb;*mpg;*avi;*mp4;*ape;*swf;"
              "*mpeg;*dat;*vob;*mpe;*m4p;*aif;*amr;*3gp;*mov;*asf;*mpa;*flv");
    EXPECT_EQ(fileDialog.requests[0].filter_index, 1);
    // Playback stops before the advert page and link are set, and starts last.
    EXPECT_EQ(player.calls,
              (Calls{"StopPlayback", "SetAdvertPage:http://site.example:8080/ad/ad.html",
                     "SetLink:/home/u/movie.part1.rmvb", "StartPlayback"}));
    // The recorded name is the file name up to its first dot, so "movie.part1.rmvb" is stored as
    // "movie" while the caption keeps the full name.
    EXPECT_EQ(records, (std::vector<LocalRecord>{{"movie", "/home/u/movie.part1.rmvb"}}));
    EXPECT_EQ(form.playname.Caption(), "movie.part1.rmvb");
    // Opening a file switches to the second panel and hides the first, the third and the hot page,
    // which is sent back to the local logo page.
    EXPECT_TRUE(form.PicFrm2.Visible());
    EXPECT_FALSE(form.PicFrm1.Visible());
    EXPECT_FALSE(form.PicFrm3.Visible());
    EXPECT_FALSE(form.playhot.Visible());
    EXPECT_EQ(form.playhot.RequestedLocation(), "/opt/velloro/dll/boxlogo.html");
}

TEST_F(TransportTest, CancellingTheOpenFileDialogLeavesEverything) {
    form.PicFrm1.SetVisible(true);
    form.playname.SetCaption("before");
    transport.playfile_Click();
    EXPECT_EQ(fileDialog.requests.size(), 1U);
    EXPECT_TRUE(player.calls.empty());
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(form.playname.Caption(), "before");
    EXPECT_TRUE(form.PicFrm1.Visible());
    EXPECT_TRUE(form.playhot.Visible());
    // The hot page was never told to navigate, so a cancel leaves its content as well as its
    // visibility.
    EXPECT_EQ(form.playhot.NavigateCount(), 0);
}

TEST_F(TransportTest, StartPlayRunsEveryStepEvenWhenOneFails) {
    // The advert page step fails, yet the link and start calls still follow and the title is still
    // set.
    player.failing = {"SetAdvertPage"};
    transport.StartPlay("qvod://1|AB|x.rmvb|", "Title 3", transport.AdvertPage());
    EXPECT_EQ(player.calls,
              (Calls{"StopPlayback", "SetAdvertPage:http://site.example:8080/ad/ad.html",
                     "SetLink:qvod://1|AB|x.rmvb|", "StartPlayback"}));
    EXPECT_EQ(form.playname.Caption(), "Title 3");
}

TEST_F(TransportTest, FullScreenAndAdvertLabel) {
    transport.playfull_Click();
    // The full-screen request passes -1 as its argument.
    EXPECT_EQ(player.calls, Calls{"SetFullScreen:-1"});

    // Hovering the advert label underlines it; resetting the drag-strip hover removes the
    // underline and returns the seek knob to its normal picture.
    transport.playacad_MouseMove(Left());
    EXPECT_TRUE(form.playacad.Font().underline);
    transport.ResetDragStripHover();
    EXPECT_FALSE(form.playacad.Font().underline);
    EXPECT_EQ(form.HsrlBtn2.Picture(), Skin("isPorV.bmp"));

    // The design text is not a web address, so the click starts nothing.
    transport.playacad_Click();  // still the design text "wwwurl"
    EXPECT_TRUE(programStarter.addresses.empty());
    form.textadurl.SetText("http://ad.example/x");
    transport.playacad_Click();
    EXPECT_EQ(programStarter.addresses, std::vector<std::string>{"http://ad.example/x"});
}

TEST_F(TransportTest, AdvertLabelOpensWebAddressesOnly) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://ad.example/x", true},
        {"HTTPS://ad.example/y", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"steam://run/1", false},
        {"javascript:alert(1)", false},
        {"", false},
        {" http://ad.example", false},
    };
    // Only http and https addresses open, with the scheme matched in any case; other schemes,
    // plain paths, an empty text and a leading blank are refused.
    for (const auto& c : cases) {
        programStarter.addresses.clear();
        form.textadurl.SetText(c.address);
        transport.playacad_Click();
        EXPECT_EQ(programStarter.addresses.size(), c.opened ? 1U : 0U) << c.address;
    }
}

TEST_F(TransportTest, HoverImages) {
    struct Case {
        const char* over;
        RowHover hover;
        // Each row lists the buttons whose picture must be set; a button missing from the map must
        // stay cleared.
        std::map<std::string, std::string> pictures;  // "" = untouched
    };
    const Case cases[] = {
        {"play", RowHover::Play, {{"play", "pausea.bmp"}}},
        {"playstop",
         RowHover::Stop,
         {{"playstop", "stopa.bmp"},
          {"mute", "muteclose.bmp"},
          {"playup", "playup.bmp"},
          {"playnext", "playnext.bmp"}}},
        {"playup",
         RowHover::Previous,
         {{"playup", "playupa.bmp"},
          {"mute", "muteclose.bmp"},
          {"playstop", "stop.bmp"},
          {"playnext", "playnext.bmp"}}},
        {"playnext",
         RowHover::Next,
         {{"playnext", "playnexta.bmp"},
          {"mute", "muteclose.bmp"},
          {"playstop", "stop.bmp"},
          {"playup", "playup.bmp"}}},
        {"mute",
         RowHover::Mute,
         {{"mute", "muteclosea.bmp"},
          {"playstop", "stop.bmp"},
          {"playup", "playup.bmp"},
          {"playnext", "playnext.bmp"}}},
        {"playac",
         RowHover::Row,
         {{"play", "pause.bmp"},
          {"mute", "muteclose.bmp"},
          {"playstop", "stop.bmp"},
          {"playup", "playup.bmp"},
          {"playnext", "playnext.bmp"}}},
    };
    // The labels read pause and muteclose, so the play and mute pictures are picked from those
    // names.
    form.playn.SetText("pause");
    form.muten.SetText("muteclose");
    ui::PictureBox* buttons[] = {&form.play, &form.playstop, &form.playup, &form.playnext,
                                 &form.mute};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        for (ui::PictureBox* button : buttons) {
            // Clearing every picture first tells an untouched button apart from one that was set.
            button->ClearPicture();
        }
        // The hovered button gets its "a" picture and the other row buttons get their plain ones,
        // except that hovering play changes only play and hovering the row sets all five plain.
        transport.RowButtons_MouseMove(c.hover);
        for (ui::PictureBox* button : buttons) {
            const auto expected = c.pictures.find(button->Name());
            EXPECT_EQ(button->Picture(), expected == c.pictures.end() ? "" : Skin(expected->second))
                << button->Name();
        }
    }
}

}  // namespace
}  // namespace velloro
