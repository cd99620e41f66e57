#pragma once
// The play lists of the side bar: the history ("p.htm") and the local films ("bd.htm")
// with their additions, the open and delete operations that the list links call, the
// three list tabs, and the side bar's fold and unfold.
//
// The two lists are held here as documents, read from their files in the program folder
// when first needed and again whenever a file changed on disk; the panes show the same
// files by navigating to them and are refreshed after each save, so pane and document
// always show one file. A save that fails drops the document, which is then read again
// from the file. Every operation runs with errors ignored: a step that fails is skipped
// and the next one runs; nothing is reported.
//
// It does not catch the links (the link protocol does and calls the operations here),
// keep the now-playing list text, or wire events (`Player` wires the tab labels,
// `listqh` and `openqh` to the handlers of the same name here).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/program_folder.h"
#include "player/form/form1.h"
#include "player/lists/play_list_page.h"
#include "player/playback/transport.h"
#include "ui/color.h"
#include "ui/document/html_document.h"

namespace velloro {

struct PlayListsPorts {
    // The one start sequence of the player control and the site's advert page.
    Transport& transport;
    // "host" or "host:port" of the video site (its series pages).
    std::string siteHost;
    // Where the list files, the skin and the local pages are.
    std::filesystem::path programFolder;
    // Takes the item just started from a list back to where it was stopped; may be empty.
    std::function<void()> resumeOpenedItem = {};
};

// Text colours of the list tabs: the chosen tab in the skin's light text colour, the
// other two dimmed (the window's design colours of the same labels).
inline constexpr ui::Color kChosenListTabColour{0xDBDBDB};
inline constexpr ui::Color kOtherListTabColour{0x9A9DA4};

class PlayLists {
  public:
    PlayLists(Form1& form, PlayListsPorts ports);
    PlayLists(const PlayLists&) = delete;
    PlayLists& operator=(const PlayLists&) = delete;
    ~PlayLists();

    // A history row for an episode started from the site's main page (link with its
    // "reelnet://" prefix). A row whose text already holds the title blocks it: then
    // `AddNameOk` ends empty and nothing is saved. Otherwise the row goes in at the top,
    // "p.htm" is saved, and `playweb` is refreshed when it shows the history.
    void AddHistoryRow(const std::string& link, const std::string& title, int seriesId,
                       const std::string& episode, int nextIndex);
    // A local film row (name before its first ".", full path), as the history row; after
    // the save `BdWeb` is refreshed and the local films tab is clicked.
    void AddLocalRecord(const std::string& name, const std::string& path);

    // Starts the item of an open:// link. A site item plays with its series page in
    // `playweblist` and the now-playing tab chosen; a local file plays with a one-line
    // page naming it in `playweblist` (the file kNowPlayingPage, rewritten each time).
    // The now-playing list state stays as it was.
    void OpenListItem(const std::string& address);
    // Deletes every row of the shown list whose text holds the key of a delk:// link and
    // saves the list of the chosen tab, then refreshes `playweb` and `BdWeb`. An empty key
    // deletes nothing (every row holds the empty text), and neither does a delete while
    // the now-playing tab is chosen: no list file is its own, so nothing could be saved.
    void DeleteListItem(const std::string& address);

    // The document of the list `playweb` shows (the history or the local films), also
    // while the pane is hidden; nullptr when it shows neither or the file cannot be read.
    // Valid until the next call of an operation here.
    dom::HtmlDocument* getDocument();

    // The list tabs.
    void zzplaytxt_Click();
    void lsplaytxt_Click();
    void favplaytxt_Click();

    // The side bar: `listqh` unfolds on an odd new count of `sideBarToggle` and folds on
    // an even one; `openqh` goes by the tool tip of `listqh`.
    void listqh_Click();
    void openqh_Click();
    void FoldSideBar();
    void UnfoldSideBar();

    // The one-line page that names a local file while it plays (program folder).
    static constexpr char kNowPlayingPage[] = "\\nowplaying.htm";

  private:
    // A list file and the document read from it.
    class HeldList;
    enum class Tab { NowPlaying, History, LocalFilms };

    // Adds `row` to `list`; returns whether something was saved (or a save was tried).
    bool AddRow(HeldList& list, const ListRow& row);
    void ChooseTab(Tab tab);
    HeldList* ShownList();
    void ResumeOpenedItem();

    Form1& form_;
    PlayListsPorts ports_;
    ProgramFiles files_;
    std::unique_ptr<HeldList> history_;
    std::unique_ptr<HeldList> localFilms_;
};

}  // namespace velloro
