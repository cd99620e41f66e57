#pragma once
// The media library window's handlers: the six drive entries of `CBO` and their folders
// "\Media\" (through the drive table), the scan that fills `List1`, play on a double
// click, delete of the selected files, select all and clear, the 100 ms switch between
// the list and its empty message, and the window's drag and close.
//
// The scan runs off the window thread (`LibraryScan`); each `Timer1` tick moves what it
// found so far into the list, so the list fills as the scan goes. Entries keep the drive
// form ("c:\Media\tv\EP1.FLV"); the real file of each entry is kept beside it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "player/library/library_scan.h"
#include "player/library/list_file.h"
#include "ui/mouse.h"

namespace velloro {

// Plays a file: its link (the real path), the title the main window shows, the advert
// page that plays while it loads.
using PlayLibraryFileFunction = std::function<void(
    const std::string& link, const std::string& title, const std::string& advertPage)>;

struct MediaLibraryPorts {
    const DriveTable& drives;
    std::filesystem::path programFolder;
    // "host" or "host:port" of the third advert host.
    std::string adHost;
    PlayLibraryFileFunction play;
};

// The drive entries of `CBO`, in order, and their folders.
struct DriveEntry {
    const char* entry;
    const char* folder;
};
inline constexpr DriveEntry kDriveEntries[] = {
    {"媒体库C:", "c:\\Media\\"}, {"媒体库D:", "d:\\Media\\"}, {"媒体库E:", "e:\\Media\\"},
    {"媒体库F:", "f:\\Media\\"}, {"媒体库H:", "h:\\Media\\"}, {"媒体库I:", "i:\\Media\\"},
};

inline constexpr char kEmptyLibraryText[] = "当前媒体库还没有任何下载视频文件！";

class MediaLibrary {
  public:
    // Wires the window's events to the handlers below.
    MediaLibrary(ListFile& form, MediaLibraryPorts ports);
    MediaLibrary(const MediaLibrary&) = delete;
    MediaLibrary& operator=(const MediaLibrary&) = delete;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void FillDriveBox();
    void CBO_Change();
    // Starts the scan of `folder` (drive form, ending in "\").
    void FindFiles(const std::string& folder);
    void List1_DblClick();
    void delan_Click();
    void allxz_Click();
    void allc_Click();
    void Timer1_Timer();
    void topbg_MouseDown(const ui::MouseEventArgs& e);
    void topbg_MouseMove(const ui::MouseEventArgs& e);
    void closed_MouseMove(const ui::MouseEventArgs& e);
    void closed_MouseDown(const ui::MouseEventArgs& e);

    // The real file of each entry of `List1`, in list order.
    const std::vector<std::filesystem::path>& Files() const { return files_; }
    // Waits until the running scan has walked everything (tests and measurements).
    void WaitForScan() { scan_.Wait(); }
    // The advert page of the library's plays.
    std::string AdvertPage() const;

  private:
    void TakeFound();
    void ClearList();

    ListFile& form_;
    MediaLibraryPorts ports_;
    LibraryScan scan_;
    std::vector<std::filesystem::path> files_;
    float dragX_ = 0;
    float dragY_ = 0;
};

}  // namespace velloro
