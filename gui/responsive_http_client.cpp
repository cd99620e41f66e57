#include "gui/responsive_http_client.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <thread>

namespace velloro::gui {

HttpResponse ResponsiveHttpClient::send(const HttpRequest& request) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        return inner_.send(request);
    }
    // Progress callbacks would run on the sending thread: the request goes as it is only
    // when it has none.
    if (request.onProgress || request.onBody) {
        return inner_.send(request);
    }
    HttpResponse response;
    std::exception_ptr failure;
    QEventLoop waiting;
    std::thread sender([&] {
        try {
            response = inner_.send(request);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    sender.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return response;
}

}  // namespace velloro::gui
