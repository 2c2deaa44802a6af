/*
 * Checks the three tree traversals, the message built from their output, and the two rotations on
 * small hand-made models. TreeModel takes cells of number, content, left link and right link, and
 * then the component pointer 1 aims at. A routine runs on such a model, and its text or the
 * changed model is compared with the expected one, whole models through their Describe texts. A
 * link holds a component number, RefNil or RefUndefined, and the rows also cover shared components
 * and cycles.
 */
#include "adt/Traversal.h"
#include "AdtFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The separator goes in only when the text so far is not empty. With "x" above an empty left
// child, preorder gives "x | ", while inorder and postorder meet the empty content first and give
// "x". In the cycle of empty contents the text never grows, so the length limit cannot be what
// ends the walk.
TEST(TraversalTest, OutputsListTheContentsInTheirOrder) {
    struct TRow {
        const char* Name;
        TModelState Model;
        const char* Pre;
        const char* In;
        const char* Post;
    } const rows[] = {
        {"7 with left 3 and right 10",
         TreeModel({{1, "7", 2, 3}, {2, "3", RefNil, RefNil}, {3, "10", RefNil, RefNil}}, 1),
         "7 | 3 | 10", "3 | 7 | 10", "3 | 10 | 7"},
        {"empty tree", TreeModel({}, RefNil), "", "", ""},
        {"an undefined link hides only what lies behind it",
         TreeModel({{1, "a", RefUndefined, 2}, {2, "b", RefNil, RefNil}}, 1), "a | b", "a | b",
         "b | a"},
        {"a component reached twice is listed once per path",
         TreeModel({{1, "r", 2, 2}, {2, "s", RefNil, RefNil}}, 1), "r | s | s", "s | r | s",
         "s | s | r"},
        {"an empty content first adds nothing, a later one a separator",
         TreeModel({{1, "x", 2, RefNil}, {2, "", RefNil, RefNil}}, 1), "x | ", "x", "x"},
        {"a two-cell cycle of empty contents ends", TreeModel({{1, "", 2, 2}, {2, "", 1, 1}}, 1),
         "", "", ""},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Name);
        TModelState m = r.Model;
        EXPECT_EQ(RunPreorderAusgabe1(m, 1, {}).Output, r.Pre);
        EXPECT_EQ(RunInorderAusgabe1(m, 1, {}).Output, r.In);
        EXPECT_EQ(RunPostorderAusgabe1(m, 1, {}).Output, r.Post);
        EXPECT_EQ(Describe(m), Describe(r.Model));
    }
}

TEST(TraversalTest, OutputStopsWhenTheTextIsFull) {
    // A self-loop of ten-character contents would go on for ever without the limit.
    TModelState m = TreeModel({{1, "abcdefghij", 1, 1}}, 1);
    const std::string out = RunInorderAusgabe1(m, 1, {}).Output;
    ASSERT_EQ(out.size(), OutputLength);
    // Ten characters, three of separator and three of the next content make 16.
    EXPECT_EQ(out.substr(0, 16), "abcdefghij | abc");
    // Further text appended to a full output changes nothing.
    std::string full = out;
    Preorder(m, m.Pointer(1), full);
    EXPECT_EQ(full, out);
}

TEST(TraversalTest, MessageIsTheHeadALineBreakAndTheOutputCut) {
    EXPECT_EQ(TraversalMessage("Die Inorder-Ausgabe lautet:", ""), "Die Inorder-Ausgabe lautet:\r");
    EXPECT_EQ(TraversalMessage("Kopf:", "3 | 7"), "Kopf:\r3 | 7");
    // Head and line break take 29 characters, so 255 more overrun the limit; the cut must fall on
    // the output and leave the head whole.
    const std::string m = TraversalMessage("Die Preorder-Ausgabe lautet:", std::string(255, 'x'));
    EXPECT_EQ(m.size(), OutputLength);
    EXPECT_EQ(m.substr(0, 29), "Die Preorder-Ausgabe lautet:\r");
}

struct TRotationCase {
    const char* Name;
    TModelState Before;
    TItemRoutine Run;
    void (*Expect)(TModelState&);
};

// Only the new root moves: it takes over the old root's coordinates, while the old root keeps its
// own.
void AtOf(TModelState& e, int to, int from) {
    e.Component(to).X = e.Component(from).X;
    e.Component(to).Y = e.Component(from).Y;
}

TEST(TraversalTest, RotationsRelinkMoveAndRedirect) {
    const TRotationCase cases[] = {
        // 9 leads left to A = 1; A has right child B = 2, which has left child C = 3.
        {"Linksrotation: B takes A's place, A's right is C, the parent and op lead to B",
         TreeModel({{9, "P", 1, RefNil},
                    {1, "A", RefNil, 2},
                    {2, "B", 3, RefNil},
                    {3, "C", RefNil, RefNil}},
                   1),
         RunLinksrotation1,
         [](TModelState& e) {
             // Successor(component, link) uses link 1 for right and 2 for left, so A's right
             // becomes 3, B's left becomes 1 and the parent's left becomes 2.
             e.Successor(1, 1) = 3;
             e.Successor(2, 2) = 1;
             e.Successor(9, 2) = 2;
             AtOf(e, 2, 1);
             e.Pointer(1).Target = 2;
         }},
        {"Rechtsrotation mirrors it",
         TreeModel({{1, "A", 2, RefNil}, {2, "B", RefNil, 3}, {3, "C", RefNil, RefNil}}, 1),
         RunRechtsrotation1,
         [](TModelState& e) {
             e.Successor(1, 2) = 3;
             e.Successor(2, 1) = 1;
             AtOf(e, 2, 1);
             e.Pointer(1).Target = 2;
         }},
        {"Rechtsrotation on a root without left child changes nothing",
         TreeModel({{1, "A", RefNil, 2}, {2, "B", RefNil, RefNil}}, 1), RunRechtsrotation1,
         [](TModelState&) {}},
        {"Linksrotation with an undefined right link changes nothing",
         TreeModel({{1, "A", RefNil, RefUndefined}}, 1), RunLinksrotation1, [](TModelState&) {}},
        {"Linksrotation on a self-loop ends with the same root",
         TreeModel({{1, "A", RefNil, 1}}, 1), RunLinksrotation1,
         [](TModelState& e) {
             // Here A and B are the same cell: its nil left link must be read into the right link
             // before the left one is set to 1, or both would end at 1.
             e.Successor(1, 1) = RefNil;
             e.Successor(1, 2) = 1;
         }},
    };
    for (const TRotationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TModelState m = c.Before;
        const TOperationResult r = c.Run(m, 1, {});
        TModelState e = c.Before;
        c.Expect(e);
        EXPECT_EQ(Describe(m), Describe(e));
        // An arrangement is requested even when the rotation changed nothing, and it starts at the
        // component the pointer now aims at.
        ASSERT_TRUE(r.Arrange.has_value());
        EXPECT_EQ(r.Arrange->Target, m.Pointer(1).Target);
    }
}

// Pointer 4 is not redirected, so after the rotation it sees only A, now the left child of B.
TEST(TraversalTest, RotationLeavesASecondPointerOnTheOldRoot) {
    TModelState m = TreeModel({{1, "A", RefNil, 2}, {2, "B", RefNil, RefNil}}, 1);
    m.Pointer(4).InUse = 1;
    m.Pointer(4).Target = 1;
    RunLinksrotation1(m, 1, {});
    EXPECT_EQ(m.Pointer(1).Target, 2);
    EXPECT_EQ(m.Pointer(4).Target, 1);
    EXPECT_EQ(m.Successor(2, 2), 1);
}

} // namespace
