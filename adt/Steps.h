#pragma once

#include "adt/Pointers.h"
#include "model/ModelState.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The steps of a routine as data. Every routine of the operations keeps a table of its lines,
// written as a teacher writes the routine on the board, and reports each line as it executes it:
// which line, the value of the condition it tested, its local pointer values. With no recorder
// installed each report is one test of a null pointer, so a plain run pays nothing for it; a
// recorder (TStepRecorder) adds the model after the step and the calls that are open.
//
// The line texts are UTF-8, not Windows-1252 like the model's texts: "←" and "≠" have no place in
// the code page.

// What one line does.
enum class TPrimitive : std::uint8_t {
    Test,     // a condition; the step carries its value
    Call,     // a call of a routine, which opens a frame
    Pointer,  // a pointer value gets a new target
    Link,     // a successor field gets a new value
    Content,  // a component gets a content
    Position, // a component gets a place on the screen
    Allocate, // a new component
    Free,     // a component is freed
    Visit,    // a content is appended to the output
    Result,   // the answer of the routine: a flag, a content read
};

struct TRoutineLine {
    std::string_view Text; // indented by two blanks per level
    TPrimitive Primitive;
};

// The lines of a test that answers WAHR or FALSCH.
constexpr std::array<TRoutineLine, 3> AnswerLines(std::string_view condition) {
    return {{{condition, TPrimitive::Test},
             {"  Ergebnis ← WAHR", TPrimitive::Result},
             {"sonst Ergebnis ← FALSCH", TPrimitive::Result}}};
}

constexpr std::size_t StepLocalCount = 4;

struct TRoutineText {
    std::string_view Head; // "LöscheBaum(p)"
    std::span<const TRoutineLine> Lines;
    // The names of the pointer values a step reports, in the order it reports them.
    std::array<std::string_view, StepLocalCount> Locals;
};

// A local that has no value yet (or that the step does not report).
constexpr TComponentRef NoLocal = -2;
constexpr TPointerVar Unset{.InUse = 0, .Target = NoLocal, .X = 0, .Y = 0};
// A component number as a pointer value (the lists' k, i and n): 0 and -1 as nil and undefined.
inline TPointerVar Ref(int j) {
    return {
        .InUse = 0, .Target = static_cast<TComponentRef>(j < 0 ? RefUndefined : j), .X = 0, .Y = 0};
}

struct TStepFrame {
    const TRoutineText* Routine = nullptr;
    TComponentRef Pointer = RefNil; // the target of the routine's first parameter at the call
    std::int16_t Parent = -1;
};

struct TStep {
    const TRoutineText* Routine = nullptr;
    std::uint8_t Line = 0;
    std::int8_t Condition = -1; // a Test's value: 1 true, 0 false; -1 for the other lines
    std::uint8_t Depth = 0;     // open calls, 1 in the item's own routine
    std::array<TComponentRef, StepLocalCount> Locals{NoLocal, NoLocal, NoLocal, NoLocal};
    std::int16_t Frame = -1;        // the innermost open call, in TTrace::Frames
    std::uint16_t Model = 0;        // the model after the step, in TTrace::Models
    std::uint16_t OutputLength = 0; // the traversals: how much of TTrace::Output is written

    const TRoutineLine& RoutineLine() const { return Routine->Lines[Line]; }
};

struct TTrace {
    // [0] is the model before the first step; a step that changes nothing shares its model with
    // the step before.
    std::vector<TModelState> Models;
    std::vector<TStepFrame> Frames;
    std::vector<TStep> Steps;
    std::string Output; // the traversals' whole output

    void Clear();
    const TModelState& Before() const { return Models.front(); }
    const TModelState& After(std::size_t step) const { return Models[Steps[step].Model]; }
    // The open calls at a step, outermost first.
    std::vector<const TStepFrame*> CallStack(std::size_t step) const;
};

class TStepRecorder;

namespace StepDetail {
extern constinit thread_local TStepRecorder* Active;
}

// Records the steps of the routines run on model while it is alive. The model is the one the
// routines change; it is copied after each step that changed it.
class TStepRecorder {
public:
    TStepRecorder(TTrace& trace, const TModelState& model);
    ~TStepRecorder();
    TStepRecorder(const TStepRecorder&) = delete;
    TStepRecorder& operator=(const TStepRecorder&) = delete;

    // unchanged: the routine knows that the line changed no model (see NoteUnchanged).
    void Record(const TRoutineText& routine, int line, int condition,
                std::span<const TPointerVar> locals, bool unchanged = false);
    void Enter(const TRoutineText& routine, TComponentRef pointer);
    void Leave();
    // The traversals hand in the text they write, so each step knows how much of it was written.
    void WatchOutput(const std::string* output) { Output = output; }

    // Compares the model after every step and counts the steps that changed it although their
    // line said it would not; for the tests of the routines.
    bool Strict = false;
    int Misreported = 0;

private:
    TTrace& Trace;
    const TModelState& Model;
    const std::string* Output = nullptr;
    std::int16_t Frame = -1;
    std::uint8_t Depth = 0;
    TStepRecorder* Previous;
};

inline bool Recording() {
    return StepDetail::Active != nullptr;
}

// A routine reports the line it has just executed, with its locals in the order of its table.
// The walks that run many steps are templates on On, chosen once by Recording() at their entry,
// so that their plain instantiation holds no trace of the reports at all.
template <bool On = true, class... TVars>
inline void Note(const TRoutineText& routine, int line, const TVars&... locals) {
    if (On && StepDetail::Active != nullptr) {
        const std::array<TPointerVar, sizeof...(TVars)> v{locals...};
        StepDetail::Active->Record(routine, line, -1, v);
    }
}

// The same for a line that changes no model: it sets a local copy, or writes the value the field
// held already. The recorder then spares the comparison of the model.
template <bool On = true, class... TVars>
inline void NoteUnchanged(const TRoutineText& routine, int line, const TVars&... locals) {
    if (On && StepDetail::Active != nullptr) {
        const std::array<TPointerVar, sizeof...(TVars)> v{locals...};
        StepDetail::Active->Record(routine, line, -1, v, true);
    }
}

// The same for a condition; returns its value, so the test is written once.
template <bool On = true, class... TVars>
inline bool Tested(const TRoutineText& routine, int line, bool value, const TVars&... locals) {
    if (On && StepDetail::Active != nullptr) {
        const std::array<TPointerVar, sizeof...(TVars)> v{locals...};
        StepDetail::Active->Record(routine, line, value ? 1 : 0, v);
    }
    return value;
}

// Opens a frame of the call stack for the lifetime of a routine's call.
template <bool On = true> class TCall {
public:
    TCall(const TRoutineText& routine, TPointerVar p) {
        if constexpr (On) {
            Recorder = StepDetail::Active;
            if (Recorder != nullptr)
                Recorder->Enter(routine, p.Target);
        }
    }
    ~TCall() {
        if constexpr (On)
            if (Recorder != nullptr)
                Recorder->Leave();
    }
    TCall(const TCall&) = delete;
    TCall& operator=(const TCall&) = delete;

private:
    TStepRecorder* Recorder = nullptr;
};

// Runs the routine on m exactly as a plain run does and records its steps into trace, which is
// cleared first.
TOperationResult TraceRoutine(TItemRoutine routine, TModelState& m, int op, std::string_view text,
                              TTrace& trace);
