/*
 * Checks the comparison of two models by structure, where cell numbers and positions do not count
 * but contents, links, sharing and lost cells do. A table of model pairs tests the verdict in both
 * directions and the first difference reported. Further tests read the marks set on either side,
 * and the way ChainFrom ends a walk. The last test renumbers random models and expects them to
 * stay equal. Models are written with the List and Tree fixtures: each row gives cell number,
 * content and successors, with N for nil and U for undefined, followed by the pointer targets.
 */
#include "model/StructureCompare.h"

#include "model/StructureFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include <vector>

namespace {

using namespace StructureFixtures;

using K = TDifferenceKind;

// The fields after Equal matter only for unequal pairs. Path lists the successor fields followed
// from pointer PointerNo to the cell where the models part, and Field is the successor that
// differs there, or 0 when the pointer or the cell itself does. Pointer 1 with path {1, 1} and
// field 1 is thus the link leaving the third cell of a list. A difference in lost cells has
// pointer 0 and an empty path.
struct TPairCase {
    const char* Name;
    TModelState Expected;
    TModelState Actual;
    bool Equal;
    K Kind = K::dkContent;
    int PointerNo = 0;
    std::vector<int> Path = {};
    int Field = 0;
};

// Pointer 1 is at A and pointer 2 at C. Because C has a pointer of its own, it stays reached when
// a link before it is cut.
const TModelState ABC = List({{1, "A", 2}, {2, "B", 3}, {3, "C", N}}, {1, 3});
// Both successors of R lead to the same cell. Comparing contents alone could not tell this from
// two equal leaves.
const TModelState SharedChild = Tree({{1, "R", 2, 2}, {2, "X", N, N}}, 1);

// Cells must pair one to one, which is what the dkShape rows test: where both successors of R meet
// one X, that cell cannot be partner to two copies. In "cycle" the pointer is at A in one model
// and at B in the other, and both contents exist in both, so the kind is dkOtherComponent; "r" and
// "l" exist nowhere in the expected tree, so that row gives dkContent. The same row fixes the
// order of search: both leaves differ, and the one behind successor 2 is reported first.
std::vector<TPairCase> PairCases() {
    return {
        {"renumbered", ABC, List({{7, "A", 3}, {3, "B", 12}, {12, "C", N}}, {7, 12}), true},
        {"moved", ABC, Moved(ABC), true},
        {"renumbered tree", Tree({{1, "M", 2, 3}, {2, "R", N, N}, {3, "L", N, U}}, 1),
         Tree({{9, "M", 4, 5}, {4, "R", N, N}, {5, "L", N, U}}, 9), true},
        {"lost cells pair by content whatever their numbers",
         List({{1, "A", N}, {2, "X", 2}, {3, "Y", N}}, {1}),
         List({{4, "Y", U}, {5, "A", N}, {6, "X", N}}, {5}), true},
        // A -> C with B lost against A -> B -> C: C is told apart by its content, the link from A
        // is the one wrong.
        {"a cell lost",
         ABC,
         List({{1, "A", 3}, {2, "B", 3}, {3, "C", N}}, {1, 3}),
         false,
         K::dkOtherComponent,
         1,
         {},
         1},
        {"a lost cell freed instead", List({{1, "A", N}, {2, "B", N}}, {1}),
         List({{1, "A", N}}, {1}), false, K::dkLost},
        {"two lost cells against one", List({{1, "A", N}, {2, "X", N}, {3, "X", N}}, {1}),
         List({{1, "A", N}, {2, "X", N}}, {1}), false, K::dkLost},
        {"self-link", List({{1, "A", 1}}, {1}), List({{5, "A", 5}}, {5}), true},
        {"self-link against nil",
         List({{1, "A", 1}}, {1}),
         List({{1, "A", N}}, {1}),
         false,
         K::dkMissingComponent,
         1,
         {},
         1},
        {"self-link against a two-cell cycle",
         List({{1, "A", 1}}, {1}),
         List({{1, "A", 2}, {2, "A", 1}}, {1}),
         false,
         K::dkShape,
         1,
         {},
         1},
        {"cycle", List({{1, "A", 2}, {2, "B", 1}}, {1}), List({{4, "A", 6}, {6, "B", 4}}, {6}),
         false, K::dkOtherComponent, 1},
        {"cycle renumbered", List({{1, "A", 2}, {2, "B", 1}}, {2}),
         List({{4, "A", 6}, {6, "B", 4}}, {6}), true},
        {"cycle closed one cell early",
         List({{1, "A", 2}, {2, "B", 3}, {3, "C", 1}}, {1}),
         List({{1, "A", 2}, {2, "B", 3}, {3, "C", 2}}, {1}),
         false,
         K::dkOtherComponent,
         1,
         {1, 1},
         1},
        {"shared child", SharedChild, Tree({{3, "R", 8, 8}, {8, "X", N, N}}, 3), true},
        {"shared child against two copies",
         SharedChild,
         Tree({{1, "R", 2, 3}, {2, "X", N, N}, {3, "X", N, N}}, 1),
         false,
         K::dkShape,
         1,
         {},
         1},
        {"two pointers at one cell against a copy", List({{1, "A", N}}, {1, 1}),
         List({{1, "A", N}, {2, "A", N}}, {1, 2}), false, K::dkShape, 2},
        {"nil against undefined at the end",
         ABC,
         List({{1, "A", 2}, {2, "B", 3}, {3, "C", U}}, {1, 3}),
         false,
         K::dkNilVsUndefined,
         1,
         {1, 1},
         1},
        {"a component too many",
         List({{1, "A", N}}, {1}),
         List({{1, "A", 2}, {2, "B", N}}, {1}),
         false,
         K::dkExtraComponent,
         1,
         {},
         1},
        {"pointer nil against a component", List({{1, "A", N}}, {N}), List({{1, "A", N}}, {1}),
         false, K::dkExtraComponent, 1},
        {"pointer in use in one model only", ABC,
         List({{1, "A", 2}, {2, "B", 3}, {3, "C", N}}, {1, 3, U, N}), false, K::dkPointerInUse, 4},
        {"left subtree first",
         Tree({{1, "M", 2, 3}, {2, "R", N, N}, {3, "L", N, N}}, 1),
         Tree({{1, "M", 2, 3}, {2, "r", N, N}, {3, "l", N, N}}, 1),
         false,
         K::dkContent,
         1,
         {2}},
        // Successor 2 carries nothing in a list, whatever a file left in it.
        {"list ignores successor 2", List({{1, "A", N, 1}}, {1}), List({{1, "A", N, U}}, {1}),
         true},
    };
}

TEST(CompareStructure, TableOfPairs) {
    for (const TPairCase& c : PairCases()) {
        SCOPED_TRACE(c.Name);
        const TStructureComparison r = CompareStructure(c.Expected, c.Actual);
        EXPECT_EQ(r.Equal, c.Equal);
        // The arguments are swapped here, so the verdict may not depend on which model counts as
        // the expected one.
        EXPECT_EQ(SameStructure(c.Actual, c.Expected), c.Equal) << "not symmetric";
        // A first difference exists exactly when the models differ. The assertion has to stop the
        // test on a mismatch, because the optional is dereferenced below.
        ASSERT_EQ(r.First.has_value(), !c.Equal);
        if (c.Equal)
            continue;
        const TStructureDifference& d = *r.First;
        EXPECT_EQ(d.Kind, c.Kind);
        EXPECT_EQ(d.PointerNo, c.PointerNo);
        // Path has room for more steps than are used; only the first PathLength entries belong to
        // the result.
        EXPECT_EQ(std::vector<int>(d.Path.begin(), d.Path.begin() + d.PathLength), c.Path);
        EXPECT_EQ(d.Field, c.Field);
    }
}

TEST(CompareStructure, MarksEveryPointerAndLinkWithTheOtherValue) {
    // Real result A -> B -> C, Anfang at A, Ende at C; the prediction ends at B with NIL, and
    // leaves C lost.
    const TModelState real = ABC;
    // The guess numbers its cells differently: 4, 9 and 2 stand for the real 1, 2 and 3.
    const TModelState guess = List({{4, "A", 9}, {9, "B", N}, {2, "C", N}}, {4, 2});
    const TStructureComparison r = CompareStructure(real, guess);
    ASSERT_FALSE(r.Equal);
    EXPECT_EQ(r.First->Kind, K::dkMissingComponent);
    // Each side is given in its own numbers: B is cell 2 in the real result and cell 9 in the
    // guess. Its link leads to cell 3 in the one and is nil in the other.
    EXPECT_EQ(r.First->ExpectedAt, 2);
    EXPECT_EQ(r.First->ActualAt, 9);
    EXPECT_EQ(r.First->ExpectedRef, 3);
    EXPECT_EQ(r.First->ActualRef, N);

    const TStructureMarks& m = r.Expected;
    EXPECT_EQ(m.Pointers[0], TLinkMark::lmRight);
    // Ende reaches C on both sides, but the guess's C is no successor of B: still the same cell.
    EXPECT_EQ(m.Pointers[1], TLinkMark::lmRight);
    // The arrays are indexed by cell number minus 1, so Partner[1] = 9 says that the real cell 2
    // corresponds to cell 9 of the guess.
    EXPECT_EQ(m.Partner[0], 4);
    EXPECT_EQ(m.Partner[1], 9);
    EXPECT_EQ(m.Partner[2], 2);
    EXPECT_EQ(m.Links[0][0], TLinkMark::lmRight);
    EXPECT_EQ(m.Links[1][0], TLinkMark::lmWrong);
    // A wrong link also carries what the other model has in its place, here nil where the real
    // list goes on to C.
    EXPECT_EQ(m.OtherLink[1][0], N);
    EXPECT_EQ(m.Links[2][0], TLinkMark::lmRight);
    EXPECT_EQ(m.Links[0][1], TLinkMark::lmNone) << "a list has no second link";
    EXPECT_EQ(r.Actual.Links[8][0], TLinkMark::lmWrong);
    EXPECT_EQ(r.Actual.OtherLink[8][0], 3) << "numbered as the real result";
    // No cell is lost on either side: the guess cuts the link from B to C, but its second pointer
    // still holds C.
    for (const TStructureMarks* side : {&r.Expected, &r.Actual})
        for (const bool lost : side->Lost)
            EXPECT_FALSE(lost);
}

TEST(CompareStructure, LostCellsMarkedByContent) {
    // The reached part, A alone, is equal in both models, so the first difference can only come
    // from the lost cells. C has a counterpart by content, while B and D have none.
    const TModelState real = List({{1, "A", N}, {2, "B", N}, {3, "C", N}}, {1});
    const TModelState guess = List({{5, "A", N}, {6, "C", N}, {7, "D", N}}, {5});
    const TStructureComparison r = CompareStructure(real, guess);
    ASSERT_FALSE(r.Equal);
    EXPECT_EQ(r.First->Kind, K::dkLost);
    EXPECT_EQ(r.Expected.LostMarks[1], TLinkMark::lmWrong);
    EXPECT_EQ(r.Expected.LostMarks[2], TLinkMark::lmRight);
    EXPECT_EQ(r.Expected.Partner[2], 6);
    // Index 6 is cell 7 of the guess, the D that the real result does not contain.
    EXPECT_EQ(r.Actual.LostMarks[6], TLinkMark::lmWrong);
    EXPECT_EQ(r.Expected.LostMarks[0], TLinkMark::lmNone) << "reached";
}

TEST(ChainFrom, EndsAtNilUndefinedOrTheCellMetAgain) {
    // End is the reference that stopped the walk: nil, undefined, or the number of a cell already
    // in Items. For A -> B -> A the items are 1 and 2 and End is 1, so a cycle's cell is listed
    // once. A pointer that is nil from the start gives no items.
    struct TCase {
        TModelState M;
        std::vector<TComponentRef> Items;
        TComponentRef End;
    };
    const std::vector<TCase> cases = {
        {ABC, {1, 2, 3}, N},
        {List({{1, "A", 2}, {2, "B", U}}, {1}), {1, 2}, U},
        {List({{1, "A", 2}, {2, "B", 1}}, {1}), {1, 2}, 1},
        {List({{1, "A", 1}}, {1}), {1}, 1},
        {List({}, {N}), {}, N},
    };
    for (const TCase& c : cases) {
        const TChain chain = ChainFrom(c.M, c.M.Pointer(1).Target, 1);
        EXPECT_EQ(
            std::vector<TComponentRef>(chain.Items.begin(), chain.Items.begin() + chain.Length),
            c.Items);
        EXPECT_EQ(chain.End, c.End);
    }
}

} // namespace

namespace {

// Any model, cycles, sharing, lost and dangling cells included, equals itself renumbered and
// moved; a changed content of a reached cell never does.
TEST(CompareStructure, RandomModelsEqualThemselvesRenumbered) {
    // The fixed seed makes each run draw the same sequence, so the round number in the trace is
    // enough to find a failing model again.
    std::mt19937 random(20);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int round = 0; round < 400; ++round) {
        TModelState m;
        m.Kind = round % 2 == 0 ? skTree : skGeneralList;
        ResetModel(m);
        // Zero is allowed, which brings in models without a single used cell.
        const int used = pick(0, ComponentCount);
        for (int j = 1; j <= used; ++j) {
            m.Component(j).InUse = 1;
            // Only five contents for up to 15 cells, so duplicates are common and cells cannot be
            // paired by content alone.
            m.Component(j).Content = TModelText(std::to_string(pick(0, 4)));
        }
        const auto anyRef = [&] { return static_cast<TComponentRef>(pick(-1, used)); };
        for (int j = 1; j <= used; ++j)
            m.Component(j).Successors = {anyRef(), anyRef()};
        for (int i = 1; i <= PointerCount; ++i) {
            m.Pointer(i).InUse = static_cast<std::uint8_t>(pick(0, 1));
            m.Pointer(i).Target = anyRef();
        }
        // A random permutation of the cell numbers: to[r - 1] is the new number of cell r.
        std::array<TComponentRef, ComponentCount> to{};
        std::iota(to.begin(), to.end(), TComponentRef{1});
        std::shuffle(to.begin(), to.end(), random);
        // Nil and undefined are not cell numbers and pass through unchanged; using them as an
        // index would read outside the array.
        const auto map = [&](TComponentRef r) {
            return IsValidRef(r) ? to[static_cast<std::size_t>(r - 1)] : r;
        };
        TModelState copy = m;
        // The loop covers the unused cells too. The copy starts out as m, so a number left out
        // here would keep its old cell beside the renumbered ones.
        for (int j = 1; j <= ComponentCount; ++j) {
            TComponentCell cell = m.Component(j);
            cell.Successors = {map(cell.Successors[0]), map(cell.Successors[1])};
            cell.X = static_cast<std::int16_t>(pick(0, 600));
            copy.Component(map(static_cast<TComponentRef>(j))) = cell;
        }
        for (int i = 1; i <= PointerCount; ++i)
            copy.Pointer(i).Target = map(m.Pointer(i).Target);
        SCOPED_TRACE(round);
        ASSERT_TRUE(SameStructure(m, copy));
        ASSERT_TRUE(SameStructure(copy, m));

        const std::array<bool, ComponentCount> lost = LostComponents(m);
        // Picks the first cell that is not lost and has a link distance. A round without such a
        // cell skips this half of the test.
        for (int j = 1; j <= used; ++j)
            if (!lost[static_cast<std::size_t>(j - 1)] &&
                LinkDistances(m)[static_cast<std::size_t>(j - 1)] >= 0) {
                TModelState changed = copy;
                // The random contents are the digits 0 to 4, so "neu" matches no cell of m and the
                // change cannot be hidden by a duplicate. The cell has to be looked up under its
                // new number.
                changed.Component(map(static_cast<TComponentRef>(j))).Content = "neu";
                ASSERT_FALSE(SameStructure(m, changed));
                break;
            }
    }
}

} // namespace
