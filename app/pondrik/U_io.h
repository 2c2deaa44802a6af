#pragma once

#include "ClickPanel.h"
#include "InputEdit.h"
#include "PondrikDialogs.h"
#include "StackGrid.h"
#include "calc/Calculator.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>

// The calculator window: a number is typed into E_Eingabe, the keys drive the two-stack
// evaluator, and both stacks are shown in the grids after every key.
class TF_Taschenrechner : public QWidget {
    Q_OBJECT

public:
    // Without dialogs the window shows real message boxes.
    explicit TF_Taschenrechner(std::unique_ptr<TPondrikDialogs> dialogs = nullptr,
                               QWidget* parent = nullptr);
    ~TF_Taschenrechner() override;

    const TCalculator& Calculator() const { return *FCalculator; }

    QLabel* Label1;
    TInputEdit* E_Eingabe;
    QPushButton* B_Plus;
    QPushButton* B_Minus;
    QPushButton* B_Mal;
    QPushButton* B_Durch;
    QPushButton* B_Gleich;
    QPushButton* B_Klammerauf;
    QPushButton* B_Klammerzu;
    QPushButton* B_Potenz;
    TClickPanel* P_Clear;
    TClickPanel* P_ClearAll;
    TStackGrid* SG_ODK;
    TStackGrid* SG_OTK;
    QLabel* Label2;
    QLabel* Label3;

private:
    void FormCreate();
    // Shared by the five operator keys; the pressed key's caption is the operator.
    void B_PlusClick(QAbstractButton* sender);
    void B_GleichClick();
    void B_KlammeraufClick();
    void B_KlammerzuClick();
    void P_ClearClick();
    void P_ClearAllClick();

    // Runs one handler; an error ends it and is shown in a message box.
    template <class TAction> void Guarded(TAction&& action);

    std::unique_ptr<TPondrikDialogs> FDialogs;
    std::unique_ptr<TCalculator> FCalculator;
};
