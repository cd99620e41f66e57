/*
 * Attach sets the pane's sink_ to this object and records the pane's document number. Serves
 * requires both the same pane and an unchanged number, so a new page ends service without
 * detaching.
 */
#include "ui/document_events.h"

#include "ui/browser_pane.h"

namespace velloro::ui {

void DocumentEvents::Attach(BrowserPane& pane) {
    Detach();
    pane_ = &pane;
    document_ = pane.DocumentNumber();
    pane.sink_ = this;
}

void DocumentEvents::Detach() {
    if (pane_ != nullptr && pane_->sink_ == this) {
        pane_->sink_ = nullptr;
    }
    pane_ = nullptr;
}

bool DocumentEvents::Serves(const BrowserPane& pane) const {
    return pane_ == &pane && document_ == pane.DocumentNumber();
}

}  // namespace velloro::ui
