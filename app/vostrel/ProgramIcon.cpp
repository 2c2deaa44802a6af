#include "ProgramIcon.h"

#include "IconPixels.h"

#include <QGuiApplication>
#include <QPixmap>

QIcon ProgramIcon() {
    // The drawing in icons/vostrel.svg, rendered when the program is built (IconPixels), so the
    // picture shows wherever the program runs; the sizes cover title bars, task bars and the
    // information dialog at double density. Every size goes to the window system with each
    // window, so there are no more of them than these. Made on each call, so no pixmap outlives
    // the application.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(IconPixels("program", size)));
    return icon;
}

QIcon SharedProgramIcon() {
    const QIcon shared = QGuiApplication::windowIcon();
    return shared.isNull() ? ProgramIcon() : shared;
}
