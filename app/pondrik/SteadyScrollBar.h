#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>

#include <optional>

// A scroll bar that is painted again only when it would look different. The protocol's range
// grows with every key, but its handle moves by a pixel only now and then; a tall bar costs far
// more to paint than the line that was added.
class TSteadyScrollBar : public QScrollBar {
    Q_OBJECT

public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style's picture of the bar depends on.
    struct TLook {
        QRect Slider;
        QStyle::State State;
        QStyle::SubControls Active;
        bool Empty, AtMinimum, AtMaximum;
        bool operator==(const TLook&) const = default;
    };
    TLook Look() const;

    std::optional<TLook> FPainted;
    bool FCheckPending = false;
};
