// The least a window with web panes could be: one top-level window holding a bare web
// view per address given, nothing else. The memory row of bench/run sets it next to the
// player. Prints "loaded" once every view has finished its first load.
//
//   bare_web_views <address>...

#include <QApplication>
#include <QGridLayout>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList addresses = QApplication::arguments().mid(1);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare web views"));
    auto* grid = new QGridLayout(&window);  // owned by the window
    int waiting = static_cast<int>(addresses.size());
    for (int i = 0; i < addresses.size(); ++i) {
        auto* view = new QWebEngineView(&window);  // owned by the window
        grid->addWidget(view, i / 3, i % 3);
        QObject::connect(view, &QWebEngineView::loadFinished, view, [&waiting, view] {
            QObject::disconnect(view, &QWebEngineView::loadFinished, nullptr, nullptr);
            if (--waiting == 0) {
                std::puts("loaded");
                std::fflush(stdout);
            }
        });
        view->load(QUrl(addresses[i]));
    }
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
