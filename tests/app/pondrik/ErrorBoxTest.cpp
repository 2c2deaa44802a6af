#include "U_io.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The real window with its real message box, which a learner closes as the row says.
struct TCloseWay {
    const char* Name;
    std::function<void(QMessageBox&)> Close;
};

void ClickOk(QMessageBox& box) {
    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
}
void PressReturn(QMessageBox& box) {
    QTest::keyClick(&box, Qt::Key_Return);
}
void PressSpace(QMessageBox& box) {
    QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Space);
}

class ErrorBox : public testing::TestWithParam<TCloseWay> {};

// The key that opened the box ("=" typed as Return in the field, or at the "=" key) has done its
// work once the box is closed: the protocol holds one "=" and the grids the stacks before it.
TEST_P(ErrorBox, ClosingItDoesNotRepeatTheKeyThatOpenedIt) {
    for (const bool atKey : {false, true}) {
        SCOPED_TRACE(atKey ? "Return at the = key" : "Return in the field");
        TF_Taschenrechner w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.B_Protokoll, Qt::LeftButton);
        QTest::keyClicks(w.E_Eingabe, "5/0");
        ASSERT_EQ(w.Calculator().Protocol().Records().size(), 1u);

        bool closed = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            EXPECT_EQ(box->text(), "Division durch Null");
            GetParam().Close(*box);
            closed = true;
        });
        if (atKey) {
            w.B_Gleich->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(w.B_Gleich, Qt::Key_Return);
        } else {
            QTest::keyClick(w.E_Eingabe, Qt::Key_Return);
        }
        ASSERT_TRUE(closed);
        QApplication::processEvents();
        QTest::qWait(20);

        const auto& records = w.Calculator().Protocol().Records();
        ASSERT_EQ(records.size(), 2u) << w.Calculator().Protocol().Text();
        EXPECT_EQ(records[1].Key, "=");
        EXPECT_EQ(w.SG_ODK->CellText(19), "5");
        EXPECT_EQ(w.SG_OTK->CellText(19), "div");
        EXPECT_EQ(w.E_Protokoll->toPlainText().count(QString::fromUtf8("Taste \xE2\x80\x9E=")), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ErrorBox,
                         testing::Values(TCloseWay{"OkByMouse", ClickOk},
                                         TCloseWay{"Return", PressReturn},
                                         TCloseWay{"Space", PressSpace}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
