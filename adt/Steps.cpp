#include "adt/Steps.h"

#include <cstring>

namespace StepDetail {
constinit thread_local TStepRecorder* Active = nullptr;
}

void TTrace::Clear() {
    Models.clear();
    Frames.clear();
    Steps.clear();
    Output.clear();
}

std::vector<const TStepFrame*> TTrace::CallStack(std::size_t step) const {
    std::vector<const TStepFrame*> stack;
    for (std::int16_t f = Steps[step].Frame; f >= 0; f = Frames[static_cast<std::size_t>(f)].Parent)
        stack.insert(stack.begin(), &Frames[static_cast<std::size_t>(f)]);
    return stack;
}

TStepRecorder::TStepRecorder(TTrace& trace, const TModelState& model)
    : Trace(trace), Model(model), Previous(StepDetail::Active) {
    Trace.Models.push_back(model);
    StepDetail::Active = this;
}

TStepRecorder::~TStepRecorder() {
    StepDetail::Active = Previous;
}

void TStepRecorder::Record(const TRoutineText& routine, int line, int condition,
                           std::span<const TPointerVar> locals, bool unchanged) {
    // Tests, calls, visits and results change nothing, and every change is reported by a line
    // that makes it, so only those lines compare. The model is plain data: a byte that differs
    // only in padding costs one copy too many, never a change missed.
    const TPrimitive kind = routine.Lines[static_cast<std::size_t>(line)].Primitive;
    const bool changes = !unchanged && kind != TPrimitive::Test && kind != TPrimitive::Call &&
                         kind != TPrimitive::Visit && kind != TPrimitive::Result;
    if ((changes || Strict) &&
        std::memcmp(&Trace.Models.back(), &Model, sizeof(TModelState)) != 0) {
        Misreported += changes ? 0 : 1;
        Trace.Models.push_back(Model);
    }
    // Written in place: a step built aside and copied in stalls on its narrow fields.
    TStep& s = Trace.Steps.emplace_back();
    s.Routine = &routine;
    s.Line = static_cast<std::uint8_t>(line);
    s.Condition = static_cast<std::int8_t>(condition);
    s.Depth = Depth;
    for (std::size_t i = 0; i < locals.size() && i < StepLocalCount; ++i)
        s.Locals[i] = locals[i].Target;
    s.Frame = Frame;
    s.Model = static_cast<std::uint16_t>(Trace.Models.size() - 1);
    if (Output != nullptr)
        s.OutputLength = static_cast<std::uint16_t>(Output->size());
}

void TStepRecorder::Enter(const TRoutineText& routine, TComponentRef pointer) {
    Trace.Frames.push_back({&routine, pointer, Frame});
    Frame = static_cast<std::int16_t>(Trace.Frames.size() - 1);
    ++Depth;
}

void TStepRecorder::Leave() {
    Frame = Trace.Frames[static_cast<std::size_t>(Frame)].Parent;
    --Depth;
}

TOperationResult TraceRoutine(TItemRoutine routine, TModelState& m, int op, std::string_view text,
                              TTrace& trace) {
    trace.Clear();
    TStepRecorder recorder(trace, m);
    TOperationResult r = routine(m, op, text);
    trace.Output = r.Output;
    return r;
}
