#pragma once

#include <QImage>
#include <QProxyStyle>
#include <QRect>
#include <QSize>

#include <optional>

// The application's style for the calculator's input field. While the field repaints only the
// text inside its frame, its frame and background come from a picture the style drew of them
// before: the antialiased frame costs several times what the text does.
class TFieldStyle : public QProxyStyle {
public:
    // A style like the application's, or none when that style cannot be made again by name.
    static TFieldStyle* Make();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    explicit TFieldStyle(QStyle* base) : QProxyStyle(base) {}

    // What the style's picture of the frame depends on.
    struct TKey {
        QSize Size;
        QStyle::State Widget;
        qint64 Palette;
        Qt::LayoutDirection Direction;
        int LineWidth, MidLineWidth, Features;
        QRect TextArea;
        bool operator==(const TKey&) const = default;
    };
    mutable std::optional<TKey> FKey;
    mutable QImage FPanel;
    mutable bool FTextAreaOpaque = false;
};
