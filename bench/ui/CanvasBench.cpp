#include "Canvas.h"
#include "testsupport/FullModel.h"
#include "testsupport/ui/PaintMeter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Every iteration applies a screen in which all panels, heads and arrows have moved, as after a
// "Neue Anordnung" of a full heap. With paint, the canvas then paints what the Apply dirtied, once,
// as the event loop would; without, updates are off and only the widgets are moved and filled.
void ApplyFullScreen(benchmark::State& state) {
    const bool paint = state.range(0) != 0;
    TCanvas canvas;
    canvas.resize(1024, 768);
    canvas.show();
    std::array<TScreen, 2> screens;
    RefreshView(FullModel(skTree, 0), screens[0]);
    RefreshView(FullModel(skTree, 10), screens[1]);
    screens[0].MemoryPanel.Visible = screens[1].MemoryPanel.Visible = true;
    canvas.Apply(screens[1]);
    QApplication::processEvents();
    canvas.setUpdatesEnabled(paint);
    TPaintMeter meter;
    std::size_t k = 0;
    for (auto _ : state) {
        canvas.Apply(screens[k]);
        k ^= 1;
        QApplication::processEvents();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pixels"] = static_cast<double>(meter.TotalPixels()) / n;
    state.counters["paints"] = static_cast<double>(meter.PaintEvents()) / n;
    canvas.setUpdatesEnabled(true);
}
BENCHMARK(ApplyFullScreen)->Arg(0)->Arg(1)->ArgNames({"paint"});

// Applying the same screen again finds nothing to do.
void ApplyUnchangedScreen(benchmark::State& state) {
    TCanvas canvas;
    canvas.resize(1024, 768);
    canvas.show();
    TScreen s;
    RefreshView(FullModel(skTree, 0), s);
    canvas.Apply(s);
    for (auto _ : state)
        canvas.Apply(s);
}
BENCHMARK(ApplyUnchangedScreen);

} // namespace
