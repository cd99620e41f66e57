// The message box and file dialog ports as handlers use them, through their fakes,
// and the reading of classic filter text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "tests/fakes/fake_file_dialog.h"
#include "tests/fakes/fake_message_box.h"

namespace velloro {
namespace {

TEST(MessageBoxPortTest, FakeRecordsRequestsAndAnswersFromItsScript) {
    FakeMessageBox box;
    // The script holds one answer, used by the first Show. The next two calls show the fake then
    // answering Ok for an Ok box and Yes for a YesNo box.
    box.answers = {MessageBoxAnswer::No};
    EXPECT_EQ(box.Show("播放器发现新版本，确认升级？", "update.player", MessageBoxButtons::YesNo,
                       MessageBoxIcon::None),
              MessageBoxAnswer::No);
    EXPECT_EQ(box.Show("不支持的媒体类型!", "错误!", MessageBoxButtons::Ok, MessageBoxIcon::Error),
              MessageBoxAnswer::Ok);
    EXPECT_EQ(box.Show("?", "t", MessageBoxButtons::YesNo, MessageBoxIcon::Question),
              MessageBoxAnswer::Yes);
    // Every call is recorded, including those answered after the script ran out.
    ASSERT_EQ(box.requests.size(), 3u);
    EXPECT_EQ(box.requests[1],
              (FakeMessageBox::Request{"不支持的媒体类型!", "错误!", MessageBoxButtons::Ok,
                                       MessageBoxIcon::Error}));
}

TEST(MessageBoxPortTest, DismissingABoxGivesItsCancelAnswer) {
    // Each button set maps to the answer a dismissed box gives: Ok stays Ok, YesNo gives No,
    // YesNoCancel gives Cancel.
    EXPECT_EQ(DismissAnswer(MessageBoxButtons::Ok), MessageBoxAnswer::Ok);
    EXPECT_EQ(DismissAnswer(MessageBoxButtons::YesNo), MessageBoxAnswer::No);
    EXPECT_EQ(DismissAnswer(MessageBoxButtons::YesNoCancel), MessageBoxAnswer::Cancel);
}

TEST(FileDialogPortTest, FakeRecordsRequestsAndTreatsAnEmptyScriptAsCancel) {
    FakeFileDialog dialog;
    dialog.results = {std::string("/media/clip.avi")};
    const FileDialogRequest request{"", "BT种子文件(*.torrent)|*.torrent", 1, ""};
    EXPECT_EQ(dialog.Open(request), "/media/clip.avi");
    // With the script used up, Open returns nullopt, the same as a cancelled dialog.
    EXPECT_EQ(dialog.Open(request), std::nullopt);
    ASSERT_EQ(dialog.requests.size(), 2u);
    // Only the filter field of the recorded request is checked.
    EXPECT_EQ(dialog.requests[0].filter, "BT种子文件(*.torrent)|*.torrent");
}

TEST(FileFilterTest, ClassicFilterTextSplitsIntoPairs) {
    struct Case {
        std::string text;
        std::vector<FileFilter> filters;
    };
    // Bars alternate between a name and its patterns, and semicolons split the patterns. Empty
    // patterns are dropped, so "*.a;;*.b;" yields two. A trailing name with no bar after it is
    // dropped. "Empty|" keeps a filter with no patterns. Patterns are not checked, so "*wma" stays
    // as written.
    const std::vector<Case> cases = {
        {"", {}},
        {"Open(常规音频/视频文件)|*.mp3;*wma;*rm",
         {{"Open(常规音频/视频文件)", {"*.mp3", "*wma", "*rm"}}}},
        {"BT种子文件(*.torrent)|*.torrent|Qvod种子文件(*.qsed)|*.qsed",
         {{"BT种子文件(*.torrent)", {"*.torrent"}}, {"Qvod种子文件(*.qsed)", {"*.qsed"}}}},
        {"A|*.a;;*.b;|Dangling", {{"A", {"*.a", "*.b"}}}},
        {"Empty|", {{"Empty", {}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFileFilter(c.text), c.filters) << c.text;
    }
}

}  // namespace
}  // namespace velloro
