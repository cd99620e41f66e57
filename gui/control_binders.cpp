/*
 * Gives each control kind a pair of functions and looks the pair up by kind. The make function
 * builds the kind's Qt widget inside the form's widget and connects that widget's signals back to
 * the model. The apply function copies one changed model property into the widget. Changes that
 * start in the widget run with `syncing_from_widget` set on the binding, and the apply functions
 * check that flag so they do not write the model's echo back. Each apply function casts
 * `b.widget`, so the kind's make function must have run first.
 */
#include "gui/control_binders.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "common/run_step.h"
#include "gui/pixmap_widget.h"
#include "gui/qt_text.h"
#include "gui/qt_values.h"
#include "gui/xp_combo_widget.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/picture_box.h"
#include "ui/progress_bar.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/xp_combo.h"

namespace velloro::gui {
namespace {

using ui::Property;

// Unchecked cast: the binding's control must really be a `Model`. The only guarantee is that each
// row of `kBinders` pairs a kind with the functions written for it.
template <class Model>
Model& ModelOf(ControlBinding& b) {
    return static_cast<Model&>(*b.control);
}

// Unchecked like `ModelOf`: it relies on the row's make function having stored a widget of this
// type in `b.widget`.
template <class Widget>
Widget& WidgetOf(ControlBinding& b) {
    return static_cast<Widget&>(*b.widget);
}

// Runs a change made in the widget against the model, marked so that the model's echo
// is not written back into the widget.
template <class Change>
void FromWidget(ControlBinding& b, Change change) {
    // The flag is cleared only after `RunStep` returns, so any apply call that the model's
    // notifications trigger during `change` sees it set.
    b.syncing_from_widget = true;
    RunStep(change);
    b.syncing_from_widget = false;
}

// --- Picture boxes and images -----------------------------------------------------------

void MakePicture(ControlBinding& b, QWidget& parent) {
    b.widget = new PixmapWidget(&parent);
}

void ApplyPictureBox(ControlBinding& b, Property property) {
    auto& model = ModelOf<ui::PictureBox>(b);
    if (property == Property::Picture) {
        WidgetOf<PixmapWidget>(b).SetPicture(ToQt(model.Picture()));
    } else if (property == Property::BackColor) {
        WidgetOf<PixmapWidget>(b).SetBackground(ToQColor(model.BackColor()));
    }
}

void ApplyImage(ControlBinding& b, Property property) {
    auto& model = ModelOf<ui::Image>(b);
    if (property == Property::Picture) {
        WidgetOf<PixmapWidget>(b).SetPicture(ToQt(model.Picture()));
    } else if (property == Property::Stretch) {
        WidgetOf<PixmapWidget>(b).SetStretch(model.Stretch());
    }
}

// --- Labels ---------------------------------------------------------------------------------

void MakeLabel(ControlBinding& b, QWidget& parent) {
    auto* label = new QLabel(&parent);
    // Plain text, so markup in a caption is shown literally rather than rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    b.widget = label;
}

void ApplyLabel(ControlBinding& b, Property property) {
    auto& model = ModelOf<ui::Label>(b);
    auto& label = WidgetOf<QLabel>(b);
    switch (property) {
        case Property::Caption:
            label.setText(ToQt(model.Caption()));
            break;
        case Property::Font:
            // The widget's current font is passed as the base that the model's font settings are
            // laid over.
            label.setFont(ToQFont(label.font(), model.Font()));
            break;
        case Property::ForeColor:
        case Property::BackColor:
        // Any of these three properties rewrites both colours. `Transparent` turns off background
        // filling so the parent shows through, leaving the back colour set but unpainted.
        case Property::Transparent: {
            QPalette palette = label.palette();
            palette.setColor(QPalette::WindowText, ToQColor(model.ForeColor()));
            palette.setColor(QPalette::Window, ToQColor(model.BackColor()));
            label.setPalette(palette);
            label.setAutoFillBackground(!model.Transparent());
            break;
        }
        case Property::Alignment: {
            // Any alignment other than `Right` or `Center` ends up left-aligned.
            Qt::Alignment horizontal = Qt::AlignLeft;
            if (model.Alignment() == ui::Alignment::Right) {
                horizontal = Qt::AlignRight;
            } else if (model.Alignment() == ui::Alignment::Center) {
                horizontal = Qt::AlignHCenter;
            }
            // Text always sits at the top, whatever the horizontal choice.
            label.setAlignment(horizontal | Qt::AlignTop);
            break;
        }
        default:
            break;
    }
}

// --- Text boxes -----------------------------------------------------------------------------

void MakeTextBox(ControlBinding& b, QWidget& parent) {
    auto* edit = new QLineEdit(&parent);
    // `textEdited` fires only for user edits, not for `setText`, so the apply path below cannot
    // start this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&b](const QString& text) {
        FromWidget(b, [&] { ModelOf<ui::TextBox>(b).SetText(FromQt(text)); });
    });
    b.widget = edit;
}

void ApplyTextBox(ControlBinding& b, Property property) {
    auto& model = ModelOf<ui::TextBox>(b);
    auto& edit = WidgetOf<QLineEdit>(b);
    // Skipped while the widget is the source of the change. Otherwise the model's echo would reset
    // the text and move the cursor; the comparison also avoids a reset when the text already
    // matches.
    if (property == Property::Text && !b.syncing_from_widget) {
        const QString text = ToQt(model.Text());
        if (edit.text() != text) {
            edit.setText(text);
        }
    } else if (property == Property::Font) {
        edit.setFont(ToQFont(edit.font(), model.Font()));
    }
}

// --- Timers: a QTimer runs while the model's timer is enabled -----------------------------

void MakeTimer(ControlBinding& b, QWidget&) {
    // Timers have no widget, so `b.widget` stays null and the binding owns the `QTimer` itself.
    b.timer = std::make_unique<QTimer>();
    auto& timer = ModelOf<ui::Timer>(b);
    QObject::connect(b.timer.get(), &QTimer::timeout, b.timer.get(),
                     [&timer] { RunStep([&] { timer.Tick(); }); });
}

void ApplyTimer(ControlBinding& b, Property property) {
    // Only these two properties decide whether the timer runs and how fast.
    if (property != Property::Enabled && property != Property::Interval) {
        return;
    }
    const auto& timer = ModelOf<ui::Timer>(b);
    if (timer.IsRunning()) {
        // `start` on a running timer restarts it, so an interval change begins a fresh full
        // period.
        b.timer->start(timer.Interval());
    } else {
        b.timer->stop();
    }
}

// --- List boxes -----------------------------------------------------------------------------

void MakeListBox(ControlBinding& b, QWidget& parent) {
    auto* list = new QListWidget(&parent);
    // `setCurrentRow` in `ApplyListBox` also emits this signal; the flag check keeps that
    // programmatic move out of the model.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [&b](int row) {
        if (!b.syncing_from_widget) {
            FromWidget(b, [&] { ModelOf<ui::ListBox>(b).SetListIndex(row); });
        }
    });
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [&b, list] {
        if (b.syncing_from_widget) {
            return;
        }
        auto& model = ModelOf<ui::ListBox>(b);
        b.syncing_from_widget = true;
        // Bounded by both counts, so rows the model does not know of are not written to it.
        for (int i = 0; i < list->count() && i < model.ListCount(); ++i) {
            RunStep([&] { model.SetSelected(i, list->item(i)->isSelected()); });
        }
        b.syncing_from_widget = false;
    });
    b.widget = list;
    // Its input arrives at its viewport.
    b.input_widget = list->viewport();
}

void ApplyListBox(ControlBinding& b, Property property) {
    // A change that came from the widget is already in the widget.
    if (b.syncing_from_widget) {
        return;
    }
    auto& model = ModelOf<ui::ListBox>(b);
    auto& list = WidgetOf<QListWidget>(b);
    // Set for the whole switch so the signals raised by `clear`, `addItem`, `setCurrentRow` and
    // `setSelected` are ignored by the handlers in `MakeListBox`.
    b.syncing_from_widget = true;
    switch (property) {
        case Property::MultiSelect:
            list.setSelectionMode(model.MultiSelect() == ui::MultiSelect::Simple
                                      ? QAbstractItemView::MultiSelection
                                  : model.MultiSelect() == ui::MultiSelect::Extended
                                      ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::SingleSelection);
            break;
        case Property::ItemsAppended:
            // Adds only rows beyond what the widget holds. For example, a widget with 3 rows and a
            // model with 5 gets the model's entries 3 and 4.
            for (int i = list.count(); i < model.ListCount(); ++i) {
                list.addItem(ToQt(model.List(i)));
            }
            // `NoUpdate` moves the current row without touching the selection.
            list.setCurrentRow(model.ListIndex(), QItemSelectionModel::NoUpdate);
            break;
        case Property::Items:
        case Property::ListIndex:
        case Property::Selection: {
            // `Items` rebuilds the whole list, then shares the index and selection steps with the
            // other two properties.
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

// --- Frames, buttons, progress bars, the player host ---------------------------------------

void MakeFrame(ControlBinding& b, QWidget& parent) {
    b.widget = new QGroupBox(&parent);
}

void ApplyFrame(ControlBinding& b, Property property) {
    if (property == Property::Caption) {
        WidgetOf<QGroupBox>(b).setTitle(ToQt(ModelOf<ui::Frame>(b).Caption()));
    }
}

void MakeButton(ControlBinding& b, QWidget& parent) {
    auto* button = new QPushButton(&parent);
    ui::Control& control = *b.control;
    // The widget reports its own clicks, which is why this kind's row uses `MouseOwnClicks`.
    QObject::connect(button, &QPushButton::clicked, button,
                     [&control] { RunStep([&] { control.Click(); }); });
    b.widget = button;
}

void ApplyButton(ControlBinding& b, Property property) {
    auto& model = ModelOf<ui::Button>(b);
    auto& button = WidgetOf<QPushButton>(b);
    if (property == Property::Caption) {
        button.setText(ToQt(model.Caption()));
    } else if (property == Property::Font) {
        button.setFont(ToQFont(button.font(), model.Font()));
    }
}

void MakeProgressBar(ControlBinding& b, QWidget& parent) {
    b.widget = new QProgressBar(&parent);
}

void ApplyProgressBar(ControlBinding& b, Property property) {
    if (property != Property::Min && property != Property::Max && property != Property::Value) {
        return;
    }
    auto& model = ModelOf<ui::ProgressBar>(b);
    auto& bar = WidgetOf<QProgressBar>(b);
    // Qt's bar counts in int: large ranges are scaled down.
    const std::int64_t span = model.Max() - model.Min();
    const std::int64_t scale = span / INT_MAX + 1;
    bar.setRange(0, static_cast<int>(span / scale));
    // The value is shifted by `Min` before scaling so it lands in the same 0-based range as the
    // bar.
    bar.setValue(static_cast<int>((model.Value() - model.Min()) / scale));
}

// A plain black widget; the video widget goes into it.
void MakePlayerHost(ControlBinding& b, QWidget& parent) {
    auto* host = new QWidget(&parent);
    host->setAutoFillBackground(true);
    QPalette palette = host->palette();
    palette.setColor(QPalette::Window, Qt::black);
    host->setPalette(palette);
    b.widget = host;
}

// The player host has no properties of its own to apply.
void ApplyNothing(ControlBinding&, Property) {}

// --- Combo boxes: the widget draws the parts and hands their input to the model ----------

void MakeXPCombo(ControlBinding& b, QWidget& parent) {
    // The widget holds a reference to the model and draws and updates itself from it.
    auto* combo = new XPComboWidget(ModelOf<ui::XPCombo>(b), &parent);
    b.widget = combo;
    // Click, MouseDown and MouseMove of the control are the text box's.
    b.input_widget = &combo->TextBox();
}

void ApplyXPCombo(ControlBinding& b, Property property) {
    // All property handling is delegated to the widget, which knows its own parts.
    WidgetOf<XPComboWidget>(b).Apply(property);
}

// A row pairs a kind with its binder; `BinderOf` searches these rows.
struct BinderRow {
    ui::ControlKind kind;
    ControlBinder binder;
};

// The binders, one row per control kind.
constexpr BinderRow kBinders[] = {
    {ui::ControlKind::PictureBox, {MakePicture, ApplyPictureBox, BinderInput::Mouse}},
    {ui::ControlKind::Image, {MakePicture, ApplyImage, BinderInput::Mouse}},
    {ui::ControlKind::Label, {MakeLabel, ApplyLabel, BinderInput::Mouse}},
    {ui::ControlKind::TextBox, {MakeTextBox, ApplyTextBox, BinderInput::Mouse}},
    {ui::ControlKind::Timer, {MakeTimer, ApplyTimer, BinderInput::None}},
    // A list box's Click is a change of the focused entry.
    {ui::ControlKind::ListBox, {MakeListBox, ApplyListBox, BinderInput::MouseOwnClicks}},
    {ui::ControlKind::Frame, {MakeFrame, ApplyFrame, BinderInput::Mouse}},
    {ui::ControlKind::Button, {MakeButton, ApplyButton, BinderInput::MouseOwnClicks}},
    {ui::ControlKind::ProgressBar, {MakeProgressBar, ApplyProgressBar, BinderInput::Mouse}},
    {ui::ControlKind::BrowserPane, {MakeBrowserPane, ApplyBrowserPane, BinderInput::None}},
    {ui::ControlKind::PlayerHost, {MakePlayerHost, ApplyNothing, BinderInput::Mouse}},
    {ui::ControlKind::XPCombo, {MakeXPCombo, ApplyXPCombo, BinderInput::Mouse}},
};

}  // namespace

const ControlBinder& BinderOf(ui::ControlKind kind) {
    // A linear scan of the table; the first row with the kind wins.
    for (const BinderRow& row : kBinders) {
        if (row.kind == kind) {
            return row.binder;
        }
    }
    // Reached for any kind that has no row in `kBinders`.
    throw std::logic_error("no binder for a control kind");
}

}  // namespace velloro::gui
