// One "=" of the calculator through its real window offscreen, and the repaint after it, each
// paired in every iteration with the same key of a bare window: one line edit and one button,
// driven the same way. The pairing keeps the ratios steady on a loaded machine; the ratios are the
// figures that matter (key_ratio, repaint_ratio), the times themselves vary.
#include "U_io.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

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
void PressAndRepaint(TWay way, QLineEdit* field, QAbstractButton* key, double& keyTime,
                     double& repaintTime) {
    keyTime += Seconds([&] {
        if (way == Typed)
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::mouseClick(key, Qt::LeftButton);
    });
    repaintTime += Seconds([] { QApplication::processEvents(); });
}

// Arguments: the expression (0: 2 + 3, 1: 3 ^ 2147483647, the longest the calculator computes),
// the way (typed as Return in the field, or a click on "="), and whether the protocol is shown.
// With the protocol shown the view holds every key of the run before, so a view that laid out
// what it already shows would slow down as the run goes on: that is the worst case.
void EqualsKey(benchmark::State& state) {
    const char* expression = state.range(0) == 0 ? "2+3" : "3^2147483647";
    const auto way = static_cast<TWay>(state.range(1));
    const bool protocol = state.range(2) != 0;

    TF_Taschenrechner calculator;
    calculator.move(0, 0);
    calculator.show();
    TBareWindow bare;
    bare.move(0, 400);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&calculator) || !QTest::qWaitForWindowExposed(&bare)) {
        state.SkipWithError("windows not exposed");
        return;
    }
    if (protocol)
        calculator.B_Protokoll->click();

    double key = 0, repaint = 0, bareKey = 0, bareRepaint = 0;
    for (auto _ : state) {
        MakeActive(calculator);
        calculator.E_Eingabe->setFocus(Qt::OtherFocusReason);
        calculator.E_Eingabe->selectAll();
        QTest::keyClicks(calculator.E_Eingabe, expression);
        QApplication::processEvents();
        double thisKey = 0;
        PressAndRepaint(way, calculator.E_Eingabe, calculator.B_Gleich, thisKey, repaint);
        key += thisKey;
        state.SetIterationTime(thisKey);

        MakeActive(bare);
        bare.Edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        PressAndRepaint(way, bare.Edit, bare.Button, bareKey, bareRepaint);
    }
    if (calculator.E_Eingabe->text() != (state.range(0) == 0 ? "5" : "-21845"))
        state.SkipWithError("wrong result");
    const double n = static_cast<double>(state.iterations());
    state.counters["repaint_us"] = repaint / n * 1e6;
    state.counters["bare_key_us"] = bareKey / n * 1e6;
    state.counters["bare_repaint_us"] = bareRepaint / n * 1e6;
    state.counters["key_ratio"] = key / bareKey;
    state.counters["repaint_ratio"] = repaint / bareRepaint;
}
BENCHMARK(EqualsKey)
    ->ArgNames({"expr", "clicked", "protocol"})
    ->ArgsProduct({{0, 1}, {Typed, Clicked}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
