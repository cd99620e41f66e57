/*
 * Each InputBridge filters the events of one widget and turns Qt's mouse, enter/leave and
 * drag-and-drop events into calls on that widget's ui::InputEvents, each run through RunStep.
 * InputRouter maps widgets to their bridges and remembers which widget took the first button
 * press. Once ReleaseCapture is called, that widget's later moves and its release are handed to
 * the bridge under the pointer instead. The press is recorded before MouseDown is raised, and
 * moves and releases ask the router first; a true answer uses up the event. Bridges are children
 * of their widgets, so they die with them, and DetachAll deletes the rest early.
 */
#include "gui/input_bridge.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cmath>

#include "common/run_step.h"
#include "gui/qt_text.h"
#include "gui/qt_values.h"
#include "ui/geometry.h"

namespace velloro::gui {
namespace {

// Only URLs that are local files are kept. Null mime data, or a drag of remote URLs only, gives an
// empty list, and an empty list makes both DragEnter and Drop be refused.
ui::FileList LocalFiles(const QMimeData* data) {
    ui::FileList files;
    if (data == nullptr) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files.push_back(FromQt(url.toLocalFile()));
        }
    }
    return files;
}

}  // namespace

// The widget is the parent, so the widget owns the bridge. The installed filter sees each event
// before the widget does.
InputBridge::InputBridge(InputRouter& router, QWidget& widget, ui::InputEvents& events,
                         std::function<bool()> accepts_drops, bool synthesize_click)
    : QObject(&widget),
      router_(router),
      widget_(widget),
      events_(events),
      accepts_drops_(std::move(accepts_drops)),
      synthesize_click_(synthesize_click) {
    widget.installEventFilter(this);
}

// Runs both when the widget is destroyed and from DetachAll. In DetachAll the map has already been
// emptied, so this erase finds nothing.
InputBridge::~InputBridge() {
    router_.Forget(widget_);
}

// Pixels become twips by multiplying by ui::kTwipsPerPixel and rounding to the nearest integer.
// std::lround rounds halves away from zero, so negative positions outside the widget round the
// same way as positive ones.
ui::MouseEventArgs InputBridge::Args(const QMouseEvent& event, QPointF local, int button) const {
    return ui::MouseEventArgs{button, ShiftBits(event.modifiers()),
                              static_cast<int>(std::lround(local.x() * ui::kTwipsPerPixel)),
                              static_cast<int>(std::lround(local.y() * ui::kTwipsPerPixel))};
}

void InputBridge::RaiseMove(const QMouseEvent& event, QPointF local) {
    // During a move button() is NoButton, so the set of buttons still held is reported instead.
    const auto args = Args(event, local, ButtonBits(event.buttons()));
    RunStep([&] { events_.MouseMove(args); });
}

void InputBridge::RaiseRelease(const QMouseEvent& event, QPointF local, bool click) {
    // On a release, button() is the button that went up; buttons() no longer contains it.
    const auto args = Args(event, local, ButtonBits(event.button()));
    RunStep([&] { events_.MouseUp(args); });
    // Releases handed over by the router pass click = false, so Click comes only from a release on
    // the pressed widget itself.
    if (click && synthesize_click_) {
        RunStep([&] { events_.Click(); });
    }
}

bool InputBridge::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            const auto args = Args(mouse, mouse.position(), ButtonBits(mouse.button()));
            if (mouse.button() == Qt::LeftButton) {
                left_pressed_ = true;
            }
            // The router must record the press before MouseDown runs. A MouseDown handler that
            // calls ReleaseCapture then finds pressed_ set. If the order were reversed, Pressed
            // would reset released_ to false.
            router_.Pressed(widget_, mouse);
            RunStep([&] { events_.MouseDown(args); });
            break;
        }
        case QEvent::MouseMove: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            // True only while this widget holds the pointer and has let go of it. The move has
            // then been raised on the control under the pointer, and this widget raises nothing.
            if (router_.RouteAfterRelease(widget_, mouse)) {
                return true;
            }
            RaiseMove(mouse, mouse.position());
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            // Worked before the router is asked and before left_pressed_ is reset. A press at
            // (5,5) released at (200,5) on a widget 100 pixels wide is outside rect(), so there is
            // no click.
            const bool click = mouse.button() == Qt::LeftButton && left_pressed_ &&
                               widget_.rect().contains(mouse.position().toPoint());
            // Reset even when the router takes the release, so a later release with no press
            // before it cannot count as a click.
            if (mouse.button() == Qt::LeftButton) {
                left_pressed_ = false;
            }
            if (router_.RouteAfterRelease(widget_, mouse)) {
                return true;
            }
            // The router did not take the release, so this widget raises it, with the click worked
            // out above.
            RaiseRelease(mouse, mouse.position(), click);
            break;
        }
        case QEvent::MouseButtonDblClick: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            // Qt sends a double-click event in place of the second press, so the router hears of
            // that press here. No MouseDown is raised for it.
            router_.Pressed(widget_, mouse);
            if (mouse.button() == Qt::LeftButton) {
                RunStep([&] { events_.DblClick(); });
            }
            break;
        }
        case QEvent::Enter:
            RunStep([&] { events_.MouseEnter(); });
            break;
        case QEvent::Leave:
            RunStep([&] { events_.MouseLeave(); });
            break;
        case QEvent::DragEnter: {
            auto& drag = *static_cast<QDragEnterEvent*>(event);
            // Accepting DragEnter is what lets the later Drop reach this widget. An empty
            // accepts_drops_ is tested before it is called.
            if (accepts_drops_ && accepts_drops_() && !LocalFiles(drag.mimeData()).empty()) {
                drag.acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto& drop = *static_cast<QDropEvent*>(event);
            // The callback is asked again on Drop, because its answer may have changed since
            // DragEnter. The list is built once and captured by reference.
            const ui::FileList files = LocalFiles(drop.mimeData());
            if (accepts_drops_ && accepts_drops_() && !files.empty()) {
                drop.acceptProposedAction();
                RunStep([&] { events_.FilesDropped(files); });
                return true;
            }
            break;
        }
        default:
            break;
    }
    // Returning false lets the widget handle the event as well, for example a push button that
    // reports its own clicks.
    return false;
}

// Deletes the bridges that are still alive, so none of them keeps a reference to this router after
// it is gone.
InputRouter::~InputRouter() {
    DetachAll();
}

void InputRouter::Watch(QWidget& widget, ui::InputEvents& events,
                        std::function<bool()> accepts_drops, bool synthesize_click) {
    // An event a control leaves unused must not climb on to the controls below it.
    widget.setAttribute(Qt::WA_NoMousePropagation);
    // The map holds QPointer, so an entry whose bridge was deleted some other way reads as null.
    // BridgeAt and DetachAll both allow for this.
    bridges_[&widget] =
        new InputBridge(*this, widget, events, std::move(accepts_drops), synthesize_click);
}

void InputRouter::DetachAll() {
    // The map is moved into a local and cleared before any deletion. Each bridge's destructor
    // calls Forget, which would otherwise erase entries from the map being iterated.
    const auto bridges = std::move(bridges_);
    bridges_.clear();
    for (const auto& [widget, bridge] : bridges) {
        // data() is null for a bridge that is already gone, and deleting null does nothing.
        delete bridge.data();
    }
}

void InputRouter::Forget(QWidget& widget) {
    bridges_.erase(&widget);
}

void InputRouter::Pressed(QWidget& widget, const QMouseEvent& event) {
    // The first button down takes the pointer; further buttons leave it where it is.
    if (event.buttons() == event.button() || pressed_ == nullptr) {
        // Example: a left press on A takes the pointer. A right press on B while left is still
        // held has buttons() = left|right, not right, so A keeps it. A destroyed holder reads as
        // null, so the next press takes the pointer.
        pressed_ = &widget;
        released_ = false;
    }
}

void InputRouter::ReleaseCapture() {
    // With no pressed widget this leaves released_ false, so nothing is rerouted.
    released_ = pressed_ != nullptr;
}

InputBridge* InputRouter::BridgeAt(QPointF global) const {
    // Walks from the deepest widget under the point up through its parents to the first watched
    // one. It stops at the widget's window, and only this router's map is searched.
    for (QWidget* widget = QApplication::widgetAt(global.toPoint()); widget != nullptr;
         widget = widget->parentWidget()) {
        const auto found = bridges_.find(widget);
        if (found != bridges_.end() && found->second) {
            return found->second.data();
        }
        if (widget->isWindow()) {
            break;
        }
    }
    return nullptr;
}

bool InputRouter::RouteAfterRelease(QWidget& widget, const QMouseEvent& event) {
    const bool last_button_up =
        event.type() == QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton;
    // This is normal delivery. If the holder's last button goes up, pressed_ is still cleared so
    // that the next press starts fresh.
    if (pressed_ != &widget || !released_) {
        if (last_button_up && pressed_ == &widget) {
            pressed_ = nullptr;
        }
        return false;
    }
    // Capture ends only when no button is left down. Releasing one of two held buttons keeps the
    // rerouting going.
    if (last_button_up) {
        pressed_ = nullptr;
        released_ = false;
    }
    InputBridge* target = BridgeAt(event.globalPosition());
    if (target == nullptr) {
        // Nothing watched lies under the pointer, so the event is dropped without being raised
        // anywhere.
        return true;
    }
    // A bridge's parent is always its widget, as set in the constructor. The target may be the
    // holder's own bridge if the pointer is back over it.
    auto* target_widget = static_cast<QWidget*>(target->parent());
    const QPointF local = target_widget->mapFromGlobal(event.globalPosition());
    if (event.type() == QEvent::MouseMove) {
        target->RaiseMove(event, local);
    } else {
        target->RaiseRelease(event, local, false);
    }
    return true;
}

}  // namespace velloro::gui
