// Menus: the item tree, choosing items, and popping up through the port.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/fake_menu_popup.h"
#include "ui/form.h"
#include "ui/menu.h"

namespace velloro::ui {
namespace {

// A menu window like the player's: an invisible form that owns popup menus whose
// entries form an array handled by one handler.
class MenuForm : public Form {
  public:
    // Every caption is added under the one name "mPops" with its position as index, so the items
    // form an array. Each lambda copies index, so each item reports its own position. A "-"
    // caption makes a separator.
    explicit MenuForm(MenuPopup& popup) : Form("opencaidan"), popup_(popup) {
        const char* captions[] = {"显示隐藏", "升级更新", "使用帮助", "-", "退出软件"};
        int index = 0;
        for (const char* caption : captions) {
            MenuItem& item = main.Add("mPops", caption, index);
            item.Click = [this, index] { mPops_Click(index); };
            ++index;
        }
        // "more" gets no Click and only holds the "about" sub-item.
        MenuItem& more = main.Add("more", "更多");
        more.Add("about", "软件介绍").Click = [this] { chosen.push_back(-1); };
    }
    // popup_ is a reference, so the MenuPopup passed in must outlive the form.
    void ShowMainMenu() { popup_.Popup(main); }
    void mPops_Click(int index) { chosen.push_back(index); }

    MenuItem& main = AddMenu("mPop");
    std::vector<int> chosen;

  private:
    MenuPopup& popup_;
};

TEST(MenuTest, ItemsKeepOrderIndexAndSeparators) {
    FakeMenuPopup popup;
    MenuForm form(popup);
    // The five "mPops" entries plus "more" make six top-level items. "about" sits under "more" and
    // is not counted here.
    ASSERT_EQ(form.main.Items().size(), 6u);
    EXPECT_EQ(form.main.Items()[4]->Caption(), "退出软件");
    EXPECT_EQ(form.main.Items()[4]->Index(), 4);
    EXPECT_TRUE(form.main.Items()[3]->IsSeparator());
    EXPECT_EQ(form.FindMenu("mPop"), &form.main);
    EXPECT_EQ(form.FindMenu("about")->Caption(), "软件介绍");
    EXPECT_EQ(form.main.Find("mPops", 2)->Caption(), "使用帮助");
    // No "mPops" item has index 9, so Find returns nullptr.
    EXPECT_EQ(form.main.Find("mPops", 9), nullptr);
}

TEST(MenuTest, OnlyChoosableItemsRunTheirHandler) {
    FakeMenuPopup popup;
    MenuForm form(popup);
    form.main.Find("mPops", 1)->SetEnabled(false);
    form.main.Find("mPops", 2)->SetVisible(false);
    EXPECT_TRUE(form.main.Find("mPops", 0)->Choose());
    EXPECT_FALSE(form.main.Find("mPops", 1)->Choose());
    EXPECT_FALSE(form.main.Find("mPops", 2)->Choose());
    EXPECT_FALSE(form.main.Find("mPops", 3)->Choose());  // separator
    EXPECT_FALSE(form.main.Find("more")->Choose());      // opens a sub-menu only
    // Only item 0 ran. The disabled, hidden, separator and sub-menu items returned false and left
    // chosen untouched.
    EXPECT_EQ(form.chosen, std::vector<int>{0});
}

TEST(MenuTest, PopupShowsTheVisibleEntriesAndRunsTheChosenOne) {
    FakeMenuPopup popup;
    MenuForm form(popup);
    form.main.Find("mPops", 2)->SetVisible(false);
    popup.choices = {{"mPops", 4}, {"about", -1}, {"", -1}};

    form.ShowMainMenu();
    form.ShowMainMenu();
    form.ShowMainMenu();  // dismissed

    ASSERT_EQ(popup.popups.size(), 3u);
    EXPECT_EQ(popup.popups[0].menu, "mPop");
    // The hidden item 2 is left out, while the separator and the sub-menu holder stay in.
    EXPECT_EQ(popup.popups[0].captions,
              (std::vector<std::string>{"显示隐藏", "升级更新", "-", "退出软件", "更多"}));
    // The "about" handler pushes -1, so the log holds 4 and then -1. The dismissal adds nothing.
    EXPECT_EQ(form.chosen, (std::vector<int>{4, -1}));
}

}  // namespace
}  // namespace velloro::ui
