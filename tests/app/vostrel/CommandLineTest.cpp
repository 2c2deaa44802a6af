/*
 * Checks how ParseCommandLine turns an argument list into an action, a file name and a message,
 * and then how a main window behaves when it is started with a file. The first test walks a table
 * of argument lists. The window tests share StartWith, which writes the options, creates the
 * window, hands over the path and lets pending events run before results are read.
 */
#include "CommandLine.h"
#include "MainWindowFixture.h"

#include "formats/ModelFile.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

using TAction = TCommandLine::TAction;

struct TLineCase {
    QStringList Args;
    TAction Action;
    QString FileName;
    // UTF-8 text that must occur somewhere in the message, so the wording around it may change
    // freely.
    const char* MessagePart;
};

} // namespace

TEST(CommandLine, ParsesTheFileAndTheGermanOptions) {
    // The list starts with the program name, as argv does; a file or option counts from the second
    // entry.
    const QString prog = QStringLiteral("Vostrel");
    const std::vector<TLineCase> cases = {
        {{prog}, TAction::Run, {}, ""},
        {{prog, QStringLiteral("/tmp/a b.zgr")}, TAction::Run, QStringLiteral("/tmp/a b.zgr"), ""},
        // After "--" a name that looks like an option is a file.
        {{prog, QStringLiteral("--"), QStringLiteral("-x.zgr")},
         TAction::Run,
         QStringLiteral("-x.zgr"),
         ""},
        {{prog, QStringLiteral("--help")}, TAction::Help, {}, "Aufruf: Vostrel"},
        {{prog, QStringLiteral("-h"), QStringLiteral("a.zgr")}, TAction::Help, {}, "DATEI.zgr"},
        {{prog, QStringLiteral("--version")}, TAction::Version, {}, "Vostrel 1.0"},
        {{prog, QStringLiteral("-v")}, TAction::Version, {}, "Vostrel"},
        {{prog, QStringLiteral("--farbe")},
         TAction::Error,
         {},
         "unbekannte Option \u201Efarbe\u201C"},
        {{prog, QStringLiteral("a.zgr"), QStringLiteral("b.zgr")},
         TAction::Error,
         {},
         "nur eine Modelldatei"},
    };
    for (const TLineCase& c : cases) {
        // Failed EXPECTs do not stop the loop, so the trace tells which argument list they belong
        // to.
        SCOPED_TRACE(c.Args.join(QLatin1Char(' ')).toStdString());
        const TCommandLine line = ParseCommandLine(c.Args);
        EXPECT_EQ(line.Action, c.Action);
        EXPECT_EQ(line.FileName, c.FileName);
        EXPECT_TRUE(line.Message.contains(QString::fromUtf8(c.MessagePart)))
            << line.Message.toStdString();
    }
}

class StartFileTest : public MainWindowTest {
protected:
    void StartWith(const std::string& path) {
        WriteOptions(AllOptionsOn());
        Window = std::make_unique<TF_Zeiger>(&Dialogs);
        // The path goes in before show(); processEvents() then runs what is pending, so
        // SetUpDone() can be checked at once.
        Window->OpenAtStart(path);
        Window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Window->SetUpDone());
    }
};

TEST_F(StartFileTest, AFileOnTheCommandLineIsOpenedAfterTheSetUp) {
    TModelState m{};
    m.PointerNames = StartupPointerNames();
    m.Kind = skTree;
    ResetModel(m);
    // The smallest tree: pointer 1 refers to component 1, whose two successors are both nil. It is
    // filled in after ResetModel, so the reset cannot overwrite it.
    m.Pointer(1).InUse = 1;
    m.Pointer(1).Target = 1;
    m.Component(1).InUse = 1;
    m.Component(1).Content = "Wurzel";
    m.Successor(1, 1) = RefNil;
    m.Successor(1, 2) = RefNil;
    SaveModelFile(PathIn("aufgabe.zgr"), m, AllOptionsOn().Options);

    // A relative name, as typed in a terminal in the working folder.
    StartWith("aufgabe.zgr");
    EXPECT_TRUE(Dialogs.Errors.empty());
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [aufgabe.zgr]");
    // One name may be relative and the other absolute, so both are resolved to canonical paths
    // before comparing.
    EXPECT_EQ(QFileInfo(QString::fromStdString(Window->Editor.FileName())).canonicalFilePath(),
              QFileInfo(QString::fromStdString(PathIn("aufgabe.zgr"))).canonicalFilePath());
    EXPECT_FALSE(StatesDiffer(Model(), m));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Canvas().ContentField(1)->text(), QStringLiteral("Wurzel"));
    EXPECT_TRUE(Bar().SB_Baum->isChecked());
}

TEST_F(StartFileTest, AMissingFileIsReportedAndTheWindowStaysUntitled) {
    StartWith(PathIn("fehlt.zgr"));
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0], "Datei nicht gefunden");
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");
    EXPECT_EQ(Window->Editor.FileName(), "Noname.zgr");
}
