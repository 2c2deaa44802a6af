// The whole trace of every menu item, its steps with their lines, locals, call stack and models,
// on the worst model (testsupport/WorstModel.h): the work of opening a run step by step. The trace is reused
// from one iteration to the next, as the stepping mode reuses its own, so the figure holds the
// recording and the model copies, not the growth of fresh vectors. Budget: 50 µs for any item.
#include "adt/Steps.h"
#include "testsupport/ModelCheck.h"
#include "testsupport/WorstModel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void TraceItem(benchmark::State& state, const TOperationItem& item) {
    const TStructureKind kind = item.Name.starts_with("Liste") ? skList : skTree;
    const TModelState worst = WorstModel(kind);
    const char* text = HardestText(item.Name);
    TTrace trace;
    for (auto _ : state) {
        TModelState m = worst;
        benchmark::DoNotOptimize(TraceRoutine(item.Routine, m, 1, text, trace));
        benchmark::DoNotOptimize(trace.Steps.data());
    }
    state.counters["steps"] = static_cast<double>(trace.Steps.size());
    state.counters["models"] = static_cast<double>(trace.Models.size());
}

const bool Registered = [] {
    for (const TOperationItem& item : OperationItems)
        benchmark::RegisterBenchmark(("BM_Trace_" + std::string(item.Name)).c_str(), TraceItem,
                                     item);
    return true;
}();

} // namespace
