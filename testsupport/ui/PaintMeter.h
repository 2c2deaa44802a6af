#pragma once

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

// Counts the paint events of every widget and the pixels they were asked to paint, while it
// lives. Paints of widgets within one another all count: a panel over the arrow layer is painted
// once for the layer's region and once more as itself only if it is painted twice.
class TPaintMeter : public QObject {
public:
    TPaintMeter() { qApp->installEventFilter(this); }
    ~TPaintMeter() override { qApp->removeEventFilter(this); }

    void Reset() {
        Paints.clear();
        Pixels = 0;
    }
    // Pixels of all paint regions together since the last Reset.
    long long TotalPixels() const { return Pixels; }
    long long PaintEvents() const {
        long long n = 0;
        for (const int k : Paints)
            n += k;
        return n;
    }
    // The most paint events one widget had since the last Reset.
    int MostPaintsOfOneWidget() const {
        int most = 0;
        for (const int k : Paints)
            most = std::max(most, k);
        return most;
    }
    int PaintsOf(const QWidget* w) const { return Paints.value(w, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++Paints[watched];
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                Pixels += static_cast<long long>(r.width()) * r.height();
        }
        return false;
    }

private:
    QHash<const QObject*, int> Paints;
    long long Pixels = 0;
};
