// The media library window on real files: the drive entries, the list filled by the scan,
// the empty message, play on a double click, delete with the library folder's rule,
// select all and clear, the drag and the close button.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player/library/media_library.h"
#include "tests/support/temp_folder.h"

namespace velloro {
namespace {

namespace fs = std::filesystem;

// Same helper as in the scan test: parents made, one byte written.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// One record for each call of the play port.
struct Played {
    std::string link;
    std::string title;
    std::string advertPage;
};

class MediaLibraryTest : public ::testing::Test {
  protected:
    // Shows the window and lets the scan of drive C finish into the list.
    void Open() {
        form.Show();
        Settle();
    }
    // Waits for the background scan, then ticks Timer1 once by hand; after that single tick the
    // tests expect the whole result in List1.
    void Settle() {
        library.WaitForScan();
        form.Timer1.Tick();
    }
    std::vector<std::string> Entries() const { return form.List1.Items(); }
    // Adds to the current selection; nothing is deselected first.
    void Select(std::initializer_list<int> indexes) {
        for (const int i : indexes) {
            form.List1.SetSelected(i, true);
        }
    }

    TempFolder home;
    fs::path media = home.path() / "Media";
    // Drive C resolves to home, so the library is home/Media and entries start "c:\\Media\\";
    // drive D resolves to a folder that is never made, and any other name gives nothing.
    DriveTable drives{[this](const std::string& name) -> std::optional<std::string> {
        if (name == "VELLORO_DRIVE_C") {
            return home.path().string();
        }
        if (name == "VELLORO_DRIVE_D") {
            return (home.path() / "no-drive-d").string();
        }
        return std::nullopt;
    }};
    // form is declared before library, so the reference that library takes is to an already-built
    // form; "/opt/velloro" becomes the skin root seen in the close-button picture.
    ListFile form{"/opt/velloro"};
    std::vector<Played> played;
    MediaLibrary library{form,
                         MediaLibraryPorts{drives, "/opt/velloro", "ads.example:81",
                                           [this](const std::string& link, const std::string& title,
                                                  const std::string& advertPage) {
                                               played.push_back(Played{link, title, advertPage});
                                           }}};
};

TEST_F(MediaLibraryTest, LoadPutsTheSixDrivesInAndListsDriveC) {
    Touch(media / "movie.rmvb");
    Touch(media / "tv" / "ep1.flv");
    Open();
    EXPECT_EQ(form.CBO.Items(), (std::vector<std::string>{"媒体库C:", "媒体库D:", "媒体库E:",
                                                          "媒体库F:", "媒体库H:", "媒体库I:"}));
    EXPECT_EQ(form.CBO.Text(), "媒体库C:");
    EXPECT_EQ(form.lj.Text(), "c:\\Media\\");
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"c:\\Media\\MOVIE.RMVB", "c:\\Media\\tv\\EP1.FLV"}));
    // Files() runs parallel to the list and holds real paths, not entry text.
    EXPECT_EQ(library.Files()[1], media / "tv" / "ep1.flv");
    EXPECT_TRUE(form.List1.Visible());
    EXPECT_FALSE(form.Text1.Visible());
    EXPECT_TRUE(form.Timer1.IsRunning());
}

TEST_F(MediaLibraryTest, EmptyOrMissingLibraryShowsTheMessage) {
    Touch(media / "a.flv");
    Open();
    form.CBO.SetListIndex(1);  // no drive D
    Settle();
    EXPECT_EQ(form.lj.Text(), "d:\\Media\\");
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(form.List1.Visible());
    EXPECT_TRUE(form.Text1.Visible());
    EXPECT_EQ(form.Text1.Text(), "当前媒体库还没有任何下载视频文件！");

    // A text that matches no entry empties the list but leaves lj showing the last library path.
    form.CBO.SetText("媒体库G:");  // no such entry: empty list, lj kept
    Settle();
    EXPECT_EQ(form.lj.Text(), "d:\\Media\\");
    EXPECT_TRUE(Entries().empty());

    form.CBO.SetListIndex(0);
    Settle();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"c:\\Media\\A.FLV"}));
    EXPECT_TRUE(form.List1.Visible());
    EXPECT_FALSE(form.Text1.Visible());
}

TEST_F(MediaLibraryTest, DoubleClickPlaysTheRealFileWithTheThirdAdvertPage) {
    Touch(media / "Tv" / "Ep1.flv");
    Open();
    form.List1.SetListIndex(0);
    form.List1.DblClick();
    ASSERT_EQ(played.size(), 1U);
    EXPECT_EQ(played[0].link, (media / "Tv" / "Ep1.flv").string());
    // The title is the entry text: folder case kept ("Tv"), name upper-cased.
    EXPECT_EQ(played[0].title, "c:\\Media\\Tv\\EP1.FLV");
    EXPECT_EQ(played[0].advertPage, "http://ads.example:81/ad/ad.html");
}

// When the library folder has a file directly in it (a hidden one counts), deleting removes the
// selected files from disk. When it has only sub-folders, the entries leave the list but the files
// stay. In case 3 the entries are .KEEP (0) and tv\A (1), so only tv/a.flv goes.
TEST_F(MediaLibraryTest, DeleteRemovesEverySelectedEntryByTheLibraryFoldersRule) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // relative to Media
        std::vector<int> selected;
        std::vector<std::string> leftEntries;
        std::vector<std::string> leftOnDisk;
    };
    const Case cases[] = {
        {"three selected, a file directly in the folder",
         {"a.flv", "b.flv", "c.flv", "d.flv"},
         {0, 1, 3},
         {"c:\\Media\\C.FLV"},
         {"c.flv"}},
        {"only sub-folders: entries go, files stay",
         {"tv/a.flv", "tv/b.flv"},
         {1},
         {"c:\\Media\\tv\\A.FLV"},
         {"tv/a.flv", "tv/b.flv"}},
        {"a hidden file directly in the folder counts",
         {".keep", "tv/a.flv"},
         {1},
         {"c:\\Media\\.KEEP"},
         {".keep"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(media);
        for (const std::string& file : c.files) {
            Touch(media / file);
        }
        // Close and Open reload the window and rescan the fresh tree for each case.
        form.Close();
        Open();
        for (const int i : c.selected) {
            form.List1.SetSelected(i, true);
        }
        library.delan_Click();
        EXPECT_EQ(Entries(), c.leftEntries) << c.name;
        EXPECT_EQ(library.Files().size(), c.leftEntries.size()) << c.name;
        std::vector<std::string> onDisk;
        for (const auto& entry : fs::recursive_directory_iterator(media)) {
            if (entry.is_regular_file()) {
                onDisk.push_back(fs::relative(entry.path(), media).string());
            }
        }
        // recursive_directory_iterator gives no set order, so the list is sorted before comparing.
        std::sort(onDisk.begin(), onDisk.end());
        EXPECT_EQ(onDisk, c.leftOnDisk) << c.name;
    }
}

TEST_F(MediaLibraryTest, DeleteNeverLeavesTheLibraryAndForgetsFilesAlreadyGone) {
    Touch(media / "keep.flv");
    Touch(media / "gone.flv");
    Touch(media / "sub" / "a.flv");
    Touch(home.path() / "outside" / "a.flv");
    fs::create_symlink("../outside/a.flv", media / "link.flv");
    Open();
    // Sorted entries: GONE (0), KEEP (1), LINK (2), sub\A (3). The selection below covers all but
    // KEEP.
    ASSERT_EQ(Entries().size(), 4U);  // GONE, KEEP, LINK, sub\A
    fs::remove(media / "gone.flv");
    // The sub-folder turns into a link out of the library after the scan.
    fs::remove_all(media / "sub");
    fs::create_directory_symlink(home.path() / "outside", media / "sub");
    Select({0, 2, 3});
    library.delan_Click();

    EXPECT_EQ(Entries(), (std::vector<std::string>{"c:\\Media\\KEEP.FLV"}));
    // Neither the file link nor the folder that became a link takes the outside file with it; only
    // the link file itself is removed.
    EXPECT_TRUE(fs::exists(home.path() / "outside" / "a.flv"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(media / "link.flv")));
}

TEST_F(MediaLibraryTest, SelectAllAndClear) {
    Touch(media / "a.flv");
    Touch(media / "b.flv");
    Open();
    library.allxz_Click();
    EXPECT_EQ(form.List1.SelCount(), 2);
    library.allc_Click();
    EXPECT_EQ(form.List1.SelCount(), 0);
}

TEST_F(MediaLibraryTest, TitleBarDragsAndCloseUnloads) {
    Open();
    form.Move(1500, 1500);
    // Press at 300,150 and move to 600,450 with the button held: the form moves by 300 and 300,
    // from 1500 to 1800.
    form.topbg.MouseDown(ui::MouseEventArgs{ui::kLeftButton, 0, 300, 150});
    form.topbg.MouseMove(ui::MouseEventArgs{ui::kLeftButton, 0, 600, 450});
    EXPECT_EQ(form.Left(), 1800);
    EXPECT_EQ(form.Top(), 1800);
    form.topbg.MouseMove(ui::MouseEventArgs{0, 0, 900, 450});  // no button: no move
    EXPECT_EQ(form.Left(), 1800);

    form.closed.MouseMove(ui::MouseEventArgs{});
    EXPECT_EQ(form.closed.Picture(), "/opt/velloro/skin/Default/closea.jpg");
    form.topbg.MouseMove(ui::MouseEventArgs{});
    EXPECT_EQ(form.closed.Picture(), "");

    form.closed.MouseDown(ui::MouseEventArgs{ui::kLeftButton});
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(form.Timer1.IsRunning());
    Touch(media / "new.flv");
    // After the close unloads the form and stops Timer1, opening again rescans and finds the file
    // added after the close.
    Open();  // loads again and scans again
    EXPECT_EQ(Entries(), (std::vector<std::string>{"c:\\Media\\NEW.FLV"}));
}

}  // namespace
}  // namespace velloro
