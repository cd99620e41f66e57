// The main window as data: the window itself, the controls later handlers rely on
// (name, kind, container, design geometry), the hidden state boxes and the timers.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "player/form/form1.h"

namespace velloro {
namespace {

// A fresh fixture, and so a fresh Form1, is built for each TEST_F. No test sees changes that
// another test made to the form.
class Form1Test : public ::testing::Test {
  protected:
    // The form is built from the install folder path alone. None of these tests shows it, so
    // construction alone gives the design state checked below.
    Form1 form{"/opt/velloro"};
};

TEST_F(Form1Test, IsABorderlessCentredWindowOfTheDesignSize) {
    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Caption(), "Corvina");
    EXPECT_EQ(form.BorderStyle(), ui::BorderStyle::None);
    EXPECT_EQ(form.StartUpPosition(), ui::StartUpPosition::CenterScreen);
    EXPECT_EQ(form.Width(), 13680);
    EXPECT_EQ(form.Height(), 8370);
    EXPECT_EQ(form.WindowState(), ui::WindowState::Normal);
    // Construction does not load the window. The load sequence runs only once the form is shown.
    EXPECT_FALSE(form.IsLoaded());
}

// Each row is one control as it comes from construction. Geometry is in design units, the same
// units as the window's 13680 × 8370 size.
TEST_F(Form1Test, ControlsHaveTheirKindContainerAndDesignGeometry) {
    struct Row {
        const char* name;
        ui::ControlKind kind;
        const char* container;  // "" = the window
        int left, top, width, height;
    };
    using K = ui::ControlKind;
    // Several values run past the window, such as topbg's 33210 width and lefth's 150000 height.
    // They are kept as designed, not clipped to the window.
    const Row rows[] = {
        {"topbg", K::PictureBox, "", 0, 0, 33210, 555},
        {"logo", K::PictureBox, "", 0, 0, 2715, 555},
        {"rightclose", K::PictureBox, "", 11120, 0, 2535, 555},
        {"ding", K::PictureBox, "rightclose", 480, 90, 345, 345},
        {"opend", K::Image, "rightclose", 930, 80, 345, 345},
        {"zxh", K::Image, "rightclose", 1350, 80, 345, 345},
        {"zdh", K::Image, "rightclose", 1690, 80, 345, 345},
        {"closed", K::Image, "rightclose", 2060, 75, 360, 345},
        {"playdh", K::PictureBox, "", 0, 7560, 38700, 780},
        {"righth", K::PictureBox, "", 13650, 0, 30, 8370},
        {"lefth", K::PictureBox, "", 0, 0, 30, 150000},
        {"endbg", K::PictureBox, "playdh", 0, 750, 45000, 30},
        {"PicFrm1", K::PictureBox, "", 20, 560, 13620, 7000},
        {"PicFrm3", K::PictureBox, "", 20, 560, 13620, 7000},
        {"PicFrm2", K::PictureBox, "", 20, 560, 13620, 6998},
        {"WebBrowser1", K::BrowserPane, "PicFrm1", -30, -30, 13680, 7060},
        {"tvweb", K::BrowserPane, "PicFrm3", -30, -30, 13680, 7060},
        {"QvodCtrl1", K::PlayerHost, "PicFrm2", 0, 0, 10605, 7700},
        {"playhot", K::BrowserPane, "PicFrm2", 0, 0, 10605, 6675},
        {"playlistbox", K::PictureBox, "PicFrm2", 10600, 0, 3030, 6998},
        {"playlistbg", K::PictureBox, "playlistbox", 0, 0, 3030, 390},
        {"playweb", K::BrowserPane, "playlistbox", 0, 390, 3030, 6610},
        {"playweblist", K::BrowserPane, "playlistbox", 0, 390, 3030, 6610},
        {"listqh", K::PictureBox, "PicFrm2", 10590, 2860, 150, 870},
        {"playinfobg", K::PictureBox, "PicFrm2", 0, 6670, 10605, 320},
        {"mediaTime", K::Label, "playinfobg", 7200, 75, 3210, 180},
        // Transport row, placed after the skin's images.
        {"HsrlBack3", K::PictureBox, "playdh", 0, 75, 13620, 60},
        {"HsrlBtn2", K::PictureBox, "playdh", 30, 0, 270, 210},
        {"volume", K::PictureBox, "playac", 3600, 195, 150, 150},
        {"volumep", K::PictureBox, "playac", 2880, 240, 720, 60},
    };
    for (const Row& row : rows) {
        // SCOPED_TRACE puts the control's name on every failure inside this iteration, so a
        // failing row can be found.
        SCOPED_TRACE(row.name);
        const ui::Control* control = form.FindControl(row.name);
        // ASSERT stops this iteration before a null control is dereferenced on the following
        // lines.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Kind(), row.kind);
        // A control placed directly on the window has no container. Its container name compares as
        // the empty string, matching the rows marked "".
        EXPECT_EQ(control->Container() ? control->Container()->Name() : "", row.container);
        EXPECT_EQ(control->Left(), row.left);
        EXPECT_EQ(control->Top(), row.top);
        EXPECT_EQ(control->Width(), row.width);
        EXPECT_EQ(control->Height(), row.height);
    }
    // The knob's travel matches the track: its width less the knob.
    EXPECT_EQ(form.seekTravel, 13620 - 270);
    // The volume knob's design place is volume 90.
    EXPECT_EQ((form.volume.Left() - 2880) / 8, 90);
}

// Control lookup is by name, so a duplicate name would leave one of the two controls unreachable.
TEST_F(Form1Test, EveryControlNameIsUnique) {
    std::set<std::string> names;
    for (const auto& control : form.Controls()) {
        EXPECT_TRUE(names.insert(control->Name()).second) << control->Name();
    }
    // These controls are missing from the geometry table. This loop at least proves each of them
    // exists.
    for (const char* name :
         {"play",        "playstop", "playup",   "playnext",  "mute",      "playac",
          "HsrlBack2",   "playfull", "playfile", "playacad",  "playname",  "playinfo",
          "playacright", "lianbo",   "openqh",   "zzplaytxt", "lsplaytxt", "favplaytxt",
          "zzplay",      "lsplay",   "favplay"}) {
        // The set holds each name at most once, so a count of 1 means the control is present.
        EXPECT_EQ(names.count(name), 1U) << name;
    }
}

// 8370 is the design window height. A top at or past it puts these uncontained panes out of view.
TEST_F(Form1Test, PanesOutsideTheClientAreaLieBelowIt) {
    for (const ui::BrowserPane* pane : {&form.SetupCount, &form.BdWeb}) {
        EXPECT_EQ(pane->Container(), nullptr);
        EXPECT_GE(pane->Top(), 8370) << pane->Name();
    }
}

// These invisible text boxes hold state that handlers read and write. The design text is each
// box's starting value.
TEST_F(Form1Test, HiddenStateBoxesHoldTheirDesignTexts) {
    const std::pair<const char*, const char*> boxes[] = {
        {"playall", ""},
        {"jsid", "0"},
        {"jsidup", "0"},
        {"allplay", "0"},
        {"hcurl", "缓冲下集"},
        {"playwebok", "lsplay"},
        {"AddNameOk", "AddNameOk"},
        {"playn", "play"},
        {"muten", "mute"},
        {"dingn", "ding"},
        {"textad", "0"},
        {"textadurl", "wwwurl"},
        {"VerNumber", "0"},
    };
    for (const auto& [name, text] : boxes) {
        SCOPED_TRACE(name);
        // dynamic_cast returns null both when no control has this name and when it is not a
        // TextBox. The ASSERT catches both cases.
        const auto* box = dynamic_cast<const ui::TextBox*>(form.FindControl(name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Text(), text);
        EXPECT_FALSE(box->Visible());
    }
    EXPECT_EQ(form.playinfo.Caption(), "准备就绪");
    EXPECT_EQ(form.mediaTime.Caption(), "00:00 / 00:00");
    EXPECT_EQ(form.listqh.ToolTip(), "收起侧边栏");
    EXPECT_EQ(form.zdh.ToolTip(), "最大化");
    EXPECT_EQ(form.ding.ToolTip(), "置顶");
}

// Both timers already run right after construction, without the load sequence having been run.
TEST_F(Form1Test, TimersRunFromCreation) {
    EXPECT_EQ(form.mdTime.Interval(), 300);
    EXPECT_TRUE(form.mdTime.IsRunning());
    EXPECT_EQ(form.TextAdTime.Interval(), 5000);
    EXPECT_TRUE(form.TextAdTime.IsRunning());
}

}  // namespace
}  // namespace velloro
