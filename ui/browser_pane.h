#pragma once
// A browser pane: an area that shows a web page. Code asks it to navigate; the view
// loads the page and reports back through the pane's events and its location. Every
// navigation the page engine is about to make, including those asked for by code,
// first raises BeforeNavigate with the address as text, and a handler may cancel it.
// Commands (back, forward, refresh, stop, an attribute of a page element) are passed to
// the view as notifications. A link clicked in the page raises BeforeNavigate with its
// address exactly as the page wrote it, and the page values that link handlers read
// (PageValues) stay readable while the event runs.
// The page's look is set through commands too: the style of its body and whether the
// pane may show dialog boxes (Silent). Each page the pane loads is a new document; a
// document event sink (`DocumentEvents`) serves one of them.
// The pane's document model joins this class later; nothing here assumes a live page.

#include <optional>
#include <stdexcept>
#include <string>

#include "ui/control.h"
#include "ui/document_events.h"
#include "ui/event.h"

namespace velloro::ui {

enum class BrowserCommand { None, Back, Forward, Refresh, Stop, SetElementAttribute, SetBodyStyle };

// An attribute to set on the element with a given id in the page the pane shows.
struct ElementAttributeEdit {
    std::string elementId;
    std::string attribute;
    std::string value;
};

// A style property of the body of the page the pane shows ("margin" := "0px").
struct BodyStyleEdit {
    std::string name;
    std::string value;
};

// Values of the live page that link handlers read synchronously, as the page held them
// at the moment a link was clicked (the live page itself can only be read
// asynchronously). An element the page does not have is nothing.
struct PageValues {
    // Inner HTML of the element with id "urlinput".
    std::optional<std::string> urlinput;
    // Value of the element with id or name "allid".
    std::optional<std::string> allid;
};

// Going back or forward with no history in that direction.
class BrowserHistoryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class BrowserPane : public Control {
  public:
    explicit BrowserPane(const ControlInit& init) : Control(init, ControlKind::BrowserPane) {}
    ~BrowserPane() override;

    // Asks for a page. Every call is passed on, also for the address already shown.
    void Navigate(std::string url);
    // The address of the last Navigate call.
    const std::string& RequestedLocation() const { return requested_location_; }
    // How many times Navigate was called (tells two requests of one address apart).
    int NavigateCount() const { return navigate_count_; }

    // The address of the page the pane shows, as the view last reported it.
    const std::string& LocationURL() const { return location_; }

    // Throw BrowserHistoryError when there is no history in that direction.
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop();
    // Sets an attribute of the element with id `elementId` in the page shown now; a page
    // without such an element (or no page) stays as it is.
    void SetElementAttribute(std::string elementId, std::string attribute, std::string value);
    const ElementAttributeEdit& LastElementEdit() const { return last_element_edit_; }
    // Sets a style property of the body of the page shown now; a page without a body yet
    // (or no page) stays as it is.
    void SetBodyStyle(std::string name, std::string value);
    const BodyStyleEdit& LastBodyStyle() const { return last_body_style_; }
    // Whether the pane keeps from showing dialog boxes (script errors, the page's alert,
    // confirm and prompt). False until set.
    bool Silent() const { return silent_; }
    void SetSilent(bool silent) { Assign(silent_, silent, Property::Silent); }
    BrowserCommand LastCommand() const { return last_command_; }
    bool CanGoBack() const { return can_go_back_; }
    bool CanGoForward() const { return can_go_forward_; }

    // Called by the view (or a test standing in for it).
    void SetLocation(std::string url) { Assign(location_, std::move(url), Property::Location); }
    void SetHistoryState(bool can_go_back, bool can_go_forward) {
        can_go_back_ = can_go_back;
        can_go_forward_ = can_go_forward;
    }
    // The pane began to show a new document (a page load started).
    void NewDocument() { ++document_number_; }
    // Tells the documents the pane showed apart; a sink notes the one it serves.
    int DocumentNumber() const { return document_number_; }
    // A right-click in the page: the sink that serves the document shown decides; without
    // one the browser's own menu shows. Returns whether it shows.
    bool ContextMenu();

    // (address, cancel): set cancel to true to stop the navigation.
    Event<const std::string&, bool&> BeforeNavigate;
    // A page finished loading (address of the page).
    Event<const std::string&> DocumentComplete;
    // A navigation finished, failed or stopped.
    Event<> DownloadComplete;
    // The status text changed (the address of a link under the pointer, or "").
    Event<const std::string&> StatusTextChange;
    // The user asked for a web page in a new window (a link with a target of its own,
    // window.open): its address. The pane itself does not navigate.
    Event<const std::string&> NewWindow;

    // Raises BeforeNavigate; returns whether the navigation may go on.
    bool AllowNavigation(const std::string& url) const {
        bool cancel = false;
        BeforeNavigate(url, cancel);
        return !cancel;
    }

    // A link clicked in the page, with the link's address exactly as the page wrote it:
    // `values` is what ClickedPageValues answers while BeforeNavigate runs, and is
    // forgotten afterwards. Returns whether the navigation may go on.
    bool AllowLinkClick(const std::string& href, PageValues values);
    // The page's values of the click being handled; empty outside a click.
    const PageValues& ClickedPageValues() const { return clicked_values_; }

  private:
    friend class DocumentEvents;

    void Command(BrowserCommand command);

    std::string requested_location_;
    int navigate_count_ = 0;
    std::string location_;
    BrowserCommand last_command_ = BrowserCommand::None;
    ElementAttributeEdit last_element_edit_;
    bool can_go_back_ = false;
    bool can_go_forward_ = false;
    PageValues clicked_values_;
    BodyStyleEdit last_body_style_;
    bool silent_ = false;
    int document_number_ = 0;
    // The sink last attached to one of this pane's documents, if still attached.
    DocumentEvents* sink_ = nullptr;
};

}  // namespace velloro::ui
