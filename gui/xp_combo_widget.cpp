/*
 * Builds the Qt face of a ui::XPCombo model from three children: a DropList (a QComboBox shrunk to
 * a one-pixel strip under the control, so its popup opens below), a frameless QLineEdit for the
 * text, and a painted DropButton. User input goes to the model through RunStep: text edits, list
 * choices, button presses and moves, and keys taken off the text box by eventFilter. The model's
 * changes come back through Apply, one property at a time. syncing_ keeps the text box from being
 * rewritten while the model handles an edit or while the list is refilled. list_pending_ holds a
 * drop-down asked for during a button press until DropButton's release calls ShowPendingList.
 * LayOut turns the model's twip sizes into pixel geometry and runs on resize and on font changes.
 */
#include "gui/xp_combo_widget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/run_step.h"
#include "gui/qt_text.h"
#include "gui/qt_values.h"

namespace velloro::gui {
namespace {

// Fixed twip-to-pixel factor: LayOut divides by it and DropButton multiplies by it, so a 1500-twip
// width lays out as 100 pixels.
constexpr int kTwipsPerPixel = 15;
// Left inset of the text box inside the frame, used only by LayOut.
constexpr int kTextLeft = 3;  // pixels

// The combo box whose list drops down; it tells when the list folds up by itself.
class DropList : public QComboBox {
  public:
    DropList(ui::XPCombo& model, QWidget* parent) : QComboBox(parent), model_(model) {}
    // The base closes the popup first, so the model hears of a list that is already folded; if the
    // model answers with a DroppedDown change, Apply finds the view hidden and does not hide it
    // again.
    void hidePopup() override {
        QComboBox::hidePopup();
        RunStep([this] { model_.SetDroppedDownFromView(false); });
    }

  private:
    ui::XPCombo& model_;
};

// The drop-down button in the look of the model's button picture.
class DropButton : public QWidget {
  public:
    // The parent is always the owning XPComboWidget, kept as combo_ so a release can reach
    // ShowPendingList.
    DropButton(ui::XPCombo& model, XPComboWidget* parent)
        : QWidget(parent), model_(model), combo_(*parent) {
        // Tracking delivers moves with no button held, so the model hears the pointer while it
        // only passes over the button.
        setMouseTracking(true);
        // Presses stay on the button instead of also reaching the XPComboWidget beneath it.
        setAttribute(Qt::WA_NoMousePropagation);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor top(0xE8, 0xF0, 0xFE);
        QColor bottom(0xB4, 0xC8, 0xF0);
        QColor arrow(0x4D, 0x61, 0x85);
        // The colours start as the rest look; hover, pressed and disabled replace them, and any
        // other picture value keeps the rest look.
        switch (model_.ButtonPicture()) {
            case ui::XPCombo::kPictureHover:
                top = QColor(0xF4, 0xF8, 0xFF);
                bottom = QColor(0xC8, 0xDA, 0xFF);
                break;
            case ui::XPCombo::kPicturePressed:
                top = QColor(0x9C, 0xB4, 0xE4);
                bottom = QColor(0xC8, 0xD8, 0xF4);
                break;
            case ui::XPCombo::kPictureDisabled:
                top = bottom = QColor(0xF0, 0xF0, 0xF0);
                arrow = QColor(0xA0, 0xA0, 0xA0);
                break;
            default:
                break;
        }
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        // The fill is inset by one pixel on each side, leaving the button's edge unpainted.
        painter.fillRect(rect().adjusted(1, 1, -1, -1), fill);
        // The arrow is a downward triangle 8 pixels wide and 4 high, one pixel below the middle:
        // on a 17 x 19 button its corners are (4.5, 8.5), (12.5, 8.5) and (8.5, 12.5).
        const QPointF centre(width() / 2.0, height() / 2.0 + 1);
        QPainterPath path;
        path.moveTo(centre + QPointF(-4, -2));
        path.lineTo(centre + QPointF(4, -2));
        path.lineTo(centre + QPointF(0, 2));
        path.closeSubpath();
        painter.fillPath(path, arrow);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Only the left button counts; if the model asks for the list now, Apply finds the button
        // still held and marks the list as pending.
        if (event->button() == Qt::LeftButton) {
            RunStep([this] { model_.JImgCbo_MouseDown(ui::MouseEventArgs{ui::kLeftButton}); });
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Opens a list held back since the press; with none pending, ShowPendingList only clears
        // the flag.
        if (event->button() == Qt::LeftButton) {
            combo_.ShowPendingList();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // The position is captured by value and turned into twips offset by ButtonLeft, so the
        // model gets coordinates of the whole control: x 4 on a button at 1500 twips gives 1560.
        const QPointF pos = event->position();
        RunStep([this, pos] {
            model_.JImgCbo_MouseMove(ui::MouseEventArgs{
                0, 0, static_cast<int>(pos.x()) * kTwipsPerPixel + model_.ButtonLeft(),
                static_cast<int>(pos.y()) * kTwipsPerPixel});
        });
    }

  private:
    ui::XPCombo& model_;
    XPComboWidget& combo_;
};

}  // namespace

// The children are parented to this widget, so Qt deletes them with it; only a reference to the
// model is kept, so the model must outlive the widget.
XPComboWidget::XPComboWidget(ui::XPCombo& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      list_(new DropList(model, this)),
      text_(new QLineEdit(this)),
      button_(new DropButton(model, this)) {
    // The keys belong to the text box, as the list is only lent.
    list_->setFocusPolicy(Qt::NoFocus);
    // No frame of its own, as paintEvent draws the control's only border.
    text_->setFrame(false);
    // Routes the text box's key events through eventFilter below.
    text_->installEventFilter(this);
    // textEdited fires only for user edits, not for setText; syncing_ keeps Apply(Text) from
    // writing the model's echo of this very edit back into the box, which would reset the cursor.
    QObject::connect(text_, &QLineEdit::textEdited, this, [this](const QString& text) {
        syncing_ = true;
        RunStep([&] { model_.JTexto_Change(FromQt(text)); });
        syncing_ = false;
    });
    // With no selection selectionStart is -1, so the cursor position stands in as the start, with
    // a length of 0.
    QObject::connect(text_, &QLineEdit::selectionChanged, this, [this] {
        model_.SetSelectionFromView(
            text_->selectionStart() < 0 ? text_->cursorPosition() : text_->selectionStart(),
            static_cast<int>(text_->selectedText().size()));
    });
    // activated fires for user choices only, not for setCurrentIndex from FillList or Apply, so
    // the model hears only real clicks.
    QObject::connect(list_, &QComboBox::activated, this,
                     [this](int index) { RunStep([&] { model_.JCombo_Click(index); }); });
    // The initial state is applied once; BackColor comes in through the ForeColor branch, which
    // sets both palette colours, and Items and ListIndex come through FillList.
    FillList();
    for (const ui::Property property :
         {ui::Property::Text, ui::Property::Font, ui::Property::ForeColor,
          ui::Property::TextEnabled, ui::Property::Locked, ui::Property::MaxLength}) {
        Apply(property);
    }
}

void XPComboWidget::FillList() {
    // syncing_ is held for the whole rebuild, so an Apply(Text) reached meanwhile leaves the text
    // box alone.
    syncing_ = true;
    list_->clear();
    for (const std::string& item : model_.Items()) {
        list_->addItem(ToQt(item));
    }
    list_->setCurrentIndex(model_.ListIndex());
    syncing_ = false;
}

void XPComboWidget::Apply(ui::Property property) {
    using ui::Property;
    switch (property) {
        case Property::Text:
            // Compared first, so an unchanged value does not reset the cursor and selection.
            if (!syncing_ && text_->text() != ToQt(model_.Text())) {
                text_->setText(ToQt(model_.Text()));
            }
            break;
        case Property::Items:
            FillList();
            break;
        case Property::ListIndex:
            // setCurrentIndex does not emit activated, so this never loops back into JCombo_Click.
            list_->setCurrentIndex(model_.ListIndex());
            break;
        case Property::Font:
            // The model font is merged into the box's current font, then LayOut reads the model's
            // sizes again.
            text_->setFont(ToQFont(text_->font(), model_.Font()));
            LayOut();
            break;
        case Property::ForeColor:
        case Property::BackColor: {
            // Both colours are set together, whichever one changed; update repaints the background
            // outside the text box as well.
            QPalette palette = text_->palette();
            palette.setColor(QPalette::Text, ToQColor(model_.ForeColor()));
            palette.setColor(QPalette::Base, ToQColor(model_.BackColor()));
            text_->setPalette(palette);
            update();
            break;
        }
        case Property::TextEnabled:
            text_->setEnabled(model_.TextEnabled());
            break;
        case Property::Locked:
            text_->setReadOnly(model_.Locked());
            break;
        case Property::MaxLength:
            // A MaxLength of 0 or less means no limit in the model, so the box gets 32767 instead.
            text_->setMaxLength(model_.MaxLength() > 0 ? model_.MaxLength() : 32767);
            break;
        case Property::ButtonPicture:
            button_->update();
            break;
        case Property::BorderColor:
            update();
            break;
        case Property::DroppedDown:
            // Acts only where model and view disagree: opens a hidden list when the model drops
            // down, and closes a visible one, cancelling any pending opening, when the model folds
            // up.
            if (model_.DroppedDown() && !list_->view()->isVisible()) {
                // Shown while the button is held, the list would take the release as a
                // click outside it and fold up again: it waits for the release.
                if ((QGuiApplication::mouseButtons() & Qt::LeftButton) != 0) {
                    list_pending_ = true;
                } else {
                    list_->showPopup();
                }
            } else if (!model_.DroppedDown()) {
                list_pending_ = false;
                if (list_->view()->isVisible()) {
                    list_->hidePopup();
                }
            }
            break;
        default:
            break;
    }
}

void XPComboWidget::ShowPendingList() {
    // The model is asked again, as it may have folded up between press and release; the flag is
    // cleared either way, so a later release opens nothing.
    if (list_pending_ && model_.DroppedDown()) {
        list_->showPopup();
    }
    list_pending_ = false;
}

void XPComboWidget::LayOut() {
    // Example: a 1800 x 315-twip control with ButtonLeft 1500 gives width 120 and height 21, a 19
    // x 19 button at x 100, and the list strip at y 21.
    const int width = model_.Width() / kTwipsPerPixel;
    const int height = model_.Height() / kTwipsPerPixel;
    // The standard combo box only lends its list, which drops down under its own rectangle:
    // a one-pixel strip along the control's lower edge, clipped away, puts it right there.
    list_->setGeometry(0, height, width, 1);
    button_->setGeometry(model_.ButtonLeft() / kTwipsPerPixel, 1,
                         width - model_.ButtonLeft() / kTwipsPerPixel - 1, height - 2);
    // A TextTop under one pixel is raised to 1, so the text never covers the top border.
    const int text_top = std::max(1, model_.TextTop() / kTwipsPerPixel);
    text_->setGeometry(kTextLeft, text_top, model_.TextWidth() / kTwipsPerPixel,
                       height - text_top - 2);
}

void XPComboWidget::resizeEvent(QResizeEvent*) {
    LayOut();
}

void XPComboWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the back colour, then draws a one-pixel frame; adjusted(0, 0, -1, -1) keeps its right
    // and bottom lines inside the widget.
    painter.fillRect(rect(), ToQColor(model_.BackColor()));
    painter.setPen(ToQColor(model_.BorderColor()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The text box's keys are the control's keys.
bool XPComboWidget::eventFilter(QObject* watched, QEvent* event) {
    // Each key event of the text box is mirrored to the model, and the base result is returned, so
    // the text box still handles the key itself.
    if (watched == text_) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            // Shift, Ctrl and Alt become the model's bits: Ctrl+Shift gives kShiftKey | kCtrlKey.
            const int shift = (key.modifiers() & Qt::ShiftModifier ? ui::kShiftKey : 0) |
                              (key.modifiers() & Qt::ControlModifier ? ui::kCtrlKey : 0) |
                              (key.modifiers() & Qt::AltModifier ? ui::kAltKey : 0);
            if (event->type() == QEvent::KeyPress) {
                RunStep([&] { model_.KeyDown(key.key(), shift); });
                // KeyPress follows only when the key produced text, coded as its first UTF-16
                // unit: 'a' sends 97, an arrow key sends none.
                if (!key.text().isEmpty()) {
                    RunStep([&] { model_.KeyPress(static_cast<int>(key.text().at(0).unicode())); });
                }
            } else {
                RunStep([&] { model_.KeyUp(key.key(), shift); });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velloro::gui
