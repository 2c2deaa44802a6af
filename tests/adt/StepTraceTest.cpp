/*
 * Checks the recorded traces of the operations: which routine line each step shows, with which
 * pointer, test value, depth and output, and that recording does not change the outcome. Lit turns
 * one step into a line of text by combining the step with the model as it stood after it, and
 * LitLines collects these for a whole trace or for one routine. The fixed cases compare such lists
 * with written-out paths. The random test runs each item twice from the same model, once plain and
 * once under a TStepRecorder, and then walks through the steps.
 */
#include "AdtFixtures.h"
#include "adt/List.h"
#include "adt/SearchTree.h"
#include "adt/Traversal.h"
#include "adt/Tree.h"
#include "testsupport/ModelCheck.h"

#include "adt/Steps.h"
#include "model/History.h"

#include <gtest/gtest.h>

#include <string>
#include <random>
#include <vector>

namespace {

std::string Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return std::string(s);
}

// One step as "routine | content of p's component | line [→ wahr/falsch]"; "NIL" and "?" for a
// p that points to no component, "frei" for a copy that still holds a freed cell's number.
std::string Lit(const TTrace& t, std::size_t i) {
    const TStep& s = t.Steps[i];
    // The model after the step is used, so a line that assigns shows its effect: "p ← neue
    // Komponente" already has the empty component and "Inhalt(p) ← x" the new content.
    const TModelState& m = t.After(i);
    const TComponentRef p = s.Locals[0];
    // Order matters: nil and undefined get their own marks first, and IsValidRef has to reject
    // other values before Component(p) is looked up. A step whose first local holds no reference
    // yet shows "-", as the first line of ListeSuchen does before r is set.
    std::string where = p == RefNil                      ? "NIL"
                        : p == RefUndefined              ? "?"
                        : !IsValidRef(p)                 ? "-"
                        : m.Component(p).InUse == 0      ? "frei"
                        : m.Component(p).Content.Empty() ? "leer"
                                                         : m.Component(p).Content.Str();
    std::string text = std::string(s.Routine->Head.substr(0, s.Routine->Head.find('('))) + " | " +
                       where + " | " + Trimmed(s.RoutineLine().Text);
    // A negative Condition marks a line that is no test; 0 is false and other values are true.
    if (s.Condition >= 0)
        text += s.Condition != 0 ? " → wahr" : " → falsch";
    return text;
}

// The filter compares the beginning of the head, so "LöscheBlatt" leaves out the lines of the
// routines that call it. Steps of nested calls of the same routine stay in the order they ran. An
// empty name keeps every step.
std::vector<std::string> LitLines(const TTrace& t, std::string_view routine = {}) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < t.Steps.size(); ++i)
        if (routine.empty() || t.Steps[i].Routine->Head.starts_with(routine))
            lines.push_back(Lit(t, i));
    return lines;
}

// 50 with 30 (left, with the left child 20) and 70.
TModelState SearchTree() {
    return TreeModel({{1, "50", 2, 3},
                      {2, "30", 4, RefNil},
                      {3, "70", RefNil, RefNil},
                      {4, "20", RefNil, RefNil}},
                     1);
}

TEST(StepTraceTest, InsertingFortyDescendsLeftThenRightOfThirty) {
    TModelState m = SearchTree();
    TTrace t;
    TraceRoutine(RunSuchEinfgen1, m, 1, "40", t);
    // 40 is less than 50 and greater than 30, so the descent goes left, then right, and meets nil.
    // The last two lines are the way back: each level writes its copy q into its own component,
    // the inner one first. Without them the leaf would exist with no link leading to it.
    // "vorhanden ← FALSCH" already shows 40, because creating the leaf changed the p of the same
    // call.
    const std::vector<std::string> expected{
        "SuchEinfügen | 50 | falls p auf keine Komponente zeigt → falsch",
        "SuchEinfügen | 50 | sonst falls x < Inhalt(p) → wahr",
        "SuchEinfügen | 50 | q ← linker Teilbaum von p",
        "SuchEinfügen | 50 | SuchEinfügen(q, x)",
        "SuchEinfügen | 30 | falls p auf keine Komponente zeigt → falsch",
        "SuchEinfügen | 30 | sonst falls x < Inhalt(p) → falsch",
        "SuchEinfügen | 30 | sonst falls x > Inhalt(p) → wahr",
        "SuchEinfügen | 30 | q ← rechter Teilbaum von p",
        "SuchEinfügen | 30 | SuchEinfügen(q, x)",
        "SuchEinfügen | NIL | falls p auf keine Komponente zeigt → wahr",
        "SuchEinfügen | NIL | ErzeugeBlatt(p, x)",
        "ErzeugeBlatt | ? | p ← ?",
        "ErzeugeBlatt | leer | p ← neue Komponente",
        "ErzeugeBlatt | leer | falls keine Komponente mehr frei war: zurück → falsch",
        "ErzeugeBlatt | leer | links von p ← NIL",
        "ErzeugeBlatt | leer | rechts von p ← NIL",
        "ErzeugeBlatt | 40 | Inhalt(p) ← x",
        "SuchEinfügen | 40 | vorhanden ← FALSCH",
        "SuchEinfügen | 30 | rechts von p ← q",
        "SuchEinfügen | 50 | links von p ← q",
    };
    EXPECT_EQ(LitLines(t), expected);
    // The call stack holds one frame per open call, each with the pointer it was called with.
    const std::size_t leaf = 12;
    // Steps count from 0, so 12 is "p ← neue Komponente", run inside ErzeugeBlatt under three open
    // calls of SuchEinfügen.
    const std::vector<const TStepFrame*> stack = t.CallStack(leaf);
    ASSERT_EQ(stack.size(), 4u);
    EXPECT_EQ(t.Steps[leaf].Depth, 4);
    EXPECT_EQ(stack[0]->Pointer, 1);
    EXPECT_EQ(stack[1]->Pointer, 2);
    // The frame keeps the pointer as it was at the call: still nil, although the new component
    // exists by now.
    EXPECT_EQ(stack[2]->Pointer, RefNil);
    EXPECT_EQ(stack[3]->Routine->Head, "ErzeugeBlatt(p, x)");
}

// The paths of the recursive and looping routines, as far as they show the order of the work.
TEST(StepTraceTest, LitLinesFollowTheRoutinesPath) {
    struct TCase {
        const char* Name;
        TItemRoutine Run;
        TModelState Model;
        int Op;
        const char* Text;
        const char* Routine; // only its lines are compared
        std::vector<std::string> Lines;
    };
    // Steps of a row's other routines are filtered out, so neighbouring lines need not be
    // neighbouring steps. In the row that deletes 50, the nested Löschen(q, c) runs LöscheKnoten
    // again for 30, and its two lines stand between the call and the outer write-back "links von p
    // ← q". In the list row the contents are A, B, A: both matches set Aktuell, and as the loop
    // does not stop at a hit, the last one stays.
    const std::vector<TCase> cases{
        {"Suchen finds 20 two levels down",
         RunSuchen1,
         SearchTree(),
         1,
         "20",
         "Suchen",
         {"Suchen | 50 | falls p auf keine Komponente zeigt → falsch",
          "Suchen | 50 | sonst falls x < Inhalt(p) → wahr",
          "Suchen | 50 | Suchen(linker Teilbaum von p, x)",
          "Suchen | 30 | falls p auf keine Komponente zeigt → falsch",
          "Suchen | 30 | sonst falls x < Inhalt(p) → wahr",
          "Suchen | 30 | Suchen(linker Teilbaum von p, x)",
          "Suchen | 20 | falls p auf keine Komponente zeigt → falsch",
          "Suchen | 20 | sonst falls x < Inhalt(p) → falsch",
          "Suchen | 20 | sonst falls x > Inhalt(p) → falsch",
          "Suchen | 20 | sonst gefunden ← WAHR"}},
        // The children are freed through the copies q, which keep the freed number; the root
        // through the pointer variable itself, which FreeComponent makes undefined.
        {"Lösche Baum frees left before right, children before parents",
         RunLscheBaum1,
         SearchTree(),
         1,
         "",
         "LöscheBlatt",
         {"LöscheBlatt | 20 | falls p ein Blatt ist → wahr",
          "LöscheBlatt | frei | gib die Komponente von p frei", "LöscheBlatt | NIL | p ← NIL",
          "LöscheBlatt | 30 | falls p ein Blatt ist → wahr",
          "LöscheBlatt | frei | gib die Komponente von p frei", "LöscheBlatt | NIL | p ← NIL",
          "LöscheBlatt | 70 | falls p ein Blatt ist → wahr",
          "LöscheBlatt | frei | gib die Komponente von p frei", "LöscheBlatt | NIL | p ← NIL",
          "LöscheBlatt | 50 | falls p ein Blatt ist → wahr",
          "LöscheBlatt | ? | gib die Komponente von p frei", "LöscheBlatt | NIL | p ← NIL"}},
        {"Löschen of the root with two children takes the predecessor 30's content",
         RunLschen1,
         SearchTree(),
         1,
         "50",
         "LöscheKnoten",
         {"LöscheKnoten | 50 | falls rechts von p = NIL → falsch",
          "LöscheKnoten | 50 | sonst falls links von p = NIL → falsch",
          "LöscheKnoten | 50 | sonst q ← linker Teilbaum von p", "LöscheKnoten | 50 | r ← q",
          "LöscheKnoten | 50 | solange rechts von r eine Komponente ist (höchstens 15-mal) → "
          "falsch",
          "LöscheKnoten | 50 | c ← Inhalt(r)", "LöscheKnoten | 30 | Inhalt(p) ← c",
          "LöscheKnoten | 30 | Löschen(q, c)",
          // the node 30 itself, with only a left subtree
          "LöscheKnoten | 30 | falls rechts von p = NIL → wahr",
          "LöscheKnoten | 30 | ErsetzeDurchLinken(p)", "LöscheKnoten | 30 | links von p ← q"}},
        {"Suchen in the list walks to the end and keeps the last match",
         RunSuchen2,
         ChainModel(skList, {{1, "A", 2}, {2, "B", 3}, {3, "A", RefNil}}, {1, 3, 2}),
         3,
         "A",
         "ListeSuchen",
         {"ListeSuchen | - | gefunden ← FALSCH", "ListeSuchen | A | r ← Anfang",
          "ListeSuchen | A | solange r auf eine Komponente zeigt (höchstens 16-mal) → wahr",
          "ListeSuchen | A | falls Inhalt(r) = x → wahr", "ListeSuchen | A | gefunden ← WAHR",
          "ListeSuchen | A | Aktuell ← r", "ListeSuchen | B | r ← Nachfolger von r",
          "ListeSuchen | B | solange r auf eine Komponente zeigt (höchstens 16-mal) → wahr",
          "ListeSuchen | B | falls Inhalt(r) = x → falsch",
          "ListeSuchen | A | r ← Nachfolger von r",
          "ListeSuchen | A | solange r auf eine Komponente zeigt (höchstens 16-mal) → wahr",
          "ListeSuchen | A | falls Inhalt(r) = x → wahr", "ListeSuchen | A | gefunden ← WAHR",
          "ListeSuchen | A | Aktuell ← r", "ListeSuchen | NIL | r ← Nachfolger von r",
          "ListeSuchen | NIL | solange r auf eine Komponente zeigt (höchstens 16-mal) → falsch"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TModelState m = c.Model;
        TTrace t;
        TraceRoutine(c.Run, m, c.Op, c.Text, t);
        EXPECT_EQ(LitLines(t, c.Routine), c.Lines);
    }
}

TEST(StepTraceTest, TraversalStepsWriteTheOutputInOrder) {
    TModelState m = SearchTree();
    TTrace t;
    const TOperationResult r = TraceRoutine(RunInorderAusgabe1, m, 1, {}, t);
    EXPECT_EQ(t.Output, "20 | 30 | 50 | 70");
    std::vector<std::string> visits;
    // The trace keeps one output text, and a step just records how long it was by then. Cutting
    // the final text at that length gives the output as the step left it, which works because
    // visits append.
    for (const TStep& s : t.Steps)
        if (s.RoutineLine().Primitive == TPrimitive::Visit)
            visits.push_back(t.Output.substr(0, s.OutputLength));
    EXPECT_EQ(visits, (std::vector<std::string>{"20", "20 | 30", "20 | 30 | 50", r.Output}));
}

// Every item, traced on random models with cycles, shared cells, undefined links and a full heap,
// ends where the plain run ends, and its steps are sound: lines in their tables, a value for each
// test and none for the other lines, depth and call stack in step, and no model changed at a step
// whose line said it changes none (tests, calls, visits, results, local copies).
TEST(StepTraceTest, EveryItemTracedEndsAsThePlainRun) {
    std::mt19937 g(1812);
    auto next = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
    TTrace t;
    for (int round = 0; round < 500; ++round) {
        const TModelState start = BuildModel(next);
        for (const TOperationItem& item : OperationItems) {
            const int op = next(8);
            const char* text = SampleTexts()[static_cast<std::size_t>(next(12))];
            TModelState plain = start;
            TModelState traced = start;
            const TOperationResult a = item.Routine(plain, op, text);
            // One trace object serves every run, so the steps of the item before have to go first.
            t.Clear();
            TOperationResult b;
            {
                // TStepRecorder is used directly instead of TraceRoutine, because Strict has to be
                // set before the run and Misreported read after it. The block ends the recorder's
                // life before the trace is examined.
                TStepRecorder recorder(t, traced);
                recorder.Strict = true;
                b = item.Routine(traced, op, text);
                ASSERT_EQ(recorder.Misreported, 0);
            }
            SCOPED_TRACE(std::string(item.Name) + " op " + std::to_string(op) + " text '" + text +
                         "'\n" + Describe(start));
            ASSERT_EQ(Describe(traced), Describe(plain));
            ASSERT_FALSE(StatesDiffer(traced, plain));
            ASSERT_EQ(a.Truth, b.Truth);
            ASSERT_EQ(a.Content, b.Content);
            ASSERT_EQ(a.Output, b.Output);
            ASSERT_EQ(a.ActivePanelNo, b.ActivePanelNo);
            ASSERT_EQ(a.Arrange.has_value(), b.Arrange.has_value());
            if (a.Arrange)
                ASSERT_EQ(a.Arrange->Target, b.Arrange->Target);
            ASSERT_EQ(Describe(t.Before()), Describe(start));
            // Other items may record no step when op is 0 or 7. Suchen2 works on the fixed list
            // pointers, so it has steps whatever op is.
            if (IsPointerNo(op) || item.Name == "Suchen2") {
                ASSERT_FALSE(t.Steps.empty());
            }
            // With no steps, size() - 1 below would wrap round to a huge index.
            if (t.Steps.empty())
                continue;
            ASSERT_EQ(Describe(t.After(t.Steps.size() - 1)), Describe(plain));
            for (std::size_t i = 0; i < t.Steps.size(); ++i) {
                const TStep& s = t.Steps[i];
                ASSERT_LT(s.Line, s.Routine->Lines.size());
                ASSERT_EQ(s.Condition >= 0, s.RoutineLine().Primitive == TPrimitive::Test)
                    << s.RoutineLine().Text;
                // The outermost call has depth 1, so the depth equals the number of open frames.
                ASSERT_EQ(t.CallStack(i).size(), s.Depth);
                ASSERT_GE(s.Depth, 1);
            }
        }
    }
}

} // namespace
