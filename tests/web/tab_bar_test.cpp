// The tab bar control and the main window's three tab handlers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/web/tab_frames.h"
#include "tests/fakes/fake_player_control.h"
#include "tests/support/temp_folder.h"
#include "ui/tab_button.h"

namespace velloro {
namespace {

using Entries = std::vector<std::string>;

// A bare form holding only the tab bar. Its first icon name is the one that shows up in `kucon`
// (checked further down).
class BarForm : public ui::Form {
  public:
    BarForm() : Form("bar") {}
    ui::TabButton bar{*this, "TabButton1", ui::TabButtonIcons{"k.png", "p.png", "t.png"}};
};

// Logs the bar images' visibility changes and the three tab events together, so a test can see
// whether a bar changes before or after its event is raised.
class TabButtonTest : public ::testing::Test {
  protected:
    TabButtonTest() {
        for (ui::Image* image : {&form.bar.ImgTabs1, &form.bar.ImgTabs2, &form.bar.ImgTabs3}) {
            // The callback only fires on an actual change: a repeated click that leaves a bar as
            // it was adds nothing to the log.
            image->Subscribe([this, image](ui::Property p) {
                if (p == ui::Property::Visible) {
                    log.push_back(image->Name() + (image->Visible() ? "+" : "-"));
                }
            });
        }
        form.bar.TabClick1 = [this] { log.push_back("TabClick1"); };
        form.bar.TabClick2 = [this] { log.push_back("TabClick2"); };
        form.bar.TabClick3 = [this] { log.push_back("TabClick3"); };
    }

    BarForm form;
    Entries log;
};

// Each click leaves exactly one bar showing, and it is not the bar with the same number. Tracing
// from all visible: tab 1 hides 1 and 3 (2 stays), tab 2 shows 1 and hides 2, tab 3 shows 3 and
// hides 1.
TEST_F(TabButtonTest, ClickAreasShowTheirBarThenRaiseTheirEvent) {
    // All three bars start visible, so each click changes what it hides.
    form.bar.ImgTab1.Click();
    EXPECT_EQ(log, (Entries{"ImgTabs1-", "ImgTabs3-", "TabClick1"}));
    log.clear();
    form.bar.ImgTab2.Click();
    EXPECT_EQ(log, (Entries{"ImgTabs1+", "ImgTabs2-", "TabClick2"}));
    log.clear();
    form.bar.ImgTab3.Click();
    EXPECT_EQ(log, (Entries{"ImgTabs3+", "ImgTabs1-", "TabClick3"}));
    log.clear();
    // A second click on the same tab only raises the event again.
    form.bar.ImgTab3.Click();
    EXPECT_EQ(log, (Entries{"TabClick3"}));
    EXPECT_TRUE(form.bar.ImgTabs3.Visible());
    EXPECT_FALSE(form.bar.ImgTabs1.Visible());
    EXPECT_FALSE(form.bar.ImgTabs2.Visible());
}

TEST_F(TabButtonTest, DesignDataAndSize) {
    EXPECT_EQ(form.bar.LblTab1.Caption(), "影视资源库");
    EXPECT_EQ(form.bar.LblTab2.Caption(), "播放器");
    EXPECT_EQ(form.bar.LblTab3.Caption(), "网络电视");
    EXPECT_EQ(form.bar.ImgTab2.Left(), 2100);
    EXPECT_EQ(form.bar.ImgTab3.Width(), 1955);
    EXPECT_EQ(form.bar.kucon.Picture(), "k.png");
    // The control has the size of its bar picture.
    EXPECT_EQ(form.bar.Area.Width(), 6150);
    EXPECT_EQ(form.bar.Area.Height(), 555);
    // Click areas and captions lie above the bars (later controls are on top).
    const auto& controls = form.Controls();
    // Returns a control's index in the form's list, or `controls.size()` when it is absent, so an
    // absent control would fail the first `EXPECT_LT`.
    const auto position = [&controls](const ui::Control& c) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].get() == &c) {
                return i;
            }
        }
        return controls.size();
    };
    // A later index means the control is drawn on top, so the captions cover the bars and the
    // click areas cover the captions.
    EXPECT_LT(position(form.bar.ImgTabs1), position(form.bar.LblTab1));
    EXPECT_LT(position(form.bar.LblTab3), position(form.bar.ImgTab1));
}

TEST_F(TabButtonTest, SetTextNamesOnlyTabsOneToThree) {
    // Indices 0, 4 and -1 are ignored without throwing; only 1 to 3 rename a caption.
    for (const std::int16_t index : {0, 4, -1}) {
        form.bar.SetText(index, "x");
    }
    EXPECT_EQ(form.bar.LblTab1.Caption(), "影视资源库");
    EXPECT_EQ(form.bar.LblTab2.Caption(), "播放器");
    EXPECT_EQ(form.bar.LblTab3.Caption(), "网络电视");
    form.bar.SetText(2, "播放中");
    EXPECT_EQ(form.bar.LblTab2.Caption(), "播放中");
}

TEST_F(TabButtonTest, BarPicturesGoToTheirImagesAndAMissingFileChangesNothing) {
    TempFolder folder;
    const std::filesystem::path ku = folder.path() / "kabga.bmp";
    // The file is written with two bytes so that it exists on disk.
    std::ofstream(ku) << "BM";
    // `SetImgKu` sets `ImgTabs2` and `SetImgPlay` sets `ImgTabs1`. A missing file or a folder
    // throws `std::runtime_error` and leaves the picture unchanged, which is why `ImgTabs3` is
    // still empty.
    form.bar.SetImgKu(ku);
    EXPECT_EQ(form.bar.ImgTabs2.Picture(), ku.string());
    form.bar.SetImgPlay(ku);
    EXPECT_EQ(form.bar.ImgTabs1.Picture(), ku.string());
    EXPECT_THROW(form.bar.SetImgKu(folder.path() / "missing.bmp"), std::runtime_error);
    EXPECT_EQ(form.bar.ImgTabs2.Picture(), ku.string());
    EXPECT_THROW(form.bar.SetImgTv(folder.path()), std::runtime_error);
    EXPECT_EQ(form.bar.ImgTabs3.Picture(), "");
}

// Runs `TabFrames` directly on a bare `Form1`, with no `Player`. The log interleaves frame
// visibility, the player's commands and the TV pane's attribute edits.
class TabFramesTest : public ::testing::Test {
  protected:
    TabFramesTest() {
        // As the load leaves the window: the player frame in front.
        form.PicFrm1.SetVisible(false);
        form.PicFrm3.SetVisible(false);
        for (ui::Control* frame :
             {static_cast<ui::Control*>(&form.PicFrm1), static_cast<ui::Control*>(&form.PicFrm2),
              static_cast<ui::Control*>(&form.PicFrm3)}) {
            frame->Subscribe([this, frame](ui::Property p) {
                if (p == ui::Property::Visible) {
                    Note(frame->Name() + (frame->Visible() ? "+" : "-"));
                }
            });
        }
        form.tvweb.Subscribe([this](ui::Property p) {
            if (p == ui::Property::Command &&
                form.tvweb.LastCommand() == ui::BrowserCommand::SetElementAttribute) {
                const ui::ElementAttributeEdit& e = form.tvweb.LastElementEdit();
                Note("tvweb:" + e.elementId + "." + e.attribute + "=" + e.value);
            }
        });
    }
    // Appends the player calls made since the last entry before the new one. So a command shows up
    // after whatever event was noted before it, and ahead of the event that triggers the flush.
    void Note(std::string entry) {
        for (; seen < player.calls.size(); ++seen) {
            log.push_back("player:" + player.calls[seen]);
        }
        log.push_back(std::move(entry));
    }
    const Entries& Steps() {
        // Notes a sentinel to flush the pending player calls, then drops it, so the log ends with
        // the last player command.
        Note("end");
        log.pop_back();
        return log;
    }

    Form1 form{"/opt/velloro"};
    FakePlayerControl player;
    TabFrames frames{form, player, "tv.example:81"};
    Entries log;
    std::size_t seen = 0;
};

TEST_F(TabFramesTest, EachTabBringsItsFrameUpInOrder) {
    // Each handler shows its own frame before hiding the previous one. Tabs 1 and 3 pause
    // playback, and tabs 1 and 2 point the element `haoe` at the advert.
    frames.TabButton1_TabClick1();
    EXPECT_EQ(Steps(), (Entries{"PicFrm1+", "PicFrm2-", "player:PausePlayback",
                                "tvweb:haoe.src=http://tv.example:81/html/tv2/ad.htm"}));
    log.clear();
    frames.TabButton1_TabClick3();
    EXPECT_EQ(Steps(), (Entries{"PicFrm3+", "PicFrm1-", "player:PausePlayback"}));
    log.clear();
    frames.TabButton1_TabClick2();
    EXPECT_EQ(Steps(), (Entries{"PicFrm2+", "PicFrm3-",
                                "tvweb:haoe.src=http://tv.example:81/html/tv2/ad.htm"}));
    log.clear();
    // A second click on the player tab only points the TV page at the advert again.
    frames.TabButton1_TabClick2();
    EXPECT_EQ(Steps(), (Entries{"tvweb:haoe.src=http://tv.example:81/html/tv2/ad.htm"}));
}

TEST_F(TabFramesTest, FailingPauseIsSkipped) {
    // The pause fails, but the handler still shows the frame and makes the advert edit.
    player.failing = {"PausePlayback"};
    frames.TabButton1_TabClick1();
    EXPECT_TRUE(form.PicFrm1.Visible());
    EXPECT_EQ(form.tvweb.LastElementEdit().value, "http://tv.example:81/html/tv2/ad.htm");
}

}  // namespace
}  // namespace velloro
