#include "player/playback/play_lists.h"

#include "player/playback/side_bar.h"

#include <optional>
#include <system_error>
#include <utility>

#include "common/deployment.h"
#include "common/durable_file.h"
#include "common/run_step.h"
#include "platform/program_folder.h"
#include "player/lists/list_links.h"
#include "player/lists/list_rows.h"

namespace velloro {

namespace {

constexpr std::string_view kHistoryFile = "\\p.htm";
constexpr std::string_view kLocalFilmsFile = "\\bd.htm";
constexpr std::string_view kTabHighlight = "\\skin\\Default\\playlistanbg.bmp";
constexpr std::string_view kLogoPage = "\\dll\\boxlogo.html";

// The side bar's width and the gap beside it: the video area is this much narrower than
// its frame while the side bar is unfolded, and 10 twips narrower while it is folded.

}  // namespace

// A list file and the document read from it. The document is read when first asked for
// and again when the file's modification time is no longer the one it was read (or last
// saved) with; Forget drops it after a change that did not reach the file.
class PlayLists::HeldList {
  public:
    explicit HeldList(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& File() const { return file_; }

    // std::system_error when the file exists but cannot be read.
    PlayListPage& Page() {
        std::optional<std::filesystem::file_time_type> stamp = Stamp();
        if (!page_ || stamp != stamp_) {
            page_.reset();
            page_ = std::make_unique<PlayListPage>(file_);
            stamp_ = stamp;
        }
        return *page_;
    }

    // The document was just written to the file.
    void Saved() { stamp_ = Stamp(); }
    void Forget() { page_.reset(); }

  private:
    // Nothing for a file that is not there.
    std::optional<std::filesystem::file_time_type> Stamp() const {
        std::error_code ec;
        std::filesystem::file_time_type time = std::filesystem::last_write_time(file_, ec);
        if (ec) {
            return std::nullopt;
        }
        return time;
    }

    std::filesystem::path file_;
    std::unique_ptr<PlayListPage> page_;
    std::optional<std::filesystem::file_time_type> stamp_;
};

PlayLists::PlayLists(Form1& form, PlayListsPorts ports)
    : form_(form),
      ports_(std::move(ports)),
      files_(ports_.programFolder),
      history_(std::make_unique<HeldList>(InProgramFolder(ports_.programFolder, kHistoryFile))),
      localFilms_(
          std::make_unique<HeldList>(InProgramFolder(ports_.programFolder, kLocalFilmsFile))) {
    // A save that a crash cut short leaves its temporary file beside the list; the lists
    // are made as the player starts, before anything saves them.
    RemoveLeftTemporaries(history_->File());
    RemoveLeftTemporaries(localFilms_->File());
    RemoveLeftTemporaries(files_.File(kNowPlayingPage));
}

PlayLists::~PlayLists() = default;

void PlayLists::ResumeOpenedItem() {
    if (ports_.resumeOpenedItem) {
        RunStep([&] { ports_.resumeOpenedItem(); });
    }
}

// --- Additions ---------------------------------------------------------------------------

bool PlayLists::AddRow(HeldList& list, const ListRow& row) {
    std::optional<AddOutcome> outcome;
    if (!RunStep([&] { outcome = list.Page().Add(row); })) {
        // A save that failed leaves the row in the document only.
        list.Forget();
        return true;
    }
    if (outcome == AddOutcome::Duplicate) {
        // The box reads "1" once a row holds the title, and is emptied when the addition
        // stops.
        form_.AddNameOk.SetText("1");
        form_.AddNameOk.SetText("");
        return false;
    }
    list.Saved();
    return true;
}

void PlayLists::AddHistoryRow(const std::string& link, const std::string& title, int seriesId,
                              const std::string& episode, int nextIndex) {
    if (!AddRow(*history_, HistoryRow(link, title, seriesId, episode, nextIndex))) {
        return;
    }
    if (ShownList() == history_.get()) {
        RunStep([&] { form_.playweb.Refresh(); });
    }
}

void PlayLists::AddLocalRecord(const std::string& name, const std::string& path) {
    if (!AddRow(*localFilms_, LocalRow(name, path))) {
        return;
    }
    RunStep([&] { form_.BdWeb.Refresh(); });
    // As a click, so that the local list shows.
    RunStep([&] { form_.favplaytxt.Click(); });
}

// --- Open and delete ---------------------------------------------------------------------

void PlayLists::OpenListItem(const std::string& address) {
    const std::string item = OpenItemText(address);
    Transport& transport = ports_.transport;
    const auto showLogoOverVideo = [&] {
        RunStep([&] { form_.playhot.Navigate(files_.File(kLogoPage)); });
        RunStep([&] { form_.playhot.SetVisible(false); });
    };

    if (IsSiteItem(item)) {
        // A field the item lacks fails only the step that reads it: without its title the
        // episode still plays (the caption keeps what it showed), without its series it
        // plays and the now-playing pane stays where it is.
        std::optional<std::string> title;
        RunStep([&] { title = SiteItemTitle(item); });
        RunStep([&] {
            transport.StartPlay(SiteItemLink(item), title, transport.AdvertPage());
            ResumeOpenedItem();
        });
        RunStep([&] {
            form_.playweblist.Navigate(httpAddress(ports_.siteHost) +
                                       "/CsplayList.asp?name_id=" + SiteItemSeriesId(item));
        });
        showLogoOverVideo();
        RunStep([&] { form_.zzplaytxt.Click(); });
        return;
    }

    const std::string path = PlainItemPath(item);
    RunStep([&] { transport.StartPlay(path, path, transport.AdvertPage()); });
    ResumeOpenedItem();
    showLogoOverVideo();
    // The pane shows the page from a file, rewritten for each file that starts.
    RunStep([&] {
        const std::string page = files_.File(kNowPlayingPage);
        std::string text(kListHeadText);
        text += "<center><font color=#CCCCCC size=-1>";
        text += EscapeMarkup(path);
        text += "</font></center>\r\n";
        ReplaceFileContent(page, text);
        form_.playweblist.Navigate(page);
    });
}

void PlayLists::DeleteListItem(const std::string& address) {
    const std::string key = DeleteKey(address);
    HeldList* target = nullptr;
    if (form_.playwebok.Text() == "lsplay") {
        target = history_.get();
    } else if (form_.playwebok.Text() == "favplay") {
        target = localFilms_.get();
    }
    // The empty text is in every row, and a deletion that cannot be saved would leave
    // the list shown apart from its file.
    if (key.empty() || target == nullptr) {
        return;
    }
    HeldList* shown = ShownList();
    if (shown == nullptr) {
        return;
    }
    bool deleted = false;
    const bool saved = RunStep([&] {
        PlayListPage& page = shown->Page();
        page.Delete(key);
        deleted = true;
        page.SaveAs(target->File(), BodyMarkup::Outer);
    });
    if (!deleted) {
        return;
    }
    if (saved && shown == target) {
        shown->Saved();
    } else {
        // The shown document now differs from its file (the save failed, or went to the
        // other list's file): both lists are read again from their files.
        shown->Forget();
        target->Forget();
    }
    RunStep([&] { form_.playweb.Refresh(); });
    RunStep([&] { form_.BdWeb.Refresh(); });
}

dom::HtmlDocument* PlayLists::getDocument() {
    HeldList* shown = ShownList();
    if (shown == nullptr) {
        return nullptr;
    }
    dom::HtmlDocument* document = nullptr;
    RunStep([&] { document = &shown->Page().Document(); });
    return document;
}

PlayLists::HeldList* PlayLists::ShownList() {
    const std::filesystem::path location(form_.playweb.RequestedLocation());
    if (location.empty()) {
        return nullptr;
    }
    if (location == history_->File()) {
        return history_.get();
    }
    if (location == localFilms_->File()) {
        return localFilms_.get();
    }
    return nullptr;
}

// --- Tabs ----------------------------------------------------------------------------------

void PlayLists::zzplaytxt_Click() {
    ChooseTab(Tab::NowPlaying);
}

void PlayLists::lsplaytxt_Click() {
    ChooseTab(Tab::History);
}

void PlayLists::favplaytxt_Click() {
    ChooseTab(Tab::LocalFilms);
}

void PlayLists::ChooseTab(Tab tab) {
    Form1& f = form_;
    struct TabControls {
        Tab tab;
        ui::Image& highlight;
        ui::Label& label;
    };
    const TabControls tabs[] = {{Tab::NowPlaying, f.zzplay, f.zzplaytxt},
                                {Tab::History, f.lsplay, f.lsplaytxt},
                                {Tab::LocalFilms, f.favplay, f.favplaytxt}};
    for (const TabControls& t : tabs) {
        const bool chosen = t.tab == tab;
        RunStep(
            [&] { t.highlight.SetPicture(chosen ? files_.File(kTabHighlight) : std::string()); });
        RunStep([&] { t.label.SetForeColor(chosen ? kChosenListTabColour : kOtherListTabColour); });
    }

    const bool nowPlaying = tab == Tab::NowPlaying;
    RunStep([&] { f.playweblist.SetVisible(nowPlaying); });
    RunStep([&] { f.playweb.SetVisible(!nowPlaying); });
    switch (tab) {
        case Tab::NowPlaying:
            RunStep([&] { f.playwebok.SetText("zzplay"); });
            break;
        case Tab::History:
            RunStep([&] { f.playwebok.SetText("lsplay"); });
            RunStep([&] { f.playweb.Navigate(files_.File(kHistoryFile)); });
            break;
        case Tab::LocalFilms:
            RunStep([&] { f.playwebok.SetText("favplay"); });
            RunStep([&] { f.playweb.Navigate(files_.File(kLocalFilmsFile)); });
            break;
    }
}

// --- Side bar ------------------------------------------------------------------------------

void PlayLists::listqh_Click() {
    if (form_.sideBarToggle.Advance() % 2 != 0) {
        UnfoldSideBar();
    } else {
        FoldSideBar();
    }
}

void PlayLists::openqh_Click() {
    if (form_.listqh.ToolTip() != kUnfoldSideBarTip) {
        FoldSideBar();
    } else {
        UnfoldSideBar();
    }
}

void PlayLists::FoldSideBar() {
    velloro::FoldSideBar(form_, ports_.programFolder);
}

void PlayLists::UnfoldSideBar() {
    velloro::UnfoldSideBar(form_, ports_.programFolder);
}

}  // namespace velloro
