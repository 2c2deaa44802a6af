#include "U_io.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pondrik"));
    TF_Taschenrechner window;
    window.show();
    return QApplication::exec();
}
