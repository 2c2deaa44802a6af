#include "SteadyScrollBar.h"

#include <QStyleOptionSlider>

TSteadyScrollBar::TLook TSteadyScrollBar::Look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        option.state,
        option.activeSubControls,
        option.minimum == option.maximum,
        option.sliderPosition == option.minimum,
        option.sliderPosition == option.maximum};
}

void TSteadyScrollBar::sliderChange(SliderChange change) {
    if (change == SliderOrientationChange || !FPainted) {
        QScrollBar::sliderChange(change);
        return;
    }
    // Decided once the changes of the moment are over: a view that grows sets the range first
    // and the value after it, and only the look after both counts.
    if (FCheckPending)
        return;
    FCheckPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FCheckPending = false;
            if (!FPainted || *FPainted != Look())
                update();
        },
        Qt::QueuedConnection);
}

void TSteadyScrollBar::paintEvent(QPaintEvent* event) {
    FPainted = Look();
    QScrollBar::paintEvent(event);
}
