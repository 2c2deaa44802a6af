#pragma once

#include "ToolbarPictures.h"
#include "model/ModelState.h"

#include <QFrame>
#include <QIcon>
#include <QPixmap>

#include <array>

class QButtonGroup;
class QToolButton;

// The toolbar P_Symbolleiste: a 25-pixel strip along the top of its parent (the canvas), which it
// follows in width, with the 23 x 23 speed buttons at their fixed x positions.
class TToolbar : public QFrame {
    Q_OBJECT

public:
    static constexpr int ButtonSize = 23;

    explicit TToolbar(QWidget* parent);
    ~TToolbar() override;
    // The dotted frame over the button that has the keyboard focus; hidden otherwise.
    QWidget* FocusMark() const { return Mark; }

    // Pointer visibility toggle of pointer i (1..6), kind button of kind k (1..5).
    QToolButton* PointerButton(int i) const {
        return PointerButtons[static_cast<std::size_t>(i - 1)];
    }
    QToolButton* KindButton(TStructureKind k) const {
        return KindButtons[static_cast<std::size_t>(k - 1)];
    }
    // The kind whose button is down, or 0 when none is.
    TStructureKind DownKind() const;

    QToolButton* SB_Neu;
    QToolButton* SB_Load;
    QToolButton* SB_Save;
    QToolButton* SB_Undo;
    QToolButton* SB_Do;
    QToolButton* SB_Anf;
    QToolButton* SB_End;
    QToolButton* SB_Akt;
    QToolButton* SB_Hilf1;
    QToolButton* SB_Hilf2;
    QToolButton* SB_Hilf3;
    QToolButton* SB_Baum;
    QToolButton* SB_Liste;
    QToolButton* SB_Queue;
    QToolButton* SB_Stack;
    QToolButton* SB_NoTyp;
    QButtonGroup* KindGroup;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* MakeButton(const char* name, int x, const QString& hint, const QIcon& icon);
    void FollowParentWidth();

    void FocusMoved(QWidget* to);
    // The kind buttons behave as the radio group of a toolbar: Tab enters at the kind in force,
    // arrows only move the focus (a switch asks to save and resets), Space switches.
    void KindTabStopToChecked();
    bool KindArrowKey(QToolButton* from, int key);

    QWidget* Mark = nullptr;
    std::array<QToolButton*, PointerCount> PointerButtons{};
    std::array<QToolButton*, 5> KindButtons{};
};

// The drawn pictures, also for the naming dialogs: a pointer in its colour, a structure kind.
QIcon PointerIcon(int i);
QIcon StructureKindIcon(TStructureKind k);
