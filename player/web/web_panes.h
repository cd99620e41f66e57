#pragma once
// The link protocol of the main window's browser panes: the before-navigate handlers
// of `WebBrowser1`, `playweblist`, `playhot` and `playweb`, which catch the private
// links (reelnet links, the continuous-play switch, open:// and delk://), cancel the
// navigation and start playback or call the play lists instead; and the state handler
// of the site probe `Inet1`, which chooses the first pages of three panes.
//
// Every handler runs with errors ignored: a step that fails is skipped and the next one
// runs. Any other address is left alone and the pane navigates to it. The page values a
// handler reads ("urlinput", "allid") are those the view took at the click (see
// `ui::PageValues`); a navigation that did not come from a click has none.
//
// It does not keep the list files, switch continuous play or wire events: the play
// lists and continuous play are reached through `WebPanesPorts`, and `Player` wires the
// panes' events to the handlers here.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/program_folder.h"
#include "platform/program_starter.h"
#include "player/form/form1.h"
#include "player/playback/transport.h"

namespace velloro {

// What the link handlers ask of the play lists. An empty function is a step that fails
// (and is skipped).
struct PlayListLinks {
    // A history row for a site link started from the main pane (link with its prefix).
    std::function<void(const std::string& link, const std::string& title, int seriesId,
                       const std::string& episode, int nextIndex)>
        addHistoryRow;
    // An open:// or delk:// address exactly as the list page carried it.
    std::function<void(const std::string& address)> openListItem;
    std::function<void(const std::string& address)> deleteListItem;
};

struct WebPanesPorts {
    // The one start sequence of the player control (and the site's advert page).
    Transport& transport;
    PlayListLinks lists;
    // Continuous play switched by the page's value ("allplay", "allclose", other).
    std::function<void(const std::string& value)> setContinuousPlay;
    std::string siteHost;
    std::filesystem::path programFolder;
    // Opens pages that ask for a window of their own in the desktop's browser.
    ProgramStarter& programStarter;
};

// State codes of the site probe that the handler acts on.
inline constexpr std::int16_t kProbeReceiving = 7;
inline constexpr std::int16_t kProbeFailed = 11;
inline constexpr std::int16_t kProbeCompleted = 12;

class WebPanes {
  public:
    WebPanes(Form1& form, WebPanesPorts ports);

    void WebBrowser1_BeforeNavigate(const std::string& url, bool& cancel);
    void playweblist_BeforeNavigate(const std::string& url, bool& cancel);
    void playhot_BeforeNavigate(const std::string& url, bool& cancel);
    void playweb_BeforeNavigate(const std::string& url, bool& cancel);

    void Inet1_StateChanged(std::int16_t state);

    // A pane's page asks for `url` in a new window: an http or https page opens in the
    // desktop's browser, as a browser pane hands new windows to the system; any other
    // address is left alone. (A private link asking for a new window reaches the pane's
    // before-navigate as a click does.)
    void NewWindow(const std::string& url);

  private:
    enum class Pane { Main, NowPlaying, VideoArea };

    // Acts on a reelnet link in one of the three panes that catch them; false when the
    // address is not one (or cannot be unescaped).
    bool HandleReelnet(Pane pane, const ui::BrowserPane& source, const std::string& url,
                       bool& cancel);
    void ShowLogoOverVideo();
    void ShowSeriesPage(int seriesId);
    // `hcurl` := the link of item `jsid` of `playall`; the item taken stays for the next
    // time, when `jsid` may point past the list.
    void NoteNextLink();
    std::string Site() const;

    Form1& form_;
    WebPanesPorts ports_;
    ProgramFiles files_;
    std::string lastItem_;
};

}  // namespace velloro
