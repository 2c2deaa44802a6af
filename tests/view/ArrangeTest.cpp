#include "view/Arrange.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

constexpr int Width = 648;

// A model of the given kind with the listed components in use, each with both successors nil.
TModelState MakeModel(TStructureKind kind, std::initializer_list<int> used) {
    TModelState m;
    m.Kind = kind;
    ResetModel(m);
    for (const int j : used) {
        m.Component(j).InUse = 1;
        m.Component(j).Successors = {RefNil, RefNil};
    }
    return m;
}

void Place(TModelState& m, int j, int x, int y) {
    m.Component(j).X = static_cast<std::int16_t>(x);
    m.Component(j).Y = static_cast<std::int16_t>(y);
}

std::pair<int, int> At(const TModelState& m, int j) {
    return {m.Component(j).X, m.Component(j).Y};
}

TPointerVar To(TComponentRef target) {
    TPointerVar p;
    p.InUse = 1;
    p.Target = target;
    return p;
}

// Tree: 1 is the root with right child 2 and left child 3; 2 has children 4 (right) and 5 (left),
// 3 has 6 (right) and 7 (left).
TModelState FullTree() {
    TModelState m = MakeModel(skTree, {1, 2, 3, 4, 5, 6, 7});
    m.Successor(1, 1) = 2;
    m.Successor(1, 2) = 3;
    m.Successor(2, 1) = 4;
    m.Successor(2, 2) = 5;
    m.Successor(3, 1) = 6;
    m.Successor(3, 2) = 7;
    m.Pointer(1).Target = 1;
    Place(m, 1, 300, 100);
    return m;
}

TEST(ArrangeTree, ChildrenSpreadByHalvingOffsets) {
    TModelState m = FullTree();
    ArrangeFrom(m, m.Pointer(1), Width);
    EXPECT_EQ(At(m, 1), std::make_pair(300, 100)); // the root keeps its place
    EXPECT_EQ(At(m, 2), std::make_pair(462, 180));
    EXPECT_EQ(At(m, 3), std::make_pair(138, 180));
    EXPECT_EQ(At(m, 4), std::make_pair(543, 260));
    EXPECT_EQ(At(m, 5), std::make_pair(381, 260));
    EXPECT_EQ(At(m, 6), std::make_pair(219, 260));
    EXPECT_EQ(At(m, 7), std::make_pair(57, 260));
}

TEST(ArrangeTree, SubtreeRootStartsWithTheOffsetOfItsDepth) {
    TModelState m = FullTree();
    Place(m, 2, 400, 50);
    ArrangeFrom(m, To(2), Width);
    EXPECT_EQ(At(m, 1), std::make_pair(300, 100));
    EXPECT_EQ(At(m, 2), std::make_pair(400, 50));
    EXPECT_EQ(At(m, 4), std::make_pair(481, 130));
    EXPECT_EQ(At(m, 5), std::make_pair(319, 130));
    EXPECT_EQ(At(m, 3), std::make_pair(-100, 0)); // outside the arranged subtree
}

TEST(ArrangeTree, DeepChainReachesZeroOffset) {
    // Left children 1 -> 2 -> ... -> 11 from x = 50: offsets 162, 81, 40, 20, 10, 5, 2, 1, 0, 0.
    TModelState m = MakeModel(skTree, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    for (int j = 1; j < 11; ++j)
        m.Successor(j, 2) = static_cast<TComponentRef>(j + 1);
    Place(m, 1, 50, 35);
    LayoutSubtree(m, 1, 0, Width);
    const int expectedX[] = {50, -112, -193, -233, -253, -263, -268, -270, -271, -271, -271};
    for (int j = 1; j <= 11; ++j) {
        EXPECT_EQ(m.Component(j).X, expectedX[j - 1]) << "component " << j;
        EXPECT_EQ(m.Component(j).Y, 35 + 80 * (j - 1)) << "component " << j;
    }
    // Arranged, the whole tree moves right just far enough for its leftmost panel to start at 0.
    Place(m, 1, 50, 35);
    ArrangeFrom(m, To(1), Width);
    for (int j = 1; j <= 11; ++j) {
        EXPECT_EQ(m.Component(j).X, expectedX[j - 1] + 271) << "component " << j;
        EXPECT_EQ(m.Component(j).Y, 35 + 80 * (j - 1)) << "component " << j;
    }
}

// A search tree of 50, 30, 70, 20, 40 with its root where the first insertion put it: the left
// half would lie at negative x.
TEST(ArrangeFrom, AStructureReachingPastTheLeftOrTopIsShiftedInWhole) {
    struct TCase {
        TStructureKind Kind;
        int RootX, RootY;
        int Dx, Dy; // the shift expected
    };
    const TCase cases[] = {
        {skTree, 30, 100, 213, 0},  // 20 at 30 - 162 - 81 = -213
        {skTree, 30, -15, 213, 15}, // the root dragged up past the top edge too
        {skTree, 243, 40, 0, 0},    // the leftmost panel at 0: as laid out
        {skList, -20, 60, 20, 0},   // a chain only grows to the right: its head was outside
        {skList, 0, -1, 0, 1},
    };
    for (const TCase& c : cases) {
        TModelState m = MakeModel(c.Kind, {1, 2, 3, 4, 5, 6});
        // 1 = 50 with 3 = 30 (left) and 2 = 70 (right); 30 has 4 = 20 (left) and 5 = 40 (right).
        // In the list kinds successor 1 alone chains 1 -> 2 -> 4.
        m.Successor(1, 1) = 2;
        m.Successor(1, 2) = 3;
        m.Successor(3, 2) = 4;
        m.Successor(3, 1) = 5;
        if (c.Kind != skTree) {
            m.Successor(1, 2) = RefNil;
            m.Successor(2, 1) = 4;
        }
        Place(m, 6, -500, -500); // not part of the structure: stays where it is
        Place(m, 1, c.RootX, c.RootY);
        TModelState laidOut = m;
        if (c.Kind == skTree)
            LayoutSubtree(laidOut, 1, 0, 648);
        else
            LayoutChain(laidOut, 1);
        ArrangeFrom(m, To(1), 648);
        for (int j = 1; j <= 6; ++j) {
            const bool member = c.Kind == skTree ? j != 6 : j == 1 || j == 2 || j == 4;
            EXPECT_EQ(m.Component(j).X, laidOut.Component(j).X + (member ? c.Dx : 0))
                << "kind " << c.Kind << " root " << c.RootX << "/" << c.RootY << " component " << j;
            EXPECT_EQ(m.Component(j).Y, laidOut.Component(j).Y + (member ? c.Dy : 0))
                << "kind " << c.Kind << " root " << c.RootX << "/" << c.RootY << " component " << j;
        }
    }
}

TEST(ArrangeTree, ParentDepthClimbsThroughTheLowerNumberedParent) {
    // 5 is successor 1 of 2 (root 1 above it) and successor 2 of the unrelated 9: no start
    // reaches 5 twice, so the arrangement runs and counts the depth through 2.
    TModelState m = MakeModel(skTree, {1, 2, 5, 6, 9});
    m.Successor(1, 1) = 2;
    m.Successor(2, 1) = 5;
    m.Successor(9, 2) = 5;
    m.Successor(5, 1) = 6;
    ASSERT_FALSE(HasCycleOrSharing(m));
    EXPECT_EQ(ParentDepth(m, 5), 2);
    EXPECT_EQ(ParentDepth(m, 1), 0);
    Place(m, 5, 300, 300);
    ArrangeFrom(m, To(5), Width);
    EXPECT_EQ(At(m, 6), std::make_pair(340, 380)); // 648 div 2^(2+2) = 40
}

TEST(ArrangeChain, FiveElementsStepBy113) {
    TModelState m = MakeModel(skList, {1, 2, 3, 4, 5});
    const int order[] = {4, 2, 5, 1, 3};
    for (int k = 0; k < 4; ++k)
        m.Successor(order[k], 1) = static_cast<TComponentRef>(order[k + 1]);
    m.Successor(3, 1) = RefUndefined;
    Place(m, 4, 250, 120);
    Place(m, 2, 10, 400);
    ArrangeFrom(m, To(4), Width);
    const int expectedX[] = {250, 363, 476, 589, 702};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(At(m, order[k]), std::make_pair(expectedX[k], 120)) << "element " << k;
}

TEST(ArrangeChain, SuccessorTwoIsNotFollowed) {
    TModelState m = MakeModel(skQueue, {1, 2, 3});
    m.Successor(1, 1) = 2;
    m.Successor(1, 2) = 3;
    Place(m, 1, 100, 100);
    Place(m, 3, 7, 7);
    ArrangeFrom(m, To(1), Width);
    EXPECT_EQ(At(m, 2), std::make_pair(213, 100));
    EXPECT_EQ(At(m, 3), std::make_pair(7, 7));
}

// Every one of these leaves all positions as they were.
struct TRefusal {
    const char* Name;
    TStructureKind Kind;
    void (*Build)(TModelState&);
    TComponentRef Target;
};

const TRefusal Refusals[] = {
    {"cycle in lost memory", skList,
     [](TModelState& m) {
         m.Successor(1, 1) = 2;
         m.Successor(8, 1) = 9;
         m.Successor(9, 1) = 8;
     },
     1},
    {"cycle through the target", skStack, [](TModelState& m) { m.Successor(2, 1) = 1; }, 1},
    {"self-link through successor 2 in a list kind", skList,
     [](TModelState& m) { m.Successor(9, 2) = 9; }, 1},
    {"two equal successors", skTree,
     [](TModelState& m) {
         m.Successor(1, 1) = 2;
         m.Successor(1, 2) = 2;
     },
     1},
    {"component shared below one start", skTree,
     [](TModelState& m) {
         m.Successor(1, 1) = 2;
         m.Successor(1, 2) = 8;
         m.Successor(2, 1) = 9;
         m.Successor(8, 2) = 9;
     },
     1},
    {"target nil", skList, [](TModelState& m) { m.Successor(1, 1) = 2; }, RefNil},
    {"target undefined", skTree, [](TModelState& m) { m.Successor(1, 1) = 2; }, RefUndefined},
};

TEST(ArrangeFrom, RefusesAndMovesNothing) {
    for (const TRefusal& r : Refusals) {
        TModelState m = MakeModel(r.Kind, {1, 2, 8, 9});
        r.Build(m);
        for (int j = 1; j <= ComponentCount; ++j)
            Place(m, j, 10 * j, 5 * j);
        const TModelState before = m;
        ArrangeFrom(m, To(r.Target), Width);
        for (int j = 1; j <= ComponentCount; ++j)
            EXPECT_EQ(At(m, j), At(before, j)) << r.Name << ", component " << j;
    }
}

TEST(ArrangeFrom, SeparateStructuresDoNotTriggerTheGuard) {
    TModelState m = MakeModel(skList, {1, 2, 3, 4});
    m.Successor(1, 1) = 2;
    m.Successor(3, 1) = 4;
    EXPECT_FALSE(HasCycleOrSharing(m));
    Place(m, 3, 0, 200);
    ArrangeFrom(m, To(3), Width);
    EXPECT_EQ(At(m, 4), std::make_pair(113, 200));
}

TEST(ArrangeFrom, OutOfRangeReferencesFromAFileEndWalks) {
    TModelState m = MakeModel(skList, {1, 2});
    m.Successor(1, 1) = 2;
    m.Successor(2, 1) = 77;
    m.Successor(2, 2) = -5;
    EXPECT_FALSE(HasCycleOrSharing(m));
    Place(m, 1, 0, 0);
    ArrangeFrom(m, To(1), Width);
    EXPECT_EQ(At(m, 2), std::make_pair(113, 0));
    const TModelState before = m;
    ArrangeFrom(m, To(42), Width);
    EXPECT_EQ(At(m, 1), At(before, 1));
}

TEST(ArrangeActivePointer, ArrangesOnlyFromAnActivePointerPanel) {
    struct TCase {
        bool IsPointer;
        int No;
        bool Arranges;
    };
    // Pointer 2 leads to the chain; a head press may leave a component number behind the flag.
    const TCase cases[] = {
        {true, 2, true}, {false, 2, false}, {true, 1, false}, {true, 12, false}, {true, 0, false}};
    for (const TCase& t : cases) {
        TModelState m = MakeModel(skList, {1, 2});
        m.Successor(1, 1) = 2;
        m.Pointer(2).Target = 1;
        m.Pointer(1).Target = RefNil;
        THistory h;
        ResetHistory(h, TModelState());
        TViewState v;
        v.ActivePanelIsPointer = t.IsPointer;
        v.ActivePanelNo = static_cast<std::int16_t>(t.No);
        EXPECT_EQ(ArrangeActivePointer(m, h, v, Width), TRedraw::All);
        // The cells' reset place lies left of the canvas: arranged, the chain starts at 0.
        EXPECT_EQ(m.Component(2).X, t.Arranges ? 113 : -100) << t.IsPointer << t.No;
        EXPECT_EQ(h.Undo.Count, 1); // the snapshot is taken in every case
    }
}

} // namespace
