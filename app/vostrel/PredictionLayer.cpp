/*
 * Draws a prediction from a view that already holds positions, texts and verdicts; nothing is
 * judged here. PaintPrediction goes from the ghost panels over the lines and marks to the verdict
 * signs, which come last so that nothing of the prediction covers them. It works on any painter
 * and restores its state. The widget keeps the last view and repaints when a different one is
 * applied.
 */
#include "PredictionLayer.h"

#include "ModelText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

QColor RightColour() {
    return {0x00, 0x70, 0x20};
}

QColor WrongColour() {
    return {0xC0, 0x00, 0x00};
}

namespace {

// The prediction's own colour: a grey blue, faint but legible over the grey face.
QColor GhostColour() {
    // The fourth value is the opacity: 0xB0 of 0xFF, about 69 percent.
    return {0x30, 0x50, 0xA0, 0xB0};
}

void PaintVerdict(QPainter& p, const TVerdictView& v) {
    if (!v.Visible)
        return;
    // A light disc keeps the sign legible over lines and panel edges.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xE0));
    // The disc has to hold the whole sign: the tick's far end at (4, -3) lies 5 pixels from the
    // centre, and the round cap adds 1, which stays within 6.5.
    p.drawEllipse(QPointF(v.X, v.Y), 6.5, 6.5);
    QPen pen(v.Right ? RightColour() : WrongColour(), 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath sign;
    if (v.Right) {
        sign.moveTo(v.X - 4, v.Y);
        sign.lineTo(v.X - 1, v.Y + 3);
        sign.lineTo(v.X + 4, v.Y - 3);
    } else {
        sign.moveTo(v.X - 3, v.Y - 3);
        sign.lineTo(v.X + 3, v.Y + 3);
        sign.moveTo(v.X + 3, v.Y - 3);
        sign.lineTo(v.X - 3, v.Y + 3);
    }
    p.drawPath(sign);
}

} // namespace

void PaintPrediction(QPainter& p, const TPredictionView& v, const QFont& font) {
    if (!v.Visible)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetrics fm(font);
    p.setFont(font);
    QPen ghost(GhostColour(), 1.5, Qt::DashLine);
    for (const TGhostPanelView& g : v.Panels) {
        if (!g.Visible)
            continue;
        p.setPen(ghost);
        p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0x50));
        // The half pixel and the 1 taken off the size run the middle of the stroke through the
        // outermost pixels of the panel's area: at X = 10 the left edge is drawn at 10.5.
        p.drawRect(QRectF(g.X + 0.5, g.Y + 0.5, ComponentPanelWidth - 1, ComponentPanelHeight - 1));
        p.drawText(QRect(g.X, g.Y + 4, ComponentPanelWidth, fm.height()), Qt::AlignHCenter,
                   ModelToQString(g.Content.View()));
    }
    p.setBrush(Qt::NoBrush);
    for (const TGhostLineView& l : v.Lines) {
        if (!l.Visible)
            continue;
        p.setPen(ghost);
        p.drawLine(QPointF(l.X1, l.Y1), QPointF(l.X2, l.Y2));
        p.setPen(QPen(GhostColour(), 1.5));
        p.drawEllipse(QPointF(l.X2, l.Y2), HeadSize / 2.0, HeadSize / 2.0);
    }
    p.setPen(GhostColour());
    // A mark's Y is the top of its text, but drawText at a point expects the baseline, hence the
    // ascent.
    for (const TMarkView& m : v.Marks)
        if (m.Visible)
            p.drawText(QPoint(m.X, m.Y + fm.ascent()), ModelToQString(m.Text.View()));
    for (const TVerdictView& h : v.Heads)
        PaintVerdict(p, h);
    for (const TVerdictView& c : v.Contents)
        PaintVerdict(p, c);
    p.restore();
}

TPredictionLayer::TPredictionLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt then fills no background before paintEvent, so the canvas stays visible between the
    // strokes.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void TPredictionLayer::Apply(const TPredictionView& v) {
    if (v == View)
        return;
    View = v;
    setVisible(View.Visible);
    if (View.Visible)
        raise();
    update();
}

void TPredictionLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintPrediction(p, View, font());
}
