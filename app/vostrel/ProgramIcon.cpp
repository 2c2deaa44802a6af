#include "ProgramIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon ProgramIcon() {
    // Rendered here rather than through an icon plug-in, so the picture shows wherever the
    // program runs; the sizes cover title bars, task bars and the information dialog at double
    // density. Every size goes to the window system with each window, so there are no more of
    // them than these. Made on each call, so no pixmap outlives the application.
    QIcon icon;
    QSvgRenderer svg(QStringLiteral(":/icons/vostrel.svg"));
    if (!svg.isValid())
        return icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        svg.render(&p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon SharedProgramIcon() {
    const QIcon shared = QGuiApplication::windowIcon();
    return shared.isNull() ? ProgramIcon() : shared;
}
