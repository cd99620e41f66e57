#pragma once
// The video in the main window: the player control's video surface fills the player
// host, and the control's advert page lies over it while the control has no picture
// (before the first frame of an item, after a stop).

#include <QObject>

class QWebEngineView;
class QWidget;

namespace velloro {
class MpvPlayerControl;
}

namespace velloro::gui {

class VideoArea final : public QObject {
  public:
    VideoArea(QWidget& host, MpvPlayerControl& control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showAdvertWhileNoPicture();

    QWidget& host_;
    MpvPlayerControl& control_;
    QWebEngineView* advert_;  // owned by the host
};

}  // namespace velloro::gui
