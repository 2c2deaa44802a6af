#pragma once

#include "editor/Stepping.h"
#include "view/StepMarks.h"

#include <QDockWidget>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;

// The "Ablauf" panel beside the canvas: the routine of the step shown, as pseudo-code with its
// line lit and the condition's value, the local pointers, the call stack ("Aufrufkeller"), the
// output so far, and the controls of the run. It only shows the run; every control is handed to
// the window, which asks the editor.
class TStepPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit TStepPanel(QWidget* parent = nullptr);

    // Fills the panel from the run; names: the model, for the pointers' names.
    void Show(const TStepping& s, const TModelState& names);
    // The speed of "Abspielen": milliseconds between two steps.
    int Interval() const;
    bool Playing() const;
    void SetPlaying(bool on);

    QLabel* L_Routine;
    QListWidget* LB_Zeilen;
    QLabel* L_Lokale;
    QListWidget* LB_Keller;
    QLabel* L_Ausgabe;
    QLabel* L_Schrittzahl;
    QSpinBox* SE_Schritt;
    QPushButton* B_Anfang;
    QPushButton* B_Zurueck;
    QPushButton* B_Vor;
    QPushButton* B_Ende;
    QPushButton* B_Abspielen;
    QSlider* TB_Tempo;
    QPushButton* B_Kopieren;
    QPushButton* B_Speichern;
    QPushButton* B_Abbrechen;
    QTimer* Timer; // "Abspielen"
    // The background of the line run.
    static constexpr QRgb LitColour = qRgb(255, 220, 90);

signals:
    void StepChosen(int n); // the spin box: go to step n

private:
    static QString LineText(const TRoutineText& routine, std::size_t k, const TStep* step);
    void Light(QListWidgetItem* item, const QString& text, bool on);

    const TRoutineText* ShownRoutine = nullptr;
    int LitLine = -1;
};

// The local pointers of the step shown, drawn over the canvas where PlaceStepMarks put them, as
// marked pointers with arrows to their components. It lets every mouse event through.
class TStepOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TStepOverlay(QWidget* canvas);

    // The name's width in the marks' font, for PlaceStepMarks.
    int NameWidth(const std::string& utf8) const;
    // Shows the placed marks; none hides the overlay.
    void SetMarks(std::vector<TStepMark> marks);
    const std::vector<TStepMark>& Marks() const { return Shown; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<TStepMark> Shown;
};
