/*
 * Tests the dragging of panels and of reference heads, first with the mouse and then with the
 * keyboard. A mouse gesture runs as press, moves and release on one shared context: the press
 * takes a snapshot and sets the drag mode, the moves update the screen, and the release returns to
 * idle. A panel's new position reaches the model at the release, whereas a head changes its
 * reference as soon as it enters a component's capture zone. Tests build a model, settle it as the
 * saved starting point, and only then begin the gesture.
 */
#include "view/Drag.h"
#include "view/DirectEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The window's state as the drags see it, with the refresh the window would run.
class DragTest : public ::testing::Test {
protected:
    TModelState Model;
    THistory History;
    TViewState View;
    TScreen Screen;
    TDragState Drag;

    // Built anew for every call. The drag functions work on the fixture's own members through it,
    // so a test can read the results there directly.
    TDragContext Ctx() { return {Model, History, View, Screen, Drag}; }

    // Leaves View and Drag as they are, so a test that calls this in a loop has to finish its drag
    // with End before the next round.
    void Start(TStructureKind kind) {
        Model.Kind = kind;
        ResetModel(Model);
        ResetHistory(History, Model);
        RefreshView(Model, Screen);
    }
    // Sets both successors to nil, so links have to be written after this call or they are lost.
    void Use(int j, int x, int y) {
        TComponentCell& c = Model.Component(j);
        c.InUse = 1;
        c.X = static_cast<std::int16_t>(x);
        c.Y = static_cast<std::int16_t>(y);
        c.Successors = {RefNil, RefNil};
    }
    // The pointer's panel stays where it is; tests that need another position write it themselves.
    void Point(int i, TComponentRef target) {
        Model.Pointer(i).InUse = 1;
        Model.Pointer(i).Target = target;
    }
    // The model as built so far becomes the saved, refreshed starting point.
    void Settle() {
        // After this the newest history entry equals the model, so a press that follows directly
        // pushes nothing and the undo count stays 0. A test that wants an undo step has to change
        // the model after settling or reset the history to another state.
        ResetHistory(History, Model);
        RefreshView(Model, Screen);
    }

    TRedraw PressPanel(TPanelKind kind, int no, int x, int y, bool ctrl = false,
                           TMouseButton b = TMouseButton::Left) {
        return PanelPress(Ctx(), kind, no, x, y, b, ctrl);
    }
    TRedraw Over(int x, int y, TDragSurface s = TDragSurface::Background) {
        return DragOver(Ctx(), x, y, s);
    }
    // Plays the window's part at the release: the screen is rebuilt from the model when the drag
    // asks for a full redraw, and the flags are passed on for checking.
    TRedraw End() {
        const TRedraw r = DragEnd(Ctx());
        if (Has(r, TRedraw::All))
            RefreshView(Model, Screen);
        return r;
    }
    std::pair<int, int> ComponentAt(int j) const {
        return {Model.Component(j).X, Model.Component(j).Y};
    }
    // Position in the stacking order, where 0 is the bottom and HeadCount - 1 the top. A head that
    // is missing from the order would give the length of the list.
    int OrderOf(int head) const {
        return static_cast<int>(std::find(Screen.HeadOrder.begin(), Screen.HeadOrder.end(), head) -
                                Screen.HeadOrder.begin());
    }
};

TEST(DragGrid, SnapTruncatesTowardZero) {
    // Truncation goes toward zero on both sides, so -15 becomes -10 and not -20, and everything
    // from -9 to 9 lands on 0.
    const std::pair<int, int> cases[] = {{0, 0},  {9, 0},     {10, 10},   {37, 30},   {123, 120},
                                         {-5, 0}, {-10, -10}, {-15, -10}, {-19, -10}, {-20, -20}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SnapToGrid(in), out) << in;
}

TEST_F(DragTest, ComponentPanelLandsOnTheGrid) {
    struct TCase {
        int MouseX, MouseY, X, Y;
    };
    // The panel is grabbed at its corner, so the mouse position is the panel position before
    // snapping: (123, 87) gives (120, 80), and (-15, 47) gives (-10, 40).
    const TCase cases[] = {{123, 87, 120, 80}, {-15, 47, -10, 40}, {-3, -3, 0, 0}};
    for (const TCase& t : cases) {
        Start(skList);
        Point(1, 4);
        Use(4, 200, 150);
        Settle();
        PressPanel(TPanelKind::Component, 4, 200, 150); // grabbed at its top-left corner
        // An intermediate stop, which must leave no trace: the final place depends on the last
        // mouse position alone.
        Over(150, 120);
        Over(t.MouseX, t.MouseY);
        EXPECT_EQ(End(), TRedraw::MoveFrame | TRedraw::Panels);
        EXPECT_EQ(ComponentAt(4), std::make_pair(t.X, t.Y)) << t.MouseX << "," << t.MouseY;
        EXPECT_EQ(Screen.Component(4).X, t.X);
        EXPECT_TRUE(Screen.Component(4).Visible);
        EXPECT_FALSE(Screen.MoveFrame.Visible);
        EXPECT_EQ(View.ActivePanelNo, 0);
    }
}

TEST_F(DragTest, PressAndReleaseWithoutMovingChangesNothing) {
    Start(skList);
    Point(1, 2);
    // The panel lies off the grid on purpose. If a mere click snapped it, it would jump from (93,
    // 35) to (90, 30) and the comparison with the earlier state would fail.
    Use(2, 93, 35);
    Settle();
    const TModelState before = Model;
    EXPECT_EQ(PressPanel(TPanelKind::Component, 2, 120, 50),
              TRedraw::MoveFrame | TRedraw::Panels);
    EXPECT_EQ(View.ActivePanelNo, 2);
    EXPECT_FALSE(View.ActivePanelIsPointer);
    EXPECT_FALSE(Screen.Component(2).Visible); // the frame stands in for it
    EXPECT_TRUE(Screen.MoveFrame.Visible);
    EXPECT_EQ(Screen.MoveFrame.X, 93);
    EXPECT_EQ(Screen.MoveFrame.Width, ComponentPanelWidth);
    EXPECT_EQ(Screen.MoveFrame.Height, ComponentPanelHeight);
    End();
    EXPECT_FALSE(StatesDiffer(Model, before));
    EXPECT_EQ(History.Undo.Count, 0);
    EXPECT_EQ(View.ActivePanelNo, 0);
    EXPECT_EQ(Drag.Mode, TDragMode::Idle);
}

TEST_F(DragTest, PanelDragStartsAtFivePixelsInXOrY) {
    struct TCase {
        int Dx, Dy;
        bool Starts;
    };
    // The threshold is tested on each axis separately. A move by (4, 4) is more than five pixels
    // long on the diagonal and still does not start a drag, while (5, 0) does.
    const TCase cases[] = {{4, 4, false}, {-4, 0, false}, {5, 0, true},
                           {0, -5, true}, {-5, 4, true},  {0, 0, false}};
    for (const TCase& t : cases) {
        Start(skList);
        Point(1, RefNil);
        Settle();
        PressPanel(TPanelKind::Pointer, 1, 20, 40); // panel at (10, 35)
        const int frameX = Screen.MoveFrame.X;
        Over(20 + t.Dx, 40 + t.Dy);
        // Below the threshold the drag stays in its pressed state, from which End still has to
        // release it.
        EXPECT_EQ(Drag.Mode, t.Starts ? TDragMode::Panel : TDragMode::PanelPressed)
            << t.Dx << "," << t.Dy;
        if (!t.Starts) {
            EXPECT_EQ(Screen.MoveFrame.X, frameX); // nothing snaps before the threshold
        }
        End();
    }
}

TEST_F(DragTest, OnlyTheLeftButtonGrabsAPanel) {
    Start(skList);
    // The press is refused before anything is hidden, so the panel stays visible and no frame
    // appears.
    Settle();
    EXPECT_EQ(PressPanel(TPanelKind::Pointer, 1, 20, 40, false, TMouseButton::Right),
              TRedraw::Nothing);
    EXPECT_EQ(Drag.Mode, TDragMode::Idle);
    EXPECT_TRUE(Screen.Pointer(1).Visible);
    EXPECT_FALSE(Screen.MoveFrame.Visible);
}

TEST_F(DragTest, DragOverAPanelMovesNothingUntilTheBackgroundAgain) {
    Start(skList);
    Point(1, RefNil);
    Settle();
    PressPanel(TPanelKind::Pointer, 1, 10, 35);
    EXPECT_EQ(Over(200, 200, TDragSurface::Other), TRedraw::Nothing);
    EXPECT_EQ(Screen.MoveFrame.X, 10);
    EXPECT_EQ(Screen.Pointer(1).X, 10);
    // The frame travels with the mouse and may itself lie under it, so for a panel drag it counts
    // like the background.
    EXPECT_NE(Over(300, 200, TDragSurface::MoveFrame), TRedraw::Nothing);
    EXPECT_EQ(Screen.MoveFrame.X, 300);
    End();
    EXPECT_EQ(Model.Pointer(1).X, 300);
    EXPECT_EQ(Model.Pointer(1).Y, 200);
}

TEST_F(DragTest, ArrowsFollowTheHiddenPanelAndOnlyWhatChangedIsReported) {
    Start(skList);
    Point(1, 3);
    Use(3, 300, 300);
    Settle();
    const int head = PointerHeadIndex(1);
    PressPanel(TPanelKind::Pointer, 1, 10, 35);
    const TRedraw step = Over(100, 60);
    EXPECT_EQ(step, TRedraw::MoveFrame | TRedraw::Panels | TRedraw::Heads |
                        TRedraw::Arrows); // the memory table shows no positions
    EXPECT_EQ(Screen.Pointer(1).X, 100);
    // The arrow starts at the dot of the panel's new place even though the panel itself is hidden
    // and the model still holds the old position.
    EXPECT_EQ(Screen.Arrows[head].X2, 100 + PointerDotX + DotSize / 2);
    EXPECT_EQ(Model.Pointer(1).X, 10); // the model follows only at the drop
    EXPECT_EQ(ComponentAt(3), std::make_pair(300, 300));
    // The panel was grabbed at its corner, so (103, 62) snaps to (100, 60), where it already is,
    // and there is nothing to redraw.
    EXPECT_EQ(Over(103, 62), TRedraw::Nothing); // same grid cell
    End();
    EXPECT_EQ(Model.Pointer(1).X, 100);
    EXPECT_EQ(ComponentAt(3), std::make_pair(300, 300));
}

TEST_F(DragTest, CtrlMovesTheStructureFromAPointerOnceEach) {
    // Pointer 1 -> 1 -> 2 -> 3 -> 1 (a cycle), 2 also leads to 5 through successor 2, which the
    // list kinds do not use; 6 hangs from nothing and stays.
    Start(skList);
    Point(1, 1);
    Use(1, 100, 35);
    Use(2, 200, 35);
    Use(3, 300, 35);
    Use(5, 400, 35);
    Use(6, 500, 35);
    Model.Successor(1, 1) = 2;
    Model.Successor(2, 1) = 3;
    Model.Successor(3, 1) = 1;
    Model.Successor(2, 2) = 5;
    // Component 5 leads to itself. Together with the cycle 1, 2, 3 this checks that the walk
    // through the structure ends and shifts no component twice.
    Model.Successor(5, 1) = 5;
    Model.Pointer(1).X = 20;
    Model.Pointer(1).Y = 40;
    Settle();
    Model.Component(6).Content = "typed"; // a change of its own, captured by the press
    PressPanel(TPanelKind::Pointer, 1, 20, 40, true);
    Over(30, 45);
    // The grabbed panel is what snaps to the grid; the components take over its total shift.
    // Component 1 therefore goes from (100, 35) to (140, 55), and its y stays off the grid.
    Over(60, 60); // by (40, 20) in all
    End();
    EXPECT_EQ(Model.Pointer(1).X, 60);
    EXPECT_EQ(Model.Pointer(1).Y, 60);
    EXPECT_EQ(ComponentAt(1), std::make_pair(140, 55));
    EXPECT_EQ(ComponentAt(2), std::make_pair(240, 55));
    EXPECT_EQ(ComponentAt(3), std::make_pair(340, 55));
    EXPECT_EQ(ComponentAt(5), std::make_pair(440, 55));
    EXPECT_EQ(ComponentAt(6), std::make_pair(500, 35));
    EXPECT_EQ(Screen.Component(2).X, 240);
    // One gesture, one undo step.
    ASSERT_TRUE(Undo(History, Model));
    EXPECT_EQ(ComponentAt(2), std::make_pair(200, 35));
    EXPECT_EQ(Model.Pointer(1).X, 20);
}

TEST_F(DragTest, CtrlMovesALostCycleFromOneOfItsComponents) {
    Start(skTree);
    Use(7, 100, 200);
    Use(8, 200, 200);
    Model.Successor(7, 1) = 8;
    Model.Successor(8, 2) = 7;
    // With successor 1 leading to 8 and successor 2 to itself, component 7 is met more than once
    // on the walk but must move only once.
    Model.Successor(7, 2) = 7;
    Settle();
    PressPanel(TPanelKind::Component, 8, 210, 210, true); // grab offset (10, 10)
    // Less the grab offset the panel goes to (240, 230), a shift of (40, 30), which carries
    // component 7 from (100, 200) to (140, 230).
    Over(250, 240);
    End();
    EXPECT_EQ(ComponentAt(8), std::make_pair(240, 230));
    EXPECT_EQ(ComponentAt(7), std::make_pair(140, 230));
}

TEST_F(DragTest, CtrlOnAPointerWithoutTargetMovesOnlyThePanel) {
    Start(skList);
    // With an undefined target there is no structure to follow, so component 1 stays although it
    // is in use and Ctrl is held.
    Point(1, RefUndefined);
    Use(1, 100, 100);
    Settle();
    PressPanel(TPanelKind::Pointer, 1, 10, 35, true);
    Over(60, 35);
    End();
    EXPECT_EQ(Model.Pointer(1).X, 60);
    EXPECT_EQ(ComponentAt(1), std::make_pair(100, 100));
}

TEST_F(DragTest, MemoryPanelMovesButWritesNothing) {
    Start(skList);
    Point(1, 1);
    Use(1, 100, 100);
    Settle();
    // The memory panel's place is kept in the screen and not in the model, which is why the drag
    // leaves the model equal to its earlier copy.
    Screen.MemoryPanel = {true, 400, 32};
    const TModelState before = Model;
    PressPanel(TPanelKind::Memory, 0, 410, 40, true);
    EXPECT_FALSE(Screen.MemoryPanel.Visible);
    EXPECT_EQ(Screen.MoveFrame.Width, MemoryPanelWidth);
    EXPECT_EQ(View.ActivePanelNo, 0);
    // The grab offset is (10, 8), so the raw position is (290, 132), and y snaps to 130.
    Over(300, 140);
    End();
    EXPECT_TRUE(Screen.MemoryPanel.Visible);
    EXPECT_EQ(Screen.MemoryPanel.X, 290);
    EXPECT_EQ(Screen.MemoryPanel.Y, 130);
    EXPECT_FALSE(StatesDiffer(Model, before));
}

// A list: pointer 1 -> 1 -> 2 -> 3, pointer 3 undefined; the panels far enough apart that the
// capture zones do not touch.
class HeadDragTest : public DragTest {
protected:
    // Also called from within a test to start over, so it rebuilds the whole list. Pointer 1 holds
    // component 1 directly; 2 and 3 are reached through links, one and two steps further on.
    void SetUp() override {
        Start(skList);
        Point(1, 1);
        Point(3, RefUndefined);
        Use(1, 200, 100);
        Use(2, 400, 100);
        Use(3, 600, 100);
        Model.Successor(1, 1) = 2;
        Model.Successor(2, 1) = 3;
        Settle();
    }
    // Mouse positions that put the probe corner at the middle of component j's panel.
    static int MidX(int x) { return x + 36 + HeadHalfSize; }
    // The probe corner lies HeadHalfSize above and to the left of the mouse, so adding it here
    // cancels that out.
    static int MidY(int y) { return y + 24 + HeadHalfSize; }
};

TEST_F(HeadDragTest, PointerHeadAttachesBeforeTheDrop) {
    const int head = PointerHeadIndex(3);
    // Component 2 is grey because it is reached through component 1 alone. It takes the normal
    // colour and accepts content once pointer 3 refers to it, which happens during the drag.
    EXPECT_EQ(Screen.Component(2).Colour, ColourGrey);
    Model.Component(3).Content = "typed"; // a change of its own, captured by the press
    EXPECT_NE(HeadPress(Ctx(), head), TRedraw::Nothing);
    EXPECT_TRUE(View.ActivePanelIsPointer);
    EXPECT_EQ(View.DraggedRefNo, 3);
    EXPECT_EQ(OrderOf(head), HeadCount - 1); // raised above all
    EXPECT_EQ(Screen.Arrows[head].Width, 3);

    EXPECT_EQ(Over(100, 300), TRedraw::Heads | TRedraw::Arrows);
    // A head is centred on the mouse and does not snap to the grid, so mouse x 100 puts its left
    // edge at 95.
    EXPECT_EQ(Screen.Head(head).X, 95);
    EXPECT_EQ(Model.Pointer(3).Target, RefUndefined);

    // Pointer targets do not show in the memory table, so it is not reported.
    EXPECT_EQ(Over(MidX(400), MidY(100)),
              TRedraw::Panels | TRedraw::Heads | TRedraw::Arrows);
    EXPECT_EQ(Model.Pointer(3).Target, 2);
    EXPECT_EQ(Screen.Component(2).Colour, ColourButtonFace);
    EXPECT_TRUE(Screen.Component(2).ContentEnabled);
    EXPECT_EQ(Screen.Head(head).X, 400 - 13); // jumped to the attached position
    EXPECT_EQ(Screen.Head(head).Y, 100 + 36);

    // DragEnd is called without the fixture's refresh, so that the head order can be checked as
    // the drag itself left it.
    EXPECT_EQ(DragEnd(Ctx()), TRedraw::All);
    EXPECT_EQ(Model.Pointer(3).Target, 2);
    EXPECT_EQ(OrderOf(head), 0); // dropped heads sink
    RefreshView(Model, Screen);
    EXPECT_EQ(Screen.Arrows[head].Width, 1);
    EXPECT_EQ(View.DraggedRefNo, 0);
    // The snapshot dates from the press, before the head attached, so one undo step brings back
    // the undefined reference.
    ASSERT_TRUE(Undo(History, Model));
    EXPECT_EQ(Model.Pointer(3).Target, RefUndefined);
}

TEST_F(HeadDragTest, DropOnTheBackgroundMakesTheReferenceUndefined) {
    const int head = PointerHeadIndex(1);
    HeadPress(Ctx(), head);
    // Moving the only pointer off component 1 loses it: its memory row is blotted at once.
    EXPECT_TRUE(Has(Over(MidX(400), MidY(100)), TRedraw::MemoryTable));
    EXPECT_TRUE(Screen.Memory.Blotted[1]);
    EXPECT_EQ(Model.Pointer(1).Target, 2);
    Over(100, 400); // the reference stays set when the mouse leaves the zone
    EXPECT_EQ(Model.Pointer(1).Target, 2);
    // The place of the release decides. Leaving the zone kept the reference on 2, and letting go
    // over the background makes it undefined, so the head returns to its panel with a question
    // mark.
    End();
    EXPECT_EQ(Model.Pointer(1).Target, RefUndefined);
    EXPECT_EQ(Screen.Head(head).X, 10 + 75); // home, beside its panel
    EXPECT_TRUE(Screen.Marks[head].Visible);
    EXPECT_EQ(Screen.Marks[head].Text.View(), "?");
}

TEST_F(HeadDragTest, DragOverAnythingButTheBackgroundIsIgnored) {
    const int head = PointerHeadIndex(3);
    HeadPress(Ctx(), head);
    const THeadView before = Screen.Head(head);
    EXPECT_EQ(Over(MidX(400), MidY(100), TDragSurface::Other), TRedraw::Nothing);
    // Unlike in a panel drag, the move frame does not count as background here.
    EXPECT_EQ(Over(MidX(400), MidY(100), TDragSurface::MoveFrame), TRedraw::Nothing);
    EXPECT_EQ(Screen.Head(head).X, before.X);
    EXPECT_EQ(Model.Pointer(3).Target, RefUndefined);
    End();
}

TEST_F(HeadDragTest, SuccessorHeadReachesOneLinkButNotTwo) {
    struct TCase {
        int Target;          // component whose panel the head is dropped on
        TComponentRef Value; // the successor afterwards
    };
    // Component 1 may refer to itself or to its neighbour 2. Component 3 is two links away and not
    // a candidate, so a drop on its panel counts as a drop on the background.
    const TCase cases[] = {{1, 1}, {2, 2}, {3, RefUndefined}};
    for (const TCase& t : cases) {
        // Each case starts from the untouched list, because the drop before it has changed the
        // link being tested.
        SetUp();
        const int head = SuccessorHeadIndex(1, 1);
        ASSERT_NE(HeadPress(Ctx(), head), TRedraw::Nothing);
        EXPECT_FALSE(View.ActivePanelIsPointer);
        EXPECT_EQ(View.DraggedRefField, 1);
        Over(MidX(Model.Component(t.Target).X), MidY(100));
        End();
        EXPECT_EQ(Model.Successor(1, 1), t.Value) << "dropped on " << t.Target;
    }
}

TEST_F(HeadDragTest, SuccessorHeadsOfGreyOrRedComponentsStayPut) {
    Use(9, 300, 400); // red: nothing reaches it
    Model.Successor(9, 1) = 1;
    Settle();
    // One component that no pointer holds directly and one that is lost altogether. The refused
    // press leaves the mode idle, so the moves and the release after it have no effect either.
    for (const int j : {2, 9}) {
        const int head = SuccessorHeadIndex(j, 1);
        const THeadView before = Screen.Head(head);
        EXPECT_EQ(HeadPress(Ctx(), head), TRedraw::Nothing);
        EXPECT_EQ(Drag.Mode, TDragMode::Idle);
        EXPECT_EQ(Over(MidX(200), MidY(100)), TRedraw::Nothing);
        EXPECT_EQ(End(), TRedraw::Nothing);
        EXPECT_EQ(Screen.Head(head).X, before.X);
    }
    EXPECT_EQ(Model.Successor(2, 1), 3);
    EXPECT_EQ(Model.Successor(9, 1), 1);
    EXPECT_EQ(History.Undo.Count, 0); // the snapshots saw no change
}

TEST_F(HeadDragTest, CaptureZoneIsStrictOnEverySide) {
    // Probe corners against component 1's panel at (200, 100): the zone is open at
    // x in (180, 293) and y in (80, 169).
    struct TCase {
        int Qx, Qy;
        int Hit;
    };
    // The cases come in pairs, the last position inside and the first one outside for each side,
    // with the other coordinate held well within the zone.
    const TCase cases[] = {{181, 120, 1}, {180, 120, 0}, {292, 120, 1}, {293, 120, 0},
                           {230, 81, 1},  {230, 80, 0},  {230, 168, 1}, {230, 169, 0}};
    const TDistances dist = LinkDistances(Model);
    for (const TCase& t : cases)
        EXPECT_EQ(CaptureHit(Model, Screen, dist, t.Qx, t.Qy), t.Hit) << t.Qx << "," << t.Qy;
}

TEST_F(HeadDragTest, OverlappingZonesGoToTheHigherNumber) {
    Point(2, 5);
    // Its zone has the same margins as that of component 1 and therefore begins at x 230 and y
    // 100. The probe (240, 130) lies in both zones, while (190, 90) lies in that of component 1
    // alone.
    Use(5, 250, 120); // overlaps component 1 at (200, 100)
    Settle();
    const TDistances dist = LinkDistances(Model);
    EXPECT_EQ(CaptureHit(Model, Screen, dist, 240, 130), 5);
    EXPECT_EQ(CaptureHit(Model, Screen, dist, 190, 90), 1);
    HeadPress(Ctx(), PointerHeadIndex(3));
    // The probe corner is five pixels up and left of the mouse, which makes this the same point
    // (240, 130) as above.
    Over(245, 135);
    End();
    EXPECT_EQ(Model.Pointer(3).Target, 5);
}

TEST_F(HeadDragTest, HiddenOrFreeComponentsAreNoCandidates) {
    Model.Component(2).InUse = 0; // still linked from 1, but free
    Settle();
    const TDistances dist = LinkDistances(Model);
    EXPECT_FALSE(IsDragCandidate(Model, dist, 2));
    EXPECT_TRUE(IsDragCandidate(Model, dist, 1));
    // The probe lies well inside component 2's panel area at (400, 100). A result of 0 means that
    // no component was hit.
    EXPECT_EQ(CaptureHit(Model, Screen, dist, 430, 120), 0);
}

TEST_F(HeadDragTest, TreeHeadAttachesAboveItsTarget) {
    // Replaces the list from SetUp, since the attached position depends on the structure kind: in
    // a tree the head sits above the panel at (300 + 30, 200 - 13), in a list at its left side.
    Start(skTree);
    Point(1, 1);
    Use(1, 100, 100);
    Use(2, 300, 200);
    Model.Successor(1, 2) = 2;
    Settle();
    const int head = SuccessorHeadIndex(1, 2);
    ASSERT_NE(HeadPress(Ctx(), head), TRedraw::Nothing);
    Over(MidX(300), MidY(200));
    EXPECT_EQ(Screen.Head(head).X, 330);
    EXPECT_EQ(Screen.Head(head).Y, 187);
    End();
    EXPECT_EQ(Model.Successor(1, 2), 2);
}

TEST_F(HeadDragTest, OneDragAtATime) {
    HeadPress(Ctx(), PointerHeadIndex(1));
    // While the head is being dragged, further presses are refused without side effects; the panel
    // is not even hidden.
    EXPECT_EQ(PressPanel(TPanelKind::Component, 1, 210, 110), TRedraw::Nothing);
    EXPECT_EQ(HeadPress(Ctx(), PointerHeadIndex(3)), TRedraw::Nothing);
    EXPECT_TRUE(Screen.Component(1).Visible);
    End();
    EXPECT_EQ(Drag.Mode, TDragMode::Idle);
}

} // namespace

// The keyboard's ways to the drags.

TEST_F(DragTest, ArrowKeyMovesAPanelOneGridStepAsADragWould) {
    // The structure is pointer 1 -> 1 -> 2. Component 2 is checked in every case, because it may
    // move only when it is the grabbed panel or when Ctrl takes the structure along.
    struct TCase {
        const char* Name;
        TPanelKind Kind;
        int No;
        int Dx;
        int Dy;
        bool Ctrl;
        std::pair<int, int> Panel; // where the moved panel ends
        std::pair<int, int> Child; // component 2 (below component 1)
    } cases[] = {
        {"pointer right", TPanelKind::Pointer, 1, 1, 0, false, {30, 60}, {200, 160}},
        {"component up", TPanelKind::Component, 1, 0, -1, false, {200, 50}, {200, 160}},
        {"off the grid, left: to the grid line",
         TPanelKind::Component,
         2,
         -1,
         0,
         false,
         {200, 160},
         {200, 160}},
        {"pointer down with Ctrl", TPanelKind::Pointer, 1, 0, 1, true, {20, 70}, {200, 170}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(skGeneralList);
        Use(1, 200, 60);
        Use(2, 200, 160);
        // The case is recognised by the start of its name, so renaming it would lose the setup.
        // From x 203 a step to the left ends at 200, the nearest grid line on that side, and not a
        // full step further.
        if (std::string(c.Name).starts_with("off"))
            Model.Component(2).X = 203;
        Model.Successor(1, 1) = 2;
        Point(1, 1);
        Model.Pointer(1).X = 20;
        Model.Pointer(1).Y = 60;
        Settle();
        ResetHistory(History, TModelState{}); // so that the step's snapshot is pushed
        const TRedraw r = PanelKeyMove(Ctx(), c.Kind, c.No, c.Dx, c.Dy, c.Ctrl);
        EXPECT_TRUE(Has(r, TRedraw::Panels));
        EXPECT_EQ(Drag.Mode, TDragMode::Idle);
        const std::pair<int, int> at =
            c.Kind == TPanelKind::Pointer
                ? std::pair<int, int>{Model.Pointer(c.No).X, Model.Pointer(c.No).Y}
                : ComponentAt(c.No);
        EXPECT_EQ(at, c.Panel);
        EXPECT_EQ(ComponentAt(2), c.Child);
        EXPECT_TRUE(Screen.Component(c.No).Visible || c.Kind == TPanelKind::Pointer);
        EXPECT_FALSE(Screen.MoveFrame.Visible);
        EXPECT_EQ(View.ActivePanelNo, 0);
        EXPECT_EQ(History.Undo.Count, 1); // one step, undone at once
    }
}

TEST_F(DragTest, KeyboardTargetsOfAHeadAreTheDragsCandidatesNilAndUndefined) {
    Start(skTree);
    Use(1, 100, 100);
    Use(2, 300, 100);
    Use(3, 500, 100);
    Use(4, 500, 300); // two links away
    Model.Successor(1, 2) = 2;
    Model.Successor(2, 1) = 4;
    Point(1, 1);
    Point(2, 3);
    Use(5, 700, 300); // lost
    Settle();
    // The targets come in a fixed array of which the first Count entries are valid, so the rest is
    // cut off before comparing.
    const auto refs = [](const THeadTargets& t) {
        return std::vector<TComponentRef>(t.Refs.begin(), t.Refs.begin() + t.Count);
    };
    // Components 1 and 3 are held by pointers and 2 is one link from 1, whereas 4 is two links
    // away and 5 is reached by nothing. The head's present target is listed too, and nil and
    // undefined come last.
    EXPECT_EQ(refs(HeadKeyTargets(Model, PointerHeadIndex(1))),
              (std::vector<TComponentRef>{1, 2, 3, RefNil, RefUndefined}));
    EXPECT_EQ(refs(HeadKeyTargets(Model, SuccessorHeadIndex(1, 1))),
              (std::vector<TComponentRef>{1, 2, 3, RefNil, RefUndefined}));
    // Successor heads of components no pointer holds cannot be picked up.
    EXPECT_EQ(HeadKeyTargets(Model, SuccessorHeadIndex(2, 1)).Count, 0);
    EXPECT_EQ(HeadKeyTargets(Model, SuccessorHeadIndex(5, 2)).Count, 0);
}

TEST_F(DragTest, KeyboardDropOfAHeadIsTheMouseDropOnThatTarget) {
    // The same reference given by the keyboard and by the mouse: same model, same undo step,
    // same screen afterwards.
    const auto build = [this] {
        // Runs once before the mouse's way and once before the keyboard's, so both start from an
        // identical model, screen and history.
        Start(skTree);
        Use(1, 100, 100);
        Use(2, 300, 100);
        Use(3, 500, 100);
        Model.Successor(1, 2) = 2;
        Point(1, 1);
        Point(2, 3);
        Settle();
        ResetHistory(History, TModelState{}); // so that the step's snapshot is pushed
    };
    for (const int head : {PointerHeadIndex(1), SuccessorHeadIndex(1, 1)}) {
        build();
        // The list is taken from the fresh model before the loop, because the drops inside it
        // change the references.
        const THeadTargets targets = HeadKeyTargets(Model, head);
        for (int k = 0; k < targets.Count; ++k) {
            const TComponentRef target = targets.Refs[static_cast<std::size_t>(k)];
            SCOPED_TRACE(testing::Message() << "head " << head << " to " << target);
            build();
            if (target == RefNil) {
                // The mouse's way to nil is the click on the reference's dot.
                if (IsPointerHead(head))
                    PointerDotClick(Model, History, HeadPointerNo(head));
                else
                    SuccessorDotClick(Model, History, HeadComponentNo(head), HeadField(head));
                RefreshView(Model, Screen);
            } else {
                HeadPress(Ctx(), head);
                // Onto the target's panel centre, or far out on the background.
                const TComponentView& k2 = Screen.Component(IsValidRef(target) ? target : 1);
                // For the undefined case k2 stands for component 1 merely to have a valid number,
                // and its position is not used.
                if (IsValidRef(target))
                    Over(k2.X + 36, k2.Y + 24);
                else
                    Over(900, 600);
                End();
            }
            // Copies are needed because the next build resets the very members that hold the
            // mouse's result.
            const TModelState byMouse = Model;
            const THistory mouseHistory = History;
            const TScreen mouseScreen = Screen;

            build();
            // Press, move and release happen in this one call, so the drag is idle again and no
            // reference is marked as dragged afterwards.
            const TRedraw r = HeadKeyDrop(Ctx(), head, target);
            EXPECT_TRUE(Has(r, TRedraw::All));
            RefreshView(Model, Screen);
            EXPECT_FALSE(StatesDiffer(Model, byMouse));
            // The count is 1 even when the target is the one the head already had, since the
            // snapshot is compared with the empty state in the history and not with the result.
            EXPECT_EQ(History.Undo.Count, 1);
            EXPECT_EQ(History.Undo.Count, mouseHistory.Undo.Count);
            EXPECT_EQ(Screen.Heads, mouseScreen.Heads);
            EXPECT_EQ(Screen.Arrows, mouseScreen.Arrows);
            EXPECT_EQ(Drag.Mode, TDragMode::Idle);
            EXPECT_EQ(View.DraggedRefNo, 0);
        }
    }
    // A head that cannot be picked up changes nothing.
    build();
    const TModelState before = Model;
    // Component 2 is held by no pointer, so its head is refused even though component 3 would be a
    // valid target for other heads.
    HeadKeyDrop(Ctx(), SuccessorHeadIndex(2, 1), 3);
    EXPECT_FALSE(StatesDiffer(Model, before));
    EXPECT_EQ(Drag.Mode, TDragMode::Idle);
}
