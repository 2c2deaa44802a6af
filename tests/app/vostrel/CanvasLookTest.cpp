#include "CanvasFixture.h"
#include "PanelWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the learner sees of the canvas: panel edges, round heads, the memory table, the focus.
class CanvasLookTest : public TCanvasFixture {
protected:
    QTableWidget* Grid() { return Canvas.MemoryGrid(); }

    // Columns of a cell (in grid coordinates) that hold dark ink.
    static std::pair<int, int> InkColumns(const QImage& img, QRect cell) {
        int first = -1;
        int last = -1;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (qGray(img.pixel(x, y)) < 110) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

} // namespace

TEST_F(CanvasLookTest, PanelsShowARaisedEdgeOnEveryFace) {
    Place(1, 300, 100, 1);
    Place(2, 300, 300); // lost: red
    Show();
    const QImage img = Canvas.grab().toImage();
    for (const QRect panel :
         {QRect(10, 35, 73, 41), QRect(300, 100, 73, 49), QRect(300, 300, 73, 49)}) {
        const QPoint lightEdge = panel.topLeft() + QPoint(20, 0);
        const QPoint darkEdge(panel.left() + 20, panel.bottom());
        EXPECT_EQ(img.pixelColor(lightEdge), QColor(Qt::white)) << panel.y();
        EXPECT_LT(qGray(img.pixel(darkEdge)), 110) << panel.y();
        EXPECT_LT(qGray(img.pixel(panel.right(), panel.top() + 20)), 110) << panel.y();
    }
}

TEST_F(CanvasLookTest, HeadsAreRoundAndLeaveTheirCornersToTheBackground) {
    M.Pointer(1).Target = RefNil;
    Show();
    const THeadView& h = S.Head(PointerHeadIndex(1));
    const QImage img = Canvas.grab().toImage();
    const QColor face = Canvas.palette().color(QPalette::Button);
    EXPECT_EQ(img.pixelColor(h.X, h.Y), face);
    EXPECT_EQ(img.pixelColor(h.X + HeadSize - 1, h.Y + HeadSize - 1), face);
    // The black outline reaches the middle of each side; the fill is the pointer colour.
    EXPECT_LT(qGray(img.pixel(h.X + 5, h.Y)), 80);
    EXPECT_LT(qGray(img.pixel(h.X, h.Y + 5)), 80);
    EXPECT_EQ(img.pixelColor(h.X + 3, h.Y + 7), QColor(0, 255, 0));
    // A click on the corner goes past the head.
    EXPECT_EQ(Canvas.ItemAt(QPoint(h.X, h.Y)).Kind, TCanvasItemKind::Background);
    EXPECT_EQ(Canvas.ItemAt(QPoint(h.X + 5, h.Y + 5)).Kind, TCanvasItemKind::PointerHead);
}

TEST_F(CanvasLookTest, MemoryGridIsFilledByItsRowsWithoutScrollBars) {
    // As the learner first sees it: the table comes with the canvas's first shown panel.
    S.MemoryPanel.Visible = true;
    Canvas.Apply(S);
    QTableWidget* grid = Grid();
    EXPECT_EQ(Canvas.MemoryPanel()->size(), QSize(169, 289));
    EXPECT_EQ(grid->geometry(), QRect(9, 24, 152, 257));
    const std::array<int, 4> widths = {20, 27, 56, 49};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid->columnWidth(c), widths[static_cast<std::size_t>(c)]);
    const QWidget* viewport = grid->viewport();
    EXPECT_EQ(viewport->width(), 152);
    EXPECT_EQ(viewport->height(), 257);
    EXPECT_EQ(grid->rowHeight(0), 17); // the outer line above the headings
    EXPECT_EQ(grid->rowHeight(9), 16); // a 15-pixel cell and its line
    EXPECT_EQ(grid->rowViewportPosition(15) + grid->rowHeight(15), viewport->height());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());

    // No white strip: the bottom pixel row of the grid is the line under the last row.
    const QImage img = grid->grab().toImage();
    const QColor base = grid->palette().color(QPalette::Base);
    for (int x = 25; x < 150; x += 20)
        EXPECT_NE(img.pixelColor(x, 256), base) << x;
}

TEST_F(CanvasLookTest, EveryMemoryCellShowsItsWholeText) {
    Place(1, 300, 100, 1);
    M.Component(1).Content = "WWWWWWWWWW"; // the widest content there is
    Place(2, 300, 300);                    // lost: blotted out
    Show();
    S.MemoryPanel.Visible = true;
    Canvas.Apply(S);
    ASSERT_EQ(Grid()->item(2, 2)->text(), QStringLiteral("#############"));
    const QImage img = Grid()->grab().toImage();
    struct TCase {
        int Row;
        int Column;
    };
    for (const TCase c : {TCase{0, 0}, TCase{0, 2}, TCase{1, 2}, TCase{2, 2}, TCase{2, 3}}) {
        const QRect cell = Grid()
                               ->visualItemRect(Grid()->item(c.Row, c.Column))
                               .translated(Grid()->viewport()->pos())
                               .adjusted(0, 0, -1, -1); // without the line at the right and below
        const auto [first, last] = InkColumns(img, cell.adjusted(1, 1, -1, -1));
        ASSERT_GE(first, 0) << c.Row << "," << c.Column;
        // Ink ends before the cell's margin: nothing is cut at the cell's edge.
        EXPECT_LE(last, cell.right() - 1) << c.Row << "," << c.Column;
    }
}

TEST_F(CanvasLookTest, NewComponentTakesTheKeysAndAFieldLeavingHandsThemBack) {
    Canvas.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Canvas));
    M.Pointer(1).X = 10;
    M.Pointer(1).Y = 35;
    Place(3, 300, 300, 2); // another typable field, where the focus must not wander to
    Show();
    QObject::connect(&Canvas, &TCanvas::PlusClicked, &Canvas, [this](int i) {
        Place(1, 100, 35, i);
        Show();
    });
    QTest::mouseClick(Canvas.PlusButton(1), Qt::LeftButton);
    EXPECT_TRUE(Canvas.ContentField(1)->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    EXPECT_EQ(Canvas.ContentField(1)->text(), QStringLiteral("ab"));

    M.Pointer(1).Target = RefNil; // component 1 is lost: its field is disabled
    Show();
    EXPECT_FALSE(Canvas.ContentField(1)->hasFocus());
    EXPECT_FALSE(Canvas.ContentField(3)->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), &Canvas);

    // "+" on a pointer whose new component cannot be typed into leaves the focus alone.
    QObject::disconnect(&Canvas, &TCanvas::PlusClicked, nullptr, nullptr);
    QTest::mouseClick(Canvas.PlusButton(1), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &Canvas);
}
