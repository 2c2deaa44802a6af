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
    // Shown while a prediction is built or its result is marked, and in the run step by step
    // while a guess is asked or its verdict stands; hidden otherwise. steps: the step-by-step run
    // can be opened; stepping: it is open.
    void Show(const TPredictionState& p, bool steps, bool stepping);

    QLabel* L_Vorhersage;
    QPushButton* B_Ausfuehren;
    QPushButton* B_Abbrechen;
    QPushButton* B_Schritte;
    QPushButton* B_Weiter;
    QPushButton* B_Komponente; // a guess before a step: the list of answers
    QPushButton* B_Nil;
    QPushButton* B_Undefiniert;

signals:
    void RunClicked();
    void CancelClicked();
    void StepsClicked();
    void CloseClicked();
    void ChooseClicked();
    void NilClicked();
    void UndefinedClicked();
};
