#include "Canvas.h"
#include "StepControls.h"
#include "U_Liste.h"
#include "testsupport/FullModel.h"
#include "testsupport/ui/PaintMeter.h"
#include "testsupport/ui/WorkFolder.h"

#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// One step of a run step by step as the learner makes it: the key (F10 forward, F8 back) through
// the window's shortcut to the editor, the screen record of the step's model, the canvas, the
// panel "Ablauf", the local pointers and the memory row, and the paint, offscreen. The worst case:
// every component and pointer in use, the cells one tree, the memory table shown, a large window,
// and "Lösche Baum" stepped to and fro across the step that frees the first leaf, the step that
// changes the most: a panel vanishes, arrows and heads change, "?" marks appear, the memory row
// changes, and the panel's routine changes with the call stack. Budget: 5 ms.
void StepKeyToPaintedFrame(benchmark::State& state) {
    const TWorkFolder folder;
    {
        TF_Zeiger window;
        window.resize(1600, 1000);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        window.activateWindow();
        QTest::qWaitForWindowActive(&window);
        QCoreApplication::processEvents();
        // All fifteen cells as one tree in heap order, the leaves with nil links, so that the
        // deletion frees them one by one.
        TModelState m = FullModel(skTree);
        for (int j = 1; j <= ComponentCount; ++j)
            m.Component(j).Successors = {
                static_cast<TComponentRef>(2 * j + 1 <= ComponentCount ? 2 * j + 1 : RefNil),
                static_cast<TComponentRef>(2 * j <= ComponentCount ? 2 * j : RefNil)};
        window.Editor.Model = m;
        window.Editor.Screen.MemoryPanel.Visible = true;
        window.RefreshView();
        window.Editor.OpenOperationMenu(1);
        window.Editor.ChooseStepwise(true);
        window.LscheBaum1Click();
        QCoreApplication::processEvents();
        const TStepping& s = window.Editor.Steps();
        std::size_t freeing = 0;
        for (std::size_t k = 0; k < s.Count(); ++k)
            if (s.Run().Trace.Steps[k].RoutineLine().Primitive == TPrimitive::Free) {
                freeing = k + 1;
                break;
            }
        if (!s.Active() || freeing == 0) {
            state.SkipWithError("no step frees a component");
            return;
        }
        window.Apply(window.Editor.StepTo(freeing - 1));
        QCoreApplication::processEvents();

        TPaintMeter meter;
        bool forward = true;
        for (auto _ : state) {
            QTest::keyClick(&window, forward ? Qt::Key_F10 : Qt::Key_F8);
            QCoreApplication::processEvents();
            forward = !forward;
        }
        if (s.Position() != freeing - 1 && s.Position() != freeing)
            state.SkipWithError("the keys did not step");
        const double steps = static_cast<double>(state.iterations());
        state.counters["pixels"] = static_cast<double>(meter.TotalPixels()) / steps;
        state.counters["paints"] = static_cast<double>(meter.PaintEvents()) / steps;
        window.Apply(window.Editor.CancelStepping());
    }
}
BENCHMARK(StepKeyToPaintedFrame)->Unit(benchmark::kMicrosecond);

} // namespace
