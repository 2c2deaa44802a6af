#include "view/Drag.h"

#include <benchmark/benchmark.h>

namespace {

// All fifteen components in use as a tree below pointer 1 (heap order: j's children are 2j and
// 2j + 1), all six pointers in use, the screen refreshed.
struct TFullWindow {
    TModelState Model;
    THistory History;
    TViewState View;
    TScreen Screen;
    TDragState Drag;

    TFullWindow() {
        Model.Kind = skTree;
        ResetModel(Model);
        for (int i = 1; i <= PointerCount; ++i) {
            Model.Pointer(i).InUse = 1;
            Model.Pointer(i).Target = static_cast<TComponentRef>(i);
        }
        for (int j = 1; j <= ComponentCount; ++j) {
            TComponentCell& c = Model.Component(j);
            c.InUse = 1;
            c.Content = "Inhalt";
            c.X = static_cast<std::int16_t>(40 * j);
            c.Y = static_cast<std::int16_t>(120 + 60 * (j % 4));
            c.Successors[0] =
                static_cast<TComponentRef>(2 * j + 1 <= ComponentCount ? 2 * j + 1 : 0);
            c.Successors[1] = static_cast<TComponentRef>(2 * j <= ComponentCount ? 2 * j : 0);
        }
        ResetHistory(History, Model);
        RefreshView(Model, Screen);
    }
    TDragContext Ctx() { return {Model, History, View, Screen, Drag}; }
};

void HeadDragStep(benchmark::State& state) {
    TFullWindow w;
    HeadPress(w.Ctx(), PointerHeadIndex(6));
    // In and out of component 3's capture zone, so every other step attaches the head.
    const int inX = w.Screen.Component(3).X + 40;
    const int inY = w.Screen.Component(3).Y + 30;
    bool in = false;
    for (auto _ : state) {
        in = !in;
        benchmark::DoNotOptimize(
            DragOver(w.Ctx(), in ? inX : 900, in ? inY : 700, TDragSurface::Background));
    }
}
BENCHMARK(HeadDragStep);

void PanelDragStepWithCtrl(benchmark::State& state) {
    TFullWindow w;
    PanelPress(w.Ctx(), TPanelKind::Pointer, 1, w.Screen.Pointer(1).X, w.Screen.Pointer(1).Y,
               TMouseButton::Left, true);
    // Every step crosses a grid line, so the whole tree moves and the arrows follow.
    bool right = false;
    for (auto _ : state) {
        right = !right;
        benchmark::DoNotOptimize(
            DragOver(w.Ctx(), right ? 310 : 300, 300, TDragSurface::MoveFrame));
    }
}
BENCHMARK(PanelDragStepWithCtrl);

} // namespace
