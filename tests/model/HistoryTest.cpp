#include "model/History.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A reset model with its history, and a command that changes the model the way the handlers do:
// snapshot first, then change in place.
class HistoryTest : public testing::Test {
protected:
    void SetUp() override {
        Model.Kind = skList;
        ResetModel(Model);
        ResetHistory(H, Model);
        Reset = Model;
    }

    // The k-th distinct state: pointer 1 moved to x = k.
    void Command(int k) {
        PushUndo(H, Model);
        Model.Pointer(1).X = static_cast<std::int16_t>(k);
    }
    int X() const { return Model.Pointer(1).X; }

    TModelState Model;
    TModelState Reset;
    THistory H;
};

TEST_F(HistoryTest, CountZeroUndoAndRedoDoNothing) {
    const TModelState before = Model;
    EXPECT_FALSE(Undo(H, Model));
    EXPECT_FALSE(Redo(H, Model));
    EXPECT_FALSE(StatesDiffer(Model, before));
    EXPECT_EQ(H.Undo.Count, 0);
    EXPECT_EQ(H.Redo.Count, 0);
}

TEST_F(HistoryTest, TheFirstCommandAfterAResetCannotBeUndone) {
    const int start = X();
    Command(1);
    EXPECT_EQ(H.Undo.Count, 0);
    EXPECT_FALSE(Undo(H, Model));
    EXPECT_EQ(X(), 1);
    Command(2);
    EXPECT_EQ(H.Undo.Count, 1);
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_EQ(X(), 1);
    EXPECT_NE(X(), start);
}

TEST_F(HistoryTest, ACommandThatChangesNothingPushesNothing) {
    Command(1);
    Command(2);
    PushUndo(H, Model); // takes the state command 2 produced; no change follows
    EXPECT_EQ(H.Undo.Count, 2);
    PushUndo(H, Model); // the model still equals entry 1: no duplicate
    EXPECT_EQ(H.Undo.Count, 2);
}

TEST_F(HistoryTest, AfterOpenTheFirstCommandCanBeUndone) {
    // Open resets, then reads a model that differs from the reset state in entry 1.
    TModelState loaded = Model;
    loaded.Component(1).InUse = 1;
    loaded.Component(1).Content = "geladen";
    Model = loaded;
    MarkSaved(H, Model);
    Command(1);
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_FALSE(StatesDiffer(Model, loaded));
}

TEST_F(HistoryTest, TwentyTwoCommandsOverflowTheRing) {
    for (int k = 1; k <= 22; ++k)
        Command(k);
    EXPECT_EQ(H.Undo.Count, 20);
    for (int n = 0; n < 20; ++n)
        EXPECT_TRUE(Undo(H, Model));
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(H.Undo.Count, 0);
    EXPECT_FALSE(Undo(H, Model));
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(H.Redo.Count, 20);
}

TEST_F(HistoryTest, UndoAtTwentyKeepsTheLastEntry) {
    for (int k = 1; k <= 21; ++k)
        Command(k);
    ASSERT_EQ(H.Undo.Count, 20);
    const TModelState last = H.Undo.Entry(20);
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_EQ(H.Undo.Count, 19);
    EXPECT_FALSE(StatesDiffer(H.Undo.Entry(19), last));
    EXPECT_FALSE(StatesDiffer(H.Undo.Entry(20), last));
}

TEST_F(HistoryTest, UndoPullsInTheStaleEntryBeyondTheCount) {
    const TModelState reset = Model;
    Command(1); // not pushed
    Command(2); // pushes x = 1
    Command(3); // pushes x = 2
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(H.Undo.Entry(1).Pointer(1).X, 1);
    EXPECT_FALSE(StatesDiffer(H.Undo.Entry(2), reset));
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(H.Undo.Count, 0);
    // Entry 1 now holds the reset state, and the next push compares with it: editing the model
    // back to that state without a snapshot makes the next command push nothing.
    EXPECT_FALSE(StatesDiffer(H.Undo.Entry(1), reset));
    Model = reset;
    PushUndo(H, Model);
    EXPECT_EQ(H.Undo.Count, 0);
}

TEST_F(HistoryTest, UndoThenRedoGivesBackTheModel) {
    Command(1);
    Command(2);
    Model.Component(4).Content = "getippt"; // typed, no snapshot of its own
    const TModelState before = Model;
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_TRUE(StatesDiffer(Model, before));
    EXPECT_TRUE(Redo(H, Model));
    EXPECT_FALSE(StatesDiffer(Model, before));
    EXPECT_EQ(H.Redo.Count, 0);
    EXPECT_EQ(H.Undo.Count, 1);
}

// The stale entry 1 of an empty ring equals the model: the push of Undo or Redo must still happen.
TEST_F(HistoryTest, RoundTripsOverAnEmptyRingWithAStaleEqualEntry) {
    // "+" then "-" on a fresh list: the second command leads back to the reset state.
    const int reset = X();
    Command(1);
    Command(reset);
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_EQ(X(), 1);
    EXPECT_TRUE(Redo(H, Model));
    EXPECT_EQ(X(), reset);

    // The mirror: Redo onto an empty undo ring whose stale entry 1 is the model.
    SetUp();
    Command(1);
    Command(2);
    EXPECT_TRUE(Undo(H, Model)); // undo empty, its entry 1 the reset state
    Model.Pointer(1).X = static_cast<std::int16_t>(reset); // back to that state, no snapshot
    EXPECT_TRUE(Redo(H, Model));
    EXPECT_EQ(X(), 2);
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_EQ(X(), reset);

    // Every other push keeps the rule: the first command after a reset still cannot be undone.
    SetUp();
    Command(1);
    EXPECT_EQ(H.Undo.Count, 0);
}

// Long random runs over few distinct states, so that equal and stale entries meet often.
TEST_F(HistoryTest, RandomRunsKeepTheRoundTrip) {
    std::mt19937 random(20261221);
    for (int step = 0; step < 20000; ++step) {
        const int what = static_cast<int>(random() % 10);
        const auto value = static_cast<std::int16_t>(Reset.Pointer(1).X + random() % 3);
        if (what < 3) {
            Command(value);
        } else if (what == 3) {
            Model.Component(2).Content = value == 0 ? "" : "a"; // typing, no snapshot
        } else if (what == 4 && random() % 50 == 0) {
            ResetHistory(H, Model);
        } else if (what < 7) {
            const TModelState before = Model;
            const THistory history = H;
            if (Undo(H, Model)) {
                TModelState back = Model;
                THistory h = H;
                ASSERT_TRUE(Redo(h, back)) << "step " << step;
                ASSERT_FALSE(StatesDiffer(back, before)) << "step " << step;
            } else {
                ASSERT_FALSE(StatesDiffer(Model, before));
                ASSERT_EQ(history.Undo.Count, 0);
            }
        } else {
            const TModelState before = Model;
            if (Redo(H, Model)) {
                TModelState back = Model;
                THistory h = H;
                ASSERT_TRUE(Undo(h, back)) << "step " << step;
                ASSERT_FALSE(StatesDiffer(back, before)) << "step " << step;
            } else {
                ASSERT_FALSE(StatesDiffer(Model, before));
            }
        }
        ASSERT_GE(H.Undo.Count, 0);
        ASSERT_LE(H.Undo.Count, HistoryDepth);
        ASSERT_GE(H.Redo.Count, 0);
        ASSERT_LE(H.Redo.Count, HistoryDepth);
    }
}

TEST_F(HistoryTest, ANewCommandDoesNotClearRedo) {
    Command(1);
    Command(2);
    Command(3);
    EXPECT_TRUE(Undo(H, Model)); // back to 2, redo holds 3
    Command(10);
    EXPECT_EQ(H.Redo.Count, 1);
    EXPECT_TRUE(Redo(H, Model));
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(H.Undo.Entry(1).Pointer(1).X, 10);
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_EQ(X(), 10);
}

TEST_F(HistoryTest, IsModifiedFollowsSaveUndoAndRedo) {
    EXPECT_FALSE(IsModified(H, Model));
    Command(1);
    Command(2);
    EXPECT_TRUE(IsModified(H, Model));
    MarkSaved(H, Model);
    EXPECT_FALSE(IsModified(H, Model));
    EXPECT_TRUE(Undo(H, Model));
    EXPECT_TRUE(IsModified(H, Model));
    EXPECT_TRUE(Redo(H, Model));
    EXPECT_FALSE(IsModified(H, Model));
}

TEST_F(HistoryTest, ResetFillsEveryEntry) {
    Command(1);
    Command(2);
    Command(3);
    Undo(H, Model);
    ResetHistory(H, Model);
    EXPECT_EQ(H.Undo.Count, 0);
    EXPECT_EQ(H.Redo.Count, 0);
    for (int k = 1; k <= HistoryDepth; ++k) {
        EXPECT_FALSE(StatesDiffer(H.Undo.Entry(k), Model));
        EXPECT_FALSE(StatesDiffer(H.Redo.Entry(k), Model));
    }
    EXPECT_FALSE(IsModified(H, Model));
}

struct TChange {
    const char* Name;
    void (*Apply)(TModelState&);
};

const TChange Changes[] = {
    {"pointer in use", [](TModelState& m) { m.Pointer(6).InUse = 1; }},
    {"pointer target", [](TModelState& m) { m.Pointer(2).Target = 0; }},
    {"pointer x", [](TModelState& m) { m.Pointer(3).X += 1; }},
    {"pointer y", [](TModelState& m) { m.Pointer(3).Y -= 1; }},
    {"free cell in use", [](TModelState& m) { m.Component(15).InUse = 1; }},
    {"free cell content", [](TModelState& m) { m.Component(9).Content = "a"; }},
    {"content case", [](TModelState& m) { m.Component(1).Content = "Wort"; }},
    {"content length", [](TModelState& m) { m.Component(1).Content = "wor"; }},
    {"info", [](TModelState& m) { m.Component(2).Info = "i"; }},
    {"cell x", [](TModelState& m) { m.Component(2).X = 0; }},
    {"cell y", [](TModelState& m) { m.Component(2).Y = 1; }},
    {"successor 1", [](TModelState& m) { m.Successor(5, 1) = 0; }},
    {"successor 2", [](TModelState& m) { m.Successor(5, 2) = 3; }},
    {"kind", [](TModelState& m) { m.Kind = skQueue; }},
    {"successor name 1", [](TModelState& m) { m.SuccessorName(1) = "Weiter"; }},
    {"successor name 2", [](TModelState& m) { m.SuccessorName(2) = "x"; }},
    {"name of an unused pointer", [](TModelState& m) { m.PointerName(6) = "Hilf"; }},
};

TEST(StatesDiffer, EveryFieldCounts) {
    TModelState base;
    base.Kind = skList;
    ResetModel(base);
    base.Component(1).Content = "wort";
    for (const TChange& c : Changes) {
        SCOPED_TRACE(c.Name);
        TModelState changed = base;
        c.Apply(changed);
        EXPECT_TRUE(StatesDiffer(base, changed));
        EXPECT_TRUE(StatesDiffer(changed, base));
    }
    EXPECT_FALSE(StatesDiffer(base, base));
}

TEST(StatesDiffer, BytesBeyondATextsLengthDoNotCount) {
    TModelState a;
    a.Component(1).Content = "abc";
    TModelState b = a;
    b.Component(1).Content.Chars[5] = 'z';
    b.PointerName(2).Chars[9] = 'q';
    EXPECT_FALSE(StatesDiffer(a, b));
}

} // namespace
