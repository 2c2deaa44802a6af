/*
 * Pins down the order of the search tree and what searching, inserting and deleting do to a model,
 * including full heaps, undefined links and cycles. The change cases are rows of a table: a row's
 * steps run on a copy of its start model, and the result is compared with the same start model
 * edited by hand. In the expectations successor 1 is the right link and successor 2 the left one,
 * while TreeModel rows name the left child first. Further tests look at descents with exchanged
 * comparisons and at searches that go round.
 */
#include "adt/SearchTree.h"
#include "AdtFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SearchTreeTest, ComparisonOrdersIntegersThenOtherTexts) {
    // -1: a before b, 0: equal for the search tree, 1: a after b.
    struct TRow {
        const char* A;
        const char* B;
        int Order;
    } const rows[] = {
        {"3", "10", -1}, // numbers, not texts
        {"-5", "2", -1},
        {" 7", "7", 0},
        {"+7", "007", 0},
        {"$FF", "255", 0},
        {"40000", "1", -1}, // only the low 16 bits count: -25536
        {"65543", "7", 0},  // 65543 = 0x10007
        {"7", "7 ", -1},    // a trailing blank makes a word, and words follow numbers
        {"", "0", 1},
        {"-", "999", 1},
        {"abc", "abd", -1},
        {"abc", "ABC", 1}, // bytes: 'a' after 'A'
        {"z", "\xE4", -1}, // Windows-1252 bytes compare unsigned: 'z' before 'ä'
        {"ab", "abc", -1},
        {"Haus", "Haus", 0},
        {"2147483648", "0", 1},           // beyond 32 bits: no integer
        {"12345678901", "1234567890", 0}, // cut to 10 characters before converting
    };
    // Each row is tried in both directions, so Kleiner and Groesser have to mirror each other; for
    // order 0 all four calls must be false.
    for (const TRow& r : rows) {
        SCOPED_TRACE(std::string("'") + r.A + "' vs '" + r.B + "'");
        EXPECT_EQ(Kleiner(r.A, r.B), r.Order < 0);
        EXPECT_EQ(Groesser(r.A, r.B), r.Order > 0);
        EXPECT_EQ(Kleiner(r.B, r.A), r.Order > 0);
        EXPECT_EQ(Groesser(r.B, r.A), r.Order < 0);
    }
}

// Root 1 "7" with left 2 "3" (right child 4 "5") and right 3 "10".
TModelState SevenTree() {
    return TreeModel(
        {{1, "7", 2, 3}, {2, "3", RefNil, 4}, {3, "10", RefNil, RefNil}, {4, "5", RefNil, RefNil}},
        1);
}

// One change to a tree. Expect edits a copy of Before into the model that Run should leave, so
// cells it does not mention are expected unchanged. For an insertion Truth means that the content
// was already there; for a deletion it is the found flag as the last nested search left it.
struct TCase {
    const char* Name;
    TModelState Before;
    std::function<TOperationResult(TModelState&)> Run;
    std::function<void(TModelState&)> Expect;
    bool Truth;
};

TEST(SearchTreeTest, InsertAndDeleteLeaveTheModelTheirStepsDescribe) {
    // In the full-heap row 6 goes left of 7, right of 3 and right of 5. Creating the leaf first
    // makes its pointer undefined and then finds no free cell, and the descent writes that copy
    // back into the right link of component 4. That is why the expected link is undefined and not
    // nil.
    const TCase cases[] = {
        {"insert 10 into a tree whose root holds 9: right of the root",
         TreeModel({{1, "9", RefNil, RefNil}}, 1),
         [](TModelState& m) { return RunSuchEinfgen1(m, 1, "10"); },
         [](TModelState& e) {
             // As numbers 10 follows 9, so the leaf hangs on the right; as texts it would go left.
             Use(e, 2, "10", RefNil, RefNil);
             e.Component(2).X = 10;
             e.Component(2).Y = 96;
             e.Successor(1, 1) = 2;
         },
         false},
        {"insert 40000 into a tree holding 1: it counts as -25536 and goes left",
         TreeModel({{1, "1", RefNil, RefNil}}, 1),
         [](TModelState& m) { return RunSuchEinfgen1(m, 1, "40000"); },
         [](TModelState& e) {
             Use(e, 2, "40000", RefNil, RefNil);
             e.Component(2).X = 10;
             e.Component(2).Y = 96;
             e.Successor(1, 2) = 2;
         },
         false},
        {"insert a content already there (+5 equals 5): nothing is inserted", SevenTree(),
         [](TModelState& m) { return RunSuchEinfgen1(m, 1, "+5"); }, [](TModelState&) {}, true},
        {"insert through an undefined pointer: a one-leaf tree",
         With(SevenTree(), [](TModelState& m) { m.Pointer(1).Target = RefUndefined; }),
         [](TModelState& m) { return RunSuchEinfgen1(m, 1, "8"); },
         [](TModelState& e) {
             Use(e, 5, "8", RefNil, RefNil);
             e.Component(5).X = 10;
             e.Component(5).Y = 96;
             e.Pointer(1).Target = 5;
         },
         false},
        {"insert with the heap full: the link where the leaf would hang becomes undefined",
         With(SevenTree(), FillHeap), [](TModelState& m) { return RunSuchEinfgen1(m, 1, "6"); },
         [](TModelState& e) { e.Successor(4, 1) = RefUndefined; }, false},
        {"delete 7 (two subtrees): the root takes 5, the cell that held 5 goes", SevenTree(),
         [](TModelState& m) { return RunLschen1(m, 1, "7"); },
         [](TModelState& e) {
             // Root 7 has two subtrees. The walk starts at 3, goes right to 5 and stops there,
             // since 5 has no right child. Its content moves up, and a second deletion of 5 below
             // the left child frees cell 4 and leaves a nil right link at 3.
             e.Component(1).Content = "5";
             ClearComponent(e, 4);
             e.Successor(2, 1) = RefNil;
         },
         true},
        {"delete a component with only a right subtree: its parent leads to that subtree",
         SevenTree(), [](TModelState& m) { return RunLschen1(m, 1, "3"); },
         [](TModelState& e) {
             ClearComponent(e, 2);
             e.Successor(1, 2) = 4;
         },
         true},
        {"delete a leaf: the parent's link is nil, not undefined", SevenTree(),
         [](TModelState& m) { return RunLschen1(m, 1, "10"); },
         [](TModelState& e) {
             ClearComponent(e, 3);
             e.Successor(1, 1) = RefNil;
         },
         true},
        {"delete the only component: the pointer becomes nil",
         TreeModel({{6, "1", RefNil, RefNil}}, 6),
         [](TModelState& m) { return RunLschen1(m, 1, "1"); },
         [](TModelState& e) {
             ClearComponent(e, 6);
             e.Pointer(1).Target = RefNil;
         },
         true},
        {"delete a content that is not there changes nothing", SevenTree(),
         [](TModelState& m) { return RunLschen1(m, 1, "6"); }, [](TModelState&) {}, false},
        {"delete where the predecessor walk meets an undefined successor 1: it ends there",
         TreeModel({{1, "7", 2, 3}, {2, "3", RefNil, RefUndefined}, {3, "10", RefNil, RefNil}}, 1),
         [](TModelState& m) { return RunLschen1(m, 1, "7"); },
         [](TModelState& e) {
             // An undefined link is not nil, so component 2 counts as having a right subtree. Its
             // left link is nil, so it is replaced by what its right link holds, and the undefined
             // value travels up into the root's left link.
             e.Component(1).Content = "3";
             ClearComponent(e, 2);
             e.Successor(1, 2) = RefUndefined;
         },
         true},
        {"delete through a left link that is undefined: the steps take the empty content",
         TreeModel({{1, "7", RefUndefined, 3}, {3, "10", RefNil, RefNil}}, 1),
         [](TModelState& m) { return RunLschen1(m, 1, "7"); },
         [](TModelState& e) { e.Component(1).Content = ""; },
         false}, // the nested deletion of "" finds nothing and clears the shared flag
        // 3 is found below 2; its predecessor walk goes 4 -> 2, and deleting 2's content again
        // frees 2, which the descent passed on its way down.
        {"delete through a cycle that frees a component on the descent: no link to it remains",
         TreeModel({{1, "9", 2, RefNil},
                    {2, "5", 3, RefNil},
                    {3, "3", 4, 5},
                    {4, "4", RefNil, 2},
                    {5, "6", RefNil, RefNil}},
                   1),
         [](TModelState& m) { return RunLschen1(m, 1, "3"); },
         [](TModelState& e) {
             // Cell 3 has taken the content 5, and the second deletion starts at 4, goes right to
             // 2 and replaces it by its left child 3, so 4 now leads back to 3. The descent came
             // through the root's left link, which held the number 2, and that link has to end
             // undefined, not on a freed cell.
             ClearComponent(e, 2);
             e.Component(3).Content = "5";
             e.Successor(1, 2) = RefUndefined;
             e.Successor(4, 1) = 3;
         },
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TModelState m = c.Before;
        const TOperationResult r = c.Run(m);
        EXPECT_EQ(Describe(m), Describe(With(c.Before, c.Expect)));
        EXPECT_EQ(r.Truth, c.Truth);
        ASSERT_TRUE(r.Arrange.has_value());
        EXPECT_EQ(r.Arrange->Target, m.Pointer(1).Target);
    }
}

TEST(SearchTreeTest, InsertingSevenThreeTenBuildsTheOrderedTree) {
    TModelState m = TreeModel({}, RefNil);
    for (const char* s : {"7", "3", "10"})
        EXPECT_FALSE(RunSuchEinfgen1(m, 1, s).Truth);
    ASSERT_EQ(m.Pointer(1).Target, 1);
    EXPECT_EQ(m.Component(1).Content.Str(), "7");
    EXPECT_EQ(m.Component(m.Successor(1, 2)).Content.Str(), "3");
    EXPECT_EQ(m.Component(m.Successor(1, 1)).Content.Str(), "10");
}

TEST(SearchTreeTest, SearchFollowsTheOrderAndChangesNothing) {
    TModelState m = SevenTree();
    const TModelState before = m;
    EXPECT_TRUE(RunSuchen1(m, 1, " 7").Truth);
    EXPECT_TRUE(RunSuchen1(m, 1, "005").Truth);
    EXPECT_FALSE(RunSuchen1(m, 1, "4").Truth);
    EXPECT_FALSE(RunSuchen1(m, 1, "5 ").Truth); // a word: greater than all numbers
    EXPECT_EQ(Describe(m), Describe(before));
    EXPECT_FALSE(RunSuchen1(m, 0, "7").Truth);
}

TEST(SearchTreeTest, DescentsUseTheComparisonsTheyAreGiven) {
    // With the two tests exchanged the tree is mirrored: smaller contents go right.
    TModelState m = TreeModel({}, RefNil);
    bool present = false;
    // Groesser is the first test, the one that leads left: 3 is not greater than 7, so it goes
    // right.
    for (const char* s : {"7", "3"})
        SuchEinfuegen(m, m.Pointer(1), s, present, 1, Groesser, Kleiner);
    EXPECT_EQ(m.Successor(1, 1), 2);
    EXPECT_EQ(m.Successor(1, 2), RefNil);
    bool found = false;
    Suchen(m, m.Pointer(1), "3", found, Groesser, Kleiner);
    EXPECT_TRUE(found);
    // The flag is still true from the call before, so the search has to clear it itself. With the
    // default order 3 is looked for on the left of 7, where nothing hangs.
    Suchen(m, m.Pointer(1), "3", found);
    EXPECT_FALSE(found);
    Loeschen(m, m.Pointer(1), "3", found, Groesser, Kleiner);
    EXPECT_TRUE(found);
    EXPECT_EQ(m.Successor(1, 1), RefNil);
}

TEST(SearchTreeTest, DescentsEndOnCycles) {
    // 1 "5" leads right to 2 "9", which leads left back to 1: every search for 7 goes round.
    TModelState m = TreeModel({{1, "5", RefNil, 2}, {2, "9", 1, RefNil}}, 1);
    const TModelState before = m;
    EXPECT_FALSE(RunSuchen1(m, 1, "7").Truth);
    // For an insertion false means that the content was not met, not that a leaf was added.
    EXPECT_FALSE(RunSuchEinfgen1(m, 1, "7").Truth);
    EXPECT_EQ(Describe(m), Describe(before)); // the walk gave up: nothing to hang the leaf on
    EXPECT_FALSE(RunLschen1(m, 1, "7").Truth);
    EXPECT_EQ(Describe(m), Describe(before));
}

} // namespace
