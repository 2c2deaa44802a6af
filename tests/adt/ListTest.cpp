/*
 * Checks the list, queue and stack routines on small hand-built models. In the table tests each
 * row goes through RunCases to RunChangeRow, which runs the routine on one copy of the starting
 * model, applies the row's expected edits to another and compares the two as text, cell by cell
 * and pointer by pointer. The remaining tests call search, read and emptiness routines directly on
 * one model that changes from step to step, so the order of their lines matters. Pointers have
 * fixed roles: Anfang, Ende and Aktuell are 1, 2 and 3 in a list, Kopf and Fuss 1 and 2 in a
 * queue, Top 1 in a stack.
 */
#include "adt/List.h"
#include "AdtFixtures.h"
#include "adt/QueueStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The new element the insertions create in cell j, beside pointer panel anchor (list kinds).
void NewAt(TModelState& e, int j, const char* content, TComponentRef next, int anchor) {
    // Use has to run first, because it also sets a position (X = 100 times j, Y = 300) that the
    // next two lines replace with one 93 to the right of the anchor pointer and level with it.
    Use(e, j, content, next, RefNil);
    e.Component(j).X = static_cast<std::int16_t>(e.Pointer(anchor).X + 73 + 20);
    e.Component(j).Y = e.Pointer(anchor).Y;
}

// A, B, C, D in cells 1..4; Anfang 1, Ende 4, Aktuell as given.
TModelState FourList(TComponentRef aktuell) {
    // Cells 1 to 4 are taken, so the insertion rows expect the new element in cell 5.
    return ChainModel(skList, {{1, "A", 2}, {2, "B", 3}, {3, "C", 4}, {4, "D", RefNil}},
                      {1, 4, aktuell});
}

TModelState ThreeList(TComponentRef aktuell) {
    return ChainModel(skList, {{1, "A", 2}, {2, "B", 3}, {3, "C", RefNil}}, {1, 3, aktuell});
}

// Expect edits a fresh copy of Before, not the model the routine has changed, so it must spell out
// every difference. Leaving out ArrangeTarget demands that the routine asks for no arranging,
// whereas RefNil demands a request whose target is nil.
struct TCase {
    const char* Name;
    TModelState Before;
    std::function<TOperationResult(TModelState&)> Run;
    std::function<void(TModelState&)> Expect;
    std::optional<TComponentRef> ArrangeTarget = std::nullopt;
    int ActivePanelNo = 0;
};

void RunCases(const std::initializer_list<TCase>& cases) {
    for (const TCase& c : cases) {
        // Adds the row's name to any failure message. The checks are EXPECT, so one failing row
        // does not keep the later ones from running.
        SCOPED_TRACE(c.Name);
        const TOperationResult r = RunChangeRow(c);
        EXPECT_EQ(r.ActivePanelNo, c.ActivePanelNo);
    }
}

// The number given to Run is the operated pointer. The Einfügen and Löschen rows often pass one
// other than 3, yet their expectations are always about pointers 1 to 3: these routines work from
// Aktuell.
TEST(ListTest, ChangesLeaveTheModelTheirStepsDescribe) {
    RunCases({
        {"Einfügen into an empty list: all three pointers on the new element",
         ChainModel(skList, {}, {RefNil, RefNil, RefNil}),
         [](TModelState& m) { return RunEinfgen1(m, 5, "neu"); },
         [](TModelState& e) {
             // Called through pointer 5, but the new cell is still placed beside pointer 3 and
             // pointer 5 keeps its target.
             NewAt(e, 1, "neu", RefNil, 3);
             for (int i = 1; i <= 3; ++i)
                 e.Pointer(i).Target = 1;
         },
         1, 3},
        {"Einfügen at the first element: the new one becomes the first, Ende stays", FourList(1),
         [](TModelState& m) { return RunEinfgen1(m, 3, "N"); },
         [](TModelState& e) {
             // Cell 1 has no predecessor whose link could be redirected, so Anfang itself moves to
             // cell 5. Arranging therefore starts at 5 instead of 1.
             NewAt(e, 5, "N", 1, 3);
             e.Pointer(1).Target = 5;
             e.Pointer(3).Target = 5;
         },
         5, 3},
        {"Einfügen at the third of four: between the second and the third", FourList(3),
         [](TModelState& m) { return RunEinfgen1(m, 3, "N"); },
         [](TModelState& e) {
             // The chain becomes 1, 2, 5, 3, 4: the new cell takes Aktuell's old target as
             // successor, and the predecessor, cell 2, is linked to it.
             NewAt(e, 5, "N", 3, 3);
             e.Successor(2, 1) = 5;
             e.Pointer(3).Target = 5;
         },
         1, 3},
        {"Einfügen with Aktuell past the end: a new one-element list in Anfang and Ende",
         FourList(RefNil), [](TModelState& m) { return RunEinfgen1(m, 3, "N"); },
         [](TModelState& e) {
             // Cells 1 to 4 stay in use with their links intact, though Anfang, Ende and Aktuell
             // no longer lead to them.
             NewAt(e, 5, "N", RefNil, 3);
             for (int i = 1; i <= 3; ++i)
                 e.Pointer(i).Target = 5;
         },
         5, 3},
        {"Einfügen with the heap full changes nothing", With(FourList(2), FillHeap),
         [](TModelState& m) { return RunEinfgen1(m, 3, "N"); }, [](TModelState&) {}, 1, 3},
        {"Löschen at the last of three: Ende and Aktuell go back to the second", ThreeList(3),
         [](TModelState& m) { return RunLschen2(m, 1, {}); },
         [](TModelState& e) {
             // Describe prints the fields of free cells too, so the expected cell has to be
             // cleared entirely; resetting InUse alone would not match.
             ClearComponent(e, 3);
             e.Successor(2, 1) = RefNil;
             e.Pointer(2).Target = 2;
             e.Pointer(3).Target = 2;
         },
         1},
        {"Löschen at the middle: Aktuell moves on to the following element", ThreeList(2),
         [](TModelState& m) { return RunLschen2(m, 1, {}); },
         [](TModelState& e) {
             // The predecessor, cell 1, takes over the link to cell 3. Ende already names cell 3
             // and stays.
             ClearComponent(e, 2);
             e.Successor(1, 1) = 3;
             e.Pointer(3).Target = 3;
         },
         1},
        {"Löschen at the first: Anfang and Aktuell move on", ThreeList(1),
         [](TModelState& m) { return RunLschen2(m, 1, {}); },
         [](TModelState& e) {
             // With no predecessor to relink, Anfang takes the successor, cell 2. Ende stays on
             // cell 3.
             ClearComponent(e, 1);
             e.Pointer(1).Target = 2;
             e.Pointer(3).Target = 2;
         },
         2},
        {"Löschen of the only element: all three nil, the cell freed",
         ChainModel(skList, {{4, "A", RefNil}}, {4, 4, 4}),
         [](TModelState& m) { return RunLschen2(m, 1, {}); },
         [](TModelState& e) {
             // The successor of cell 4 is nil, and all three pointers take it over. A request to
             // arrange is still expected, with a nil target.
             ClearComponent(e, 4);
             for (int i = 1; i <= 3; ++i)
                 e.Pointer(i).Target = RefNil;
         },
         RefNil},
        {"Löschen with Aktuell undefined changes nothing", ThreeList(RefUndefined),
         [](TModelState& m) { return RunLschen2(m, 1, {}); }, [](TModelState&) {}, 1},
        {"Löschen on a self-loop ends and leaves every pointer to it undefined",
         ChainModel(skList, {{1, "A", 1}}, {1, 1, 1}),
         [](TModelState& m) { return RunLschen2(m, 1, {}); },
         [](TModelState& e) {
             // Cell 1 is its own predecessor and successor, so moving a pointer on lands on the
             // cell being freed. Such pointers must end as undefined, not as nil and not as the
             // old number.
             ClearComponent(e, 1);
             for (int i = 1; i <= 3; ++i)
                 e.Pointer(i).Target = RefUndefined;
         },
         RefUndefined},
        {"Hole Nachfolger through pointer 5 moves pointer 5",
         With(ThreeList(1), [](TModelState& m) { m.Pointer(5).Target = 2; }),
         [](TModelState& m) { return RunHoleNachfolger1(m, 5, {}); },
         [](TModelState& e) { e.Pointer(5).Target = 3; }},
        {"Hole Nachfolger onto an undefined successor makes the pointer undefined",
         ChainModel(skList, {{1, "A", RefUndefined}}, {1, 1, 1}),
         [](TModelState& m) { return RunHoleNachfolger1(m, 3, {}); },
         [](TModelState& e) { e.Pointer(3).Target = RefUndefined; }},
        {"Belege Inhalt stores the first 10 characters", ThreeList(2),
         [](TModelState& m) { return RunBelegeInhalt1(m, 3, "Vierzehn Zeich"); },
         [](TModelState& e) { e.Component(2).Content = "Vierzehn Z"; }},
        {"Sortiert Einfügen only arranges from the operated pointer", ThreeList(2),
         [](TModelState& m) { return RunSortiertEinfgen1(m, 3, "5"); }, [](TModelState&) {}, 2},
    });
}

TEST(ListTest, SearchSetsAktuellToTheLastMatch) {
    // Content A stands in cells 1 and 3, and Aktuell starts on cell 2, so a result of 3 shows that
    // the search went on past the first match.
    TModelState m = ChainModel(skList, {{1, "A", 2}, {2, "B", 3}, {3, "A", RefNil}}, {1, 3, 2});
    EXPECT_TRUE(RunSuchen2(m, 4, "A").Truth);
    EXPECT_EQ(m.Pointer(3).Target, 3);
    EXPECT_FALSE(RunSuchen2(m, 1, "a").Truth); // case counts
    // A search without a match leaves Aktuell where the previous one put it.
    EXPECT_EQ(m.Pointer(3).Target, 3);
    EXPECT_TRUE(RunSuchen2(m, 1, "B").Truth);
    EXPECT_EQ(m.Pointer(3).Target, 2);
    // A cycle ends the walk after the model's size.
    m.Successor(3, 1) = 1;
    // Cell 3 now links back to cell 1. The check is that the call returns and still reports the
    // match.
    EXPECT_TRUE(RunSuchen2(m, 1, "B").Truth);
}

TEST(ListTest, TestsAndReads) {
    // Anfang is nil while pointer 3 names a cell, so the first check passes only if the test looks
    // at pointer 1 and ignores the operated pointer 3.
    TModelState m = ChainModel(skList, {{1, "A", RefNil}}, {RefNil, RefUndefined, 1});
    EXPECT_TRUE(RunListeLeer1(m, 3, {}).Truth);
    m.Pointer(1).Target = RefUndefined;
    // An undefined Anfang is not an empty list; nil alone counts as empty.
    EXPECT_FALSE(RunListeLeer1(m, 3, {}).Truth);
    EXPECT_EQ(RunLiesInhalt1(m, 3, {}).Content.Str(), "A");
    // Unlike the emptiness test, reading uses the operated pointer. Pointer 2 is undefined here,
    // which gives empty content.
    EXPECT_EQ(RunLiesInhalt1(m, 2, {}).Content.Str(), "");
}

// Kopf 1 and Fuss 2 of a queue: X, Y in cells 1, 2.
TModelState TwoQueue() {
    return ChainModel(skQueue, {{1, "X", 2}, {2, "Y", RefNil}}, {1, 2});
}

TEST(QueueStackTest, ChangesLeaveTheModelTheirStepsDescribe) {
    RunCases({
        {"Füge Ein into an empty queue: Kopf and Fuss on the new element",
         ChainModel(skQueue, {}, {RefNil, RefNil}),
         [](TModelState& m) { return RunFgeEin1(m, 4, "neu"); },
         [](TModelState& e) {
             // The new cell is placed beside Fuss, pointer 2, although the call operates pointer
             // 4.
             NewAt(e, 1, "neu", RefNil, 2);
             e.Pointer(1).Target = 1;
             e.Pointer(2).Target = 1;
         },
         1, 2},
        {"Füge Ein into a queue of two: after the tail, Kopf unchanged", TwoQueue(),
         [](TModelState& m) { return RunFgeEin1(m, 5, "Z"); },
         [](TModelState& e) {
             NewAt(e, 3, "Z", RefNil, 2);
             // The old tail, cell 2, must be linked to the new cell before the queue reaches it
             // from Kopf: 1, 2, 3.
             e.Successor(2, 1) = 3;
             e.Pointer(2).Target = 3;
         },
         1, 2},
        {"Füge Ein with Kopf set but Fuss nil: only Fuss points to the new element",
         With(TwoQueue(), [](TModelState& m) { m.Pointer(2).Target = RefNil; }),
         [](TModelState& m) { return RunFgeEin1(m, 1, "Z"); },
         [](TModelState& e) {
             // Cell 2 keeps its nil successor, because without Fuss there is no tail to link from.
             // The new cell is then reached through Fuss but not from Kopf.
             NewAt(e, 3, "Z", RefNil, 2);
             e.Pointer(2).Target = 3;
         },
         1, 2},
        {"Füge Ein with the heap full changes nothing", With(TwoQueue(), FillHeap),
         [](TModelState& m) { return RunFgeEin1(m, 1, "Z"); }, [](TModelState&) {}, 1, 2},
        {"Hole Raus on a queue of one: Kopf and Fuss nil, the cell freed",
         ChainModel(skQueue, {{3, "X", RefNil}}, {3, 3}),
         [](TModelState& m) { return RunHoleRaus1(m, 2, {}); },
         [](TModelState& e) {
             ClearComponent(e, 3);
             e.Pointer(1).Target = RefNil;
             e.Pointer(2).Target = RefNil;
         },
         RefNil},
        {"Hole Raus with a third pointer on the head: that pointer becomes undefined",
         With(TwoQueue(),
              [](TModelState& m) {
                  // ChainModel was given targets for pointers 1 and 2 only, so the row sets up
                  // pointer 4 itself.
                  m.Pointer(4).InUse = 1;
                  m.Pointer(4).Target = 1;
              }),
         [](TModelState& m) { return RunHoleRaus1(m, 4, {}); },
         [](TModelState& e) {
             // Kopf moves on to cell 2, but pointer 4 does not follow. It still named the freed
             // cell, so it becomes undefined. Fuss was on cell 2 already.
             ClearComponent(e, 1);
             e.Pointer(1).Target = 2;
             e.Pointer(4).Target = RefUndefined;
         },
         2},
        {"Hole Raus on an empty queue changes nothing", ChainModel(skQueue, {}, {RefNil, RefNil}),
         [](TModelState& m) { return RunHoleRaus1(m, 1, {}); }, [](TModelState&) {}, RefNil},
        {"Lege Drauf on an empty stack: Top on the new element, its successor nil",
         ChainModel(skStack, {}, {RefNil}), [](TModelState& m) { return RunLegeDrauf1(m, 2, "a"); },
         [](TModelState& e) {
             NewAt(e, 1, "a", RefNil, 1);
             e.Pointer(1).Target = 1;
         },
         1, 1},
        {"Lege Drauf while Top is undefined: the new element's successor is undefined",
         ChainModel(skStack, {}, {RefUndefined}),
         [](TModelState& m) { return RunLegeDrauf1(m, 1, "a"); },
         [](TModelState& e) {
             // The new element takes over whatever Top held as its successor, so an undefined Top
             // is passed on as an undefined link rather than turned into nil.
             NewAt(e, 1, "a", RefUndefined, 1);
             e.Pointer(1).Target = 1;
         },
         1, 1},
        {"Ziehe Raus on a stack of three: Top on the former second, the top freed",
         ChainModel(skStack, {{5, "T", 6}, {6, "M", 7}, {7, "B", RefNil}}, {5}),
         [](TModelState& m) { return RunZieheRaus1(m, 1, {}); },
         [](TModelState& e) {
             // Top takes the successor of cell 5 before that cell is cleared; afterwards the link
             // to cell 6 would be gone.
             ClearComponent(e, 5);
             e.Pointer(1).Target = 6;
         },
         6},
        {"Ziehe Raus on an empty stack changes nothing", ChainModel(skStack, {}, {RefNil}),
         [](TModelState& m) { return RunZieheRaus1(m, 1, {}); }, [](TModelState&) {}, RefNil},
    });
}

TEST(QueueStackTest, TestsAndReadsUsePointerOne) {
    // One queue model serves the queue and the stack routines alike, since both read pointer 1.
    // The operated pointers 4, 2 and 5 in the calls below must make no difference.
    TModelState m = ChainModel(skQueue, {{1, "X", RefNil}}, {1, 1});
    EXPECT_FALSE(RunSchlangeLeer1(m, 4, {}).Truth);
    EXPECT_FALSE(RunStapelLeer1(m, 4, {}).Truth);
    EXPECT_EQ(RunLiesKopf1(m, 2, {}).Content.Str(), "X");
    EXPECT_EQ(RunLiesTop1(m, 5, {}).Content.Str(), "X");
    // Undefined and nil are told apart here as well: neither emptiness test may be true until
    // pointer 1 is set to nil.
    m.Pointer(1).Target = RefUndefined;
    EXPECT_FALSE(RunSchlangeLeer1(m, 1, {}).Truth);
    EXPECT_FALSE(RunStapelLeer1(m, 1, {}).Truth);
    m.Pointer(1).Target = RefNil;
    EXPECT_TRUE(RunSchlangeLeer1(m, 1, {}).Truth);
    EXPECT_TRUE(RunStapelLeer1(m, 1, {}).Truth);
    // Reading the top of an empty stack gives empty content.
    EXPECT_EQ(RunLiesTop1(m, 1, {}).Content.Str(), "");
}

} // namespace
