/*
 * Checks the properties a task goal can demand of a model. PropertyFailure gives the reason in
 * words, or an empty text when the property holds, and HoldsProperty gives the bare answer; both
 * run over the same cases. The second test turns this round: properties that CandidateProperties
 * derives from a model have to hold for that model.
 */
#include "task/TaskProperties.h"

#include "task/TaskFixtures.h"

#include <gtest/gtest.h>

namespace {

using enum TPropertyKind;

TEST(TaskProperties, HoldOrFailWithTheReason) {
    TModelState cycle = ListABC(1);
    // C leads back to A. The walk has to stop at the first component it meets again, which the
    // expected text reports as "wieder A".
    cycle.Successor(3, 1) = 1;
    TModelState lostB = ListABC(1);
    lostB.Successor(1, 1) = 3;
    TModelState dangling = ListABC(1);
    // An undefined successor is not the same as nil: nil ends the list properly, undefined is a
    // dangling reference.
    dangling.Successor(3, 1) = RefUndefined;
    const TModelState tree = TreeModel({{1, "5", 2, 3}, {2, "3", 0, 0}, {3, "8", 0, 0}}, 1);
    const TModelState badTree = TreeModel({{1, "5", 2, 3}, {2, "9", 0, 0}, {3, "8", 0, 0}}, 1);
    TModelState shared = tree;
    // Both sides of the root now lead to cell 2, so it is reached twice. Cell 3 is taken out of
    // use, so that it is not left behind as a lost component.
    shared.Successor(1, 1) = 2;
    shared.Component(3).InUse = 0;

    struct TCase {
        const char* Name;
        TModelState Model;
        TTaskProperty Property;
        const char* Failure; // empty: holds
    };
    // A property lists its kind, the pointer number, a limit and the contents; what a kind does
    // not need is 0 or empty. In the "chain empty" case pointer 2 is Ende, so the walk starts at C
    // and finds just that.
    const TCase cases[] = {
        {"chain", ListABC(1), {ContentsInOrder, 1, 0, {"A", "B", "C"}}, ""},
        {"chain other",
         ListABC(1),
         {ContentsInOrder, 1, 0, {"A", "C"}},
         "Von Anfang aus erwartet: A \u2192 C. Bei dir: A \u2192 B \u2192 C."},
        {"chain cycle",
         cycle,
         {ContentsInOrder, 1, 0, {"A", "B", "C"}},
         "Von Anfang aus erwartet: A \u2192 B \u2192 C. Bei dir: A \u2192 B \u2192 C \u2192 "
         "wieder A."},
        {"chain empty", ListABC(1), {ContentsInOrder, 2, 0, {"C"}}, ""},
        {"no lost", lostB, {NoLostComponent, 0, 0, {}}, "Die Komponente mit B ist verloren."},
        {"no lost holds", ListABC(1), {NoLostComponent, 0, 0, {}}, ""},
        {"dangling",
         dangling,
         {NoDanglingReference, 0, 0, {}},
         "Der Nachfolger Next der Komponente mit C ist undefiniert."},
        {"at most",
         ListABC(1),
         {AtMostComponents, 0, 2, {}},
         "H\u00F6chstens 2 Komponenten d\u00FCrfen in Gebrauch sein. Bei dir sind es 3."},
        {"nil",
         ListABC(1),
         {PointerIsNil, 3, 0, {}},
         "Aktuell soll NIL sein. Bei dir zeigt er auf A."},
        {"points to", ListABC(2), {PointsToContent, 3, 0, {"B"}}, ""},
        {"search tree", tree, {SearchTreeOrder, 1, 0, {}}, ""},
        {"search tree order",
         badTree,
         {SearchTreeOrder, 1, 0, {}},
         "Von Baum aus ist die Suchbaum-Ordnung verletzt: \u201E5\u201C steht an der falschen "
         "Stelle."},
        {"shared is no tree",
         shared,
         {SearchTreeOrder, 1, 0, {}},
         "Von Baum aus h\u00E4ngt kein Baum: eine Komponente wird zweimal erreicht oder ein "
         "Nachfolger ist undefiniert."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PropertyFailure(c.Model, c.Property), c.Failure);
        // The yes-or-no answer must agree with the reason: it holds exactly when the failure text
        // is empty.
        EXPECT_EQ(HoldsProperty(c.Model, c.Property), std::string(c.Failure).empty());
    }
}

// What the teacher is offered holds for the model it is offered on.
TEST(TaskProperties, CandidatesHoldForTheirModel) {
    // The queue has no components and both pointers nil, yet it too must yield at least one
    // candidate.
    for (const TModelState& m : {ListABC(2), TreeModel({{1, "5", 2, 0}, {2, "3", 0, 0}}, 1),
                                 ChainModel(skQueue, {}, {RefNil, RefNil})}) {
        const std::vector<TTaskProperty> props = CandidateProperties(m);
        ASSERT_FALSE(props.empty());
        for (const TTaskProperty& p : props)
            EXPECT_TRUE(HoldsProperty(m, p)) << DescribeProperty(m, p);
    }
    const std::vector<TTaskProperty> list = CandidateProperties(ListABC(2));
    // The first candidate describes the whole chain from Anfang, even though Aktuell stands on B.
    EXPECT_EQ(DescribeProperty(ListABC(2), list.front()), "Von Anfang aus: A \u2192 B \u2192 C");
}

} // namespace
