// The pure text rules of the lists: open and delete links, row contents, the now-playing
// list text.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "player/lists/list_links.h"
#include "player/lists/list_rows.h"
#include "player/lists/now_playing.h"

namespace velloro {

// Readable failures (found by argument-dependent lookup).
void PrintTo(const SiteItem& item, std::ostream* out) {
    *out << "site{" << item.link << " | " << item.title << " | " << item.series_id << "}";
}
void PrintTo(const PlainItem& item, std::ostream* out) {
    *out << "plain{" << item.path << "}";
}

namespace {

struct OpenCase {
    const char* address;
    OpenItem item;
};

class OpenLink : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenLink, GivesTheItemToStart) {
    EXPECT_EQ(ParseOpenItem(GetParam().address), GetParam().item) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenLink,
    testing::Values(
        // A history target as written into its row.
        OpenCase{"open://reelnet://qvod://123|ABC|x.rmvb|$$$5$$$TitleEp2$$$3",
                 SiteItem{"qvod://123|ABC|x.rmvb|$$$5$$$TitleEp2$$$3", "TitleEp2", "5"}},
        // Slashes added by the pane, spaces around the title field.
        OpenCase{"open://reelnet://qvod://123|ABC|x.rmvb|$$$5$$$ Title $$$3/",
                 SiteItem{"qvod://123|ABC|x.rmvb|$$$5$$$ Title $$$3", "Title", "5"}},
        // The item keeps its own slashes: a list address opens again.
        OpenCase{"open://reelnet://http://127.0.0.1:8765/media/s1e1.mp4$$$1$$$Ep1$$$1",
                 SiteItem{"http://127.0.0.1:8765/media/s1e1.mp4$$$1$$$Ep1$$$1", "Ep1", "1"}},
        // A list written without slashes: every "qvod:" gets them back.
        OpenCase{"open://reelnet:qvod:a$$$7$$$T qvod:b$$$0",
                 SiteItem{"qvod://a$$$7$$$T qvod://b$$$0", "T qvod:b", "7"}},
        // A local file as the list writes it, one in the slash-free form of earlier
        // versions, and one in drive form.
        OpenCase{"open:///home/u/Media/a\\b.avi", PlainItem{"/home/u/Media/a\\b.avi"}},
        OpenCase{"open://\\home\\u\\Media\\a b.avi", PlainItem{"/home/u/Media/a b.avi"}},
        OpenCase{"open://c:\\Media\\a.avi", PlainItem{"c:\\Media\\a.avi"}},
        // "Reelnet" is not a site item: the test is case-sensitive.
        OpenCase{"open://Reelnet://x$$$1$$$T", PlainItem{"Reelnet://x$$$1$$$T"}}));

TEST(OpenLink, ASiteItemWithoutItsFieldsFailsOnlyTheStepsThatNeedThem) {
    std::string item = OpenItemText("open://reelnet://qvod://a$$$9");
    EXPECT_TRUE(IsSiteItem(item));
    EXPECT_EQ(SiteItemLink(item), "qvod://a$$$9");
    EXPECT_EQ(SiteItemSeriesId(item), "9");
    EXPECT_THROW(SiteItemTitle(item), ListTextError);
    EXPECT_THROW(ParseOpenItem("open://reelnet://qvod://a$$$9"), ListTextError);
}

TEST(DeleteLink, Key) {
    struct {
        const char* address;
        const char* key;
    } cases[] = {{"delk://Abc", "Abc"},   {"delk://Abc/", "Abc"},
                 {"delk://A b//", "A b"}, {"delk://AC/DC", "AC/DC"},
                 {"delk://", ""},         {"delk:// ", ""},
                 {"delk://中文", "中文"}, {"delk://a delk://b", "a  b"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DeleteKey(c.address), c.key) << c.address;
    }
}

TEST(ListRowContent, HistoryAndLocalRows) {
    ListRow history = HistoryRow("reelnet://qvod://1|A|x.rmvb|", " My  Show ", 5, "Ep2", 3);
    EXPECT_EQ(history.title, "MyShow");
    EXPECT_EQ(history.open_target, "reelnet://qvod://1|A|x.rmvb|$$$5$$$MyShowEp2$$$3");
    EXPECT_EQ(HistoryRow("l", "t", -32768, "", 0).open_target, "l$$$-32768$$$t$$$0");

    EXPECT_EQ(LocalRow("a.b.avi", "/m/a.b.avi"), (ListRow{"a", "/m/a.b.avi"}));
    EXPECT_EQ(LocalRow("noext", "/m/noext"), (ListRow{"noext", "/m/noext"}));
    // The local target survives its way back through an open link, backslashes included.
    for (const char* path : {"/m/x y/a.avi", "/m/a\\b.avi"}) {
        EXPECT_EQ(ParseOpenItem("open://" + LocalRow("a.avi", path).open_target),
                  OpenItem(PlainItem{path}));
    }

    EXPECT_EQ(RowHtml({"T", "O"}),
              "<A title=\"T\" href=\"open://O\">T</A></TD><TD style=\"DISPLAY: none\" "
              "width=\"4%\"><A href=\"delk://T\"><IMG alt=删除 src=\"i.gif\"></A></TD>"
              "<TD>&nbsp;</TD>");
}

TEST(NowPlayingText, LastIndexCountsTheStoredText) {
    struct {
        const char* playall;
        int last;
    } cases[] = {{"", -1},
                 {"reelnet://a$$A", 0},
                 {"reelnet://a$$A$$$reelnet://b$$B", 1},
                 {"a$$A$$$", 1},
                 {"a$$A%24%24%24b$$B", 0}};  // escaped separators count only once unescaped
    for (const auto& c : cases) {
        EXPECT_EQ(NowPlayingLastIndex(c.playall), c.last) << c.playall;
    }
}

TEST(NowPlayingText, ItemsLinksAndTitles) {
    // Escaped as the site escapes it: the separators and the Chinese title.
    const char* playall =
        "reelnet://qvod://1|a|$$%u7B2C1%u96C6%24%24%24 reelnet%3A//qvod://2|b|%2524%2524Ep%202 ";
    EXPECT_EQ(NowPlayingLastIndex(playall), 0);

    std::string first = NowPlayingItem(playall, 0);
    EXPECT_EQ(ItemLink(first), "reelnet://qvod://1|a|");
    EXPECT_EQ(ItemTitle(first), "第1集");
    EXPECT_EQ(ItemHintLink(first), "qvod://1|a|");

    // The second item is unescaped twice: whole text, then the item.
    std::string second = NowPlayingItem(playall, 1);
    EXPECT_EQ(ItemLink(second), "reelnet://qvod://2|b|");
    EXPECT_EQ(ItemTitle(second), "Ep 2");
    EXPECT_EQ(HintLinkOfItem(playall, 1), "qvod://2|b|");
}

TEST(NowPlayingText, FailuresAreReported) {
    EXPECT_THROW(NowPlayingItem("a$$A$$$b$$B", 2), ListTextError);
    EXPECT_THROW(NowPlayingItem("a$$A", -1), ListTextError);
    EXPECT_THROW(NowPlayingItem("", 0), ListTextError);
    EXPECT_THROW(NowPlayingItem("it's$$A", 0), std::invalid_argument);  // not unescapable
    // Readable as a whole, but the item's second unescaping meets a bare apostrophe.
    std::string item = NowPlayingItem("a%27b$$A", 0);
    EXPECT_THROW(ItemLink(item), std::invalid_argument);
    // An item without "$$": its link is the whole item, its title is missing.
    EXPECT_EQ(ItemLink("reelnet://x"), "reelnet://x");
    EXPECT_THROW(ItemTitle("reelnet://x"), ListTextError);
}

}  // namespace
}  // namespace velloro
