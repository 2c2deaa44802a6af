#pragma once

#include "editor/EditorDialogs.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Ziel festhalten": whether the model itself is the goal, and the properties it holds, to tick.
class TF_Ziel : public QDialog {
    Q_OBJECT

public:
    explicit TF_Ziel(QWidget* parent);
    std::optional<TGoalChoice> Execute(const TModelState& m,
                                       const std::vector<TTaskProperty>& candidates);

    QCheckBox* CB_Zielmodell;
    QListWidget* LB_Eigenschaften;
    QPushButton* BB_OK;

private:
    std::vector<TTaskProperty> Candidates;
};

// "Aufgabe speichern": the task's title, text and rules.
class TF_Aufgabe : public QDialog {
    Q_OBJECT

public:
    explicit TF_Aufgabe(QWidget* parent);
    std::optional<TTaskSettingsChoice> Execute(const TTaskSettingsChoice& current);

    QLineEdit* E_Titel;
    QPlainTextEdit* E_Text;
    QCheckBox* CB_NurOperationen;
    QCheckBox* CB_Rueckgaengig;
    QSpinBox* E_Versuche;
    QComboBox* CB_Rueckmeldung;
    QLineEdit* E_Ergebnisordner;
    QPushButton* BB_OK;
};

// "Ergebnisse": one row per learner and task, sortable by every column, and the files of the
// folder that are no results with the reason.
class TF_Ergebnisse : public QDialog {
    Q_OBJECT

public:
    explicit TF_Ergebnisse(QWidget* parent);
    std::optional<TResultsAction> Execute(const TResultFolder& folder);

    QTableWidget* SG_Ergebnisse;
    QListWidget* LB_Abgelehnt;
    QPushButton* B_ModellOeffnen;
    QPushButton* B_Csv;
    QPushButton* BB_Schliessen;

private:
    // The folder's row indexes in the order the table shows them.
    std::vector<std::size_t> ShownOrder() const;
    std::optional<TResultsAction> Chosen;
};
