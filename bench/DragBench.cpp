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

// Whether (x, y) lies on the background: on no visible panel and on no head but the dragged one,
// which is what the window checks before it passes a step on as one over the background.
bool OnBackground(const TScreen& s, int x, int y, int draggedHead) {
    auto inside = [&](int left, int top, int width, int height) {
        return left <= x && x < left + width && top <= y && y < top + height;
    };
    for (const TComponentView& k : s.Components)
        if (k.Visible && inside(k.X, k.Y, ComponentPanelWidth, ComponentPanelHeight))
            return false;
    for (const TPointerView& p : s.Pointers)
        if (p.Visible && inside(p.X, p.Y, PointerPanelWidth, PointerPanelHeight))
            return false;
    for (int h = 0; h < HeadCount; ++h)
        if (h != draggedHead && s.Head(h).Visible &&
            inside(s.Head(h).X, s.Head(h).Y, HeadSize, HeadSize))
            return false;
    return true;
}

// One step of the drag core alone, over the background only: in and out of component 3's capture
// zone (just left of its panel, so the head attaches at once) and a free spot far away, so every
// other step attaches the head and the next one lets it go, redrawing its line and the memory
// table each time.
void HeadDragStep(benchmark::State& state) {
    TFullWindow w;
    const int head = PointerHeadIndex(6);
    HeadPress(w.Ctx(), head);
    const int inX = w.Screen.Component(3).X - CaptureMargin / 2 + HeadHalfSize;
    const int inY = w.Screen.Component(3).Y + 10 + HeadHalfSize;
    const int outX = 900;
    const int outY = 700;
    if (!OnBackground(w.Screen, inX, inY, head) || !OnBackground(w.Screen, outX, outY, head))
        state.SkipWithError("a step is not over the background");
    DragOver(w.Ctx(), inX, inY, TDragSurface::Background);
    if (w.Model.Pointer(6).Target != 3)
        state.SkipWithError("the head does not take component 3");
    bool in = true;
    for (auto _ : state) {
        in = !in;
        benchmark::DoNotOptimize(
            DragOver(w.Ctx(), in ? inX : outX, in ? inY : outY, TDragSurface::Background));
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
