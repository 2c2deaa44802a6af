#pragma once

#include "ClickPanel.h"
#include "InputEdit.h"
#include "PondrikDialogs.h"
#include "ProtocolView.h"
#include "StackGrid.h"
#include "calc/Calculator.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <string_view>

// The calculator window: a number is typed into E_Eingabe, the keys drive the two-stack
// evaluator, and both stacks are shown in the grids after every key. Beside them, on request,
// the protocol of every key and its steps. While the input field or one of the keys has the
// focus, the keyboard presses the keys too.
class THandbuch;

class TF_Taschenrechner : public QWidget {
    Q_OBJECT

public:
    // Without dialogs the window shows real message boxes.
    explicit TF_Taschenrechner(std::unique_ptr<TPondrikDialogs> dialogs = nullptr,
                               QWidget* parent = nullptr);
    ~TF_Taschenrechner() override;

    const TCalculator& Calculator() const { return *FCalculator; }

    THandbuch* Handbook; // F1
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

    // The protocol's toggle lies in the form's free space; the protocol itself beside the form,
    // which grows to the right while it is shown.
    QPushButton* B_Protokoll;
    QWidget* P_Protokoll;
    QLabel* L_Protokoll;
    TProtocolView* E_Protokoll;
    QPushButton* B_Kopieren;
    QPushButton* B_Speichern;
    QPushButton* B_Leeren;

    static constexpr int FormWidth = 349;
    static constexpr int FormHeight = 380;
    static constexpr int ProtocolWidth = 460;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    // Shared by the five operator keys; the pressed key's caption is the operator.
    void B_PlusClick(QAbstractButton* sender);
    void B_GleichClick();
    void B_KlammeraufClick();
    void B_KlammerzuClick();
    void P_ClearClick();
    void P_ClearAllClick();
    void B_ProtokollClick(bool shown);
    void B_KopierenClick();
    void B_SpeichernClick();
    void B_LeerenClick();

    // Presses the key a keystroke stands for.
    void PressTypedKey(std::string_view key);
    // The protocol view catches up with the calculator's protocol.
    void RefreshProtocolView();

    // Runs one handler; an error ends it and is shown in a message box.
    template <class TAction> void Guarded(TAction&& action);

    std::unique_ptr<TPondrikDialogs> FDialogs;
    std::unique_ptr<TCalculator> FCalculator;
    std::size_t FShownRecords = 0;  // protocol records already in E_Protokoll
    bool FFollowProtocolEnd = true; // E_Protokoll is scrolled to its end
};
