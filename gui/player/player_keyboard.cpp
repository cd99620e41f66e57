/*
 * Turns plain key presses anywhere in the application into player keys for the key handler,
 * through an application-wide event filter. Keys count only while the main window or some
 * full-screen window is active and focus is neither in a text-taking field nor inside a web page.
 * Clicks outside web pages pull focus back from a web page to the main window, and a full-screen
 * window hiding reactivates the main window. Construction focuses the main window and installs the
 * filter; destruction removes it.
 */
#include "gui/player/player_keyboard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <optional>

#include "player/playback/player_keys.h"

namespace velloro::gui {

namespace {

std::optional<PlayerKey> PlayerKeyOf(int key) {
    switch (key) {
        case Qt::Key_Space:
            return PlayerKey::Space;
        case Qt::Key_Left:
            return PlayerKey::Left;
        case Qt::Key_Right:
            return PlayerKey::Right;
        case Qt::Key_Up:
            return PlayerKey::Up;
        case Qt::Key_Down:
            return PlayerKey::Down;
        case Qt::Key_F:
            return PlayerKey::F;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return PlayerKey::Enter;
        case Qt::Key_Escape:
            return PlayerKey::Escape;
        case Qt::Key_M:
            return PlayerKey::M;
        case Qt::Key_PageUp:
            return PlayerKey::PageUp;
        case Qt::Key_PageDown:
            return PlayerKey::PageDown;
        default:
            return std::nullopt;
    }
}

// Walks up the parent chain, so any widget nested inside a web view counts; a null widget gives
// false.
bool InWebPage(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget->inherits("QWebEngineView")) {
            return true;
        }
    }
    return false;
}

// A non-editable combo box is not counted, so player keys still work while one has focus.
bool TakesText(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
        qobject_cast<const QPlainTextEdit*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget)) {
        return true;
    }
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    return combo != nullptr && combo->isEditable();
}

}  // namespace

PlayerKeyboard::PlayerKeyboard(QWidget& mainWindow, PlayerKeys& keys)
    : mainWindow_(mainWindow), keys_(keys) {
    mainWindow_.setFocusPolicy(Qt::StrongFocus);
    mainWindow_.setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
}

PlayerKeyboard::~PlayerKeyboard() {
    qApp->removeEventFilter(this);
}

bool PlayerKeyboard::keysAreOurs() const {
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr ||
        (active != &mainWindow_ && !active->windowState().testFlag(Qt::WindowFullScreen))) {
        return false;
    }
    const QWidget* focus = QApplication::focusWidget();
    return !TakesText(focus) && !InWebPage(focus);
}

bool PlayerKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Only clicks in the main window outside web pages and text fields take focus back from a
        // web page; returning false lets the click reach the widget as usual.
        if (widget->window() == &mainWindow_ && !InWebPage(widget) && !TakesText(widget) &&
            InWebPage(QApplication::focusWidget())) {
            mainWindow_.setFocus(Qt::MouseFocusReason);
        }
        return false;
    }
    // Leaving full screen gives the keys back to the main window, also where no window
    // manager activates it.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget != &mainWindow_ && widget->isFullScreen() &&
            mainWindow_.isVisible()) {
            mainWindow_.activateWindow();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift alone does not exclude a key; presses with Control, Alt or Meta are left to other
    // handlers.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return false;
    }
    const std::optional<PlayerKey> playerKey = PlayerKeyOf(key->key());
    if (!playerKey || !keysAreOurs()) {
        return false;
    }
    // The handler's answer decides whether the press is consumed or still goes on to the focused
    // widget.
    return keys_.KeyDown(*playerKey, key->isAutoRepeat());
}

}  // namespace velloro::gui
