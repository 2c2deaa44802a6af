#include "MainWindowFixture.h"
#include "testsupport/FullModel.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <functional>

namespace {

// The real mouse on the main window: press, moves with the button held and release go through
// the window system, so the pressed widget keeps the mouse as it would on the screen.
class DragWindowTest : public MainWindowTest {
protected:
    QWindow* Win() { return Window->windowHandle(); }
    QPoint ToWindow(QPoint canvasPos) { return Canvas().mapTo(Window.get(), canvasPos); }
    // Where a widget of the canvas is, in canvas coordinates.
    QPoint CentreOf(const QWidget* w) { return w->mapTo(&Canvas(), w->rect().center()); }

    void Press(QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(Win(), b, mods, ToWindow(at));
    }
    void MoveTo(QPoint at) { QTest::mouseMove(Win(), ToWindow(at)); }
    void Release(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(Win(), b, {}, ToWindow(at));
    }

    TModelState& M() { return Window->Editor.Model; }
    void UsePointer(int i, int x, int y, TComponentRef target = RefUndefined) {
        M().Pointer(i).InUse = 1;
        M().Pointer(i).X = static_cast<std::int16_t>(x);
        M().Pointer(i).Y = static_cast<std::int16_t>(y);
        M().Pointer(i).Target = target;
    }
    void UseComponent(int j, int x, int y, TComponentRef next = RefNil) {
        M().Component(j).InUse = 1;
        M().Component(j).X = static_cast<std::int16_t>(x);
        M().Component(j).Y = static_cast<std::int16_t>(y);
        M().Successor(j, 1) = next;
    }
    // Shows the model as the saved state of a fresh history, whose newest entry differs from it,
    // so that the next gesture is one undo step.
    void Show() {
        Window->RefreshView();
        ResetHistory(Window->Editor.History, TModelState{});
        MarkSaved(Window->Editor.History, M());
    }
    void Undo() { Click(Bar().SB_Undo); }

    // General list: pointer 1 on component 1, pointer 2 on component 2 below it.
    void TwoPointersTwoComponents() {
        UsePointer(1, 20, 60, 1);
        UsePointer(2, 20, 160, 2);
        UsePointer(3, 20, 260);
        UseComponent(1, 200, 60);
        UseComponent(2, 200, 160);
        Show();
    }

    // Dark pixels in one column of the canvas picture, between two rows.
    static int DarkInColumn(const QImage& img, int x, int top, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            if (qGray(img.pixel(x, y)) < 80)
                ++n;
        return n;
    }
};

} // namespace

TEST_F(DragWindowTest, HeadDraggedOntoAComponentTakesItAtOnceAndKeepsItAtTheDrop) {
    struct TCase {
        const char* Name;
        int Head;
        std::function<TComponentRef(const TModelState&)> Ref;
        TComponentRef Before;
    };
    const TCase cases[] = {
        {"pointer head", PointerHeadIndex(1),
         [](const TModelState& m) { return m.Pointer(1).Target; }, 1},
        {"successor head", SuccessorHeadIndex(1, 1),
         [](const TModelState& m) { return m.Successor(1, 1); }, RefNil},
    };
    Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TwoPointersTwoComponents();
        Press(CentreOf(Canvas().Head(c.Head)));
        EXPECT_EQ(Window->Editor.Screen.DraggedHead, c.Head);
        // Right of component 2's panel, with the head's corner inside its capture zone.
        MoveTo(QPoint(285, 190));
        EXPECT_EQ(c.Ref(Model()), 2) << "attached before the drop";
        EXPECT_EQ(Canvas().Head(c.Head)->pos(), QPoint(200 - 13, 160 + 36));
        Release(QPoint(285, 190));
        EXPECT_EQ(c.Ref(Model()), 2);
        EXPECT_EQ(Window->Editor.Screen.DraggedHead, -1);
        EXPECT_EQ(Window->Editor.Drag.Mode, TDragMode::Idle);

        Undo();
        EXPECT_EQ(c.Ref(Model()), c.Before);
        EXPECT_EQ(Canvas().Head(c.Head)->pos(), QPoint(Window->Editor.Screen.Head(c.Head).X,
                                                       Window->Editor.Screen.Head(c.Head).Y));
    }
    // Pointer 1 left component 1: nothing reaches it any more.
    TwoPointersTwoComponents();
    Press(CentreOf(Canvas().Head(PointerHeadIndex(1))));
    MoveTo(QPoint(285, 190));
    EXPECT_EQ(Window->Editor.Screen.Component(1).State, TComponentState::Lost);
    Release(QPoint(285, 190));
}

TEST_F(DragWindowTest, HeadDroppedOnTheBackgroundMakesTheReferenceUndefined) {
    Start();
    TwoPointersTwoComponents();
    const int head = PointerHeadIndex(1);
    Press(CentreOf(Canvas().Head(head)));
    MoveTo(QPoint(400, 300));
    MoveTo(QPoint(500, 400));
    EXPECT_EQ(Canvas().Head(head)->pos(), QPoint(495, 395));
    EXPECT_EQ(Model().Pointer(1).Target, 1) << "nothing changes before the drop";
    Release(QPoint(500, 400));

    EXPECT_EQ(Model().Pointer(1).Target, RefUndefined);
    EXPECT_EQ(Canvas().Head(head)->pos(), QPoint(20 + 75, 60 + 20)); // home, right of P_Z1
    EXPECT_TRUE(Window->Editor.Screen.Marks[head].Visible);
    EXPECT_EQ(Window->Editor.Screen.Marks[head].Text.Str(), "?");
    EXPECT_EQ(Window->Editor.Screen.Component(1).State, TComponentState::Lost);

    Undo();
    EXPECT_EQ(Model().Pointer(1).Target, 1);
    EXPECT_FALSE(Window->Editor.Screen.Marks[head].Visible);
}

TEST_F(DragWindowTest, SuccessorHeadOfAComponentNoPointerHoldsCannotBePickedUp) {
    Start();
    TwoPointersTwoComponents();
    M().Pointer(2).Target = RefNil;
    M().Successor(1, 1) = 2; // component 2 is reached only through component 1
    Show();
    const int head = SuccessorHeadIndex(2, 1);
    ASSERT_TRUE(Canvas().Head(head)->isVisible());
    Press(CentreOf(Canvas().Head(head)));
    EXPECT_EQ(Window->Editor.Drag.Mode, TDragMode::Idle);
    EXPECT_EQ(Window->Editor.Screen.DraggedHead, -1);
    MoveTo(QPoint(500, 400));
    Release(QPoint(500, 400));
    EXPECT_EQ(Model().Successor(2, 1), RefNil);
    EXPECT_FALSE(Modified());
}

TEST_F(DragWindowTest, DraggedReferenceIsDrawnThreePixelsWide) {
    Start();
    TwoPointersTwoComponents();
    const int head = PointerHeadIndex(2);
    // Pointer 2's dot centre is at (55, 185); a head centred on y = 185 draws a level line.
    const int lineY = 160 + PointerDotY + DotSize / 2;
    Press(CentreOf(Canvas().Head(head)));
    MoveTo(QPoint(450, lineY));
    MoveTo(QPoint(500, lineY));
    ASSERT_EQ(Window->Editor.Screen.Arrows[head].Width, 3);
    const QImage during = Canvas().grab().toImage();
    EXPECT_EQ(DarkInColumn(during, 400, lineY - 10, lineY + 10), 3);
    EXPECT_EQ(DarkInColumn(during, 600, lineY - 10, lineY + 10), 0) << "nothing beyond the head";

    Release(QPoint(500, lineY));
    const QImage after = Canvas().grab().toImage();
    EXPECT_EQ(DarkInColumn(after, 400, lineY - 10, lineY + 10), 0) << "the head went home";
    EXPECT_EQ(Window->Editor.Screen.Arrows[head].Width, 1);
}

TEST_F(DragWindowTest, PanelDragSnapsToTheGridAtTheDrop) {
    Start();
    TwoPointersTwoComponents();
    QWidget* panel = Canvas().ComponentPanel(1);
    const QPoint grab(36, 28); // between the two successor labels
    Press(QPoint(200, 60) + grab);
    EXPECT_TRUE(Canvas().MoveFrame()->isVisible());
    MoveTo(QPoint(300, 120));
    EXPECT_EQ(Canvas().MoveFrame()->geometry(), QRect(260, 90, 73, 49));
    MoveTo(QPoint(323, 147));
    EXPECT_EQ(Canvas().MoveFrame()->pos(), QPoint(280, 110));
    EXPECT_EQ(Model().Component(1).X, 200) << "the model follows at the drop";
    Release(QPoint(323, 147));

    EXPECT_EQ(Model().Component(1).X, 280);
    EXPECT_EQ(Model().Component(1).Y, 110);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), QRect(280, 110, 73, 49));
    EXPECT_FALSE(Canvas().MoveFrame()->isVisible());
    EXPECT_EQ(Window->Editor.View.ActivePanelNo, 0);
    // Pointer 1's head followed its component.
    EXPECT_EQ(Canvas().Head(PointerHeadIndex(1))->pos(), QPoint(280 - 13, 110 + 36));

    Undo();
    EXPECT_EQ(panel->pos(), QPoint(200, 60));

    // Less than five pixels is no drag: the panel stays, shown again, and no panel is active.
    Press(QPoint(200, 60) + grab);
    MoveTo(QPoint(200, 60) + grab + QPoint(4, -4));
    EXPECT_EQ(Canvas().MoveFrame()->pos(), QPoint(200, 60));
    Release(QPoint(200, 60) + grab + QPoint(4, -4));
    EXPECT_EQ(panel->pos(), QPoint(200, 60));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(Window->Editor.View.ActivePanelNo, 0);
    EXPECT_FALSE(Modified());
}

TEST_F(DragWindowTest, BeyondTheClientAreaNothingMoves) {
    Start();
    TwoPointersTwoComponents();
    // A component panel taken up over the menu bar stays where the background last had it.
    const QPoint grab(36, 28);
    Press(QPoint(200, 60) + grab);
    MoveTo(QPoint(260, 60));
    EXPECT_EQ(Canvas().MoveFrame()->pos(), QPoint(220, 30));
    MoveTo(QPoint(260, -10));
    EXPECT_EQ(Canvas().MoveFrame()->pos(), QPoint(220, 30));
    Release(QPoint(260, -10));
    EXPECT_EQ(Model().Component(1).X, 220);
    EXPECT_EQ(Model().Component(1).Y, 30);

    // A head likewise: it stays, and the drop on the background there makes it undefined.
    const int head = PointerHeadIndex(2);
    Press(CentreOf(Canvas().Head(head)));
    MoveTo(QPoint(500, 300));
    MoveTo(QPoint(500, -5));
    EXPECT_EQ(Canvas().Head(head)->pos(), QPoint(495, 295));
    Release(QPoint(500, -5));
    EXPECT_EQ(Model().Pointer(2).Target, RefUndefined);
}

TEST_F(DragWindowTest, CtrlAtThePressMovesTheStructureHangingFromThePointer) {
    struct TCase {
        const char* Name;
        Qt::KeyboardModifiers Mods;
        int Dx;
        int Dy;
    };
    const TCase cases[] = {{"with Ctrl", Qt::ControlModifier, 40, 20}, {"without", {}, 0, 0}};
    Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // 1 -> 2 -> 3 -> 2, a cycle; component 4 hangs from nothing.
        UsePointer(1, 20, 60, 1);
        UsePointer(2, 20, 300);
        UsePointer(3, 20, 400);
        UseComponent(1, 200, 60, 2);
        UseComponent(2, 320, 60, 3);
        UseComponent(3, 440, 60, 2);
        UseComponent(4, 440, 300);
        Show();
        const QPoint grab(65, 5);
        Press(QPoint(20, 60) + grab, c.Mods);
        MoveTo(QPoint(105, 75));  // frame at (40, 70)
        MoveTo(QPoint(125, 85));  // frame at (60, 80)
        Release(QPoint(125, 85)); // pointer panel 40 right, 20 down

        EXPECT_EQ(Model().Pointer(1).X, 60);
        EXPECT_EQ(Model().Pointer(1).Y, 80);
        const int xs[] = {200, 320, 440};
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(Model().Component(j).X, xs[j - 1] + c.Dx) << j;
            EXPECT_EQ(Model().Component(j).Y, 60 + c.Dy) << j;
            EXPECT_EQ(Canvas().ComponentPanel(j)->pos(),
                      QPoint(Model().Component(j).X, Model().Component(j).Y));
        }
        EXPECT_EQ(Model().Component(4).X, 440);
        Undo();
        EXPECT_EQ(Model().Component(1).X, 200);
        EXPECT_EQ(Model().Pointer(1).X, 20);
    }
}

TEST_F(DragWindowTest, PressesOnThePanelsLiveControlsStartNoPanelDrag) {
    struct TCase {
        const char* Name;
        std::function<QWidget*(TCanvas&)> Widget;
        bool Drags;
    };
    const TCase cases[] = {
        {"+", [](TCanvas& c) { return c.PlusButton(1); }, false},
        {"-", [](TCanvas& c) { return c.MinusButton(1); }, false},
        {"colour dot", [](TCanvas& c) { return c.PointerDot(1); }, false},
        {"successor dot", [](TCanvas& c) { return c.SuccessorDot(1, 1); }, false},
        {"content field", [](TCanvas& c) { return c.ContentField(1); }, false},
        {"disabled content field", [](TCanvas& c) { return c.ContentField(2); }, true},
        {"name label", [](TCanvas& c) { return c.PointerNameLabel(1); }, true},
    };
    Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TwoPointersTwoComponents();
        M().Pointer(2).Target = RefNil;
        M().Successor(1, 1) = 2; // component 2 grey, its field disabled
        Show();
        ASSERT_FALSE(Canvas().ContentField(2)->isEnabled());
        QWidget* w = c.Widget(Canvas());
        ASSERT_TRUE(w->isVisible());
        const QPoint at = CentreOf(w);
        Press(at);
        EXPECT_EQ(Window->Editor.Drag.Mode != TDragMode::Idle, c.Drags);
        EXPECT_EQ(Canvas().MoveFrame()->isVisible(), c.Drags);
        Release(at);
        EXPECT_EQ(Window->Editor.Drag.Mode, TDragMode::Idle);
        EXPECT_FALSE(Canvas().MoveFrame()->isVisible());
        EXPECT_TRUE(Canvas().PointerPanel(1)->isVisible());
    }
}

TEST_F(DragWindowTest, DragStepsCreateNoWidgetsAndRepaintOnlyWhatChanged) {
    Start();
    TwoPointersTwoComponents();
    const qsizetype widgets = Window->findChildren<QWidget*>().size();
    const int head = PointerHeadIndex(1);
    Press(CentreOf(Canvas().Head(head)));
    MoveTo(QPoint(500, 400));
    const int arrows = Canvas().ArrowUpdates();
    // Over a panel nothing moves and nothing is repainted.
    MoveTo(QPoint(236, 190));
    EXPECT_EQ(Canvas().Head(head)->pos(), QPoint(495, 395));
    EXPECT_EQ(Canvas().ArrowUpdates(), arrows);
    MoveTo(QPoint(520, 400));
    EXPECT_EQ(Canvas().ArrowUpdates(), arrows + 1);
    Release(QPoint(520, 400));

    Press(QPoint(236, 88));
    for (int k = 1; k <= 10; ++k)
        MoveTo(QPoint(236 + 7 * k, 88 + 3 * k));
    Release(QPoint(306, 118));
    EXPECT_EQ(Window->findChildren<QWidget*>().size(), widgets);
}

// The steps of a long head drag across the lines, heads and marks of a full model leave on the
// screen exactly what a full repaint draws, while they set the pixels of the lines that stay
// themselves, and so does the drop.
TEST_F(DragWindowTest, HeadDragStepsLeaveTheScreenAsAFullRepaintDrawsIt) {
    Start();
    M() = FullModel(skTree);
    M().Pointer(1).X = 10;
    M().Pointer(1).Y = 40;
    Show();
    QCoreApplication::processEvents();
    const auto expectScreenAsPainted = [&](const std::string& when) {
        QCoreApplication::processEvents();
        const QRect canvas(Canvas().mapTo(Window.get(), QPoint(0, 0)), Canvas().size());
        const QImage shown = Window->screen()
                                 ->grabWindow(Window->winId())
                                 .toImage()
                                 .copy(canvas)
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        int differ = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differ += shown.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differ, 0) << when;
    };
    const int head = PointerHeadIndex(1);
    Press(CentreOf(Canvas().Head(head)));
    int moved = 0;
    for (int k = 0; k <= 16; ++k) {
        const QPoint to(60 + 55 * k, k % 2 == 0 ? 640 : 560 - 20 * k);
        const QPoint before = Canvas().Head(head)->pos();
        MoveTo(to);
        if (Canvas().Head(head)->pos() == before)
            continue; // over a panel
        ++moved;
        expectScreenAsPainted("step " + std::to_string(k));
    }
    EXPECT_GE(moved, 8);
    EXPECT_TRUE(Canvas().SetsStillLinesItself());
    Release(QPoint(940, 640));
    EXPECT_FALSE(Canvas().SetsStillLinesItself());
    expectScreenAsPainted("after the drop");
}

TEST_F(DragWindowTest, NeueAnordnungFromThePointerPanelsMenuLaysOutTheTree) {
    Start();
    Click(Bar().SB_Baum);
    ASSERT_EQ(Model().Kind, skTree);
    UsePointer(1, 300, 30, 1);
    UseComponent(1, 300, 100, 2);
    M().Successor(1, 2) = 3;
    UseComponent(2, 500, 500, 4);
    UseComponent(3, 10, 400);
    UseComponent(4, 10, 600);
    Show();
    const int w = Window->frameGeometry().width();

    // A right click on pointer panel 1 opens the operations menu with the item at its end.
    const QPoint panel = CentreOf(Canvas().PointerPanel(1));
    Press(panel, {}, Qt::RightButton);
    Release(panel, Qt::RightButton);
    QMenu* menu = Window->PM_Operationen;
    ASSERT_TRUE(menu->isVisible());
    // The last item of the operations; only the check item of stepping follows.
    ASSERT_EQ(menu->actions().value(menu->actions().size() - 3), Window->NeueAnordnung1);
    EXPECT_EQ(Window->NeueAnordnung1->text().toStdString(), "Neue Anordnung");
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(Window->NeueAnordnung1).center());
    EXPECT_FALSE(menu->isVisible());

    EXPECT_EQ(Model().Component(1).X, 300);
    EXPECT_EQ(Model().Component(2).X, 300 + w / 4);
    EXPECT_EQ(Model().Component(2).Y, 180);
    EXPECT_EQ(Model().Component(3).X, 300 - w / 4);
    EXPECT_EQ(Model().Component(4).X, 300 + w / 4 + w / 8);
    EXPECT_EQ(Model().Component(4).Y, 260);
    EXPECT_EQ(Canvas().ComponentPanel(4)->pos(), QPoint(300 + w / 4 + w / 8, 260));

    Undo();
    EXPECT_EQ(Model().Component(2).X, 500);
    EXPECT_EQ(Canvas().ComponentPanel(4)->pos(), QPoint(10, 600));
}

TEST_F(DragWindowTest, NeueAnordnungIsOfferedForEveryKind) {
    Start();
    QAbstractButton* kinds[] = {Bar().SB_Baum, Bar().SB_Liste, Bar().SB_Queue, Bar().SB_Stack,
                                Bar().SB_NoTyp};
    for (QAbstractButton* b : kinds) {
        Click(b);
        SCOPED_TRACE(Model().Kind);
        EXPECT_TRUE(Window->NeueAnordnung1->isVisible());
        const QList<QAction*> items = Window->PM_Operationen->actions();
        EXPECT_EQ(items.value(items.size() - 3), Window->NeueAnordnung1);
    }
    // With a component panel active nothing is arranged; the command is still one undo step.
    Click(Bar().SB_NoTyp);
    UsePointer(1, 20, 60, 1);
    UseComponent(1, 200, 60, 2);
    UseComponent(2, 700, 300);
    Show();
    MoveTo(CentreOf(Canvas().ComponentPanel(1)));
    ASSERT_FALSE(Window->Editor.View.ActivePanelIsPointer);
    Window->NeueAnordnung1->trigger();
    EXPECT_EQ(Model().Component(2).X, 700);
    MoveTo(CentreOf(Canvas().PointerPanel(1)));
    Window->NeueAnordnung1->trigger();
    EXPECT_EQ(Model().Component(2).X, 200 + 113);
    EXPECT_EQ(Model().Component(2).Y, 60);
}

TEST_F(DragWindowTest, ACommandWhileTheButtonIsHeldDropsTheDragFirst) {
    Start();
    TwoPointersTwoComponents();
    // A panel drag under way, then the open command by its shortcut, cancelled.
    Press(QPoint(236, 88));
    MoveTo(QPoint(260, 120));
    ASSERT_EQ(Window->Editor.Drag.Mode, TDragMode::Panel);
    Dialogs.OpenAnswers.push_back(std::nullopt);
    Window->ffnen1->trigger();
    EXPECT_EQ(Window->Editor.Drag.Mode, TDragMode::Idle);
    EXPECT_FALSE(Canvas().MoveFrame()->isVisible());
    EXPECT_TRUE(Canvas().ComponentPanel(1)->isVisible());
    EXPECT_EQ(M().Component(1).X, Window->Editor.Screen.Component(1).X);

    // A head drag: the head is dropped where it stands (on the background: undefined).
    Press(CentreOf(Canvas().Head(PointerHeadIndex(2))));
    MoveTo(QPoint(500, 400));
    ASSERT_EQ(Window->Editor.Drag.Mode, TDragMode::Head);
    Window->Rckgngig1->trigger();
    EXPECT_EQ(Window->Editor.Drag.Mode, TDragMode::Idle);
    EXPECT_EQ(Window->Editor.Screen.DraggedHead, -1);
}
