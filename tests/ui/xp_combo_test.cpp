// The combo box: the tag-code rules, the add/update/remove/get rules with the 100-entry
// code table, entry files, the size rule, the enabled look and the drop-down.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "ui/combo_text.h"
#include "ui/form.h"
#include "ui/property_error.h"
#include "ui/xp_combo.h"

namespace velloro::ui {
namespace {

// Form holding one XPCombo named "CBO" that counts Change events, so the tests can check which
// operations raise Change.
class ComboForm : public Form {
  public:
    ComboForm() : Form("ListFile") {
        CBO.Change = [this] { ++changes; };
    }
    XPCombo& CBO = Add<XPCombo>("CBO");
    int changes = 0;
};

// Reads the file in binary so the saved "\r\n" endings stay intact for comparison.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(XPComboTest, SplitsTagCodes) {
    struct Case {
        const char* text;
        const char* code;
        const char* display;
        bool has_code;
    };
    // The code and display are trimmed, and only the first '=' splits, so "a==b" gives "a" and
    // "=b". If either side is empty, has_code is false and display holds the other side. With no
    // '=', code and display are both the whole text, but has_code is false.
    const Case cases[] = {
        {"01=北京", "01", "北京", true},
        {"  01 =  北京 ", "01", "北京", true},
        {"a==b", "a", "=b", true},
        {"abc=", "", "abc", false},
        {"=abc", "", "abc", false},
        {" = abc = ", "", "abc", false},
        {"=", "", "", false},
        {"plain", "plain", "plain", false},
        {"  ", "", "", false},
    };
    for (const Case& c : cases) {
        const TagCodeSplit split = SplitTagCode(c.text);
        EXPECT_EQ(split.code, c.code) << c.text;
        EXPECT_EQ(split.display, c.display) << c.text;
        EXPECT_EQ(split.has_code, c.has_code) << c.text;
    }
}

TEST(XPComboTest, ReadsEntryFileLines) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    // A 90-byte line is cut to 80 bytes.
    const std::string long_line(90, 'x');
    // 81 copies of a three-byte UTF-8 character are cut to 80 × 3 bytes. Together with the 90 to
    // 80 case, this shows the limit counts characters, not bytes.
    const std::string long_chinese = [] {
        std::string text;
        for (int i = 0; i < 81; ++i) {
            text += "北";
        }
        return text;
    }();
    // Only '\r' ends a line, and '\n' is dropped, so "a\nb" becomes "ab". "\r\r" gives an empty
    // line. A comment line is kept as ";" alone. A final '\r' adds no empty line, and empty
    // content gives no lines.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"ab", "c"}},  // line feeds alone end nothing
        {"a\r\r;comment\rb", {"a", "", ";", "b"}},
        {long_line + "\r", {std::string(80, 'x')}},
        {long_chinese, {long_chinese.substr(0, 80 * 3)}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadComboLines(c.content), c.lines) << c.content;
    }
}

TEST(XPComboTest, LoadsEntryFiles) {
    struct Case {
        const char* content;
        bool loaded;
        bool tag_code;
        std::vector<std::string> items;
        std::vector<std::string> get_items;
    };
    // A failed load, here the comment-only file and the empty file, keeps the old "keep" entry.
    // Tag codes turn on only in the first case, where items show the display and GetItem shows
    // "code=display". In the second case, "abc=" has no code, so "x=y" stays whole.
    const Case cases[] = {
        {"01=北京\r\n02=上海\r\n", true, true, {"北京", "上海"}, {"01=北京", "02=上海"}},
        {"abc=\r\nx=y\r\n", true, false, {"abc", "x=y"}, {"abc", "x=y"}},
        {"a\r\n;\r\n;a long comment\r\nb\r\n", false, false, {"keep"}, {"keep"}},
        {"x\r\n;skip\r\nfirst\r\n;c\r\n  \r\nz\r\n", true, false, {"first", "z"}, {"first", "z"}},
        {"", false, false, {"keep"}, {"keep"}},
    };
    for (const Case& c : cases) {
        ComboForm form;
        form.CBO.AddItem("keep");
        // AddItem raised Change, so the counter is reset to check that loading raises none.
        form.changes = 0;
        EXPECT_EQ(form.CBO.LoadedFromText(c.content), c.loaded) << c.content;
        EXPECT_EQ(form.CBO.TagCode(), c.tag_code) << c.content;
        EXPECT_EQ(form.CBO.Items(), c.items) << c.content;
        std::vector<std::string> got;
        for (int i = 0; i < form.CBO.ListCount(); ++i) {
            got.push_back(form.CBO.GetItem(i));
        }
        EXPECT_EQ(got, c.get_items) << c.content;
        EXPECT_EQ(form.changes, 0) << c.content;
        if (c.loaded) {
            // A successful load leaves no entry selected.
            EXPECT_EQ(form.CBO.ListIndex(), -1) << c.content;
        }
    }
}

TEST(XPComboTest, CodeSelectsItsEntryAndWalksThroughEqualCodes) {
    ComboForm form;
    ASSERT_TRUE(form.CBO.LoadedFromText("01=北京\r\nab=甲\r\nAB=乙\r\n"));
    // The code is trimmed before matching, so " 01 " finds "01" at index 0.
    EXPECT_TRUE(form.CBO.SetTagCode(" 01 "));
    EXPECT_EQ(form.CBO.ListIndex(), 0);
    EXPECT_EQ(form.CBO.Text(), "北京");
    EXPECT_EQ(form.CBO.GetTagCode(), "01");

    int start = 0;
    // The search starts at start and sets it one past the match. Here "ab" matches index 1, so
    // start becomes 2.
    EXPECT_TRUE(form.CBO.SetTagCode("ab", start));
    EXPECT_EQ(form.CBO.Text(), "甲");
    EXPECT_EQ(start, 2);
    // From 2, "AB" matches too, so matching ignores case. One past index 2 is past the end, so
    // start wraps to 0.
    EXPECT_TRUE(form.CBO.SetTagCode("ab", start));
    EXPECT_EQ(form.CBO.Text(), "乙");
    EXPECT_EQ(start, 0);  // past the last entry: the walk starts over

    const int before = form.changes;
    // A code with no match clears the selection and the text.
    EXPECT_FALSE(form.CBO.SetTagCode("zz"));
    EXPECT_EQ(form.CBO.ListIndex(), -1);
    EXPECT_EQ(form.CBO.Text(), "");
    EXPECT_FALSE(form.CBO.SetTagCode(""));
    // Each of the two failed calls raised one Change.
    EXPECT_EQ(form.changes, before + 2);
}

// With tag codes on, every entry below index 100 keeps its code at its own index, through
// appends, inserts and removals; the entries from 100 on have none.
TEST(XPComboTest, CodeTableFollowsItsEntries) {
    // 102 coded entries: indices 0 to 99 keep their code, and 100 and 101 get none.
    ComboForm form;
    form.CBO.SetTagCodeFlag(true);
    for (int i = 0; i < 102; ++i) {
        form.CBO.AddItem("c" + std::to_string(i) + "=e" + std::to_string(i));
    }
    EXPECT_EQ(form.CBO.GetItem(99), "c99=e99");
    EXPECT_EQ(form.CBO.GetItem(100), "e100");
    // With no argument, GetItem returns the focused entry, the last one added.
    EXPECT_EQ(form.CBO.GetItem(), "e101");

    // Inserting at 1 shifts codes 1 to 98 up by one. "c99" is pushed to 100 and loses its code.
    form.CBO.AddItem("new=entry", 1);
    EXPECT_EQ(form.CBO.GetItem(1), "new=entry");
    EXPECT_EQ(form.CBO.GetItem(2), "c1=e1");
    EXPECT_EQ(form.CBO.GetItem(99), "c98=e98");
    EXPECT_EQ(form.CBO.GetItem(100), "e99");  // pushed past the table: no code
    // The inserted entry takes the focus, and Text shows only its display part.
    EXPECT_EQ(form.CBO.ListIndex(), 1);
    EXPECT_EQ(form.CBO.Text(), "entry");

    // An insert at 101, past the table, shifts no codes below it.
    form.CBO.AddItem("far=away", 101);  // beyond the table: no code, no shift
    EXPECT_EQ(form.CBO.GetItem(101), "away");
    EXPECT_EQ(form.CBO.GetItem(99), "c98=e98");

    form.CBO.RemoveItem(1);
    EXPECT_EQ(form.CBO.GetItem(1), "c1=e1");
    EXPECT_EQ(form.CBO.GetItem(98), "c98=e98");
    EXPECT_EQ(form.CBO.GetItem(99), "=e99");  // moved into the table without a code
    EXPECT_TRUE(form.CBO.SetTagCode("c98"));
    // After the removal, "c98" is back at index 98 and its code still finds it.
    EXPECT_EQ(form.CBO.ListIndex(), 98);
}

TEST(XPComboTest, AddUpdateGetRemoveRules) {
    ComboForm form;
    XPCombo& cbo = form.CBO;
    EXPECT_EQ(cbo.GetItem(), "");
    cbo.RemoveItem();  // nothing to remove
    cbo.AddItem("a");
    // Below 0 the insert counts as 0, and past the end it appends. Each add focuses its entry and
    // raises Change, giving 3.
    cbo.AddItem("b", -5);  // below 0 counts as 0
    cbo.AddItem("c", 7);   // past the end appends
    EXPECT_EQ(cbo.Items(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(cbo.ListIndex(), 2);
    EXPECT_EQ(cbo.Text(), "c");
    EXPECT_EQ(form.changes, 3);

    cbo.SetListIndex(0);
    cbo.AddItem("");  // adds nothing, selects the entry of the last add again
    EXPECT_EQ(cbo.ListCount(), 3);
    EXPECT_EQ(cbo.Text(), "c");

    cbo.UpdateItem(0, "B");
    // 3 equals ListCount, so the update is ignored.
    cbo.UpdateItem(3, "ignored");
    EXPECT_EQ(cbo.Items(), (std::vector<std::string>{"B", "a", "c"}));
    // A negative index reads entry 0, and an index past the end reads "".
    EXPECT_EQ(cbo.GetItem(-1), "B");
    EXPECT_EQ(cbo.GetItem(9), "");

    cbo.RemoveItem(-2);
    cbo.RemoveItem();
    EXPECT_EQ(cbo.Items(), (std::vector<std::string>{"a"}));
    // After the two removals only "a" is left and nothing is focused.
    EXPECT_EQ(cbo.ListIndex(), -1);

    cbo.Clear();
    EXPECT_EQ(cbo.ListCount(), 0);
    EXPECT_EQ(cbo.Text(), "c");  // the text stays
    // An empty list refuses index 0.
    EXPECT_THROW(cbo.SetListIndex(0), PropertyError);
}

TEST(XPComboTest, SavesAndLoadsBack) {
    TempFolder folder;
    ComboForm form;
    // Setting the program folder makes the entry file that folder plus the control's name and
    // ".Txt".
    form.CBO.SetProgramFolder(folder.path());
    EXPECT_EQ(form.CBO.EntryFile(), folder.path() / "CBO.Txt");
    EXPECT_FALSE(form.CBO.LoadedFromFile());  // no file yet

    form.CBO.SetTagCodeFlag(true);
    for (int i = 0; i < 101; ++i) {
        form.CBO.AddItem(std::to_string(i) + "=n" + std::to_string(i));
    }
    // Entries inside the table are written as "code=display" and those past it as the display
    // alone, each ending with "\r\n".
    form.CBO.SaveToFile();
    const std::string saved = ReadAll(folder.path() / "CBO.Txt");
    EXPECT_EQ(saved.substr(0, 12), "0=n0\r\n1=n1\r\n");
    EXPECT_NE(saved.find("\r\n99=n99\r\nn100\r\n"), std::string::npos);

    ComboForm other;
    // Spaces around the file name are trimmed before the file is read.
    other.CBO.SetFileName("  " + (folder.path() / "CBO.Txt").string() + " ");
    ASSERT_TRUE(other.CBO.LoadedFromFile());
    // The first line carries a code, so tag codes turn on again.
    EXPECT_TRUE(other.CBO.TagCode());
    EXPECT_EQ(other.CBO.ListCount(), 101);
    EXPECT_EQ(other.CBO.GetItem(100), "n100");
    EXPECT_TRUE(other.CBO.SetTagCode("99"));
    EXPECT_EQ(other.CBO.Text(), "n99");

    // Saving into a folder that does not exist fails without any report and creates no folder.
    form.CBO.SetFileName((folder.path() / "missing" / "x.Txt").string());
    form.CBO.SaveToFile();  // silent
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST(XPComboTest, KeepsItsSizeRule) {
    struct Case {
        int width;
        int height;
        int want_width;
    };
    // Widths below 400 become 400, and the height is always kHeight. The button sits at width −
    // 285 and the text is width − 375 wide; for 300, that gives 400, 115 and 25.
    for (const Case c : {Case{300, 100, 400}, Case{400, 315, 400}, Case{2400, 900, 2400}}) {
        ComboForm form;
        form.CBO.Move(0, 0, c.width, c.height);
        EXPECT_EQ(form.CBO.Width(), c.want_width);
        EXPECT_EQ(form.CBO.Height(), XPCombo::kHeight);
        EXPECT_EQ(form.CBO.ButtonLeft(), c.want_width - 285);
        EXPECT_EQ(form.CBO.TextWidth(), c.want_width - 375);
    }
    struct FontCase {
        double points;
        int top;
    };
    // TextTop depends on the font size: 8 and 8.4 give 60, 9 gives 45, and 10.6 gives 15.
    for (const FontCase c :
         {FontCase{8, 60}, FontCase{8.4, 60}, FontCase{9, 45}, FontCase{10.6, 15}}) {
        ComboForm form;
        form.CBO.SetFont(Font{"", c.points});
        EXPECT_EQ(form.CBO.TextTop(), c.top) << c.points;
    }
}

TEST(XPComboTest, EnabledChangesTheLookAndTheButtonDropsTheListDown) {
    ComboForm form;
    XPCombo& cbo = form.CBO;
    EXPECT_FALSE(cbo.ComboEnabled());  // stored only: the look is the enabled one
    EXPECT_TRUE(cbo.TextEnabled());

    // Disabling switches the text, the button picture and the border together.
    cbo.SetComboEnabled(false);
    EXPECT_FALSE(cbo.TextEnabled());
    EXPECT_EQ(cbo.ButtonPicture(), XPCombo::kPictureDisabled);
    EXPECT_EQ(cbo.BorderColor(), XPCombo::kDisabledBorder);
    cbo.SetComboEnabled(true);
    EXPECT_TRUE(cbo.TextEnabled());
    EXPECT_EQ(cbo.ButtonPicture(), XPCombo::kPictureRest);
    EXPECT_EQ(cbo.BorderColor(), XPCombo::kEnabledBorder);

    int moves = 0;
    cbo.MouseMove = [&moves](const MouseEventArgs&) { ++moves; };
    // Moving over the button shows the hover picture and forwards the event to MouseMove.
    cbo.JImgCbo_MouseMove({});
    EXPECT_EQ(cbo.ButtonPicture(), XPCombo::kPictureHover);
    EXPECT_EQ(moves, 1);
    // Each MouseDown toggles the drop-down and puts the picture back at rest.
    cbo.JImgCbo_MouseDown({});
    EXPECT_TRUE(cbo.DroppedDown());
    EXPECT_EQ(cbo.ButtonPicture(), XPCombo::kPictureRest);
    cbo.JImgCbo_MouseDown({});
    EXPECT_FALSE(cbo.DroppedDown());

    cbo.AddItem("媒体库C:");
    cbo.AddItem("媒体库D:");
    const int before = form.changes;
    cbo.JImgCbo_MouseDown({});
    // Clicking entry 0 closes the list, copies the entry into Text and raises one Change.
    cbo.JCombo_Click(0);
    EXPECT_FALSE(cbo.DroppedDown());
    EXPECT_EQ(cbo.Text(), "媒体库C:");
    EXPECT_EQ(form.changes, before + 1);
}

}  // namespace
}  // namespace velloro::ui
