/*
 * Plays the operations menu of the pointer panels from the mouse press to the redrawn canvas. A
 * test picks a data structure with Kind, may write cells and pointers straight into the model,
 * queues the answers for the input dialog and then calls Choose, which opens the menu and clicks
 * an item. The operation runs to its end within that click, so the model, the canvas, the recorded
 * prompts and the messages can be checked right after it. Kind has to come before any direct
 * writing because it starts a new model.
 */
#include "MainWindowFixture.h"
#include "settings/Availability.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QWindow>

#include <functional>

namespace {

// The operations menu with the real mouse: a right click on a pointer panel, a click on the item
// in the popup, the scripted input dialog and messages.
class OperationsWindowTest : public MainWindowTest {
protected:
    // Mouse events go to the native window and not to a widget, so Qt itself has to find the panel
    // under the point, as it does for a real click.
    QWindow* Win() { return Window->windowHandle(); }
    TModelState& M() { return Window->Editor.Model; }
    // A point of pointer panel i beside its buttons and dot.
    QPoint OnPanel(int i) {
        // A spot 5 pixels from the right edge and 3 from the bottom edge of the panel, translated
        // to window coordinates because the events are sent to the window.
        const QWidget* p = Canvas().PointerPanel(i);
        return p->mapTo(Window.get(), QPoint(p->width() - 5, p->height() - 3));
    }
    QMenu* Menu() { return Window->PM_Operationen; }
    // Looks up by object name, not by the visible text; null when the menu has no such item.
    QAction* Item(const char* name) {
        return Menu()->findChild<QAction*>(QString::fromLatin1(name));
    }

    // Right-clicks pointer panel i and picks the item from the menu that opens.
    void Choose(int i, const char* name) {
        // Answers must be queued before the call, since the item's dialogs are asked for during
        // the click. The checks show in turn that the menu opened, that the item exists and is
        // offered for the current kind, and that the menu closed again. A failed ASSERT leaves
        // only this helper, and the test itself goes on.
        const QPoint at = OnPanel(i);
        QTest::mouseMove(Win(), at);
        QTest::mousePress(Win(), Qt::RightButton, {}, at);
        QTest::mouseRelease(Win(), Qt::RightButton, {}, at);
        ASSERT_TRUE(Menu()->isVisible()) << name;
        QAction* a = Item(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isVisible()) << name;
        QTest::mouseClick(Menu(), Qt::LeftButton, {}, Menu()->actionGeometry(a).center());
        ASSERT_FALSE(Menu()->isVisible()) << name;
    }

    // A fresh model of the kind chosen through its toolbar button, with pointers 4 and 5 shown
    // as well.
    void Kind(QAbstractButton* b) {
        Click(b);
        // Must come before Neu1Click, which would otherwise meet unsaved changes and ask about
        // them.
        MarkSaved(Window->Editor.History, M());
        Window->Neu1Click();
        for (const int i : {4, 5})
            M().Pointer(i).InUse = 1;
        // The pointers were set behind the window's back; without a refresh their panels would not
        // be there to be clicked.
        Window->RefreshView();
    }
    // Fills cell j directly, with no undo step and no redraw; call RefreshView if the screen has
    // to show it. Cells are set side by side by number: j = 1 gives X = 280, j = 3 gives X = 440.
    void Put(int j, const char* content, TComponentRef s1 = RefNil, TComponentRef s2 = RefNil) {
        TComponentCell& c = M().Component(j);
        c.InUse = 1;
        c.Content = content;
        c.Successors = {s1, s2};
        c.X = static_cast<std::int16_t>(200 + 80 * j);
        c.Y = 300;
    }
    std::string Field(int j) { return Canvas().ContentField(j)->text().toStdString(); }
};

} // namespace

TEST_F(OperationsWindowTest, TreeBuiltThroughTheMenuShowsOnTheScreenAndUndoes) {
    Start();
    Kind(Bar().SB_Baum);
    // Used up in this order by the three items that ask for a text: the leaf, then the two
    // insertions.
    Dialogs.InputAnswers = {"42", "12345678901234", "7"};
    Choose(1, "ErzeugeBlatt1");
    ASSERT_EQ(Dialogs.Inputs.size(), 1u);
    EXPECT_EQ(Dialogs.Inputs[0].Prompt, "Wie soll der Blattinhalt lauten?");
    const int proposal = std::stoi(Dialogs.Inputs[0].Default);
    // The proposed content is a number from 0 to 99; std::stoi throws if it is no number at all.
    EXPECT_TRUE(proposal >= 0 && proposal <= 99) << Dialogs.Inputs[0].Default;
    ASSERT_EQ(M().Pointer(1).Target, 1);
    EXPECT_TRUE(Canvas().ComponentPanel(1)->isVisible());
    EXPECT_EQ(Field(1), "42");

    // The search-tree insertion cuts the text and hangs it right of 42, arranged.
    Choose(1, "SuchEinfgen1");
    EXPECT_EQ(Dialogs.Inputs[1].Prompt,
              "Wie soll der Inhalt des einzuf\xFCgenden Elementes lauten?");
    // Successor 1 is the right child and 2 the left. The values are compared as numbers: as texts,
    // "1234567890" would come before "42" and "7" after it, which would swap the sides.
    ASSERT_EQ(M().Successor(1, 1), 2);
    EXPECT_EQ(Field(2), "1234567890");
    // The child of the root is set a quarter of the window's width to the side and 80 pixels down.
    const int w = Window->frameGeometry().width();
    EXPECT_EQ(Canvas().ComponentPanel(2)->pos(),
              QPoint(M().Component(1).X + w / 4, M().Component(1).Y + 80));
    Choose(1, "SuchEinfgen1"); // 7 goes left
    ASSERT_EQ(M().Successor(1, 2), 3);

    Choose(1, "InorderAusgabe1");
    // Left subtree, root, right subtree, hence ascending order. The text arrives among the
    // messages shown at the screen's origin, not among the ordinary ones.
    EXPECT_EQ(Dialogs.OriginMessages,
              std::vector<std::string>{"Die Inorder-Ausgabe lautet:\r7 | 42 | 1234567890"});

    Choose(1, "Rechtsrotation1");
    // The left child, component 3, becomes the root, and the old root hangs to its right.
    EXPECT_EQ(M().Pointer(1).Target, 3);
    EXPECT_EQ(M().Successor(3, 1), 1);
    Click(Bar().SB_Undo);
    EXPECT_EQ(M().Pointer(1).Target, 1);
    // Component 3 was a leaf before the rotation, so its right link has to be nil again.
    EXPECT_EQ(M().Successor(3, 1), RefNil);
    EXPECT_TRUE(Dialogs.Messages.empty());
    // Nothing left over means that the dialog opened exactly as often as planned.
    EXPECT_TRUE(Dialogs.InputAnswers.empty());
}

// The root goes below the pointer near the left edge; the left half of the tree, arranged, would
// lie outside the window: the whole tree is moved right just far enough, its shape kept.
TEST_F(OperationsWindowTest, ASearchTreeArrangedNearTheLeftEdgeIsShiftedIntoView) {
    Start();
    Kind(Bar().SB_Baum);
    // The order fixes the shape: 30 and 70 go below 50, then 20 and 40 below 30.
    for (const char* n : {"50", "30", "70", "20", "40"}) {
        Dialogs.InputAnswers.push_back(std::string(n));
        Choose(1, "SuchEinfgen1");
    }
    const auto at = [&](int j) { return Canvas().ComponentPanel(j)->pos(); };
    const int w = Window->frameGeometry().width();
    // 50 is component 1; 30, 70, 20, 40 are 2, 3, 4, 5.
    EXPECT_EQ(at(2), at(1) + QPoint(-w / 4, 80));
    // The sideways distance halves with each level: w / 4 below the root, w / 8 one level further
    // down.
    EXPECT_EQ(at(3), at(1) + QPoint(w / 4, 80));
    EXPECT_EQ(at(4), at(2) + QPoint(-w / 8, 80));
    EXPECT_EQ(at(5), at(2) + QPoint(w / 8, 80));
    // The leftmost node touches the edge exactly, so the shift was no larger than needed. With w =
    // 800, component 4 is 200 + 100 pixels left of the root, which puts the root at x = 300.
    EXPECT_EQ(at(4).x(), 0);
    EXPECT_GE(at(1).y(), 0);
}

// The 16th insertion keeps its result (the new leaf's place undefined) and the status line says
// that no component was free.
TEST_F(OperationsWindowTest, AnInsertionIntoAFullMemorySaysSo) {
    Start();
    Kind(Bar().SB_Baum);
    // Ascending numbers always go to the right, so the tree is a chain in which component n holds
    // n. The last number finds all cells in use and would have to hang to the right of component
    // 15.
    for (int n = 1; n <= ComponentCount + 1; ++n) {
        Dialogs.InputAnswers.push_back(std::to_string(n));
        Choose(1, "SuchEinfgen1");
    }
    EXPECT_EQ(M().Successor(15, 1), RefUndefined);
    const std::string told = Window->LastStepText().toStdString();
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with this sentence; the note about the full memory may follow anywhere.
    EXPECT_EQ(told.rfind("Komponente 15, Rechts ist jetzt undefiniert.", 0), 0u) << told;
    EXPECT_NE(told.find("Keine freie Komponente mehr"), std::string::npos) << told;
}

TEST_F(OperationsWindowTest, HandlerFlowsWithScriptedAnswers) {
    struct TCase {
        const char* Name;
        QToolButton* TToolbar::*KindButton;
        std::function<void()> Setup;
        int Panel;
        const char* Item;
        // Left empty, it means Cancel for an item that asks for a text, and simply no dialog for
        // the others.
        std::optional<std::string> Answer; // the input dialog's answer, when it opens
        std::vector<std::string> Messages;
        std::function<void()> Check;
    };
    const TCase cases[] = {
        {"cancelled leaf: nothing changes, the screen still follows the model",
         &TToolbar::SB_Baum,
         [this] {
             Put(1, "alt");
             M().Pointer(1).Target = 1;
             Window->RefreshView();
             // Changed after the refresh, so "neu" can reach the field only if the cancelled
             // operation redraws the view.
             M().Component(1).Content = "neu"; // not yet on the screen
         },
         1,
         "ErzeugeBlatt1",
         std::nullopt,
         {},
         [this] {
             EXPECT_EQ(M().Pointer(1).Target, 1);
             // Cancelling must not have taken a cell for the new leaf.
             EXPECT_EQ(M().Component(2).InUse, 0);
             EXPECT_EQ(Field(1), "neu");
         }},
        {"14 characters are stored as 10",
         &TToolbar::SB_Baum,
         [this] {
             Put(3, "");
             M().Pointer(5).Target = 3;
         },
         5,
         "BelegeWurzelinhalt1",
         "abcdefghijklmn",
         {},
         [this] { EXPECT_EQ(Field(3), "abcdefghij"); }},
        {"an empty text is a content",
         &TToolbar::SB_Liste,
         [this] {
             // The old content is not empty, so the check can tell an accepted empty answer from a
             // cancelled one.
             Put(2, "voll");
             M().Pointer(4).Target = 2;
         },
         4,
         "BelegeInhalt1",
         "",
         {},
         [this] { EXPECT_EQ(M().Component(2).Content.Str(), ""); }},
        {"full heap: the stack stays as it is",
         &TToolbar::SB_Stack,
         [this] {
             // With all cells in use, the push finds none for the new element.
             for (int j = 1; j <= ComponentCount; ++j)
                 Put(j, "x");
             M().Pointer(1).Target = 1;
         },
         5,
         "LegeDrauf1",
         "neu",
         {},
         [this] {
             EXPECT_EQ(M().Pointer(1).Target, 1);
             // The click was on panel 5, but the stack hangs on pointer 1, and its panel ends up
             // as the active one.
             EXPECT_EQ(Window->Editor.View.ActivePanelNo, 1);
         }},
        {"nil operated pointer reads the empty content",
         &TToolbar::SB_Baum,
         [this] {
             Put(1, "7");
             M().Pointer(1).Target = 1;
             // Pointer 1 has a tree with content "7", yet the answer must be empty: this item
             // works on the pointer that was clicked.
             M().Pointer(5).Target = RefNil;
         },
         5,
         "LiesWurzel1",
         std::nullopt,
         {"Der Inhalt der Wurzel ist: \"\""},
         nullptr},
        {"undefined operated pointer is no empty tree",
         &TToolbar::SB_Baum,
         [this] { M().Pointer(4).Target = RefUndefined; },
         4,
         "Baumleer1",
         std::nullopt,
         {"FALSCH - Der Baum ist nicht leer!"},
         nullptr},
        {"queue insertion from pointer 4 appends at pointer 2, beside its panel",
         &TToolbar::SB_Queue,
         [this] {
             Put(1, "a");
             M().Pointer(1).Target = 1;
             M().Pointer(2).Target = 1;
         },
         4,
         "FgeEin1",
         "b",
         {},
         [this] {
             EXPECT_EQ(M().Successor(1, 1), 2);
             EXPECT_EQ(M().Pointer(2).Target, 2);
             // The clicked pointer only opened the menu. The old last element now links to
             // component 2, pointer 2 moves on to it, and pointer 4 stays undefined.
             EXPECT_EQ(M().Pointer(4).Target, RefUndefined);
             EXPECT_EQ(Window->Editor.View.ActivePanelNo, 2);
             // Laid out as a chain from the head.
             EXPECT_EQ(Canvas().ComponentPanel(2)->pos(),
                       QPoint(M().Component(1).X + 113, M().Component(1).Y));
         }},
        {"list insertion from pointer 5 places the element beside pointer 3",
         &TToolbar::SB_Liste,
         [this] { M().Pointer(3).Target = RefNil; },
         5,
         "Einfgen1",
         "e",
         {},
         [this] {
             // The list was empty, so the new element is the target of both pointer 1 and pointer
             // 3, while the click was on panel 5.
             const TPointerVar& p3 = M().Pointer(3);
             EXPECT_EQ(p3.Target, 1);
             EXPECT_EQ(M().Pointer(1).Target, 1);
             EXPECT_EQ(Window->Editor.View.ActivePanelNo, 3);
             EXPECT_EQ(Canvas().ComponentPanel(1)->pos(),
                       QPoint(p3.X + PointerPanelWidth + 20, p3.Y));
         }},
        {"stack test from pointer 5 reads the top",
         &TToolbar::SB_Stack,
         [this] {
             Put(1, "x");
             M().Pointer(1).Target = 1;
             // Pointer 5 is nil, but the stack is not empty: the test of the stack looks at
             // pointer 1, unlike the tree items above.
             M().Pointer(5).Target = RefNil;
         },
         5,
         "StapelLeer1",
         std::nullopt,
         {"FALSCH - Der Stapel ist nicht leer!"},
         nullptr},
        {"search-tree deletion of an absent element says so",
         &TToolbar::SB_Baum,
         [this] {
             Put(1, "7");
             M().Pointer(4).Target = 1;
         },
         4,
         "Lschen1",
         "8",
         {"Das Element existiert nicht!"},
         [this] { EXPECT_EQ(M().Component(1).InUse, 1); }},
    };
    // The table may be built before the window exists, because its lambdas hold only the fixture
    // and run later in the loop.
    Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Kind makes a new model and would wipe out what Setup writes, so it goes first.
        Kind(Bar().*c.KindButton);
        c.Setup();
        Dialogs.Inputs.clear();
        Dialogs.Messages.clear();
        if (c.Answer)
            Dialogs.InputAnswers.push_back(*c.Answer);
        // The item's own entry decides whether a dialog is due, so a case cannot claim one by
        // mistake. If one is due and the case has no answer, a Cancel is queued.
        const bool input = FindOperationItem(c.Item)->Pattern == TPattern::ChangeWithInput;
        if (input && !c.Answer)
            Dialogs.InputAnswers.push_back(std::nullopt);
        Choose(c.Panel, c.Item);
        EXPECT_EQ(Dialogs.Inputs.size(), input ? 1u : 0u);
        // The queued answer must have been taken, or it would be handed to the next case.
        EXPECT_TRUE(Dialogs.InputAnswers.empty());
        EXPECT_EQ(Dialogs.Messages, c.Messages);
        // Cases whose whole result is the message have no check of their own.
        if (c.Check)
            c.Check();
        // Discard the model without the question for unsaved changes.
        MarkSaved(Window->Editor.History, M());
    }
    EXPECT_TRUE(Dialogs.OriginMessages.empty());
}

TEST_F(OperationsWindowTest, PressesAndKeysChooseThePointerOfTheMenu) {
    Start();
    Kind(Bar().SB_Baum);
    // Nil means an empty tree, while pointer 1 gets one with a single node below; the two then
    // give different answers in the menu.
    M().Pointer(4).Target = RefNil;
    Window->RefreshView();

    // A right press on a component panel makes it the active panel; no menu opens there.
    Put(1, "7");
    M().Pointer(1).Target = 1;
    Window->RefreshView();
    const QWidget* k1 = Canvas().ComponentPanel(1);
    const QPoint onK1 = k1->mapTo(Window.get(), QPoint(k1->width() - 4, k1->height() - 4));
    // Cleared so that the 1 expected next can only come from the press.
    Window->Editor.View.ActivePanelNo = 0;
    QTest::mousePress(Win(), Qt::RightButton, {}, onK1);
    EXPECT_EQ(Window->Editor.View.ActivePanelNo, 1);
    // Number 1 alone would fit pointer panel 1 as well; this flag tells the two apart.
    EXPECT_FALSE(Window->Editor.View.ActivePanelIsPointer);
    QTest::mouseRelease(Win(), Qt::RightButton, {}, onK1);
    EXPECT_FALSE(Menu()->isVisible());

    // The context-menu key and Shift+F10 on a panel's button that has the focus.
    Window->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the loop below depends on
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    struct TKey {
        int Pointer;
        QKeyCombination Key;
    };
    for (const TKey k : {TKey{4, QKeyCombination(Qt::Key_Menu)},
                         TKey{1, QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)}}) {
        QAbstractButton* plus = Canvas().PlusButton(k.Pointer);
        plus->setFocus();
        ASSERT_TRUE(plus->hasFocus());
        // No mouse is involved here, so the pointer has to be found from the focused button.
        QTest::keyClick(plus, k.Key.key(), k.Key.keyboardModifiers());
        ASSERT_TRUE(Menu()->isVisible()) << k.Pointer;
        EXPECT_EQ(Window->Editor.View.ActivePanelNo, k.Pointer);
        EXPECT_TRUE(Window->Editor.View.ActivePanelIsPointer);
        // Choosing from the keyboard runs the item for that pointer.
        Menu()->setActiveAction(Item("Baumleer1"));
        QTest::keyClick(Menu(), Qt::Key_Return);
        EXPECT_FALSE(Menu()->isVisible());
    }
    // One message for each key, in the order of the loop: pointer 4 is nil and pointer 1 has a
    // node, so both were asked about their own tree.
    EXPECT_EQ(Dialogs.Messages, (std::vector<std::string>{"WAHR - Der Baum ist leer!",
                                                          "FALSCH - Der Baum ist nicht leer!"}));
}
