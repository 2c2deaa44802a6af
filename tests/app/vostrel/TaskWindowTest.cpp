/*
 * Drives the main window's task features through menu actions, clicks and keys, then checks the
 * panel, the title, the files written and the errors reported. The window tests give the window a
 * scripted set of dialogs, so a test fills the answer queues before the action that asks, and an
 * unplanned question fails the test. The dialog tests at the end go the other way: they open the
 * real dialogs and operate their controls from a timer while the dialog's own call is still
 * running. Both groups judge by what a user would see or by the choice a dialog returns.
 */
#include "MainWindowFixture.h"
#include "TaskDialogs.h"
#include "TaskPanel.h"

#include "formats/TaskFile.h"
#include "model/StructureCompare.h"
#include "task/TaskProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Takes the text through c_str(), so it ends at the first NUL byte. Needed because PathIn gives
// UTF-8 std::string paths while the Qt file classes want QString.
QString U(const std::string& utf8) {
    return QString::fromUtf8(utf8.c_str());
}

// The task questions answered from queues as well.
class TTaskScript : public TScriptedDialogs {
public:
    // Serves the open and the save question alike, so the entries must stand in the order in which
    // the two are asked.
    std::deque<std::optional<std::string>> TaskFiles;
    std::deque<std::optional<std::string>> Names;
    std::deque<std::optional<TGoalChoice>> Goals;
    std::deque<std::optional<TTaskSettingsChoice>> Rules;
    // Counted before the queue is looked at, so a call without a prepared answer counts too.
    int GoalCalls = 0;

    std::optional<std::string> OpenTaskFileName() override { return Pop(TaskFiles); }
    std::optional<std::string> SaveTaskFileName() override { return Pop(TaskFiles); }
    std::optional<std::string> LearnerNameDialog() override { return Pop(Names); }
    std::optional<TGoalChoice> GoalDialog(const TModelState&,
                                          const std::vector<TTaskProperty>&) override {
        ++GoalCalls;
        return Pop(Goals);
    }
    // The settings offered by the caller are dropped: the scripted choice replaces them as a
    // whole, so an entry has to fill in every field the test relies on.
    std::optional<TTaskSettingsChoice> TaskSettingsDialog(const TTaskSettingsChoice&) override {
        return Pop(Rules);
    }

private:
    // An entry of std::nullopt is a planned answer and is handed on silently. An empty queue
    // returns the same value but also records a failure, so the test goes on without blocking on a
    // question nobody answers.
    template <class T> static std::optional<T> Pop(std::deque<std::optional<T>>& q) {
        if (q.empty()) {
            ADD_FAILURE() << "unexpected task dialog";
            return std::nullopt;
        }
        // Copied before pop_front, which destroys the element that front() refers to.
        std::optional<T> a = q.front();
        q.pop_front();
        return a;
    }
};

class TaskWindowTest : public MainWindowTest {
protected:
    // The options, with the password the teacher's items ask for, are written before the window is
    // constructed. The events are processed once after show(), and only then is the set-up
    // expected to be complete.
    void StartWithTask() {
        TSettings s = AllOptionsOn();
        s.Password = "geheim";
        WriteOptions(s);
        Window = std::make_unique<TF_Zeiger>(&Script);
        Window->resize(1000, 700);
        Window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Window->SetUpDone());
    }
    // isVisible() also needs every parent widget to be visible, so this can be true only after the
    // window has been shown.
    bool PanelShown() const {
        return Window->P_Aufgabe != nullptr && Window->P_Aufgabe->isVisible();
    }
    TTaskScript Script;
};

// The teacher makes a list task through the menu and the panel, the learner opens it, checks
// with F9 and reads the feedback in the panel; the result file is there.
TEST_F(TaskWindowTest, MadeInTheWindowAndCheckedWithTheKey) {
    StartWithTask();
    Window->SB_ListeClick();
    // One answer for each of the two insertions below, taken in this order.
    Script.InputAnswers = {"A", "B"};
    Window->Editor.OpenOperationMenu(3);
    Window->Einfgen1Click();
    Window->Einfgen1Click();

    Script.PasswordAnswers = {"geheim"};
    Window->AufgabeErstellen1->trigger();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Window->ZielFesthalten1->isEnabled());
    // Inserted after the task was begun, so the goal recorded next differs from the model the task
    // started with.
    Script.InputAnswers = {"X"};
    Window->Einfgen1Click();
    // The goal is the model itself, with no properties besides it; it counts as the one goal the
    // panel then reports.
    Script.Goals = {TGoalChoice{true, {}}};
    QTest::mouseClick(Window->P_Aufgabe->B_ZielFesthalten, Qt::LeftButton);
    EXPECT_EQ(Window->P_Aufgabe->L_Rueckmeldung->text(), QStringLiteral("Festgehaltene Ziele: 1"));
    const std::string task = PathIn("einfuegen.zga");
    Script.Rules = {TTaskSettingsChoice{
        "Einf\u00FCgen", {"F\u00FCge X ein."}, true, true, 0, TFeedbackLevel::FirstDifference, ""}};
    Script.TaskFiles = {task};
    QTest::mouseClick(Window->P_Aufgabe->B_Speichern, Qt::LeftButton);
    // Stops the test here if saving failed, since everything after it opens this file.
    ASSERT_TRUE(QFile::exists(U(task)));

    Script.TaskFiles = {task};
    Script.Names = {"Ben"};
    Script.ConfirmAnswers = {TConfirmAnswer::No};
    Window->AufgabeOeffnen1->trigger();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Window->P_Aufgabe->M_Text->toPlainText(), QStringLiteral("F\u00FCge X ein."));
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr] - Aufgabe: einfuegen.zga");
    // The panel itself was found visible above, so this shows that the button is hidden on its own
    // account while a learner works.
    EXPECT_FALSE(Window->P_Aufgabe->B_ZielFesthalten->isVisible());
    // The learner has changed nothing since opening the task, so the check must find the goal
    // missed.
    QTest::keyClick(Window.get(), Qt::Key_F9);
    EXPECT_TRUE(Window->P_Aufgabe->L_Rueckmeldung->text().startsWith(
        QStringLiteral("Leider noch nicht richtig.")));
    // The status line tells all of it, for a screen reader.
    EXPECT_TRUE(Window->LastStepText().startsWith(
        QStringLiteral("Leider noch nicht richtig. Von Anfang aus erwartet: ")))
        << Window->LastStepText().toStdString();
    // The name joins the task file's base name and the learner's name: einfuegen.zga and Ben give
    // einfuegen_Ben.zge.
    EXPECT_TRUE(QFile::exists(QDir(Dir.path()).filePath(QStringLiteral("einfuegen_Ben.zge"))));
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Script.Errors.empty()) << Script.Errors.front();
    Window->AufgabeSchliessen1->trigger();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");
}

// Two triggers meet a wrong password and a cancelled question. PasswordCalls ending at 2 shows
// that each item asks once and does not repeat the question after a wrong answer.
TEST_F(TaskWindowTest, WithoutThePasswordTheTeachersItemsDoNothing) {
    StartWithTask();
    Script.PasswordAnswers = {"falsch", std::nullopt};
    Window->AufgabeErstellen1->trigger();
    Window->Ergebnisse1->trigger();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Window->ZielFesthalten1->isEnabled());
    // Triggered although disabled: GoalCalls staying 0 proves that no goal dialog was requested.
    Window->ZielFesthalten1->trigger();
    EXPECT_EQ(Script.GoalCalls, 0);
    EXPECT_EQ(Script.PasswordCalls, 2);
}

TEST_F(TaskWindowTest, ABrokenTaskIsReportedAndTheModelStays) {
    StartWithTask();
    Script.InputAnswers = {"A"};
    Window->SB_ListeClick();
    Window->Editor.OpenOperationMenu(3);
    Window->Einfgen1Click();
    // Taken before the file is opened, as the reference for the comparison at the end.
    const TModelState before = Model();
    const std::string bad = PathIn("kaputt.zga");
    QFile f(U(bad));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Vostrel-Aufgabe\r\nVersion: 7\r\n");
    // Closing flushes QFile's buffer; without it the window could read an incomplete file.
    f.close();
    Script.TaskFiles = {bad};
    Window->AufgabeOeffnen1->trigger();
    ASSERT_EQ(Script.Errors.size(), 1u);
    EXPECT_NE(Script.Errors[0].find("\u201Ekaputt.zga\u201C ist fehlerhaft, Zeile 2"),
              std::string::npos)
        << Script.Errors[0];
    EXPECT_FALSE(StatesDiffer(before, Model()));
    EXPECT_FALSE(PanelShown());
}

// Runs the dialog's Execute with a script on the open dialog; cancels it if the script did not
// close it.
template <class D, class F> auto WhileOpen(D& dialog, const std::function<void()>& script, F run) {
    // A timer of 0 ms fires once the event loop started inside run() turns, when the dialog is
    // already open. The captured references stay valid because run() returns before this function
    // does.
    QTimer::singleShot(0, &dialog, [&] {
        script();
        // Also reached when an ASSERT in the script fails, as that leaves just the script; without
        // the reject the dialog would stay open and the test would hang.
        if (dialog.isVisible())
            dialog.reject();
    });
    return run();
}

TEST(TaskDialogs, GoalDialogGivesTheTickedProperties) {
    TF_Ziel d(nullptr);
    const TModelState m = [] {
        TModelState s;
        s.Kind = skList;
        ResetModel(s);
        return s;
    }();
    // The second candidate is the one ticked below, so a dialog returning the first entry or all
    // of them would be noticed.
    const std::vector<TTaskProperty> candidates = {{TPropertyKind::PointerIsNil, 1, 0, {}},
                                                   {TPropertyKind::NoLostComponent, 0, 0, {}}};
    const std::optional<TGoalChoice> c = WhileOpen(
        d,
        [&] {
            ASSERT_EQ(d.LB_Eigenschaften->count(), 2);
            EXPECT_EQ(d.LB_Eigenschaften->item(1)->text(),
                      QStringLiteral("Keine verlorene Komponente"));
            d.LB_Eigenschaften->item(1)->setCheckState(Qt::Checked);
            // With the model unticked, the choice rests on the ticked property alone.
            d.CB_Zielmodell->setChecked(false);
            d.BB_OK->click();
        },
        [&] { return d.Execute(m, candidates); });
    ASSERT_TRUE(c.has_value());
    EXPECT_FALSE(c->UseModel);
    ASSERT_EQ(c->Properties.size(), 1u);
    EXPECT_EQ(c->Properties[0].Kind, TPropertyKind::NoLostComponent);
}

// The title must stay one line: its line break becomes a blank and the trailing tab goes. In the
// text, "\r\n" and a lone "\r" each separate lines, and the empty lines at the end are dropped,
// which leaves three.
TEST(TaskDialogs, TaskDialogTakesPastedLineBreaksApart) {
    TF_Aufgabe d(nullptr);
    const std::optional<TTaskSettingsChoice> c = WhileOpen(
        d,
        [&] {
            d.E_Titel->setText(QStringLiteral("Zwei\nZeilen\t"));
            d.E_Text->setPlainText(QStringLiteral("erste\r\nzweite\rdritte\n\n"));
            d.E_Versuche->setValue(3);
            d.CB_Rueckmeldung->setCurrentIndex(1);
            d.BB_OK->click();
        },
        [&] { return d.Execute(TTaskSettingsChoice{}); });
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->Title, "Zwei Zeilen");
    EXPECT_EQ(c->Text, (std::vector<std::string>{"erste", "zweite", "dritte"}));
    EXPECT_EQ(c->AttemptLimit, 3);
    EXPECT_EQ(c->Feedback, TFeedbackLevel::KindOfDifference);
}

// The table sorts by the attempts as numbers, and the export takes the order on the screen.
TEST(TaskDialogs, ResultsTableSortsAndExportsInItsOrder) {
    // The numbers of attempts are chosen so that the two ways of sorting differ: as text "10"
    // comes before "2" and "9", giving rows 0, 2, 1; as numbers 2, 9, 10 give rows 2, 1, 0.
    TResultFolder f;
    for (const auto& [name, attempts] :
         std::vector<std::pair<std::string, int>>{{"Anna", 10}, {"Ben", 9}, {"Cem", 2}}) {
        TResultRow r;
        r.Learner = name;
        r.Attempts = attempts;
        r.FileName = name + ".zge";
        f.Rows.push_back(r);
    }
    f.Rejected.push_back({"fremd.txt", "keine Ergebnisdatei"});
    TF_Ergebnisse d(nullptr);
    const std::optional<TResultsAction> a = WhileOpen(
        d,
        [&] {
            EXPECT_EQ(d.LB_Abgelehnt->count(), 1);
            d.SG_Ergebnisse->sortItems(2, Qt::AscendingOrder);
            d.B_Csv->click();
        },
        [&] { return d.Execute(f); });
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->Kind, TResultsAction::TKind::ExportCsv);
    // Order holds indices into the folder's Rows, not names, and the rejected file has no place in
    // it.
    EXPECT_EQ(a->Order, (std::vector<std::size_t>{2, 1, 0}));
}

} // namespace
