#include "gui/qt_background_work.h"

#include <QMetaObject>
#include <utility>

namespace velloro::gui {

QtBackgroundWork::~QtBackgroundWork() {
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void QtBackgroundWork::run(std::function<std::string()> work,
                           std::function<void(std::string result)> done) {
    threads_.emplace_back([this, work = std::move(work), done = std::move(done)]() mutable {
        std::string result;
        try {
            result = work();
        } catch (...) {
            result.clear();  // a failed piece of work hands over nothing
        }
        // Queued to this object's thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(
            this,
            [done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace velloro::gui
