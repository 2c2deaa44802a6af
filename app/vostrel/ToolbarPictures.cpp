/*
 * Paints the toolbar's pictures in a grid 16 units wide, with y growing downwards. Small helpers
 * for arrows, cells and nodes make up one figure per structure kind, and KindFigure picks the
 * figure. DrawnPixmap reaches higher densities through the pixmap's device pixel ratio, while
 * StructureKindPicture scales the painter to reach any size. The helpers leave their pen and brush
 * set on the shared painter, so the order of drawing calls matters.
 */
#include "ToolbarPictures.h"

#include "view/ScreenModel.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// QColor::fromRgb ignores the alpha byte, so the colour is opaque even when that byte is zero.
QColor Rgb(TRgb c) {
    return QColor::fromRgb(static_cast<QRgb>(c));
}

// Turns two copies of the backward line by 30 degrees to either side, 3.5 long, and fills the
// triangle. A tip at (15.5, 7.5) coming from (8.5, 7.5) gets its corners near (12.5, 5.75) and
// (12.5, 9.25). Only the direction of from counts, so it must differ from the tip.
void ArrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QLineF back(tip, from);
    QLineF a = back;
    a.setLength(3.5);
    a.setAngle(back.angle() + 30);
    QLineF b = back;
    b.setLength(3.5);
    b.setAngle(back.angle() - 30);
    QPainterPath path(tip);
    path.lineTo(a.p2());
    path.lineTo(b.p2());
    path.closeSubpath();
    p.fillPath(path, Qt::black);
}

void Link(QPainter& p, QPointF from, QPointF to) {
    p.setPen(QPen(Qt::black, 1.2));
    p.drawLine(from, to);
    ArrowHead(p, to, from);
}

// Edges at half units let the 1-unit pen cover whole pixels at single density: a line at 0.5 fills
// 0 to 1.
void Cell(QPainter& p, QRectF r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xE0));
    p.drawRect(r);
}

void Node(QPainter& p, QPointF centre) {
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(0x00, 0x00, 0x80));
    p.drawEllipse(centre, 1.9, 1.9);
}

// A list element: content on the left, the successor field on the right.
void Element(QPainter& p, QRectF r) {
    // The cell comes first, as its fill would cover the divider, which is also drawn with the
    // cell's pen.
    Cell(p, r);
    p.drawLine(QPointF(r.right() - 2, r.top()), QPointF(r.right() - 2, r.bottom()));
}

void DrawTree(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(8, 2.5), QPointF(3.5, 8));
    p.drawLine(QPointF(8, 2.5), QPointF(12.5, 8));
    p.drawLine(QPointF(3.5, 8), QPointF(1.5, 13.5));
    p.drawLine(QPointF(3.5, 8), QPointF(6, 13.5));
    p.drawLine(QPointF(12.5, 8), QPointF(14.5, 13.5));
    // Nodes go over the finished lines and hide their ends.
    for (const QPointF c : {QPointF(8, 2.5), QPointF(3.5, 8), QPointF(12.5, 8), QPointF(1.5, 13.5),
                            QPointF(6, 13.5), QPointF(14.5, 13.5)})
        Node(p, c);
}

void DrawList(QPainter& p) {
    Element(p, QRectF(0.5, 5.5, 6, 5));
    Element(p, QRectF(9.5, 5.5, 6, 5));
    // Starts in the middle of the first successor field (4.5 to 6.5), so it has to be drawn after
    // the cells.
    Link(p, {5.5, 8}, {9.5, 8});
}

void DrawQueue(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(3, 3.5), QPointF(13, 3.5));
    p.drawLine(QPointF(3, 12.5), QPointF(13, 12.5));
    Cell(p, QRectF(3.5, 5.5, 4, 5));
    Cell(p, QRectF(8.5, 5.5, 4, 5));
    Link(p, {16, 8}, {12.5, 8}); // in at the back
    Link(p, {3.5, 8}, {0, 8});   // out at the front
}

void DrawStack(QPainter& p) {
    for (const double y : {6.5, 9.5, 12.5})
        Cell(p, QRectF(3.5, y, 9, 2.5));
    Link(p, {8, 0.5}, {8, 5.5});
}

void DrawGeneralList(QPainter& p) {
    Cell(p, QRectF(0.5, 1.5, 4, 4));
    Cell(p, QRectF(11.5, 1.5, 4, 4));
    Cell(p, QRectF(6, 10.5, 4, 4));
    // The three links form a ring: top left to top right, down to the bottom cell and back.
    Link(p, {4.5, 3.5}, {11.5, 3.5});
    Link(p, {12.5, 5.5}, {9.5, 10.5});
    Link(p, {6.5, 10.5}, {3, 5.5});
}

// The default also takes unlisted kinds, so the result is never null and callers may call it
// unchecked.
void (*KindFigure(TStructureKind k))(QPainter&) {
    switch (k) {
    case skTree:
        return DrawTree;
    case skList:
        return DrawList;
    case skQueue:
        return DrawQueue;
    case skStack:
        return DrawStack;
    default:
        return DrawGeneralList;
    }
}

} // namespace

QPixmap DrawnPixmap(const std::function<void(QPainter&)>& draw, int scale) {
    QPixmap pm(ToolbarPictureSize * scale, ToolbarPictureSize * scale);
    // Set before painting starts, so the figures keep their 16-unit coordinates: scale 2 gives 32
    // x 32 pixels.
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return pm;
}

QPixmap PointerPixmap(int i, int scale) {
    const QColor colour = Rgb(PointerColour(i));
    return DrawnPixmap(
        [colour](QPainter& p) {
            // The colour dot of a pointer panel with its arrow.
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(colour);
            p.drawEllipse(QRectF(0.5, 3.5, 8, 8));
            // Leaves the dot at its right edge, 8.5, at the height of its centre, 7.5.
            Link(p, {8.5, 7.5}, {15.5, 7.5});
        },
        scale);
}

QPixmap StructureKindPixmap(TStructureKind k, int scale) {
    return DrawnPixmap(KindFigure(k), scale);
}

QPixmap StructureKindPicture(TStructureKind k, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing as double keeps fractions: size 24 scales by 1.5, where integers would give 1.
    p.scale(size / double(ToolbarPictureSize), size / double(ToolbarPictureSize));
    KindFigure(k)(p);
    return pm;
}

// The toolbar looks up ready-made pixels by this name, such as "pointer1", so it must match the
// name used at build time.
std::string PointerPictureName(int i) {
    return "pointer" + std::to_string(i);
}

std::string StructureKindPictureName(TStructureKind k) {
    return "kind" + std::to_string(k);
}
