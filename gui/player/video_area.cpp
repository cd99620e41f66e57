#include "gui/player/video_area.h"

#include <QEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "gui/mpv/mpv_player_control.h"
#include "gui/qt_text.h"

namespace velloro::gui {

VideoArea::VideoArea(QWidget& host, MpvPlayerControl& control)
    : QObject(&host), host_(host), control_(control), advert_(new QWebEngineView(&host)) {
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control.videoArea());

    // The advert is a page from the web: none of its links may start a desktop program.
    advert_->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    advert_->setGeometry(host.rect());
    advert_->hide();
    host.installEventFilter(this);

    connect(&control, &MpvPlayerControl::pictureChanged, this,
            [this](bool) { showAdvertWhileNoPicture(); });
    connect(&control, &MpvPlayerControl::advertPageChanged, this, [this](const QString& page) {
        advert_->load(QUrl(page));
        showAdvertWhileNoPicture();
    });
}

bool VideoArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &host_ && event->type() == QEvent::Resize) {
        advert_->setGeometry(host_.rect());
    }
    return QObject::eventFilter(watched, event);
}

void VideoArea::showAdvertWhileNoPicture() {
    const bool show = !control_.hasPicture() && !control_.advertPage().empty();
    advert_->setVisible(show);
    if (show) {
        advert_->raise();
    }
}

}  // namespace velloro::gui
