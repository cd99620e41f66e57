/*
 * Keeps a browser pane's requests as state the view reads: each navigation, command or page edit
 * stores its details first and then notifies, so observers find them already set. A link click
 * makes its page values readable through ClickedPageValues only while BeforeNavigate runs. Back
 * and forward depend on the history flags the view reports, and the context menu asks the attached
 * document sink.
 */
#include "ui/browser_pane.h"

#include <utility>

namespace velloro::ui {

// Detaches the sink so it no longer points at this pane.
BrowserPane::~BrowserPane() {
    if (sink_ != nullptr) {
        sink_->pane_ = nullptr;
    }
}

void BrowserPane::Navigate(std::string url) {
    requested_location_ = std::move(url);
    ++navigate_count_;
    Notify(Property::RequestedLocation);
}

bool BrowserPane::AllowLinkClick(const std::string& href, PageValues values) {
    // Restores the values of an outer click, should a handler click a link itself.
    PageValues outer = std::exchange(clicked_values_, std::move(values));
    // Restores on return and also when a handler throws, so a nested click hands back the outer
    // click's values.
    struct Restore {
        PageValues& slot;
        PageValues& saved;
        ~Restore() { slot = std::move(saved); }
    } restore{clicked_values_, outer};
    return AllowNavigation(href);
}

void BrowserPane::GoBack() {
    if (!can_go_back_) {
        throw BrowserHistoryError("no page to go back to in " + Name());
    }
    Command(BrowserCommand::Back);
}

void BrowserPane::GoForward() {
    if (!can_go_forward_) {
        throw BrowserHistoryError("no page to go forward to in " + Name());
    }
    Command(BrowserCommand::Forward);
}

void BrowserPane::Refresh() {
    Command(BrowserCommand::Refresh);
}

void BrowserPane::Stop() {
    Command(BrowserCommand::Stop);
}

void BrowserPane::SetElementAttribute(std::string elementId, std::string attribute,
                                      std::string value) {
    last_element_edit_ = {std::move(elementId), std::move(attribute), std::move(value)};
    Command(BrowserCommand::SetElementAttribute);
}

void BrowserPane::SetBodyStyle(std::string name, std::string value) {
    last_body_style_ = {std::move(name), std::move(value)};
    Command(BrowserCommand::SetBodyStyle);
}

bool BrowserPane::ContextMenu() {
    bool show = true;
    if (sink_ != nullptr && sink_->Serves(*this)) {
        sink_->oncontextmenu(show);
    }
    return show;
}

void BrowserPane::Command(BrowserCommand command) {
    last_command_ = command;
    Notify(Property::Command);
}

}  // namespace velloro::ui
