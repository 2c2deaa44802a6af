#include "ClickPanel.h"

#include <QPainter>
#include <qdrawutil.h>

TClickPanel::TClickPanel(const QString& caption, const QColor& captionColor, QWidget* parent)
    : QAbstractButton(parent), FCaptionColor(captionColor) {
    setText(caption);
    // A panel is no tab stop; the mouse and assistive technology press it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TClickPanel::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    return caption + QSize(12, 8);
}

void TClickPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QBrush face = palette().brush(QPalette::Button);
    // Sunken while held down, so that the key visibly reacts to the press.
    qDrawShadePanel(&p, rect(), palette(), isDown(), 1, &face);
    p.setPen(FCaptionColor);
    p.drawText(rect(), Qt::AlignCenter, text());
}
