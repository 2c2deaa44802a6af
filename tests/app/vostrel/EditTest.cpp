/*
 * Edits the model through the window's own widgets, with toolbar and menu commands, shortcuts,
 * typing, the controls on the panels and mouse moves, and checks that model, history and screen
 * stay in step. A command records the state it finds before changing it, while typing records
 * nothing, so typed text enters the history with the next command. The tests therefore often run
 * one command first as a base and undo the one after it.
 */
#include "MainWindowFixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

using EditTest = MainWindowTest;

TEST_F(EditTest, UndoAndRedoThroughTheToolbar) {
    Start();
    const TModelState start = Model();
    // Nothing to undo or redo yet.
    Click(Bar().SB_Undo);
    Click(Bar().SB_Do);
    EXPECT_FALSE(StatesDiffer(Model(), start));

    // The first command after the reset cannot be undone; the second can.
    Click(Bar().SB_Hilf1);
    const TModelState afterFirst = Model();
    Plus(4);
    const TModelState afterSecond = Model();
    Click(Bar().SB_Undo);
    EXPECT_FALSE(StatesDiffer(Model(), afterFirst));
    EXPECT_FALSE(Canvas().ComponentPanel(1)->isVisible());
    // The undo ring is empty by now, so this click must leave the model alone instead of going
    // back to the start state.
    Click(Bar().SB_Undo);
    EXPECT_FALSE(StatesDiffer(Model(), afterFirst));

    Click(Bar().SB_Do);
    EXPECT_FALSE(StatesDiffer(Model(), afterSecond));
    EXPECT_TRUE(Canvas().ComponentPanel(1)->isVisible());
    // Redo moved the step back: the undo ring went from 0 entries to 1 and the redo ring from 1 to
    // 0.
    EXPECT_EQ(Window->Editor.History.Undo.Count, 1);
    EXPECT_EQ(Window->Editor.History.Redo.Count, 0);

    // The menu items and their shortcuts do the same.
    Window->Rckgngig1->trigger();
    EXPECT_FALSE(StatesDiffer(Model(), afterFirst));
    Window->activateWindow();
    // Qt delivers shortcuts only to the active window, so the key clicks have to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QTest::keyClick(Window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(StatesDiffer(Model(), afterSecond));
    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(StatesDiffer(Model(), afterFirst));

    // Also while a content field has the focus.
    QTest::keyClick(Window.get(), Qt::Key_Y, Qt::ControlModifier);
    QLineEdit* field = Canvas().ContentField(1);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("ab"));
    // QLineEdit has an undo of its own on Ctrl+Z, which would take back just the letters. The
    // model's undo must win and remove component 1 along with its text.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(StatesDiffer(Model(), afterFirst));
}

// "+" and "-" on a fresh list lead back to the reset state, which the empty redo ring's stale
// entry also holds: Redo must still bring back what Undo took.
TEST_F(EditTest, UndoThenRedoAfterPlusAndMinusOnAFreshList) {
    Start();
    Click(Bar().SB_Liste);
    Plus(1);
    Click(Canvas().MinusButton(1));
    const TModelState beforeUndo = Model();
    Click(Bar().SB_Undo);
    // Minus led back to the reset state, so one step back has to show the list with its one
    // component.
    EXPECT_TRUE(StatesDiffer(Model(), beforeUndo));
    Click(Bar().SB_Do);
    EXPECT_FALSE(StatesDiffer(Model(), beforeUndo));
    Click(Bar().SB_Undo);
    // The Redo must have put its step back on the undo ring, or this second Undo would find
    // nothing.
    EXPECT_TRUE(Canvas().ComponentPanel(1)->isVisible());
}

TEST_F(EditTest, UndoBringsThePointerButtonsBackInLine) {
    Start();
    // This first command cannot be undone and only serves as the base; the second one is the step
    // taken back.
    Click(Bar().SB_Hilf1);
    Click(Bar().SB_Hilf3);
    ASSERT_TRUE(Bar().SB_Hilf3->isChecked());
    Click(Bar().SB_Undo);
    EXPECT_EQ(Model().Pointer(6).InUse, 0);
    // The click itself checked the button, so restoring the model is not enough: the buttons must
    // be set again from the pointers in use.
    EXPECT_FALSE(Bar().SB_Hilf3->isChecked());
    EXPECT_TRUE(Bar().SB_Hilf1->isChecked());
}

TEST_F(EditTest, TypingIntoAContentFieldStoresItAndMarksTheModelChanged) {
    Start();
    Click(Bar().SB_Baum);
    Plus(1);
    Window->Speicher1->trigger();
    // Takes the present state as saved without writing a file, so the changed flag tested below
    // can come only from the typing.
    MarkSaved(Window->Editor.History, Window->Editor.Model);

    QLineEdit* field = Canvas().ContentField(1);
    ASSERT_TRUE(field->isVisible());
    ASSERT_TRUE(field->isEnabled());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Wurzel"));
    EXPECT_EQ(Model().Component(1).Content.Str(), "Wurzel");
    EXPECT_TRUE(Modified());
    // The memory table follows the typing at once, without a command in between.
    EXPECT_EQ(Window->Editor.Screen.Memory.Cells[1][2].Str(), "Wurzel");
    // Typing takes no snapshot of its own: the next command's snapshot carries it.
    EXPECT_EQ(Window->Editor.History.Undo.Count, 0);

    QTest::keyClicks(field, QStringLiteral("knoten12"));
    // Content holds ten characters: the six of "Wurzel" leave room for "knot", and "en12" is
    // dropped. The field must be cut the same way, or it would show text the model does not have.
    EXPECT_EQ(Model().Component(1).Content.Str(), "Wurzelknot");
    EXPECT_EQ(field->text().toStdString(), "Wurzelknot");
    // Umlauts are stored as single Windows-1252 bytes.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("B"));
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"));
    QCoreApplication::sendEvent(field, &umlaut);
    // The field works in Unicode, but the model gets the single byte E4; UTF-8 would have stored
    // two, C3 A4.
    EXPECT_EQ(Model().Component(1).Content.Str(), "B\xe4");
    EXPECT_EQ(Window->Editor.Screen.Memory.Cells[1][2].Str(), "B\xe4");
}

TEST_F(EditTest, PlusMinusAndTheDotsChangeTheModel) {
    Start();
    Click(Bar().SB_Liste);
    Plus(1);
    EXPECT_EQ(Model().Pointer(1).Target, 1);
    EXPECT_EQ(Window->Editor.View.ActivePanelNo, 1);
    EXPECT_TRUE(Canvas().ComponentPanel(1)->isVisible());

    // The dots act on the press itself, so no release is sent.
    QTest::mousePress(Canvas().SuccessorDot(1, 1), Qt::LeftButton);
    EXPECT_EQ(Model().Successor(1, 1), RefNil);

    QTest::mousePress(Canvas().PointerDot(2), Qt::LeftButton);
    EXPECT_EQ(Model().Pointer(2).Target, RefNil);

    Click(Canvas().MinusButton(1));
    // Removing the component leaves its pointer undefined, not nil, which is the value the dots
    // set.
    EXPECT_EQ(Model().Pointer(1).Target, RefUndefined);
    EXPECT_EQ(Model().Component(1).InUse, 0);
    EXPECT_FALSE(Canvas().ComponentPanel(1)->isVisible());

    // Each gesture is one step back.
    Click(Bar().SB_Undo);
    EXPECT_EQ(Model().Component(1).InUse, 1);
}

TEST_F(EditTest, MovingOverAPanelMakesItTheActiveOne) {
    Start();
    Click(Bar().SB_Liste);
    Plus(2);
    // Sends the move straight to the widget with no button held, so the real cursor plays no part
    // and no drag can start.
    const auto moveOver = [](QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), w->mapToGlobal(QPointF(20, 10)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    };
    moveOver(Canvas().PointerPanel(3));
    EXPECT_EQ(Window->Editor.View.ActivePanelNo, 3);
    EXPECT_TRUE(Window->Editor.View.ActivePanelIsPointer);

    moveOver(Canvas().ComponentPanel(1));
    // Pointer and component panels are numbered separately, so the number means something only
    // together with the flag.
    EXPECT_EQ(Window->Editor.View.ActivePanelNo, 1);
    EXPECT_FALSE(Window->Editor.View.ActivePanelIsPointer);

    moveOver(Canvas().MemoryPanel());
    // Zero stands for no active panel; the memory panel is not one that can be active.
    EXPECT_EQ(Window->Editor.View.ActivePanelNo, 0);
}
