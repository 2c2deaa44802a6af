/*
 * Tests the chain from two models to what the user is told: StepChange finds the components and
 * references that differ, DescribeStep puts them into words, and ShowStepHighlight outlines them
 * on a refreshed screen. The cases start from a small tree, change a copy and compare the two.
 * Further tests cover the sentences for single panels and heads, which are read from the screen,
 * and the check for a step that ran out of components.
 */
#include "view/StepChange.h"
#include "view/Describe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Tree names "Rechts"/"Links"; pointer 1 "Baum" on component 1, whose left successor is 2.
TModelState SmallTree() {
    TModelState m;
    m.Kind = skTree;
    ResetModel(m);
    m.PointerName(1) = "Baum";
    for (int j : {1, 2}) {
        m.Component(j).InUse = 1;
        m.Component(j).X = static_cast<std::int16_t>(100 * j);
        // ResetModel leaves successors undefined. Setting both to NIL makes the tree complete, so
        // that an undefined reference in a case comes from its step.
        m.Successor(j, 1) = RefNil;
        m.Successor(j, 2) = RefNil;
    }
    m.Pointer(1).Target = 1;
    m.Successor(1, 2) = 2;
    return m;
}

std::vector<int> ChangedComponents(const TStepChange& c) {
    std::vector<int> js;
    // Components are numbered from 1, the heads below from 0.
    for (int j = 1; j <= ComponentCount; ++j)
        if (c.Component(j))
            js.push_back(j);
    return js;
}

std::vector<int> ChangedRefs(const TStepChange& c) {
    std::vector<int> hs;
    for (int h = 0; h < HeadCount; ++h)
        if (c.Reference(h))
            hs.push_back(h);
    return hs;
}

} // namespace

TEST(StepChange, FindsWhatAStepChangedAndSaysIt) {
    // Each row holds one step, the numbers it must report and the exact words. Changed components
    // are those whose own data differ. One that merely becomes lost, such as component 1 when
    // "Baum" moves on to 2, appears in the words alone.
    struct TCase {
        const char* Name;
        std::function<void(TModelState&)> Step;
        std::vector<int> Components;
        std::vector<int> Refs;
        const char* Words;
    } cases[] = {
        {"nothing", [](TModelState&) {}, {}, {}, ""},
        {"pointer onto the child",
         [](TModelState& m) { m.Pointer(1).Target = 2; },
         {},
         {PointerHeadIndex(1)},
         "Baum zeigt jetzt auf Komponente 2. Komponente 1 ist jetzt verloren."},
        {"pointer to nil",
         [](TModelState& m) { m.Pointer(1).Target = RefNil; },
         {},
         {PointerHeadIndex(1)},
         "Baum ist jetzt NIL. Komponenten 1 und 2 sind jetzt verloren."},
        {"plus",
         [](TModelState& m) { AllocateComponent(m, m.Pointer(1), 1); },
         {3},
         {PointerHeadIndex(1)},
         "Komponente 3 belegt. Baum zeigt jetzt auf Komponente 3. Komponenten 1 und 2 sind jetzt "
         "verloren."},
        {"minus",
         [](TModelState& m) { FreeComponent(m, 1); },
         {1},
         {PointerHeadIndex(1), SuccessorHeadIndex(1, 1), SuccessorHeadIndex(1, 2)},
         "Komponente 1 freigegeben. Baum ist jetzt undefiniert. Komponente 2 ist jetzt verloren."},
        {"right successor onto the child",
         [](TModelState& m) { m.Successor(1, 1) = 2; },
         {1},
         {SuccessorHeadIndex(1, 1)},
         "Komponente 1, Rechts zeigt jetzt auf Komponente 2."},
        {"typing",
         [](TModelState& m) { m.Component(1).Content = "7"; },
         {1},
         {},
         "Komponente 1, Inhalt 7."},
        {"structure moved",
         [](TModelState& m) {
             // Both panels move by the same amount and no reference changes, so the words name
             // them in one sentence.
             for (int j : {1, 2})
                 m.Component(j).Y = static_cast<std::int16_t>(m.Component(j).Y + 10);
         },
         {1, 2},
         {},
         "Komponenten 1 und 2 verschoben."},
        {"pointer hidden",
         [](TModelState& m) { ClearPointer(m, 1); },
         {},
         {PointerHeadIndex(1)},
         "Zeiger Baum ausgeblendet. Komponenten 1 und 2 sind jetzt verloren."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TModelState before = SmallTree();
        TModelState after = before;
        c.Step(after);
        const TStepChange change = StepChange(before, after);
        EXPECT_EQ(ChangedComponents(change), c.Components);
        EXPECT_EQ(ChangedRefs(change), c.Refs);
        // The row without a change is recognised by its name, so renaming it breaks this check.
        EXPECT_EQ(change.Any(), std::string(c.Name) != "nothing");
        EXPECT_EQ(DescribeStep(before, after, change), c.Words);
    }
}

TEST(StepChange, UndoIsTheStepBackwards) {
    const TModelState before = SmallTree();
    TModelState after = before;
    after.Pointer(1).Target = 2;
    // The arguments are swapped: the later model counts as the state before, which is how an undo
    // looks.
    const TStepChange undo = StepChange(after, before);
    EXPECT_EQ(ChangedRefs(undo), std::vector<int>{PointerHeadIndex(1)});
    // Only component 1 is said to be reachable again. Component 2 was held by the pointer before
    // and hangs from 1 afterwards, so it was not lost at any time.
    EXPECT_EQ(DescribeStep(after, before, undo),
              "Baum zeigt jetzt auf Komponente 1. Komponente 1 ist wieder erreichbar.");
}

TEST(StepChange, HighlightOutlinesOnlyWhatIsShownAndOnlyWhenOn) {
    const TModelState before = SmallTree();
    TModelState after = before;
    FreeComponent(after, 2); // its panel and heads go, the left successor of 1 changes
    TScreen s;
    // The outlines depend on what the screen shows, so the refresh has to come before
    // ShowStepHighlight.
    RefreshView(after, s);
    const TStepChange change = StepChange(before, after);
    ShowStepHighlight(s, change, true);
    // The highlight counts components from 0, so entry 0 is component 1.
    EXPECT_TRUE(s.Highlight.Components[0]);
    EXPECT_FALSE(s.Highlight.Components[1]); // freed: not shown
    EXPECT_TRUE(s.Highlight.Heads[static_cast<std::size_t>(SuccessorHeadIndex(1, 2))]);
    EXPECT_FALSE(s.Highlight.Heads[static_cast<std::size_t>(SuccessorHeadIndex(2, 2))]);
    ShowStepHighlight(s, change, false);
    // Switching off also clears the outlines set a moment ago, not just new ones.
    EXPECT_EQ(s.Highlight, THighlightView{});
}

TEST(Describe, PanelsAndHeadsReadAsSentencesWithTheirState) {
    TModelState m;
    m.Kind = skTree;
    ResetModel(m);
    m.PointerName(1) = "Baum";
    for (int j : {3, 5}) {
        m.Component(j).InUse = 1;
        m.Successor(j, 1) = RefNil;
        m.Successor(j, 2) = RefNil;
    }
    m.Component(3).Content = "7";
    m.Successor(3, 1) = 5;
    m.Pointer(1).Target = 5;
    TScreen s;
    RefreshView(m, s);
    // Component 3 is lost; 5 is held by "Baum" but reached by the lost 3 as well.
    EXPECT_EQ(ComponentSentence(s, 3),
              "Komponente 3, Inhalt 7, verloren, Links: NIL, Rechts: Komponente 5");
    EXPECT_EQ(ComponentSentence(s, 5),
              "Komponente 5, Inhalt leer, direkt referenziert, Links: NIL, Rechts: NIL");
    EXPECT_EQ(ComponentSentence(s, 4), "Komponente 4, frei");
    EXPECT_EQ(PointerSentence(s, 1), "Zeiger Baum, zeigt auf Komponente 5");
    EXPECT_EQ(HeadSentence(s, SuccessorHeadIndex(3, 1)),
              "Kopf Rechts von Komponente 3, zeigt auf Komponente 5");
    // The word appears twice because the unnamed pointer is called "Zeiger 2" and the sentence
    // puts "Zeiger" before the name.
    EXPECT_EQ(HeadSentence(s, PointerHeadIndex(2)), "Kopf von Zeiger Zeiger 2, undefiniert");

    m.Kind = skList;
    m.SuccessorName(1) = "Next";
    // Closes a ring of 3 and 5. As "Baum" holds 5, component 3 is no longer lost but reached
    // through it.
    m.Successor(5, 1) = 3;
    // The sentences read the screen, so the changed model shows in them only after a refresh.
    RefreshView(m, s);
    // \xFC is the single byte for the u umlaut in Windows-1252. The literal is split after it
    // because the b that follows would be read as another hex digit.
    EXPECT_EQ(ComponentSentence(s, 3), "Komponente 3, Inhalt 7, \xFC"
                                       "ber Nachfolger erreichbar, Next: Komponente 5");
}

TEST(RanOutOfComponents, OnlyAFullHeapThatLeftAReferenceUndefined) {
    TModelState full;
    full.Kind = skTree;
    ResetModel(full);
    for (int j = 1; j <= ComponentCount; ++j) {
        full.Component(j).InUse = 1;
        full.Component(j).Successors = {RefNil, RefNil};
    }
    full.Pointer(1).Target = 15;
    struct TCase {
        const char* What;
        // A step gets both models, so that a case can also alter the state before.
        void (*Step)(TModelState& before, TModelState& after);
        bool Ran;
    };
    const TCase cases[] = {
        {"pointer undefined", [](TModelState&, TModelState& a) { a.Pointer(1).Target = -1; }, true},
        {"successor undefined", [](TModelState&, TModelState& a) { a.Successor(3, 2) = -1; }, true},
        {"content only", [](TModelState&, TModelState& a) { a.Component(3).Content = "x"; }, false},
        {"a cell was free before",
         [](TModelState& b, TModelState& a) {
             // With a free cell before the step, the undefined pointer cannot come from a full
             // heap.
             b.Component(2).InUse = 0;
             a.Pointer(1).Target = -1;
         },
         false},
        {"a cell freed",
         [](TModelState&, TModelState& a) {
             // The heap was full before, but the step freed a cell, which explains the undefined
             // pointer.
             a.Component(15).InUse = 0;
             a.Pointer(1).Target = -1;
         },
         false},
    };
    for (const TCase& c : cases) {
        TModelState before = full;
        TModelState after = full;
        c.Step(before, after);
        EXPECT_EQ(RanOutOfComponents(before, after), c.Ran) << c.What;
    }
}
