/*
 * Judges a learner's model against a task and composes the German feedback. CheckSolution first
 * looks for a goal that is met; failing that, it replays each recorded operation on the start
 * model with the known wrong routines to name a typical mistake, and then describes a difference
 * from the first goal. How much is told follows the task's feedback level. Runs work on copies of
 * the start, so the task itself is not changed.
 */
#include "task/TaskCheck.h"

#include "model/StructureCompare.h"
#include "model/StructureText.h"
#include "task/TaskProperties.h"

namespace {

// Model and properties must both hold. A goal without a model rests on its properties alone, and
// one with neither is met by any model.
bool MeetsGoal(const TTaskGoal& g, const TModelState& m) {
    if (g.Model && !SameStructure(*g.Model, m))
        return false;
    for (const TTaskProperty& p : g.Properties)
        if (!HoldsProperty(m, p))
            return false;
    return true;
}

std::string KindText(TDifferenceKind k) {
    switch (k) {
    case TDifferenceKind::dkPointerInUse:
        return "Ein Zeiger ist in Gebrauch, der es nicht sein soll, oder umgekehrt.";
    case TDifferenceKind::dkContent:
        return "Ein Inhalt stimmt nicht.";
    case TDifferenceKind::dkNilVsUndefined:
        return "Ein Verweis ist undefiniert, wo er NIL sein soll, oder umgekehrt.";
    case TDifferenceKind::dkMissingComponent:
        return "Es fehlt eine Komponente: ein Verweis ist NIL oder undefiniert, wo eine "
               "Komponente erwartet wird.";
    case TDifferenceKind::dkExtraComponent:
        return "Ein Verweis f\u00FChrt zu einer Komponente, wo NIL oder nichts erwartet wird.";
    case TDifferenceKind::dkOtherComponent:
        return "Ein Verweis f\u00FChrt zu einer Komponente mit einem anderen Inhalt.";
    case TDifferenceKind::dkShape:
        return "Die Verkettung stimmt nicht: ein Verweis f\u00FChrt zur falschen Komponente, "
               "etwa zu einer, die schon vorkam.";
    case TDifferenceKind::dkLost:
        return "Die verlorenen Komponenten stimmen nicht.";
    }
    // Reached only for a value outside the enumeration; the empty text then adds nothing to the
    // feedback.
    return {};
}

// Whether the learner's model has lost a component the expected one has not.
bool LostMore(const TStructureComparison& c) {
    for (int k = 0; k < ComponentCount; ++k)
        if (c.Actual.Lost[static_cast<std::size_t>(k)] &&
            c.Actual.LostMarks[static_cast<std::size_t>(k)] == TLinkMark::lmWrong)
            return true;
    return false;
}

} // namespace

TModelState RunOnStart(const TTask& task, const TRecordedOperation& op, TItemRoutine routine) {
    // The routine changes its argument, so each run gets a fresh copy and the right and wrong
    // versions begin from the same state.
    TModelState m = task.Start;
    routine(m, op.PointerNo, op.Text);
    return m;
}

std::string MistakeName(const TMistake& k) {
    return std::string(OperationItem(k.Operation).Name) + "/" + std::string(k.Key);
}

std::string DifferenceText(const TModelState& expected, const TModelState& learner,
                           TFeedbackLevel level) {
    const TStructureComparison c = CompareStructure(expected, learner);
    if (c.Equal || !c.First)
        return {};
    if (level == TFeedbackLevel::RightOrWrong)
        return {};
    if (level == TFeedbackLevel::KindOfDifference) {
        // The addition is left out when the first difference is itself about lost components,
        // which would otherwise be told twice.
        if (c.First->Kind != TDifferenceKind::dkLost && LostMore(c))
            return KindText(c.First->Kind) + " Au\u00DFerdem ist bei dir etwas verloren.";
        return KindText(c.First->Kind);
    }
    return FirstDifferenceText(expected, learner, c);
}

TCheckOutcome CheckSolution(const TTask& task, const TModelState& learner) {
    TCheckOutcome out;
    for (std::size_t k = 0; k < task.Goals.size(); ++k)
        if (MeetsGoal(task.Goals[k], learner)) {
            out.Solved = true;
            out.Goal = static_cast<int>(k) + 1;
            out.Feedback = "Richtig! Die Aufgabe ist gel\u00F6st.";
            return out;
        }

    for (const TTaskGoal& g : task.Goals) {
        // The break below leaves only the inner loop; this test makes the remaining goals pass by,
        // so the first match stands.
        if (!g.Operation || out.Mistake != nullptr)
            continue;
        const TModelState right =
            RunOnStart(task, *g.Operation, OperationItem(g.Operation->Id).Routine);
        for (const TMistake& k : Mistakes()) {
            if (k.Operation != g.Operation->Id)
                continue;
            const TModelState wrong = RunOnStart(task, *g.Operation, k.Wrong);
            // A wrong version that does right on this start is no mistake here.
            if (SameStructure(right, wrong) || (g.Model && SameStructure(*g.Model, wrong)))
                continue;
            if (SameStructure(wrong, learner)) {
                // Points into the constant catalogue, so it outlives this call.
                out.Mistake = &k;
                break;
            }
        }
    }

    out.Feedback = "Leider noch nicht richtig.";
    // At this level the text says no more, but out.Mistake may already be set for the caller.
    if (task.Feedback == TFeedbackLevel::RightOrWrong || task.Goals.empty())
        return out;
    // What is told is measured against the first goal, the one the teacher recorded first.
    const TTaskGoal& g = task.Goals.front();
    std::string what;
    if (g.Model)
        what = DifferenceText(*g.Model, learner, task.Feedback);
    // Properties are consulted when the goal has no model or the model gave no text, and the first
    // one not held is the one told.
    if (what.empty())
        for (const TTaskProperty& p : g.Properties)
            if (!HoldsProperty(learner, p)) {
                // The middle level states the property that is not met; the highest level lets
                // PropertyFailure word it.
                what = task.Feedback == TFeedbackLevel::KindOfDifference
                           ? "Nicht erf\u00FCllt: " + DescribeProperty(learner, p) + "."
                           : PropertyFailure(learner, p);
                break;
            }
    if (!what.empty())
        out.Feedback += "\n" + what;
    if (out.Mistake != nullptr)
        out.Feedback += "\nTypischer Fehler: " + std::string(out.Mistake->Text);
    return out;
}
