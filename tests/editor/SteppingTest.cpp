/*
 * Runs the editor's operations step by step and compares the outcome with the same operations run
 * at once. A session joins one editor to scripted dialogs, so that no user is needed and the
 * messages can be compared afterwards. A test gives the session a start model, opens the operation
 * menu on a pointer, runs an item and then walks the recorded trace forward, back or to its end.
 * The editor's own model keeps its old value while the steps are shown and takes the result only
 * when the run finishes.
 */
#include "editor/Editor.h"

#include "testsupport/ModelCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Answers the input dialog with a fixed text (or cancels) and records every message shown.
class TScriptedDialogs : public IEditorDialogs {
public:
    // An empty value stands for a cancelled dialog. In the search tree below, 40 belongs left of
    // 50 and right of 30.
    std::optional<std::string> Answer = "40";
    std::vector<std::string> Shown;
    int Inputs = 0;

    std::optional<TCp1252String> InputText(const TCp1252String&,
                                           const TCp1252String& proposal) override {
        // The proposal is recorded too, so that a stepped run which proposes another text than the
        // plain run fails the comparison of Shown.
        ++Inputs;
        Shown.push_back("Vorschlag " + proposal.Bytes());
        if (!Answer)
            return std::nullopt;
        return TCp1252String(*Answer);
    }
    void ShowInformation(const TCp1252String& text) override { Shown.push_back(text.Bytes()); }
    void ShowInformationAtOrigin(const TCp1252String& text) override {
        // The prefix keeps the two kinds of message apart: the same text shown through the other
        // call counts as a difference.
        Shown.push_back("(0,0) " + text.Bytes());
    }
    std::optional<std::string> OpenModelFileName() override { return {}; }
    std::optional<std::string> SaveModelFileName() override { return {}; }
    TConfirmAnswer ConfirmYesNoCancel(const std::string&) override {
        return TConfirmAnswer::Cancel;
    }
    std::optional<TPointerNames> PointerNamesDialog(const TModelState&) override { return {}; }
    std::optional<TSuccessorNames> TreeSuccessorNamesDialog(const TModelState&) override {
        return {};
    }
    std::optional<TModelText> ListSuccessorNameDialog(const TModelState&) override { return {}; }
    std::optional<int> ChooseHeadTarget(const std::vector<std::string>&, int, int, int) override {
        return {};
    }
    std::optional<std::string> PasswordDialog() override { return {}; }
    TOptionChoice OptionsDialog(const TOptionTable&, TOptionPage) override { return {}; }
};

constexpr int Width = 1000;

// Dialogs has to stay declared before Editor, because members are built in the order of
// declaration and the editor is built from the dialogs.
struct TSession {
    TScriptedDialogs Dialogs;
    TEditor Editor{Dialogs};

    explicit TSession(const TModelState& m, bool stepwise) {
        Editor.Start();
        // The fixed seed gives two sessions the same random numbers, without which their models
        // could not be compared byte by byte.
        Editor.Seed(7);
        Editor.Model = m;
        Editor.Refresh();
        Editor.ChooseStepwise(stepwise);
    }
};

// 50 with 30 (left, with the left child 20) and 70, below pointer 1.
TModelState SearchTree() {
    TModelState m;
    // The two calls below get nothing but the model, so its kind has to be set before them.
    m.Kind = skTree;
    ResetModel(m);
    ApplyKindDefaults(m);
    const struct {
        int No;
        const char* Content;
        // Right stands before Left because the first successor is the right one: {3, 2} in cell 1
        // makes 70 the right child of 50 and 30 the left.
        TComponentRef Right, Left;
    } cells[] = {{1, "50", 3, 2},
                 {2, "30", RefNil, 4},
                 {3, "70", RefNil, RefNil},
                 {4, "20", RefNil, RefNil}};
    for (const auto& c : cells) {
        TComponentCell& k = m.Component(c.No);
        k.InUse = 1;
        k.Content = c.Content;
        k.X = static_cast<std::int16_t>(100 * c.No);
        k.Y = 300;
        k.Successors = {c.Right, c.Left};
    }
    m.Pointer(1).Target = 1;
    return m;
}

// Every item, step by step to its end, leaves what the plain run leaves: the model with its
// positions, the messages, the undo steps, the operated pointer and the sentence told.
TEST(SteppingTest, EveryItemSteppedToItsEndIsThePlainRun) {
    // A fixed seed repeats the same models and pointers in each execution, so a failing round can
    // be run again. next(n) gives 0 to n - 1.
    std::mt19937 g(2026);
    auto next = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 40; ++round) {
        const TModelState start = round == 0 ? SearchTree() : BuildModel(next);
        for (const TOperationItem& item : OperationItems) {
            // Drawn once for both sessions, from 1 to 6, since the two runs are comparable only on
            // the same pointer.
            const int op = 1 + next(6);
            TSession plain(start, false);
            TSession stepped(start, true);
            for (TSession* s : {&plain, &stepped}) {
                // The remainder keeps the index in 0 to 11: round 13 takes text 1 again.
                s->Dialogs.Answer = SampleTexts()[static_cast<std::size_t>(round % 12)];
                s->Editor.OpenOperationMenu(op);
                s->Editor.RunOperationItem(item.Id, Width);
            }
            SCOPED_TRACE(std::string(item.Name) + " round " + std::to_string(round));
            TEditor& e = stepped.Editor;
            ASSERT_TRUE(e.Steps().Active());
            // The stepped run may hold messages back until their step is reached, but it must not
            // have shown more than the finished plain run.
            EXPECT_TRUE(plain.Dialogs.Shown.size() >= stepped.Dialogs.Shown.size());
            // Forward and back before the end: each position shows its own model.
            if (e.Steps().Count() > 1) {
                e.StepForward();
                // Position p shows the model after p steps, and After counts from 0: position 1 is
                // After(0), while position 0 is the start model itself.
                EXPECT_EQ(std::memcmp(&e.Steps().ModelShown(), &e.Steps().Run().Trace.After(0),
                                      sizeof(TModelState)),
                          0);
                e.StepBack();
                EXPECT_EQ(e.Steps().Position(), 0u);
                EXPECT_EQ(std::memcmp(&e.Steps().ModelShown(), &start, sizeof(TModelState)), 0);
            }
            // This loop needs a run without a HoldBefore hook: a held step keeps its position, so
            // the run would stay active forever.
            while (e.Steps().Active())
                e.StepForward();
            EXPECT_TRUE(e.Steps().Finished());
            EXPECT_FALSE(StatesDiffer(e.Model, plain.Editor.Model));
            EXPECT_EQ(std::memcmp(&e.Model, &plain.Editor.Model, sizeof(TModelState)), 0);
            EXPECT_EQ(stepped.Dialogs.Shown, plain.Dialogs.Shown);
            EXPECT_EQ(e.History.Undo.Count, plain.Editor.History.Undo.Count);
            EXPECT_EQ(e.View.ActivePanelNo, plain.Editor.View.ActivePanelNo);
            EXPECT_EQ(e.StatusText().Bytes(), plain.Editor.StatusText().Bytes());
            // The screen is compared as well, so nothing that was drawn only for the stepping may
            // remain after the last step.
            EXPECT_TRUE(e.Screen.Memory == plain.Editor.Screen.Memory);
            EXPECT_TRUE(e.Screen.Highlight == plain.Editor.Screen.Highlight);
        }
    }
}

TEST(SteppingTest, EscapeLeavesTheModelAsItWasAndOneUndoUndoesTheCommittedItem) {
    const TModelState start = SearchTree();
    TSession s(start, true);
    TEditor& e = s.Editor;
    const TModelState before = e.Model;
    const int undos = e.History.Undo.Count;
    const std::string status = e.StatusText().Bytes();
    e.OpenOperationMenu(1);
    e.RunOperationItem(TOperationId::SuchEinfgen1, Width);
    ASSERT_TRUE(e.Steps().Active());
    // The trace has moved on, but only ModelShown follows it; the editor's model must not change
    // before the run is finished.
    e.StepTo(13); // the new leaf is made
    EXPECT_TRUE(StatesDiffer(e.Steps().ModelShown(), before));
    EXPECT_EQ(std::memcmp(&e.Model, &before, sizeof before), 0) << "the session's model waits";
    e.PlusClick(2); // no edits by hand meanwhile
    EXPECT_EQ(std::memcmp(&e.Model, &before, sizeof before), 0);
    e.CancelStepping();
    EXPECT_FALSE(e.Steps().Active());
    EXPECT_EQ(std::memcmp(&e.Model, &before, sizeof before), 0);
    EXPECT_EQ(e.History.Undo.Count, undos);
    EXPECT_NE(e.StatusText().Bytes(), status) << "the cancel is told";

    // The menu opened for pointer 1 is still in force after the cancel, so the item can be run
    // again directly.
    e.RunOperationItem(TOperationId::SuchEinfgen1, Width);
    e.StepToEnd();
    EXPECT_TRUE(e.Steps().Finished());
    EXPECT_EQ(e.History.Undo.Count, undos + 1);
    // Components 1 to 4 are taken, so the new leaf gets number 5. The search goes from 50 left to
    // 30 and ends at its empty right side.
    EXPECT_EQ(e.Model.Component(5).Content.View(), "40");
    EXPECT_EQ(e.Model.Successor(2, 1), 5) << "right of 30";
    e.UndoStep();
    EXPECT_FALSE(StatesDiffer(e.Model, before));
}

// Two ways in which no stepped run comes about although the session has chosen stepping: the input
// is cancelled, or the option forbids it.
TEST(SteppingTest, TheTeachersOptionAndACancelledInputLeaveThePlainRun) {
    TSession s(SearchTree(), true);
    TEditor& e = s.Editor;
    e.OpenOperationMenu(1);
    s.Dialogs.Answer.reset();
    const int undos = e.History.Undo.Count;
    e.RunOperationItem(TOperationId::SuchEinfgen1, Width);
    EXPECT_FALSE(e.Steps().Active());
    EXPECT_EQ(e.History.Undo.Count, undos + 1) << "the snapshot before the dialog stays";

    s.Dialogs.Answer = "40";
    e.Settings.Options[Opt::Schrittweise].Caption.Assign("Schrittweise");
    // The session's own choice is still on; the forbidden option has to win over it, and the item
    // then changes the model in one go.
    e.Settings.Options[Opt::Schrittweise].Allowed = 0;
    EXPECT_FALSE(e.SteppingAllowed());
    e.RunOperationItem(TOperationId::SuchEinfgen1, Width);
    EXPECT_FALSE(e.Steps().Active());
    EXPECT_EQ(e.Model.Successor(2, 1), 5) << "inserted at once";
}

// The hook of a guess: the run stands before the step it holds, going forward only, and a jump
// to step n opens the run there.
TEST(SteppingTest, AHeldStepStopsTheRunBeforeIt) {
    TSession s(SearchTree(), true);
    TEditor& e = s.Editor;
    // The hook captures this by reference, so clearing it below releases the step without setting
    // another hook.
    bool hold = true;
    e.SteppingState().HoldBefore = [&](const TTrace&, std::size_t step) {
        return hold && step == 3;
    };
    e.OpenOperationMenu(1);
    e.RunOperationItem(TOperationId::SuchEinfgen1, Width);
    // Steps count from 1, so holding step 3 stops the jump at position 2. Stepping forward asks
    // the hook again and stays there too.
    e.StepTo(5);
    EXPECT_EQ(e.Steps().Position(), 2u);
    e.StepForward();
    EXPECT_EQ(e.Steps().Position(), 2u);
    hold = false;
    e.StepTo(7);
    EXPECT_EQ(e.Steps().Position(), 7u);
    e.StepBack();
    EXPECT_EQ(e.Steps().Position(), 6u);
    EXPECT_FALSE(e.StatusText().Bytes().empty());
    // The status line has to follow a step back as well: from 7 to 6.
    EXPECT_NE(e.StatusText().Bytes().find("Schritt 6 von"), std::string::npos)
        << e.StatusText().Bytes();
}

} // namespace
