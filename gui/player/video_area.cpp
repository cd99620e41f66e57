/*
 * Keeps the mpv video surface and an advert web view fitted to the on-screen part of the host
 * widget. Geometry and visibility events on the host, its frame and the status strip refit both
 * through VisiblePartOfHost, and the control's picture and advert-page signals decide whether the
 * advert lies on top.
 */
#include "gui/player/video_area.h"

#include <QEvent>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include "gui/mpv/mpv_player_control.h"

namespace velloro::gui {

QRect VisiblePartOfHost(const QRect& host, const QRect& frame, const QRect& strip,
                        bool stripVisible) {
    // Example: host 800×700 at 0,0, frame 800×600, visible strip 800×30 at y 570. The intersection
    // ends at row 599, the strip's top 570 lies below its top and within it, so the bottom becomes
    // 569 and the result is 800×570.
    QRect visible = host.intersected(frame);
    const bool stripCuts = stripVisible && !strip.isEmpty() && strip.left() < visible.right() &&
                           strip.right() > visible.left() && strip.top() > visible.top() &&
                           strip.top() <= visible.bottom();
    if (stripCuts) {
        visible.setBottom(strip.top() - 1);
    }
    return visible.isEmpty() ? QRect() : visible.translated(-host.topLeft());
}

VideoArea::VideoArea(QWidget& host, QWidget* statusStrip, MpvPlayerControl& control)
    : QObject(&host),
      host_(host),
      statusStrip_(statusStrip),
      control_(control),
      advert_(new QWebEngineView(&host)) {
    // The host becomes the surface's parent, so the geometry set later is in host coordinates.
    control.videoArea()->setParent(&host);
    // The advert is a page from the web: none of its links may start a desktop program.
    advert_->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    advert_->hide();

    host.installEventFilter(this);
    // Resizing the frame and showing, hiding or moving the strip change the visible part as much
    // as the host's own events, so all three are watched.
    if (QWidget* frame = host.parentWidget()) {
        frame->installEventFilter(this);
    }
    if (statusStrip_ != nullptr) {
        statusStrip_->installEventFilter(this);
    }
    fitToVisiblePart();
    control.videoArea()->show();

    connect(&control, &MpvPlayerControl::pictureChanged, this,
            [this](bool) { showAdvertWhileNoPicture(); });
    connect(&control, &MpvPlayerControl::advertPageChanged, this, [this](const QString& page) {
        advert_->load(QUrl(page));
        showAdvertWhileNoPicture();
    });
}

bool VideoArea::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            fitToVisiblePart();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void VideoArea::fitToVisiblePart() {
    QRect visible = host_.rect();
    if (const QWidget* frame = host_.parentWidget()) {
        // A strip under another parent has its geometry in other coordinates, so it is ignored.
        const bool stripIsSibling =
            statusStrip_ != nullptr && statusStrip_->parentWidget() == frame;
        visible = VisiblePartOfHost(host_.geometry(), frame->rect(),
                                    stripIsSibling ? statusStrip_->geometry() : QRect(),
                                    stripIsSibling && !statusStrip_->isHidden());
    }
    if (QWidget* video = control_.videoArea(); video != nullptr && video->geometry() != visible) {
        video->setGeometry(visible);
    }
    if (advert_->geometry() != visible) {
        advert_->setGeometry(visible);
    }
}

void VideoArea::showAdvertWhileNoPicture() {
    const bool show = !control_.hasPicture() && !control_.advertPage().empty();
    advert_->setVisible(show);
    if (show) {
        // Raising puts the advert above the video surface, its sibling in the host.
        advert_->raise();
    }
}

}  // namespace velloro::gui
