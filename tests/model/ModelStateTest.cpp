/*
 * Checks the functions that place, reset, allocate, free and search the numbered pointers and
 * cells of a TModelState. Tests start from ResetTo or a bare model, overwrite cells or targets by
 * hand, and compare the outcome with literal values. The reachability tests also hold IsReachable
 * against a slow recursive search written here, over seeded random models. Pointers and cells are
 * numbered from 1 while the arrays behind them start at 0, hence the many i - 1 and j - 1.
 */
#include "model/ModelState.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Names and kind must be set before ResetModel: the reset reads the kind and replaces only some of
// the names, so whatever it leaves alone has to hold a known value already.
TModelState ResetTo(TStructureKind kind) {
    TModelState m;
    m.PointerNames = StartupPointerNames();
    m.SuccessorName(2) = "Zweiter";
    m.Kind = kind;
    ResetModel(m);
    return m;
}

TEST(DefaultPointerPosition, RowForTheTreeColumnOtherwise) {
    TModelState m;
    // Pointers stand 103 apart in the row and 71 apart in the column: pointer 4 is at x = 10 + 3 *
    // 103 = 319 in a tree, and at y = 35 + 3 * 71 = 248 otherwise.
    const int rowX[] = {10, 113, 216, 319, 422, 525};
    const int columnY[] = {35, 106, 177, 248, 319, 390};
    // The raw kinds 0 and 9 must fall back to the column as well, so the row depends on skTree
    // alone.
    for (const TStructureKind kind :
         {TStructureKind{0}, skTree, skList, skQueue, skStack, skGeneralList, TStructureKind{9}}) {
        m.Kind = kind;
        for (int i = 1; i <= PointerCount; ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " pointer " << i);
            const auto expected =
                kind == skTree ? std::pair{rowX[i - 1], 35} : std::pair{10, columnY[i - 1]};
            EXPECT_EQ(DefaultPointerPosition(m, i), expected);
        }
    }
}

// What a reset must leave for one kind. Names and flags cover pointers 1 to 3 only, because the
// later pointers are expected to come out alike for every kind: startup name, not in use.
struct TResetCase {
    TStructureKind Kind;
    std::array<const char*, 3> Names;
    std::array<int, 3> InUse;
    const char* Successor1;
    const char* Successor2;
};

// An empty name is a real expectation, paired with a pointer that is not in use. "Zweiter" is the
// text ResetTo wrote, so those rows show that the second successor name survives a reset; only the
// tree replaces it.
const TResetCase ResetCases[] = {
    {skTree, {"Baum", "", ""}, {1, 0, 0}, "Rechts", "Links"},
    {skList, {"Anfang", "Ende", "Aktuell"}, {1, 1, 1}, "Next", "Zweiter"},
    {skQueue, {"Kopf", "Fuss", ""}, {1, 1, 0}, "Next", "Zweiter"},
    {skStack, {"Top", "", ""}, {1, 0, 0}, "Next", "Zweiter"},
    {skGeneralList, {"Zeiger_1", "Zeiger_2", "Zeiger_3"}, {0, 0, 0}, "Next", "Zweiter"},
};

TEST(ResetModel, AppliesTheKindDefaultsAndClearsEverythingElse) {
    for (const TResetCase& c : ResetCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
        TModelState m = ResetTo(c.Kind);
        // Dirty every cell first: the reset must clear them all.
        for (int j = 1; j <= ComponentCount; ++j) {
            // Each value differs from what the reset leaves, so a field it skipped would show up:
            // x is 5 instead of -100, the successors are 3 and 4 instead of -1.
            m.Component(j) = {1, "x", "y", 5, 6, {3, 4}};
        }
        m.Pointer(5).Target = 2;
        ResetModel(m);

        EXPECT_EQ(m.Kind, c.Kind);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(m.PointerName(i).Str(), c.Names[i - 1]);
            EXPECT_EQ(m.Pointer(i).InUse, c.InUse[i - 1]);
        }
        for (int i = 4; i <= PointerCount; ++i) {
            EXPECT_EQ(m.PointerName(i), StartupPointerNames()[i - 1]);
            EXPECT_EQ(m.Pointer(i).InUse, 0);
        }
        for (int i = 1; i <= PointerCount; ++i) {
            EXPECT_EQ(m.Pointer(i).Target, RefUndefined);
            const auto [x, y] = DefaultPointerPosition(m, i);
            EXPECT_EQ(m.Pointer(i).X, x);
            EXPECT_EQ(m.Pointer(i).Y, y);
        }
        for (int j = 1; j <= ComponentCount; ++j) {
            const TComponentCell& cell = m.Component(j);
            EXPECT_EQ(cell.InUse, 0);
            EXPECT_TRUE(cell.Content.Empty());
            EXPECT_TRUE(cell.Info.Empty());
            // A cleared cell rests at x = -100, y = 0, the same place to which FreeComponent
            // returns a cell.
            EXPECT_EQ(cell.X, -100);
            EXPECT_EQ(cell.Y, 0);
            EXPECT_EQ(cell.Successors, (std::array<TComponentRef, 2>{-1, -1}));
        }
        EXPECT_EQ(m.SuccessorName(1).Str(), c.Successor1);
        EXPECT_EQ(m.SuccessorName(2).Str(), c.Successor2);
    }
}

// The test above takes its expected positions from DefaultPointerPosition itself; these literals
// also catch a mistake that the function and the reset share.
TEST(ResetModel, SpotPositions) {
    EXPECT_EQ(ResetTo(skTree).Pointer(1).X, 10);
    EXPECT_EQ(ResetTo(skTree).Pointer(1).Y, 35);
    EXPECT_EQ(ResetTo(skTree).Pointer(4).X, 319);
    EXPECT_EQ(ResetTo(skQueue).Pointer(3).X, 10);
    EXPECT_EQ(ResetTo(skQueue).Pointer(3).Y, 177);
}

TEST(ApplyKindDefaults, UnknownKindChangesNothing) {
    TModelState m = ResetTo(skList);
    // The copy is taken before the kind changes, and only the names are compared at the end, since
    // Kind differs by then. Both unknown kinds run on the same model, so one comparison covers the
    // two calls.
    const TModelState before = m;
    m.Kind = 0;
    ApplyKindDefaults(m);
    m.Kind = 6;
    ApplyKindDefaults(m);
    EXPECT_EQ(m.PointerNames, before.PointerNames);
    EXPECT_EQ(m.SuccessorNames, before.SuccessorNames);
}

TEST(AllocateComponent, TakesTheLowestFreeCellBesideOrBelowTheAnchor) {
    for (const TStructureKind kind : {skTree, skList}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        TModelState m = ResetTo(kind);
        // With 1, 2 and 4 taken, cell 3 is the lowest free one; taking the cell after the highest
        // used one would give 5.
        for (const int j : {1, 2, 4})
            m.Component(j).InUse = 1;
        // The free cell gets leftover text, position and successors, so the checks below prove
        // that allocation clears it instead of relying on an earlier cleanup.
        m.Component(3) = {0, "alt", "info", 1, 2, {5, 6}};
        m.Pointer(2).X = 200;
        m.Pointer(2).Y = 300;

        EXPECT_EQ(AllocateComponent(m, m.Pointer(2), 2), 3);
        EXPECT_EQ(m.Pointer(2).Target, 3);
        const TComponentCell& c = m.Component(3);
        EXPECT_EQ(c.InUse, 1);
        EXPECT_TRUE(c.Content.Empty());
        EXPECT_TRUE(c.Info.Empty());
        EXPECT_EQ(c.Successors, (std::array<TComponentRef, 2>{-1, -1}));
        // With the pointer at (200, 300), the new cell hangs below it at (200, 361) in a tree and
        // stands beside it at (293, 300) in a list.
        if (kind == skTree) {
            EXPECT_EQ(c.X, 200);
            EXPECT_EQ(c.Y, 300 + 41 + 20);
        } else {
            EXPECT_EQ(c.X, 200 + 73 + 20);
            EXPECT_EQ(c.Y, 300);
        }
    }
}

TEST(AllocateComponent, FullHeapChangesNoCell) {
    TModelState m = ResetTo(skList);
    for (int j = 1; j <= ComponentCount; ++j)
        m.Component(j) = {1, "c", "", 7, 8, {0, 0}};
    m.Pointer(1).Target = 5;
    const auto cells = m.Components;

    // A local variable shows that the result goes into whatever pointer is passed in, even one
    // outside the model. The second call uses the model's own pointer, whose old target 5 must
    // give way to undefined too.
    TPointerVar local = m.Pointer(1);
    EXPECT_EQ(AllocateComponent(m, local, 1), RefUndefined);
    EXPECT_EQ(local.Target, RefUndefined);
    EXPECT_EQ(AllocateComponent(m, m.Pointer(1), 1), RefUndefined);
    EXPECT_EQ(m.Pointer(1).Target, RefUndefined);
    for (int j = 1; j <= ComponentCount; ++j) {
        EXPECT_EQ(m.Component(j).X, cells[j - 1].X);
        EXPECT_EQ(m.Component(j).Content, cells[j - 1].Content);
    }
}

TEST(FreeComponent, TurnsEveryReferenceIntoUndefined) {
    TModelState m = ResetTo(skGeneralList);
    // The freed cell links to cell 7, which must survive: freeing does not follow the successors.
    m.Component(3) = {1, "weg", "i", 100, 120, {7, 0}};
    m.Component(7) = {1, "bleibt", "", 50, 60, {0, 3}};
    m.Component(8) = {1, "auch", "", 50, 60, {3, 3}};
    m.Pointer(1).Target = 3;
    m.Pointer(5).Target = 3; // not in use: still an alias
    m.Pointer(2).Target = 7;

    FreeComponent(m, 3);

    const TComponentCell& freed = m.Component(3);
    EXPECT_EQ(freed.InUse, 0);
    EXPECT_TRUE(freed.Content.Empty());
    EXPECT_EQ(freed.X, -100);
    EXPECT_EQ(freed.Y, 0);
    EXPECT_EQ(freed.Successors, (std::array<TComponentRef, 2>{-1, -1}));
    EXPECT_EQ(m.Pointer(1).Target, RefUndefined);
    EXPECT_EQ(m.Pointer(5).Target, RefUndefined);
    EXPECT_EQ(m.Pointer(2).Target, 7);
    // Only the reference to cell 3 changes; the nil beside it stays nil and does not become
    // undefined.
    EXPECT_EQ(m.Component(7).Successors, (std::array<TComponentRef, 2>{0, -1}));
    EXPECT_EQ(m.Component(7).Content.Str(), "bleibt");
    EXPECT_EQ(m.Component(8).Successors, (std::array<TComponentRef, 2>{-1, -1}));
}

TEST(FreeComponent, NoCellNumberTouchesNothing) {
    TModelState m = ResetTo(skList);
    m.Component(1) = {1, "a", "", 1, 1, {0, 0}};
    const TModelState before = m;
    // -1 and 0 are the undefined and nil references, and 16 is one past the last cell.
    for (const int n : {-1, 0, 16})
        FreeComponent(m, n);
    EXPECT_EQ(m.Component(1).InUse, before.Component(1).InUse);
    EXPECT_EQ(m.Pointers[0].Target, before.Pointers[0].Target);
}

// The backward search as the program describes it: no visited set, cycles cut by depth alone.
bool ReachableOracle(const TModelState& m, int c, int depth) {
    // Depth is the number of links still allowed. At depth 0 the pointers are still looked at, but
    // the calls for the predecessors arrive here with -1 and fail.
    if (depth < 0)
        return false;
    bool result = false;
    for (const TPointerVar& p : m.Pointers)
        if (p.Target == c)
            result = true;
    // Each cell k with a link to c is a predecessor, and c is reachable if k is with one link
    // less. The loop ends at the first success.
    for (int k = 1; k <= ComponentCount && !result; ++k) {
        if (m.Successor(k, 1) == c)
            result = ReachableOracle(m, k, depth - 1);
        if (!result && m.Successor(k, 2) == c)
            result = ReachableOracle(m, k, depth - 1);
    }
    return result;
}

TEST(IsReachable, AgreesWithTheBackwardSearchOnRandomModels) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> ref(-1, ComponentCount);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int round = 0; round < 300; ++round) {
        TModelState m = ResetTo(skGeneralList);
        // Vary the density: some models have few successors and pointers, some are dense cycles.
        const int successorChance = 20 + round % 80;
        // Every third round leaves all pointers undefined, so no cell may be found however dense
        // the links are.
        const int pointerChance = round % 3 == 0 ? 0 : 25;
        for (int j = 1; j <= ComponentCount; ++j) {
            m.Component(j).InUse = 1;
            for (int f = 1; f <= 2; ++f)
                m.Successor(j, f) = percent(rng) < successorChance ? ref(rng) : RefNil;
        }
        for (TPointerVar& p : m.Pointers)
            p.Target = percent(rng) < pointerChance ? ref(rng) : RefUndefined;
        for (int c = 1; c <= ComponentCount; ++c) {
            // A shortest path through 15 cells has at most 14 links, so 14 already finds
            // everything and 15 must agree with it; -1 must find nothing.
            for (const int depth : {-1, 0, 1, 2, 14, 15}) {
                SCOPED_TRACE(testing::Message()
                             << "round " << round << " c " << c << " depth " << depth);
                ASSERT_EQ(IsReachable(m, c, depth), ReachableOracle(m, c, depth));
            }
        }
    }
}

TEST(IsReachable, DepthZeroMeansADirectPointer) {
    // Pointer 6 leads to cell 1 and from there to cell 2, so cell 1 needs no link and cell 2 needs
    // one.
    TModelState m = ResetTo(skList);
    m.Component(1) = {1, "", "", 0, 0, {2, 0}};
    m.Component(2) = {1, "", "", 0, 0, {0, 0}};
    m.Pointer(6).Target = 1; // not in use, but still a pointer variable
    EXPECT_TRUE(IsReachable(m, 1, 0));
    EXPECT_FALSE(IsReachable(m, 2, 0));
    EXPECT_TRUE(IsReachable(m, 2, 1));
}

TEST(IsReachable, ACycleNoPointerReachesIsLostAtEveryDepth) {
    TModelState m = ResetTo(skList);
    m.Component(4) = {1, "", "", 0, 0, {5, 5}};
    m.Component(5) = {1, "", "", 0, 0, {4, 4}};
    // Both fields link back, so a search like the oracle's doubles its calls with every level. At
    // depth 1000 it would not end in practice; IsReachable has to avoid repeating work.
    for (const int depth : {0, 1, 15, 1000}) {
        EXPECT_FALSE(IsReachable(m, 4, depth));
        EXPECT_FALSE(IsReachable(m, 5, depth));
    }
}

TEST(IsReachable, AChainOfFifteenCells) {
    TModelState m = ResetTo(skList);
    for (int j = 1; j <= ComponentCount; ++j)
        m.Component(j) = {1, "", "", 0, 0, {static_cast<TComponentRef>(j < 15 ? j + 1 : 0), -1}};
    m.Pointer(1).Target = 1;
    // Cell 15 lies 14 links behind the cell that pointer 1 holds, so depth 14 is just enough and
    // 13 is one link short.
    EXPECT_TRUE(IsReachable(m, 15, 15));
    EXPECT_TRUE(IsReachable(m, 15, 14));
    EXPECT_FALSE(IsReachable(m, 15, 13));
}

} // namespace
