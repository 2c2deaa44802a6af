/*
 * Tests the edits made by clicking or typing on the panels, run against a bare model, history and
 * view state without a window. A gesture is called directly, and its redraw result, the changed
 * references and the number of undo steps are then checked. Undo serves as a probe, because the
 * state it restores shows what the gesture's snapshot captured. Writes made straight into the
 * model push no snapshot, so they enter the history with the next gesture.
 */
#include "view/DirectEdit.h"
#include "view/ScreenModel.h"

#include <gtest/gtest.h>

namespace {

// A list model with pointers 1..3 in use. The history holds an earlier, empty state: right after
// a reset the first snapshot equals the ring's newest entry and would not be pushed.
struct DirectEdit : ::testing::Test {
    TModelState M;
    THistory H;
    TViewState V;

    void SetUp() override {
        M.Kind = skList;
        ResetModel(M);
        ResetHistory(H, TModelState{});
    }
};

} // namespace

TEST_F(DirectEdit, ActivePanelFollowsTheMouse) {
    SetActivePointerPanel(V, 4);
    EXPECT_TRUE(V.ActivePanelIsPointer);
    EXPECT_EQ(V.ActivePanelNo, 4);
    SetActiveComponentPanel(V, 12);
    EXPECT_FALSE(V.ActivePanelIsPointer);
    EXPECT_EQ(V.ActivePanelNo, 12);
    SetActiveMemoryPanel(V);
    EXPECT_FALSE(V.ActivePanelIsPointer);
    EXPECT_EQ(V.ActivePanelNo, 0);
}

TEST_F(DirectEdit, PointerDotMakesNilAndCanBeUndone) {
    ASSERT_EQ(M.Pointer(2).Target, RefUndefined);
    EXPECT_EQ(PointerDotClick(M, H, 2), TRedraw::All);
    EXPECT_EQ(M.Pointer(2).Target, RefNil);
    EXPECT_EQ(H.Undo.Count, 1);
    ASSERT_TRUE(Undo(H, M));
    EXPECT_EQ(M.Pointer(2).Target, RefUndefined);
}

TEST_F(DirectEdit, SuccessorDotOnlyOnADirectlyReferredComponent) {
    PlusClick(M, H, V, 1); // component 1 under pointer 1
    M.Component(2).InUse = 1;
    M.Successor(1, 1) = 2; // component 2 is grey
    M.Successor(2, 1) = 1;
    const int pushed = H.Undo.Count;

    // Component 2 is reached through component 1 and not by a pointer, so its successor stays. The
    // snapshot is taken even for this refused click.
    EXPECT_EQ(SuccessorDotClick(M, H, 2, 1), TRedraw::All);
    EXPECT_EQ(M.Successor(2, 1), 1);
    EXPECT_EQ(H.Undo.Count, pushed + 1); // the successor links made above are captured

    EXPECT_EQ(SuccessorDotClick(M, H, 1, 1), TRedraw::All);
    EXPECT_EQ(M.Successor(1, 1), RefNil);
    EXPECT_EQ(H.Undo.Count, pushed + 1); // nothing changed since the last snapshot
    ASSERT_TRUE(Undo(H, M));
    EXPECT_EQ(M.Successor(1, 1), 2);
}

TEST_F(DirectEdit, PlusAllocatesBesideThePointerPanel) {
    M.Component(1).InUse = 1;
    M.Pointer(2).X = 40;
    M.Pointer(2).Y = 120;
    // A different panel is made active first, so that the 2 checked below can come only from the
    // click.
    V.ActivePanelNo = 5;
    EXPECT_EQ(PlusClick(M, H, V, 2), TRedraw::All);
    EXPECT_EQ(V.ActivePanelNo, 2);
    EXPECT_EQ(M.Pointer(2).Target, 2);
    EXPECT_EQ(M.Component(2).InUse, 1);
    EXPECT_EQ(M.Component(2).X, 40 + 73 + 20);
    EXPECT_EQ(M.Component(2).Y, 120);
    EXPECT_EQ(H.Undo.Count, 1);
    ASSERT_TRUE(Undo(H, M));
    EXPECT_EQ(M.Component(2).InUse, 0);
}

TEST_F(DirectEdit, PlusOnAFullHeapLeavesThePointerUndefined) {
    for (TComponentCell& c : M.Components)
        c.InUse = 1;
    M.Pointer(1).Target = 3;
    const TModelState before = M;
    EXPECT_EQ(PlusClick(M, H, V, 1), TRedraw::All);
    // The expected state is built from the copy, so a stray change anywhere else in the model
    // would fail the comparison.
    TModelState expected = before;
    expected.Pointer(1).Target = RefUndefined; // and nothing else
    EXPECT_FALSE(StatesDiffer(M, expected));
}

TEST_F(DirectEdit, MinusFreesAndLeavesEveryAliasUndefined) {
    PlusClick(M, H, V, 1);
    // Two aliases besides pointer 1: another pointer, and the successor of a component that no
    // pointer reaches.
    M.Pointer(3).Target = 1;
    M.Component(4).InUse = 1;
    M.Successor(4, 1) = 1;
    EXPECT_EQ(MinusClick(M, H, V, 1), TRedraw::All);
    EXPECT_EQ(V.ActivePanelNo, 1);
    EXPECT_EQ(M.Component(1).InUse, 0);
    EXPECT_EQ(M.Pointer(1).Target, RefUndefined);
    EXPECT_EQ(M.Pointer(3).Target, RefUndefined);
    EXPECT_EQ(M.Successor(4, 1), RefUndefined);
    ASSERT_TRUE(Undo(H, M));
    EXPECT_EQ(M.Pointer(3).Target, 1);
}

TEST_F(DirectEdit, MinusWithoutComponentTouchesNothing) {
    for (const TComponentRef target : {RefNil, RefUndefined}) {
        M.Pointer(2).Target = target;
        const TModelState before = M;
        // No component means no redraw, but the click still makes the pointer's panel the active
        // one.
        EXPECT_EQ(MinusClick(M, H, V, 2), TRedraw::Nothing);
        EXPECT_FALSE(StatesDiffer(M, before));
        EXPECT_EQ(V.ActivePanelNo, 2);
    }
}

TEST_F(DirectEdit, TypingStoresTenCharactersWithoutSnapshot) {
    PlusClick(M, H, V, 1);
    const int pushed = H.Undo.Count;
    // Twelve characters go in and the first ten are kept.
    EXPECT_EQ(ContentTyped(M, 1, "abcdefghijkl"), TRedraw::MemoryTable);
    EXPECT_EQ(M.Component(1).Content.Str(), "abcdefghij");
    EXPECT_EQ(H.Undo.Count, pushed);
    TScreen s;
    ShowMemoryTable(M, s);
    EXPECT_EQ(s.Memory.Cells[1][2].Str(), "abcdefghij");
    // The next gesture's snapshot captures the typed content.
    PointerDotClick(M, H, 2);
    // Undo takes back the click on pointer 2 and stops at the state just before it, so the typed
    // text survives.
    ASSERT_TRUE(Undo(H, M));
    EXPECT_EQ(M.Component(1).Content.Str(), "abcdefghij");
}
