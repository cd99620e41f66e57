// The depth rule of list files: what the program writes passes unchanged, however many
// rows; markup nested past the bound, or not nested as lists are written, is kept aside
// and the list starts again as installed.

#include "player/lists/list_nesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/durable_file.h"
#include "player/lists/play_list_page.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

namespace fs = std::filesystem;

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

std::string EmptyListText() {
    return std::string(kListHeadText) + std::string(kEmptyListBody) + "\r\n";
}

TEST(ListNesting, TellsTheMarkupOfListsFromMarkupThatNestsOtherwise) {
    struct Case {
        std::string markup;
        bool passes;
    };
    const std::string deep = Repeat("<div>", kMaxListNesting);
    const Case cases[] = {
        {EmptyListText(), true},
        {std::string(kListHeadText) + "<body>" + std::string(kEmptyListBody) + "</body>\r\n", true},
        {"<TR><TD><A title=\"a > b\" href='x'>T</A></TD><TD><IMG alt=删除 src=\"i.gif\"></TD></TR>",
         true},
        {"<p>x<b>open at the end", true},
        {deep, true},
        {deep + "<div>", false},
        {deep + "<br><img><input/>" + Repeat("</div>", kMaxListNesting) + "<div>", true},
        {"<div></span></div>", false},
        {"<div></div></div>", false},
        {"</td>", false},
        {"<a title=\"</a></a>\">t</a>", true},
        {"<!-- </div> --><div></div>", true},
        {"<!--><div></div>", true},
        {"<!-- a --!><div></div>", true},
        {"<style>a<b{} </style ></div></style><title><div></title>", false},
        {"<style>a<b{} </div></style><title><div></title>", true},
        {"<div>a < b </></div>", true},
        {"<! bogus <div> ></div>", false},
        {"<script></div></script>", false},
        {"<svg><title><div></div></title></svg>", false},
        {"<![CDATA[ </div> ]]>", false},
        {"<div title=\"never closed", true},
        {Repeat("<b><p>x", 50000), false},
        {Repeat("<table><tr><td>", 40), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasListNesting(c.markup), c.passes) << c.markup.substr(0, 200);
    }
}

class DamagedListTest : public ::testing::Test {
  protected:
    fs::path History() const { return folder_.path() / "p.htm"; }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder_;
};

// A file nested past the bound is kept beside the list, the list starts empty with the
// exact head text, and the next save writes that list; the copy of a second damaged file
// takes the next name.
TEST_F(DamagedListTest, AListNestedPastTheBoundIsKeptAsideAndTheListStartsEmpty) {
    const std::string damaged = std::string(kListHeadText) + Repeat("<div>x", 200000) + "\r\n";
    ReplaceFileContent(History(), damaged);

    HistoryList history(History());
    EXPECT_TRUE(FirstTable(history.Document()).Rows().empty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"p-damaged-1.htm", "p.htm"}));
    EXPECT_EQ(ReadFileContent(folder_.path() / "p-damaged-1.htm"), damaged);

    history.Save(BodyMarkup::Inner);
    EXPECT_EQ(ReadFileContent(History()), EmptyListText());

    ReplaceFileContent(History(), damaged);
    HistoryList again(History());
    ASSERT_EQ(again.AddEpisode("reelnet://qvod://a", "After", 1, "1", 2), AddOutcome::Added);
    EXPECT_EQ(ReadFileContent(folder_.path() / "p-damaged-2.htm"), damaged);
    EXPECT_EQ(FirstTable(PlayListPage(History()).Document()).Rows().size(), 1u);
}

// Markup that passes may still become a deeper tree (a table opens its body and a row
// for a cell): such a list is never saved, so every saved list reads back.
TEST_F(DamagedListTest, AListTheParserNestsDeeperIsNeverSaved) {
    const std::string text = std::string(kListHeadText) + Repeat("<table><td>", 45) +
                             std::string(kEmptyListBody) + "\r\n";
    ASSERT_TRUE(HasListNesting(text));
    ReplaceFileContent(History(), text);

    HistoryList history(History());
    EXPECT_THROW(history.AddEpisode("reelnet://qvod://a", "Deep", 1, "1", 2), dom::DomError);
    EXPECT_EQ(ReadFileContent(History()), text);
    EXPECT_EQ(Files(), std::vector<std::string>{"p.htm"});
}

// A list of 10,000 rows as the program writes them loads whole and saves to the same text.
TEST_F(DamagedListTest, ANormalListOfTenThousandRowsPassesUnchanged) {
    {
        HistoryList one(History());
        ASSERT_EQ(one.AddEpisode("reelnet://qvod://a", "Row", 1, "1", 2), AddOutcome::Added);
    }
    const std::string single = ReadFileContent(History());
    const std::string body = single.substr(kListHeadText.size());
    const auto rowStart = body.find("<tr>");
    const auto rowEnd = body.find("</tr>") + 5;
    ASSERT_NE(rowStart, std::string::npos);
    const std::string text = std::string(kListHeadText) + body.substr(0, rowStart) +
                             Repeat(body.substr(rowStart, rowEnd - rowStart), 10000) +
                             body.substr(rowEnd);
    ReplaceFileContent(History(), text);

    HistoryList history(History());
    EXPECT_EQ(FirstTable(history.Document()).Rows().size(), 10000u);
    history.Save(BodyMarkup::Inner);
    EXPECT_EQ(ReadFileContent(History()), text);
    EXPECT_EQ(Files(), std::vector<std::string>{"p.htm"});
}

}  // namespace
}  // namespace velloro
