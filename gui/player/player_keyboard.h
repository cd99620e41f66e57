#pragma once
// Hands the keys of the main window to the player's key handling: while the main window
// (or the full-screen video) is active and the focus is neither in a text field nor in a
// web page, Space, the arrows, F, Enter, Escape, M, Page Up and Page Down go to
// PlayerKeys; other keys, and keys with Ctrl, Alt or Meta, pass on. A click in the
// window outside the web pages, and leaving full screen, give the keys back to the player.
// The window takes the focus when it is first shown, so the keys work from the start.

#include <QObject>

class QWidget;

namespace velloro {
class PlayerKeys;
}

namespace velloro::gui {

class PlayerKeyboard final : public QObject {
  public:
    // Watches the whole application; `mainWindow` and `keys` must outlive it.
    PlayerKeyboard(QWidget& mainWindow, PlayerKeys& keys);
    ~PlayerKeyboard() override;
    PlayerKeyboard(const PlayerKeyboard&) = delete;
    PlayerKeyboard& operator=(const PlayerKeyboard&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keysAreOurs() const;

    QWidget& mainWindow_;
    PlayerKeys& keys_;
};

}  // namespace velloro::gui
