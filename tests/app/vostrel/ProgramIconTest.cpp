#include "ProgramIcon.h"
#include "IconPixels.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <gtest/gtest.h>

// The icon's pixels are made when the program is built; each size must be the drawing as the
// toolkit renders it at that size, and nothing else.
TEST(ProgramIcon, EverySizeIsTheDrawingRenderedAtThatSize) {
    QSvgRenderer svg(QStringLiteral(":/icons/vostrel.svg"));
    ASSERT_TRUE(svg.isValid());
    const QIcon icon = ProgramIcon();
    QList<QSize> sizes;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        sizes.append(QSize(size, size));
        QPixmap drawn(size, size);
        drawn.fill(Qt::transparent);
        QPainter p(&drawn);
        svg.render(&p);
        p.end();
        const QImage expected = drawn.toImage();
        EXPECT_EQ(icon.pixmap(size, size).toImage(), expected) << size;
        EXPECT_EQ(IconPixels("program", size), expected) << size;
    }
    EXPECT_EQ(icon.availableSizes(), sizes);
    EXPECT_TRUE(IconPixels("program", 20).isNull());
    EXPECT_TRUE(IconPixels("nothing", 16).isNull());
}
