/*
 * Times RefreshView on a filled model, once for a tree and once for a list, reusing one screen so
 * that its construction is not measured.
 */
#include "testsupport/FullModel.h"
#include "view/ScreenModel.h"

#include <benchmark/benchmark.h>

namespace {

void RefreshFullScreen(benchmark::State& state) {
    const TModelState m = FullModel(static_cast<TStructureKind>(state.range(0)));
    TScreen s;
    for (auto _ : state) {
        RefreshView(m, s);
        benchmark::DoNotOptimize(s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RefreshFullScreen)->Arg(skTree)->Arg(skList)->ArgNames({"kind"});

} // namespace
