#include "Canvas.h"
#include "ScreenPainter.h"
#include "U_Liste.h"
#include "testsupport/FullModel.h"
#include "testsupport/ui/PaintMeter.h"
#include "testsupport/ui/WorkFolder.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

// The pixels a step must repaint at the least: those of the line and of the head where they were
// and where they are, drawn as the canvas draws them.
long long SweptPixels(QSize canvas, const std::array<TArrowView, 2>& lines,
                      const std::array<QRegion, 2>& heads) {
    QImage img(canvas, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (const QRegion& h : heads)
        for (const QRect& r : h)
            p.fillRect(r, Qt::black);
    std::array<TArrowView, HeadCount> arrows{};
    std::array<TMarkView, HeadCount> marks{};
    arrows[0] = lines[0];
    arrows[1] = lines[1];
    PaintArrows(p, arrows, marks, QFont(), Qt::white);
    p.end();
    long long n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            n += row[x] != qRgb(255, 255, 255) ? 1 : 0;
    }
    return n;
}

// One step of a head drag as the learner makes it: a real mouse move through the window system
// to the window's handler, the drag core, the canvas update and the paint, offscreen. The worst
// model: every component and pointer in use, the memory table shown, and pointer 1's head (on the
// root, which no successor head covers) dragged to the far corner of a large window, so its arrow
// crosses the whole canvas and follows the head on every step. The steps go to and fro over the
// background only, where the head moves freely. Reports the pixels painted per step beside the
// time, and how many times the pixels swept by the line and the head that is.
void HeadDragStepThroughTheWindow(benchmark::State& state) {
    const TWorkFolder folder;
    {
        TF_Zeiger window;
        window.resize(1600, 1000);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        QCoreApplication::processEvents();
        window.Editor.Model = FullModel(skTree);
        window.Editor.Model.Pointer(1).X = 10;
        window.Editor.Model.Pointer(1).Y = 40;
        window.Editor.Screen.MemoryPanel.Visible = true;
        window.RefreshView();
        QCoreApplication::processEvents();

        TCanvas& canvas = *window.Canvas;
        QWindow* win = window.windowHandle();
        auto toWindow = [&](QPoint p) { return canvas.mapTo(&window, p); };
        const QWidget* head = canvas.Head(PointerHeadIndex(1));
        const QPoint grab = head->mapTo(&canvas, head->rect().center());
        QTest::mousePress(win, Qt::LeftButton, {}, toWindow(grab));
        const QPoint far(canvas.width() - 60, canvas.height() - 60);
        QTest::mouseMove(win, toWindow(far));
        QCoreApplication::processEvents();
        if (canvas.ItemAt(far, PointerHeadIndex(1)).Kind != TCanvasItemKind::Background ||
            canvas.ItemAt(far + QPoint(8, 8), PointerHeadIndex(1)).Kind !=
                TCanvasItemKind::Background)
            state.SkipWithError(QStringLiteral("the steps are not over the background: %1 at %2,%3")
                                    .arg(int(canvas.ItemAt(far, PointerHeadIndex(1)).Kind))
                                    .arg(far.x())
                                    .arg(far.y())
                                    .toStdString()
                                    .c_str());

        const int dragged = PointerHeadIndex(1);
        std::array<TArrowView, 2> lines{};
        std::array<QRegion, 2> heads{};
        for (int k = 0; k < 2; ++k) {
            QTest::mouseMove(win, toWindow(k == 0 ? far + QPoint(8, 8) : far));
            QCoreApplication::processEvents();
            lines[static_cast<std::size_t>(k)] =
                window.Editor.Screen.Arrows[static_cast<std::size_t>(dragged)];
            heads[static_cast<std::size_t>(k)] = head->mask().translated(head->pos());
        }
        const long long swept = SweptPixels(canvas.size(), lines, heads);

        TPaintMeter meter;
        TPaintMeter oneStep;
        int mostPaints = 0;
        bool out = false;
        for (auto _ : state) {
            out = !out;
            oneStep.Reset();
            QTest::mouseMove(win, toWindow(out ? far + QPoint(8, 8) : far));
            QCoreApplication::processEvents();
            mostPaints = std::max(mostPaints, oneStep.MostPaintsOfOneWidget());
        }
        // Any widget painted twice in one step would show here as 2 or more.
        state.counters["most_paints_of_a_widget"] = mostPaints;
        const double steps = static_cast<double>(state.iterations());
        state.counters["pixels"] = static_cast<double>(meter.TotalPixels()) / steps;
        state.counters["paints"] = static_cast<double>(meter.PaintEvents()) / steps;
        state.counters["swept"] = static_cast<double>(swept);
        state.counters["pixels_per_swept"] =
            static_cast<double>(meter.TotalPixels()) / steps / static_cast<double>(swept);
        QTest::mouseRelease(win, Qt::LeftButton, {}, toWindow(far));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(HeadDragStepThroughTheWindow)->Unit(benchmark::kMicrosecond);

} // namespace
