/*
 * Checks how the window's options menu item turns the answers of the password and options dialogs
 * into settings, menu visibility and the options file. Most tests script those dialogs through the
 * fixture's Dialogs object: Open queues the answers and triggers the item, and Dialogs records
 * what was asked and shown. Settings, menus and file are checked apart because the buttons differ:
 * OK leaves the file alone, Speichern writes it too, and Abbruch only refreshes the menus. The
 * last test uses the real dialogs, driven by a timer.
 */
#include "MainWindowFixture.h"

#include "U_Info.h"
#include "U_Option.h"
#include "U_Passwort.h"
#include "rtl/TextFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>

class OptionsWindowTest : public MainWindowTest {
protected:
    static constexpr const char* TeacherPassword = "Lehrer";

    // Every option on, guarded by the teacher's password.
    void StartGuarded() {
        // The order counts: the password has to be in the settings before they are written, and
        // the file has to exist before Start, because the window takes its options from it.
        TSettings s = AllOptionsOn();
        SetPassword(s, TeacherPassword);
        WriteOptions(s);
        Start();
    }

    // The operations menu item of that name; one the window does not have yet is added without
    // a handler, so the availability can be watched on it.
    QAction* Item(const char* name) {
        // Looked up by object name, since the visible text can be replaced by a caption from the
        // options file.
        for (QAction* a : Window->PM_Operationen->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return Window->AddOperationItem(name, [] {});
    }

    // Builds what the options dialog would return if its boxes matched the given table. Only the
    // checks and the password travel back, no captions.
    static TOptionChoice Choice(TOptionButton button, const TOptionTable& options,
                                std::string newPassword = "") {
        return {button, ChecksOf(options), std::move(newPassword)};
    }

    // Opens the options through the menu with that entry in the password dialog.
    void Open(std::optional<std::string> entry) {
        // The answer must be queued first: trigger() runs the whole menu action before it returns.
        Dialogs.PasswordAnswers.push_back(std::move(entry));
        Window->MI_Operationenauswahl->trigger();
    }
    void Open(std::optional<std::string> entry, TOptionChoice choice) {
        // This answer goes in before the other overload is called, because that one already
        // triggers the menu item.
        Dialogs.OptionAnswers.push_back(std::move(choice));
        Open(std::move(entry));
    }

    std::string IniBytes() { return ReadFileBytes(OptionsFileName); }
};

TEST_F(OptionsWindowTest, AWrongOrWithheldPasswordIsAnsweredWithSilence) {
    StartGuarded();
    const std::string file = IniBytes();
    const TSettings before = Window->Editor.Settings;
    // Four refusals: a wrong word, the right word in the wrong case, an empty entry, and a
    // cancelled dialog, which gives nullopt.
    for (const std::optional<std::string>& entry :
         {std::optional<std::string>("falsch"), std::optional<std::string>("lehrer"),
          std::optional<std::string>(""), std::optional<std::string>()}) {
        Open(entry);
    }
    // One question per opening: a wrong entry ends the action and is not asked for again.
    EXPECT_EQ(Dialogs.PasswordCalls, 4);
    EXPECT_TRUE(Dialogs.OptionTables.empty()) << "the options dialog never opened";
    EXPECT_TRUE(Dialogs.Errors.empty());
    EXPECT_EQ(Window->Editor.Settings.Options, before.Options);
    EXPECT_EQ(Window->Editor.Settings.Password, before.Password);
    EXPECT_EQ(IniBytes(), file);
}

TEST_F(OptionsWindowTest, OkChangesTheMenusAtOnceAndLeavesTheFile) {
    StartGuarded();
    // The queue kind is chosen first, so that the queue operations are visible before the options
    // change.
    Click(Bar().SB_Queue);
    QAction* schlangeLeer = Item("SchlangeLeer1");
    QAction* n8 = Item("N8");
    ASSERT_TRUE(schlangeLeer->isVisible());
    const std::string file = IniBytes();

    TOptionTable chosen = Window->Editor.Settings.Options;
    chosen[Opt::QueueGroup].Allowed = 0;
    chosen[Opt::AdtStack].Allowed = 0;
    Open(TeacherPassword, Choice(TOptionButton::Ok, chosen));
    ASSERT_EQ(Dialogs.OptionPages.size(), 1u);
    EXPECT_EQ(Dialogs.OptionPages[0], TOptionPage::Schlange);
    EXPECT_FALSE(schlangeLeer->isVisible()) << "group off";
    EXPECT_FALSE(n8->isVisible());
    EXPECT_EQ(Window->Editor.Settings.Options[Opt::SchlangeLeer].Allowed, 1) << "its own option stays on";
    // isVisibleTo() asks whether the button would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(Bar().SB_Stack->isVisibleTo(Window.get()));
    EXPECT_FALSE(Window->MI_Stack->isVisible());
    EXPECT_EQ(IniBytes(), file);

    // At the next opening the dialog is filled with the table in force; the group on again
    // shows the items again.
    chosen[Opt::QueueGroup].Allowed = 1;
    Open(TeacherPassword, Choice(TOptionButton::Ok, chosen));
    ASSERT_EQ(Dialogs.OptionTables.size(), 2u);
    // The table is recorded as the dialog receives it, before the answer is applied. It therefore
    // still holds the 0 from the first round, although the queued answer says 1.
    EXPECT_EQ(Dialogs.OptionTables[1][Opt::QueueGroup].Allowed, 0);
    EXPECT_TRUE(schlangeLeer->isVisible());
    EXPECT_TRUE(n8->isVisible());
    EXPECT_TRUE(Dialogs.Errors.empty());
}

TEST_F(OptionsWindowTest, AbbruchKeepsTheOptionsButStillUpdatesTheMenus) {
    StartGuarded();
    Click(Bar().SB_Queue);
    QAction* holeRaus = Item("HoleRaus1");
    ASSERT_TRUE(holeRaus->isVisible());
    // A change of the table that the menus have not followed yet.
    Window->Editor.Settings.Options[Opt::HoleRaus].Allowed = 0;
    Window->Editor.Settings.Options[Opt::AdtListe].Allowed = 0;
    // Copied after the two direct changes, so the comparisons below show that a cancel neither
    // takes the answer nor undoes what was already in the table.
    const TSettings before = Window->Editor.Settings;

    TOptionTable chosen = AllOptionsOn().Options; // what the boxes might show; not taken
    // The cancelled answer carries checks and a password on purpose of the test: a window that
    // ignored the button would switch both options back on and accept "anders".
    Open(TeacherPassword, Choice(TOptionButton::Cancel, chosen, "anders"));
    EXPECT_EQ(Window->Editor.Settings.Options, before.Options);
    EXPECT_EQ(Window->Editor.Settings.Password, before.Password);
    EXPECT_FALSE(holeRaus->isVisible());
    EXPECT_FALSE(Window->MI_Liste->isVisible());
    Open("anders");
    // The count stays at 1 because "anders" was refused at the password dialog, so no second table
    // was handed over.
    EXPECT_EQ(Dialogs.OptionTables.size(), 1u) << "the password is still the old one";
}

TEST_F(OptionsWindowTest, SpeichernWritesTheFileThatTheNextStartReads) {
    StartGuarded();
    TOptionTable chosen = Window->Editor.Settings.Options;
    chosen[Opt::QueueGroup].Allowed = 0;
    chosen[Opt::AdtBaum].Allowed = 0;
    Open(TeacherPassword, Choice(TOptionButton::Save, chosen, "Gr\xFCn"));
    EXPECT_TRUE(Dialogs.Errors.empty());
    const std::string file = IniBytes();
    // Lines end in CR LF, and the first one holds the password's digest.
    const std::string firstLine = file.substr(0, file.find("\r\n"));
    EXPECT_TRUE(IsPasswordDigest(firstLine));
    EXPECT_EQ(file.find("Gr\xFC"), std::string::npos) << "the password is never written plain";
    TOptionEntry off = chosen[Opt::QueueGroup];
    // The expected line comes from the program's own formatter. The line end is part of the
    // search, so a longer line that merely starts alike does not match.
    EXPECT_NE(file.find(FormatOptionLine(off, Opt::QueueGroup, 8) + "\r\n"), std::string::npos);
    EXPECT_EQ(off.Allowed, 0);

    // The first window goes away before the second starts, so whatever the new one knows must have
    // come from the file.
    Window.reset();
    Start();
    EXPECT_EQ(Window->Editor.Settings.Options[Opt::QueueGroup].Allowed, 0);
    // The item's own option was saved as on, though its group is off; both conditions must hold
    // before the menu shows it.
    EXPECT_EQ(Window->Editor.Settings.Options[Opt::SchlangeLeer].Allowed, 1);
    EXPECT_FALSE(Window->MI_Baum->isVisible());
    Click(Bar().SB_Queue);
    EXPECT_FALSE(Item("SchlangeLeer1")->isVisible());
    Open(TeacherPassword);
    // Dialogs outlives the window, so the 1 is the table from the saving round and the old
    // password has added none.
    EXPECT_TRUE(Dialogs.OptionTables.size() == 1u) << "only the saved password opens";
    Open("Gr\xFCn", Choice(TOptionButton::Cancel, chosen));
    EXPECT_EQ(Dialogs.OptionTables.size(), 2u);
}

TEST_F(OptionsWindowTest, ANewPasswordIsNeededAtTheNextOpeningAndAnEmptyFieldKeepsIt) {
    StartGuarded();
    const std::string file = IniBytes();
    const TOptionTable options = Window->Editor.Settings.Options;
    Open(TeacherPassword, Choice(TOptionButton::Ok, options, "zwei"));
    Open(TeacherPassword);
    // The counts tell which entries got through: the first opening makes 1, the old password adds
    // nothing, and the two openings with "zwei" bring it to 3.
    EXPECT_EQ(Dialogs.OptionTables.size(), 1u);
    Open("zwei", Choice(TOptionButton::Ok, options)); // nothing typed: the password stays
    Open("zwei", Choice(TOptionButton::Cancel, options));
    EXPECT_EQ(Dialogs.OptionTables.size(), 3u);
    EXPECT_EQ(IniBytes(), file) << "OK alone writes nothing";
}

TEST_F(OptionsWindowTest, CaptionsFromTheFileShowInTheDialogAndInTheMenu) {
    TSettings s = AllOptionsOn();
    s.Options[Opt::HoleRaus].Caption.Assign("Raus damit          ");
    WriteOptions(s); // the password is empty
    Start();
    Click(Bar().SB_Queue);
    // The file's caption is padded to 20 characters; the menu shows it trimmed, while the dialog
    // is handed the padded form.
    EXPECT_EQ(Item("HoleRaus1")->text().toStdString(), "Raus damit");
    Open("", Choice(TOptionButton::Ok, s.Options));
    ASSERT_EQ(Dialogs.OptionTables.size(), 1u);
    EXPECT_EQ(Dialogs.OptionTables[0][Opt::HoleRaus].Caption.View(), "Raus damit          ");
    EXPECT_EQ(Item("HoleRaus1")->text().toStdString(), "Raus damit") << "not taken back, kept";
}

TEST_F(OptionsWindowTest, TheDialogOpensOnThePageOfTheModelsKind) {
    StartGuarded();
    struct TCase {
        QToolButton* Button;
        TOptionPage Page;
    };
    // The table asks for the bar's buttons, so it can be built only once the window has been
    // started.
    const TCase cases[] = {{Bar().SB_Baum, TOptionPage::Baum},
                           {Bar().SB_Liste, TOptionPage::Liste},
                           {Bar().SB_Queue, TOptionPage::Schlange},
                           {Bar().SB_Stack, TOptionPage::Stapel},
                           {Bar().SB_NoTyp, TOptionPage::Allgemein}};
    for (const TCase& c : cases) {
        Click(c.Button);
        // Each round is cancelled, so the options and the password are the same for the next kind.
        // The last table entry has no kind of its own and falls to the general page.
        Open(TeacherPassword, Choice(TOptionButton::Cancel, Window->Editor.Settings.Options));
        ASSERT_FALSE(Dialogs.OptionPages.empty());
        EXPECT_EQ(Dialogs.OptionPages.back(), c.Page) << Model().Kind;
    }
}

TEST_F(OptionsWindowTest, AFailedSaveIsReportedAndTheMenusShowTheOptionsInForce) {
    StartGuarded();
    Click(Bar().SB_Queue);
    QAction* liesKopf = Item("LiesKopf1");
    // The options file cannot be replaced: a folder stands in its place.
    std::filesystem::remove(OptionsFileName);
    // A directory under the file's name makes the write fail, whatever rights the test runs with.
    std::filesystem::create_directory(OptionsFileName);
    TOptionTable chosen = Window->Editor.Settings.Options;
    chosen[Opt::LiesKopf].Allowed = 0;
    Open(TeacherPassword, Choice(TOptionButton::Save, chosen));
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    // The choice takes effect in memory even though saving failed: the user gets one error, and
    // the menus follow the new options.
    EXPECT_EQ(Window->Editor.Settings.Options[Opt::LiesKopf].Allowed, 0);
    EXPECT_FALSE(liesKopf->isVisible());
    // The failed save must not have cleared away what stood in its place.
    EXPECT_TRUE(std::filesystem::is_directory(OptionsFileName));
}

TEST_F(OptionsWindowTest, InfoShowsTheInformationDialogAndTheWindowCarriesTheIcon) {
    Start();
    Window->About1->trigger();
    EXPECT_EQ(Dialogs.InfoCalls, 1);
    EXPECT_FALSE(Window->windowIcon().isNull());
}

// The real dialogs behind the real menu item, played as a teacher would.
TEST_F(OptionsWindowTest, ATeachersSessionThroughTheRealDialogs) {
    TSettings s = AllOptionsOn();
    SetPassword(s, TeacherPassword);
    WriteOptions(s);
    TF_Zeiger window; // with its own dialogs
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.SetUpDone());

    // Each step acts on the next modal dialog that opens; a dialog the steps do not expect is
    // cancelled, so a failing test cannot hang.
    std::deque<std::function<void(QWidget*)>> steps;
    // The dialog already served. The timer keeps ticking while that dialog is still open, and
    // without this mark the next step would be played on it too.
    QWidget* handled = nullptr;
    // Declared after steps and handled, so it is destroyed before them and cannot fire into
    // variables that are gone.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == handled)
            return;
        handled = modal;
        if (steps.empty()) {
            ADD_FAILURE() << "unexpected dialog " << modal->objectName().toStdString();
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        // Copied, because pop_front() destroys the element that front() refers to.
        const auto step = steps.front();
        steps.pop_front();
        step(modal);
    });
    // The timer also fires inside the event loops of the modal dialogs, which is how the steps
    // reach a dialog while trigger() is still blocked.
    driver.start(5);
    const auto run = [&](std::initializer_list<std::function<void(QWidget*)>> script) {
        steps.assign(script);
        // Cleared for each run, since a dialog may turn up again at an address seen before and
        // would then be passed over.
        handled = nullptr;
        window.MI_Operationenauswahl->trigger();
        // A step left over means that a dialog the script expected never opened.
        EXPECT_TRUE(steps.empty());
    };
    const auto enter = [](const char* password) {
        return [password](QWidget* w) {
            auto* d = qobject_cast<TF_Passwort*>(w);
            ASSERT_NE(d, nullptr);
            d->E_Passwort->setText(QString::fromUtf8(password));
            d->OKBtn->click();
        };
    };

    run({enter("falsch")}); // nothing follows
    run({enter(TeacherPassword), [](QWidget* w) {
             auto* d = qobject_cast<TF_Option*>(w);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->TN_Optionen->currentIndex(), static_cast<int>(TOptionPage::Allgemein));
             // click() works on an enabled box even when its page is not in front, so no tab has
             // to be changed here.
             d->Box(Opt::QueueGroup)->click();
             EXPECT_FALSE(d->Box(Opt::HoleRaus)->isEnabled());
             d->Box(Opt::AdtStack)->click();
             d->E_Passwort->setText(QStringLiteral("neu"));
             d->BB_Save->click();
         }});
    EXPECT_FALSE(window.MI_Stack->isVisible());
    TSettings read;
    // Read into fresh settings, so the values below come from the file and not from the window.
    ReadOptionsFile(OptionsFileName, read);
    EXPECT_EQ(read.Options[Opt::QueueGroup].Allowed, 0);
    // HoleRaus was greyed out with its group, yet it is saved as on.
    EXPECT_EQ(read.Options[Opt::HoleRaus].Allowed, 1);
    EXPECT_EQ(read.Options[Opt::AdtStack].Allowed, 0);
    EXPECT_TRUE(CheckPassword(read, "neu"));

    // Only one step is given: should the old password still open the options, that dialog would be
    // reported as unexpected.
    run({enter(TeacherPassword)});
    run({enter("neu"), [](QWidget* w) {
             auto* d = qobject_cast<TF_Option*>(w);
             ASSERT_NE(d, nullptr);
             EXPECT_FALSE(d->Box(Opt::QueueGroup)->isChecked());
             EXPECT_TRUE(d->E_Passwort->text().isEmpty());
             d->BB_Cancel->click();
         }});
    steps.assign({[](QWidget* w) {
        auto* d = qobject_cast<TF_Info*>(w);
        ASSERT_NE(d, nullptr);
        d->BB_OK->click();
    }});
    // run() always triggers the options item, so this last round does its preparation by hand and
    // triggers About1 instead.
    handled = nullptr;
    window.About1->trigger();
    EXPECT_TRUE(steps.empty());
}
