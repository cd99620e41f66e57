/*
 * Builds and maintains the Qt window for one ui::Form. It creates a binding per control, applies
 * every property once, then applies each change the model announces through its subscriptions.
 * Reports from the window flow the other way: geometry, state, activation and close requests are
 * written back into the model, and pending_geometry_ filters out the window's echoes of geometry
 * the view itself asked for. Input is routed by InputRouter, which is detached before the widgets
 * are destroyed, so teardown cannot reach the model.
 */
#include "gui/form_view.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "common/run_step.h"
#include "gui/control_binders.h"
#include "gui/form_window.h"
#include "gui/input_bridge.h"
#include "gui/qt_text.h"
#include "gui/qt_values.h"
#include "ui/geometry.h"

namespace velloro::gui {
namespace {

using ui::Property;

// Only a few geometry requests can be in flight; more means the window ignored some.
constexpr std::size_t kMaxPendingGeometry = 16;

// The properties that describe a control completely, for the first apply.
constexpr Property kInitialProperties[] = {
    Property::Left,      Property::Visible,           Property::Enabled,
    Property::ToolTip,   Property::MousePointer,      Property::AcceptsFileDrops,
    Property::Picture,   Property::Stretch,           Property::Caption,
    Property::Font,      Property::ForeColor,         Property::BackColor,
    Property::Alignment, Property::Transparent,       Property::Text,
    Property::Interval,  Property::MultiSelect,       Property::Items,
    Property::Max,       Property::RequestedLocation,
};

}  // namespace

FormView::FormView(ui::Form& form)
    : form_(form),
      window_(std::make_unique<FormWindow>(*this)),
      input_(std::make_unique<InputRouter>()) {
    window_->setMouseTracking(true);
    // The window itself is watched with no drop predicate and with the flag that mouse-input
    // binders also pass.
    input_->Watch(*window_, form_, nullptr, true);

    // Controls are bound in model order, and a container is looked up through WidgetOf, so a
    // container bound after its child is not found and the child goes onto the window.
    for (const auto& control : form_.Controls()) {
        CreateBinding(*control);
    }
    // Properties are applied only after all widgets exist; Left alone places a control, since any
    // of Left, Top, Width and Height sets the full rectangle.
    for (const auto& binding : bindings_) {
        for (const Property property : kInitialProperties) {
            ApplyControl(*binding, property);
        }
    }

    // Flags go first because changing them can hide and recreate the native window.
    ApplyFormFlags();
    for (const Property property : {Property::Caption, Property::IconFile, Property::MousePointer,
                                    Property::Region, Property::WindowState}) {
        ApplyForm(property);
    }
    ApplyFormGeometry();
    // Subscribing only after the initial apply, and showing last, means the window appears once
    // with everything already set.
    form_subscription_ = form_.Subscribe([this](Property property) { ApplyForm(property); });
    ApplyFormVisible();
}

FormView::~FormView() {
    // Subscriptions are dropped first, so model changes during teardown no longer touch widgets
    // about to go.
    form_.Unsubscribe(form_subscription_);
    for (const auto& binding : bindings_) {
        binding->control->Unsubscribe(binding->subscription);
        if (binding->timer) {
            binding->timer->stop();
        }
    }
    // Widgets may still send input while they go; nothing may reach the model by then.
    input_->DetachAll();
    // Resetting the window destroys every child widget the binders made.
    window_.reset();
}

QWidget& FormView::Window() const {
    return *window_;
}

QWidget* FormView::WidgetOf(const ui::Control& control) const {
    const auto found = by_control_.find(&control);
    // A binding without a widget, such as a timer's, also yields nullptr.
    return found == by_control_.end() ? nullptr : found->second->widget;
}

QWidget* FormView::WidgetOf(std::string_view name) const {
    const ui::Control* control = form_.FindControl(name);
    return control == nullptr ? nullptr : WidgetOf(*control);
}

void FormView::CreateBinding(ui::Control& control) {
    auto binding = std::make_unique<ControlBinding>();
    // The binding lives on the heap, so the reference captured below stays valid when bindings_
    // grows.
    ControlBinding& b = *binding;
    b.control = &control;
    QWidget* parent = control.Container() != nullptr ? WidgetOf(*control.Container()) : nullptr;
    if (parent == nullptr) {
        parent = window_.get();
    }
    const ControlBinder& binder = BinderOf(control.Kind());
    // The binder fills in widget and, where its kind needs one, input_widget; it may leave widget
    // null.
    binder.make(b, *parent);

    if (b.widget != nullptr) {
        b.widget->setObjectName(ToQt(control.Name()));
        b.widget->setMouseTracking(true);
        // Input a control leaves unused stays with it, as in a form.
        b.widget->setAttribute(Qt::WA_NoMousePropagation);
        // Input goes to the binder's dedicated input widget when it has one, else to the main
        // widget.
        QWidget& input_widget = b.input_widget != nullptr ? *b.input_widget : *b.widget;
        input_widget.setMouseTracking(true);
        if (binder.input != BinderInput::None) {
            input_->Watch(
                input_widget, control, [&control] { return control.AcceptsFileDrops(); },
                binder.input == BinderInput::Mouse);
        }
    }
    by_control_.emplace(&control, &b);
    b.subscription =
        control.Subscribe([this, &b](Property property) { ApplyControl(b, property); });
    bindings_.push_back(std::move(binding));
}

// What every control shares is applied here; the rest by the binder of its kind.
void FormView::ApplyControl(ControlBinding& b, Property property) {
    const ui::Control& control = *b.control;
    if (b.widget != nullptr) {
        QWidget& widget = *b.widget;
        switch (property) {
            case Property::Left:
            case Property::Top:
            case Property::Width:
            case Property::Height:
                widget.setGeometry(
                    PixelRect(control.Left(), control.Top(), control.Width(), control.Height()));
                return;
            case Property::Visible:
                widget.setVisible(control.Visible());
                return;
            case Property::Enabled:
                widget.setEnabled(control.Enabled());
                break;  // a timer's Enabled is its own as well
            case Property::ToolTip:
                widget.setToolTip(ToQt(control.ToolTip()));
                return;
            case Property::MousePointer:
                ApplyCursor(widget, control.MousePointer());
                return;
            case Property::AcceptsFileDrops:
                widget.setAcceptDrops(control.AcceptsFileDrops());
                return;
            case Property::ZOrder:
                if (control.ZOrderToFront()) {
                    widget.raise();
                } else {
                    widget.lower();
                }
                return;
            default:
                break;
        }
    }
    // Reached for properties the shared switch does not finish, for Enabled, and for every
    // property of a widget-less control.
    BinderOf(control.Kind()).apply(b, property);
}

void FormView::ApplyForm(Property property) {
    switch (property) {
        case Property::Left:
        case Property::Top:
        case Property::Width:
        case Property::Height:
            ApplyFormGeometry();
            break;
        case Property::Visible:
            ApplyFormVisible();
            break;
        case Property::Caption:
            window_->setWindowTitle(ToQt(form_.Caption()));
            break;
        case Property::IconFile:
            window_->setWindowIcon(form_.IconFile().empty() ? QIcon()
                                                            : QIcon(ToQt(form_.IconFile())));
            break;
        case Property::MousePointer:
            ApplyCursor(*window_, form_.MousePointer());
            break;
        case Property::WindowState:
            // Setting the state only when it differs keeps the report from OnWindowState, which
            // writes the model, from bouncing back here.
            if (FromQt(window_->windowState()) != form_.WindowState()) {
                // Marks a return to normal, so the next geometry report can restore the remembered
                // normal geometry.
                restoring_ = form_.WindowState() == ui::WindowState::Normal;
                window_->setWindowState(ToQt(form_.WindowState()));
            }
            break;
        case Property::TopMost:
        case Property::BorderStyle:
        case Property::ShowInTaskbar:
            ApplyFormFlags();
            break;
        case Property::Region:
            if (const auto& region = form_.Region()) {
                QPainterPath path;
                // Corner radii are half the ellipse sizes: a region 0,0,200,100 with a 20 by 10
                // ellipse gets radii 10 and 5, flattened to a polygon for the mask.
                path.addRoundedRect(QRectF(region->left, region->top, region->right - region->left,
                                           region->bottom - region->top),
                                    region->ellipse_width / 2.0, region->ellipse_height / 2.0);
                window_->setMask(QRegion(path.toFillPolygon().toPolygon()));
            } else {
                window_->clearMask();
            }
            break;
        default:
            break;
    }
}

void FormView::ApplyFormGeometry() {
    // The window system owns the geometry of a minimised or maximised window.
    if (form_.WindowState() != ui::WindowState::Normal) {
        return;
    }
    const QRect target = PixelRect(form_.Left(), form_.Top(), form_.Width(), form_.Height());
    // There is nothing to ask when the window already matches and no request is outstanding.
    if (target == window_->geometry() && pending_geometry_.empty()) {
        return;
    }
    // Repeating the newest outstanding request would only add a duplicate echo.
    if (!pending_geometry_.empty() && pending_geometry_.back() == target) {
        return;
    }
    AskGeometry(target);
}

void FormView::AskGeometry(const QRect& target) {
    if (pending_geometry_.size() >= kMaxPendingGeometry) {
        // The oldest entry is dropped: a seventeenth request discards the first, whose report can
        // then no longer be recognised.
        pending_geometry_.erase(pending_geometry_.begin());
    }
    pending_geometry_.push_back(target);
    window_->setGeometry(target);
}

void FormView::ApplyFormFlags() {
    Qt::WindowFlags flags = Qt::Window;
    switch (form_.BorderStyle()) {
        case ui::BorderStyle::None:
            flags |= Qt::FramelessWindowHint;
            break;
        case ui::BorderStyle::FixedDialog:
            // FixedDialog replaces the Window type with Dialog rather than adding to it.
            flags = Qt::Dialog;
            break;
        case ui::BorderStyle::FixedSingle:
        case ui::BorderStyle::Sizable:
            break;
    }
    if (!form_.ShowInTaskbar()) {
        // Qt::Tool keeps the window out of the taskbar.
        flags |= Qt::Tool;
    }
    if (form_.TopMost()) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    if (window_->windowFlags() == flags) {
        return;
    }
    // Entering or leaving the top-most band is told to the window system as it is: a
    // window made anew would be hidden, shown and placed again.
    if ((window_->windowFlags() ^ flags) == Qt::WindowStaysOnTopHint &&
        window_->windowHandle() != nullptr && window_->isVisible()) {
        window_->overrideWindowFlags(flags);
        window_->windowHandle()->setFlags(flags);
        return;
    }
    const bool visible = window_->isVisible();
    window_->setWindowFlags(flags);  // hides the window
    if (visible) {
        window_->show();
    }
}

void FormView::ApplyFormVisible() {
    if (!form_.Visible()) {
        window_->hide();
        return;
    }
    if (window_->isVisible()) {
        return;
    }
    // Centering happens only before the first show: an available area of 0,0,1920x1040 and an
    // 800x600 form give 560,220 pixels, stored as twips.
    if (!shown_once_ && form_.StartUpPosition() == ui::StartUpPosition::CenterScreen) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QRect own = PixelRect(form_.Left(), form_.Top(), form_.Width(), form_.Height());
            form_.SetGeometryFromView(
                ui::PixelsToTwips(area.x() + (area.width() - own.width()) / 2),
                ui::PixelsToTwips(area.y() + (area.height() - own.height()) / 2), form_.Width(),
                form_.Height());
        }
    }
    shown_once_ = true;
    window_->show();
    // Raised and activated so the shown form comes to the front with focus.
    window_->raise();
    window_->activateWindow();
}

void FormView::ReleaseMouseCapture() {
    input_->ReleaseCapture();
}

void FormView::OnWindowGeometry() {
    const QRect geometry = window_->geometry();
    const bool normal = window_->windowState() == Qt::WindowNoState;
    // std::exchange clears restoring_ whichever way this test goes, so the correction is tried on
    // one report only.
    if (normal && std::exchange(restoring_, false) && normal_geometry_.isValid() &&
        geometry != normal_geometry_) {
        // Some window managers give an un-maximised borderless window its old size at the
        // screen's corner: put it back where the user had it.
        AskGeometry(normal_geometry_);
        return;
    }
    const auto pending = std::find(pending_geometry_.begin(), pending_geometry_.end(), geometry);
    if (pending != pending_geometry_.end()) {
        // With pending [A,B], a report of A erases A and returns as stale; a later report of B
        // erases through B and is written to the model.
        const bool latest = pending + 1 == pending_geometry_.end();
        pending_geometry_.erase(pending_geometry_.begin(), pending + 1);
        if (!latest) {
            return;  // an echo of a request the model has moved on from
        }
    } else {
        // A geometry the view never asked for came from the window system or the user, so
        // outstanding requests are dropped.
        pending_geometry_.clear();
    }
    form_.SetGeometryFromView(ui::PixelsToTwips(geometry.x()), ui::PixelsToTwips(geometry.y()),
                              ui::PixelsToTwips(geometry.width()),
                              ui::PixelsToTwips(geometry.height()));
    if (normal) {
        // Only normal-state reports are kept, so a maximised size never becomes the restore
        // target.
        normal_geometry_ = geometry;
    }
    // Resize fires only on real size changes of a visible form; reported_size_ starts invalid, so
    // the first report always counts.
    if (geometry.size() != reported_size_ && form_.Visible()) {
        reported_size_ = geometry.size();
        RunStep([&] { form_.Resize(); });
    }
}

void FormView::OnWindowState() {
    const ui::WindowState state = FromQt(window_->windowState());
    // Leaving minimised or maximised for normal arms restoring_ for the next geometry report; an
    // earlier arming is kept.
    restoring_ = restoring_ || (state == ui::WindowState::Normal &&
                                form_.WindowState() != ui::WindowState::Normal);
    form_.SetWindowStateFromView(state);
    RunStep([&] { form_.Resize(); });
}

void FormView::OnWindowActivated() {
    RunStep([&] { form_.Activate(); });
}

void FormView::OnWindowCloseRequest() {
    RunStep([&] { form_.Close(ui::CloseReason::User); });
}

}  // namespace velloro::gui
