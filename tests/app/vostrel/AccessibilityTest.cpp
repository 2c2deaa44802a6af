#include "Announcer.h"
#include "MainWindowFixture.h"
#include "PanelWidgets.h"
#include "view/DirectEdit.h"

#include <QAccessible>
#include <QLabel>
#include <QTableWidget>

#include <string>
#include <vector>

namespace {

// What a screen reader gets, through the accessibility interfaces the platform's bridge reads.
class AccessibilityTest : public MainWindowTest {
protected:
    static std::string Name(QObject* o) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
        return a != nullptr ? a->text(QAccessible::Name).toStdString() : "<none>";
    }

    // The status line as a screen reader reads it.
    std::string LastTold() { return Name(Window->L_Schritt); }
};

// The sentences handed to a screen reader. Without a platform bridge (offscreen) the
// accessibility events go nowhere, so the line's own report of them is caught.
class SpokenStepTest : public AccessibilityTest {
protected:
    void Listen() {
        QObject::connect(Window->L_Schritt, &TAnnouncer::Spoken, Window.get(),
                         [this](const QString& s) { Spoken.push_back(s.toStdString()); });
    }
    std::vector<std::string> Spoken;
};

} // namespace

TEST_F(AccessibilityTest, PanelsAndHeadsReadAsSentencesWithTheirState) {
    Start();
    Click(Bar().SB_Baum);
    Plus(1);
    Window->Editor.Model.Component(1).Content = "7";
    Window->Editor.Model.Successor(1, 1) = RefNil;
    Window->RefreshView();
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(Canvas().ComponentPanel(1));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(QAccessible::Name).toStdString(),
              "Komponente 1, Inhalt 7, direkt referenziert, Links: undefiniert, Rechts: NIL");
    EXPECT_TRUE(panel->state().focusable);
    EXPECT_EQ(Name(Canvas().PointerPanel(1)), "Zeiger Baum, zeigt auf Komponente 1");
    EXPECT_EQ(Name(Canvas().Head(SuccessorHeadIndex(1, 1))), "Kopf Rechts von Komponente 1, NIL");

    // A head is a button; pressing it through the interface opens its list of targets.
    QAccessibleInterface* head =
        QAccessible::queryAccessibleInterface(Canvas().Head(PointerHeadIndex(1)));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->role(), QAccessible::Button);
    ASSERT_NE(head->actionInterface(), nullptr);
    Dialogs.HeadTargetAnswers.push_back(std::string("NIL"));
    head->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    ASSERT_EQ(Dialogs.HeadTargetLists.size(), 1u);
    EXPECT_EQ(Window->Editor.Model.Pointer(1).Target, RefNil);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Canvas().PointerDot(1))->role(),
              QAccessible::Button);
    Window->Editor.Model.Pointer(1).Target = 1;
    Window->RefreshView();

    // The pointer moves away: the component is lost, and says so.
    Window->Editor.Model.Pointer(1).Target = RefNil;
    Window->RefreshView();
    EXPECT_EQ(Name(Canvas().ComponentPanel(1)),
              "Komponente 1, Inhalt 7, verloren, Links: undefiniert, Rechts: NIL");
    EXPECT_EQ(Name(Canvas().PointerPanel(1)), "Zeiger Baum, NIL");
}

TEST_F(AccessibilityTest, MemoryTableReadsAsATableWithItsHeadings) {
    Start();
    Click(Bar().SB_Anf);
    Plus(1);
    Window->Editor.Model.Component(1).Content = "abc";
    Plus(1); // component 1 is lost now: its row is blotted
    Window->Editor.Model.Component(2).Content = "xyz";
    Window->RefreshView();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Canvas().MemoryGrid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), MemoryRows);
    EXPECT_EQ(table->columnCount(), MemoryColumns);
    EXPECT_EQ(table->columnDescription(2).toStdString(), "Inhalt");
    EXPECT_EQ(table->columnDescription(3).toStdString(), "Next");
    EXPECT_EQ(table->rowDescription(2).toStdString(), "Komponente 2");
    const auto cell = [&](int r, int c) {
        QAccessibleInterface* i = table->cellAt(r, c);
        return i != nullptr ? i->text(QAccessible::Name).toStdString() : "<none>";
    };
    EXPECT_EQ(cell(2, 2), "xyz");
    EXPECT_EQ(cell(2, 1), "U");
    // The blot is read as what it means.
    EXPECT_EQ(cell(1, 2), "verloren");
    EXPECT_EQ(cell(1, 3), "verloren");
    EXPECT_EQ(Canvas().MemoryGrid()->item(1, 2)->text().toStdString(), "#############");
}

TEST_F(AccessibilityTest, EachStepIsToldAndOutlinedUntilTheNext) {
    Start();
    Click(Bar().SB_Undo); // nothing to undo: the next step is told as itself
    Click(Bar().SB_Anf);
    EXPECT_EQ(LastTold(), "Zeiger Zeiger_1 eingeblendet.");
    Plus(1);
    EXPECT_EQ(LastTold(), "Komponente 1 belegt. Zeiger_1 zeigt jetzt auf Komponente 1.");
    // Off at the start: nothing outlined.
    EXPECT_FALSE(Window->LetztenSchrittHervorheben1->isChecked());
    EXPECT_TRUE(Canvas().Cues()->StepPanels().isEmpty());
    Window->LetztenSchrittHervorheben1->trigger();
    const QRect panel1 = Canvas().ComponentPanel(1)->geometry();
    EXPECT_EQ(Canvas().Cues()->StepPanels(), QList<QRect>{panel1});
    EXPECT_EQ(Canvas().Cues()->StepHeads(),
              QList<QRect>{Canvas().Head(PointerHeadIndex(1))->geometry()});

    // Typing is a step as well; the outline moves on to what it changed.
    Plus(1);
    QTest::keyClicks(Canvas().ContentField(2), QStringLiteral("7"));
    EXPECT_EQ(LastTold(), "Komponente 2, Inhalt 7.");
    EXPECT_EQ(Canvas().Cues()->StepPanels(), QList<QRect>{Canvas().ComponentPanel(2)->geometry()});
    EXPECT_TRUE(Canvas().Cues()->StepHeads().isEmpty());

    // Undo tells and outlines what it took back: typing made no undo step, so the "+" before
    // it goes.
    Click(Bar().SB_Undo);
    EXPECT_EQ(LastTold(), "R\xC3\xBC"
                          "ckg\xC3\xA4ngig: Komponente 2 freigegeben. Zeiger_1 zeigt jetzt auf "
                          "Komponente 1. Komponente 1 ist wieder erreichbar.");
    EXPECT_TRUE(Canvas().Cues()->StepPanels().isEmpty());
    EXPECT_EQ(Canvas().Cues()->StepHeads(),
              QList<QRect>{Canvas().Head(PointerHeadIndex(1))->geometry()});

    // A new document starts without a step.
    Dialogs.ConfirmAnswers.push_back(TConfirmAnswer::No);
    Window->Neu1->trigger();
    EXPECT_TRUE(Canvas().Cues()->StepPanels().isEmpty());
    Window->LetztenSchrittHervorheben1->trigger();
    EXPECT_TRUE(Canvas().Cues()->isHidden());
}

TEST_F(AccessibilityTest, AnOperationIsAStepLikeAnyOther) {
    Start();
    Click(Bar().SB_Anf);
    Plus(1);
    Click(Bar().SB_End);
    Plus(2);
    // Component 1 leads to component 2, which lies below it: "Neue Anordnung" puts it beside.
    Window->Editor.Model.Successor(1, 1) = 2;
    Window->RefreshView();
    Window->LetztenSchrittHervorheben1->trigger();
    SetActivePointerPanel(Window->Editor.View, 1);
    Window->NeueAnordnung1->trigger();
    EXPECT_EQ(Model().Component(2).Y, Model().Component(1).Y);
    EXPECT_EQ(LastTold(), "Komponente 2 verschoben.");
    EXPECT_EQ(Canvas().Cues()->StepPanels(), QList<QRect>{Canvas().ComponentPanel(2)->geometry()});
}

TEST_F(SpokenStepTest, EachStepIsSpokenFromTheStatusBarTypingOnlyShown) {
    Start();
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(Window->L_Schritt);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->role(), QAccessible::Notification);
    ASSERT_NE(line->parent(), nullptr);
    EXPECT_EQ(line->parent()->role(), QAccessible::StatusBar);

    Listen();
    Click(Bar().SB_Anf);
    Plus(1);
    Plus(1);
    EXPECT_EQ(Spoken,
              (std::vector<std::string>{
                  "Zeiger Zeiger_1 eingeblendet.",
                  "Komponente 1 belegt. Zeiger_1 zeigt jetzt auf Komponente 1.",
                  "Komponente 2 belegt. Zeiger_1 zeigt jetzt auf Komponente 2. Komponente 1 ist "
                  "jetzt verloren."}));

    // The field echoes what is typed: the step is shown, not spoken over it.
    Spoken.clear();
    QTest::keyClicks(Canvas().ContentField(2), QStringLiteral("7"));
    EXPECT_EQ(LastTold(), "Komponente 2, Inhalt 7.");
    EXPECT_TRUE(Spoken.empty());

    // Told twice, spoken twice; the empty sentence only clears the line.
    Window->L_Schritt->Announce(QStringLiteral("Schritt 1 von 3."));
    Window->L_Schritt->Announce(QStringLiteral("Schritt 1 von 3."));
    Window->L_Schritt->Announce(QString());
    EXPECT_EQ(Spoken, (std::vector<std::string>(2, "Schritt 1 von 3.")));
    EXPECT_EQ(LastTold(), "");
}

// The status line measures its sentence once; it must come out as a plain label measures it,
// or the line and the window around it would change their size.
TEST(AnnouncerTest, HintsAreThoseOfAPlainLabel) {
    QWidget parent;
    parent.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    auto* line = new TAnnouncer(&parent);
    auto* label = new QLabel(&parent);
    label->setTextFormat(Qt::PlainText);
    const QString sentences[] = {
        QString(),
        QStringLiteral("x"),
        QStringLiteral("Zeiger 3 zeigt jetzt auf die Komponente 7; deren Nachfolger ist leer, "
                       "und die Liste endet dort mit \u00e4\u00f6\u00fc\u00df und \u20ac."),
        QStringLiteral("zwei\nZeilen"),
        QStringLiteral("mit\tTab & Zeichen"),
    };
    for (const Qt::Alignment align :
         {Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter), Qt::Alignment(Qt::AlignCenter)})
        for (const QString& s : sentences) {
            line->setAlignment(align);
            label->setAlignment(align);
            line->Show(s);
            label->setText(s);
            EXPECT_EQ(line->sizeHint(), label->sizeHint()) << s.toStdString();
            EXPECT_EQ(line->minimumSizeHint(), label->minimumSizeHint()) << s.toStdString();
        }
    // A later font and a minimum size count as they do for the label.
    line->setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    label->setFont(line->font());
    line->setMinimumSize(900, 40);
    label->setMinimumSize(900, 40);
    EXPECT_EQ(line->sizeHint(), label->sizeHint());
    EXPECT_EQ(line->minimumSizeHint(), label->minimumSizeHint());
}
