// The yardstick of the start-up benchmark: a bare main window with a menu bar, shown as Vostrel
// shows its own, so that the toolkit's share of a start is measured on its own.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(QStringLiteral("&Beenden"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Hilfe"));
    window.resize(648, 422);
    window.showMaximized();
    return app.exec();
}
