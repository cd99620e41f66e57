#include "gui/form_view.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <climits>

#include "common/run_step.h"
#include "gui/browser_page.h"
#include "gui/form_window.h"
#include "gui/input_bridge.h"
#include "gui/pixmap_widget.h"
#include "gui/qt_text.h"
#include "gui/qt_values.h"
#include "ui/browser_pane.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/geometry.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/picture_box.h"
#include "ui/progress_bar.h"
#include "ui/text_box.h"
#include "ui/timer.h"

namespace velloro::gui {
namespace {

using ui::ControlKind;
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

struct FormView::Binding {
    ui::Control* control = nullptr;
    QWidget* widget = nullptr;  // owned by its parent widget
    std::unique_ptr<QTimer> timer;
    ui::ObserverId subscription = 0;
    bool syncing_from_widget = false;
};

FormView::FormView(ui::Form& form)
    : form_(form),
      window_(std::make_unique<FormWindow>(*this)),
      input_(std::make_unique<InputRouter>()) {
    window_->setMouseTracking(true);
    input_->Watch(*window_, form_, nullptr, true);

    for (const auto& control : form_.Controls()) {
        CreateBinding(*control);
    }
    for (const auto& binding : bindings_) {
        for (const Property property : kInitialProperties) {
            ApplyControl(*binding, property);
        }
    }

    ApplyFormFlags();
    for (const Property property : {Property::Caption, Property::IconFile, Property::MousePointer,
                                    Property::Region, Property::WindowState}) {
        ApplyForm(property);
    }
    ApplyFormGeometry();
    form_subscription_ = form_.Subscribe([this](Property property) { ApplyForm(property); });
    ApplyFormVisible();
}

FormView::~FormView() {
    form_.Unsubscribe(form_subscription_);
    for (const auto& binding : bindings_) {
        binding->control->Unsubscribe(binding->subscription);
        if (binding->timer) {
            binding->timer->stop();
        }
    }
    // Widgets may still send input while they go; nothing may reach the model by then.
    input_->DetachAll();
    window_.reset();
}

QWidget& FormView::Window() const {
    return *window_;
}

QWidget* FormView::WidgetOf(const ui::Control& control) const {
    const auto found = by_control_.find(&control);
    return found == by_control_.end() ? nullptr : found->second->widget;
}

QWidget* FormView::WidgetOf(std::string_view name) const {
    const ui::Control* control = form_.FindControl(name);
    return control == nullptr ? nullptr : WidgetOf(*control);
}

void FormView::CreateBinding(ui::Control& control) {
    auto binding = std::make_unique<Binding>();
    Binding& b = *binding;
    b.control = &control;
    QWidget* parent = control.Container() != nullptr ? WidgetOf(*control.Container()) : nullptr;
    if (parent == nullptr) {
        parent = window_.get();
    }
    bool reports_own_clicks = false;

    switch (control.Kind()) {
        case ControlKind::PictureBox:
        case ControlKind::Image:
            b.widget = new PixmapWidget(parent);
            break;
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            b.widget = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* edit = new QLineEdit(parent);
            auto& box = static_cast<ui::TextBox&>(control);
            QObject::connect(edit, &QLineEdit::textEdited, edit, [&b, &box](const QString& text) {
                b.syncing_from_widget = true;
                RunStep([&] { box.SetText(FromQt(text)); });
                b.syncing_from_widget = false;
            });
            b.widget = edit;
            break;
        }
        case ControlKind::Timer: {
            b.timer = std::make_unique<QTimer>();
            auto& timer = static_cast<ui::Timer&>(control);
            QObject::connect(b.timer.get(), &QTimer::timeout, b.timer.get(),
                             [&timer] { RunStep([&] { timer.Tick(); }); });
            break;
        }
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            auto& model = static_cast<ui::ListBox&>(control);
            QObject::connect(list, &QListWidget::currentRowChanged, list, [&b, &model](int row) {
                if (b.syncing_from_widget) {
                    return;
                }
                b.syncing_from_widget = true;
                RunStep([&] { model.SetListIndex(row); });
                b.syncing_from_widget = false;
            });
            QObject::connect(list, &QListWidget::itemSelectionChanged, list, [&b, &model, list] {
                if (b.syncing_from_widget) {
                    return;
                }
                b.syncing_from_widget = true;
                for (int i = 0; i < list->count() && i < model.ListCount(); ++i) {
                    RunStep([&] { model.SetSelected(i, list->item(i)->isSelected()); });
                }
                b.syncing_from_widget = false;
            });
            reports_own_clicks = true;  // its Click is a change of the focused entry
            b.widget = list;
            break;
        }
        case ControlKind::Frame:
            b.widget = new QGroupBox(parent);
            break;
        case ControlKind::Button: {
            auto* button = new QPushButton(parent);
            QObject::connect(button, &QPushButton::clicked, button,
                             [&control] { RunStep([&] { control.Click(); }); });
            reports_own_clicks = true;
            b.widget = button;
            break;
        }
        case ControlKind::ProgressBar:
            b.widget = new QProgressBar(parent);
            break;
        case ControlKind::BrowserPane: {
            auto* view = new QWebEngineView(parent);
            auto& pane = static_cast<ui::BrowserPane&>(control);
            auto* page = new BrowserPage(pane, view);
            view->setPage(page);
            const auto report_history = [&pane, view] {
                pane.SetHistoryState(view->history()->canGoBack(), view->history()->canGoForward());
            };
            QObject::connect(view, &QWebEngineView::urlChanged, view,
                             [&pane, report_history](const QUrl& url) {
                                 RunStep([&] { pane.SetLocation(FromQt(url.toString())); });
                                 report_history();
                             });
            QObject::connect(view, &QWebEngineView::loadFinished, view,
                             [&pane, view, report_history](bool ok) {
                                 report_history();
                                 RunStep([&] { pane.DownloadComplete(); });
                                 if (ok) {
                                     const std::string url = FromQt(view->url().toString());
                                     RunStep([&] { pane.DocumentComplete(url); });
                                 }
                             });
            QObject::connect(page, &QWebEnginePage::linkHovered, view, [&pane](const QString& url) {
                RunStep([&] { pane.StatusTextChange(FromQt(url)); });
            });
            b.widget = view;
            break;
        }
        case ControlKind::PlayerHost: {
            auto* host = new QWidget(parent);
            host->setAutoFillBackground(true);
            QPalette palette = host->palette();
            palette.setColor(QPalette::Window, Qt::black);
            host->setPalette(palette);
            b.widget = host;
            break;
        }
    }

    if (b.widget != nullptr) {
        b.widget->setObjectName(ToQt(control.Name()));
        b.widget->setMouseTracking(true);
        const auto accepts_drops = [&control] { return control.AcceptsFileDrops(); };
        // Input of a list box arrives at its viewport.
        QWidget* input_widget = b.widget;
        if (auto* list = qobject_cast<QListWidget*>(b.widget)) {
            input_widget = list->viewport();
            input_widget->setMouseTracking(true);
        }
        // Input a control leaves unused stays with it, as in a form.
        b.widget->setAttribute(Qt::WA_NoMousePropagation);
        if (control.Kind() != ControlKind::BrowserPane) {
            input_->Watch(*input_widget, control, accepts_drops, !reports_own_clicks);
        }
    }
    by_control_.emplace(&control, &b);
    b.subscription =
        control.Subscribe([this, &b](Property property) { ApplyControl(b, property); });
    bindings_.push_back(std::move(binding));
}

void FormView::ApplyControl(Binding& b, Property property) {
    ui::Control& control = *b.control;
    if (control.Kind() == ControlKind::Timer) {
        if (property == Property::Enabled || property == Property::Interval) {
            ApplyTimer(b);
        }
        return;
    }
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
            return;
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

    switch (control.Kind()) {
        case ControlKind::PictureBox: {
            auto& model = static_cast<ui::PictureBox&>(control);
            auto& view = static_cast<PixmapWidget&>(widget);
            if (property == Property::Picture) {
                view.SetPicture(ToQt(model.Picture()));
            } else if (property == Property::BackColor) {
                view.SetBackground(ToQColor(model.BackColor()));
            }
            break;
        }
        case ControlKind::Image: {
            auto& model = static_cast<ui::Image&>(control);
            auto& view = static_cast<PixmapWidget&>(widget);
            if (property == Property::Picture) {
                view.SetPicture(ToQt(model.Picture()));
            } else if (property == Property::Stretch) {
                view.SetStretch(model.Stretch());
            }
            break;
        }
        case ControlKind::Label: {
            auto& model = static_cast<ui::Label&>(control);
            auto& label = static_cast<QLabel&>(widget);
            switch (property) {
                case Property::Caption:
                    label.setText(ToQt(model.Caption()));
                    break;
                case Property::Font:
                    label.setFont(ToQFont(label.font(), model.Font()));
                    break;
                case Property::ForeColor:
                case Property::BackColor:
                case Property::Transparent: {
                    QPalette palette = label.palette();
                    palette.setColor(QPalette::WindowText, ToQColor(model.ForeColor()));
                    palette.setColor(QPalette::Window, ToQColor(model.BackColor()));
                    label.setPalette(palette);
                    label.setAutoFillBackground(!model.Transparent());
                    break;
                }
                case Property::Alignment: {
                    Qt::Alignment horizontal = Qt::AlignLeft;
                    if (model.Alignment() == ui::Alignment::Right) {
                        horizontal = Qt::AlignRight;
                    } else if (model.Alignment() == ui::Alignment::Center) {
                        horizontal = Qt::AlignHCenter;
                    }
                    label.setAlignment(horizontal | Qt::AlignTop);
                    break;
                }
                default:
                    break;
            }
            break;
        }
        case ControlKind::TextBox: {
            auto& model = static_cast<ui::TextBox&>(control);
            auto& edit = static_cast<QLineEdit&>(widget);
            if (property == Property::Text && !b.syncing_from_widget) {
                const QString text = ToQt(model.Text());
                if (edit.text() != text) {
                    edit.setText(text);
                }
            } else if (property == Property::Font) {
                edit.setFont(ToQFont(edit.font(), model.Font()));
            }
            break;
        }
        case ControlKind::ListBox:
            ApplyListBox(b, property);
            break;
        case ControlKind::Frame:
            if (property == Property::Caption) {
                static_cast<QGroupBox&>(widget).setTitle(
                    ToQt(static_cast<ui::Frame&>(control).Caption()));
            }
            break;
        case ControlKind::Button: {
            auto& model = static_cast<ui::Button&>(control);
            auto& button = static_cast<QPushButton&>(widget);
            if (property == Property::Caption) {
                button.setText(ToQt(model.Caption()));
            } else if (property == Property::Font) {
                button.setFont(ToQFont(button.font(), model.Font()));
            }
            break;
        }
        case ControlKind::ProgressBar:
            if (property == Property::Min || property == Property::Max ||
                property == Property::Value) {
                auto& model = static_cast<ui::ProgressBar&>(control);
                auto& bar = static_cast<QProgressBar&>(widget);
                // Qt's bar counts in int: large ranges are scaled down.
                const std::int64_t span = model.Max() - model.Min();
                const std::int64_t scale = span / INT_MAX + 1;
                bar.setRange(0, static_cast<int>(span / scale));
                bar.setValue(static_cast<int>((model.Value() - model.Min()) / scale));
            }
            break;
        case ControlKind::BrowserPane:
            ApplyBrowser(b, property);
            break;
        case ControlKind::Timer:
        case ControlKind::PlayerHost:
            break;
    }
}

void FormView::ApplyTimer(Binding& b) {
    const auto& timer = static_cast<const ui::Timer&>(*b.control);
    if (timer.IsRunning()) {
        b.timer->start(timer.Interval());
    } else {
        b.timer->stop();
    }
}

void FormView::ApplyListBox(Binding& b, Property property) {
    if (b.syncing_from_widget) {
        return;
    }
    auto& model = static_cast<ui::ListBox&>(*b.control);
    auto& list = static_cast<QListWidget&>(*b.widget);
    b.syncing_from_widget = true;
    switch (property) {
        case Property::MultiSelect:
            list.setSelectionMode(model.MultiSelect() == ui::MultiSelect::Simple
                                      ? QAbstractItemView::MultiSelection
                                  : model.MultiSelect() == ui::MultiSelect::Extended
                                      ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::SingleSelection);
            break;
        case Property::Items:
        case Property::ListIndex:
        case Property::Selection: {
            if (property == Property::Items) {
                list.clear();
                for (const std::string& item : model.Items()) {
                    list.addItem(ToQt(item));
                }
            }
            list.setCurrentRow(model.ListIndex(), QItemSelectionModel::NoUpdate);
            for (int i = 0; i < list.count() && i < model.ListCount(); ++i) {
                list.item(i)->setSelected(model.Selected(i));
            }
            break;
        }
        default:
            break;
    }
    b.syncing_from_widget = false;
}

void FormView::ApplyBrowser(Binding& b, Property property) {
    auto& pane = static_cast<ui::BrowserPane&>(*b.control);
    auto& view = static_cast<QWebEngineView&>(*b.widget);
    if (property == Property::RequestedLocation) {
        if (pane.NavigateCount() > 0 && !pane.RequestedLocation().empty()) {
            view.load(QUrl::fromUserInput(ToQt(pane.RequestedLocation())));
        }
        return;
    }
    if (property != Property::Command) {
        return;
    }
    switch (pane.LastCommand()) {
        case ui::BrowserCommand::Back:
            view.back();
            break;
        case ui::BrowserCommand::Forward:
            view.forward();
            break;
        case ui::BrowserCommand::Refresh:
            view.reload();
            break;
        case ui::BrowserCommand::Stop:
            view.stop();
            break;
        case ui::BrowserCommand::SetElementAttribute: {
            const ui::ElementAttributeEdit& edit = pane.LastElementEdit();
            const QJsonArray arguments{ToQt(edit.elementId), ToQt(edit.attribute),
                                       ToQt(edit.value)};
            view.page()->runJavaScript(
                QStringLiteral("(function(a){var e=document.getElementById(a[0]);"
                               "if(e){e.setAttribute(a[1],a[2]);}})(") +
                    QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)) +
                    QStringLiteral(")"),
                QWebEngineScript::ApplicationWorld);
            break;
        }
        case ui::BrowserCommand::None:
            break;
    }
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
            if (FromQt(window_->windowState()) != form_.WindowState()) {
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
    if (target == window_->geometry() && pending_geometry_.empty()) {
        return;
    }
    if (!pending_geometry_.empty() && pending_geometry_.back() == target) {
        return;
    }
    if (pending_geometry_.size() >= kMaxPendingGeometry) {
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
            flags = Qt::Dialog;
            break;
        case ui::BorderStyle::FixedSingle:
        case ui::BorderStyle::Sizable:
            break;
    }
    if (!form_.ShowInTaskbar()) {
        flags |= Qt::Tool;
    }
    if (form_.TopMost()) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    if (window_->windowFlags() == flags) {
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
    window_->raise();
    window_->activateWindow();
}

void FormView::ReleaseMouseCapture() {
    input_->ReleaseCapture();
}

void FormView::OnWindowGeometry() {
    const QRect geometry = window_->geometry();
    const auto pending = std::find(pending_geometry_.begin(), pending_geometry_.end(), geometry);
    if (pending != pending_geometry_.end()) {
        const bool latest = pending + 1 == pending_geometry_.end();
        pending_geometry_.erase(pending_geometry_.begin(), pending + 1);
        if (!latest) {
            return;  // an echo of a request the model has moved on from
        }
    } else {
        pending_geometry_.clear();
    }
    form_.SetGeometryFromView(ui::PixelsToTwips(geometry.x()), ui::PixelsToTwips(geometry.y()),
                              ui::PixelsToTwips(geometry.width()),
                              ui::PixelsToTwips(geometry.height()));
    if (geometry.size() != reported_size_ && form_.Visible()) {
        reported_size_ = geometry.size();
        RunStep([&] { form_.Resize(); });
    }
}

void FormView::OnWindowState() {
    form_.SetWindowStateFromView(FromQt(window_->windowState()));
    RunStep([&] { form_.Resize(); });
}

void FormView::OnWindowActivated() {
    RunStep([&] { form_.Activate(); });
}

void FormView::OnWindowCloseRequest() {
    RunStep([&] { form_.Close(ui::CloseReason::User); });
}

}  // namespace velloro::gui
