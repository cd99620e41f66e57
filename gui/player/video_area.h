#pragma once
// The video in the main window. The player host is laid out taller than its frame (the
// layout leaves room for a tool bar the control once carried at its bottom), so the
// video surface is fitted to the part of the host a user can see: inside the frame and
// above the status strip. mpv centres the picture in that part; full screen shows it whole.
// The control's advert page lies over the same part while the control has no picture
// (before the first frame of an item, after a stop).

#include <QObject>
#include <QRect>

class QWebEngineView;
class QWidget;

namespace velloro {
class MpvPlayerControl;
}

namespace velloro::gui {

// The part of a host a user can see, in the host's coordinates: `host` and `strip` are
// geometries in the frame's coordinates, `frame` the frame's own rectangle there. A strip
// that is hidden or lies beside the host cuts nothing.
QRect VisiblePartOfHost(const QRect& host, const QRect& frame, const QRect& strip,
                        bool stripVisible);

class VideoArea final : public QObject {
  public:
    // `statusStrip` is the strip under the video, a sibling of `host` (may be null).
    VideoArea(QWidget& host, QWidget* statusStrip, MpvPlayerControl& control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fitToVisiblePart();
    void showAdvertWhileNoPicture();

    QWidget& host_;
    QWidget* statusStrip_;  // owned by the view
    MpvPlayerControl& control_;
    QWebEngineView* advert_;  // owned by the host
};

}  // namespace velloro::gui
