/*
 * Compares the model before and after a learner's step and turns the differences into flags,
 * screen outlines and German sentences. StepChange sets the flags and ShowStepHighlight narrows
 * them to what the screen shows. DescribeStep compares the two models again itself and takes from
 * the flags only which successors changed, so the flags must come from the same two states.
 * Nothing is kept between calls and the models are only read.
 */
#include "view/StepChange.h"

#include "view/Describe.h"

#include <vector>

bool TStepChange::Any() const {
    for (bool b : Components)
        if (b)
            return true;
    for (bool b : References)
        if (b)
            return true;
    for (bool b : PointerPanels)
        if (b)
            return true;
    return false;
}

// Cells are compared whether in use or not, and both successor fields whatever the structure kind.
// DescribeStep does its own filtering.
TStepChange StepChange(const TModelState& before, const TModelState& after) {
    TStepChange c;
    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerVar& a = before.Pointer(i);
        const TPointerVar& b = after.Pointer(i);
        // Showing or hiding a pointer counts as a change of its reference even when the target
        // stays the same; moving its panel sets only the panel flag below.
        c.References[static_cast<std::size_t>(PointerHeadIndex(i))] =
            a.Target != b.Target || a.InUse != b.InUse;
        c.PointerPanels[static_cast<std::size_t>(i - 1)] =
            a.InUse != b.InUse || a.X != b.X || a.Y != b.Y;
    }
    for (int j = 1; j <= ComponentCount; ++j) {
        const TComponentCell& a = before.Component(j);
        const TComponentCell& b = after.Component(j);
        bool changed = a.InUse != b.InUse || !(a.Content == b.Content) || a.X != b.X || a.Y != b.Y;
        for (int f = 1; f <= 2; ++f) {
            const bool ref = before.Successor(j, f) != after.Successor(j, f);
            // Pointer heads come first, so successor 2 of component 3 lands at 6 + 2 * 2 + 1 = 11.
            // A changed successor marks its own reference and also the component holding it.
            c.References[static_cast<std::size_t>(SuccessorHeadIndex(j, f))] = ref;
            changed = changed || ref;
        }
        c.Components[static_cast<std::size_t>(j - 1)] = changed;
    }
    return c;
}

// Every flag is assigned, so outlines of an earlier step disappear and a false "on" clears them
// all. Visibility is read from the screen, which must already show the state after the step.
void ShowStepHighlight(TScreen& s, const TStepChange& change, bool on) {
    for (int j = 1; j <= ComponentCount; ++j)
        s.Highlight.Components[static_cast<std::size_t>(j - 1)] =
            on && change.Component(j) && s.Component(j).Visible;
    for (int h = 0; h < HeadCount; ++h)
        s.Highlight.Heads[static_cast<std::size_t>(h)] =
            on && change.Reference(h) && s.Head(h).Visible;
}

namespace {

// "Komponente 3" or "Komponenten 1, 2 und 4".
std::string ComponentList(const std::vector<int>& js) {
    // An empty list would give the plural noun without numbers, so callers test for that first.
    std::string text = js.size() == 1 ? "Komponente " : "Komponenten ";
    for (std::size_t k = 0; k < js.size(); ++k) {
        if (k > 0)
            text += k + 1 == js.size() ? " und " : ", ";
        text += std::to_string(js[k]);
    }
    return text;
}

std::string PointerName(const TModelState& m, int i) {
    const TModelText& name = m.PointerName(i);
    return name.Empty() ? "Zeiger " + std::to_string(i) : name.Str();
}

std::string FieldName(const TModelState& m, int f) {
    const TModelText& name = m.SuccessorName(f);
    return name.Empty() ? "Nachfolger " + std::to_string(f) : name.Str();
}

std::string NowRefers(TComponentRef r) {
    return IsValidRef(r) ? "zeigt jetzt auf " + RefWords(r) : "ist jetzt " + RefWords(r);
}

} // namespace

std::string DescribeStep(const TModelState& before, const TModelState& after,
                         const TStepChange& change) {
    std::vector<std::string> parts;
    const auto add = [&parts](std::string s) { parts.push_back(std::move(s)); };
    std::vector<int> taken;
    std::vector<int> freed;
    std::vector<int> moved;
    for (int j = 1; j <= ComponentCount; ++j) {
        const TComponentCell& a = before.Component(j);
        const TComponentCell& b = after.Component(j);
        // A component enters at most one list. Taken and freed win over moved, so the position
        // given to a newly taken cell is not reported as a move.
        if (a.InUse == 0 && b.InUse != 0)
            taken.push_back(j);
        else if (a.InUse != 0 && b.InUse == 0)
            freed.push_back(j);
        else if (b.InUse != 0 && (a.X != b.X || a.Y != b.Y))
            moved.push_back(j);
    }
    if (!taken.empty())
        add(ComponentList(taken) + " belegt");
    if (!freed.empty())
        add(ComponentList(freed) + " freigegeben");

    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerVar& a = before.Pointer(i);
        const TPointerVar& b = after.Pointer(i);
        // At most one sentence per pointer: appearing or vanishing hides a new target, and a new
        // target hides a move. A pointer hidden both before and after stays unmentioned.
        if (a.InUse != b.InUse)
            add("Zeiger " + PointerName(after, i) +
                (b.InUse != 0 ? " eingeblendet" : " ausgeblendet"));
        else if (b.InUse != 0 && a.Target != b.Target)
            add(PointerName(after, i) + " " + NowRefers(b.Target));
        else if (b.InUse != 0 && (a.X != b.X || a.Y != b.Y))
            add("Zeiger " + PointerName(after, i) + " verschoben");
    }

    // Outside trees successor 2 gets no sentence, although StepChange flags it.
    const int fields = after.Kind == skTree ? 2 : 1;
    for (int j = 1; j <= ComponentCount; ++j) {
        // Cells taken or freed in this step are already named above, so their contents and links
        // are passed over; only cells in use on both sides go on.
        if (after.Component(j).InUse == 0 || before.Component(j).InUse == 0)
            continue;
        if (!(before.Component(j).Content == after.Component(j).Content)) {
            const TModelText& content = after.Component(j).Content;
            add("Komponente " + std::to_string(j) + ", Inhalt " +
                (content.Empty() ? std::string("leer") : content.Str()));
        }
        // Field 2 has the left dot of a panel and field 1 the right one, so counting down names
        // them from left to right.
        for (int f = fields; f >= 1; --f)
            if (change.Reference(SuccessorHeadIndex(j, f)))
                add("Komponente " + std::to_string(j) + ", " + FieldName(after, f) + " " +
                    NowRefers(after.Successor(j, f)));
    }
    if (!moved.empty())
        add(ComponentList(moved) + " verschoben");

    // What the step did to the memory: components that nothing reaches any more, and back.
    const TDistances was = LinkDistances(before);
    // Each state needs the distances of its own model, as a changed link can alter the
    // reachability of cells the step did not touch.
    const TDistances is = LinkDistances(after);
    std::vector<int> lost;
    std::vector<int> found;
    for (int j = 1; j <= ComponentCount; ++j) {
        const TComponentState a = StateOf(before, was, j);
        const TComponentState b = StateOf(after, is, j);
        // A cell taken and left unreferenced in one step goes from Free to Lost and is reported
        // here as well as under taken. A lost cell that is freed is not found again, hence the
        // test for Free below.
        if (b == TComponentState::Lost && a != TComponentState::Lost)
            lost.push_back(j);
        else if (a == TComponentState::Lost && b != TComponentState::Lost &&
                 b != TComponentState::Free)
            found.push_back(j);
    }
    if (!lost.empty())
        add(ComponentList(lost) + (lost.size() == 1 ? " ist" : " sind") + " jetzt verloren");
    if (!found.empty())
        add(ComponentList(found) + (found.size() == 1 ? " ist" : " sind") + " wieder erreichbar");

    std::string text;
    for (const std::string& p : parts)
        text += p + ". ";
    // Each part ends in a full stop and a space; only the last space goes. The test is needed
    // because pop_back on an empty string is undefined.
    if (!text.empty())
        text.pop_back();
    return text;
}

bool NoFreeComponent(const TModelState& m) {
    for (int j = 1; j <= ComponentCount; ++j)
        if (m.Component(j).InUse == 0)
            return false;
    return true;
}

// Taking the last free cell does not count, because one was still free before the step. A
// reference that was undefined already does not count either; it must have turned undefined in
// this step.
bool RanOutOfComponents(const TModelState& before, const TModelState& after) {
    if (!NoFreeComponent(before) || !NoFreeComponent(after))
        return false;
    for (int i = 1; i <= PointerCount; ++i)
        if (after.Pointer(i).Target == RefUndefined && before.Pointer(i).Target != RefUndefined)
            return true;
    for (int j = 1; j <= ComponentCount; ++j)
        for (int f = 1; f <= 2; ++f)
            if (after.Successor(j, f) == RefUndefined && before.Successor(j, f) != RefUndefined)
                return true;
    return false;
}
