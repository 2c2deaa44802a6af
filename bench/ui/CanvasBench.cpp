#include "Canvas.h"
#include "bench/FullModel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Every iteration applies a screen in which all panels, heads and arrows have moved, then lets
// the canvas paint, as after a "Neue Anordnung" of a full heap.
void ApplyFullScreen(benchmark::State& state) {
    TCanvas canvas;
    canvas.resize(1024, 768);
    canvas.show();
    std::array<TScreen, 2> screens;
    RefreshView(FullModel(skTree, 0), screens[0]);
    RefreshView(FullModel(skTree, 10), screens[1]);
    screens[0].MemoryPanel.Visible = screens[1].MemoryPanel.Visible = true;
    std::size_t k = 0;
    for (auto _ : state) {
        canvas.Apply(screens[k]);
        k ^= 1;
        if (state.range(0) != 0)
            canvas.repaint();
        QApplication::processEvents();
    }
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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
