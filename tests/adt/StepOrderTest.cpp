// Cases where the order of the steps, the write-back of a child copy or the first match by
// component number decides the model the learner sees: shared subtrees, links that reach back
// through lost memory, predecessors that are not in the list.

#include "AdtFixtures.h"
#include "adt/List.h"
#include "adt/QueueStack.h"
#include "adt/SearchTree.h"
#include "adt/Traversal.h"
#include "adt/Tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// What a freed cell looks like.
void Freed(TModelState& e, int j) {
    TComponentCell& c = e.Component(j);
    // Replacing the cell as a whole drops content and links together. The successors are then set
    // to undefined, not nil, so a freed cell can still be found when a parent of an undefined
    // target is looked for.
    c = TComponentCell{};
    c.X = -100;
    c.Y = 0;
    c.Successors = {RefUndefined, RefUndefined};
}

void Aim(TModelState& m, int i, TComponentRef target) {
    m.Pointer(i).InUse = 1;
    m.Pointer(i).Target = target;
}

// One row of a table. A row that stops after Expect gets no arrangement target and expects Truth
// to be false; the deletions that find their content have to give both.
struct TCase {
    const char* Name;
    TModelState Before;
    std::function<TOperationResult(TModelState&)> Run;
    std::function<void(TModelState&)> Expect; // turns Before into the model expected after
    std::optional<TComponentRef> ArrangeTarget = std::nullopt;
    bool Truth = false;
};

void RunCases(const std::initializer_list<TCase>& cases) {
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TOperationResult r = RunChangeRow(c);
        EXPECT_EQ(r.Truth, c.Truth);
    }
}

// 1 "A" whose left and right successor both lead to the leaf 2 "B".
TModelState SharedLeaf() {
    return TreeModel({{1, "A", 2, 2}, {2, "B", RefNil, RefNil}}, 1);
}

// The search tree 50 (1) with left 30 (2) and right 70 (3); 30 has the right child 40 (4), which
// has the left child 35 (5).
TModelState DeepPredecessor() {
    return TreeModel({{1, "50", 2, 3},
                      {2, "30", RefNil, 4},
                      {3, "70", RefNil, RefNil},
                      {4, "40", 5, RefNil},
                      {5, "35", RefNil, RefNil}},
                     1);
}

TEST(StepOrderTest, TreeDeletionsOnSharedSubtrees) {
    RunCases({
        {"Lösche Baum on a leaf shared by both links: the left link is written back nil, the "
         "right one stays undefined, so the root stays",
         SharedLeaf(), [](TModelState& m) { return RunLscheBaum1(m, 1, {}); },
         [](TModelState& e) {
             // Successors holds the right link first and the left one second, the other way round
             // from a TreeModel row. Freeing cell 2 makes both links of the root undefined; the
             // write-back of the left copy then turns just the left one into nil. With an
             // undefined right link the root is no leaf, so it is not freed.
             Freed(e, 2);
             e.Component(1).Successors = {RefUndefined, RefNil};
         }},
        {"Ersetze durch linken Teilbaum where the left child is shared with the right subtree: "
         "freeing the right subtree frees it too, and the pointer is left undefined",
         TreeModel({{1, "A", 2, 3}, {2, "B", RefNil, RefNil}, {3, "C", 2, RefNil}}, 1),
         [](TModelState& m) { return RunErsetzedurchlinkenTeilbaum1(m, 1, {}); },
         [](TModelState& e) {
             // The right subtree is freed child first: 3 leads left to 2, so 2 goes and then 3.
             // Cell 2 was to replace the root, so pointer 1 is left with nothing to take over.
             Freed(e, 1);
             Freed(e, 2);
             Freed(e, 3);
             e.Pointer(1).Target = RefUndefined;
         },
         // The parent of an undefined target: the first cell with an undefined successor.
         1},
        {"Ersetze durch rechten Teilbaum at a child reached through pointer 2: the parent leads "
         "to the right child, the left subtree goes, the arrangement starts at the parent",
         With(TreeModel({{1, "Y", 2, RefNil},
                         {2, "A", 4, 3},
                         {3, "C", RefNil, RefNil},
                         {4, "D", RefNil, RefNil}},
                        1),
              [](TModelState& m) { Aim(m, 2, 2); }),
         [](TModelState& m) { return RunErsetzedurchrechtenTeilbaum1(m, 2, {}); },
         [](TModelState& e) {
             Freed(e, 2);
             Freed(e, 4);
             e.Component(1).Successors[1] = 3;
             e.Pointer(2).Target = 3;
         },
         1},
        {"Ersetze arranges from the lowest-numbered parent when two cells lead to the new target",
         TreeModel({{1, "X", RefNil, 4},
                    {2, "Y", 4, RefNil},
                    {3, "A", 4, RefNil},
                    {4, "L", RefNil, RefNil}},
                   3),
         [](TModelState& m) { return RunErsetzedurchlinkenTeilbaum1(m, 1, {}); },
         [](TModelState& e) {
             Freed(e, 3);
             e.Pointer(1).Target = 4;
         },
         1},
    });
}

TEST(StepOrderTest, SearchTreeDeletionWithTwoChildren) {
    RunCases({
        {"delete 50: the root takes 40, the rightmost of its left subtree; 40's cell goes and 30 "
         "leads to 40's left child",
         DeepPredecessor(), [](TModelState& m) { return RunLschen1(m, 1, "50"); },
         [](TModelState& e) {
             // The walk goes from 30 right to 40 and stops, as 40 has no right child. Deleting 40
             // below 30 then puts 35 in its place, so the right link of cell 2 becomes 5.
             e.Component(1).Content = "40";
             Freed(e, 4);
             e.Component(2).Successors[0] = 5;
         },
         1, true},
        {"delete 030 (equal to 30, which has only a right child): the child copy is written "
         "back, so the root leads to 40",
         DeepPredecessor(), [](TModelState& m) { return RunLschen1(m, 1, "030"); },
         [](TModelState& e) {
             Freed(e, 2);
             e.Component(1).Successors[1] = 4;
         },
         1, true},
        {"delete through pointer 3 inside the tree: only that subtree is searched, and pointer 3 "
         "follows a removed root",
         With(DeepPredecessor(), [](TModelState& m) { Aim(m, 3, 4); }),
         [](TModelState& m) { return RunLschen1(m, 3, "40"); },
         [](TModelState& e) {
             // The descent begins at cell 4, so there is no caller that writes a copy back into
             // its parent 30. Pointer 3 itself moves on to 5, while the right link of cell 2 is
             // just made undefined by the freeing, unlike in the Ersetze row through pointer 2,
             // where the parent is relinked.
             Freed(e, 4);
             e.Pointer(3).Target = 5;
             e.Component(2).Successors[0] = RefUndefined;
         },
         5, true},
        {"words order after numbers and by their bytes: Abc goes left of abc, 9 left of both",
         TreeModel({{1, "abc", RefNil, RefNil}}, 1),
         [](TModelState& m) {
             RunSuchEinfgen1(m, 1, "Abc");
             return RunSuchEinfgen1(m, 1, "9");
         },
         [](TModelState& e) {
             // Byte 'A' is 0x41 and 'a' is 0x61, so Abc is smaller than abc. 9 is a number and
             // thus before both words: it goes left twice and ends below cell 2.
             Use(e, 2, "Abc", RefNil, RefNil);
             Use(e, 3, "9", RefNil, RefNil);
             e.Component(1).Successors[1] = 2;
             e.Component(2).Successors[1] = 3;
             // Both leaves were placed below pointer 1.
             for (const int j : {2, 3}) {
                 e.Component(j).X = 10;
                 e.Component(j).Y = 96;
             }
         },
         1},
    });
}

TEST(StepOrderTest, RotationsBelowAParent) {
    RunCases({
        {"Rechtsrotation at a child through pointer 2: the parent leads to the new root, which "
         "takes the old root's place; pointer 1 stays on the tree's root",
         With(TreeModel({{1, "P", 2, RefNil},
                         {2, "A", 3, RefNil},
                         {3, "B", RefNil, 4},
                         {4, "C", RefNil, RefNil}},
                        1),
              [](TModelState& m) { Aim(m, 2, 2); }),
         [](TModelState& m) { return RunRechtsrotation1(m, 2, {}); },
         [](TModelState& e) {
             // B moves up, A becomes its right child, and B's former right child C becomes the
             // left child of A. The left-to-right sequence B, C, A is the same before and after.
             e.Pointer(2).Target = 3;
             e.Component(1).Successors[1] = 3;
             e.Component(2).Successors[1] = 4;
             e.Component(3).Successors[0] = 2;
             e.Component(3).X = 200;
         },
         3},
        {"Linksrotation when the right child has no left child: the old root's right link "
         "becomes nil",
         TreeModel({{1, "A", RefNil, 2}, {2, "B", RefNil, RefNil}}, 1),
         [](TModelState& m) { return RunLinksrotation1(m, 1, {}); },
         [](TModelState& e) {
             // Here no child changes sides, so the right link of A takes the nil that B had on the
             // left. Without that step A and B would lead to each other.
             e.Pointer(1).Target = 2;
             e.Component(1).Successors[0] = RefNil;
             e.Component(2).Successors[1] = 1;
             e.Component(2).X = 100;
         },
         2},
    });
}

// Anfang 1 "A" -> 2 "B"; Ende 2; cell 3 "X" stands alone.
TModelState ListWithStray() {
    return ChainModel(skList, {{1, "A", 2}, {2, "B", RefNil}, {3, "X", RefNil}}, {1, 2, 3});
}

TEST(StepOrderTest, ListStepsTakeThePredecessorByNumber) {
    RunCases({
        {"Löschen of an element that no cell leads to moves Anfang on although it was not the "
         "first",
         ListWithStray(), [](TModelState& m) { return RunLschen2(m, 1, {}); },
         [](TModelState& e) {
             // No cell leads to 3, so it is handled as the first element and Anfang is moved on as
             // in that case. Cell 1 stays in use and still leads to 2, but the list no longer
             // begins with it.
             Freed(e, 3);
             e.Pointer(1).Target = 2;
             e.Pointer(3).Target = RefNil;
         },
         2},
        {"Einfügen before an element whose lowest-numbered predecessor is lost memory links the "
         "new element from there, not from the list",
         ChainModel(skList, {{1, "L", 3}, {2, "A", 3}, {3, "B", RefNil}}, {2, 3, 3}),
         [](TModelState& m) { return RunEinfgen1(m, 1, "N"); },
         [](TModelState& e) {
             // Cells 1 and 2 both lead to 3, and the search by number meets 1 first. Cell 2 keeps
             // its link to 3, so a walk from Anfang still goes from A to B and misses N.
             Use(e, 4, "N", 3, RefNil);
             e.Component(4).X = static_cast<std::int16_t>(e.Pointer(3).X + 73 + 20);
             e.Component(4).Y = e.Pointer(3).Y;
             e.Component(1).Successors[0] = 4;
             e.Pointer(3).Target = 4;
         },
         2},
        {"Suchen with an undefined Anfang finds nothing and leaves Aktuell",
         ChainModel(skList, {{1, "A", RefNil}}, {RefUndefined, 1, 1}),
         [](TModelState& m) { return RunSuchen2(m, 4, "A"); }, [](TModelState&) {}},
    });
}

TEST(StepOrderTest, QueueAndStackOnAliasedPointers) {
    RunCases({
        {"Hole Raus while Fuss is undefined and Kopf leads to a chain: only Kopf moves",
         ChainModel(skQueue, {{1, "A", 2}, {2, "B", RefNil}}, {1, RefUndefined}),
         [](TModelState& m) { return RunHoleRaus1(m, 5, {}); },
         [](TModelState& e) {
             // The removal goes by Kopf here; the undefined Fuss neither stops it nor gets a new
             // target.
             Freed(e, 1);
             e.Pointer(1).Target = 2;
         },
         2},
        {"Ziehe Raus while pointer 4 points to the top: pointer 4 becomes undefined",
         With(ChainModel(skStack, {{1, "A", 2}, {2, "B", RefNil}}, {1}),
              [](TModelState& m) { Aim(m, 4, 1); }),
         [](TModelState& m) { return RunZieheRaus1(m, 4, {}); },
         [](TModelState& e) {
             // Freeing cell 1 leaves pointer 4 undefined, because it led to the same cell. The
             // stack pointer goes on to the next element, but pointer 4 gets no new target.
             Freed(e, 1);
             e.Pointer(1).Target = 2;
             e.Pointer(4).Target = RefUndefined;
         },
         2},
    });
}

} // namespace
