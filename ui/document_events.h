#pragma once
// A sink of the events of one page document (`M_Dom`, `M_Dom2`): it serves at most one
// document at a time, the one a pane shows when the sink is attached to it. Attaching it
// again, to the same pane or another, replaces that document; once the pane shows
// another page, the sink no longer serves it. While it serves a document, a right-click
// in that document raises oncontextmenu instead of showing the browser's own menu
// unasked (BrowserPane::ContextMenu).

#include "ui/event.h"

namespace velloro::ui {

class BrowserPane;

class DocumentEvents {
  public:
    DocumentEvents() = default;
    DocumentEvents(const DocumentEvents&) = delete;
    DocumentEvents& operator=(const DocumentEvents&) = delete;
    ~DocumentEvents() { Detach(); }

    // Serves the document `pane` shows now (and no other).
    void Attach(BrowserPane& pane);
    void Detach();
    // Whether it serves the document `pane` shows now.
    bool Serves(const BrowserPane& pane) const;

    // A right-click in the document served: set the flag to false to keep the browser's
    // own menu away (it starts true).
    Event<bool&> oncontextmenu;

  private:
    friend class BrowserPane;

    BrowserPane* pane_ = nullptr;
    int document_ = 0;
};

}  // namespace velloro::ui
