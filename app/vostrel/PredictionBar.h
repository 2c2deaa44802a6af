#pragma once

#include "editor/Prediction.h"

#include <QDockWidget>

class QLabel;
class QPushButton;

// The bar above the canvas while a prediction runs: the question and "Ausführen" while the
// learner builds the prediction, then the summary of the marks with the way into the steps. It
// shows the prediction as the editor holds it and hands its buttons on as signals.
class TPredictionBar : public QDockWidget {
    Q_OBJECT

public:
    explicit TPredictionBar(QWidget* parent);
    // Shown while a prediction is built or its result is marked, hidden otherwise. steps: the
    // step-by-step run can be opened.
    void Show(const TPredictionState& p, bool steps);

    QLabel* L_Vorhersage;
    QPushButton* B_Ausfuehren;
    QPushButton* B_Abbrechen;
    QPushButton* B_Schritte;
    QPushButton* B_Weiter;

signals:
    void RunClicked();
    void CancelClicked();
    void StepsClicked();
    void CloseClicked();
};
