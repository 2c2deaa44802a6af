/*
 * Runs the editor core without a window: each test calls editor commands directly, then checks the
 * model, the status line or the TRedraw flags that say what must be drawn again. Questions a
 * command asks on the way are answered from queues that the test fills beforehand, so an empty
 * queue means that the command asked too much. The fixture gives each test a started editor with
 * pointer 4 already clicked. Flags normally come back from the command itself; after an exception
 * they are fetched with TakeRedraw. The last test puts a mode in front of the gestures, which can
 * refuse them and is told of the steps taken.
 */
#include "editor/Editor.h"

#include "rtl/RtlError.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

namespace {

// Answers the editor's questions from queues; an unexpected question fails the test.
class TQueuedDialogs : public IEditorDialogs {
public:
    std::deque<std::optional<std::string>> Files; // open and save dialogs alike
    std::deque<TConfirmAnswer> Confirms;
    std::vector<std::string> Asked;

    std::optional<std::string> OpenModelFileName() override { return NextFile(); }
    std::optional<std::string> SaveModelFileName() override { return NextFile(); }
    // The message is recorded before the queue is looked at, so Asked holds unexpected questions
    // too. The failure does not stop the command, which goes on with Cancel as its answer.
    TConfirmAnswer ConfirmYesNoCancel(const std::string& message) override {
        Asked.push_back(message);
        if (Confirms.empty()) {
            ADD_FAILURE() << "unexpected question: " << message;
            return TConfirmAnswer::Cancel;
        }
        // Copied, because pop_front destroys the element that front refers to.
        const TConfirmAnswer a = Confirms.front();
        Confirms.pop_front();
        return a;
    }
    // From here to InputText the dialogs return an empty result and, unlike the queued ones, do
    // not fail the test when they open.
    std::optional<TPointerNames> PointerNamesDialog(const TModelState&) override { return {}; }
    std::optional<TSuccessorNames> TreeSuccessorNamesDialog(const TModelState&) override {
        return {};
    }
    std::optional<TModelText> ListSuccessorNameDialog(const TModelState&) override { return {}; }
    std::optional<int> ChooseHeadTarget(const std::vector<std::string>&, int, int, int) override {
        return {};
    }
    std::optional<std::string> PasswordDialog() override { return {}; }
    TOptionChoice OptionsDialog(const TOptionTable&, TOptionPage) override { return {}; }
    std::optional<bool> PredictTruth(const std::string&) override { return {}; }
    std::optional<TCp1252String> InputText(const TCp1252String&, const TCp1252String&) override {
        return {};
    }
    void ShowInformation(const TCp1252String&) override {}
    void ShowInformationAtOrigin(const TCp1252String&) override {}

private:
    std::optional<std::string> NextFile() {
        if (Files.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return {};
        }
        std::optional<std::string> f = Files.front();
        Files.pop_front();
        return f;
    }
};

class EditorTest : public ::testing::Test {
protected:
    // Pointer 4 is the one that Change() and most tests work on; the expected status texts call it
    // Hilf_1.
    void SetUp() override {
        Editor.Start();
        Editor.Refresh();
        Editor.PointerButtonClick(4, true);
    }
    // A change that leaves something to save: a new component for pointer 4.
    void Change() { Editor.PlusClick(4); }

    // Declared before Editor because members are built in this order and destroyed in reverse: the
    // dialogs exist before the editor is given them and outlive it.
    TQueuedDialogs Dialogs;
    TEditor Editor{Dialogs};
};

TEST_F(EditorTest, AStepIsToldAndAnUndoOfItCarriesItsPrefix) {
    const TRedraw r = Editor.PlusClick(4);
    EXPECT_TRUE(Has(r, TRedraw::All));
    EXPECT_TRUE(Has(r, TRedraw::Status));
    EXPECT_FALSE(Editor.StatusText().Bytes().empty());
    EXPECT_TRUE(Editor.LastStep().Any());
    Editor.UndoStep();
    // rfind with position 0 finds a match at the start or not at all, so a result of 0 means
    // "begins with". The literal is split after \xFC because the following "c" would be read as
    // another hex digit.
    EXPECT_EQ(Editor.StatusText().Bytes().rfind("R\xFC"
                                                "ckg\xE4ngig: ",
                                                0),
              0u);
    // Nothing left to undo: no step, and the prefix is not kept for the next one.
    EXPECT_EQ(Editor.UndoStep(), TRedraw::Nothing);
    Editor.PlusClick(4);
    EXPECT_NE(Editor.StatusText().Bytes().rfind("R\xFC", 0), 0u);
}

TEST_F(EditorTest, EveryStepIsToBeSpokenTheSameAgainTooButTypingIsOnlyShown) {
    Change();
    // Two equal moves: the second sentence is the first again, and still reported to be spoken.
    for (int n = 0; n < 2; ++n) {
        EXPECT_TRUE(Has(Editor.PanelKey(TPanelKind::Pointer, 4, 10, 0, false), TRedraw::Status));
        EXPECT_EQ(Editor.StatusText().Bytes(), "Zeiger Hilf_1 verschoben.");
        EXPECT_TRUE(Editor.StatusSpoken());
    }
    Editor.ContentTyped(1, "7");
    EXPECT_EQ(Editor.StatusText().Bytes(), "Komponente 1, Inhalt 7.");
    EXPECT_FALSE(Editor.StatusSpoken());
    // The flag follows the latest step: typing cleared it, and the next change sets it again.
    Change();
    EXPECT_TRUE(Editor.StatusSpoken());
}

TEST_F(EditorTest, PlusWithNoFreeComponentSaysSoWithTheStepAndAlone) {
    // Each click takes another component and leaves the previous one lost, so after ComponentCount
    // clicks none is free and the pointer is at the last, 15.
    for (int n = 0; n < ComponentCount; ++n)
        Change();
    ASSERT_TRUE(NoFreeComponent(Editor.Model));
    // The pointer had component 15: it is undefined now, and the line says why.
    EXPECT_TRUE(Has(Editor.PlusClick(4), TRedraw::Status));
    EXPECT_EQ(Editor.Model.Pointer(4).Target, RefUndefined);
    EXPECT_EQ(Editor.StatusText().Bytes(),
              std::string("Hilf_1 ist jetzt undefiniert. Komponente 15 ist jetzt verloren. ") +
                  std::string(NoFreeComponentSentence.Bytes()));
    // Nothing changes the second time; the sentence is told on its own, and spoken again.
    EXPECT_TRUE(Has(Editor.PlusClick(4), TRedraw::Status));
    EXPECT_EQ(Editor.StatusText().Bytes(), NoFreeComponentSentence.Bytes());
    EXPECT_TRUE(Editor.StatusSpoken());
}

TEST_F(EditorTest, ACancelledPromptKeepsTheDocument) {
    Change();
    const TModelState before = Editor.Model;
    // One answer for New and one for SwitchKind; a third question would find the queue empty and
    // fail the test.
    Dialogs.Confirms = {TConfirmAnswer::Cancel, TConfirmAnswer::Cancel};
    EXPECT_EQ(Editor.New(), TRedraw::Nothing);
    const TRedraw r = Editor.SwitchKind(skTree);
    EXPECT_EQ(Editor.Model.Kind, skGeneralList);
    EXPECT_FALSE(StatesDiffer(Editor.Model, before));
    // The kind button that was pressed goes back up.
    EXPECT_TRUE(Has(r, TRedraw::KindControls));
    // Kinds is indexed from 0 and the structure kinds from 1, hence the minus one.
    EXPECT_TRUE(Editor.KindControls().Kinds[skGeneralList - 1].Checked);
    EXPECT_EQ(Dialogs.Asked.front(), "Änderungen in Datei \"Noname.zgr\" speichern?");
}

TEST_F(EditorTest, AFailedOpenLeavesAnUntitledDocumentForTheScreen) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "EditorTest-broken.zgr";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // Open reads it.
    std::ofstream(file) << "not a model file\n";
    Dialogs.Files = {file.string()};
    Dialogs.Confirms = {TConfirmAnswer::No};
    EXPECT_THROW(Editor.Open(), TRtlError);
    // What the failed command brought up to date is still to be shown.
    const TRedraw r = Editor.TakeRedraw();
    EXPECT_TRUE(Has(r, TRedraw::Title));
    EXPECT_TRUE(Has(r, TRedraw::All));
    EXPECT_TRUE(Has(r, TRedraw::OperationMenu));
    EXPECT_EQ(Editor.FileName(), NonameFileName);
    // TakeRedraw hands the flags over and clears them, so a second call has nothing to report.
    EXPECT_EQ(Editor.TakeRedraw(), TRedraw::Nothing);
    std::filesystem::remove(file);
}

TEST_F(EditorTest, SaveAsNamesTheDocumentAndExitAsksNoMore) {
    Change();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "EditorTest.zgr";
    Dialogs.Files = {file.string()};
    EXPECT_TRUE(Has(Editor.SaveAs(), TRedraw::Title));
    EXPECT_EQ(Editor.DocumentName(), "EditorTest.zgr");
    // No answer is queued, so a question about unsaved changes would fail the test here; after
    // SaveAs there is nothing left to ask about.
    EXPECT_TRUE(Has(Editor.Exit(), TRedraw::Close));
    EXPECT_TRUE(Editor.MayClose());
    EXPECT_TRUE(Dialogs.Asked.empty());
    std::filesystem::remove(file);
}

} // namespace

namespace {

// A mode that refuses "+" and counts the steps it is shown.
class TNoPlusMode : public IEditorMode {
public:
    int Steps = 0;
    bool Admits(TGesture g) const override { return g != TGesture::Plus; }
    TCp1252String RefusalText(TGesture) const override { return "Nicht jetzt."_cp1252; }
    void StepTaken(const TModelState&, const TModelState&, const TStepChange&) override { ++Steps; }
};

TEST_F(EditorTest, AnActiveModeRefusesGesturesAndSeesTheSteps) {
    TNoPlusMode mode;
    EXPECT_TRUE(Has(Editor.EnterMode(mode), TRedraw::Lesson));
    const TModelState before = Editor.Model;
    const TRedraw refused = Editor.PlusClick(4);
    EXPECT_FALSE(StatesDiffer(Editor.Model, before));
    // Compared as a whole and not with Has: a refused gesture redraws the status line and nothing
    // else.
    EXPECT_EQ(refused, TRedraw::Status);
    EXPECT_EQ(Editor.StatusText().Bytes(), "Nicht jetzt.");
    // This gesture is admitted and counts as one step. The refused "+" before it was not counted,
    // otherwise Steps would be 2.
    Editor.PointerButtonClick(5, true);
    EXPECT_EQ(mode.Steps, 1);
    // The mode is local to the test while the editor belongs to the fixture and lives longer, so
    // the mode is left before it goes out of scope.
    Editor.LeaveMode();
    Editor.PlusClick(4);
    EXPECT_EQ(mode.Steps, 1);
    EXPECT_TRUE(Editor.Model.Pointer(4).Target >= 1);
}

} // namespace
