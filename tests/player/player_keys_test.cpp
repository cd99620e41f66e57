// The keyboard of the main window: the key table, the volume steps, and each key running
// the very handler its button runs (checked against a second player whose button is
// clicked instead).

#include "player/playback/player_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "player/shell/player.h"
#include "tests/fakes/fake_player_ports.h"

namespace velloro {
namespace {

struct KeyCase {
    PlayerKey key;
    bool autoRepeat;
    std::optional<KeyAction> action;
};

// Prints the key as its integer value, with " held" for an auto-repeat, so a failing row names
// itself in the gtest output.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << "key " << static_cast<int>(c.key) << (c.autoRepeat ? " held" : "");
}

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

// The optional is compared whole, so a row that expects nullopt fails if ActionOfKey returns any
// action at all.
TEST_P(KeyTable, MapsTheKeyToItsAction) {
    EXPECT_EQ(ActionOfKey(GetParam().key, GetParam().autoRepeat), GetParam().action);
}

// Held Space, Enter, M and PageDown map to nothing, so holding them acts once; held arrows keep
// repeating their seek or volume step.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable,
                         ::testing::Values(KeyCase{PlayerKey::Space, false, KeyAction::PlayPause},
                                           KeyCase{PlayerKey::Space, true, std::nullopt},
                                           KeyCase{PlayerKey::Left, false, KeyAction::SeekBack},
                                           KeyCase{PlayerKey::Left, true, KeyAction::SeekBack},
                                           KeyCase{PlayerKey::Right, true, KeyAction::SeekForward},
                                           KeyCase{PlayerKey::Up, true, KeyAction::VolumeUp},
                                           KeyCase{PlayerKey::Down, false, KeyAction::VolumeDown},
                                           KeyCase{PlayerKey::F, false, KeyAction::FullScreen},
                                           KeyCase{PlayerKey::Enter, false, KeyAction::FullScreen},
                                           KeyCase{PlayerKey::Enter, true, std::nullopt},
                                           KeyCase{PlayerKey::Escape, false,
                                                   KeyAction::LeaveFullScreen},
                                           KeyCase{PlayerKey::M, false, KeyAction::Mute},
                                           KeyCase{PlayerKey::M, true, std::nullopt},
                                           KeyCase{PlayerKey::PageUp, false, KeyAction::Previous},
                                           KeyCase{PlayerKey::PageDown, false, KeyAction::Next},
                                           KeyCase{PlayerKey::PageDown, true, std::nullopt}));

// knobLeft is the volume knob's left edge, volume what VolumeOfKnob reads there, and the last two
// fields the knob's left after one Up and after one Down key.
struct VolumeCase {
    int knobLeft;
    int volume;
    int leftAfterUp;
    int leftAfterDown;
};

class VolumeSteps : public ::testing::TestWithParam<VolumeCase> {};

// Each key moves to the next multiple of ten in its direction, clamped at 0 and 100. Example: 2920
// is 2880 + 5 * 8, so volume 5; Up gives 10 at 2960, Down gives 0 at 2880. On the folded part the
// knob can move left on Up: 3800 (85) goes to 3600 (90).
TEST_P(VolumeSteps, StepToTheNextTenWithinTheTrack) {
    const VolumeCase& c = GetParam();
    EXPECT_EQ(VolumeOfKnob(c.knobLeft), c.volume);
    EXPECT_EQ(KnobLeftAfterVolumeKey(c.knobLeft, true), c.leftAfterUp);
    EXPECT_EQ(KnobLeftAfterVolumeKey(c.knobLeft, false), c.leftAfterDown);
}

// Knob lefts: 2880 + 8 per volume step; the right end (3920) is 100, and the folded part
// of the track (71..99 past 3680) steps like any other volume.
INSTANTIATE_TEST_SUITE_P(
    Knob, VolumeSteps,
    ::testing::Values(VolumeCase{2880, 0, 2960, 2880}, VolumeCase{2920, 5, 2960, 2880},
                      VolumeCase{3600, 90, 3920, 3520}, VolumeCase{3640, 95, 3920, 3600},
                      VolumeCase{3920, 100, 3920, 3600}, VolumeCase{3800, 85, 3600, 3520}));

// The members are initialised in declaration order, so fakes exists before player, and form exists
// before the commands and keys built over it.
class KeysOnPlayer : public ::testing::Test {
  protected:
    FakePlayerPorts fakes;
    FakePlayerControl& control = fakes.control;
    Player player{fakes.ports()};
    Form1& form = player.form();
    MediaCommands commands{form, control};
    PlayerKeys keys{commands};
};

// A key and a click of its button leave the control and the window in the same state.
struct SameAsButtonCase {
    // The name becomes the test's suffix through the instantiation's name generator, so it must be
    // a valid gtest name: letters, digits and underscores only.
    const char* name;
    PlayerKey key;
    std::function<void(Form1&)> click;
};

void PrintTo(const SameAsButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyRunsTheButtonsHandler : public ::testing::TestWithParam<SameAsButtonCase> {};

// Both forms get the same three-item list and the same jsid and jsidup, so the key path and the
// click path start from equal state.
void WithList(Form1& form) {
    form.playall.SetText("reelnet://a$$A$$$reelnet://b$$B$$$reelnet://c$$C");
    form.jsid.SetText("2");
    form.jsidup.SetText("1");
}

// Two separate players keep the key's control calls apart from the click's. Pressing twice checks
// that toggles such as mute and full screen, and moves through the list, stay in step on a second
// use too.
TEST_P(KeyRunsTheButtonsHandler, TwiceInARow) {
    FakePlayerPorts keyFakes;
    Player byKey{keyFakes.ports()};
    MediaCommands commands{byKey.form(), keyFakes.control};
    PlayerKeys keys{commands};
    FakePlayerPorts clickFakes;
    Player byClick{clickFakes.ports()};
    WithList(byKey.form());
    WithList(byClick.form());

    for (int press = 0; press < 2; ++press) {
        EXPECT_TRUE(keys.KeyDown(GetParam().key, false));
        GetParam().click(byClick.form());
    }
    // Guards against a pass where neither path reaches the control at all.
    EXPECT_FALSE(keyFakes.control.calls.empty());
    EXPECT_EQ(keyFakes.control.calls, clickFakes.control.calls);
    const Form1& k = byKey.form();
    const Form1& c = byClick.form();
    EXPECT_EQ(k.playn.Text(), c.playn.Text());
    EXPECT_EQ(k.muten.Text(), c.muten.Text());
    EXPECT_EQ(k.jsid.Text(), c.jsid.Text());
    EXPECT_EQ(k.jsidup.Text(), c.jsidup.Text());
    EXPECT_EQ(k.playname.Caption(), c.playname.Caption());
}

// Left-button press at 0, 0; at namespace scope so the lambdas in the instantiation use it without
// a capture.
const ui::MouseEventArgs kLeft{ui::kLeftButton, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Buttons, KeyRunsTheButtonsHandler,
    ::testing::Values(
        SameAsButtonCase{"MMutes", PlayerKey::M, [](Form1& f) { f.mute.MouseDown(kLeft); }},
        SameAsButtonCase{"FFullScreen", PlayerKey::F, [](Form1& f) { f.playfull.Click(); }},
        SameAsButtonCase{"EnterFullScreen", PlayerKey::Enter, [](Form1& f) { f.playfull.Click(); }},
        SameAsButtonCase{"PageUpPrevious", PlayerKey::PageUp,
                         [](Form1& f) { f.playup.MouseDown(kLeft); }},
        SameAsButtonCase{"PageDownNext", PlayerKey::PageDown,
                         [](Form1& f) { f.playnext.MouseDown(kLeft); }}),
    [](const auto& param) { return std::string(param.param.name); });

// Space pauses what plays and starts what does not, through the play button, whatever
// its press count; held, it acts once.
TEST_F(KeysOnPlayer, SpacePausesOrPlaysByTheState) {
    // The play button's press count is set to 0 and then 1 to show that Space chooses by
    // control.state and not by that count.
    for (std::int16_t count : {0, 1}) {
        form.playToggle.Set(count);
        control.state = play_state::kPlaying;
        control.calls.clear();
        EXPECT_TRUE(keys.KeyDown(PlayerKey::Space, false));
        // The held repeat does nothing, so calls.back() is still the pause made by the first
        // press.
        EXPECT_TRUE(keys.KeyDown(PlayerKey::Space, true));
        EXPECT_EQ(control.calls.back(), "PausePlayback") << count;
        EXPECT_EQ(form.playn.Text(), "play");
        control.state = play_state::kPaused;
        control.calls.clear();
        EXPECT_TRUE(keys.KeyDown(PlayerKey::Space, false));
        EXPECT_EQ(control.calls.back(), "StartPlayback") << count;
        EXPECT_EQ(form.playn.Text(), "pause");
    }
}

// Duration 102, position 50: Right gives 55 and held Left 50; from 3, Left clamps to 0; from 100,
// Right clamps to 102 and seekTarget follows.
TEST_F(KeysOnPlayer, SeekMovesFiveSecondsWithinTheItem) {
    control.duration = 102;
    control.position = 50;
    keys.KeyDown(PlayerKey::Right, false);
    EXPECT_EQ(control.position, 55);
    keys.KeyDown(PlayerKey::Left, true);
    EXPECT_EQ(control.position, 50);
    control.position = 3;
    keys.KeyDown(PlayerKey::Left, false);
    EXPECT_EQ(control.position, 0);
    control.position = 100;
    keys.KeyDown(PlayerKey::Right, false);
    EXPECT_EQ(control.position, 102);
    EXPECT_EQ(form.seekTarget, 102);
}

// With no length the key still counts as handled (KeyDown returns true), yet no control call is
// made.
TEST_F(KeysOnPlayer, NothingToSeekWithoutALength) {
    control.duration = 0;
    control.position = 0;
    EXPECT_TRUE(keys.KeyDown(PlayerKey::Right, false));
    EXPECT_TRUE(control.calls.empty());
}

// From 3600 (volume 90), Up goes to the right end 3920 and volume 100; volumep's width 1040 is
// 3920 - 2880. A held Up at 100 calls nothing. Down and then held Down each step ten: 100, 90, 80
// at 3520.
TEST_F(KeysOnPlayer, VolumeKeysDragTheKnob) {
    form.volume.SetLeft(3600);
    keys.KeyDown(PlayerKey::Up, false);
    EXPECT_EQ(form.volume.Left(), 3920);
    EXPECT_EQ(control.volume, 100);
    EXPECT_EQ(form.volumep.Width(), 1040);
    EXPECT_EQ(form.playinfo.Caption(), "音量：100%");
    control.calls.clear();
    keys.KeyDown(PlayerKey::Up, true);
    EXPECT_TRUE(control.calls.empty());
    keys.KeyDown(PlayerKey::Down, false);
    keys.KeyDown(PlayerKey::Down, true);
    EXPECT_EQ(form.volume.Left(), 3520);
    EXPECT_EQ(control.volume, 80);
    EXPECT_EQ(form.playinfo.Caption(), "音量：80%");
}

// F sets fullScreen to -1, the same value as the SetFullScreen:-1 call a click of playfull makes;
// Escape sets it back to 0.
TEST_F(KeysOnPlayer, EscapeLeavesFullScreen) {
    keys.KeyDown(PlayerKey::F, false);
    EXPECT_EQ(control.fullScreen, -1);
    keys.KeyDown(PlayerKey::Escape, false);
    EXPECT_EQ(control.fullScreen, 0);
}

}  // namespace
}  // namespace velloro
