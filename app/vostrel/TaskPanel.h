#pragma once

#include "editor/TaskSession.h"

#include <QDockWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

// The panel beside the canvas while a task is open: for the learner the task's text, "Prüfen"
// and what it said, with the attempts left; for the teacher the draft with its goals. It shows
// the session as the editor holds it and hands its buttons on as signals.
class TTaskPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit TTaskPanel(QWidget* parent);
    // Shown for a task or a draft, hidden otherwise.
    void Show(const TTaskSession& lesson);

    QLabel* L_Titel;
    QTextBrowser* M_Text;
    QLabel* L_Rueckmeldung;
    QLabel* L_Versuche;
    QPushButton* B_Pruefen;
    QPushButton* B_Startmodell;
    QPushButton* B_ZielFesthalten;
    QPushButton* B_Speichern;
    QPushButton* B_Schliessen;

signals:
    void CheckClicked();
    void StartModelClicked();
    void RecordGoalClicked();
    void SaveClicked();
    void CloseClicked();
};
