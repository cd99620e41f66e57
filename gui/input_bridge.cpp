#include "gui/input_bridge.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cmath>

#include "common/run_step.h"
#include "gui/qt_text.h"
#include "ui/geometry.h"

namespace velloro::gui {
namespace {

int ButtonBits(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) {
        bits |= ui::kLeftButton;
    }
    if (buttons & Qt::RightButton) {
        bits |= ui::kRightButton;
    }
    if (buttons & Qt::MiddleButton) {
        bits |= ui::kMiddleButton;
    }
    return bits;
}

int ShiftBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) {
        bits |= ui::kShiftKey;
    }
    if (modifiers & Qt::ControlModifier) {
        bits |= ui::kCtrlKey;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= ui::kAltKey;
    }
    return bits;
}

ui::FileList LocalFiles(const QMimeData* data) {
    ui::FileList files;
    if (data == nullptr) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files.push_back(FromQt(url.toLocalFile()));
        }
    }
    return files;
}

}  // namespace

InputBridge::InputBridge(QWidget& widget, ui::InputEvents& events,
                         std::function<bool()> accepts_drops, bool synthesize_click)
    : QObject(&widget),
      widget_(widget),
      events_(events),
      accepts_drops_(std::move(accepts_drops)),
      synthesize_click_(synthesize_click) {
    widget.installEventFilter(this);
}

ui::MouseEventArgs InputBridge::Args(const QMouseEvent& event, int button) const {
    const QPointF pos = event.position();
    return ui::MouseEventArgs{button, ShiftBits(event.modifiers()),
                              static_cast<int>(std::lround(pos.x() * ui::kTwipsPerPixel)),
                              static_cast<int>(std::lround(pos.y() * ui::kTwipsPerPixel))};
}

bool InputBridge::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            const auto args = Args(mouse, ButtonBits(mouse.button()));
            if (mouse.button() == Qt::LeftButton) {
                left_pressed_ = true;
            }
            RunStep([&] { events_.MouseDown(args); });
            break;
        }
        case QEvent::MouseMove: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            const auto args = Args(mouse, ButtonBits(mouse.buttons()));
            RunStep([&] { events_.MouseMove(args); });
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            const auto args = Args(mouse, ButtonBits(mouse.button()));
            const bool click = mouse.button() == Qt::LeftButton && left_pressed_ &&
                               widget_.rect().contains(mouse.position().toPoint());
            if (mouse.button() == Qt::LeftButton) {
                left_pressed_ = false;
            }
            RunStep([&] { events_.MouseUp(args); });
            if (click && synthesize_click_) {
                RunStep([&] { events_.Click(); });
            }
            break;
        }
        case QEvent::MouseButtonDblClick: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            if (mouse.button() == Qt::LeftButton) {
                RunStep([&] { events_.DblClick(); });
            }
            break;
        }
        case QEvent::Enter:
            RunStep([&] { events_.MouseEnter(); });
            break;
        case QEvent::Leave:
            RunStep([&] { events_.MouseLeave(); });
            break;
        case QEvent::DragEnter: {
            auto& drag = *static_cast<QDragEnterEvent*>(event);
            if (accepts_drops_ && accepts_drops_() && !LocalFiles(drag.mimeData()).empty()) {
                drag.acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto& drop = *static_cast<QDropEvent*>(event);
            const ui::FileList files = LocalFiles(drop.mimeData());
            if (accepts_drops_ && accepts_drops_() && !files.empty()) {
                drop.acceptProposedAction();
                RunStep([&] { events_.FilesDropped(files); });
                return true;
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace velloro::gui
