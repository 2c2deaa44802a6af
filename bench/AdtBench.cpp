// Every menu item's routine on the worst model (testsupport/WorstModel.h). Each iteration copies
// the model first (a few hundred bytes), so the figure includes that copy.
#include "testsupport/ModelCheck.h"
#include "testsupport/WorstModel.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void RunItem(benchmark::State& state, const TItem& item) {
    const TStructureKind kind = std::strncmp(item.Name, "Liste", 5) == 0 ? skList : skTree;
    const TModelState worst = WorstModel(kind);
    const char* text = HardestText(item.Name);
    for (auto _ : state) {
        TModelState m = worst;
        benchmark::DoNotOptimize(item.Run(m, 1, text));
        benchmark::DoNotOptimize(m);
    }
}

const bool Registered = [] {
    for (const TItem& item : AllItems())
        benchmark::RegisterBenchmark((std::string("BM_") + item.Name).c_str(), RunItem, item);
    return true;
}();

} // namespace
