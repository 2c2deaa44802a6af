/*
 * Drives the naming menu of the main window and checks what its two items do to the model, the
 * canvas and the undo history. A test starts the window, queues a scripted answer in Dialogs and
 * only then triggers the action, since the answer has to be waiting when the dialog is asked for.
 * An empty optional stands for Cancel. Results are read both from the model and from the labels on
 * the canvas, so a change that is stored but not redrawn fails too.
 */
#include "MainWindowFixture.h"

#include <QLabel>
#include <QMenuBar>

namespace {

class NamingWindowTest : public MainWindowTest {
protected:
    static TModelText Text(const char* s) {
        TModelText t;
        t.Assign(s);
        return t;
    }
    // Read from the label on the canvas, not from the model, so a comparison with it also proves
    // that the view was refreshed.
    std::string PanelName(int i) { return Canvas().PointerNameLabel(i)->text().toStdString(); }
    std::string Label(int j, int field) {
        return Canvas().SuccessorLabel(j, field)->text().toStdString();
    }
    void Undo() { Click(Bar().SB_Undo); }
};

} // namespace

TEST_F(NamingWindowTest, BezeichnungenMenuStandsBetweenBearbeitenAndDatenstruktur) {
    Start();
    const QList<QAction*> bar = Window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 9);
    // Positions count from 0, so 2, 3 and 4 are neighbours in the bar; the ASSERT on the size
    // keeps the indexing within the list.
    EXPECT_EQ(bar[2]->menu(), Window->M_Bearbeiten);
    EXPECT_EQ(bar[3]->menu(), Window->M_Bezeichnungen);
    EXPECT_EQ(bar[3]->text().toStdString(), "Be&zeichnungen");
    EXPECT_EQ(bar[4]->menu(), Window->M_Datenstruktur);
    const QList<QAction*> items = Window->M_Bezeichnungen->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], Window->Zeiger1);
    EXPECT_EQ(items[0]->text().toStdString(), "&Zeiger");
    EXPECT_EQ(items[1], Window->Komponenten1);
    EXPECT_EQ(items[1]->text().toStdString(), "&Komponenten");
}

TEST_F(NamingWindowTest, PointerNamesAreTakenOnOkAndMakeNoUndoStepOfTheirOwn) {
    Start();
    Click(Bar().SB_Hilf1);
    Plus(4);
    // Taken after the "+", so it holds that step's effect together with the old names.
    const TModelState before = Model();
    // Counted after the "+" as well, so an equal count further down means that the renaming pushed
    // no snapshot.
    const int undoSteps = Window->Editor.History.Undo.Count;

    TPointerNames names = Model().PointerNames;
    // The array counts from 0 and the model from 1: names[0] is PointerName(1), names[3] is
    // PointerName(4).
    names[0] = Text("Anfang");
    names[3] = Text("Hilfe");
    Dialogs.PointerNameAnswers.push_back(names);
    Window->Zeiger1->trigger();
    ASSERT_EQ(Dialogs.PointerNameModels.size(), 1u);
    EXPECT_FALSE(StatesDiffer(Dialogs.PointerNameModels[0], before)) << "filled from the model";
    EXPECT_EQ(Model().PointerName(1).Str(), "Anfang");
    EXPECT_EQ(Model().PointerName(4).Str(), "Hilfe");
    EXPECT_EQ(PanelName(1), "Anfang");
    EXPECT_EQ(PanelName(4), "Hilfe");
    EXPECT_EQ(Window->Editor.History.Undo.Count, undoSteps);
    EXPECT_TRUE(Modified());

    // Cancel changes nothing but still refreshes: a name set behind the window's back shows.
    Window->Editor.Model.PointerName(2) = Text("Zwei");
    Dialogs.PointerNameAnswers.push_back(std::nullopt);
    Window->Zeiger1->trigger();
    EXPECT_EQ(Model().PointerName(1).Str(), "Anfang");
    EXPECT_EQ(PanelName(2), "Zwei");

    // Undo goes back to the snapshot of the "+", taken before the names changed.
    Undo();
    // The one step back takes away both the target set by the "+" and the new names, because the
    // snapshot holds the whole model.
    EXPECT_EQ(Model().Pointer(4).Target, RefUndefined);
    EXPECT_EQ(PanelName(1), before.PointerName(1).Str());
}

TEST_F(NamingWindowTest, SuccessorNamesUseTheDialogOfTheKind) {
    struct TCase {
        // A pointer to member lets the table name a button before the window is started; it is
        // resolved against Bar() in the loop.
        QToolButton* TToolbar::*Button;
        bool Tree;
    };
    const TCase cases[] = {{&TToolbar::SB_Baum, true},
                           {&TToolbar::SB_Liste, false},
                           {&TToolbar::SB_Queue, false},
                           {&TToolbar::SB_Stack, false},
                           {&TToolbar::SB_NoTyp, false}};
    Start();
    for (const TCase& c : cases) {
        Click(Bar().*(c.Button));
        SCOPED_TRACE(Model().Kind);
        // Both counts are compared afterwards, so opening the wrong dialog fails as surely as
        // opening none: a tree expects trees + 1 and lists + 0.
        const std::size_t trees = Dialogs.TreeNameModels.size();
        const std::size_t lists = Dialogs.ListNameModels.size();
        if (c.Tree)
            Dialogs.TreeNameAnswers.push_back(std::nullopt);
        else
            Dialogs.ListNameAnswers.push_back(std::nullopt);
        Window->Komponenten1->trigger();
        EXPECT_EQ(Dialogs.TreeNameModels.size(), trees + (c.Tree ? 1 : 0));
        EXPECT_EQ(Dialogs.ListNameModels.size(), lists + (c.Tree ? 0 : 1));
    }
}

TEST_F(NamingWindowTest, TreeSuccessorRenamingIsAnUndoStepOfItsOwn) {
    Start();
    Click(Bar().SB_Baum);
    Plus(1);
    Plus(1); // a second step, so the first can be undone
    const TModelState before = Model();
    ASSERT_EQ(Label(2, 1), before.SuccessorName(1).Str());

    // The first text becomes successor name 1, the second name 2.
    Dialogs.TreeNameAnswers.push_back(TSuccessorNames{Text("Groesser"), Text("Kleiner")});
    Window->Komponenten1->trigger();
    EXPECT_EQ(Model().SuccessorName(1).Str(), "Groesser");
    EXPECT_EQ(Model().SuccessorName(2).Str(), "Kleiner");
    EXPECT_EQ(Label(2, 1), "Groesser");
    EXPECT_EQ(Label(2, 2), "Kleiner");

    Undo();
    EXPECT_FALSE(StatesDiffer(Model(), before));
    EXPECT_EQ(Label(2, 1), before.SuccessorName(1).Str());
    // Redo has to bring the renaming back, which shows that it was kept as a full step.
    Click(Bar().SB_Do);
    EXPECT_EQ(Model().SuccessorName(2).Str(), "Kleiner");
}

TEST_F(NamingWindowTest, ListSuccessorRenamingTakesNameOneAndReadsTheToolbar) {
    Start();
    Click(Bar().SB_Liste);
    Click(Bar().SB_Hilf2);
    Plus(5);
    // Kept to show that the list dialog's single text replaces name 1 and leaves name 2 alone.
    const TModelText second = Model().SuccessorName(2);

    Dialogs.ListNameAnswers.push_back(Text("Danach"));
    Window->Komponenten1->trigger();
    EXPECT_EQ(Model().SuccessorName(1).Str(), "Danach");
    EXPECT_EQ(Model().SuccessorName(2), second);
    EXPECT_EQ(Label(1, 1), "Danach");
    Undo();
    EXPECT_NE(Model().SuccessorName(1).Str(), "Danach");

    // The pointer buttons are read back: a pointer whose button is up leaves the model.
    Window->Editor.Model.Pointer(6).InUse = 1;
    Window->Editor.Model.Pointer(6).Target = 1;
    ASSERT_FALSE(Bar().SB_Hilf3->isChecked());
    // Even a cancelled dialog must be followed by the reading of the buttons.
    Dialogs.ListNameAnswers.push_back(std::nullopt);
    Window->Komponenten1->trigger();
    EXPECT_EQ(Model().Pointer(6).InUse, 0);
    EXPECT_EQ(Model().Pointer(6).Target, RefUndefined);
    // Pointer 5 is the counterpart: its button was pressed at the start, so it stays and keeps its
    // target.
    EXPECT_EQ(Model().Pointer(5).Target, 1);
}
