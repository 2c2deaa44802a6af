/*
 * Checks the canvas in both directions: how it shows a screen state handed to Apply, and which
 * signals it sends for mouse and keys. Most tests change the model M and call Show(), which
 * refreshes the screen state S from it and applies that; some edit S directly and call Apply
 * themselves, as a drag does. Looks are judged by the pixels of a picture, repaint costs by
 * recorded paint events and meters. Where repaints are measured, earlier paints must first be
 * flushed with processEvents, or they would be counted with the change under test.
 */
#include "CanvasFixture.h"
#include "PanelWidgets.h"
#include "testsupport/ui/PaintMeter.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CanvasTest : public TCanvasFixture {
protected:
    // Dark pixels inside a rectangle of the canvas.
    int DarkPixels(const QImage& img, QRect r) {
        int n = 0;
        // right() and bottom() of a QRect name the last column and row inside it, so the loops
        // need <= to cover the whole rectangle.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) < 80)
                    ++n;
        return n;
    }

    // Mouse events sent to the native window pass through Qt's own delivery, which picks the
    // widget under the position and keeps it for the gesture. Events sent straight to a widget
    // would skip that.
    QWindow* Window() { return Canvas.windowHandle(); }
};

// What a change of the line alone repaints, as the canvas asks for it.
QRegion RegionOf(const TArrowView& a) {
    TRepaintArea area;
    area.Reset(LineBox(a));
    area.AddLine(a);
    return ToRegion(area.Rects({}));
}

} // namespace

TEST_F(CanvasTest, ButtonsAndDotsReportTheirPanel) {
    M.Pointer(4).InUse = 1;
    Place(7, 300, 100, 4);
    Show();
    QSignalSpy plus(&Canvas, &TCanvas::PlusClicked);
    QSignalSpy minus(&Canvas, &TCanvas::MinusClicked);
    QSignalSpy pointerDot(&Canvas, &TCanvas::PointerDotPressed);
    QSignalSpy successorDot(&Canvas, &TCanvas::SuccessorDotPressed);
    QSignalSpy pressed(&Canvas, &TCanvas::ItemPressed);

    QTest::mouseClick(Canvas.PlusButton(4), Qt::LeftButton);
    QTest::mouseClick(Canvas.MinusButton(2), Qt::LeftButton);
    // Pressed with the right button on purpose: a dot reports that one too, not just the left.
    QTest::mouseClick(Canvas.PointerDot(3), Qt::RightButton);
    QTest::mouseClick(Canvas.SuccessorDot(7, 1), Qt::LeftButton);

    ASSERT_EQ(plus.count(), 1);
    EXPECT_EQ(plus[0][0].toInt(), 4);
    ASSERT_EQ(minus.count(), 1);
    EXPECT_EQ(minus[0][0].toInt(), 2);
    ASSERT_EQ(pointerDot.count(), 1);
    EXPECT_EQ(pointerDot[0][0].toInt(), 3);
    ASSERT_EQ(successorDot.count(), 1);
    // This signal carries two numbers: the component, 7, and which of its successors the dot
    // belongs to, 1.
    EXPECT_EQ(successorDot[0][0].toInt(), 7);
    EXPECT_EQ(successorDot[0][1].toInt(), 1);
    EXPECT_EQ(pressed.count(), 0); // a dot press starts no drag
}

TEST_F(CanvasTest, TypingReportsWindows1252BytesOfAtMostTenCharacters) {
    Place(2, 300, 100, 1);
    Show();
    QSignalSpy edited(&Canvas, &TCanvas::ContentEdited);
    QLineEdit* field = Canvas.ContentField(2);
    ASSERT_TRUE(field->isEnabled());
    for (const QChar ch : QStringLiteral("Bär€abcdefghij")) {
        // The field goes by the text of the event, so one key code serves for characters such as
        // "ä" and "€" as well.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &key);
    }
    // Fourteen characters are sent. The first ten, "Bär€abcdef", each report an edit; "g" to "j"
    // find the field full and report nothing.
    ASSERT_EQ(edited.count(), 10);
    EXPECT_EQ(edited.last()[0].toInt(), 2);
    // In Windows-1252 "ä" is the byte E4 and "€" the byte 80. The literal is split because
    // "abcdef" are hex digits and would otherwise be read as part of the \x80 escape.
    EXPECT_EQ(edited.last()[1].toByteArray(), QByteArray("B\xE4r\x80"
                                                         "abcdef"));

    // Showing a stored content is no edit of the learner's.
    M.Component(2).Content = "neu";
    Show();
    EXPECT_EQ(field->text(), QStringLiteral("neu"));
    EXPECT_EQ(edited.count(), 10);
}

TEST_F(CanvasTest, ContentFieldOfAComponentReachedOnlyByLinksIsDisabled) {
    Place(1, 300, 100, 1);
    Place(2, 450, 100);
    // Component 2 was placed without a pointer, so this link is the only way to it.
    M.Successor(1, 1) = 2;
    Show();
    EXPECT_TRUE(Canvas.ContentField(1)->isEnabled());
    EXPECT_FALSE(Canvas.ContentField(2)->isEnabled());
}

TEST_F(CanvasTest, RefreshShowsTheStoredContentAfterTypingWasUndone) {
    Place(2, 300, 100, 1);
    Show();
    QTest::keyClicks(Canvas.ContentField(2), QStringLiteral("xy"));
    // The model never took the keys (as after an undo): the field follows the model.
    Show();
    // The model's content was empty at both calls of Show(). An Apply that skipped contents
    // unchanged since the last call would leave "xy" standing, so the field's own text has to
    // count.
    EXPECT_EQ(Canvas.ContentField(2)->text(), QString());
}

TEST_F(CanvasTest, HoverAndRightClickNameThePanel) {
    Place(5, 300, 100, 1);
    Show();
    QSignalSpy pointerHover(&Canvas, &TCanvas::PointerPanelHovered);
    QSignalSpy componentHover(&Canvas, &TCanvas::ComponentPanelHovered);
    QSignalSpy menu(&Canvas, &TCanvas::PointerPanelContextMenu);

    // Both positions lie just inside the edge of their panel: a component panel is 73 by 49
    // pixels, so (70, 45) is near its lower right corner.
    QTest::mouseMove(Window(), QPoint(M.Pointer(2).X + 70, M.Pointer(2).Y + 2));
    QTest::mouseMove(Window(), QPoint(300 + 70, 100 + 45));
    // A move may be reported more than once, so only the last report is compared.
    ASSERT_GE(pointerHover.count(), 1);
    EXPECT_EQ(pointerHover.last()[0].toInt(), 2);
    ASSERT_GE(componentHover.count(), 1);
    EXPECT_EQ(componentHover.last()[0].toInt(), 5);

    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(60, 5), QPoint(500, 400));
    QApplication::sendEvent(Canvas.PointerPanel(3), &e);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu[0][0].toInt(), 3);
    // The signal passes on the event's global position, not the (60, 5) inside the panel.
    EXPECT_EQ(menu[0][1].toPoint(), QPoint(500, 400));
}

TEST_F(CanvasTest, PressOnAPanelKeepsTheGestureWhileThePanelIsHidden) {
    Place(3, 300, 100, 1);
    Show();
    QSignalSpy pressed(&Canvas, &TCanvas::ItemPressed);
    QSignalSpy moved(&Canvas, &TCanvas::ItemMoved);
    QSignalSpy released(&Canvas, &TCanvas::ItemReleased);
    // The drag hides the pressed panel at once; the canvas must still see the mouse.
    QObject::connect(&Canvas, &TCanvas::ItemPressed, &Canvas, [this] {
        // Changes S rather than M, so the model still has the component in use while its panel is
        // off the screen.
        S.Component(3).Visible = false;
        Canvas.Apply(S);
    });

    QTest::mousePress(Window(), Qt::LeftButton, Qt::ControlModifier, QPoint(340, 130));
    QTest::mouseMove(Window(), QPoint(400, 200));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::ControlModifier, QPoint(410, 210));

    ASSERT_EQ(pressed.count(), 1);
    const auto item = pressed[0][0].value<TCanvasItem>();
    EXPECT_EQ(item, (TCanvasItem{TCanvasItemKind::ComponentPanel, 3, 0}));
    EXPECT_EQ(pressed[0][1].toPoint(), QPoint(340, 130));
    EXPECT_TRUE(pressed[0][3].value<Qt::KeyboardModifiers>() & Qt::ControlModifier);
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.first()[1].toPoint(), QPoint(400, 200));
    ASSERT_EQ(released.count(), 1);
    // The release names the item that was pressed, although (410, 210) lies outside the place
    // where its panel stood.
    EXPECT_EQ(released[0][0].value<TCanvasItem>(), item);
    EXPECT_EQ(released[0][1].toPoint(), QPoint(410, 210));
    // Still hidden after the release, and at its full size when shown again.
    EXPECT_TRUE(Canvas.ComponentPanel(3)->isHidden());
    S.Component(3).Visible = true;
    Canvas.Apply(S);
    EXPECT_EQ(Canvas.ComponentPanel(3)->size(), QSize(73, 49));
}

TEST_F(CanvasTest, OverlappingHeadsAnswerInDrawingOrder) {
    M.Pointer(1).InUse = 1;
    M.Pointer(2).InUse = 1;
    Place(4, 300, 100, 1);
    M.Pointer(2).Target = 4;
    Show();
    // A head sits 13 pixels left of its component's panel and 36 below its top; 5 more in each
    // direction lead to its middle, here (292, 141). Both pointers lead to component 4, so their
    // heads cover each other exactly.
    const QPoint centre(300 - 13 + 5, 100 + 36 + 5);
    const int head1 = PointerHeadIndex(1);
    const int head2 = PointerHeadIndex(2);
    // Before anything is raised, the head of the higher pointer number lies on top.
    EXPECT_EQ(Canvas.ItemAt(centre), (TCanvasItem{TCanvasItemKind::PointerHead, 2, 0}));

    RaiseHead(S, head1);
    Canvas.Apply(S);
    EXPECT_EQ(Canvas.ItemAt(centre), (TCanvasItem{TCanvasItemKind::PointerHead, 1, 0}));
    // The second argument leaves one head out of the search, so the head beneath it answers.
    EXPECT_EQ(Canvas.ItemAt(centre, head1), (TCanvasItem{TCanvasItemKind::PointerHead, 2, 0}));
    QSignalSpy pressed(&Canvas, &TCanvas::ItemPressed);
    QTest::mousePress(Window(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<TCanvasItem>().No, 1);

    // Reverses the order: head 1 goes down and head 2 up, and the hit test must follow the new
    // order after Apply.
    LowerHead(S, head1);
    RaiseHead(S, head2);
    Canvas.Apply(S);
    EXPECT_EQ(Canvas.ItemAt(centre).No, 2);
    // Panels lie above the heads, the background around them.
    EXPECT_EQ(Canvas.ItemAt(QPoint(310, 110)).Kind, TCanvasItemKind::ComponentPanel);
    EXPECT_EQ(Canvas.ItemAt(QPoint(700, 500)).Kind, TCanvasItemKind::Background);
}

TEST_F(CanvasTest, LostMemoryPanelIsPaintedRed) {
    Place(1, 300, 100, 1);
    Place(2, 300, 300); // nothing leads to it
    Show();
    const QImage img = Picture();
    // Red between the stripes of its hatch.
    int red = 0;
    for (int x = 300 + 20; x < 300 + 50; ++x)
        red += img.pixelColor(x, 300 + 42) == QColor(Qt::red) ? 1 : 0;
    // Thirty pixels of one row are sampled. More than ten must be pure red, which leaves room for
    // the stripes wherever they fall.
    EXPECT_GT(red, 10);
    // Component 1 is the counterpart: a pointer leads to it, so the same part of its panel has the
    // plain button colour.
    EXPECT_EQ(img.pixelColor(300 + 36, 100 + 42), Canvas.palette().color(QPalette::Button));
    EXPECT_EQ(Canvas.ComponentPanel(2)->accessibleName().toStdString(),
              "Komponente 2, Inhalt leer, verloren, Next: undefiniert");
}

TEST_F(CanvasTest, ArrowIsDrawnBetweenThePanels) {
    // Use() replaces the model with a fresh one, so it has to come before any position or target
    // is set.
    Use(skTree);
    M.Pointer(1).X = 100;
    M.Pointer(1).Y = 100;
    Place(1, 100, 300, 1);
    Show();
    // From the colour dot's centre (135, 125) down to the head centre (135, 292).
    const QImage img = Picture();
    for (int y = 150; y <= 280; y += 10)
        EXPECT_LT(qGray(img.pixel(135, y)), 80) << y;
    // The line runs straight down at x = 135, so the strip from x = 150 to 189 beside it must stay
    // free of dark pixels.
    EXPECT_EQ(DarkPixels(img, QRect(150, 150, 40, 130)), 0);
}

TEST_F(CanvasTest, NilMarkStandsBesideTheHead) {
    Use(skTree);
    M.Pointer(1).Target = RefNil;
    M.Pointer(3).InUse = 1;
    Place(1, 300, 300, 3); // its head sits above the panel, nothing to its right

    Show();
    const QImage img = Picture();
    const THeadView& h1 = S.Head(PointerHeadIndex(1));
    const THeadView& h3 = S.Head(PointerHeadIndex(3));
    // The area starts 12 pixels right of the head's left edge, past the head, so that its black
    // outline is not taken for the mark.
    const QRect beside1(h1.X + 12, h1.Y, 20, 12);
    EXPECT_GT(DarkPixels(img, beside1), 5);
    EXPECT_EQ(DarkPixels(img, QRect(h3.X + 12, h3.Y, 20, 12)), 0); // attached: no mark
    // The head itself is filled in the pointer colour (its centre carries the line).
    EXPECT_EQ(img.pixelColor(h1.X + 3, h1.Y + 7), QColor(0, 255, 0));
}

TEST_F(CanvasTest, ApplyTouchesTheArrowLayerOnlyWhenArrowsChange) {
    Place(1, 300, 100, 1);
    Show();
    const int before = Canvas.ArrowUpdates();
    Canvas.Apply(S);
    EXPECT_EQ(Canvas.ArrowUpdates(), before);
    M.Component(1).Content = "x"; // no arrow moves
    Show();
    EXPECT_EQ(Canvas.ArrowUpdates(), before);
    M.Pointer(1).Target = RefNil;
    Show();
    // Head, line and mark all change here, yet the arrow layer is updated once, not once for each
    // of them.
    EXPECT_EQ(Canvas.ArrowUpdates(), before + 1);
}

TEST_F(CanvasTest, MemoryTableAndPanelsFollowTheScreen) {
    Place(2, 300, 100, 1);
    // Contents are stored as Windows-1252 bytes; E4 has to come out as "ä" in the table.
    M.Component(2).Content = "K\xE4se";
    M.Successor(2, 1) = RefNil;
    Show();
    QTableWidget* grid = Canvas.MemoryGrid();
    EXPECT_TRUE(Canvas.MemoryPanel()->isHidden());
    // Row 0 holds the headings as ordinary cells, so component j stands in row j. The cells are
    // filled even while the memory panel is hidden.
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("Next"));
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("U"));
    EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("Käse"));
    EXPECT_EQ(grid->item(2, 3)->text(), QStringLiteral("NIL"));
    EXPECT_EQ(grid->columnWidth(2), 56);
    EXPECT_EQ(grid->rowHeight(5), 16); // a 15-pixel cell and the line beneath it

    S.MemoryPanel.Visible = true;
    S.MemoryPanel.X = 500;
    Canvas.Apply(S);
    EXPECT_FALSE(Canvas.MemoryPanel()->isHidden());
    EXPECT_EQ(Canvas.MemoryPanel()->pos(), QPoint(500, 32));
    EXPECT_EQ(Canvas.ItemAt(QPoint(510, 40)).Kind, TCanvasItemKind::MemoryPanel);

    EXPECT_EQ(Canvas.PointerPanel(1)->pos(), QPoint(10, 35));
    EXPECT_EQ(Canvas.ComponentPanel(2)->geometry(), QRect(300, 100, 73, 49));
    EXPECT_TRUE(Canvas.ComponentPanel(3)->isHidden());
    EXPECT_EQ(Canvas.PointerNameLabel(1)->text(), QStringLiteral("Anfang"));
    // A list component has a single successor, so the dot for a second one is not shown.
    EXPECT_TRUE(Canvas.SuccessorDot(2, 2)->isHidden());
}

TEST_F(CanvasTest, AccessibleNamesFollowTheModelNames) {
    Use(skTree);
    Place(1, 300, 200, 1);
    Show();
    EXPECT_EQ(Canvas.PointerPanel(1)->accessibleName(),
              QStringLiteral("Zeiger Baum, zeigt auf Komponente 1"));
    EXPECT_EQ(Canvas.Head(PointerHeadIndex(1))->accessibleName(),
              QStringLiteral("Kopf von Zeiger Baum, zeigt auf Komponente 1"));
    EXPECT_EQ(Canvas.ComponentPanel(1)->accessibleName(),
              QStringLiteral("Komponente 1, Inhalt leer, direkt referenziert, Links: undefiniert, "
                             "Rechts: undefiniert"));
    // Successor 1 is "Rechts" and successor 2 is "Links", although the panel's sentence reads
    // "Links" first. Mixing up the two numbers would swap the names.
    EXPECT_EQ(Canvas.SuccessorDot(1, 2)->accessibleName(),
              QStringLiteral("Punkt Links von Komponente 1"));
    EXPECT_EQ(Canvas.Head(SuccessorHeadIndex(1, 1))->accessibleName(),
              QStringLiteral("Kopf Rechts von Komponente 1, undefiniert"));

    // Renaming the pointer must reach its panel and the names of its buttons alike; the successor
    // set to NIL below is number 2, so it is "Links" that changes.
    M.PointerName(1) = "Wurzel";
    M.Component(1).Content = "7";
    M.Successor(1, 2) = RefNil;
    Show();
    EXPECT_EQ(Canvas.PlusButton(1)->accessibleName(),
              QStringLiteral("Neue Komponente für Zeiger Wurzel"));
    EXPECT_EQ(Canvas.PointerPanel(1)->accessibleName(),
              QStringLiteral("Zeiger Wurzel, zeigt auf Komponente 1"));
    EXPECT_EQ(Canvas.ComponentPanel(1)->accessibleName(),
              QStringLiteral("Komponente 1, Inhalt 7, direkt referenziert, Links: NIL, "
                             "Rechts: undefiniert"));
}

namespace {

// Records the region of every paint the canvas gets.
class TPaintRecorder : public QObject {
public:
    QRegion Painted;
    // Returning false lets the event go on to the canvas, so recording does not suppress the
    // painting. The filter sees paints of the object it is installed on, not those of its
    // children.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

TEST_F(CanvasTest, MovingOneHeadRepaintsOnlyAroundItsLineAndMark) {
    M.Pointer(1).InUse = 1;
    M.Pointer(2).InUse = 1;
    Place(3, 500, 400, 2);
    Show();
    // Flushes the paints of the first Show() before the recorder is installed, so that it sees the
    // move alone.
    QCoreApplication::processEvents();
    TPaintRecorder rec;
    Canvas.installEventFilter(&rec);

    // Pointer 1 is undefined: move its head a little, as a drag step would.
    const int h = PointerHeadIndex(1);
    S.Heads[static_cast<std::size_t>(h)].X += 30;
    S.Heads[static_cast<std::size_t>(h)].Y += 20;
    // Works out the lines anew from the moved head; without it the old line would be applied again
    // and would no longer meet the head.
    DrawArrows(M, S);
    Canvas.Apply(S);
    QCoreApplication::processEvents();

    // Guards the last check: an empty region intersects nothing and would pass although nothing
    // had been painted.
    ASSERT_FALSE(rec.Painted.isEmpty());
    const QRect painted = rec.Painted.boundingRect();
    const QRect headArea(0, 0, 200, 120); // pointer 1's panel, head, line and mark lie in here
    EXPECT_TRUE(headArea.contains(painted))
        << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height();
    // Pointer 2's line to component 3 was not touched.
    EXPECT_FALSE(rec.Painted.intersects(QRect(400, 300, 200, 200)));
}

namespace {

// What the window system shows: the backing store as the incremental paints left it, unlike
// grab(), which paints the whole widget afresh.
QImage OnScreen(QWidget& w) {
    // Both pictures of a comparison are brought to the same format, because images in different
    // formats need not compare equal even if they look alike.
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The band a line's change repaints holds every pixel the line paints, whatever its slant, width
// and direction, and stays thin along a long slanted line.
TEST(ArrowBand, CoversEveryPixelOfTheLineAndStaysThin) {
    // The table mixes flat, steep, level, upright and diagonal lines, some of them drawn
    // backwards, in widths 1 and 2. All end points fit into the 1600 by 1000 image below.
    const struct {
        int X1, Y1, X2, Y2, Width;
    } lines[] = {
        {10, 10, 1500, 900, 2}, {1500, 900, 10, 10, 2},  {10, 900, 1500, 10, 1},
        {20, 20, 900, 25, 2},   {20, 20, 25, 900, 2},    {20, 500, 900, 500, 1},
        {300, 20, 300, 900, 2}, {40, 40, 700, 700, 1},   {700, 40, 40, 700, 2},
        {5, 5, 40, 30, 2},      {100, 100, 900, 140, 1}, {400, 30, 380, 950, 1},
    };
    for (const auto& l : lines) {
        TArrowView a;
        a.Visible = true;
        a.X1 = static_cast<std::int16_t>(l.X1);
        a.Y1 = static_cast<std::int16_t>(l.Y1);
        a.X2 = static_cast<std::int16_t>(l.X2);
        a.Y2 = static_cast<std::int16_t>(l.Y2);
        a.Width = static_cast<std::uint8_t>(l.Width);
        SCOPED_TRACE(testing::Message() << l.X1 << "," << l.Y1 << " - " << l.X2 << "," << l.Y2
                                        << " width " << l.Width);
        QImage img(1600, 1000, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            std::array<TArrowView, HeadCount> arrows{};
            arrows[0] = a;
            // Painted on white with a white background, so any pixel that differs belongs to the
            // line, even one that is only faintly tinted.
            PaintArrows(p, arrows, {}, QFont(), Qt::white);
        }
        const QRegion band = RegionOf(a);
        long long drawn = 0;
        int outside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++drawn;
                    outside += band.contains(QPoint(x, y)) ? 0 : 1;
                }
        EXPECT_EQ(outside, 0);
        long long area = 0;
        // The rectangles of a QRegion do not overlap, so their areas add up to the exact size of
        // the band.
        for (const QRect& r : band)
            area += static_cast<long long>(r.width()) * r.height();
        // On short lines the margin around the ends outweighs the line, so thinness is asked only
        // of long ones. The first line paints a few thousand pixels while its bounding box holds
        // about 1.3 million, so a band as large as the box would fail.
        if (drawn > 2000) {
            EXPECT_LT(area, 5 * drawn);
        }
    }
}

// A drag step on a long slanted line: the layer repaints a thin band along the old and the new
// line, no widget is painted twice, no circle is drawn anew, and the screen ends up exactly as a
// full repaint draws it.
TEST_F(CanvasTest, ALongLineRepaintsAThinBandAndTheScreenStaysRight) {
    M.Pointer(1).InUse = 1;
    M.Pointer(1).X = 10;
    M.Pointer(1).Y = 10;
    Place(1, 650, 480, 1);
    Place(2, 300, 300);
    // Gives component 1 a line of its own besides the one from pointer 1, so each drag step below
    // changes two long or slanted lines at once.
    M.Successor(1, 1) = 2;
    Show();
    QCoreApplication::processEvents();
    // Taken after the first paint, when the circles on show have been drawn; the count must still
    // be the same after the drag steps.
    const int renders = TCircleWidget::Renders();

    for (int step = 1; step <= 4; ++step) {
        // A new meter for each step keeps the limits per step instead of adding up over the drag.
        TPaintMeter meter;
        M.Component(1).X = static_cast<std::int16_t>(M.Component(1).X + 7);
        M.Component(1).Y = static_cast<std::int16_t>(M.Component(1).Y - 5);
        Show();
        QCoreApplication::processEvents();
        EXPECT_LE(meter.MostPaintsOfOneWidget(), 1) << "step " << step;
        // The bounding box of the line alone would be some 300,000 pixels.
        EXPECT_LT(meter.TotalPixels(), 60000) << "step " << step;
    }
    EXPECT_EQ(TCircleWidget::Renders(), renders);
    auto expectScreenAsPainted = [&](const char* when) {
        // The first picture is the screen as the partial repaints left it, the second is painted
        // afresh from the canvas's present state. A leftover of an old line or a gap in a new one
        // makes them differ.
        const QImage shown = OnScreen(Canvas);
        const QImage fresh = Canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        EXPECT_TRUE(shown == fresh) << when;
    };
    expectScreenAsPainted("after the drag steps");

    // Many lines changed at once repaint their boxes; the screen is right all the same.
    for (int i = 2; i <= PointerCount; ++i)
        Place(i + 2, 100 + 80 * i, 200 + 30 * i, i);
    // Links 3 to 4, 4 to 5 and so on up to 8, which leads back to 1. The link from 1 to 2 set
    // earlier stays.
    for (int j = 3; j <= 8; ++j)
        M.Successor(j, 1) = static_cast<TComponentRef>(j == 8 ? 1 : j + 1);
    Show();
    // The lines at their first places must be on the screen before the components move; otherwise
    // both changes would be painted together and no old line would have to be erased.
    QCoreApplication::processEvents();
    // Shifts components 1 to 8 in the model before a single Show(), so the canvas gets all the
    // changed lines in one Apply.
    for (int j = 1; j <= 8; ++j)
        M.Component(j).X = static_cast<std::int16_t>(M.Component(j).X - 40);
    Show();
    QCoreApplication::processEvents();
    expectScreenAsPainted("after many lines moved");
}
