/*
 * Drives the calculator window with simulated clicks, key presses and accessibility calls, and
 * checks what its user gets to see: the text field with its focus and selection, and the grids
 * showing the operand and operator stacks. The tests share the fixture's helpers: Type and Click
 * for input, BottomUp to read a grid as one string from its lowest row, and Errors, which collects
 * the messages reported. Within a test the steps build on one another, so an expectation describes
 * the state left by the input before it, and moving a step changes what the later ones mean.
 */
#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST_F(CalculatorWindow, ControlsSitWhereTheFormPlacesThem) {
    TF_Taschenrechner& w = *Window;
    EXPECT_EQ(w.windowTitle(), "Taschenrechner");
    EXPECT_EQ(w.size(), QSize(349, 380));
    const struct {
        QWidget* Control;
        QRect Geometry;
        QString Caption;
    } controls[] = {
        {w.E_Eingabe, {112, 32, 161, 24}, "0"},   {w.B_Plus, {40, 72, 41, 33}, "+"},
        {w.B_Minus, {88, 72, 41, 33}, "--"},      {w.B_Mal, {136, 72, 41, 33}, "*"},
        {w.B_Durch, {184, 72, 41, 33}, "div"},    {w.B_Gleich, {232, 72, 89, 33}, "="},
        {w.B_Klammerauf, {40, 112, 41, 33}, "("}, {w.B_Klammerzu, {88, 112, 41, 33}, ")"},
        {w.B_Potenz, {184, 112, 41, 33}, "^"},    {w.P_Clear, {232, 112, 41, 33}, "C"},
        {w.P_ClearAll, {280, 112, 41, 33}, "CE"}, {w.SG_ODK, {48, 168, 84, 150}, ""},
        {w.SG_OTK, {184, 168, 84, 150}, ""},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.Control->geometry(), c.Geometry) << c.Control->metaObject()->className();
        // The cast yields null for the field and the grids, so their captions in the table are not
        // compared; the field's text is checked after the loop.
        if (auto* key = qobject_cast<QAbstractButton*>(c.Control)) {
            EXPECT_EQ(key->text(), c.Caption);
        }
    }
    EXPECT_EQ(w.E_Eingabe->text(), "0");
    for (const auto& [label, pos, caption] :
         {std::tuple{w.Label1, QPoint(40, 32), "Eingabe:"},
          std::tuple{w.Label2, QPoint(40, 328), "Operandenkeller"},
          std::tuple{w.Label3, QPoint(168, 328), "Operatorenkeller"}}) {
        EXPECT_EQ(label->pos(), pos);
        EXPECT_EQ(label->text(), caption);
        EXPECT_GE(label->width(), label->sizeHint().width()); // never clipped
    }
    for (TStackGrid* grid : {w.SG_ODK, w.SG_OTK}) {
        EXPECT_EQ(grid->rowCount(), 20);
        EXPECT_EQ(grid->columnCount(), 1);
        EXPECT_EQ(grid->rowHeight(0), 20);
        EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_FALSE(grid->horizontalHeader()->isVisible());
        EXPECT_FALSE(grid->verticalHeader()->isVisible());
        // Twenty rows of 20 pixels need 400 pixels, but the grid is 150 high. With row 13 at the
        // top, rows 13 to 19 take 140 pixels, so the bottom of the stack is on show.
        EXPECT_EQ(grid->TopRow(), 13);
        EXPECT_EQ(grid->rowAt(grid->viewport()->height() - 1), 19); // the bottom row is visible
    }
}

TEST_F(CalculatorWindow, InputFieldComesFirstWithItsTextSelected) {
    EXPECT_EQ(QApplication::focusWidget(), Window->E_Eingabe);
    EXPECT_EQ(Window->E_Eingabe->selectedText(), "0");
    EXPECT_EQ(Window->E_Eingabe->nextInFocusChain(), Window->B_Plus);
    // A click on this panel therefore leaves the focus where it was, normally in the input field.
    EXPECT_EQ(Window->P_Clear->focusPolicy(), Qt::NoFocus);
}

// Enters 2 + (3 + 4) * 5 = and looks at the stacks on the way. The ")" reduces 3 + 4 to 7 while 2
// and "+" wait beneath; "*" binds tighter than "+" and goes on top of it, so the end result is 2 +
// 35 = 37.
TEST_F(CalculatorWindow, ParenthesisExampleThroughTheRealKeys) {
    TF_Taschenrechner& w = *Window;
    Type("2");
    Click(w.B_Plus);
    EXPECT_EQ(QApplication::focusWidget(), w.E_Eingabe);
    // The operand stays in the field but selected, so the next digit replaces it; unselected,
    // typing 3 would give "23".
    EXPECT_EQ(w.E_Eingabe->selectedText(), "2");
    Click(w.B_Klammerauf);
    Type("3");
    Click(w.B_Plus);
    Type("4");
    Click(w.B_Klammerzu);
    EXPECT_EQ(w.E_Eingabe->text(), "7");
    // A closed parenthesis leaves a finished value that is already on the operand stack, so no
    // digits may be added to it. The next operator enables the field again.
    EXPECT_FALSE(w.E_Eingabe->isEnabled());
    // The stacks grow upwards from row 19: the newer 7 stands in row 18 above the older 2.
    EXPECT_EQ(w.SG_ODK->CellText(18), "7");
    EXPECT_EQ(w.SG_ODK->CellText(19), "2");
    EXPECT_EQ(BottomUp(w.SG_OTK), "+");
    EXPECT_EQ(w.SG_OTK->TopRow(), 13);

    Click(w.B_Mal);
    EXPECT_TRUE(w.E_Eingabe->isEnabled());
    EXPECT_EQ(BottomUp(w.SG_ODK), "2 7");
    EXPECT_EQ(BottomUp(w.SG_OTK), "+ *");
    Type("5");
    QTest::keyClick(w.E_Eingabe, Qt::Key_Return); // Return acts as "="
    EXPECT_EQ(w.E_Eingabe->text(), "37");
    EXPECT_FALSE(w.E_Eingabe->hasSelectedText());
    EXPECT_EQ(BottomUp(w.SG_ODK), "");
    EXPECT_EQ(BottomUp(w.SG_OTK), "");
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(CalculatorWindow, EqualsDeselectsAResultThatEqualsTheShownText) {
    // "0 + =" shows the selected "0" again as the result; it must not stay selected.
    Click(Window->B_Plus);
    ASSERT_EQ(Window->E_Eingabe->selectedText(), "0");
    QTest::keyClick(Window->E_Eingabe, Qt::Key_Return);
    EXPECT_EQ(Window->E_Eingabe->text(), "0");
    EXPECT_FALSE(Window->E_Eingabe->hasSelectedText());
    // Typing proves the point: the 7 is appended to give "07", whereas a "0" still selected would
    // have been replaced, leaving "7".
    Type("7");
    EXPECT_EQ(Window->E_Eingabe->text(), "07");
}

TEST_F(CalculatorWindow, OperatorKeysWorkWithAMnemonicMarkerInTheirCaption) {
    // text() returns a caption together with its ampersand, so a plain comparison with "div" would
    // no longer match this key. The division is an integer one: 7 div 2 gives 3.
    Window->B_Durch->setText(QStringLiteral("&div"));
    Type("7");
    Click(Window->B_Durch);
    Type("2");
    Click(Window->B_Gleich);
    EXPECT_EQ(Window->E_Eingabe->text(), "3");
    EXPECT_TRUE(Errors.isEmpty());
}

// The field repaints only its text area when its text, selection or cursor changes; what the
// screen shows of it is still what a repaint of the whole window draws.
TEST_F(CalculatorWindow, FieldOnScreenIsWhatTheWholeWindowDraws) {
    TF_Taschenrechner& w = *Window;
    const auto field = [&] {
        // Pending paints have to reach the screen before it is grabbed, or the picture would show
        // the state before the step.
        QApplication::processEvents();
        const QImage screen = w.screen()->grabWindow(w.winId()).toImage();
        return screen.copy(w.E_Eingabe->geometry()).convertToFormat(QImage::Format_RGB32);
    };
    // The steps run in this order and each starts from the text, focus and enabled state the one
    // before it left.
    const struct {
        const char* Step;
        std::function<void()> Action;
    } steps[] = {
        {"digits", [&] { Type("12345678901234567890123"); }}, // scrolls the text
        {"cursor home", [&] { QTest::keyClick(w.E_Eingabe, Qt::Key_Home); }},
        {"selection", [&] { QTest::keyClick(w.E_Eingabe, Qt::Key_End, Qt::ShiftModifier); }},
        {"selection deleted", [&] { QTest::keyClick(w.E_Eingabe, Qt::Key_Delete); }},
        {"long result",
         [&] {
             Type("3^2147483647");
             QTest::keyClick(w.E_Eingabe, Qt::Key_Return);
         }},
        {"short result", [&] { Type("2+3="); }},
        {"text with the focus at a key",
         [&] {
             w.B_Plus->setFocus();
             // Called only to get the focus change painted, so that the new text is a separate
             // repaint of a field without the focus.
             field();
             w.E_Eingabe->setText("77");
         }},
        {"disabled by )",
         [&] {
             QTest::keyClick(w.E_Eingabe, Qt::Key_Escape);
             // Only the inner parenthesis is closed. The outer one is left for the ")" of the next
             // step, which turns 9 into 10 while the field is disabled.
             Type("(1+(4+5)");
         }},
        {"text while disabled", [&] { Click(w.B_Klammerzu); }},
        {"enabled again",
         [&] {
             Click(w.B_Mal);
             Type("7");
         }},
    };
    for (const auto& step : steps) {
        step.Action();
        const QImage shown = field();
        // The first picture holds what the partial repaints left behind. This marks the whole
        // window for painting, so any stale pixel shows up as a difference from the second
        // picture.
        w.update();
        EXPECT_EQ(shown, field()) << step.Step;
    }
    // The field's own style draws its frame as the application's does.
    QStyleOptionFrame frame;
    frame.initFrom(w.E_Eingabe);
    frame.lineWidth = 1;
    // Set by hand because initFrom copies the field's present state, and the focus may be
    // elsewhere after the steps above.
    frame.state |= QStyle::State_HasFocus;
    const auto panel = [&](const QStyle* style) {
        QImage picture(frame.rect.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, w.E_Eingabe);
        return picture;
    };
    // Without this check the next one could compare a style with itself and prove nothing.
    EXPECT_NE(w.E_Eingabe->style(), QApplication::style());
    EXPECT_EQ(panel(w.E_Eingabe->style()), panel(QApplication::style()));
}

TEST_F(CalculatorWindow, EqualsLeavesTheFocusOnItsKey) {
    Type("6");
    Click(Window->B_Potenz);
    Type("2");
    Click(Window->B_Gleich);
    EXPECT_EQ(Window->E_Eingabe->text(), "36");
    // The operator keys, by contrast, hand the focus back to the input field.
    EXPECT_EQ(QApplication::focusWidget(), Window->B_Gleich);
}

TEST_F(CalculatorWindow, ErrorsAreShownAndTheGridsKeepTheLastPicture) {
    TF_Taschenrechner& w = *Window;
    Type("5");
    Click(w.B_Durch);
    Type("0");
    Click(w.B_Gleich);
    ASSERT_EQ(Errors, QStringList{"Division durch Null"});
    EXPECT_EQ(w.E_Eingabe->text(), "0");
    // The error empties both stacks, but the grids are not redrawn: they still show the 5 and the
    // "div" from before the 0 was entered.
    EXPECT_TRUE(w.Calculator().ODK().IsEmpty());
    EXPECT_TRUE(w.Calculator().OTK().IsEmpty());
    EXPECT_EQ(BottomUp(w.SG_ODK), "5");
    EXPECT_EQ(BottomUp(w.SG_OTK), "div");

    // A text beyond Windows-1252's digits is named in the message as it was typed.
    Window->E_Eingabe->clear();
    // The event is built by hand so that it carries its text directly; the bytes C3 A4 are the
    // UTF-8 form of "ä".
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier,
                     QString::fromUtf8("\xC3\xA4"));
    QApplication::sendEvent(Window->E_Eingabe, &umlaut);
    Click(w.B_Minus);
    Type("1");
    Click(w.B_Gleich);
    // The whole entry "ä - 1 =" adds just one message to the one from the division.
    ASSERT_EQ(Errors.size(), 2);
    EXPECT_EQ(Errors[1], QString::fromUtf8("'\xC3\xA4' ist kein g\xC3\xBCltiger Integerwert"));
}

TEST_F(CalculatorWindow, PanelsClearByMouse) {
    TF_Taschenrechner& w = *Window;
    Type("8");
    Click(w.B_Plus);
    Click(w.B_Klammerauf);
    // "C" resets only the number being entered. The stacks keep 8 and "+ (" until "CE" empties
    // them further down.
    Click(w.P_Clear);
    EXPECT_EQ(w.E_Eingabe->text(), "0");
    EXPECT_EQ(BottomUp(w.SG_ODK), "8");
    EXPECT_EQ(BottomUp(w.SG_OTK), "+ (");
    // The panel takes no focus, and the selected "0" gives way to the next number typed.
    EXPECT_EQ(QApplication::focusWidget(), w.E_Eingabe);
    Type("5");
    EXPECT_EQ(w.E_Eingabe->text(), "5");
    Click(w.P_ClearAll);
    EXPECT_EQ(BottomUp(w.SG_ODK), "");
    EXPECT_EQ(BottomUp(w.SG_OTK), "");
    EXPECT_TRUE(w.E_Eingabe->isEnabled());
}

TEST_F(CalculatorWindow, PanelsArePressableThroughAccessibility) {
    TF_Taschenrechner& w = *Window;
    Type("8");
    Click(w.B_Plus);
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(w.P_ClearAll);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->role(), QAccessible::Button);
    EXPECT_EQ(panel->text(QAccessible::Name), "CE");
    ASSERT_NE(panel->actionInterface(), nullptr);
    QSignalSpy clicked(w.P_ClearAll, &QAbstractButton::clicked);
    panel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press may emit the signal at once or only from the event loop. If it came at once,
    // wait() sees no further signal and returns false, so the count decides.
    ASSERT_TRUE(clicked.wait(1000) || clicked.count() == 1);
    EXPECT_EQ(BottomUp(w.SG_ODK), "");
    EXPECT_EQ(BottomUp(w.SG_OTK), "");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.P_Clear)->text(QAccessible::Name), "C");
}

TEST_F(CalculatorWindow, GridCellsAreExposedToAccessibility) {
    Type("4");
    Click(Window->B_Mal);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Window->SG_ODK);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->text(QAccessible::Name), "Operandenkeller");
    ASSERT_NE(grid->tableInterface(), nullptr);
    // The only operand lies at the bottom of the stack, which is row 19 of the 20.
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(19, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "4");
}

TEST_F(CalculatorWindow, DeepStacksGrowTheGridAndShowTheTop) {
    TF_Taschenrechner& w = *Window;
    // Each round pushes one operand and two operators, and the open parenthesis keeps the "+"
    // before it from being reduced. After 22 rounds there are 22 operands and 44 operators, more
    // than the 20 rows the grids start with.
    for (int i = 0; i < 22; ++i) {
        Type("1");
        Click(w.B_Plus);
        Click(w.B_Klammerauf);
    }
    EXPECT_EQ(w.SG_ODK->rowCount(), 22);
    EXPECT_EQ(w.SG_OTK->rowCount(), 44);
    // The newest entry now sits in row 0, so the view has to scroll up to it; added rows keep the
    // height of the first ones.
    EXPECT_EQ(w.SG_OTK->TopRow(), 0);
    EXPECT_EQ(w.SG_OTK->CellText(0), "(");
    EXPECT_EQ(w.SG_OTK->rowHeight(43), 20);
}

} // namespace
