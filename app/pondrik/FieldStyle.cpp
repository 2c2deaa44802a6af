/*
 * Speeds up repaints of the input field by copying its background from a cached picture of the
 * frame panel. Make wraps a fresh instance of the application's style; drawPrimitive draws through
 * it directly unless only the text area is being repainted. The picture, its key and its opacity
 * result are renewed together when the key changes.
 */
#include "FieldStyle.h"

#include "InputEdit.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>

TFieldStyle* TFieldStyle::Make() {
    // QProxyStyle takes ownership of its base, so it gets an instance of its own rather than the
    // application's.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    return base ? new TFieldStyle(base) : nullptr;
}

void TFieldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    const auto* field = qobject_cast<const TInputEdit*>(widget);
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // The copy is pixel for pixel, so scaled, transformed or blended painting goes the ordinary
    // way.
    if (element != PE_PanelLineEdit || !field || !frame || !field->PaintsOnlyText() ||
        painter->device()->devicePixelRatio() != 1 ||
        painter->transform().type() != QTransform::TxNone || painter->opacity() != 1 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // From widget to picture coordinates: with the frame at (2,1), a text area at (6,4) becomes
    // (4,3).
    const QRect textArea = field->TextArea().translated(-frame->rect.topLeft());
    const TKey key{frame->rect.size(),   frame->state,     frame->palette.cacheKey(),
                   frame->direction,     frame->lineWidth, frame->midLineWidth,
                   int(frame->features), textArea};
    if (FKey != key) {
        FKey = key;
        FPanel = QImage(frame->rect.size(), QImage::Format_ARGB32_Premultiplied);
        FPanel.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTo(0, 0);
        QPainter p(&FPanel);
        QProxyStyle::drawPrimitive(element, &atOrigin, &p, widget);
        p.end();
        // Where the style covered every pixel, its picture does not depend on what lay beneath.
        FTextAreaOpaque = FPanel.rect().contains(textArea);
        // The containment test above keeps these row and column reads inside the picture.
        for (int y = textArea.top(); FTextAreaOpaque && y <= textArea.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(FPanel.constScanLine(y));
            for (int x = textArea.left(); x <= textArea.right(); ++x)
                if (qAlpha(line[x]) != 255) {
                    FTextAreaOpaque = false;
                    break;
                }
        }
    }
    if (!FTextAreaOpaque) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->drawImage(frame->rect.topLeft() + textArea.topLeft(), FPanel, textArea);
}
