/*
 * Pins down what RefreshView makes of a model: head positions, panel states and colours, arrows,
 * marks, the stacking order of the heads and the memory table. Most tests take SmallModel, change
 * a few references, build a screen with Refreshed and compare it with fixed numbers. The tree and
 * the list kinds place heads and show fields differently, so several tests run the same model
 * through both. Where the order of the heads or the dragged head matters, the screen is kept by
 * the test and refreshed in place, because that state lives in the screen and not in the model.
 */
#include "view/ScreenModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace {

// A model of the given kind with pointer 1 at (100, 200) and component 2 in use at (300, 400).
TModelState SmallModel(TStructureKind kind) {
    TModelState m;
    // The kind is set before ResetModel and outlasts it, as the expectations that depend on the
    // kind show.
    m.Kind = kind;
    ResetModel(m);
    m.Pointer(1).InUse = 1;
    m.Pointer(1).X = 100;
    m.Pointer(1).Y = 200;
    m.Pointer(1).Target = 2;
    // The successors are left as ResetModel gives them, undefined, so both heads of component 2
    // start at home.
    TComponentCell& c = m.Component(2);
    c.InUse = 1;
    c.X = 300;
    c.Y = 400;
    return m;
}

TScreen Refreshed(const TModelState& m) {
    // A new screen for each call, so nothing from an earlier refresh can hide a missing update.
    TScreen s;
    RefreshView(m, s);
    return s;
}

std::string Cell(const TScreen& s, int row, int column) {
    // Row 0 holds the headings, and row j belongs to component j. The columns are address, use
    // mark, content and successors.
    return s.Memory.Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].Str();
}

} // namespace

// One reference, the value it is given and the place its head must then have on the screen.
struct THeadCase {
    const char* Name;
    TStructureKind Kind;
    int Field; // 0 for pointer 1's head, else successor field of component 2
    TComponentRef Value;
    int X;
    int Y;
};

class HeadPlacement : public ::testing::TestWithParam<THeadCase> {};

TEST_P(HeadPlacement, HeadGoesToItsPosition) {
    const THeadCase& c = GetParam();
    TModelState m = SmallModel(c.Kind);
    if (c.Field == 0)
        m.Pointer(1).Target = c.Value;
    else
        m.Successor(2, c.Field) = c.Value;
    const TScreen s = Refreshed(m);
    // Heads of pointers and of successors share one numbering, so a single index finds the head
    // whichever reference the case has set.
    const int head = c.Field == 0 ? PointerHeadIndex(1) : SuccessorHeadIndex(2, c.Field);
    EXPECT_TRUE(s.Head(head).Visible);
    EXPECT_EQ(s.Head(head).X, c.X);
    EXPECT_EQ(s.Head(head).Y, c.Y);
}

// The positions are fixed offsets from the panels of SmallModel. A tree head stands 30 right of
// and 13 above its target: (300, 400) gives (330, 387). In the list kinds it stands 13 left and 36
// down: (287, 436). At home, pointer 1 at (100, 200) has its head at (130, 243) in the tree and at
// (175, 220) in a list. By the tree offsets, the free component 5 counts as standing at (-100, 0).
INSTANTIATE_TEST_SUITE_P(
    BothKindFamilies, HeadPlacement,
    ::testing::Values(
        // Tree: centred above the target; at home below the own panel or under the dot.
        THeadCase{"TreePointerAttached", skTree, 0, 2, 330, 387},
        THeadCase{"TreePointerNil", skTree, 0, RefNil, 130, 243},
        THeadCase{"TreePointerUndefined", skTree, 0, RefUndefined, 130, 243},
        THeadCase{"TreePointerAtFreeComponent", skTree, 0, 5, -70, -13},
        THeadCase{"TreeSelfLink", skTree, 1, 2, 330, 387},
        THeadCase{"TreeRightHome", skTree, 1, RefNil, 356, 451},
        THeadCase{"TreeLeftHome", skTree, 2, RefUndefined, 305, 451},
        // List kinds: left of the target; at home right of the own panel.
        THeadCase{"ListPointerAttached", skList, 0, 2, 287, 436},
        THeadCase{"ListPointerHome", skList, 0, RefUndefined, 175, 220},
        THeadCase{"StackSelfLink", skStack, 1, 2, 287, 436},
        THeadCase{"QueueNextHome", skQueue, 1, RefNil, 375, 436},
        THeadCase{"GeneralListPointerNil", skGeneralList, 0, RefNil, 175, 220},
        // A value no component has (only a file can hold it) stays at home.
        THeadCase{"ForeignValueAtHome", skList, 0, 20, 175, 220}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ShowComponent, SecondFieldOnlyForTheTree) {
    for (const TStructureKind kind : {skTree, skList, skQueue, skStack, skGeneralList}) {
        TModelState m = SmallModel(kind);
        // The second successor gets a real target in each kind, so what hides it in the list kinds
        // is the kind and not an empty reference.
        m.Successor(2, 2) = 2;
        const TScreen s = Refreshed(m);
        const bool tree = kind == skTree;
        const TComponentView& v = s.Component(2);
        EXPECT_TRUE(v.Visible);
        EXPECT_TRUE(v.Field1Visible);
        EXPECT_TRUE(v.ContentVisible);
        EXPECT_TRUE(s.Head(SuccessorHeadIndex(2, 1)).Visible);
        EXPECT_EQ(v.Field2Visible, tree) << kind;
        EXPECT_EQ(s.Head(SuccessorHeadIndex(2, 2)).Visible, tree) << kind;
        EXPECT_EQ(s.Arrows[SuccessorHeadIndex(2, 2)].Visible, tree) << kind;
        // Free components and their heads stay hidden.
        EXPECT_FALSE(s.Component(1).Visible);
        EXPECT_FALSE(s.Head(SuccessorHeadIndex(1, 1)).Visible);
    }
}

TEST(ShowComponent, PanelsAndLabelsFollowTheModel) {
    TModelState m = SmallModel(skTree);
    m.Component(2).Content = "abc";
    m.Pointer(3).InUse = 0;
    const TScreen s = Refreshed(m);
    EXPECT_EQ(s.Component(2).X, 300);
    EXPECT_EQ(s.Component(2).Y, 400);
    EXPECT_EQ(s.Component(2).Content.Str(), "abc");
    // Field 1 is the right successor and field 2 the left one, although the memory table prints
    // the left one first.
    EXPECT_EQ(s.Component(2).Label1.Str(), "Rechts");
    EXPECT_EQ(s.Component(2).Label2.Str(), "Links");
    EXPECT_EQ(s.Pointer(1).Name.Str(), "Baum");
    EXPECT_TRUE(s.Pointer(1).Visible);
    EXPECT_FALSE(s.Pointer(3).Visible);
    EXPECT_FALSE(s.Head(PointerHeadIndex(3)).Visible);
}

struct TColourCase {
    const char* Name;
    TComponentState State;
    TRgb Colour;
    // Whether the content field takes typing. It does so only for a component that a pointer
    // refers to directly.
    bool Enabled;
};

// Component 2 hangs from pointer 1 (direct), 3 follows 2 (reachable), 4 and 5 refer to each
// other and nothing leads in (lost through a cycle), 6 is reached only by a hidden pointer.
TEST(ShowComponent, ColourAndContentFieldByReachability) {
    TModelState m = SmallModel(skList);
    for (int j : {3, 4, 5, 6})
        m.Component(j).InUse = 1;
    m.Successor(2, 1) = 3;
    // Components 4 and 5 each have a reference leading in, so counting references would not find
    // them lost. It takes a search that starts from the pointers.
    m.Successor(4, 1) = 5;
    m.Successor(5, 1) = 4;
    // Reachability goes by the target alone: pointer 2 is not in use, yet component 6 counts as
    // referred to directly.
    m.Pointer(2).InUse = 0;
    m.Pointer(2).Target = 6;
    const TScreen s = Refreshed(m);
    const struct {
        int J;
        TColourCase Want;
    } cases[] = {
        {2, {"direct", TComponentState::Direct, ColourButtonFace, true}},
        {3, {"reachable", TComponentState::Reachable, ColourGrey, false}},
        {4, {"lost cycle", TComponentState::Lost, ColourRed, false}},
        {5, {"lost cycle", TComponentState::Lost, ColourRed, false}},
        {6, {"hidden pointer", TComponentState::Direct, ColourButtonFace, true}},
    };
    for (const auto& c : cases) {
        const TComponentView& v = s.Component(c.J);
        EXPECT_EQ(v.State, c.Want.State) << c.Want.Name;
        EXPECT_EQ(v.Colour, c.Want.Colour) << c.Want.Name;
        EXPECT_EQ(v.ContentEnabled, c.Want.Enabled) << c.Want.Name;
    }
}

TEST(HeadOrder, RaiseAndLowerMoveOneHead) {
    TScreen s;
    RaiseHead(s, 3);
    EXPECT_EQ(s.HeadOrder.back(), 3);
    LowerHead(s, 20);
    EXPECT_EQ(s.HeadOrder.front(), 20);
    // A new screen starts in creation order with head 0 in front. Lowering head 20 moves it up by
    // one place.
    EXPECT_EQ(s.HeadOrder[1], 0);
    // Still a permutation of all heads.
    THeadOrder sorted = s.HeadOrder;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, CreationHeadOrder());
}

TEST(HeadOrder, RefreshSinksHeadsOfComponentsNotReferredDirectly) {
    TModelState m = SmallModel(skTree);
    m.Component(3).InUse = 1; // lost
    TScreen s;
    RaiseHead(s, SuccessorHeadIndex(2, 1)); // pressed earlier, stays on top
    RefreshView(m, s);
    EXPECT_EQ(s.HeadOrder.back(), SuccessorHeadIndex(2, 1));
    // Field 2 comes before field 1, which is the order left when field 1 is lowered first and
    // field 2 after it.
    EXPECT_EQ(s.HeadOrder[0], SuccessorHeadIndex(3, 2));
    EXPECT_EQ(s.HeadOrder[1], SuccessorHeadIndex(3, 1));
    // A second refresh keeps the order of the directly referred component's heads.
    const THeadOrder before = s.HeadOrder;
    // The heads of component 3 are sunk once more here and have to land in the same two places, or
    // heads would change their order at each refresh.
    RefreshView(m, s);
    EXPECT_EQ(s.HeadOrder, before);
}

TEST(DrawArrows, LinesRunFromHeadCentreToDotCentre) {
    TModelState m = SmallModel(skTree);
    m.Successor(2, 1) = 2; // self-link, head above the own panel
    m.Successor(2, 2) = RefNil;
    const TScreen s = Refreshed(m);

    // An arrow's first point is the head's end and its second the dot's. The head at (330, 387)
    // has its centre 5 further each way, at (335, 392). The dot of pointer 1 lies 35 and 25 inside
    // the panel at (100, 200), which gives (135, 225).
    const TArrowView& p = s.Arrows[PointerHeadIndex(1)];
    EXPECT_TRUE(p.Visible);
    EXPECT_EQ(p.Width, 1);
    EXPECT_EQ(std::tuple(p.X1, p.Y1, p.X2, p.Y2), std::tuple(335, 392, 135, 225));

    const TArrowView& right = s.Arrows[SuccessorHeadIndex(2, 1)];
    // The right dot lies 59 and 41 inside the component panel, the left one 11 and 41. With the
    // panel at (300, 400) that gives (359, 441) and (311, 441).
    EXPECT_EQ(std::tuple(right.X1, right.Y1, right.X2, right.Y2), std::tuple(335, 392, 359, 441));
    const TArrowView& left = s.Arrows[SuccessorHeadIndex(2, 2)];
    EXPECT_EQ(std::tuple(left.X1, left.Y1, left.X2, left.Y2), std::tuple(310, 456, 311, 441));

    // Hidden pointers and free components draw nothing.
    EXPECT_FALSE(s.Arrows[PointerHeadIndex(2)].Visible);
    EXPECT_FALSE(s.Arrows[SuccessorHeadIndex(1, 1)].Visible);
}

TEST(DrawArrows, OnlyTheDraggedReferenceIsThick) {
    TModelState m = SmallModel(skList);
    m.Pointer(2).InUse = 1;
    TScreen s;
    // Has to be set before the refresh, which takes the line widths from it.
    s.DraggedHead = static_cast<std::int16_t>(PointerHeadIndex(2));
    RefreshView(m, s);
    EXPECT_EQ(s.Arrows[PointerHeadIndex(1)].Width, 1);
    EXPECT_EQ(s.Arrows[PointerHeadIndex(2)].Width, 3);
    EXPECT_EQ(s.Arrows[SuccessorHeadIndex(2, 1)].Width, 1);
    // -1 stands for no dragged head. DrawArrows alone is enough to make the line thin again,
    // without a full refresh.
    s.DraggedHead = -1;
    DrawArrows(m, s);
    EXPECT_EQ(s.Arrows[PointerHeadIndex(2)].Width, 1);
}

TEST(DrawArrows, MarksBesideHomeHeads) {
    TModelState m = SmallModel(skList);
    m.Pointer(2).InUse = 1;
    m.Pointer(2).Target = RefNil;
    m.Pointer(3).InUse = 1; // undefined after the reset
    m.Successor(2, 1) = 2;
    m.Successor(2, 2) = RefNil; // not shown in the list kinds
    const TScreen s = Refreshed(m);

    const THeadView& h2 = s.Head(PointerHeadIndex(2));
    const TMarkView& nil = s.Marks[PointerHeadIndex(2)];
    EXPECT_TRUE(nil.Visible);
    EXPECT_EQ(nil.Text.Str(), "NIL");
    // The mark goes by the head and not by the panel: 12 pixels to the right of it, at the same
    // height.
    EXPECT_EQ(nil.X, h2.X + 12);
    EXPECT_EQ(nil.Y, h2.Y);
    EXPECT_EQ(s.Marks[PointerHeadIndex(3)].Text.Str(), "?");
    EXPECT_TRUE(s.Marks[PointerHeadIndex(3)].Visible);
    // The nil and the undefined pointer share the home position relative to their panels.
    EXPECT_EQ(s.Head(PointerHeadIndex(3)).X, h2.X);

    // Heads that sit at a target carry no mark, and neither does a head the kind does not show,
    // even when its reference is NIL.
    EXPECT_FALSE(s.Marks[PointerHeadIndex(1)].Visible);
    EXPECT_FALSE(s.Marks[SuccessorHeadIndex(2, 1)].Visible);
    EXPECT_FALSE(s.Marks[SuccessorHeadIndex(2, 2)].Visible);
}

TEST(ShowMemoryTable, EmptyModelForBothKindFamilies) {
    for (const TStructureKind kind : {skTree, skQueue}) {
        TModelState m;
        m.Kind = kind;
        ResetModel(m);
        const TScreen s = Refreshed(m);
        const bool tree = kind == skTree;
        EXPECT_EQ(Cell(s, 0, 0), "Adr.");
        EXPECT_EQ(Cell(s, 0, 1), "Use");
        EXPECT_EQ(Cell(s, 0, 2), "Inhalt");
        EXPECT_EQ(Cell(s, 0, 3), tree ? "L | R" : "Next");
        for (int j = 1; j <= ComponentCount; ++j) {
            EXPECT_EQ(Cell(s, j, 0), std::to_string(j));
            EXPECT_EQ(Cell(s, j, 1), "");
            EXPECT_EQ(Cell(s, j, 2), "");
            // A free component still has its address and its undefined successors in the table.
            // Only the use mark and the content stay empty.
            EXPECT_EQ(Cell(s, j, 3), tree ? "? | ?" : "?");
            EXPECT_FALSE(s.Memory.Blotted[static_cast<std::size_t>(j)]);
        }
    }
}

TEST(ShowMemoryTable, RowsOfUsedReachableAndLostComponents) {
    for (const TStructureKind kind : {skTree, skList}) {
        TModelState m = SmallModel(kind);
        m.Component(2).Content = "abc";
        m.Successor(2, 1) = 3;
        // Set in both kinds, so that the list's plain "3" shows that the second successor is left
        // out there.
        m.Successor(2, 2) = RefNil;
        m.Component(3).InUse = 1;
        m.Component(3).Content = "reach";
        m.Component(12).InUse = 1; // lost
        m.Component(12).Content = "gone";
        m.Successor(12, 1) = 15;
        const TScreen s = Refreshed(m);
        EXPECT_EQ(Cell(s, 2, 1), "U");
        EXPECT_EQ(Cell(s, 2, 2), "abc");
        // The left successor, field 2, is printed first, so field 1 with its value 3 stands on the
        // right.
        EXPECT_EQ(Cell(s, 2, 3), kind == skTree ? "NIL | 3" : "3");
        EXPECT_EQ(Cell(s, 3, 2), "reach");
        EXPECT_EQ(Cell(s, 12, 0), "12");
        EXPECT_EQ(Cell(s, 12, 1), "U");
        // A lost component keeps its address and use mark, while content and successors are
        // blotted out. The four letters of "gone" give a longer row of signs, so the blot does not
        // tell the length.
        EXPECT_EQ(Cell(s, 12, 2), "#############");
        EXPECT_EQ(Cell(s, 12, 3), "#####");
        EXPECT_TRUE(s.Memory.Blotted[12]);
        EXPECT_FALSE(s.Memory.Blotted[2]);
    }
}

TEST(ShowMemoryTable, ValuesNoComponentHasAreShownAsNumbers) {
    TModelState m = SmallModel(skTree);
    m.Successor(2, 1) = 15;
    // The lowest 16-bit number must come out with its sign and in full, not as a nil or undefined
    // mark.
    m.Successor(2, 2) = -32768;
    const TScreen s = Refreshed(m);
    EXPECT_EQ(Cell(s, 2, 3), "-32768 | 15");
}

TEST(RefreshView, FullModelLeavesNoFieldBehind) {
    // Every cell in use in one chain: every panel visible, only the first direct.
    TModelState m;
    m.Kind = skList;
    ResetModel(m);
    m.Pointer(1).Target = 1;
    for (int j = 1; j <= ComponentCount; ++j) {
        m.Component(j).InUse = 1;
        m.Component(j).X = static_cast<std::int16_t>(100 * j);
        // The last component ends the chain with NIL, which gives its head the mark that is
        // checked below.
        m.Successor(j, 1) = static_cast<TComponentRef>(j < ComponentCount ? j + 1 : RefNil);
    }
    const TScreen s = Refreshed(m);
    for (int j = 1; j <= ComponentCount; ++j) {
        EXPECT_TRUE(s.Component(j).Visible);
        EXPECT_EQ(s.Component(j).State,
                  j == 1 ? TComponentState::Direct : TComponentState::Reachable);
    }
    EXPECT_TRUE(s.Marks[SuccessorHeadIndex(15, 1)].Visible);
    // The head of component 14 sits at component 15, whose X is 1500, less the 13 pixels a list
    // head keeps to the left of its target.
    EXPECT_EQ(s.Head(SuccessorHeadIndex(14, 1)).X, 1500 - 13);
}
