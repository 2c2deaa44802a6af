/*
 * Plays a lesson through editors with scripted dialogs: a teacher makes a task and saves it, a
 * learner opens it, works and checks, and the teacher looks through the results. Teacher and
 * learner are separate editors with separate dialogs, so what passes between them goes through
 * files in one temporary folder. A test that needs a task calls Author first; dialog answers must
 * be set before the editor call that asks for them. The files are then read back directly to see
 * what was really stored.
 */
#include "editor/Editor.h"

#include "formats/TaskFile.h"
#include "model/History.h"
#include "model/StructureCompare.h"
#include "rtl/RtlError.h"
#include "task/TaskFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The teacher's and the learner's answers, scripted; every question is counted.
class TTaskDialogs : public IEditorDialogs {
public:
    // Has to equal the password that SetUp puts into the teacher's settings; another text refuses
    // authoring and results.
    std::string Password = "geheim";
    std::optional<std::string> Name = "Anna";
    // Serves both the open and the save dialog. For the optional answers here, an empty value
    // means that the dialog was cancelled.
    std::optional<std::string> TaskFile;
    std::optional<std::string> Folder;
    std::optional<TResultsAction> Action;
    std::optional<std::string> Csv;
    std::optional<std::string> Input = "X";
    // Goal and Rules are not optional: the scripted goal and settings dialogs are always
    // confirmed.
    TGoalChoice Goal;
    TTaskSettingsChoice Rules;
    int NamesAsked = 0;
    int GoalsAsked = 0;
    // Stays empty as long as no results dialog was opened, which is how a test sees that the
    // access was refused.
    TResultFolder Shown;

    std::optional<std::string> OpenModelFileName() override { return {}; }
    std::optional<std::string> SaveModelFileName() override { return {}; }
    TConfirmAnswer ConfirmYesNoCancel(const std::string&) override { return TConfirmAnswer::No; }
    std::optional<TPointerNames> PointerNamesDialog(const TModelState&) override { return {}; }
    std::optional<TSuccessorNames> TreeSuccessorNamesDialog(const TModelState&) override {
        return {};
    }
    std::optional<TModelText> ListSuccessorNameDialog(const TModelState&) override { return {}; }
    std::optional<int> ChooseHeadTarget(const std::vector<std::string>&, int, int, int) override {
        return {};
    }
    std::optional<std::string> PasswordDialog() override { return Password; }
    TOptionChoice OptionsDialog(const TOptionTable&, TOptionPage) override { return {}; }
    std::optional<TCp1252String> InputText(const TCp1252String&, const TCp1252String&) override {
        if (!Input)
            return std::nullopt;
        return TCp1252String(*Input);
    }
    void ShowInformation(const TCp1252String&) override { ++Informed; }
    void ShowInformationAtOrigin(const TCp1252String&) override {}
    int Informed = 0;

    std::optional<std::string> OpenTaskFileName() override { return TaskFile; }
    std::optional<std::string> SaveTaskFileName() override { return TaskFile; }
    std::optional<std::string> LearnerNameDialog() override {
        ++NamesAsked;
        return Name;
    }
    std::optional<TGoalChoice> GoalDialog(const TModelState&,
                                          const std::vector<TTaskProperty>&) override {
        ++GoalsAsked;
        return Goal;
    }
    std::optional<TTaskSettingsChoice> TaskSettingsDialog(const TTaskSettingsChoice&) override {
        return Rules;
    }
    std::optional<std::string> ResultFolderDialog(const std::string&) override { return Folder; }
    std::optional<TResultsAction> ResultsDialog(const TResultFolder& f) override {
        // A copy is taken because the folder comes by reference and is looked at only after the
        // dialog has returned.
        Shown = f;
        return Action;
    }
    std::optional<std::string> SaveCsvFileName() override { return Csv; }
};

// Holds the teacher's editor and the folder shared with the learners. Dialogs is declared before
// Teacher, which is built from it.
class TaskSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running side by side out of each other's folder.
        // Numbers are used again, so a folder left by an earlier process is removed first.
        Dir = fs::temp_directory_path() / ("vostrel-tasks-" + std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Dialogs.TaskFile = (Dir / "liste.zga").string();
        Teacher.Start();
        Teacher.Settings.Password = "geheim";
        // Allows each option and gives it a caption, so that no operation in these tests is
        // refused by the options.
        Teacher.Settings.Options.fill({1, "x"});
        // Prediction would put its question before every operation the learner runs.
        Teacher.Settings.Options[Opt::Vorhersage] = {};
        // This list becomes the start of the task: CreateTask takes the model as it stands, before
        // the operation changes it.
        Teacher.Model = ListABC(2);
        Teacher.Refresh();
    }
    void TearDown() override { fs::remove_all(Dir); }

    // The teacher makes the task through the editor: Einfügen of X before Aktuell, one goal.
    void Author(int attempts, bool operationsOnly) {
        // The order matters: CreateTask fixes the start, the operation leads to the solution, and
        // RecordGoal takes the model reached together with the operation that made it.
        Teacher.CreateTask();
        Teacher.OpenOperationMenu(3);
        Teacher.RunOperationItem(TOperationId::Einfgen1, 800);
        // Besides the model, the goal asks for one property: no component may be lost.
        Dialogs.Goal = {true, {{TPropertyKind::NoLostComponent, 0, 0, {}}}};
        Teacher.RecordGoal();
        // The folder is a relative name and ends up beside the task file. A limit of 0 does not
        // stop repeated checks, as the prediction test shows by checking twice.
        Dialogs.Rules = {"Einf\u00FCgen", {"F\u00FCge X vor B ein."},      operationsOnly, false,
                         attempts,        TFeedbackLevel::FirstDifference, "Ergebnisse"};
        Teacher.SaveTask();
    }

    fs::path Dir;
    TTaskDialogs Dialogs;
    TEditor Teacher{Dialogs};
};

// Reads the saved file instead of asking the teacher's editor, so it sees what a learner will get.
// The start has to be the list without X, although the teacher's model already contains X when the
// task is saved.
TEST_F(TaskSessionTest, MadeThroughTheEditorWithTheOperationItCameFrom) {
    Author(2, true);
    TTask t;
    LoadTaskFile(Dir / "liste.zga", t);
    ASSERT_EQ(t.Goals.size(), 1u);
    ASSERT_TRUE(t.Goals[0].Operation.has_value());
    EXPECT_EQ(t.Goals[0].Operation->Id, TOperationId::Einfgen1);
    EXPECT_EQ(t.Goals[0].Operation->Text, "X");
    EXPECT_FALSE(StatesDiffer(t.Start, ListABC(2)));
    EXPECT_EQ(t.Title, "Einf\u00FCgen");
    EXPECT_TRUE(t.OperationsOnly);
    EXPECT_EQ(t.AttemptLimit, 2);
}

TEST_F(TaskSessionTest, WithoutThePasswordNoAuthoringAndNoResults) {
    Dialogs.Password = "falsch";
    Teacher.CreateTask();
    EXPECT_EQ(Teacher.Lesson().Mode(), TLessonMode::None);
    // Without a lesson in authoring mode these calls must stop before their dialogs and write no
    // file.
    Teacher.RecordGoal();
    Teacher.SaveTask();
    // The folder exists and is named by the script, so only the wrong password keeps the results
    // from being shown.
    Dialogs.Folder = Dir.string();
    Teacher.Results();
    EXPECT_EQ(Dialogs.GoalsAsked, 0);
    EXPECT_TRUE(Dialogs.Shown.Rows.empty() && Dialogs.Shown.Rejected.empty());
    EXPECT_FALSE(fs::exists(Dir / "liste.zga"));
}

// The learner opens the task, is held to its rules, checks twice and is told the mistake; the
// attempts are limited across a restart, and the result file holds every attempt.
TEST_F(TaskSessionTest, LearnerChecksUnderTheRulesAndTheResultsAreKept) {
    Author(2, true);
    TTaskDialogs learnerDialogs;
    TEditor learner{learnerDialogs};
    learner.Start();
    learner.OpenTaskFile((Dir / "liste.zga").string());
    ASSERT_EQ(learner.Lesson().Mode(), TLessonMode::Learning);
    EXPECT_EQ(learnerDialogs.NamesAsked, 1);
    EXPECT_TRUE(SameStructure(learner.Model, ListABC(2)));

    // Operations only, no undo.
    const TModelState before = learner.Model;
    // Editing by hand is refused with a message, while the press on a pointer and the undo are
    // only checked for leaving the model alone.
    learner.PlusClick(3);
    EXPECT_NE(learner.StatusText().Bytes().find("nur mit den Operationen"), std::string::npos);
    learner.Press({TEditorItemKind::PointerHead, 1, 0}, 0, 0, TMouseButton::Left, false, false);
    learner.UndoStep();
    EXPECT_FALSE(StatesDiffer(before, learner.Model));
    // The task's options are not the teacher's: the options dialog waits for the task to close.
    learner.TeacherOptions();
    EXPECT_EQ(learnerDialogs.Informed, 1);

    // A wrong version, built elsewhere: named.
    const TMistake* k = FindMistake(TOperationId::Einfgen1, "NachfolgerNichtGesichert");
    TTask t;
    LoadTaskFile(Dir / "liste.zga", t);
    // Runs a known wrong version of the operation on the task's start. Renumbering the components
    // makes sure that the mistake is recognised by the structure and not by component numbers.
    // Setting the model directly goes around the operations-only rule, which holds for the user's
    // actions.
    learner.Model = Renumbered(RunOnStart(t, *t.Goals[0].Operation, k->Wrong));
    // The field waits for the next check and is stored with that attempt only.
    learner.AddResultField("Vorhersage", "A \u2192 X");
    learner.CheckTask();
    EXPECT_NE(learner.Lesson().Feedback().find(k->Text), std::string::npos);
    // One of the two attempts is used, so exactly one is left.
    EXPECT_NE(learner.Lesson().Feedback().find("noch einen Versuch"), std::string::npos);

    // The restart of the program gives no attempt back; the name is asked again.
    TTaskDialogs againDialogs;
    TEditor again{againDialogs};
    again.Start();
    again.OpenTaskFile((Dir / "liste.zga").string());
    // A new editor remembers nothing, so the 1 can only come from the result file stored under the
    // same task and name.
    EXPECT_EQ(again.Lesson().AttemptsUsed(), 1);
    again.OpenOperationMenu(3);
    // The task was opened afresh with its start model, so the plain operation on pointer 3 gives
    // the solution.
    again.RunOperationItem(TOperationId::Einfgen1, 800);
    again.CheckTask();
    EXPECT_EQ(again.Lesson().Feedback(), "Richtig! Die Aufgabe ist gel\u00F6st.");
    // The third check is refused because the limit is 2, and it must not be recorded either: the
    // file below holds two attempts.
    again.CheckTask();
    EXPECT_NE(again.Lesson().Feedback().find("keine Versuche mehr"), std::string::npos);

    TResultRecord r;
    // The file name is made of the task file's name and the learner's name, liste and Anna.
    LoadResultFile(Dir / "Ergebnisse" / "liste_Anna.zge", r);
    ASSERT_EQ(r.Attempts.size(), 2u);
    EXPECT_FALSE(r.Attempts[0].Solved);
    // A recognised mistake is stored as operation and mistake name with a slash between them, not
    // as the text shown to the learner.
    EXPECT_EQ(r.Attempts[0].Mistake, "Einfgen1/NachfolgerNichtGesichert");
    EXPECT_EQ(r.Attempts[0].Extra,
              (std::vector<std::pair<std::string, std::string>>{{"Vorhersage", "A \u2192 X"}}));
    EXPECT_TRUE(r.Attempts[1].Extra.empty());
    EXPECT_TRUE(r.Attempts[1].Solved);

    // The teacher's overview of the folder, its CSV and the learner's last model.
    Dialogs.Folder = (Dir / "Ergebnisse").string();
    Dialogs.Csv = (Dir / "klasse.csv").string();
    // The list names the rows to export by index from 0; there is one learner, so row 0 is the
    // whole table.
    Dialogs.Action = TResultsAction{TResultsAction::TKind::ExportCsv, 0, {0}};
    Teacher.Results();
    ASSERT_EQ(Dialogs.Shown.Rows.size(), 1u);
    // Attempts count from 1 here: the first failed and the second was right.
    EXPECT_EQ(Dialogs.Shown.Rows[0].SolvedAt, 2);
    // Binary mode keeps the line ends as they were written, so the comparison holds byte for byte.
    std::ifstream csv(Dir / "klasse.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(csv)), {});
    EXPECT_EQ(text, ResultRowsCsv(Dialogs.Shown.Rows));
    Dialogs.Action = TResultsAction{TResultsAction::TKind::OpenModel, 0, {}};
    Teacher.Results();
    EXPECT_TRUE(SameStructure(Teacher.Model, r.Attempts[1].Model));
}

// With prediction on in the task, a prediction the learner makes goes into the next attempt of
// the result file, with its verdict, and not into a later one.
TEST_F(TaskSessionTest, APredictionGoesIntoTheNextAttempt) {
    // Has to be set before Author, because the learner's editor gets the option through the saved
    // task.
    Teacher.Settings.Options[Opt::Vorhersage] = {1, "x"};
    Author(0, false);
    TTaskDialogs learnerDialogs;
    TEditor learner{learnerDialogs};
    learner.Start();
    learner.OpenTaskFile((Dir / "liste.zga").string());
    ASSERT_EQ(learner.Lesson().Mode(), TLessonMode::Learning);

    learner.OpenOperationMenu(3);
    learner.RunOperationItem(TOperationId::Einfgen1, 800);
    // The operation has not run yet: with prediction on, the call only opens the phase in which
    // the learner builds the expected model.
    ASSERT_EQ(learner.Prediction().Phase, TPredictionPhase::Building);
    // Leaving the model unchanged is a wrong prediction, since the operation inserts X. The
    // operation is carried out all the same, which is why the first check below finds the task
    // solved.
    learner.RunPrediction(800); // predicted: nothing changes
    ASSERT_EQ(learner.Prediction().Phase, TPredictionPhase::Shown);
    EXPECT_FALSE(learner.Prediction().Result.Equal);
    learner.CheckTask();
    // The first check has used up the prediction, so the second attempt is stored without it.
    learner.CheckTask();

    TResultRecord r;
    LoadResultFile(Dir / "Ergebnisse" / "liste_Anna.zge", r);
    ASSERT_EQ(r.Attempts.size(), 2u);
    EXPECT_TRUE(r.Attempts[0].Solved);
    EXPECT_EQ(r.Attempts[0].Extra, (std::vector<std::pair<std::string, std::string>>{
                                       {"Vorhersage", "Einf\u00FCgen X: falsch"}}));
    EXPECT_TRUE(r.Attempts[1].Extra.empty());
}

TEST_F(TaskSessionTest, BrokenTaskLeavesTheModelAndAsksNothing) {
    std::ofstream(Dir / "kaputt.zga", std::ios::binary)
        << "Vostrel-Aufgabe\r\nVersion: 1\r\nZiel:\r\n";
    const TModelState before = Teacher.Model;
    try {
        Teacher.OpenTaskFile((Dir / "kaputt.zga").string());
        // Reached only if nothing was thrown; without it the test would pass for a broken file
        // that opens.
        ADD_FAILURE() << "opened";
    } catch (const TRtlError& e) {
        EXPECT_NE(std::string(e.what()).find("\u201Ekaputt.zga\u201C ist fehlerhaft, Zeile 3"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(StatesDiffer(before, Teacher.Model));
    EXPECT_EQ(Dialogs.NamesAsked, 0);
    EXPECT_EQ(Teacher.Lesson().Mode(), TLessonMode::None);
}

TEST_F(TaskSessionTest, CancelledNameOpensNothing) {
    Author(0, false);
    TTaskDialogs learnerDialogs;
    // A name of nothing but blanks and a line break counts as no name, just like a cancelled
    // dialog.
    learnerDialogs.Name = "  \n ";
    TEditor learner{learnerDialogs};
    learner.Start();
    learner.OpenTaskFile((Dir / "liste.zga").string());
    EXPECT_EQ(learner.Lesson().Mode(), TLessonMode::None);
    EXPECT_TRUE(learner.LearnerName().empty());
}

} // namespace
