#include "model/ModelState.h"

#include <benchmark/benchmark.h>

namespace {

TModelState Empty() {
    TModelState m;
    m.Kind = skGeneralList;
    ResetModel(m);
    return m;
}

// Every cell in use and pointing at two others: a dense cycle. With a pointer leading into it the
// search reaches every cell and follows every link, the worst case; without one it is all lost
// memory and the search ends at once.
TModelState DenseCycle(bool onePointerReaches) {
    TModelState m = Empty();
    for (int j = 1; j <= ComponentCount; ++j) {
        m.Component(j).InUse = 1;
        m.Successor(j, 1) = static_cast<TComponentRef>(j % ComponentCount + 1);
        m.Successor(j, 2) = static_cast<TComponentRef>((j + 6) % ComponentCount + 1);
    }
    if (onePointerReaches)
        m.Pointer(1).Target = 1;
    return m;
}

// A complete binary tree of 15 cells hanging from pointer 1.
TModelState Tree() {
    TModelState m = Empty();
    m.Kind = skTree;
    for (int j = 1; j <= ComponentCount; ++j) {
        m.Component(j).InUse = 1;
        m.Successor(j, 1) = static_cast<TComponentRef>(2 * j + 1 <= ComponentCount ? 2 * j + 1 : 0);
        m.Successor(j, 2) = static_cast<TComponentRef>(2 * j <= ComponentCount ? 2 * j : 0);
    }
    m.Pointer(1).Target = 1;
    return m;
}

// What the view asks on every refresh: is each of the fifteen cells reachable at all?
void AllCells(benchmark::State& state, const TModelState& m) {
    for (auto _ : state) {
        int reachable = 0;
        for (int c = 1; c <= ComponentCount; ++c)
            reachable += IsReachable(m, c, 15) ? 1 : 0;
        benchmark::DoNotOptimize(reachable);
    }
}

void BM_EverythingReachableDenseCycle(benchmark::State& state) {
    AllCells(state, DenseCycle(true));
}
void BM_LostDenseCycle(benchmark::State& state) {
    AllCells(state, DenseCycle(false));
}
void BM_Tree(benchmark::State& state) {
    AllCells(state, Tree());
}

BENCHMARK(BM_EverythingReachableDenseCycle);
BENCHMARK(BM_LostDenseCycle);
BENCHMARK(BM_Tree);

} // namespace
