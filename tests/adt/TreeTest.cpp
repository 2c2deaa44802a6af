/*
 * Checks the operations that build, delete, replace and query trees in a model of numbered
 * components and pointers. Most changes are table rows: a model before, the call, and a function
 * that turns a copy of that model into the expected one, so whatever the function leaves alone
 * must stay unchanged. Queries and the two helpers Vater and LenkeUm are tested directly.
 * Throughout, nil means an empty tree or link, whereas undefined means that nothing is known to be
 * there, and the operations treat the two differently.
 */
#include "adt/Tree.h"
#include "AdtFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// 1 "A" with the leaves 2 "B" (left) and 3 "C" (right); pointer 1 at the root.
TModelState SmallTree() {
    return TreeModel({{1, "A", 2, 3}, {2, "B", RefNil, RefNil}, {3, "C", RefNil, RefNil}}, 1);
}

// Puts a pointer into use with the given target, which may also be RefNil or RefUndefined; its
// coordinates are left as they are.
void Aim(TModelState& m, int i, TComponentRef target) {
    m.Pointer(i).InUse = 1;
    m.Pointer(i).Target = target;
}

// Describes a new leaf as the model should hold it: both links nil, not undefined, and the
// coordinates narrowed to the 16 bits the component stores.
void Leaf(TModelState& m, int j, const char* content, int x, int y) {
    Use(m, j, content, RefNil, RefNil);
    m.Component(j).X = static_cast<std::int16_t>(x);
    m.Component(j).Y = static_cast<std::int16_t>(y);
}

// One change and its outcome. ArrangeTarget names the component where the arrangement should
// start; three rows set it and the others leave it empty.
struct TChangeCase {
    const char* Name;
    TModelState Before;
    std::function<TOperationResult(TModelState&)> Run;
    std::function<void(TModelState&)> Expect; // turns Before into the model expected after
    std::optional<TComponentRef> ArrangeTarget = std::nullopt;
};

TEST(TreeTest, ChangesLeaveTheModelTheirStepsDescribe) {
    const TChangeCase cases[] = {
        {"Erzeuge Blatt on a tree: the old tree stays in use, the leaf hangs below the pointer",
         SmallTree(), [](TModelState& m) { return RunErzeugeBlatt1(m, 1, "neu"); },
         [](TModelState& e) {
             // Components 1 to 3 are taken, so the new leaf gets number 4. Its y is 96, as in the
             // next row, while its x depends on the pointer: 10 for pointer 1, 422 for pointer 5.
             Leaf(e, 4, "neu", 10, 35 + 41 + 20);
             e.Pointer(1).Target = 4;
         }},
        {"Erzeuge Blatt through pointer 5 places the leaf below pointer 5, text cut to 10",
         With(SmallTree(), [](TModelState& m) { Aim(m, 5, 2); }),
         [](TModelState& m) { return RunErzeugeBlatt1(m, 5, "abcdefghijklmn"); },
         [](TModelState& e) {
             Leaf(e, 4, "abcdefghij", 422, 96);
             e.Pointer(5).Target = 4;
         }},
        {"Erzeuge Blatt with the heap full leaves the pointer undefined",
         With(SmallTree(), FillHeap), [](TModelState& m) { return RunErzeugeBlatt1(m, 1, "x"); },
         [](TModelState& e) { e.Pointer(1).Target = RefUndefined; }},
        {"Lösche Blatt through a second pointer: it becomes nil, the parent link and aliases ?",
         With(SmallTree(),
              [](TModelState& m) {
                  Aim(m, 2, 2);
                  Aim(m, 3, 2);
              }),
         [](TModelState& m) { return RunLscheBlatt1(m, 2, {}); },
         [](TModelState& e) {
             ClearComponent(e, 2);
             // Only the pointer used for the call learns that the tree is now empty and becomes
             // nil. Everything else that led to the freed component, here the parent's left link
             // and pointer 3, becomes undefined.
             e.Successor(1, 2) = RefUndefined;
             e.Pointer(2).Target = RefNil;
             e.Pointer(3).Target = RefUndefined;
         }},
        {"Lösche Blatt on an inner component changes nothing", SmallTree(),
         [](TModelState& m) { return RunLscheBlatt1(m, 1, {}); }, [](TModelState&) {}},
        {"Lösche Baum frees the whole tree, children first, and the pointer ends nil", SmallTree(),
         [](TModelState& m) { return RunLscheBaum1(m, 1, {}); },
         [](TModelState& e) {
             for (int j = 1; j <= 3; ++j)
                 ClearComponent(e, j);
             e.Pointer(1).Target = RefNil;
         }},
        {"Lösche Baum keeps the path to an undefined link",
         TreeModel({{1, "R", 2, 3},
                    {2, "L", 4, RefUndefined},
                    {4, "LL", RefNil, RefNil},
                    {3, "Re", 5, RefNil},
                    {5, "ReL", RefNil, RefNil}},
                   1),
         [](TModelState& m) { return RunLscheBaum1(m, 1, {}); },
         [](TModelState& e) {
             // Leaves 4 and 5 go first, which turns 3 into a leaf that goes too. Component 2 keeps
             // its undefined right link, so it never counts as a leaf, and 1 stays because it
             // still leads to 2. Links to the freed children become nil, unlike after Lösche
             // Blatt, since the parent could not become a leaf otherwise.
             for (const int j : {3, 4, 5})
                 ClearComponent(e, j);
             e.Successor(2, 2) = RefNil;
             e.Successor(1, 1) = RefNil;
         }},
        {"Lösche Baum on a single leaf frees it and makes the pointer nil",
         TreeModel({{7, "x", RefNil, RefNil}}, 7),
         [](TModelState& m) { return RunLscheBaum1(m, 1, {}); },
         [](TModelState& e) {
             ClearComponent(e, 7);
             e.Pointer(1).Target = RefNil;
         }},
        {"Lösche Baum ends on a self-loop and frees the leaf beside it",
         TreeModel({{1, "S", 1, 2}, {2, "x", RefNil, RefNil}}, 1),
         [](TModelState& m) { return RunLscheBaum1(m, 1, {}); },
         [](TModelState& e) {
             // Component 1 is its own left child and so never becomes a leaf; it stays in use and
             // pointer 1 still aims at it.
             ClearComponent(e, 2);
             e.Successor(1, 1) = RefNil;
         }},
        {"Lösche Baum on a two-cell cycle ends and frees nothing",
         TreeModel({{1, "a", 2, RefNil}, {2, "b", 1, RefNil}}, 1),
         [](TModelState& m) { return RunLscheBaum1(m, 1, {}); }, [](TModelState&) {}},
        {"Ersetze durch linken Teilbaum at the left child A of Y: Y leads to A's left child",
         With(TreeModel({{1, "Y", 2, RefNil},
                         {2, "A", 3, 4},
                         {3, "AL", RefNil, RefNil},
                         {4, "AR", RefNil, RefNil}},
                        1),
              [](TModelState& m) { Aim(m, 2, 2); }),
         [](TModelState& m) { return RunErsetzedurchlinkenTeilbaum1(m, 2, {}); },
         [](TModelState& e) {
             // AL takes A's place below Y, while A and its other subtree AR are freed. Pointer 2
             // follows to AL, but the arrangement starts at the parent, component 1.
             e.Successor(1, 2) = 3;
             ClearComponent(e, 2);
             ClearComponent(e, 4);
             e.Pointer(2).Target = 3;
         },
         1},
        {"Ersetze durch rechten Teilbaum on a root without right subtree: the pointer ends nil",
         TreeModel({{1, "R", 2, RefNil}, {2, "L", RefNil, RefNil}, {5, "fern", RefNil, RefNil}}, 1),
         [](TModelState& m) { return RunErsetzedurchrechtenTeilbaum1(m, 1, {}); },
         [](TModelState& e) {
             // The freed cells 1 and 2 have undefined links, which do not match the nil pointer,
             // so 5 is the first component with a nil link. In the next row nothing is freed and
             // the same search gives 2, since component 1 has two children.
             ClearComponent(e, 1);
             ClearComponent(e, 2);
             e.Pointer(1).Target = RefNil;
         },
         5}, // the arrangement starts at the first component with a nil successor
        {"Ersetze durch linken Teilbaum through a nil pointer changes nothing but arranges",
         With(SmallTree(), [](TModelState& m) { Aim(m, 2, RefNil); }),
         [](TModelState& m) { return RunErsetzedurchlinkenTeilbaum1(m, 2, {}); },
         [](TModelState&) {}, 2},
        {"Hole linken Teilbaum on a leaf makes the pointer nil",
         With(SmallTree(), [](TModelState& m) { m.Pointer(1).Target = 2; }),
         [](TModelState& m) { return RunHolelinkenTeilbaum1(m, 1, {}); },
         [](TModelState& e) { e.Pointer(1).Target = RefNil; }},
        {"Hole rechten Teilbaum moves to successor 1 and keeps the pointer's place", SmallTree(),
         [](TModelState& m) { return RunHolerechtenTeilbaum1(m, 1, {}); },
         [](TModelState& e) { e.Pointer(1).Target = 3; }},
        {"Hole rechten Teilbaum through an undefined pointer changes nothing",
         With(SmallTree(), [](TModelState& m) { m.Pointer(1).Target = RefUndefined; }),
         [](TModelState& m) { return RunHolerechtenTeilbaum1(m, 1, {}); }, [](TModelState&) {}},
        {"Belege Wurzelinhalt with an empty text empties the root's content", SmallTree(),
         [](TModelState& m) { return RunBelegeWurzelinhalt1(m, 1, ""); },
         [](TModelState& e) { e.Component(1).Content = ""; }},
    };
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RunChangeRow(c);
    }
}

// Only nil counts as empty. Pointer 3 and the root's right link are undefined, so Baumleer and
// Rechtsleer answer false for them. The questions about links and leaves need a component to look
// at and answer false through a nil or undefined pointer as well.
TEST(TreeTest, TestsAndReadsAnswerAsDefined) {
    // 1 root with left 2 and an undefined right link; 2 a leaf; pointer 2 nil, 3 undefined.
    TModelState m = TreeModel({{1, "Wurzel", 2, RefUndefined}, {2, "Blatt", RefNil, RefNil}}, 1);
    Aim(m, 2, RefNil);
    Aim(m, 3, RefUndefined);
    Aim(m, 5, 2);
    struct TRow {
        TItemRoutine Run;
        int Op;
        bool Truth;
    } const rows[] = {
        {RunBaumleer1, 2, true},    {RunBaumleer1, 3, false},  {RunBaumleer1, 1, false},
        {RunLinksleer1, 1, false},  {RunLinksleer1, 5, true},  {RunLinksleer1, 2, false},
        {RunRechtsleer1, 1, false}, {RunRechtsleer1, 5, true}, {RunRechtsleer1, 3, false},
        {RunIstBlatt1, 5, true},    {RunIstBlatt1, 1, false},  {RunIstBlatt1, 2, false},
        {RunIstBlatt1, 3, false},
    };
    // Kept for comparison after each query, since a query must not alter the model.
    const TModelState before = m;
    for (const TRow& row : rows) {
        EXPECT_EQ(row.Run(m, row.Op, {}).Truth, row.Truth) << "pointer " << row.Op;
        EXPECT_EQ(Describe(m), Describe(before));
    }
    EXPECT_EQ(RunLiesWurzel1(m, 5, {}).Content.Str(), "Blatt");
    EXPECT_EQ(RunLiesWurzel1(m, 2, {}).Content.Str(), "");
}

TEST(TreeTest, VaterTakesTheLowestNumberedParent) {
    TModelState m =
        TreeModel({{3, "a", 9, RefNil}, {5, "b", RefNil, 9}, {9, "c", RefNil, RefNil}}, 3);
    // A copy, so aiming it elsewhere leaves the model's own pointer alone.
    TPointerVar p = m.Pointer(1);
    p.Target = 9;
    // Both 3 and 5 lead to 9, one by its left and one by its right link; the lower number wins.
    EXPECT_EQ(Vater(m, p).Target, 3);
    p.Target = 3; // no parent: an unchanged copy
    EXPECT_EQ(Vater(m, p).Target, 3);
    p.Target = RefUndefined; // free cells have undefined successors
    EXPECT_EQ(Vater(m, p).Target, 1);
}

// The call redirects links from component 2 to component 1. Component 3's right link changes from
// 2 to 1, but component 1 keeps its own links to 2, as it would otherwise lead to itself. This
// matters in a rotation, where the new root has the old one as its child.
TEST(TreeTest, LenkeUmSkipsTheNewComponentAndThePointers) {
    TModelState m = TreeModel({{1, "a", 2, 2}, {2, "b", 1, RefNil}, {3, "c", RefNil, 2}}, 2);
    LenkeUm(m, 2, 1);
    EXPECT_EQ(m.Component(1).Successors, (std::array<TComponentRef, 2>{2, 2}));
    EXPECT_EQ(m.Successor(3, 1), 1);
    EXPECT_EQ(m.Pointer(1).Target, 2);
    const TModelState before = m;
    // Nil as the old target redirects nothing, although components 2 and 3 both have nil links
    // that would match.
    LenkeUm(m, RefNil, 3);
    EXPECT_EQ(Describe(m), Describe(before));
}

} // namespace
