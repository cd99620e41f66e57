#pragma once
// Keeps the main window's pages looking like parts of the skinned window, and decides
// what a right-click on them shows. On every status-text change of a pane (a load moving
// on, the pointer passing over a link) the pane is cleaned up as its row of the table in
// page_cleanup.cpp says: `M_Dom2` attached to its document (four panes), Silent set,
// and the body's border, overflow (three panes) and margin set by style. After each
// completed download of `WebBrowser1`, `M_Dom` serves its page.
//
// A right-click in a document `M_Dom` serves shows the page menu; one in a document
// `M_Dom2` serves shows no menu at all; anywhere else the browser's own menu shows.
//
// Every step runs with errors ignored: a pane without a page or a body yet keeps its look
// until a later change finds them. `Player` wires the panes' events here.

#include <functional>

#include "player/form/form1.h"

namespace velloro {

class PageCleanup {
  public:
    // `showPageMenu` pops up the page menu `ePop` at the pointer and returns when it has
    // closed (the chosen entry has acted by then); an empty one shows nothing.
    PageCleanup(Form1& form, std::function<void()> showPageMenu);

    // The status text of `pane` changed (the text itself plays no part).
    void StatusTextChange(ui::BrowserPane& pane);
    void WebBrowser1_DownloadComplete();

    // Return false to keep the browser's own menu away.
    bool M_Dom_oncontextmenu();
    bool M_Dom2_oncontextmenu();

  private:
    Form1& form_;
    std::function<void()> showPageMenu_;
};

}  // namespace velloro
