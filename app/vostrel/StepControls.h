#pragma once

#include <QObject>

class QAction;
class QMenu;
class TF_Zeiger;
class TStepOverlay;
class TStepPanel;

// Operations step by step in the main window: the menu "Ablauf" with the check item
// "Schrittweise ausführen" (also at the foot of the operations menu) and the controls with their
// keys, the panel "Ablauf" beside the canvas, the local pointers over it and the lit row of the
// memory table. Each control hands its command to the editor and shows what the editor reports.
//
// Keys, as a debugger binds them: F10 a step forward, F8 a step back, Strg+F8 to the start,
// Strg+F10 to the end (the item is committed), F5 play or pause, Strg+G go to step n, Esc or
// Umschalt+F5 cancel. Umschalt+F10 stays the key of the operations menu, F9 that of "Prüfen".
class TStepControls : public QObject {
    Q_OBJECT
public:
    explicit TStepControls(TF_Zeiger& window);

    // Brings the controls, the panel, the local pointers and the memory row in line with the run.
    void Update();

    QMenu* M_Ablauf;
    QAction* SchrittweiseAusfuehren1; // the check item
    QAction* SchrittVor1;
    QAction* SchrittZurueck1;
    QAction* ZumAnfang1;
    QAction* ZumEnde1;
    QAction* Abspielen1;
    QAction* GeheZuSchritt1;
    QAction* AblaufAbbrechen1;
    QAction* AblaufKopieren1;
    QAction* AblaufSpeichern1;
    // The "Ablauf" panel, made at its first use.
    TStepPanel& Panel();
    TStepPanel* P_Ablauf = nullptr;
    TStepOverlay* P_Lokale;

private:
    template <class F> QAction* Item(const char* name, const QString& caption, F handler);
    void Play();
    void CopyProtocol();
    void SaveProtocol();

    TF_Zeiger& Window;
    int LitRow = 0; // the memory table's row lit for the step (0: none)
};
