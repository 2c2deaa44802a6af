/*
 * Ties the stepping menu, the dock panel and the overlay of local pointers to the editor's
 * stepping. Menu items and panel buttons call the same editor operations and pass the result to
 * Window.Apply; the playing timer does so too, one step per tick. Update goes the other way: it
 * reads the editor's state and sets actions, panel, overlay and the lit table row from it. Here
 * only the constructor calls Update, so whoever changes the stepping must see that it runs
 * afterwards. The panel may not exist yet, so code reachable before a run goes through Panel() or
 * tests P_Ablauf.
 */
#include "StepControls.h"

#include "Canvas.h"
#include "StepPanel.h"
#include "TaskPanel.h"
#include "U_Liste.h"
#include "rtl/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

// Creates a menu action whose handler first ends a drag still open, so that no command works on a
// half-finished move. The window is the connection's context, so the connection ends with it.
template <class F>
QAction* TStepControls::Item(const char* name, const QString& caption, F handler) {
    QAction* a = M_Ablauf->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, &Window, Window.Handler([this, handler] {
        Window.EndOpenDrag();
        handler();
    }));
    return a;
}

TStepControls::TStepControls(TF_Zeiger& window) : QObject(&window), Window(window) {
    M_Ablauf = new QMenu(QStringLiteral("Ab&lauf"), &window);
    M_Ablauf->setObjectName(QStringLiteral("M_Ablauf"));
    window.menuBar()->insertMenu(window.M_Hilfe->menuAction(), M_Ablauf);
    TEditor& e = window.Editor;

    // The handler reads the member when it runs, not now, so it may name the action still being
    // created. A checkable action has already switched when triggered arrives, so isChecked gives
    // the new choice.
    SchrittweiseAusfuehren1 =
        Item("SchrittweiseAusfuehren1", QStringLiteral("&Schrittweise ausführen"),
             [this, &e] { Window.Apply(e.ChooseStepwise(SchrittweiseAusfuehren1->isChecked())); });
    SchrittweiseAusfuehren1->setCheckable(true);
    SchrittweiseAusfuehren1->setToolTip(QStringLiteral(
        "Die nächste Operation läuft Schritt für Schritt, mit ihrem Algorithmus daneben."));
    M_Ablauf->addSeparator();
    const auto step = [this](const char* name, const char* caption, const char* key, auto f) {
        QAction* a = Item(name, QString::fromUtf8(caption), f);
        a->setShortcut(QKeySequence(QString::fromLatin1(key)));
        return a;
    };
    SchrittVor1 =
        step("SchrittVor1", "Schritt &vor", "F10", [this, &e] { Window.Apply(e.StepForward()); });
    SchrittZurueck1 = step("SchrittZurueck1", "Schritt &zurück", "F8",
                           [this, &e] { Window.Apply(e.StepBack()); });
    ZumAnfang1 =
        step("ZumAnfang1", "Zum &Anfang", "Ctrl+F8", [this, &e] { Window.Apply(e.StepToStart()); });
    ZumEnde1 = step("ZumEnde1", "Zum &Ende (Ergebnis übernehmen)", "Ctrl+F10",
                    [this, &e] { Window.Apply(e.StepToEnd()); });
    Abspielen1 = step("Abspielen1", "Abs&pielen / Anhalten", "F5",
                      [this] { Panel().SetPlaying(!Panel().Playing()); });
    GeheZuSchritt1 = step("GeheZuSchritt1", "&Gehe zu Schritt...", "Ctrl+G", [this] {
        // Panel() comes first because it creates the panel if needed; after it P_Ablauf can be
        // used directly.
        Panel().SE_Schritt->setFocus();
        P_Ablauf->SE_Schritt->selectAll();
    });
    AblaufAbbrechen1 = step("AblaufAbbrechen1", "A&bbrechen", "Esc",
                            [this, &e] { Window.Apply(e.CancelStepping()); });
    // setShortcuts replaces the single key set by step, so Escape has to be listed again beside
    // Shift+F5.
    AblaufAbbrechen1->setShortcuts(
        {QKeySequence(Qt::Key_Escape), QKeySequence(QStringLiteral("Shift+F5"))});
    M_Ablauf->addSeparator();
    AblaufKopieren1 =
        Item("AblaufKopieren1", QStringLiteral("Ablauf &kopieren"), [this] { CopyProtocol(); });
    AblaufSpeichern1 = Item("AblaufSpeichern1", QStringLiteral("Ablauf spei&chern..."),
                            [this] { SaveProtocol(); });

    // The operations menu offers the check item at its foot, where the learner chooses items.
    window.PM_Operationen->addSeparator()->setObjectName(QStringLiteral("N_Schrittweise"));
    // The same action stands in both menus, so its check mark and visibility agree without further
    // code. The separator's name lets Update find and hide it.
    window.PM_Operationen->addAction(SchrittweiseAusfuehren1);

    // The overlay must exist before Update, which hands it the marks even when there are none.
    P_Lokale = new TStepOverlay(window.Canvas);
    Update();
}

// The panel is made when a run first shows it: most lessons never step, and the start does not
// wait for it.
TStepPanel& TStepControls::Panel() {
    if (P_Ablauf != nullptr)
        return *P_Ablauf;
    // Stored before the connections are made; the early return above then keeps a second call from
    // connecting the signals twice.
    P_Ablauf = new TStepPanel(&Window);
    Window.addDockWidget(Qt::RightDockWidgetArea, P_Ablauf);
    // It stands above the task panel, as when both were made at the start.
    if (Window.P_Aufgabe != nullptr)
        Window.splitDockWidget(P_Ablauf, Window.P_Aufgabe, Qt::Vertical);
    P_Ablauf->hide();

    const auto guarded = [this](auto f) { return Window.Handler(f); };
    connect(P_Ablauf->B_Vor, &QPushButton::clicked, this,
            guarded([this] { Window.Apply(Window.Editor.StepForward()); }));
    connect(P_Ablauf->B_Zurueck, &QPushButton::clicked, this,
            guarded([this] { Window.Apply(Window.Editor.StepBack()); }));
    connect(P_Ablauf->B_Anfang, &QPushButton::clicked, this,
            guarded([this] { Window.Apply(Window.Editor.StepToStart()); }));
    connect(P_Ablauf->B_Ende, &QPushButton::clicked, this,
            guarded([this] { Window.Apply(Window.Editor.StepToEnd()); }));
    // The button calls CloseStepping, not CancelStepping as the menu item does, because it stays
    // enabled after the run has finished and then reads as a close button.
    connect(P_Ablauf->B_Abbrechen, &QPushButton::clicked, this,
            guarded([this] { Window.Apply(Window.Editor.CloseStepping()); }));
    connect(P_Ablauf->B_Abspielen, &QPushButton::clicked, this,
            [this](bool on) { P_Ablauf->SetPlaying(on); });
    connect(P_Ablauf->TB_Tempo, &QSlider::valueChanged, this, [this] {
        // Only a running timer is given the new interval here, so that a change of tempo takes
        // effect during play.
        if (P_Ablauf->Playing())
            P_Ablauf->Timer->setInterval(P_Ablauf->Interval());
    });
    connect(P_Ablauf->Timer, &QTimer::timeout, this, guarded([this] { Play(); }));
    connect(P_Ablauf, &TStepPanel::StepChosen, this, guarded([this](int n) {
                Window.Apply(Window.Editor.StepTo(static_cast<std::size_t>(n)));
            }));
    connect(P_Ablauf->B_Kopieren, &QPushButton::clicked, this, guarded([this] { CopyProtocol(); }));
    connect(P_Ablauf->B_Speichern, &QPushButton::clicked, this,
            guarded([this] { SaveProtocol(); }));
    return *P_Ablauf;
}

void TStepControls::Play() {
    const TStepping& s = Window.Editor.Steps();
    if (!s.Active()) {
        P_Ablauf->SetPlaying(false);
        return;
    }
    // Playing reaches the end as F10 does: the last step commits the item, and playing stops.
    if (s.Position() + 1 >= s.Count())
        P_Ablauf->SetPlaying(false);
    Window.Apply(Window.Editor.StepForward());
}

void TStepControls::CopyProtocol() {
    const TStepping& s = Window.Editor.Steps();
    if (!s.Active() && !s.Finished())
        return;
    QApplication::clipboard()->setText(
        QString::fromStdString(StepProtocol(s, Window.Editor.Model)));
}

void TStepControls::SaveProtocol() {
    const TStepping& s = Window.Editor.Steps();
    // A finished run can still be saved, as the panel stays open with it; without any run there is
    // nothing to write.
    if (!s.Active() && !s.Finished())
        return;
    const std::optional<std::string> path = Window.Dialogs().SaveProtocolFileName();
    if (!path)
        return;
    // The dialog's path is taken as UTF-8, so u8path is needed for umlauts to survive where the
    // native encoding differs.
    WriteFileAtomic(std::filesystem::u8path(*path), StepProtocol(s, Window.Editor.Model));
}

void TStepControls::Update() {
    const TEditor& e = Window.Editor;
    const TStepping& s = e.Steps();
    const bool allowed = e.SteppingAllowed();
    SchrittweiseAusfuehren1->setVisible(allowed);
    // setChecked does not emit triggered, so showing the editor's choice does not call
    // ChooseStepwise again.
    SchrittweiseAusfuehren1->setChecked(e.StepwiseChosen());
    M_Ablauf->menuAction()->setVisible(allowed);
    for (QAction* a : Window.PM_Operationen->actions())
        if (a->objectName() == QStringLiteral("N_Schrittweise"))
            a->setVisible(allowed);
    const bool active = s.Active();
    for (QAction* a : {SchrittVor1, SchrittZurueck1, ZumAnfang1, ZumEnde1, Abspielen1,
                       GeheZuSchritt1, AblaufAbbrechen1})
        a->setEnabled(active);
    AblaufKopieren1->setEnabled(active || s.Finished());
    AblaufSpeichern1->setEnabled(active || s.Finished());

    const bool shown = active || s.Finished();
    // Only this branch may create the panel. The other one tests the pointer, so that an update
    // without a run does not build it.
    if (shown) {
        Panel().Show(s, e.Model);
        P_Ablauf->B_Abbrechen->setEnabled(true);
        P_Ablauf->B_Abbrechen->setText(active ? QStringLiteral("Abbrechen")
                                              : QStringLiteral("Schließen"));
        P_Ablauf->setVisible(true);
    } else if (P_Ablauf != nullptr) {
        P_Ablauf->SetPlaying(false);
        P_Ablauf->setVisible(false);
    }

    // The local pointers of the step, where the screen record's components stand.
    std::vector<TStepMark> marks;
    // A finished run has no step to show: the marks stay empty, which clears the overlay, and the
    // focus below becomes 0.
    const TStep* step = active ? s.Shown() : nullptr;
    if (step != nullptr)
        for (std::size_t k = 0; k < StepLocalCount; ++k) {
            const TComponentRef r = step->Locals[k];
            if (r == NoLocal || step->Routine->Locals[k].empty())
                continue;
            TStepMark m{std::string(step->Routine->Locals[k]), r};
            m.NameWidth = P_Lokale->NameWidth(m.Name);
            marks.push_back(std::move(m));
        }
    // Places the marks after their names have been measured and before the list is moved into the
    // overlay.
    PlaceStepMarks(marks, e.Screen, Window.Canvas->height());
    P_Lokale->SetMarks(std::move(marks));

    // The component the step works on, lit in the memory table.
    const int focus = step != nullptr ? StepFocus(s.Run().Trace, s.Position() - 1) : 0;
    // The table is touched only when the row changes. The old row gets an empty brush, which gives
    // it back its normal background, and row 0 is passed over.
    if (LitRow != focus) {
        QTableWidget* grid = Window.Canvas->MemoryGrid();
        const auto light = [grid](int row, bool on) {
            if (row <= 0 || row >= grid->rowCount())
                return;
            for (int c = 0; c < grid->columnCount(); ++c)
                if (QTableWidgetItem* item = grid->item(row, c))
                    item->setBackground(on ? QBrush(QColor(255, 220, 90)) : QBrush());
        };
        light(LitRow, false);
        light(focus, true);
        LitRow = focus;
    }
}
