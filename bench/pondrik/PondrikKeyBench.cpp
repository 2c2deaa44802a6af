// One "=" of the calculator through its real window offscreen, and the repaint it causes, each
// paired in every iteration with the same key of a bare window: one line edit and one button,
// driven the same way. The pairing keeps the ratios steady on a loaded machine; the ratios are the
// figures that matter (key_ratio, repaint_ratio), the times themselves vary.
//
// The repaint is every paint pass of the window from the key on, inside the key's event or in the
// event loop after it: a button repaints itself at once when it is pressed and released, so a
// bare window that is clicked has painted everything before the click returns. The event loop's
// pass after the key, painting and all, is reported as well (loop_us, loop_ratio).
#include "U_io.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Adds up the time of the window's paint passes: the window paints and flushes what changed when it
// gets its update request, sent at once by a widget that repaints itself, or posted.
template <class TWindow> class TTimedPaint : public TWindow {
public:
    using TWindow::TWindow;
    double PaintSeconds = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest)
            return TWindow::event(event);
        const auto start = std::chrono::steady_clock::now();
        const bool handled = TWindow::event(event);
        PaintSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return handled;
    }
};

// The least window with a typed and a clicked key: the calculator's field and "=" key, at their
// places, and nothing else.
class TBareWindow : public QWidget {
public:
    TBareWindow() {
        setFixedSize(TF_Taschenrechner::FormWidth, TF_Taschenrechner::FormHeight);
        Edit = new QLineEdit(QStringLiteral("0"), this);
        Edit->setGeometry(112, 32, 161, 24);
        Button = new QPushButton(QStringLiteral("="), this);
        Button->setGeometry(232, 72, 89, 33);
        Button->setAutoDefault(false);
    }
    QLineEdit* Edit;
    QPushButton* Button;
};

enum TWay { Typed, Clicked };

template <class TAction> double Seconds(TAction&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeActive(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    while (!window.isActiveWindow())
        QApplication::processEvents();
    QApplication::processEvents();
}

// Presses the key as the way says and lets the event loop repaint what it changed.
template <class TWindow>
void PressAndRepaint(TWay way, TTimedPaint<TWindow>& window, QLineEdit* field, QAbstractButton* key,
                     double& keyTime, double& repaintTime, double& loopTime) {
    window.PaintSeconds = 0;
    keyTime += Seconds([&] {
        if (way == Typed)
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::mouseClick(key, Qt::LeftButton);
    });
    loopTime += Seconds([] { QApplication::processEvents(); });
    repaintTime += window.PaintSeconds;
}

// Arguments: the expression (0: 2 + 3, 1: 3 ^ 2147483647, the longest the calculator computes),
// the way (typed as Return in the field, or a click on "="), and whether the protocol is shown.
// With the protocol shown the view holds every key of the run before, so a view that laid out
// what it already shows would slow down as the run goes on: that is the worst case.
void EqualsKey(benchmark::State& state) {
    const char* expression = state.range(0) == 0 ? "2+3" : "3^2147483647";
    const auto way = static_cast<TWay>(state.range(1));
    const bool protocol = state.range(2) != 0;

    TTimedPaint<TF_Taschenrechner> calculator;
    calculator.move(0, 0);
    calculator.show();
    TTimedPaint<TBareWindow> bare;
    bare.move(0, 400);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&calculator) || !QTest::qWaitForWindowExposed(&bare)) {
        state.SkipWithError("windows not exposed");
        return;
    }
    if (protocol)
        calculator.B_Protokoll->click();

    double key = 0, repaint = 0, loop = 0, bareKey = 0, bareRepaint = 0, bareLoop = 0;
    for (auto _ : state) {
        MakeActive(calculator);
        calculator.E_Eingabe->setFocus(Qt::OtherFocusReason);
        calculator.E_Eingabe->selectAll();
        QTest::keyClicks(calculator.E_Eingabe, expression);
        QApplication::processEvents();
        double thisKey = 0;
        PressAndRepaint(way, calculator, calculator.E_Eingabe, calculator.B_Gleich, thisKey,
                        repaint, loop);
        key += thisKey;
        state.SetIterationTime(thisKey);

        MakeActive(bare);
        bare.Edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        PressAndRepaint(way, bare, bare.Edit, bare.Button, bareKey, bareRepaint, bareLoop);
    }
    if (calculator.E_Eingabe->text() != (state.range(0) == 0 ? "5" : "-21845"))
        state.SkipWithError("wrong result");
    const double n = static_cast<double>(state.iterations());
    state.counters["repaint_us"] = repaint / n * 1e6;
    state.counters["bare_key_us"] = bareKey / n * 1e6;
    state.counters["bare_repaint_us"] = bareRepaint / n * 1e6;
    state.counters["key_ratio"] = key / bareKey;
    state.counters["repaint_ratio"] = repaint / bareRepaint;
    state.counters["loop_us"] = loop / n * 1e6;
    state.counters["bare_loop_us"] = bareLoop / n * 1e6;
    state.counters["loop_ratio"] = loop / bareLoop;
}
BENCHMARK(EqualsKey)
    ->ArgNames({"expr", "clicked", "protocol"})
    ->ArgsProduct({{0, 1}, {Typed, Clicked}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
