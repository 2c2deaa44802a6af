#include "ProgramIcon.h"
#include "IconPixels.h"
#include "Toolbar.h"
#include "ToolbarPictures.h"
#include "view/ScreenModel.h"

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

// So must the toolbar's own pictures: each as drawn now.
TEST(ProgramIcon, TheToolbarsDrawingsAreMadeAsTheyAreDrawn) {
    const auto same = [](const std::string& name, const QPixmap& drawn) {
        EXPECT_EQ(IconPixels(name, ToolbarPictureSize), drawn.toImage()) << name;
    };
    for (int i = 1; i <= PointerCount; ++i) {
        same(PointerPictureName(i), PointerPixmap(i, 1));
        EXPECT_EQ(PointerIcon(i).pixmap(ToolbarPictureSize).toImage(),
                  PointerPixmap(i, 1).toImage())
            << i;
    }
    for (const TStructureKind k : {skTree, skList, skQueue, skStack, skGeneralList})
        same(StructureKindPictureName(k), StructureKindPixmap(k, 1));
}
