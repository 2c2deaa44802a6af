/*
 * Plays one editing session twice, first on the real window with simulated input and then as
 * direct calls on a separate editor core, and expects equal models and byte-identical saved files.
 * Both passes walk the same table of gestures and get the same scripted answers, apart from the
 * file name. Each gesture builds on the state the earlier ones left, so the order of the table
 * matters. The window pass has to come first, because it measures the grab point that the core
 * pass reuses.
 */
#include "MainWindowFixture.h"

#include "rtl/TextFile.h"

#include <QLineEdit>
#include <QMenu>
#include <QWindow>

#include <functional>

namespace {

// One gesture twice: as the learner makes it on the window (real mouse, keys and menus), and as
// the call on the editor core it must come to.
struct TRecordedGesture {
    const char* Name;
    std::function<void()> OnWindow;
    // The width matters only to gestures that lay components out; the others ignore it.
    std::function<void(TEditor&, int windowWidth)> OnEditor;
};

class RecordingTest : public MainWindowTest {
protected:
    QWindow* Win() { return Window->windowHandle(); }
    // Mouse events go to the native window, so canvas positions must first be mapped to window
    // coordinates.
    QPoint ToWindow(QPoint canvasPos) { return Canvas().mapTo(Window.get(), canvasPos); }
    // A spot on a panel's own surface, off its controls.
    QPoint OnPanel(const QWidget* p) {
        return p->mapTo(&Canvas(), QPoint(p->width() - 5, p->height() - 3));
    }
    // Opens the operation menu with a right click on pointer panel i and clicks the action with
    // the given object name. A failed ASSERT returns from this helper only: the test is marked as
    // failed, but the session goes on with the next gesture.
    void MenuItem(int i, const char* name) {
        const QPoint at = ToWindow(OnPanel(Canvas().PointerPanel(i)));
        QTest::mouseMove(Win(), at);
        QTest::mousePress(Win(), Qt::RightButton, {}, at);
        QTest::mouseRelease(Win(), Qt::RightButton, {}, at);
        QMenu* menu = Window->PM_Operationen;
        ASSERT_TRUE(menu->isVisible()) << name;
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(a != nullptr && a->isVisible()) << name;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    }
};

} // namespace

// A recorded session gives the same file through the window as through the editor core alone.
TEST_F(RecordingTest, TheWindowAndTheEditorCoreSaveTheSameFile) {
    Start();
    const std::string byWindow = PathIn("fenster.zgr");
    const std::string byEditor = PathIn("kern.zgr");
    // Where component 1's panel is grabbed and where it is dropped, in canvas coordinates.
    QPoint grab;
    const QPoint drop(430, 330);

    // Component 2 comes from the "operation" entry and is still needed by the later "arrow key"
    // entry, so the undo and redo steps between them must not take it away.
    const std::vector<TRecordedGesture> session = {
        {"kind", [&] { Click(Bar().SB_Liste); }, [](TEditor& e, int) { e.SwitchKind(skList); }},
        {"pointer button", [&] { Click(Bar().PointerButton(4)); },
         [](TEditor& e, int) { e.PointerButtonClick(4, true); }},
        {"+", [&] { Plus(4); }, [](TEditor& e, int) { e.PlusClick(4); }},
        {"typing", [&] { QTest::keyClicks(Canvas().ContentField(1), QStringLiteral("Anna")); },
         [](TEditor& e, int) { e.ContentTyped(1, "Anna"); }},
        {"operation", [&] { MenuItem(1, "Einfgen1"); },
         [](TEditor& e, int width) {
             e.OpenOperationMenu(1);
             e.RunOperationItem(TOperationId::Einfgen1, width);
         }},
        {"arrangement", [&] { MenuItem(1, "NeueAnordnung1"); },
         [](TEditor& e, int width) {
             e.OpenOperationMenu(1);
             e.Arrange(width);
         }},
        {"panel drag",
         [&] {
             // Measured only now, since the gestures before it may have moved the panel, and kept
             // outside the lambda for the core's replay.
             grab = OnPanel(Canvas().ComponentPanel(1));
             QTest::mousePress(Win(), Qt::LeftButton, {}, ToWindow(grab));
             QTest::mouseMove(Win(), ToWindow(drop));
             QTest::mouseRelease(Win(), Qt::LeftButton, {}, ToWindow(drop));
         },
         [&](TEditor& e, int) {
             // The core takes the canvas coordinates as they are, where the window pass had to map
             // them.
             e.Press({TEditorItemKind::ComponentPanel, 1, 0}, grab.x(), grab.y(),
                     TMouseButton::Left, false, false);
             e.Move(drop.x(), drop.y(), TDragSurface::Background);
             e.Release();
         }},
        {"undo", [&] { Click(Bar().SB_Undo); }, [](TEditor& e, int) { e.UndoStep(); }},
        {"undo", [&] { Click(Bar().SB_Undo); }, [](TEditor& e, int) { e.UndoStep(); }},
        {"redo", [&] { Click(Bar().SB_Do); }, [](TEditor& e, int) { e.RedoStep(); }},
        {"arrow key", [&] { QTest::keyClick(Canvas().ComponentPanel(2), Qt::Key_Down); },
         [](TEditor& e, int) { e.PanelKey(TPanelKind::Component, 2, 0, 1, false); }},
        {"naming", [&] { Window->Komponenten1->trigger(); },
         [](TEditor& e, int) { e.NameSuccessors(); }},
        {"save as", [&] { Window->Speichernunter1->trigger(); },
         [](TEditor& e, int) { e.SaveAs(); }},
    };

    TModelText next;
    next.Assign("weiter");
    // Queues what the session will ask for: the content for the inserted component, the name for
    // the successors and the file to save to. A new gesture that opens another dialog needs its
    // answer here, for both passes.
    const auto answer = [&](TScriptedDialogs& d, const std::string& file) {
        d.InputAnswers = {std::string("Berta")};
        d.ListNameAnswers = {next};
        d.SaveAnswers = {file};
    };
    answer(Dialogs, byWindow);
    for (const TRecordedGesture& g : session) {
        SCOPED_TRACE(g.Name);
        g.OnWindow();
        // Lets the window handle pending events before the next gesture relies on their outcome.
        QCoreApplication::processEvents();
    }
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(Dialogs.Errors.empty()) << Dialogs.Errors.front();

    // The same session on an editor core of its own, started as the window starts it.
    TScriptedDialogs replayDialogs;
    // The core has dialogs of its own, as the window's pass draws on the answers in the other set.
    answer(replayDialogs, byEditor);
    TEditor editor(replayDialogs);
    editor.Start();
    editor.ReadOptions(".");
    editor.Refresh();
    // The outer width, window frame included, is handed to the core for its layout; a different
    // width could place components elsewhere and make the files differ.
    const int width = Window->frameGeometry().width();
    for (const TRecordedGesture& g : session) {
        SCOPED_TRACE(g.Name);
        g.OnEditor(editor, width);
    }

    EXPECT_FALSE(StatesDiffer(Window->Editor.Model, editor.Model));
    const std::string saved = ReadFileBytes(byWindow);
    // Equal files alone would prove little if both lacked the session's work, so the typed and the
    // asked-for content must both be found.
    EXPECT_NE(saved.find("Anna"), std::string::npos);
    EXPECT_NE(saved.find("Berta"), std::string::npos);
    EXPECT_TRUE(saved == ReadFileBytes(byEditor)); // the files are long
}
