// Every menu item's routine on the worst model (testsupport/WorstModel.h). Each iteration copies
// the model first (a few hundred bytes), so the figure includes that copy.
#include "testsupport/ModelCheck.h"
#include "testsupport/WorstModel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void RunItem(benchmark::State& state, const TOperationItem& item) {
    const TStructureKind kind = item.Name.starts_with("Liste") ? skList : skTree;
    const TModelState worst = WorstModel(kind);
    const char* text = HardestText(item.Name);
    for (auto _ : state) {
        TModelState m = worst;
        benchmark::DoNotOptimize(item.Routine(m, 1, text));
        benchmark::DoNotOptimize(m);
    }
}

const bool Registered = [] {
    for (const TOperationItem& item : OperationItems)
        benchmark::RegisterBenchmark(("BM_" + std::string(item.Name)).c_str(), RunItem, item);
    return true;
}();

} // namespace
