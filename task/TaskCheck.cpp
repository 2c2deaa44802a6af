#include "task/TaskCheck.h"

#include "model/StructureCompare.h"
#include "task/TaskProperties.h"

namespace {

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
    case TDifferenceKind::dkShape:
        return "Die Verkettung stimmt nicht: ein Verweis f\u00FChrt zur falschen Komponente.";
    case TDifferenceKind::dkLost:
        return "Die verlorenen Komponenten stimmen nicht.";
    }
    return {};
}

std::string RefText(const TModelState& m, TComponentRef r) {
    if (r == RefNil)
        return "NIL";
    if (!IsValidRef(r) || m.Component(r).InUse == 0)
        return "undefiniert (?)";
    return "die Komponente mit " + ContentText(m.Component(r).Content);
}

std::string FieldName(const TModelState& m, int field) {
    const TModelText& n = m.SuccessorName(field);
    if (!n.Empty())
        return ContentText(n);
    return field == 1 ? "Nachfolger 1" : "Nachfolger 2";
}

// "Von Baum aus über Links, Rechts" to the place of the difference.
std::string Where(const TModelState& m, const TStructureDifference& d) {
    std::string s = "Von " + PointerLabel(m, d.PointerNo) + " aus";
    if (d.PathLength > 0) {
        s += " \u00FCber ";
        for (int k = 0; k < d.PathLength; ++k) {
            if (k > 0)
                s += ", ";
            s += FieldName(m, d.Path[static_cast<std::size_t>(k)]);
        }
    }
    return s;
}

// "die Komponente mit B ist verloren" for each component lost in the learner's model and not in
// the expected one (matched by content).
std::string NewlyLost(const TModelState& expected, const TModelState& learner) {
    std::vector<TModelText> was;
    for (const TComponentRef r : LostList(expected))
        was.push_back(expected.Component(r).Content);
    std::vector<std::string> lost;
    for (const TComponentRef r : LostList(learner)) {
        const TModelText& c = learner.Component(r).Content;
        bool matched = false;
        for (auto it = was.begin(); it != was.end(); ++it)
            if (*it == c) {
                was.erase(it);
                matched = true;
                break;
            }
        if (!matched)
            lost.push_back(ContentText(c));
    }
    if (lost.empty())
        return {};
    std::string s = lost.size() == 1 ? "die Komponente mit " : "die Komponenten mit ";
    for (std::size_t k = 0; k < lost.size(); ++k) {
        if (k > 0)
            s += k + 1 == lost.size() ? " und " : ", ";
        s += lost[k];
    }
    return s + (lost.size() == 1 ? " ist verloren" : " sind verloren");
}

std::string Detail(const TModelState& e, const TModelState& a, const TStructureDifference& d) {
    using enum TDifferenceKind;
    if (d.Kind == dkLost) {
        const std::string lost = NewlyLost(e, a);
        if (!lost.empty())
            return "Bei dir: " + lost + ".";
        return "Erwartet werden andere verlorene Komponenten, als du hast.";
    }
    if (d.Kind == dkPointerInUse)
        return "Der Zeiger " + PointerLabel(e, d.PointerNo) +
               (e.Pointer(d.PointerNo).InUse != 0 ? " soll in Gebrauch sein."
                                                  : " soll nicht in Gebrauch sein.");
    const std::string lost = NewlyLost(e, a);
    const std::string tail = lost.empty() ? "." : "; " + lost + ".";
    // The list kinds: the whole chain from the pointer, as the learner sees it.
    if (StructureFieldCount(e.Kind) == 1) {
        const TChain ce = ChainFrom(e, e.Pointer(d.PointerNo).Target, 1);
        const TChain ca = ChainFrom(a, a.Pointer(d.PointerNo).Target, 1);
        return "Von " + PointerLabel(e, d.PointerNo) + " aus erwartet: " + ChainText(e, ce) +
               ". Bei dir: " + ChainText(a, ca) + tail;
    }
    if (d.Kind == dkContent)
        return Where(e, d) + " erwartet: der Inhalt " +
               ContentText(e.Component(d.ExpectedAt).Content) +
               ". Bei dir: " + ContentText(a.Component(d.ActualAt).Content) + tail;
    std::string place = Where(e, d);
    if (d.Field > 0 && IsValidRef(d.ExpectedAt))
        place += ", Nachfolger " + FieldName(e, d.Field) + " der Komponente mit " +
                 ContentText(e.Component(d.ExpectedAt).Content);
    std::string has = RefText(a, d.ActualRef);
    if (d.Kind == dkShape)
        has = "eine andere Stelle, " + has;
    return place + " erwartet: " + RefText(e, d.ExpectedRef) + ". Bei dir: " + has + tail;
}

} // namespace

TModelState RunOnStart(const TTask& task, const TRecordedOperation& op, TItemRoutine routine) {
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
        if (c.First->Kind != TDifferenceKind::dkLost && !NewlyLost(expected, learner).empty())
            return KindText(c.First->Kind) + " Au\u00DFerdem ist bei dir etwas verloren.";
        return KindText(c.First->Kind);
    }
    return Detail(expected, learner, *c.First);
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
                out.Mistake = &k;
                break;
            }
        }
    }

    out.Feedback = "Leider noch nicht richtig.";
    if (task.Feedback == TFeedbackLevel::RightOrWrong || task.Goals.empty())
        return out;
    // What is told is measured against the first goal, the one the teacher recorded first.
    const TTaskGoal& g = task.Goals.front();
    std::string what;
    if (g.Model)
        what = DifferenceText(*g.Model, learner, task.Feedback);
    if (what.empty())
        for (const TTaskProperty& p : g.Properties)
            if (!HoldsProperty(learner, p)) {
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
