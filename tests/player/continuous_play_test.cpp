// Continuous play and next/previous: the list readers (last index, item count, items,
// links, the link of item `jsid`), the index arithmetic at both ends of a list with and
// without a closing "$$$", the switch and its messages, and items the list text mangles.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "player/playback/continuous_play.h"
#include "tests/fakes/fake_file_dialog.h"
#include "tests/fakes/fake_message_box.h"
#include "tests/fakes/fake_player_control.h"
#include "tests/fakes/fake_program_starter.h"

namespace velloro {
namespace {

using namespace series_list;
using Calls = std::vector<std::string>;

constexpr char kAdvert[] = "http://site.example/ad/ad.html";
constexpr char kPlayNextPage[] = "/opt/velloro/dll/playnext.html";

// A list of the site's form: "reelnet://" + link, "$$", title, and "$$$" between items
// (and after the last one when `closing`).
std::string ListText(const std::vector<std::pair<std::string, std::string>>& items, bool closing) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text += "$$$";
        }
        text += "reelnet://" + items[i].first + "$$" + items[i].second;
    }
    return closing ? text + "$$$" : text;
}

std::string Abc(bool closing) {
    return ListText({{"a", "A"}, {"b", "B"}, {"c", "C"}}, closing);
}

// The now-playing text the demo site gives series 1: four episodes, titles escaped, every
// item closed by "$$$".
std::string DemoSeries() {
    std::string text;
    for (int e = 1; e <= 4; ++e) {
        text += "reelnet://http://127.0.0.1:8765/media/s1e" + std::to_string(e) +
                ".mp4$$%u661F%u6CB3%u7EAA%u4E8B%B7%u7B2C" + std::to_string(e) + "%u96C6$$$";
    }
    return text;
}

TEST(SeriesListTest, LastIndexIsTheUpperBoundOfTheStoredText) {
    EXPECT_EQ(LastIndex(""), -1);
    EXPECT_EQ(LastIndex("a$$A"), 0);
    EXPECT_EQ(LastIndex(Abc(false)), 2);
    EXPECT_EQ(LastIndex(Abc(true)), 3);
    EXPECT_EQ(LastIndex(DemoSeries()), 4);
    // Separators are taken left to right and do not overlap.
    EXPECT_EQ(LastIndex("a$$$$b"), 1);
    // Taken on the text as stored: an escaped "$" is no separator.
    EXPECT_EQ(LastIndex("a%24%24%24b"), 0);
}

TEST(SeriesListTest, AClosingSeparatorAddsNoItem) {
    EXPECT_EQ(ItemCount(""), 0);
    EXPECT_EQ(ItemCount(Abc(false)), 3);
    EXPECT_EQ(ItemCount(Abc(true)), 3);
    EXPECT_EQ(ItemCount(Abc(true) + " "), 3);
    EXPECT_EQ(ItemCount(DemoSeries()), 4);
    // An empty item inside the list still counts.
    EXPECT_EQ(ItemCount("a$$A$$$$$$c$$C"), 3);
}

TEST(SeriesListTest, ItemsAreUnescapedTrimmedPieces) {
    EXPECT_EQ(ItemAt(Abc(false), 1), "reelnet://b$$B");
    EXPECT_EQ(ItemAt(" reelnet://a$$A $$$ reelnet://b$$B ", 1), "reelnet://b$$B");
    EXPECT_EQ(ItemAt(Abc(true), 3), "");  // the piece after the closing separator
    EXPECT_EQ(ItemAt(Abc(true), 4), std::nullopt);
    EXPECT_EQ(ItemAt(Abc(false), -1), std::nullopt);
    EXPECT_EQ(ItemAt("", 0), std::nullopt);
    // An escaped separator separates once the text is unescaped.
    EXPECT_EQ(ItemAt("a$$A%24%24%24b$$B", 1), "b$$B");
    // A text the unescaping cannot read has no items.
    EXPECT_EQ(ItemAt("a$$It's", 0), std::nullopt);
}

TEST(SeriesListTest, FieldsOfAnItem) {
    const ItemFields demo = FieldsOf(*ItemAt(DemoSeries(), 0));
    EXPECT_EQ(demo.link, "http://127.0.0.1:8765/media/s1e1.mp4");
    EXPECT_EQ(demo.title, "星河纪事·第1集");

    const ItemFields noTitle = FieldsOf("reelnet://qvod://123|ABC|x.rmvb|");
    EXPECT_EQ(noTitle.link, "qvod://123|ABC|x.rmvb|");
    EXPECT_EQ(noTitle.title, std::nullopt);

    const ItemFields empty = FieldsOf("");
    EXPECT_EQ(empty.link, std::nullopt);
    EXPECT_EQ(empty.title, std::nullopt);
    // The item is unescaped a second time before it is split.
    EXPECT_EQ(FieldsOf("reelnet://x%24%24T").title, "T");
    EXPECT_EQ(FieldsOf("reelnet://x%2524%2524T").title, std::nullopt);
}

TEST(SeriesListTest, TheLinkOfItemJsidIsWhatHcurlHolds) {
    EXPECT_EQ(LinkOfItem(DemoSeries(), 1), "http://127.0.0.1:8765/media/s1e2.mp4");
    EXPECT_EQ(LinkOfItem(DemoSeries(), 4), std::nullopt);  // the empty closing piece
    EXPECT_EQ(LinkOfItem(Abc(false), 2), "c");
    EXPECT_EQ(LinkOfItem(Abc(false), 3), std::nullopt);
    EXPECT_EQ(LinkOfItem("", 0), std::nullopt);
}

TEST(SeriesListTest, IndexValues) {
    EXPECT_EQ(IndexValue("0"), 0);
    EXPECT_EQ(IndexValue(" 12 "), 12);
    EXPECT_EQ(IndexValue("+3"), 3);
    EXPECT_EQ(IndexValue("-1"), -1);
    EXPECT_EQ(IndexValue(""), std::nullopt);
    EXPECT_EQ(IndexValue("2a"), std::nullopt);
    EXPECT_EQ(IndexValue("99999999999"), std::nullopt);
}

class ContinuousPlayTest : public ::testing::Test {
  protected:
    void SetList(const std::string& text, int next, int current) {
        form.playall.SetText(text);
        form.jsid.SetText(std::to_string(next));
        form.jsidup.SetText(std::to_string(current));
    }
    // The start sequence's calls for one item.
    static Calls Start(const std::string& link) {
        return {"StopPlayback", std::string("SetAdvertPage:") + kAdvert, "SetLink:" + link,
                "StartPlayback"};
    }
    void ExpectIndices(int next, int current) {
        EXPECT_EQ(form.jsid.Text(), std::to_string(next));
        EXPECT_EQ(form.jsidup.Text(), std::to_string(current));
    }

    Form1 form{"/opt/velloro"};
    FakePlayerControl player;
    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeProgramStarter programStarter;
    Transport transport{form, TransportPorts{player,
                                             messageBox,
                                             fileDialog,
                                             programStarter,
                                             "/opt/velloro",
                                             "site.example",
                                             {},
                                             {}}};
    ContinuousPlay continuous{form, transport, ContinuousPlayPorts{messageBox, "/opt/velloro"}};
    ui::MouseEventArgs press{ui::kRightButton, 0, 0, 0};
};

TEST_F(ContinuousPlayTest, SwitchingOnAndOffShowsItsMessageEachTime) {
    continuous.SetContinuousPlay("allplay");
    EXPECT_EQ(form.allplay.Text(), "allplay");
    EXPECT_EQ(form.lianbo.Caption(), "连播模式!");
    continuous.SetContinuousPlay("allplay");
    continuous.SetContinuousPlay("allclose");
    EXPECT_EQ(form.allplay.Text(), "allclose");
    EXPECT_EQ(form.lianbo.Caption(), "");
    continuous.SetContinuousPlay("on");
    EXPECT_EQ(form.allplay.Text(), "allclose");

    using R = FakeMessageBox::Request;
    const auto info = [](const char* text) {
        return R{text, "连播信息提示!", MessageBoxButtons::Ok, MessageBoxIcon::Information};
    };
    EXPECT_EQ(messageBox.requests,
              (std::vector<R>{info("您已开启自动连播!"), info("您已开启自动连播!"),
                              info("您已取消自动连播!")}));
}

// The advance from the first item on, to the end, for lists with and without the closing
// separator: both reach the last item, and neither starts anything after it.
class AdvanceToTheEndTest : public ContinuousPlayTest,
                            public ::testing::WithParamInterface<bool> {};

TEST_P(AdvanceToTheEndTest, EveryItemFollowsItsPredecessorThenNothing) {
    SetList(Abc(GetParam()), 1, 0);  // A plays

    continuous.AdvanceContinuous();  // A ended
    EXPECT_EQ(player.calls, Start("b"));
    EXPECT_EQ(form.playname.Caption(), "B");
    ExpectIndices(2, 1);

    player.calls.clear();
    continuous.AdvanceContinuous();  // B ended
    EXPECT_EQ(player.calls, Start("c"));
    EXPECT_EQ(form.playname.Caption(), "C");
    ExpectIndices(3, 2);

    player.calls.clear();
    form.playhot.Navigate("about:blank");  // another page came up meanwhile
    const int navigations = form.playhot.NavigateCount();
    continuous.AdvanceContinuous();  // C ended: the end of the list
    continuous.AdvanceContinuous();  // the next tick, still at the end
    EXPECT_TRUE(player.calls.empty());
    ExpectIndices(3, 2);
    EXPECT_EQ(form.playhot.RequestedLocation(), kPlayNextPage);
    // The next-item page is asked for once, not reloaded on every tick at the end.
    EXPECT_EQ(form.playhot.NavigateCount(), navigations + 1);
    EXPECT_EQ(form.hcurl.Text(), "缓冲下集");  // the advance leaves hcurl alone
}

INSTANTIATE_TEST_SUITE_P(ClosingSeparator, AdvanceToTheEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Closed") : std::string("Open");
                         });

TEST_F(ContinuousPlayTest, TheDemoSeriesPlaysItsFourEpisodesAndStops) {
    SetList(DemoSeries(), 1, 0);  // episode 1 started from the page: next index 1
    for (int episode = 2; episode <= 4; ++episode) {
        player.calls.clear();
        continuous.AdvanceContinuous();
        EXPECT_EQ(player.link,
                  "http://127.0.0.1:8765/media/s1e" + std::to_string(episode) + ".mp4");
        EXPECT_EQ(form.playname.Caption(), "星河纪事·第" + std::to_string(episode) + "集");
        ExpectIndices(episode, episode - 1);
    }
    player.calls.clear();
    continuous.AdvanceContinuous();
    EXPECT_TRUE(player.calls.empty());
    ExpectIndices(4, 3);
}

TEST_F(ContinuousPlayTest, AdvanceKeepsANegativeCurrentIndex) {
    SetList(Abc(false), 0, -1);
    continuous.AdvanceContinuous();
    EXPECT_EQ(player.link, "a");
    ExpectIndices(1, -1);
}

TEST_F(ContinuousPlayTest, AdvanceStartsAnItemWithoutTitleWithAnEmptyTitle) {
    form.playname.SetCaption("A");
    SetList("reelnet://a$$A$$$reelnet://b", 1, 0);
    continuous.AdvanceContinuous();
    EXPECT_EQ(player.calls, Start("b"));
    EXPECT_EQ(form.playname.Caption(), "");
    ExpectIndices(2, 1);
}

// An empty item is passed over: nothing starts, and the next tick (the control still at
// its end) moves on to the item after it.
TEST_F(ContinuousPlayTest, AdvancePassesOverAnEmptyItem) {
    SetList("reelnet://a$$A$$$$$$reelnet://c$$C", 1, 0);
    continuous.AdvanceContinuous();
    EXPECT_TRUE(player.calls.empty());
    ExpectIndices(2, 1);
    continuous.AdvanceContinuous();
    EXPECT_EQ(player.calls, Start("c"));
    ExpectIndices(3, 2);
}

TEST_F(ContinuousPlayTest, AdvanceOverAnUnreadableListStartsNothing) {
    SetList("reelnet://a$$It's$$$reelnet://b$$B's", 0, 0);
    continuous.AdvanceContinuous();
    continuous.AdvanceContinuous();
    continuous.AdvanceContinuous();
    EXPECT_TRUE(player.calls.empty());
    ExpectIndices(2, 1);
    form.jsid.SetText("x");
    EXPECT_NO_THROW(continuous.AdvanceContinuous());
    EXPECT_EQ(form.jsid.Text(), "x");
}

TEST_F(ContinuousPlayTest, AdvancePastAStaleIndexStartsNothing) {
    SetList(Abc(false), 7, 6);
    continuous.AdvanceContinuous();
    EXPECT_TRUE(player.calls.empty());
    ExpectIndices(7, 6);
}

class NextAtTheEndTest : public ContinuousPlayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NextAtTheEndTest, NextStartsTheLastItemThenRefuses) {
    SetList(Abc(GetParam()), 2, 1);
    continuous.playnext_MouseDown(press);
    EXPECT_EQ(player.calls, Start("c"));
    EXPECT_EQ(form.playname.Caption(), "C");
    ExpectIndices(3, 2);

    player.calls.clear();
    continuous.playnext_MouseDown(press);
    EXPECT_TRUE(player.calls.empty());
    ExpectIndices(3, 2);
}

INSTANTIATE_TEST_SUITE_P(ClosingSeparator, NextAtTheEndTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("Closed") : std::string("Open");
                         });

TEST_F(ContinuousPlayTest, NextSetsHcurlToTheItemAfterTheOneItStarts) {
    SetList(Abc(false), 0, 0);
    continuous.playnext_MouseDown(press);
    EXPECT_EQ(player.link, "a");
    EXPECT_EQ(form.hcurl.Text(), "b");
    ExpectIndices(1, 0);
    continuous.playnext_MouseDown(press);
    EXPECT_EQ(form.hcurl.Text(), "c");
    ExpectIndices(2, 1);
    // At the last item there is no item after it: hcurl keeps the link of the last press.
    continuous.playnext_MouseDown(press);
    EXPECT_EQ(player.link, "c");
    EXPECT_EQ(form.hcurl.Text(), "c");
}

TEST_F(ContinuousPlayTest, NextOnTheDemoSeriesLeavesHcurlAtTheLastEpisode) {
    SetList(DemoSeries(), 3, 2);
    form.hcurl.SetText("http://127.0.0.1:8765/media/s1e4.mp4");
    continuous.playnext_MouseDown(press);
    EXPECT_EQ(player.link, "http://127.0.0.1:8765/media/s1e4.mp4");
    EXPECT_EQ(form.hcurl.Text(), "http://127.0.0.1:8765/media/s1e4.mp4");
    ExpectIndices(4, 3);
    player.calls.clear();
    continuous.playnext_MouseDown(press);  // the closing piece is no episode
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(ContinuousPlayTest, NextWithoutAListDoesNothing) {
    SetList("", 0, 0);
    continuous.playnext_MouseDown(press);
    continuous.playup_MouseDown(press);
    EXPECT_TRUE(player.calls.empty());
    ExpectIndices(0, 0);
}

TEST_F(ContinuousPlayTest, NextOnAnItemWithoutTitleKeepsTheTitle) {
    form.playname.SetCaption("A");
    SetList("reelnet://a$$A$$$reelnet://b", 1, 0);
    continuous.playnext_MouseDown(press);
    EXPECT_EQ(player.calls, Start("b"));
    EXPECT_EQ(form.playname.Caption(), "A");
}

TEST_F(ContinuousPlayTest, NextOnAnEmptyItemRestartsTheControlWithItsLink) {
    form.playname.SetCaption("A");
    SetList("reelnet://a$$A$$$$$$reelnet://c$$C", 1, 0);
    continuous.playnext_MouseDown(press);
    EXPECT_EQ(player.calls,
              (Calls{"StopPlayback", std::string("SetAdvertPage:") + kAdvert, "StartPlayback"}));
    EXPECT_EQ(form.playname.Caption(), "A");
    EXPECT_EQ(form.hcurl.Text(), "c");
    ExpectIndices(2, 1);
}

TEST_F(ContinuousPlayTest, PreviousStepsBackToTheFirstItemThenRefuses) {
    SetList(Abc(false), 2, 1);  // B plays
    continuous.playup_MouseDown(press);
    EXPECT_EQ(player.calls, Start("a"));
    EXPECT_EQ(form.playname.Caption(), "A");
    ExpectIndices(1, 0);

    player.calls.clear();
    continuous.playup_MouseDown(press);
    EXPECT_TRUE(player.calls.empty());
    ExpectIndices(1, 0);
    EXPECT_EQ(form.hcurl.Text(), "缓冲下集");
}

TEST_F(ContinuousPlayTest, PreviousRefusesAtTheFrontAndOnABadIndex) {
    for (const auto& [next, current] : std::vector<std::pair<std::string, std::string>>{
             {"0", "1"}, {"2", "0"}, {"2", "-1"}, {"x", "1"}, {"2", ""}}) {
        form.playall.SetText(Abc(true));
        form.jsid.SetText(next);
        form.jsidup.SetText(current);
        continuous.playup_MouseDown(press);
        EXPECT_TRUE(player.calls.empty()) << next << "/" << current;
        EXPECT_EQ(form.jsid.Text(), next);
    }
}

TEST_F(ContinuousPlayTest, NextThenPreviousComesBack) {
    SetList(Abc(true), 1, 0);  // A plays
    continuous.playnext_MouseDown(press);
    EXPECT_EQ(player.link, "b");
    ExpectIndices(2, 1);
    continuous.playup_MouseDown(press);
    EXPECT_EQ(player.link, "a");
    ExpectIndices(1, 0);
}

}  // namespace
}  // namespace velloro
