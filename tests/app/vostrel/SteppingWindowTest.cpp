#include "MainWindowFixture.h"
#include "StepControls.h"
#include "StepPanel.h"
#include "rtl/TextFile.h"
#include "testsupport/ui/PaintMeter.h"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

namespace {

class SteppingWindowTest : public MainWindowTest {
protected:
    void StartWithTree() {
        Start();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        TModelState m;
        m.Kind = skTree;
        ResetModel(m);
        ApplyKindDefaults(m);
        const struct {
            int No;
            const char* Content;
            TComponentRef Right, Left;
            int X, Y;
        } cells[] = {{1, "50", 3, 2, 400, 150},
                     {2, "30", RefNil, 4, 250, 250},
                     {3, "70", RefNil, RefNil, 550, 250},
                     {4, "20", RefNil, RefNil, 150, 350}};
        for (const auto& c : cells) {
            TComponentCell& k = m.Component(c.No);
            k.InUse = 1;
            k.Content = c.Content;
            k.Successors = {c.Right, c.Left};
            k.X = static_cast<std::int16_t>(c.X);
            k.Y = static_cast<std::int16_t>(c.Y);
        }
        m.Pointer(1).Target = 1;
        Window->Editor.Model = m;
        Window->RefreshView();
        Window->Editor.OpenOperationMenu(1);
    }
    TStepControls& Controls() { return *Window->Stepping; }
    TStepPanel& Panel() { return Controls().Panel(); }
    void Key(int key, Qt::KeyboardModifiers m = {}) {
        QTest::keyClick(Window.get(), static_cast<Qt::Key>(key), m);
        QCoreApplication::processEvents();
    }
    QString LitLine() {
        for (int k = 0; k < Panel().LB_Zeilen->count(); ++k)
            if (Panel().LB_Zeilen->item(k)->background().color() == QColor(TStepPanel::LitColour))
                return Panel().LB_Zeilen->item(k)->text();
        return {};
    }
};

// The learner's way: the check item in the operations menu, the item with its input, then the
// keys; the panel lights the line run, with the condition's value, and the call stack grows with
// the descent; Esc leaves the model as it was.
TEST_F(SteppingWindowTest, TheKeysStepThroughTheInsertionAndEscapeLeavesTheModel) {
    StartWithTree();
    EXPECT_TRUE(Window->PM_Operationen->actions().contains(Controls().SchrittweiseAusfuehren1));
    Controls().SchrittweiseAusfuehren1->trigger();
    EXPECT_TRUE(Window->Editor.StepwiseChosen());
    const TModelState before = Model();
    Dialogs.InputAnswers.push_back("40");
    Window->SuchEinfgen1Click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Window->Editor.Steps().Active());
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(Panel().L_Routine->text(), QStringLiteral("SuchEinfügen(p, x)"));
    EXPECT_TRUE(LitLine().isEmpty()) << "before the first step";

    Key(Qt::Key_F10);
    EXPECT_EQ(Window->Editor.Steps().Position(), 1u);
    EXPECT_TRUE(LitLine().contains(QStringLiteral("falls p auf keine Komponente zeigt  → falsch")))
        << LitLine().toStdString();
    Key(Qt::Key_F10);
    EXPECT_TRUE(LitLine().contains(QStringLiteral("x < Inhalt(p)  → wahr")));
    EXPECT_EQ(Panel().LB_Keller->count(), 1);
    for (int k = 0; k < 3; ++k)
        Key(Qt::Key_F10);
    EXPECT_EQ(Panel().LB_Keller->count(), 2) << "the call for the left subtree, 30";
    EXPECT_TRUE(Panel().LB_Keller->item(1)->text().contains(QStringLiteral("„30“")));
    // p and q drawn on the canvas, p at the component with 30.
    const auto& marks = Controls().P_Lokale->Marks();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks[0].Name, "p");
    EXPECT_EQ(marks[0].Target, 2);
    EXPECT_TRUE(Controls().P_Lokale->isVisible());
    EXPECT_TRUE(Window->LastStepText().contains(QStringLiteral("Schritt 5 von")));
    // The memory table lights the row of the component the step works on.
    Window->Speicher1->trigger();
    EXPECT_EQ(Canvas().MemoryGrid()->item(2, 0)->background().color(), QColor(255, 220, 90));
    EXPECT_EQ(Canvas().MemoryGrid()->item(1, 0)->background().style(), Qt::NoBrush);
    Key(Qt::Key_F8);
    EXPECT_EQ(Window->Editor.Steps().Position(), 4u);

    Key(Qt::Key_Escape);
    EXPECT_FALSE(Window->Editor.Steps().Active());
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_FALSE(Controls().P_Lokale->isVisible());
    EXPECT_EQ(std::memcmp(&Model(), &before, sizeof before), 0);
}

TEST_F(SteppingWindowTest, TheEndCommitsOnceAndTheProtocolIsCopied) {
    StartWithTree();
    Controls().SchrittweiseAusfuehren1->trigger();
    const TModelState before = Model();
    Dialogs.InputAnswers.push_back("40");
    Window->SuchEinfgen1Click();
    Key(Qt::Key_F10, Qt::ControlModifier);
    EXPECT_FALSE(Window->Editor.Steps().Active());
    EXPECT_TRUE(Panel().isVisible()) << "the finished run can still be read";
    EXPECT_EQ(Model().Successor(2, 1), 5);
    Controls().AblaufKopieren1->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ablauf: Einfügen, Zeiger Baum, Eingabe \"40\"\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("x > Inhalt(p) → wahr")));
    // Saved, the same text as UTF-8 in the file named.
    Dialogs.ProtocolAnswers.push_back(PathIn("Ablauf.txt"));
    Click(Panel().B_Speichern);
    EXPECT_EQ(ReadFileBytes(PathIn("Ablauf.txt")), text.toStdString());
    Click(Panel().B_Abbrechen); // "Schließen"
    EXPECT_FALSE(Panel().isVisible());
    Window->Rckgngig1Click();
    EXPECT_FALSE(StatesDiffer(Model(), before)) << "one undo step";
}

// Deleting a tree step by step, to the end and back: after every key the screen, as the partial
// repaints left it, is the picture a full repaint draws; a step between two that change neither
// the model nor the local pointers repaints the panel's lines, not the canvas.
TEST_F(SteppingWindowTest, AStepRepaintsWhatItChangedAndTheScreenStaysRight) {
    StartWithTree();
    Window->Speicher1->trigger();
    Controls().SchrittweiseAusfuehren1->trigger();
    Window->LscheBaum1Click();
    QCoreApplication::processEvents();
    const TStepping& s = Window->Editor.Steps();
    ASSERT_TRUE(s.Active());
    const auto expectScreenAsPainted = [&](const char* key) {
        const QImage shown = Window->screen()->grabWindow(Window->winId()).toImage();
        const QImage fresh = Window->grab().toImage();
        EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                    fresh.convertToFormat(QImage::Format_RGB32))
            << key << " to step " << s.Position();
    };
    long long quietPixels = -1;
    while (s.Position() + 1 < s.Count()) {
        // Steps at and at + 1 (the step shown and the next) change neither model nor locals.
        const std::size_t at = s.Position();
        const std::vector<TStep>& steps = s.Run().Trace.Steps;
        const bool quiet = at > 1 && s.ModelAt(at - 1) == s.ModelAt(at) &&
                           s.ModelAt(at + 1) == s.ModelAt(at) &&
                           steps[at - 2].Locals == steps[at - 1].Locals &&
                           steps[at].Locals == steps[at - 1].Locals;
        {
            const TPaintMeter meter;
            Key(Qt::Key_F10);
            if (quiet && quietPixels < 0) {
                quietPixels = meter.TotalPixels();
                EXPECT_EQ(meter.PaintsOf(&Canvas()), 0) << "step " << s.Position();
            }
        }
        expectScreenAsPainted("F10");
    }
    ASSERT_GE(quietPixels, 0) << "no step between two that change nothing";
    // The status line and the two lines that lose and gain the light come to some 70,000 pixels;
    // the lists laid out anew would add 200,000 more.
    EXPECT_LT(quietPixels, 100000);
    while (s.Position() > 0) {
        Key(Qt::Key_F8);
        expectScreenAsPainted("F8");
    }
}

// The lit line gains its value ("→ wahr"), which may wrap it onto one more row: at any width of
// the panel the lines never overlap and the screen stays as a full repaint draws it.
TEST_F(SteppingWindowTest, ALineThatWrapsWithItsValueLaysTheListOut) {
    StartWithTree();
    Controls().SchrittweiseAusfuehren1->trigger();
    Dialogs.InputAnswers.push_back("40");
    Window->SuchEinfgen1Click();
    QCoreApplication::processEvents();
    const TStepping& s = Window->Editor.Steps();
    ASSERT_TRUE(s.Active());
    QListWidget* lines = Panel().LB_Zeilen;
    for (int width = 330; width <= 470; width += 4) {
        SCOPED_TRACE(width);
        Window->resizeDocks({&Panel()}, {width}, Qt::Horizontal);
        Window->Apply(Window->Editor.StepToStart());
        QCoreApplication::processEvents();
        while (s.Position() + 1 < s.Count()) {
            Key(Qt::Key_F10);
            for (int k = 0; k + 1 < lines->count(); ++k)
                ASSERT_LE(lines->visualItemRect(lines->item(k)).bottom(),
                          lines->visualItemRect(lines->item(k + 1)).top())
                    << "line " << k + 1 << " at step " << s.Position();
        }
        const QImage shown = Window->screen()->grabWindow(Window->winId()).toImage();
        EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                    Window->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// Option 94 off: no check item, no menu, and a chosen mode runs the items at once.
TEST_F(SteppingWindowTest, TheTeachersOptionHidesStepping) {
    TSettings s = AllOptionsOn();
    s.Options[Opt::Schrittweise].Allowed = 0;
    WriteOptions(s);
    StartWithTree();
    EXPECT_FALSE(Controls().SchrittweiseAusfuehren1->isVisible());
    EXPECT_FALSE(Controls().M_Ablauf->menuAction()->isVisible());
    Window->Editor.ChooseStepwise(true);
    Dialogs.InputAnswers.push_back("40");
    Window->SuchEinfgen1Click();
    EXPECT_FALSE(Window->Editor.Steps().Active());
    EXPECT_EQ(Model().Successor(2, 1), 5);
}

} // namespace
