// List boxes: focus, selection and Click in single- and multi-select lists.

#include <gtest/gtest.h>

#include "ui/form.h"
#include "ui/list_box.h"
#include "ui/property_error.h"

namespace velloro::ui {
namespace {

// Form holding one ListBox named "List1". It counts Click calls so each test can tell which
// operations raise Click.
class ListForm : public Form {
  public:
    ListForm() : Form("ListFile") {
        // files is already set when this body runs, because default member initializers run before
        // the constructor body.
        files.Click = [this] { ++clicks; };
    }
    ListBox& files = Add<ListBox>("List1");
    int clicks = 0;
};

TEST(ListBoxTest, SingleSelectFollowsTheFocusAndCodeRaisesClick) {
    ListForm form;
    form.files.AddItem("a");
    form.files.AddItem("b");
    EXPECT_EQ(form.files.ListIndex(), -1);
    EXPECT_EQ(form.files.Text(), "");

    form.files.SetListIndex(1);
    // The second call repeats the current index, and the count of one below shows that a repeat
    // raises no second Click.
    form.files.SetListIndex(1);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.files.Text(), "b");
    EXPECT_TRUE(form.files.Selected(1));
    EXPECT_EQ(form.files.SelCount(), 1);

    // Inserting at 0 shifts "b" from 1 to 2, and ListIndex follows it.
    form.files.AddItem("first", 0);  // the focus moves with its entry, without a Click
    EXPECT_EQ(form.files.ListIndex(), 2);
    EXPECT_EQ(form.clicks, 1);

    // Removing the focused entry in a single-select list leaves no focus and no selection.
    form.files.RemoveItem(2);
    EXPECT_EQ(form.files.ListIndex(), -1);
    EXPECT_EQ(form.files.SelCount(), 0);
}

TEST(ListBoxTest, MultiSelectKeepsTheFocusOnAnEntryWhileThereIsOne) {
    ListForm form;
    // The mode is set before any entry exists, and under it the first added entry takes the focus,
    // so ListIndex reads 0 below.
    form.files.SetMultiSelect(MultiSelect::Extended);
    EXPECT_EQ(form.files.Text(), "");
    form.files.AddItem("c:\\Media\\A.AVI");
    form.files.AddItem("c:\\Media\\B.AVI");
    form.files.AddItem("c:\\Media\\C.AVI");
    EXPECT_EQ(form.files.ListIndex(), 0);
    EXPECT_EQ(form.files.Text(), "c:\\Media\\A.AVI");

    form.files.SetSelected(0, true);
    form.files.SetSelected(2, true);
    EXPECT_EQ(form.files.SelCount(), 2);
    EXPECT_EQ(form.files.ListIndex(), 0);  // selecting does not move the focus

    // Deleting the selected entries from the last to the first, as the library does.
    for (int i = form.files.ListCount() - 1; i >= 0; --i) {
        // Walking down from the last index is needed because a removal shifts only the entries
        // above it, and those have already been visited.
        if (form.files.Selected(i)) {
            form.files.RemoveItem(i);
        }
    }
    // After A and C are removed, the focus lands on B, the only entry left.
    ASSERT_EQ(form.files.ListCount(), 1);
    EXPECT_EQ(form.files.Text(), "c:\\Media\\B.AVI");
    form.files.RemoveItem(0);
    // An empty list gives an empty Text and an index of -1, as in single-select mode.
    EXPECT_EQ(form.files.Text(), "");
    EXPECT_EQ(form.files.ListIndex(), -1);
}

TEST(ListBoxTest, IndexOutOfRangeIsRefused) {
    ListForm form;
    form.files.AddItem("a");
    // With one entry, only index 0 is valid. AddItem also accepts 1, the count, but 3 is refused.
    EXPECT_THROW(form.files.SetListIndex(1), PropertyError);
    EXPECT_THROW(form.files.RemoveItem(-1), PropertyError);
    EXPECT_THROW(form.files.AddItem("x", 3), PropertyError);
    EXPECT_THROW(static_cast<void>(form.files.List(1)), PropertyError);
    EXPECT_THROW(form.files.SetSelected(5, true), PropertyError);
    form.files.Clear();
    EXPECT_EQ(form.files.ListCount(), 0);
    // On an empty list, -1 is accepted and raises no Click.
    form.files.SetListIndex(-1);
    EXPECT_EQ(form.clicks, 0);
}

}  // namespace
}  // namespace velloro::ui
