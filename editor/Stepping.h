#pragma once

#include "adt/Operations.h"
#include "adt/Steps.h"
#include "model/ModelState.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <string>

// One operation item run step by step: its steps recorded from the routine that runs, a position
// among them, and what is needed to finish the item as a plain run would, or to leave everything
// as it was. Position 0 is the model before the first step; position n shows the model after step
// n. The editor holds the run; reaching the end commits the item.
class TStepping {
public:
    // What the run needs to be committed or undone.
    struct TRun {
        TOperationId Id{};
        int Op = 0;                      // the operated pointer when the item was chosen
        std::optional<std::string> Text; // the confirmed input (Windows-1252, cut to 10)
        int WindowWidth = 0;             // for the arrangement at the end
        std::mt19937 RandomBefore;       // the generator before the input's proposal
        TCp1252String StatusBefore;      // the status sentence before the run
        TTrace Trace;
    };

    bool Active() const { return On; }
    // Finished: committed; the panel may still show the run, read-only.
    bool Finished() const { return Done; }
    const TRun& Run() const { return Current; }
    const TOperationItem& Item() const { return OperationItem(Current.Id); }

    // Records the item's routine on a copy of model and stands before its first step.
    void Start(TOperationId id, int op, std::optional<std::string> text, const TModelState& model,
               int windowWidth, const std::mt19937& randomBefore, TCp1252String statusBefore);
    // The run ends: committed (the steps stay to be read) or cancelled (they go).
    void Finish() { On = false, Done = true; }
    void Cancel() { On = false, Done = false; }
    // The panel of a finished run is closed.
    void Close() { Done = false; }

    std::size_t Count() const { return Current.Trace.Steps.size(); }
    std::size_t Position() const { return At; }
    // Moves to position n (at most Count()). The hook below may keep the run before a step.
    void GoTo(std::size_t n);
    // The step shown (nullptr at position 0) and the models around it.
    const TStep* Shown() const { return At == 0 ? nullptr : &Current.Trace.Steps[At - 1]; }
    const TModelState& ModelShown() const { return ModelAt(At); }
    const TModelState& ModelAt(std::size_t position) const;

    // Asked before the step of that number (1..Count()) is shown, going forward: true keeps the
    // run standing before it, for a learner's guess; a later GoTo asks again.
    std::function<bool(const TTrace& trace, std::size_t step)> HoldBefore;

private:
    TRun Current;
    std::size_t At = 0;
    bool On = false;
    bool Done = false;
};

// The component a step is about: the target of its first local when that is a cell in use in the
// model after it, else 0.
int StepFocus(const TTrace& trace, std::size_t step);

// A step told for the status line and the screen reader (Windows-1252): its number, the line as
// words, the condition's value and what changed, e.g. "Schritt 3 von 9: falls x kleiner als
// Inhalt(p): wahr. p zeigt jetzt auf Komponente 2."
std::string StepSentence(const TTrace& trace, std::size_t position);

// The line of a step as shown in the panel: the text and, for a test, its value
// ("falls p ≠ NIL → wahr"). UTF-8.
std::string StepLineText(const TStep& step);

// The whole run as text (UTF-8, lines ending in "\n"), for the clipboard and a file: the item,
// its input, then one line per step with its depth, line, value and locals, then the end.
std::string StepProtocol(const TStepping& s, const TModelState& names);
