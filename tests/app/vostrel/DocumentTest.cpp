/*
 * Drives the main window through saving, opening, starting a new model and closing, and checks the
 * model, the title, the changed flag and the files on disk afterwards. The dialogs are scripted: a
 * test queues an answer in Dialogs before the click or action that will ask for it, because that
 * one call runs the whole command. It then reads the call counts and the recorded messages.
 * Expected file contents come from the same writer the tests call directly, so apart from the
 * version line they check which model was written, not the format.
 */
#include "MainWindowFixture.h"

#include "formats/ModelFile.h"
#include "rtl/TextFile.h"

#include <QFile>

namespace {

std::string FileBytes(const std::string& path) {
    return ReadFileBytes(path);
}

// The text depends on the options as well as the model, so pass the ones the window holds at the
// time of the save.
std::string ModelFileText(const TModelState& m, const TOptionTable& options) {
    TLineWriter out;
    WriteModelFile(out, m, options);
    return out.Text();
}

} // namespace

class DocumentTest : public MainWindowTest {
protected:
    // A tree with one leaf, saved under name; returns the saved model.
    TModelState SaveTree(const char* name) {
        Click(Bar().SB_Baum);
        Plus(1);
        // The model must still be untitled here. A titled one is written without a dialog, and
        // this answer would stay queued for a later one.
        Dialogs.SaveAnswers.push_back(PathIn(name));
        Click(Bar().SB_Save);
        // Returned by value, so the caller keeps the saved state while the window's model moves
        // on.
        return Model();
    }
};

TEST_F(DocumentTest, SaveOfAnUntitledModelAsksForANameAndWritesTheModelFile) {
    Start();
    const TModelState saved = SaveTree("baum.zgr");
    EXPECT_EQ(Dialogs.SaveCalls, 1);
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [baum.zgr]");
    EXPECT_EQ(Window->Editor.FileName(), PathIn("baum.zgr"));
    EXPECT_FALSE(Modified());
    const std::string bytes = FileBytes(PathIn("baum.zgr"));
    EXPECT_EQ(bytes, ModelFileText(saved, Window->Editor.Settings.Options));
    // Twelve characters and the CR LF pair make the 14 bytes; a bare line feed would fail here.
    EXPECT_EQ(bytes.substr(0, 14), "Version: 1.0\r\n");

    // A titled model is written again without a dialog.
    Window->Editor.Model.Component(1).Content = "neu";
    Click(Bar().SB_Save);
    EXPECT_EQ(Dialogs.SaveCalls, 1);
    // The new content was set directly on the model, without a command, and the save must still
    // pick it up.
    EXPECT_EQ(FileBytes(PathIn("baum.zgr")), ModelFileText(Model(), Window->Editor.Settings.Options));
    EXPECT_FALSE(Modified());
}

TEST_F(DocumentTest, SaveAsWritesUnderTheNewName) {
    Start();
    SaveTree("eins.zgr");
    Dialogs.SaveAnswers.push_back(PathIn("zwei.zgr"));
    Window->Speichernunter1->trigger();
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [zwei.zgr]");
    // Nothing changed between the two saves, so both files must agree byte for byte.
    EXPECT_EQ(FileBytes(PathIn("zwei.zgr")), FileBytes(PathIn("eins.zgr")));

    // Cancelled: nothing happens.
    Window->Editor.Model.Component(1).Content = "x";
    // An empty optional plays the user cancelling the dialog.
    Dialogs.SaveAnswers.push_back(std::nullopt);
    Window->Speichernunter1->trigger();
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [zwei.zgr]");
    // The direct edit made the model differ from its saved state, and a cancelled save must not
    // mark it as saved.
    EXPECT_TRUE(Modified());
}

TEST_F(DocumentTest, FailedSaveReportsAndKeepsTheModelChangedAndUntitled) {
    Start();
    Click(Bar().SB_Hilf1);
    // This test never creates the subfolder, so the save is expected to fail only after the dialog
    // has supplied a name.
    Dialogs.SaveAnswers.push_back(PathIn("fehlt/x.zgr"));
    Click(Bar().SB_Save);
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_TRUE(Modified());
    // The chosen name may be taken over only once the write has succeeded.
    EXPECT_EQ(Window->Editor.FileName(), "Noname.zgr");
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");
    // So the next Save asks again.
    Dialogs.SaveAnswers.push_back(PathIn("da.zgr"));
    Click(Bar().SB_Save);
    // The failed attempt counts as the first call.
    EXPECT_EQ(Dialogs.SaveCalls, 2);
    EXPECT_FALSE(Modified());
}

TEST_F(DocumentTest, OpenLoadsTheFileTitledAndUnchanged) {
    Start();
    const TModelState saved = SaveTree("baum.zgr");
    Click(Bar().SB_NoTyp); // unchanged after the save: no question
    // Guards the test itself: if the tree were still there, the comparison after Open could pass
    // without anything being loaded.
    ASSERT_EQ(Model().Kind, skGeneralList);

    Dialogs.OpenAnswers.push_back(PathIn("baum.zgr"));
    Click(Bar().SB_Load);
    EXPECT_TRUE(Dialogs.Confirmations.empty());
    EXPECT_FALSE(StatesDiffer(Model(), saved));
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [baum.zgr]");
    EXPECT_FALSE(Modified());
    // The last kind button clicked was SB_NoTyp, so the toolbar has to follow the loaded model
    // here.
    EXPECT_TRUE(Bar().SB_Baum->isChecked());
    EXPECT_TRUE(Canvas().ComponentPanel(1)->isVisible());

    // The first command after Open can be undone.
    Plus(1);
    Click(Bar().SB_Undo);
    EXPECT_FALSE(StatesDiffer(Model(), saved));
}

TEST_F(DocumentTest, OpenCancelledInTheDialogOrAtThePromptChangesNothing) {
    Start();
    SaveTree("baum.zgr");
    Plus(1);
    const TModelState before = Model();

    Dialogs.OpenAnswers.push_back(std::nullopt);
    Click(Bar().SB_Load);
    // The model is changed, yet there was no question: the file dialog comes first, and the prompt
    // follows only when a file was chosen.
    EXPECT_TRUE(Dialogs.Confirmations.empty());
    EXPECT_FALSE(StatesDiffer(Model(), before));

    Dialogs.OpenAnswers.push_back(PathIn("baum.zgr"));
    Dialogs.ConfirmAnswers.push_back(TConfirmAnswer::Cancel);
    Window->ffnen1->trigger();
    ASSERT_EQ(Dialogs.Confirmations.size(), 1u);
    EXPECT_EQ(Dialogs.Confirmations[0], "Änderungen in Datei \"baum.zgr\" speichern?");
    EXPECT_FALSE(StatesDiffer(Model(), before));
    EXPECT_TRUE(Modified());
}

TEST_F(DocumentTest, FailedOpenLeavesTheWindowUntitledAndShowsWhatWasRead) {
    Start();
    const TModelState saved = SaveTree("baum.zgr");
    // Break the X of the first component; the header and pointers stay readable.
    std::string bytes = FileBytes(PathIn("baum.zgr"));
    const std::string label = "Komponente  =======\r\n";
    // The search starts at the component label, so the same heading further up is passed over. If
    // the label were missing, it would start at npos, find nothing and stop at the assertion.
    const std::size_t at = bytes.find("Position x/y:\r\n", bytes.find(label));
    ASSERT_NE(at, std::string::npos);
    const std::size_t value = at + std::string("Position x/y:\r\n").size();
    // Only the text up to the next CR LF is replaced, so the number of lines stays the same and
    // just this value is unreadable.
    bytes.replace(value, bytes.find("\r\n", value) - value, "zehn");
    WriteFileAtomic(PathIn("kaputt.zgr"), bytes);

    Dialogs.OpenAnswers.push_back(PathIn("kaputt.zgr"));
    Click(Bar().SB_Load);
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0], "'zehn' ist kein gültiger Integerwert");
    // The window was titled baum.zgr before, so a failed open gives up the old name as well as not
    // taking the new one.
    EXPECT_EQ(Window->Editor.FileName(), "Noname.zgr");
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");
    // The part read before the bad line is in the model and on the screen.
    EXPECT_EQ(Model().Kind, skTree);
    EXPECT_EQ(Model().Pointer(1).Target, saved.Pointer(1).Target);
    EXPECT_TRUE(Bar().SB_Baum->isChecked());
    EXPECT_TRUE(Canvas().PointerPanel(1)->isVisible());

    // A later Save asks for a name instead of writing over the file.
    Dialogs.SaveAnswers.push_back(std::nullopt);
    Click(Bar().SB_Save);
    // One call came from SaveTree, the other from this click.
    EXPECT_EQ(Dialogs.SaveCalls, 2);
    EXPECT_EQ(FileBytes(PathIn("kaputt.zgr")), bytes);
}

TEST_F(DocumentTest, NewAsksOnlyForAChangedModel) {
    Start();
    Click(Bar().SB_Neu);
    EXPECT_TRUE(Dialogs.Confirmations.empty());

    Click(Bar().SB_Baum);
    Plus(1);
    const TModelState oneLeaf = Model();
    Plus(1);
    const TModelState changed = Model();
    // "Ja" on an untitled model opens the save dialog; cancelling it stops New.
    Dialogs.ConfirmAnswers.push_back(TConfirmAnswer::Yes);
    Dialogs.SaveAnswers.push_back(std::nullopt);
    Window->Neu1->trigger();
    EXPECT_EQ(Dialogs.Confirmations.size(), 1u);
    EXPECT_FALSE(StatesDiffer(Model(), changed));
    // The history of the old model is still there, behind New's own snapshot.
    EXPECT_EQ(Window->Editor.History.Undo.Count, 2);
    Click(Bar().SB_Undo);
    Click(Bar().SB_Undo);
    EXPECT_FALSE(StatesDiffer(Model(), oneLeaf));

    Dialogs.ConfirmAnswers.push_back(TConfirmAnswer::No);
    Click(Bar().SB_Neu);
    // New empties the model but keeps its kind, so a tree stays a tree.
    EXPECT_EQ(Model().Kind, skTree);
    EXPECT_EQ(Model().Component(1).InUse, 0);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");
}

TEST_F(DocumentTest, ExitWithNeinEndsWithoutWritingOrAskingAgain) {
    Start();
    Click(Bar().SB_Hilf1);
    Dialogs.ConfirmAnswers.push_back(TConfirmAnswer::No);
    Window->Beenden1->trigger();
    // Closing the window asks about a changed model too, as the next test shows, so the answer
    // given here must also cover the end of the program.
    EXPECT_EQ(Dialogs.Confirmations.size(), 1u);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(Dialogs.SaveCalls, 0);
}

TEST_F(DocumentTest, ClosingTheWindowAsksAndAbbruchKeepsItOpen) {
    Start();
    Click(Bar().SB_Hilf1);
    const TModelState before = Model();
    Dialogs.ConfirmAnswers.push_back(TConfirmAnswer::Cancel);
    // QWidget::close returns false when the close event is refused, which is how Cancel shows up
    // here.
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(StatesDiffer(Model(), before));

    Dialogs.ConfirmAnswers.push_back(TConfirmAnswer::Yes);
    // Yes on an untitled model leads on to the save dialog, so the single close call below uses
    // both answers.
    Dialogs.SaveAnswers.push_back(PathIn("ende.zgr"));
    EXPECT_TRUE(Window->close());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(PathIn("ende.zgr"))));
}
