/*
 * Wraps a base style and replaces one icon, the arrow of a toolbar's overflow button, by the
 * program's own pictures. Other icons come from the base style.
 */
#include "ProgramStyle.h"

#include "IconPixels.h"

#include <QApplication>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

TProgramStyle::TProgramStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

QIcon TProgramStyle::standardIcon(StandardPixmap sp, const QStyleOption* option,
                                  const QWidget* widget) const {
    const Qt::LayoutDirection direction = option != nullptr   ? option->direction
                                          : widget != nullptr ? widget->layoutDirection()
                                                              : QGuiApplication::layoutDirection();
    const QString theme = QIcon::themeName();
    // The own arrow serves only left-to-right layouts without an icon theme beyond the fallback
    // "hicolor".
    if (sp != SP_ToolBarHorizontalExtensionButton || direction != Qt::LeftToRight ||
        !(theme.isEmpty() || theme == QStringLiteral("hicolor")))
        return QProxyStyle::standardIcon(sp, option, widget);
    // The icon is kept only when all three sizes were found; an incomplete set is dropped and
    // tried again at the next request.
    if (OverflowArrow.isNull()) {
        QIcon icon;
        for (const int width : {8, 16, 32})
            if (const QImage picture = IconPixels("toolbar-ext-h", width); !picture.isNull())
                icon.addPixmap(QPixmap::fromImage(picture));
        if (icon.availableSizes().size() != 3)
            return QProxyStyle::standardIcon(sp, option, widget);
        OverflowArrow = icon;
    }
    return OverflowArrow;
}

void UseProgramStyle() {
    // The name is read before setStyle deletes the old style; the application owns the new one.
    QApplication::setStyle(new TProgramStyle(QApplication::style()->name()));
}
