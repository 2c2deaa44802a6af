#include "Canvas.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

TModelState FullModel(int shift) {
    TModelState m;
    m.Kind = skTree;
    ResetModel(m);
    for (int i = 1; i <= PointerCount; ++i) {
        m.Pointer(i).InUse = 1;
        m.Pointer(i).Target = static_cast<TComponentRef>(i == 1 ? 1 : i + 1);
    }
    for (int j = 1; j <= ComponentCount; ++j) {
        TComponentCell& c = m.Component(j);
        c.InUse = 1;
        c.Content = "Inhalt";
        c.X = static_cast<std::int16_t>(45 * j + shift);
        c.Y = static_cast<std::int16_t>(100 + 70 * (j % 5));
        c.Successors[0] = static_cast<TComponentRef>(2 * j + 1 <= 13 ? 2 * j + 1 : RefNil);
        c.Successors[1] = static_cast<TComponentRef>(2 * j <= 13 ? 2 * j : RefUndefined);
    }
    return m;
}

// Every iteration applies a screen in which all panels, heads and arrows have moved, then lets
// the canvas paint, as after a "Neue Anordnung" of a full heap.
void ApplyFullScreen(benchmark::State& state) {
    TCanvas canvas;
    canvas.resize(1024, 768);
    canvas.show();
    std::array<TScreen, 2> screens;
    RefreshView(FullModel(0), screens[0]);
    RefreshView(FullModel(10), screens[1]);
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
    RefreshView(FullModel(0), s);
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
