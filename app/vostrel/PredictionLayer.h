#pragma once

#include "view/PredictionView.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QPainter;

// The prediction laid over the canvas: ticks and crosses at the real result's heads and panels,
// the prediction's differing lines dashed and faint, its extra components as faint outlines.
// Drawn by PaintPrediction, which pictures of the canvas use too.
void PaintPrediction(QPainter& p, const TPredictionView& v, const QFont& font);

// Colours of the verdicts: green for right, red for wrong; both keep a contrast of at least 4.5
// to the button face.
QColor RightColour();
QColor WrongColour();

class TPredictionLayer : public QWidget {
public:
    explicit TPredictionLayer(QWidget* parent);
    void Apply(const TPredictionView& v);
    const TPredictionView& Shown() const { return View; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPredictionView View;
};
