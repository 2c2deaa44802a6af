#pragma once

#include "editor/Stepping.h"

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

// The local pointers of the step shown, drawn over the canvas as marked pointers with arrows to
// their components. It lets every mouse event through.
class TStepOverlay : public QWidget {
    Q_OBJECT
public:
    explicit TStepOverlay(QWidget* canvas);

    struct TLocal {
        QString Name;
        int Target;      // component 1..15, or 0 / -1 for NIL / ?
        QRect Component; // its panel on the canvas, when Target is a shown component

        friend bool operator==(const TLocal&, const TLocal&) = default;
    };
    void SetLocals(std::vector<TLocal> locals);
    const std::vector<TLocal>& Locals() const { return Shown; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Where each local's mark stands and where its arrow ends (no arrow: to == from).
    struct TPlace {
        QRect Box;
        QPoint From, To;
    };
    std::vector<TPlace> Places(const std::vector<TLocal>& locals) const;
    QRegion Painted(const std::vector<TLocal>& locals) const;

    std::vector<TLocal> Shown;
};
