/*
 * Drives the whole main window through its buttons, menu items and scripted dialogs, and compares
 * the model, the toolbar, the menus and the canvas with each other. Start opens the window in a
 * temporary folder, writing an options file first unless one exists or the test declines it, so
 * tests that need other options write them before. Answers for dialogs must be queued before the
 * click that opens them; a question without one fails the test. Model() is a live view of the
 * editor's model, so a test that wants to compare with an earlier state has to copy it.
 */
#include "MainWindowFixture.h"
#include "settings/Availability.h"

#include <set>

#include <QMenu>
#include <QMenuBar>
#include <QStyle>

namespace {

// Separators become "-", so a comparison covers the grouping of the items as well as their order.
std::vector<std::string> ActionTexts(const QMenu* menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu->actions())
        texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
}

} // namespace

TEST_F(MainWindowTest, StartUpShowsAnEmptyGeneralListUntitled) {
    Start();
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");
    EXPECT_EQ(Window->Editor.FileName(), "Noname.zgr");
    EXPECT_EQ(Model().Kind, skGeneralList);
    const char* names[] = {"Zeiger_1", "Zeiger_2", "Zeiger_3", "Hilf_1", "Hilf_2", "Hilf_3"};
    // Pointers and components are numbered from 1, the array from 0, hence names[i - 1].
    for (int i = 1; i <= PointerCount; ++i) {
        EXPECT_EQ(Model().Pointer(i).InUse, 0) << i;
        EXPECT_EQ(Model().PointerName(i).Str(), names[i - 1]);
        EXPECT_FALSE(Canvas().PointerPanel(i)->isVisible()) << i;
        EXPECT_TRUE(Bar().PointerButton(i)->isVisible()) << i;
        EXPECT_FALSE(Bar().PointerButton(i)->isChecked()) << i;
    }
    for (int j = 1; j <= ComponentCount; ++j)
        EXPECT_EQ(Model().Component(j).InUse, 0) << j;
    EXPECT_TRUE(Bar().SB_NoTyp->isChecked());
    EXPECT_TRUE(Window->MI_NoTyp->isChecked());
    EXPECT_FALSE(Window->MI_Baum->isChecked());
    EXPECT_TRUE(Window->Symbolleiste1->isChecked());
    EXPECT_FALSE(Window->Speicher1->isChecked());
    EXPECT_FALSE(Canvas().MemoryPanel()->isVisible());
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(Dialogs.Errors.empty());
    // The memory panel stands at the right edge of the window.
    EXPECT_EQ(Window->Editor.Screen.MemoryPanel.X,
              Window->frameGeometry().width() - MemoryPanelWidth - 20);
}

// The start shows no panel and makes none; the first one shown brings them all, beneath the
// toolbar and in the Tab order after its buttons.
TEST_F(MainWindowTest, PanelsAreMadeWithTheFirstShownBeneathTheToolbar) {
    Start();
    // Must be asked before the first click, since showing a pointer is what creates the panels.
    EXPECT_FALSE(Canvas().HasPanels());
    Click(Bar().SB_Anf);
    ASSERT_TRUE(Canvas().HasPanels());
    QWidget* panel = Canvas().PointerPanel(1);
    EXPECT_TRUE(panel->isVisible());
    const QObjectList& kids = Canvas().children();
    // Sibling widgets are painted in the order of the children list, so a lower index lies further
    // down: Head(0), then the panel, then the toolbar on top.
    EXPECT_LT(kids.indexOf(panel), kids.indexOf(Window->P_Symbolleiste));
    EXPECT_LT(kids.indexOf(Canvas().Head(0)), kids.indexOf(panel));
    // Tab goes from the toolbar's last button to the first panel.
    QWidget* next = Bar().SB_NoTyp->nextInFocusChain();
    // The focus chain also holds widgets that Tab skips, so the walk passes over them. The chain
    // is a ring; stopping at the starting button ends the loop if nothing else takes Tab, and the
    // check below then fails.
    while (next != Bar().SB_NoTyp && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, panel);
}

// A new learner is told where to begin; the first step takes the line over.
TEST_F(MainWindowTest, TheStatusLineGreetsAtTheStartUntilTheFirstStep) {
    Start();
    // The escapes are UTF-8 bytes, as toStdString gives them: C3 A4 is ä, C3 BC is ü and E2 80 93
    // is a dash.
    EXPECT_EQ(Window->LastStepText().toStdString(),
              "W\xC3\xA4hle oben eine Datenstruktur \xE2\x80\x93 Baum (auch Suchbaum), Liste, "
              "Schlange oder Stapel \xE2\x80\x93, dann zeigen Zeiger und Rechtsklick-Men\xC3\xBC, "
              "was sie kann.");
    // The greeting is no step of the learner's, so it must not make the model count as changed.
    EXPECT_FALSE(Modified());
    Click(Bar().SB_Anf);
    EXPECT_EQ(Window->LastStepText().toStdString(), "Zeiger Zeiger_1 eingeblendet.");
}

TEST_F(MainWindowTest, SetUpRunsOnceOnly) {
    Start();
    Click(Bar().SB_Hilf1);
    // Pointer 4, which belongs to SB_Hilf1, serves as the marker: a second set-up would start an
    // empty model and take it out of use.
    ASSERT_EQ(Model().Pointer(4).InUse, 1);
    Window->hide();
    Window->show();
    QCoreApplication::processEvents();
    // Besides showing the window again, the activation handler is called directly, so the guard is
    // tested even if the platform sends no activation.
    Window->FormActivate();
    EXPECT_EQ(Model().Pointer(4).InUse, 1);
}

TEST_F(MainWindowTest, MissingOptionsFileIsReportedAndTheSetUpStillFinishes) {
    Start(false);
    // Start(false) writes no options file. The failure must be reported once and not keep Start's
    // check of SetUpDone from passing.
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    // The file, its folder, the run time's text and what the learner is offered without it.
    const std::string folder = QDir::toNativeSeparators(Dir.path()).toStdString();
    EXPECT_EQ(Dialogs.Errors[0], "Die Optionsdatei \"Vostrel.ini\" im Ordner \"" + folder +
                                     "\" konnte nicht gelesen werden: Datei nicht gefunden. "
                                     "Ohne ihre Einstellungen wird nur die allgemeine Liste "
                                     "angeboten, ohne ADT-Operationen.");
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");
    EXPECT_EQ(Window->Editor.Screen.MemoryPanel.X,
              Window->frameGeometry().width() - MemoryPanelWidth - 20);
    // Nothing is allowed: only the general list can be chosen.
    EXPECT_FALSE(Bar().SB_Baum->isVisibleTo(Window.get()));
    // Menu items are actions and know their own visibility. Buttons are asked with isVisibleTo,
    // which tells whether they would show with the window, apart from the window's own state.
    EXPECT_FALSE(Window->MI_Stack->isVisible());
    EXPECT_TRUE(Bar().SB_NoTyp->isVisibleTo(Window.get()));
    EXPECT_TRUE(Window->MI_NoTyp->isVisible());
    EXPECT_TRUE(Bar().SB_Hilf1->isVisibleTo(Window.get()));
}

TEST_F(MainWindowTest, OptionsFileThatCannotBeReadNamesTheRunTimesText) {
    // A folder with the file's name exists but cannot be opened as a file, which brings up the
    // access error instead of the one for a missing file.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Vostrel.ini")));
    Start(false);
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_NE(Dialogs.Errors[0].find("konnte nicht gelesen werden: Dateizugriff verweigert."),
              std::string::npos)
        << Dialogs.Errors[0];
    EXPECT_NE(Dialogs.Errors[0].find("nur die allgemeine Liste"), std::string::npos);
}

TEST_F(MainWindowTest, KindsTheTeacherForbidsAreHidden) {
    TSettings s = AllOptionsOn();
    s.Options[Opt::AdtBaum].Allowed = 0;
    s.Options[Opt::AdtQueue].Allowed = 0;
    // Written before Start, which leaves an existing options file as it is.
    WriteOptions(s);
    Start();
    EXPECT_FALSE(Bar().SB_Baum->isVisibleTo(Window.get()));
    EXPECT_FALSE(Window->MI_Baum->isVisible());
    EXPECT_FALSE(Bar().SB_Queue->isVisibleTo(Window.get()));
    EXPECT_FALSE(Window->MI_Queue->isVisible());
    // The kinds still allowed must stay, so hiding goes by each option and not for all of them
    // together.
    EXPECT_TRUE(Bar().SB_Liste->isVisibleTo(Window.get()));
    EXPECT_TRUE(Window->MI_Stack->isVisible());
}

TEST_F(MainWindowTest, ToolbarButtonsStandAtTheirPlacesWithTheirHints) {
    Start();
    struct TCase {
        QToolButton* Button;
        int X;
        const char* Hint;
    };
    TToolbar& t = Bar();
    // Buttons of a group follow each other every 23 pixels, their own width. Between groups there
    // is a gap of 9, or 10 before the kinds: 46 + 23 + 9 = 78 and 257 + 23 + 10 = 290.
    const TCase cases[] = {
        {t.SB_Neu, 0, "Neu"},
        {t.SB_Load, 23, "Öffnen"},
        {t.SB_Save, 46, "Speichern"},
        {t.SB_Undo, 78, "Rückgängig"},
        {t.SB_Do, 101, "Wiederherstellen"},
        {t.SB_Anf, 133, "Zeiger un-/sichtbar"},
        {t.SB_End, 156, "Zeiger un-/sichtbar"},
        {t.SB_Akt, 179, "Zeiger un-/sichtbar"},
        {t.SB_Hilf1, 211, "Zeiger un-/sichtbar"},
        {t.SB_Hilf2, 234, "Zeiger un-/sichtbar"},
        {t.SB_Hilf3, 257, "Zeiger un-/sichtbar"},
        {t.SB_Baum, 290, "Datenstruktur Baum"},
        {t.SB_Liste, 313, "Datenstruktur Liste"},
        {t.SB_Queue, 336, "Datenstruktur Schlange"},
        {t.SB_Stack, 359, "Datenstruktur Stapel"},
    };
    // The places are counted from inside the frame: with a frame of 1, SB_Load at 23 stands at x
    // 24, y 1.
    const int inset = t.frameWidth();
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Button->geometry(), QRect(inset + c.X, inset, 23, 23)) << c.Hint;
        EXPECT_EQ(c.Button->toolTip().toStdString(), c.Hint);
        // The six pointer buttons share a hint; their accessible names tell them apart.
        const std::string name = c.Button->accessibleName().toStdString();
        // The pointer's name goes before the shared hint, as in "Zeiger_1 un-/sichtbar"; the
        // underscore shows that a name is really there.
        if (std::string(c.Hint) == "Zeiger un-/sichtbar")
            EXPECT_TRUE(name.ends_with(" un-/sichtbar") && name.find("_") != std::string::npos)
                << name;
        else
            EXPECT_EQ(name, c.Hint);
        EXPECT_FALSE(c.Button->icon().isNull()) << c.Hint;
    }
    // The file and history buttons show the style's own pictures, in every state.
    const struct {
        QToolButton* Button;
        QStyle::StandardPixmap Picture;
    } pictures[] = {{t.SB_Neu, QStyle::SP_FileIcon},
                    {t.SB_Load, QStyle::SP_DialogOpenButton},
                    {t.SB_Save, QStyle::SP_DialogSaveButton},
                    {t.SB_Undo, QStyle::SP_ArrowBack},
                    {t.SB_Do, QStyle::SP_ArrowForward}};
    for (const auto& c : pictures) {
        // Icons cannot be compared with each other, so both are drawn at the same size and mode
        // and compared as images.
        const QIcon style = t.style()->standardIcon(c.Picture);
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            for (const int size : {16, 32})
                EXPECT_EQ(c.Button->icon().pixmap(size, mode).toImage(),
                          style.pixmap(size, mode).toImage())
                    << c.Button->toolTip().toStdString() << " " << size << " " << mode;
    }
    // 359 + 23 = 382, so this button follows directly on SB_Stack.
    EXPECT_EQ(t.SB_NoTyp->geometry().x(), inset + 382);
    EXPECT_EQ(t.geometry(), QRect(0, 0, Canvas().width(), 25));
    // The toolbar lies over the panels.
    Canvas().resize(1200, 800);
    // No events are processed after the resize, so the toolbar has to take the new width while the
    // canvas handles it.
    EXPECT_EQ(t.width(), 1200);
}

TEST_F(MainWindowTest, MenusListTheirItemsInOrderWithShortcuts) {
    Start();
    // The texts keep their "&", which marks the mnemonic, so a moved mnemonic fails the comparison
    // as well.
    std::vector<std::string> bar;
    for (const QAction* a : Window->menuBar()->actions())
        bar.push_back(a->text().toStdString());
    EXPECT_EQ(bar, (std::vector<std::string>{"&Datei", "&Ansicht", "&Bearbeiten", "Be&zeichnungen",
                                             "Datenstruktur", "A&ufgabe", "&Optionen", "Ab&lauf",
                                             "&Hilfe"}));
    EXPECT_EQ(
        ActionTexts(Window->M_Datei),
        (std::vector<std::string>{"&Neu (basierend auf akt. Datenstruktur)", "&Öffnen...",
                                  "&Speichern...", "Speichern &unter...", "-",
                                  "Als Bild e&xportieren...", "&Drucken...", "-", "&Beenden"}));
    EXPECT_EQ(
        ActionTexts(Window->M_Ansicht),
        (std::vector<std::string>{"&Speicher", "Symbol&leiste", "Letzten Schritt &hervorheben"}));
    EXPECT_FALSE(Window->LetztenSchrittHervorheben1->isChecked());
    EXPECT_EQ(ActionTexts(Window->M_Bearbeiten),
              (std::vector<std::string>{"&Rückgängig", "&Vorgängig"}));
    EXPECT_EQ(ActionTexts(Window->M_Datenstruktur),
              (std::vector<std::string>{"ADT &Baum", "ADT &Liste", "ADT &Schlange", "ADT Sta&pel",
                                        "Liste &allgemein"}));
    EXPECT_EQ(ActionTexts(Window->M_Aufgabe),
              (std::vector<std::string>{"Aufgabe ö&ffnen...", "&Prüfen", "Zum &Startmodell",
                                        "Aufgabe schlie&ßen", "-", "Aufgabe &erstellen...",
                                        "&Ziel festhalten...", "Aufgabe spei&chern...", "-",
                                        "E&rgebnisse..."}));
    EXPECT_EQ(Window->Pruefen1->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(ActionTexts(Window->M_Optionen), (std::vector<std::string>{"ADT-&Operationen"}));
    EXPECT_EQ(ActionTexts(Window->M_Hilfe), (std::vector<std::string>{"I&nhalt", "&Info..."}));
    // Ties the entry in the menu to the window's member, which equal texts alone would not prove.
    // value(0) gives null for an empty menu, so the check fails without a crash.
    EXPECT_EQ(Window->M_Optionen->actions().value(0), Window->MI_Operationenauswahl);
    EXPECT_EQ(Window->M_Hilfe->actions().value(0), Window->Inhalt1);
    EXPECT_EQ(Window->M_Hilfe->actions().value(1), Window->About1);
    EXPECT_EQ(Window->Neu1->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(Window->ffnen1->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(Window->Speichern1->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(Window->Rckgngig1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(Window->Vorgngig1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
    EXPECT_EQ(Window->Drucken1->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

    // Within one menu no two items share a mnemonic.
    for (const QAction* m : Window->menuBar()->actions()) {
        // A fresh set for each menu, because the same letter may serve in different menus.
        std::set<QChar> keys;
        for (const QAction* a : m->menu()->actions()) {
            const QString text = a->text();
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            // Skips items without a mnemonic and a text ending in "&", where at + 1 would lie
            // beyond the end.
            if (a->isSeparator() || at < 0 || at + 1 >= text.size())
                continue;
            // insert reports false for a letter already taken. Lower case makes "&S" and "&s"
            // clash, while the ß of "schlie&ßen" remains a letter of its own beside s.
            EXPECT_TRUE(keys.insert(text.at(at + 1).toLower()).second)
                << m->text().toStdString() << ": " << text.toStdString();
        }
    }
}

TEST_F(MainWindowTest, ViewTogglesShowAndHideTheMemoryPanelAndTheToolbar) {
    Start();
    // trigger() acts like a click on the menu item: it flips the check mark and runs the handler.
    Window->Speicher1->trigger();
    EXPECT_TRUE(Window->Speicher1->isChecked());
    EXPECT_TRUE(Canvas().MemoryPanel()->isVisible());
    // A change while the panel is shown reaches the table at once.
    Click(Bar().SB_Hilf1);
    Plus(4);
    // In the still empty model the first "+" allocates component 1, so the pointer's target is 1.
    ASSERT_EQ(Model().Pointer(4).Target, 1);
    Window->Speicher1->trigger();
    EXPECT_FALSE(Canvas().MemoryPanel()->isVisible());

    Window->Symbolleiste1->trigger();
    EXPECT_FALSE(Window->Symbolleiste1->isChecked());
    EXPECT_FALSE(Bar().isVisible());
    // Taken while the toolbar is hidden and compared once it is back: the toolbar covers the
    // canvas and must not push the panels down.
    const QPoint panel = Canvas().PointerPanel(4)->pos();
    Window->Symbolleiste1->trigger();
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_EQ(Canvas().PointerPanel(4)->pos(), panel);
}

TEST_F(MainWindowTest, PointerButtonShowsAndHidesItsPointer) {
    Start();
    Click(Bar().SB_Hilf2);
    EXPECT_EQ(Model().Pointer(5).InUse, 1);
    EXPECT_TRUE(Bar().SB_Hilf2->isChecked());
    EXPECT_TRUE(Canvas().PointerPanel(5)->isVisible());
    EXPECT_TRUE(Modified());

    // Give it a target and a new place, then hide it: both are lost.
    Plus(5);
    ASSERT_EQ(Model().Pointer(5).Target, 1);
    // Written into the editor's model directly, since the fixture's Model() is read-only.
    Window->Editor.Model.Pointer(5).X = 300;
    Click(Bar().SB_Hilf2);
    EXPECT_EQ(Model().Pointer(5).InUse, 0);
    EXPECT_EQ(Model().Pointer(5).Target, RefUndefined);
    // The default place is worked out for the model as it now stands, and the 300 set above must
    // have given way to it.
    const auto [x, y] = DefaultPointerPosition(Model(), 5);
    EXPECT_EQ(Model().Pointer(5).X, x);
    EXPECT_EQ(Model().Pointer(5).Y, y);
    EXPECT_FALSE(Canvas().PointerPanel(5)->isVisible());

    // Showing the pointer again must not bring back the old target or place.
    Click(Bar().SB_Hilf2);
    EXPECT_EQ(Model().Pointer(5).Target, RefUndefined);
    EXPECT_EQ(Canvas().PointerPanel(5)->pos(), QPoint(x, y));
}

TEST_F(MainWindowTest, KindButtonOfTheCurrentKindNeitherAsksNorResets) {
    Start();
    Click(Bar().SB_Hilf1);
    Plus(4);
    ASSERT_TRUE(Modified());
    Click(Bar().SB_NoTyp);
    // Both ways are tried on a changed model, where a real switch would have to ask first.
    Window->MI_NoTyp->trigger();
    EXPECT_TRUE(Dialogs.Confirmations.empty());
    EXPECT_EQ(Model().Component(1).InUse, 1);
    // Choosing a checked item could switch its mark off, so button and menu item must both still
    // be checked.
    EXPECT_TRUE(Window->MI_NoTyp->isChecked());
    EXPECT_TRUE(Bar().SB_NoTyp->isChecked());
}

TEST_F(MainWindowTest, SwitchingAnUnchangedModelResetsToTheNewKindWithoutAsking) {
    Start();
    Click(Bar().SB_Baum);
    EXPECT_TRUE(Dialogs.Confirmations.empty());
    EXPECT_EQ(Model().Kind, skTree);
    EXPECT_EQ(Model().PointerName(1).Str(), "Baum");
    // A tree begins with its first pointer already shown. The button for it is checked but hidden,
    // so the learner cannot take that pointer away.
    EXPECT_EQ(Model().Pointer(1).InUse, 1);
    EXPECT_TRUE(Bar().SB_Anf->isChecked());
    EXPECT_FALSE(Bar().SB_Anf->isVisibleTo(Window.get()));
    EXPECT_TRUE(Window->MI_Baum->isChecked());
    EXPECT_FALSE(Window->MI_NoTyp->isChecked());
    EXPECT_TRUE(Canvas().PointerPanel(1)->isVisible());
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");

    // The same through the menu.
    Window->MI_Stack->trigger();
    // The switch to the tree left an unchanged model, so this second one needs no answer either; a
    // question would find the script empty and fail the test.
    EXPECT_EQ(Model().Kind, skStack);
    EXPECT_TRUE(Bar().SB_Stack->isChecked());
    EXPECT_EQ(Model().PointerName(1).Str(), "Top");
}

TEST_F(MainWindowTest, SwitchingAChangedModelAsks) {
    struct TCase {
        const char* Name;
        TConfirmAnswer Answer;
        std::optional<std::string> SavePath; // answer of the save dialog after "Ja"
        bool Switched;
        bool SaveFails;
    };
    // The order matters, because all cases share one folder: the case that writes alt.zgr comes
    // last, or the file would already be there when the others check that it is missing. The
    // folder "fehlt" does not exist, which makes that save fail.
    const TCase cases[] = {
        {"Abbruch", TConfirmAnswer::Cancel, std::nullopt, false, false},
        {"Nein", TConfirmAnswer::No, std::nullopt, true, false},
        {"Ja, save cancelled", TConfirmAnswer::Yes, std::nullopt, false, false},
        {"Ja, save fails", TConfirmAnswer::Yes, "fehlt/alt.zgr", false, true},
        {"Ja, saved", TConfirmAnswer::Yes, "alt.zgr", true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The old window goes first, since it was given the address of Dialogs; the fresh script
        // then starts with empty records, so the counts below belong to this case alone.
        Window.reset();
        Dialogs = TScriptedDialogs();
        Start();
        Click(Bar().SB_Baum);
        Plus(1);
        // A copy, because Model() itself would follow a change and always equal itself.
        const TModelState before = Model();
        Dialogs.ConfirmAnswers.push_back(c.Answer);
        // Only after Yes may the save dialog open. In the other cases its queue stays empty, so an
        // unwanted save dialog fails the test.
        if (c.Answer == TConfirmAnswer::Yes)
            Dialogs.SaveAnswers.push_back(c.SavePath ? std::optional(PathIn(c.SavePath->c_str()))
                                                     : std::nullopt);
        Click(Bar().SB_Liste);
        ASSERT_EQ(Dialogs.Confirmations.size(), 1u);
        EXPECT_EQ(Dialogs.Confirmations[0], "Änderungen in Datei \"Noname.zgr\" speichern?");
        EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");
        EXPECT_EQ(Dialogs.Errors.size(), c.SaveFails ? 1u : 0u);
        if (c.Switched) {
            EXPECT_EQ(Model().Kind, skList);
            EXPECT_EQ(Model().Component(1).InUse, 0);
            EXPECT_TRUE(Bar().SB_Liste->isChecked());
            EXPECT_TRUE(Window->MI_Liste->isChecked());
            EXPECT_FALSE(Modified());
        } else {
            // The click has already checked the list button, so a refused switch must put the
            // buttons and the menu back to the tree as well as spare the model.
            EXPECT_FALSE(StatesDiffer(Model(), before));
            EXPECT_TRUE(Bar().SB_Baum->isChecked());
            EXPECT_FALSE(Bar().SB_Liste->isChecked());
            EXPECT_TRUE(Window->MI_Baum->isChecked());
            EXPECT_FALSE(Window->MI_Liste->isChecked());
            // The next reading of the toolbar keeps the tree.
            Click(Bar().SB_Hilf1);
            EXPECT_EQ(Model().Kind, skTree);
        }
        // Needs both: "Nein" switches without a path, and the failed save has a path but does not
        // switch.
        EXPECT_EQ(QFile::exists(QString::fromStdString(PathIn("alt.zgr"))),
                  c.Switched && c.SavePath);
    }
}

TEST_F(MainWindowTest, SwitchingKindAfterASaveStartsUntitled) {
    Start();
    // Showing a pointer is the change that gives the save something to record.
    Click(Bar().SB_Hilf1);
    Dialogs.SaveAnswers.push_back(PathIn("eins.zgr"));
    Click(Bar().SB_Save);
    ASSERT_EQ(Title(), "Modellprogramm \"Vostrel\" - [eins.zgr]");
    Click(Bar().SB_Queue);
    // The save made the model unchanged again, so this switch asks nothing, unlike the one of an
    // unsaved model.
    EXPECT_TRUE(Dialogs.Confirmations.empty());
    EXPECT_EQ(Model().Kind, skQueue);
    // The new model must not keep the name eins.zgr, which stands for the list saved before.
    EXPECT_EQ(Title(), "Modellprogramm \"Vostrel\" - [Noname.zgr]");
    EXPECT_EQ(Window->Editor.FileName(), "Noname.zgr");
}

TEST_F(MainWindowTest, OperationItemsTakeTheirPlaceVisibilityAndCaptionFromTheOptions) {
    Start();
    int runs = 0;
    // Adding an item that is there already keeps its place and gives it the new handler.
    Window->AddOperationItem("NeueAnordnung1", [&] { ++runs; });
    // The handler throws on purpose; it is run further down to see what the window does with the
    // error.
    QAction* leer = Window->AddOperationItem("Baumleer1", [&] { throw TRtlError::InOut(103); });
    // A name the window does not know gives null, and the comparison of the order below shows that
    // no item was added for it.
    EXPECT_EQ(Window->AddOperationItem("Unbekannt1", [] {}), nullptr);
    std::vector<std::string> order;
    // The check item of stepping and its separator stand below the operations.
    for (const QAction* a : Window->PM_Operationen->actions())
        if (a->objectName() != QStringLiteral("N_Schrittweise") &&
            a->objectName() != QStringLiteral("SchrittweiseAusfuehren1"))
            order.push_back(a->objectName().toStdString());
    // The items must stand in the order of the table, whatever the order in which they were added.
    std::vector<std::string> expected;
    for (const TOperationMenuItem& item : OperationMenuItems)
        expected.emplace_back(item.Name);
    EXPECT_EQ(order, expected);

    // The general list has no operations; the tree shows its items with the options' captions.
    EXPECT_FALSE(leer->isVisible());
    Click(Bar().SB_Baum);
    EXPECT_TRUE(leer->isVisible());
    // The fixture captions option n "Option n", so this item takes its text from option 1.
    EXPECT_EQ(leer->text().toStdString(), "Option 1");
    QAction* n2 = Window->PM_Operationen->findChild<QAction*>(QStringLiteral("N2"));
    ASSERT_NE(n2, nullptr);
    EXPECT_TRUE(n2->isVisible());
    EXPECT_TRUE(n2->isSeparator());

    // Items run through the error guard.
    leer->trigger();
    // The error ends as one message and does not leave trigger(); the number 103 given to InOut
    // reappears in the text.
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0], "I/O-Fehler 103");
    Window->NeueAnordnung1->trigger();
    // A count of exactly 1 shows that the handler given later is the one connected, and connected
    // once.
    EXPECT_EQ(runs, 1);
}
