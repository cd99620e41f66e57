/*
 * Runs the media library window: the constructor wires each event of `ListFile` to a handler
 * through `RunStep`, and load fills the drive combo, whose change starts a `LibraryScan` of that
 * drive's folder. Each timer tick moves up to 10000 found files into `List1` and appends their
 * real paths to `files_` in the same order, so a list index is also an index into `files_`. Play,
 * delete, selection, drag and close all work from that shared index.
 */
#include "player/library/media_library.h"

#include <cstddef>
#include <utility>

#include "common/run_step.h"
#include "platform/program_folder.h"
#include "player/library/delete_media_file.h"
#include "ui/round_corners.h"

namespace velloro {

namespace {

// Entries moved from the scan into the list per tick: enough to fill a large library in
// a few seconds, few enough that a tick stays short.
constexpr std::size_t kEntriesPerTick = 10000;

// Wires `handler` to `event`; an error ends the handler without reaching the view.
template <class... Args, class Handler>
void Wire(ui::Event<Args...>& event, Handler handler) {
    // `handler` is copied into the event, so it outlives this call; the arguments are captured by
    // reference only for the length of the call.
    event = [handler](Args... args) { RunStep([&] { handler(args...); }); };
}

}  // namespace

MediaLibrary::MediaLibrary(ListFile& form, MediaLibraryPorts ports)
    : form_(form), ports_(std::move(ports)) {
    using Mouse = const ui::MouseEventArgs&;
    ListFile& f = form_;
    Wire(f.Load, [this] { Form_Load(); });
    Wire(f.Activate, [this] { Form_Activate(); });
    Wire(f.Unload, [this] { Form_Unload(); });
    Wire(f.CBO.Change, [this] { CBO_Change(); });
    Wire(f.List1.DblClick, [this] { List1_DblClick(); });
    Wire(f.delan.Click, [this] { delan_Click(); });
    Wire(f.allxz.Click, [this] { allxz_Click(); });
    Wire(f.allc.Click, [this] { allc_Click(); });
    Wire(f.Timer1.Tick, [this] { Timer1_Timer(); });
    Wire(f.topbg.MouseDown, [this](Mouse e) { topbg_MouseDown(e); });
    Wire(f.topbg.MouseMove, [this](Mouse e) { topbg_MouseMove(e); });
    Wire(f.closed.MouseMove, [this](Mouse e) { closed_MouseMove(e); });
    Wire(f.closed.MouseDown, [this](Mouse e) { closed_MouseDown(e); });
    // The timer runs while the window is loaded.
    f.Timer1.SetEnabled(false);
}

std::string MediaLibrary::AdvertPage() const {
    return "http://" + ports_.adHost + "/ad/ad.html";
}

void MediaLibrary::Form_Load() {
    form_.Timer1.SetEnabled(true);
    // Each step runs on its own, so a failure while filling the combo still lets the selection of
    // its first entry run.
    RunStep([this] { FillDriveBox(); });
    RunStep([this] { form_.CBO.SetListIndex(0); });
}

void MediaLibrary::Form_Activate() {
    ui::RoundWindowCorners(form_, 4, 4);
}

void MediaLibrary::Form_Unload() {
    scan_.Stop();
    form_.Timer1.SetEnabled(false);
}

// Each add selects its entry and so refreshes the list; the last refresh is the one that
// counts, as each scan ends the one before it.
void MediaLibrary::FillDriveBox() {
    form_.CBO.Clear();
    for (const DriveEntry& drive : kDriveEntries) {
        form_.CBO.AddItem(drive.entry);
    }
    // Refreshes once more for whatever the combo shows after the adds.
    CBO_Change();
}

void MediaLibrary::ClearList() {
    scan_.Stop();
    form_.List1.Clear();
    files_.clear();
}

void MediaLibrary::CBO_Change() {
    ClearList();
    for (const DriveEntry& drive : kDriveEntries) {
        // A combo text that matches no entry leaves the list empty and `lj` unchanged.
        if (form_.CBO.Text() == drive.entry) {
            FindFiles(drive.folder);
            form_.lj.SetText(drive.folder);
            return;
        }
    }
}

void MediaLibrary::FindFiles(const std::string& folder) {
    // When the drive table has no real path for the folder, no scan starts and the list stays
    // empty.
    if (const auto real = ports_.drives.toRealPath(folder)) {
        scan_.Start(*real, folder);
    }
}

void MediaLibrary::TakeFound() {
    std::vector<LibraryFile> found = scan_.Take(kEntriesPerTick);
    if (found.empty()) {
        return;
    }
    std::vector<std::string> entries;
    entries.reserve(found.size());
    // Entries and paths are appended in the same order, keeping `files_[i]` the real file of list
    // row i.
    files_.reserve(files_.size() + found.size());
    for (LibraryFile& file : found) {
        entries.push_back(std::move(file.entry));
        files_.push_back(std::move(file.real));
    }
    form_.List1.AddItems(std::move(entries));
}

void MediaLibrary::Timer1_Timer() {
    TakeFound();
    ui::ListBox& list = form_.List1;
    // While the list's `Text` is empty the list is hidden and the message shown in its place; this
    // is checked again on every tick.
    if (list.Text().empty()) {
        list.SetVisible(false);
        form_.Text1.SetVisible(true);
        form_.Text1.SetText(kEmptyLibraryText);
    } else {
        list.SetVisible(true);
        form_.Text1.SetVisible(false);
    }
}

void MediaLibrary::List1_DblClick() {
    const int index = form_.List1.ListIndex();
    // Nothing happens when no row is chosen (-1) or the row has no real file.
    if (index < 0 || static_cast<std::size_t>(index) >= files_.size()) {
        return;
    }
    ports_.play(files_[static_cast<std::size_t>(index)].string(), form_.List1.List(index),
                AdvertPage());
}

// From the last entry to the first, so that removing one never moves those still to
// visit. The list is rebuilt once at the end: a large selection stays quick.
void MediaLibrary::delan_Click() {
    ui::ListBox& list = form_.List1;
    // Deletes from disk are only attempted when the library folder kept in `lj` has a real path;
    // the rows are removed either way.
    const std::optional<std::filesystem::path> library = ports_.drives.toRealPath(form_.lj.Text());
    std::vector<char> removed(files_.size(), 0);
    bool any = false;
    for (int i = list.ListCount() - 1; i >= 0; --i) {
        if (!list.Selected(i)) {
            continue;
        }
        if (library) {
            // The outcome is not used: a file that is kept, already gone or failing still leaves
            // the list, and an error from one file does not stop the loop.
            RunStep([&] { DeleteMediaFile(files_[static_cast<std::size_t>(i)], *library); });
        }
        removed[static_cast<std::size_t>(i)] = 1;
        any = true;
    }
    if (!any) {
        return;
    }
    std::vector<std::string> keptEntries;
    std::vector<std::filesystem::path> keptFiles;
    // Rebuilds both the row texts and `files_` from the unmarked indexes, so the two stay aligned
    // after removal.
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (removed[i] == 0) {
            keptEntries.push_back(list.List(static_cast<int>(i)));
            keptFiles.push_back(std::move(files_[i]));
        }
    }
    list.Clear();
    files_ = std::move(keptFiles);
    list.AddItems(std::move(keptEntries));
}

void MediaLibrary::allxz_Click() {
    for (int i = form_.List1.ListCount() - 1; i >= 0; --i) {
        form_.List1.SetSelected(i, true);
    }
}

void MediaLibrary::allc_Click() {
    for (int i = form_.List1.ListCount() - 1; i >= 0; --i) {
        form_.List1.SetSelected(i, false);
    }
}

void MediaLibrary::topbg_MouseDown(const ui::MouseEventArgs& e) {
    // Keeps the press point within the title bar; each move then shifts the window by the
    // pointer's offset from it.
    dragX_ = static_cast<float>(e.x);
    dragY_ = static_cast<float>(e.y);
}

void MediaLibrary::topbg_MouseMove(const ui::MouseEventArgs& e) {
    // Moving over the title bar clears the close image's hover face, which `closed_MouseMove`
    // sets.
    form_.closed.ClearPicture();
    if ((e.button & ui::kLeftButton) != 0) {
        // With the left button down the pointer stays at the press point: pressing at x=100 and
        // moving to x=130 moves the window 30 to the right.
        form_.Move(form_.Left() + e.x - static_cast<int>(dragX_),
                   form_.Top() + e.y - static_cast<int>(dragY_));
    }
}

void MediaLibrary::closed_MouseMove(const ui::MouseEventArgs&) {
    form_.closed.SetPicture(
        InProgramFolder(ports_.programFolder, "\\skin\\Default\\closea.jpg").string());
}

void MediaLibrary::closed_MouseDown(const ui::MouseEventArgs&) {
    form_.Close();
}

}  // namespace velloro
