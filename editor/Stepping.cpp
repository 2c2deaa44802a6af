/*
 * Runs a routine once, on a copy of the model, and afterwards only moves an index over the
 * recorded trace. Start fills the run and its trace, GoTo changes the position, and ModelAt picks
 * the matching model. The free functions turn recorded steps into text for the panel, the status
 * line and the protocol. Positions count from 1, with 0 before the first step, while indices into
 * the trace count from 0, so step i is shown at position i + 1.
 */
#include "editor/Stepping.h"

#include "rtl/Cp1252.h"
#include "view/StepChange.h"

#include <algorithm>
#include <string_view>

void TStepping::Start(TOperationId id, int op, std::optional<std::string> text,
                      const TModelState& model, int windowWidth, const std::mt19937& randomBefore,
                      TCp1252String statusBefore) {
    Current.Id = id;
    Current.Op = op;
    Current.Text = std::move(text);
    Current.WindowWidth = windowWidth;
    Current.RandomBefore = randomBefore;
    Current.StatusBefore = std::move(statusBefore);
    // The routine changes the model it runs on, so it gets a copy and the caller's model stays
    // untouched until the item is committed.
    TModelState copy = model;
    TraceRoutine(OperationItem(id).Routine, copy, op, Current.Text.value_or(std::string()),
                 Current.Trace);
    At = 0;
    On = true;
    Done = false;
}

// Backward moves skip the loop and jump straight to n. Forward moves go one step at a time so that
// HoldBefore is asked about each step: from 2 towards 5, a hold before step 4 leaves At at 3.
void TStepping::GoTo(std::size_t n) {
    n = std::min(n, Count());
    while (At < n) {
        if (HoldBefore && HoldBefore(Current.Trace, At + 1))
            return;
        ++At;
    }
    At = n;
}

const TModelState& TStepping::ModelAt(std::size_t position) const {
    return position == 0 ? Current.Trace.Before() : Current.Trace.After(position - 1);
}

// Here step is a trace index, not a position: index 0 is the step shown at position 1.
int StepFocus(const TTrace& trace, std::size_t step) {
    const TComponentRef r = trace.Steps[step].Locals[0];
    return IsValidRef(r) && trace.After(step).Component(r).InUse != 0 ? r : 0;
}

std::string StepLineText(const TStep& step) {
    std::string_view text = step.RoutineLine().Text;
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    std::string s(text);
    // A negative Condition marks a step that tests nothing; 0 is false, anything above is true.
    if (step.Condition >= 0)
        s += step.Condition != 0 ? " → wahr" : " → falsch";
    return s;
}

namespace {

// The signs of the board in words a screen reader speaks.
std::string Spoken(std::string s) {
    static constexpr std::pair<std::string_view, std::string_view> Words[] = {
        {" ← ", " erhält "},      {" ≠ ", " ungleich "},   {" → ", ": "},
        {" < ", " kleiner als "}, {" > ", " größer als "}, {" = ", " gleich "}};
    // The search goes on behind the inserted word, so replaced text is not scanned again for the
    // same sign.
    for (const auto& [sign, word] : Words)
        for (std::size_t at = s.find(sign); at != std::string::npos; at = s.find(sign, at))
            s.replace(at, sign.size(), word), at += word.size();
    return s;
}

std::string Target(const TModelState& m, TComponentRef r) {
    if (r == RefNil)
        return "NIL";
    if (r == RefUndefined)
        return "?";
    const TComponentCell& c = m.Component(r);
    if (c.InUse == 0)
        return "K" + std::to_string(r) + " (frei)";
    return "K" + std::to_string(r) + " (\"" + Cp1252ToUtf8(c.Content.View()) + "\")";
}

} // namespace

std::string StepSentence(const TTrace& trace, std::size_t position) {
    if (position == 0)
        return "Vor dem ersten von " + std::to_string(trace.Steps.size()) + " Schritten.";
    const std::size_t i = position - 1;
    std::string s = "Schritt " + std::to_string(position) + " von " +
                    std::to_string(trace.Steps.size()) + ": " +
                    Spoken(StepLineText(trace.Steps[i])) + ".";
    const TModelState& before = i == 0 ? trace.Before() : trace.After(i - 1);
    const TModelState& after = trace.After(i);
    // The line text is UTF-8, so the sentence is converted here, before the description of the
    // change is added.
    std::string utf8 = Utf8ToCp1252(s);
    if (StatesDiffer(before, after)) {
        const std::string change = DescribeStep(before, after, StepChange(before, after));
        if (!change.empty())
            utf8 += " " + change;
    }
    return utf8;
}

std::string StepProtocol(const TStepping& s, const TModelState& names) {
    const TStepping::TRun& run = s.Run();
    const TTrace& t = run.Trace;
    std::string out = "Ablauf: " + Cp1252ToUtf8(s.Item().Caption);
    if (IsPointerNo(run.Op))
        out += ", Zeiger " + Cp1252ToUtf8(names.PointerName(run.Op).View());
    if (run.Text)
        out += ", Eingabe \"" + Cp1252ToUtf8(*run.Text) + "\"";
    out += "\n";
    for (std::size_t i = 0; i < t.Steps.size(); ++i) {
        const TStep& step = t.Steps[i];
        std::string line = std::to_string(i + 1) + ". ";
        // Depths 0 and 1 both start at the margin, and each further level adds two spaces: depth 3
        // gives four.
        line.append(static_cast<std::size_t>(2 * (step.Depth > 0 ? step.Depth - 1 : 0)), ' ');
        line += StepLineText(step);
        std::string locals;
        for (std::size_t k = 0; k < StepLocalCount; ++k) {
            if (step.Locals[k] == NoLocal || step.Routine->Locals[k].empty())
                continue;
            locals += (locals.empty() ? "" : ", ") + std::string(step.Routine->Locals[k]) + " → " +
                      Target(t.After(i), step.Locals[k]);
        }
        if (!locals.empty())
            line += "   [" + locals + "]";
        // Output holds the text of the whole run; OutputLength cuts it to what had been put out by
        // this step.
        if (step.RoutineLine().Primitive == TPrimitive::Visit)
            line += "   Ausgabe: " + Cp1252ToUtf8(t.Output.substr(0, step.OutputLength));
        out += line + "\n";
    }
    out += s.Finished() ? "Ende: übernommen.\n" : "";
    return out;
}
