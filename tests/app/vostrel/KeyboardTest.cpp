#include "MainWindowFixture.h"
#include "PanelWidgets.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

namespace {

// The learner at the keyboard alone, and at the mouse for comparison, on the real window.
class KeyboardTest : public MainWindowTest {
protected:
    void StartActive() {
        Start();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    QWidget* Focus() { return QApplication::focusWidget(); }
    void Key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QWidget* w = Focus() != nullptr ? Focus() : Window.get();
        QTest::keyClick(w, k, m);
    }
    void Type(const char* text) { QTest::keyClicks(Focus(), QString::fromLatin1(text)); }
    // Tab until the widget has the focus, as a learner would; fails after a full round.
    void TabTo(QWidget* target) {
        for (int n = 0; n < 400 && Focus() != target; ++n)
            Key(Qt::Key_Tab);
        ASSERT_EQ(Focus(), target) << target->objectName().toStdString();
    }
    QWidget* HeadOf(int head) { return Canvas().Head(head); }
    // Enter on a focused head, picking the entry of that text from the list it opens.
    void ChooseTarget(int head, const std::string& entry) {
        TabTo(HeadOf(head));
        Dialogs.HeadTargetAnswers.push_back(entry);
        Key(Qt::Key_Return);
    }
    void SaveAs(const char* name) {
        Dialogs.SaveAnswers.push_back(PathIn(name));
        Window->Speichernunter1->trigger();
    }
    QByteArray File(const char* name) {
        QFile f(QString::fromStdString(PathIn(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // The mouse: clicks, and a head dragged onto a component with the button held.
    QWindow* Win() { return Window->windowHandle(); }
    QPoint InWindow(const QWidget* w) { return w->mapTo(Window.get(), w->rect().center()); }
    void DragHeadOnto(int head, int j) {
        const QPoint from = InWindow(HeadOf(head));
        const QPoint to = InWindow(Canvas().ComponentPanel(j)) + QPoint(0, 40);
        QTest::mousePress(Win(), Qt::LeftButton, {}, from);
        QTest::mouseMove(Win(), (from + to) / 2);
        QTest::mouseMove(Win(), to);
        QTest::mouseRelease(Win(), Qt::LeftButton, {}, to);
    }
    void TypeInto(int j, const char* text) {
        QTest::mouseClick(Canvas().ContentField(j), Qt::LeftButton);
        QTest::keyClicks(Canvas().ContentField(j), QString::fromLatin1(text));
    }
};

} // namespace

TEST_F(KeyboardTest, TabRunsThroughToolbarPanelsTheirControlsAndHeadsInAStableOrder) {
    StartActive();
    Click(Bar().SB_Anf);
    Plus(1);
    const QList<QWidget*> expected = {Bar().SB_Anf,
                                      Canvas().PointerPanel(1),
                                      Canvas().PlusButton(1),
                                      Canvas().PointerDot(1),
                                      Canvas().MinusButton(1),
                                      HeadOf(PointerHeadIndex(1)),
                                      Canvas().ComponentPanel(1),
                                      Canvas().ContentField(1),
                                      Canvas().SuccessorDot(1, 1),
                                      HeadOf(SuccessorHeadIndex(1, 1))};
    Bar().SB_Neu->setFocus(Qt::TabFocusReason);
    QList<QWidget*> forward;
    for (int n = 0; n < 40; ++n) {
        Key(Qt::Key_Tab);
        if (expected.contains(Focus()) && !forward.contains(Focus()))
            forward << Focus();
    }
    EXPECT_EQ(forward, expected);
    // The focused toolbar button carries a visible frame.
    TabTo(Bar().SB_Anf);
    ASSERT_TRUE(Bar().FocusMark()->isVisible());
    EXPECT_EQ(Bar().FocusMark()->geometry(), Bar().SB_Anf->geometry());
    TabTo(Canvas().PointerPanel(1));
    EXPECT_FALSE(Bar().FocusMark()->isVisible());
    // Shift+Tab walks the same way back.
    TabTo(HeadOf(SuccessorHeadIndex(1, 1)));
    QList<QWidget*> backward{Focus()};
    for (int n = 0; n < 8; ++n) {
        Key(Qt::Key_Backtab);
        backward.prepend(Focus());
    }
    EXPECT_EQ(backward, expected.mid(1));
}

// The kind buttons as a toolbar's radio group: a switch asks to save and resets the model, so
// only Space makes it; Tab enters at the kind in force however it was chosen.
TEST_F(KeyboardTest, KindButtonsAreEnteredAtTheCheckedOneAndArrowsOnlyMoveTheFocus) {
    StartActive();
    const auto tabIntoKinds = [this] {
        Bar().SB_Hilf3->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Tab);
        return Focus();
    };
    EXPECT_EQ(tabIntoKinds(), Bar().SB_NoTyp);
    Click(Bar().SB_Liste);
    EXPECT_EQ(tabIntoKinds(), Bar().SB_Liste);
    Window->MI_Baum->trigger();
    ASSERT_EQ(tabIntoKinds(), Bar().SB_Baum);
    Plus(1);
    const TModelState built = Model();
    Bar().SB_Baum->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(Focus(), Bar().SB_Queue);
    Key(Qt::Key_Left);
    EXPECT_EQ(Focus(), Bar().SB_Liste);
    EXPECT_TRUE(Bar().SB_Baum->isChecked());
    EXPECT_FALSE(StatesDiffer(Model(), built));
    // Leaving the group hands the tab stop back to the kind in force.
    Key(Qt::Key_Tab);
    EXPECT_EQ(tabIntoKinds(), Bar().SB_Baum);
}

TEST_F(KeyboardTest, ArrowKeysMoveAFocusedPanelByOneGridStepAndCtrlItsStructure) {
    StartActive();
    Click(Bar().SB_Anf);
    Plus(1);
    const TModelState start = Model();
    TabTo(Canvas().PointerPanel(1));
    // One grid step to the right; like a drag, the move puts the panel on the grid, here from
    // y = 35 to 30.
    ASSERT_EQ(start.Pointer(1).Y, 35);
    Key(Qt::Key_Right);
    EXPECT_EQ(Model().Pointer(1).X, start.Pointer(1).X + 10);
    EXPECT_EQ(Model().Pointer(1).Y, 30);
    EXPECT_EQ(Model().Component(1).X, start.Component(1).X);
    EXPECT_EQ(Canvas().PointerPanel(1)->pos(), QPoint(Model().Pointer(1).X, 30));
    EXPECT_EQ(Focus(), Canvas().PointerPanel(1));
    // With Ctrl the structure moves along.
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Model().Pointer(1).Y, 40);
    EXPECT_EQ(Model().Component(1).Y, start.Component(1).Y + 10);
    // Each key is one step of its own.
    for (int n = 0; n < 2; ++n)
        Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(StatesDiffer(Model(), start));
}

TEST_F(KeyboardTest, PlusMinusAndTheContentFieldFromTheFocusedPanel) {
    StartActive();
    Click(Bar().SB_Anf);
    TabTo(Canvas().PointerPanel(1));
    Key(Qt::Key_Plus);
    ASSERT_EQ(Model().Pointer(1).Target, 1);
    // The new component's field takes the keys; Escape leads back to its panel.
    EXPECT_EQ(Focus(), Canvas().ContentField(1));
    Type("Mittelwert");
    EXPECT_EQ(Model().Component(1).Content.Str(), "Mittelwert");
    Key(Qt::Key_Escape);
    EXPECT_EQ(Focus(), Canvas().ComponentPanel(1));
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Canvas().ContentField(1));
    TabTo(Canvas().PointerPanel(1));
    Key(Qt::Key_Minus);
    EXPECT_EQ(Model().Component(1).InUse, 0);
    EXPECT_EQ(Model().Pointer(1).Target, RefUndefined);
    // The dot, with the space bar, as a click.
    TabTo(Canvas().PointerDot(1));
    Key(Qt::Key_Space);
    EXPECT_EQ(Model().Pointer(1).Target, RefNil);
}

TEST_F(KeyboardTest, EnterOnAHeadOffersTheDragsTargetsAndChoosingIsTheDrop) {
    StartActive();
    Click(Bar().SB_Anf);
    Click(Bar().SB_End);
    Plus(1);
    Plus(2);
    Plus(2); // component 2 is lost now: no target for a drag
    const int head = PointerHeadIndex(1);
    ChooseTarget(head, "Komponente 3");
    ASSERT_EQ(Dialogs.HeadTargetLists.size(), 1u);
    EXPECT_EQ(Dialogs.HeadTargetLists[0],
              (std::vector<std::string>{"Komponente 1", "Komponente 3", "NIL", "undefiniert"}));
    EXPECT_EQ(Model().Pointer(1).Target, 3);
    EXPECT_EQ(Canvas().Head(head)->pos(),
              QPoint(Model().Component(3).X - 13, Model().Component(3).Y + 36));
    EXPECT_EQ(Window->LastStepText().toStdString(),
              "Zeiger_1 zeigt jetzt auf Komponente 3. Komponente 1 ist jetzt verloren.");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Model().Pointer(1).Target, 1);
    EXPECT_EQ(Focus(), Canvas().Head(head)) << "the focus stays on the head";

    // Closing the list changes nothing; a head that cannot be picked up opens none.
    const TModelState before = Model();
    Dialogs.HeadTargetAnswers.push_back(std::nullopt);
    Key(Qt::Key_Return);
    EXPECT_FALSE(StatesDiffer(Model(), before));
    ChooseTarget(SuccessorHeadIndex(1, 1), "undefiniert");
    EXPECT_EQ(Model().Successor(1, 1), RefUndefined);
    Dialogs.HeadTargetAnswers.clear();
    TabTo(HeadOf(SuccessorHeadIndex(2, 1)));
    Key(Qt::Key_Return);
    EXPECT_EQ(Dialogs.HeadTargetLists.size(), 3u);
    EXPECT_NE(Window->LastStepText().indexOf(QStringLiteral("kann nicht bewegt werden")), -1);
}

TEST_F(KeyboardTest, AListAndATreeBuiltByKeyboardAloneSaveAsTheSameModelsMadeByMouse) {
    struct TBuild {
        const char* Name;
        std::function<void()> Keyboard;
        std::function<void()> Mouse;
    };
    // A list "A" -> "B" from pointers 1 and 2; a tree 5 with children 3 (left) and 8 (right),
    // made with the helper pointers 4 and 5, which end at NIL.
    const TBuild builds[] = {
        {"list",
         [this] {
             TabTo(Bar().SB_Anf);
             Key(Qt::Key_Space);
             TabTo(Bar().SB_End);
             Key(Qt::Key_Space);
             TabTo(Canvas().PointerPanel(1));
             Key(Qt::Key_Plus);
             Type("A");
             TabTo(Canvas().PointerPanel(2));
             Key(Qt::Key_Plus);
             Type("B");
             ChooseTarget(SuccessorHeadIndex(1, 1), "Komponente 2 (Inhalt B)");
             ChooseTarget(SuccessorHeadIndex(2, 1), "NIL");
         },
         [this] {
             Click(Bar().SB_Anf);
             Click(Bar().SB_End);
             Plus(1);
             TypeInto(1, "A");
             Plus(2);
             TypeInto(2, "B");
             DragHeadOnto(SuccessorHeadIndex(1, 1), 2);
             QTest::mouseClick(Canvas().SuccessorDot(2, 1), Qt::LeftButton);
         }},
        {"tree",
         [this] {
             TabTo(Bar().SB_NoTyp);
             for (int n = 0; n < 4; ++n)
                 Key(Qt::Key_Left);
             Key(Qt::Key_Space);
             for (QToolButton* b : {Bar().SB_Hilf1, Bar().SB_Hilf2}) {
                 TabTo(b);
                 Key(Qt::Key_Space);
             }
             TabTo(Canvas().PointerPanel(1));
             Key(Qt::Key_Plus);
             Type("5");
             TabTo(Canvas().PointerPanel(4));
             Key(Qt::Key_Plus);
             Type("3");
             TabTo(Canvas().PointerPanel(5));
             Key(Qt::Key_Plus);
             Type("8");
             ChooseTarget(SuccessorHeadIndex(1, 2), "Komponente 2 (Inhalt 3)");
             ChooseTarget(SuccessorHeadIndex(1, 1), "Komponente 3 (Inhalt 8)");
             for (int j : {2, 3})
                 for (int f : {1, 2})
                     ChooseTarget(SuccessorHeadIndex(j, f), "NIL");
             for (int i : {4, 5}) {
                 TabTo(Canvas().PointerDot(i));
                 Key(Qt::Key_Space);
             }
         },
         [this] {
             Click(Bar().SB_Baum);
             Click(Bar().SB_Hilf1);
             Click(Bar().SB_Hilf2);
             Plus(1);
             TypeInto(1, "5");
             Plus(4);
             TypeInto(2, "3");
             Plus(5);
             TypeInto(3, "8");
             DragHeadOnto(SuccessorHeadIndex(1, 2), 2);
             DragHeadOnto(SuccessorHeadIndex(1, 1), 3);
             // The children's dots answer while the helpers still hold them.
             for (int j : {2, 3})
                 for (int f : {1, 2})
                     QTest::mouseClick(Canvas().SuccessorDot(j, f), Qt::LeftButton);
             for (int i : {4, 5})
                 QTest::mouseClick(Canvas().PointerDot(i), Qt::LeftButton);
         }},
    };
    for (const TBuild& b : builds) {
        SCOPED_TRACE(b.Name);
        StartActive();
        b.Mouse();
        SaveAs("mouse.zgr");
        const TModelState byMouse = Model();
        Window.reset();
        StartActive();
        b.Keyboard();
        SaveAs("keyboard.zgr");
        EXPECT_FALSE(StatesDiffer(Model(), byMouse));
        EXPECT_EQ(File("keyboard.zgr"), File("mouse.zgr"));
        Window.reset();
    }
}

TEST_F(KeyboardTest, AFocusedHeadThatGoesHandsTheFocusToTheCanvas) {
    StartActive();
    Click(Bar().SB_Anf);
    Click(Bar().SB_End);
    Plus(1);
    Plus(2);
    TabTo(HeadOf(SuccessorHeadIndex(1, 1)));
    // Undoing the "+" of pointer 2 leaves component 1; undoing that of pointer 1 takes it away.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Model().Component(1).InUse, 0);
    EXPECT_EQ(Focus(), &Canvas()) << "not on to another component's field";
    Type("x");
    EXPECT_TRUE(Model().Component(2).Content.Empty());
}

// The memory table is one stop of the Tab chain; inside it the arrows move, and the cell they
// are on is framed.
TEST_F(KeyboardTest, TabEntersTheMemoryTableOnceArrowsMoveInsideAndTheCellIsMarked) {
    StartActive();
    Window->Speicher1->trigger();
    QTableWidget* grid = Canvas().MemoryGrid();
    QWidget* panel = grid->parentWidget();
    TabTo(grid);
    const QModelIndex start = grid->currentIndex();
    ASSERT_TRUE(start.isValid());
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex().row(), start.row() + 1);
    EXPECT_EQ(grid->currentIndex().column(), start.column() + 1);

    // Framed while the table has the keyboard, not otherwise.
    const QRect cell = grid->visualRect(grid->currentIndex());
    const QImage focused = grid->viewport()->grab(cell).toImage();
    panel->setFocus();
    const QImage unfocused = grid->viewport()->grab(cell).toImage();
    EXPECT_NE(focused, unfocused);
    EXPECT_EQ(focused.pixelColor(0, cell.height() / 2), QColor(Qt::black));

    // Out again with each of the keys that leave it, and no further key is kept inside.
    struct TLeave {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        QWidget* To; // nullptr: anywhere but the table
    };
    const TLeave leaves[] = {{Qt::Key_Tab, {}, nullptr},
                             {Qt::Key_Backtab, Qt::ShiftModifier, panel},
                             {Qt::Key_Tab, Qt::ControlModifier, nullptr},
                             {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, panel},
                             {Qt::Key_Escape, {}, panel}};
    for (const TLeave& l : leaves) {
        grid->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focus(), grid);
        Key(l.Key, l.Mods);
        EXPECT_NE(Focus(), grid) << l.Key << " " << l.Mods;
        if (l.To != nullptr) {
            EXPECT_EQ(Focus(), l.To) << l.Key;
        }
    }
}
