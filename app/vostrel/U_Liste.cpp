#include "U_Liste.h"

#include "Announcer.h"
#include "Canvas.h"
#include "Handbuch.h"
#include "ModelText.h"
#include "PictureExport.h"
#include "PredictionBar.h"
#include "ProgramIcon.h"
#include "StepControls.h"
#include "TaskPanel.h"
#include "Toolbar.h"
#include "settings/Availability.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

QFont WindowFont() {
    // The first of these faces that is installed, named alone: with more names after the one
    // found, the toolkit would ask the system at once for that face's stand-ins (a good part of
    // the first text's layout), where a lone face asks only for a character it lacks.
    const QStringList wanted = {QStringLiteral("MS Sans Serif"),
                                QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    QStringList families = wanted;
    // One list of what is installed: asking for each face would have the system resolve its name.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted)
        if (installed.contains(family, Qt::CaseInsensitive)) {
            families = {family};
            break;
        }
    QFont f;
    f.setFamilies(families);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

} // namespace

TF_Zeiger::TF_Zeiger(IVostrelDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent),
      OwnDialogs(dialogs != nullptr ? nullptr
                                    : std::make_unique<TQtDialogs>(this, ApplicationTitle)),
      DialogsInUse(dialogs != nullptr ? dialogs : OwnDialogs.get()), Editor(*DialogsInUse) {
    setObjectName(QStringLiteral("F_Zeiger"));
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    // The application's icon serves every window; only a window without one makes its own.
    if (QGuiApplication::windowIcon().isNull())
        setWindowIcon(ProgramIcon());
    setProperty("HelpContext", HelpContext);
    resize(648, 422);
    setFont(WindowFont());

    // The canvas is the whole client area; it never scrolls.
    Canvas = new TCanvas(this);
    setCentralWidget(Canvas);
    P_Symbolleiste = new TToolbar(Canvas);
    P_Symbolleiste->raise();
    PM_Operationen = new QMenu(this);
    PM_Operationen->setObjectName(QStringLiteral("PM_Operationen"));

    // The status line tells the last step, for every learner and for a screen reader.
    L_Schritt = new TAnnouncer(this);
    L_Schritt->setObjectName(QStringLiteral("L_Schritt"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(L_Schritt, 1);

    Handbook = new THandbuch(this, VostrelHandbook);
    P_Aufgabe = nullptr;    // made when the first task opens: the start does not wait for it
    P_Vorhersage = nullptr; // made when a prediction or a guess first shows it
    L_Vorhersagen = new QLabel(this);
    L_Vorhersagen->setObjectName(QStringLiteral("L_Vorhersagen"));
    statusBar()->addPermanentWidget(L_Vorhersagen);
    L_Vorhersagen->hide();
    BuildMenus();
    ConnectToolbar();
    ConnectCanvas();
    SetTabOrder();
    BuildOperationMenu();
    NeueAnordnung1 = AddOperationItem("NeueAnordnung1", [this] { NeueAnordnung1Click(); });
    Stepping = new TStepControls(*this);
    UpdatePrediction();
}

TF_Zeiger::~TF_Zeiger() = default;

void TF_Zeiger::BuildMenus() {
    // The menu bar keeps the platform's menu font.
    menuBar()->setFont(QFont());
    const auto item = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, Handler([this, handler] {
                    EndOpenDrag();
                    handler();
                }));
        return a;
    };

    M_Datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    Neu1 =
        item(M_Datei, "Neu1", "&Neu (basierend auf akt. Datenstruktur)", [this] { Neu1Click(); });
    Neu1->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    ffnen1 = item(M_Datei, "ffnen1", "&Öffnen...", [this] { ffnen1Click(); });
    ffnen1->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    Speichern1 = item(M_Datei, "Speichern1", "&Speichern...", [this] { Speichern1Click(); });
    Speichern1->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    Speichernunter1 =
        item(M_Datei, "Speichernunter1", "Speichern &unter...", [this] { Speichernunter1Click(); });
    M_Datei->addSeparator();
    // "&Beenden" has the B, so the export takes the x of "exportieren".
    AlsBildexportieren1 = item(M_Datei, "AlsBildexportieren1", "Als Bild e&xportieren...",
                               [this] { AlsBildexportieren1Click(); });
    Drucken1 = item(M_Datei, "Drucken1", "&Drucken...", [this] { Drucken1Click(); });
    Drucken1->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    M_Datei->addSeparator();
    Beenden1 = item(M_Datei, "Beenden1", "&Beenden", [this] { Beenden1Click(); });

    M_Ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    Speicher1 = item(M_Ansicht, "Speicher1", "&Speicher", [this] { Speicher1Click(); });
    Speicher1->setCheckable(true);
    Speicher1->setChecked(false);
    Symbolleiste1 =
        item(M_Ansicht, "Symbolleiste1", "Symbol&leiste", [this] { Symbolleiste1Click(); });
    Symbolleiste1->setCheckable(true);
    Symbolleiste1->setChecked(true);
    LetztenSchrittHervorheben1 =
        item(M_Ansicht, "LetztenSchrittHervorheben1", "Letzten Schritt &hervorheben",
             [this] { LetztenSchrittHervorheben1Click(); });
    LetztenSchrittHervorheben1->setCheckable(true);
    LetztenSchrittHervorheben1->setChecked(false);

    M_Bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    Rckgngig1 = item(M_Bearbeiten, "Rckgngig1", "&Rückgängig", [this] { Rckgngig1Click(); });
    Rckgngig1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    Vorgngig1 = item(M_Bearbeiten, "Vorgngig1", "&Vorgängig", [this] { Vorgngig1Click(); });
    Vorgngig1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));

    M_Bezeichnungen = menuBar()->addMenu(QStringLiteral("Be&zeichnungen"));
    Zeiger1 = item(M_Bezeichnungen, "Zeiger1", "&Zeiger", [this] { Zeiger1Click(); });
    Komponenten1 =
        item(M_Bezeichnungen, "Komponenten1", "&Komponenten", [this] { Komponenten1Click(); });

    M_Datenstruktur = menuBar()->addMenu(QStringLiteral("Datenstruktur"));
    MI_Baum = item(M_Datenstruktur, "MI_Baum", "ADT &Baum", [this] { SB_BaumClick(); });
    MI_Liste = item(M_Datenstruktur, "MI_Liste", "ADT &Liste", [this] { SB_ListeClick(); });
    MI_Queue = item(M_Datenstruktur, "MI_Queue", "ADT &Schlange", [this] { SB_QueueClick(); });
    MI_Stack = item(M_Datenstruktur, "MI_Stack", "ADT Sta&pel", [this] { SB_StackClick(); });
    MI_NoTyp = item(M_Datenstruktur, "MI_NoTyp", "Liste &allgemein", [this] { SB_NoTypClick(); });
    for (int k = skTree; k <= skGeneralList; ++k)
        KindMenuItem(static_cast<TStructureKind>(k))->setCheckable(true);

    M_Aufgabe = menuBar()->addMenu(QStringLiteral("A&ufgabe"));
    AufgabeOeffnen1 = item(M_Aufgabe, "AufgabeOeffnen1", "Aufgabe ö&ffnen...",
                           [this] { AufgabeOeffnen1Click(); });
    Pruefen1 = item(M_Aufgabe, "Pruefen1", "&Prüfen", [this] { Pruefen1Click(); });
    Pruefen1->setShortcut(QKeySequence(Qt::Key_F9));
    Startmodell1 =
        item(M_Aufgabe, "Startmodell1", "Zum &Startmodell", [this] { Startmodell1Click(); });
    AufgabeSchliessen1 = item(M_Aufgabe, "AufgabeSchliessen1", "Aufgabe schlie&ßen",
                              [this] { AufgabeSchliessen1Click(); });
    M_Aufgabe->addSeparator();
    AufgabeErstellen1 = item(M_Aufgabe, "AufgabeErstellen1", "Aufgabe &erstellen...",
                             [this] { AufgabeErstellen1Click(); });
    ZielFesthalten1 = item(M_Aufgabe, "ZielFesthalten1", "&Ziel festhalten...",
                           [this] { ZielFesthalten1Click(); });
    AufgabeSpeichern1 = item(M_Aufgabe, "AufgabeSpeichern1", "Aufgabe spei&chern...",
                             [this] { AufgabeSpeichern1Click(); });
    M_Aufgabe->addSeparator();
    Ergebnisse1 = item(M_Aufgabe, "Ergebnisse1", "E&rgebnisse...", [this] { Ergebnisse1Click(); });
    UpdateLesson();

    // Escape anywhere in the window while a prediction runs; Ctrl+Return runs the item.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancel, &QShortcut::activated, this, Handler([this] { VorhersageAbbrechenClick(); }));
    auto* run = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(run, &QShortcut::activated, this, Handler([this] { VorhersageAusfuehrenClick(); }));
    PredictionKeys = {cancel, run};

    M_Optionen = menuBar()->addMenu(QStringLiteral("&Optionen"));
    MI_Operationenauswahl = item(M_Optionen, "MI_Operationenauswahl", "ADT-&Operationen",
                                 [this] { MI_OperationenauswahlClick(); });

    M_Hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    // "&Info..." has the I, so the contents take the n.
    Inhalt1 = item(M_Hilfe, "Inhalt1", "I&nhalt", [this] { Inhalt1Click(); });
    Inhalt1->setShortcut(QKeySequence(Qt::Key_F1));
    About1 = item(M_Hilfe, "About1", "&Info...", [this] { About1Click(); });
}

void TF_Zeiger::BuildOperationMenu() {
    using THandler = void (TF_Zeiger::*)();
    static constexpr std::array<THandler, OperationCount> Handlers{
#define VOSTREL_OPERATION_HANDLER_ADDRESS(name) &TF_Zeiger::name##Click,
        VOSTREL_OPERATIONS(VOSTREL_OPERATION_HANDLER_ADDRESS)
#undef VOSTREL_OPERATION_HANDLER_ADDRESS
    };
    for (const TOperationItem& item : OperationItems) {
        const THandler handler = Handlers[static_cast<std::size_t>(item.Id)];
        AddOperationItem(item.Name, [this, handler] { (this->*handler)(); });
    }
    for (const TOperationGroupItem& group : OperationGroups)
        InsertOperationItem(group.Separator);
}

void TF_Zeiger::OpenOperationMenu(int i, QPoint globalPos) {
    Apply(Editor.OpenOperationMenu(i));
    for (QAction* a : PM_Operationen->actions())
        if (a->isVisible() && !a->isSeparator()) {
            PM_Operationen->popup(globalPos);
            break;
        }
}

void TF_Zeiger::RunOperationItem(TOperationId id) {
    Apply(Editor.RunOperationItem(id, frameGeometry().width()));
}

void TF_Zeiger::ConnectToolbar() {
    TToolbar* t = P_Symbolleiste;
    const auto on = [this](QToolButton* b, auto handler) {
        connect(b, &QToolButton::clicked, this, Handler([this, handler] {
                    EndOpenDrag();
                    handler();
                }));
    };
    on(t->SB_Neu, [this] { Neu1Click(); });
    on(t->SB_Load, [this] { ffnen1Click(); });
    on(t->SB_Save, [this] { Speichern1Click(); });
    on(t->SB_Undo, [this] { Rckgngig1Click(); });
    on(t->SB_Do, [this] { Vorgngig1Click(); });
    for (int i = 1; i <= PointerCount; ++i)
        on(t->PointerButton(i), [this, i] { SB_ZeigerClick(i); });
    on(t->SB_Baum, [this] { SB_BaumClick(); });
    on(t->SB_Liste, [this] { SB_ListeClick(); });
    on(t->SB_Queue, [this] { SB_QueueClick(); });
    on(t->SB_Stack, [this] { SB_StackClick(); });
    on(t->SB_NoTyp, [this] { SB_NoTypClick(); });
}

void TF_Zeiger::AdoptCanvasPanels() {
    // Undo and redo of the model come before a content field's own undo of its text.
    for (int j = 1; j <= ComponentCount; ++j)
        Canvas->ContentField(j)->installEventFilter(this);
    // The context-menu key and Shift+F10 open the same menu while the panel, or one of its
    // buttons, has the keyboard focus; the menu then hangs below the panel.
    for (int i = 1; i <= PointerCount; ++i) {
        QWidget* panel = Canvas->PointerPanel(i);
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
            auto* shortcut = new QShortcut(key, panel);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this, Handler([this, panel, i] {
                        OpenOperationMenu(i, panel->mapToGlobal(QPoint(0, panel->height())));
                    }));
        }
    }
}

void TF_Zeiger::ConnectCanvas() {
    TCanvas* c = Canvas;
    // The panels come when the first is shown: then they get their keys and Tab stops.
    connect(c, &TCanvas::PanelsAdded, this, [this] {
        AdoptCanvasPanels();
        SetTabOrder();
    });
    connect(c, &TCanvas::PointerPanelHovered, this,
            Handler([this](int i) { Apply(Editor.HoverPointer(i)); }));
    connect(c, &TCanvas::ComponentPanelHovered, this,
            Handler([this](int j) { Apply(Editor.HoverComponent(j)); }));
    connect(c, &TCanvas::MemoryPanelHovered, this,
            Handler([this] { Apply(Editor.HoverMemory()); }));
    connect(c, &TCanvas::PointerDotPressed, this,
            Handler([this](int i) { Apply(Editor.PointerDotClick(i)); }));
    connect(c, &TCanvas::SuccessorDotPressed, this,
            Handler([this](int j, int field) { Apply(Editor.SuccessorDotClick(j, field)); }));
    connect(c, &TCanvas::PlusClicked, this, Handler([this](int i) { Apply(Editor.PlusClick(i)); }));
    connect(c, &TCanvas::MinusClicked, this,
            Handler([this](int i) { Apply(Editor.MinusClick(i)); }));
    connect(c, &TCanvas::ContentEdited, this, Handler([this](int j, const QByteArray& cp1252) {
                Apply(Editor.ContentTyped(
                    j, std::string_view(cp1252.constData(), std::size_t(cp1252.size()))));
            }));
    connect(c, &TCanvas::PointerPanelContextMenu, this,
            Handler([this](int i, const QPoint& globalPos) { OpenOperationMenu(i, globalPos); }));
    // The drags of panels and heads. The canvas keeps sending the moves and the release to the
    // widget pressed, also once the drag has hidden it.
    connect(c, &TCanvas::ItemPressed, this,
            Handler([this](const TCanvasItem& item, const QPoint& pos, Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers) {
                CanvasItemPressed(item, pos, button, modifiers);
            }));
    connect(c, &TCanvas::ItemMoved, this,
            Handler([this](const TCanvasItem&, const QPoint& pos, Qt::MouseButtons,
                           Qt::KeyboardModifiers) { CanvasItemMoved(pos); }));
    connect(c, &TCanvas::ItemReleased, this, Handler([this] { CanvasItemReleased(); }));
    connect(c, &TCanvas::PanelKeyMove, this,
            Handler([this](const TCanvasItem& panel, int dx, int dy, bool ctrl) {
                CanvasPanelKey(panel, dx, dy, ctrl);
            }));
    connect(c, &TCanvas::HeadActivated, this, Handler([this](int head) { CanvasHeadKey(head); }));
}

bool TF_Zeiger::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        if (pressed == Rckgngig1->shortcut() || pressed == Vorgngig1->shortcut()) {
            // Left unaccepted and kept from the field, the key goes to the window's shortcut.
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TF_Zeiger::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!SetUpQueued) {
        SetUpQueued = true;
        // After the window is on the screen, as an activation would be.
        QMetaObject::invokeMethod(this, &TF_Zeiger::FormActivate, Qt::QueuedConnection);
    }
}

void TF_Zeiger::FormActivate() {
    if (SetUpHasRun)
        return;
    SetUpHasRun = true;
    // The canvas paints the button-face background and black lines itself.
    Editor.Start();
    // A missing or broken options file is reported; the set-up still finishes, so that title,
    // menus and screen match the model (all operations stay hidden then).
    Guarded(Dialogs(), [this] {
        Editor.ReadOptions(QDir::toNativeSeparators(QDir::currentPath()).toStdString());
    })();
    Editor.PlaceMemoryPanel(OuterWidth());
    Apply(Editor.Refresh());
    Canvas->setFocus();
    // As "Öffnen" with that file chosen: one undo step, then the same road and messages.
    if (!StartFileName.empty())
        Handler([this] { Apply(Editor.OpenAtStart(StartFileName)); })();
    else
        Apply(Editor.Greet());
}

void TF_Zeiger::OpenAtStart(const std::string& path) {
    // A file dialog hands over a full path; the title and a later Save rely on that.
    StartFileName =
        QFileInfo(QString::fromStdString(path)).absoluteFilePath().toUtf8().toStdString();
}

int TF_Zeiger::OuterWidth() const {
    // The memory panel's place. A maximised window may not have its final size yet; it will fill
    // the screen.
    if ((windowState() & Qt::WindowMaximized) != 0 && screen() != nullptr)
        return screen()->availableGeometry().width();
    return frameGeometry().width();
}

// What the editor reports, onto the widgets.

void TF_Zeiger::RefreshView() {
    Apply(Editor.Refresh());
}

void TF_Zeiger::Apply(TRedraw what) {
    if (Has(what, TRedraw::Status))
        Announce(Editor.StatusText(), Editor.StatusSpoken());
    if ((what & ScreenParts) != TRedraw::Nothing)
        ShowScreen();
    if (Has(what, TRedraw::KindControls))
        UpdateKindControls();
    if (Has(what, TRedraw::OperationMenu))
        UpdateOperationMenu();
    if (Has(what, TRedraw::Title))
        UpdateTitle();
    if (Has(what, TRedraw::ViewToggles))
        UpdateViewToggles();
    if (Has(what, TRedraw::Stepping | TRedraw::OperationMenu) ||
        (Editor.Steps().Active() && (what & ScreenParts) != TRedraw::Nothing))
        Stepping->Update();
    if (Has(what, TRedraw::Lesson))
        UpdateLesson();
    if (Has(what, TRedraw::Prediction))
        UpdatePrediction();
    if (Has(what, TRedraw::Close))
        close();
}

void TF_Zeiger::UpdateTitle() {
    QString title = QString::fromUtf8(ApplicationTitle) + QStringLiteral(" - [") +
                    QString::fromStdString(Editor.DocumentName()) + QStringLiteral("]");
    // An open task names itself after the document.
    if (Editor.Lesson().Mode() == TLessonMode::Learning)
        title += QStringLiteral(" - Aufgabe: ") +
                 QString::fromStdString(Editor.Lesson().TaskPath().filename().string());
    setWindowTitle(title);
}

void TF_Zeiger::ShowScreen() {
    Canvas->Apply(Editor.Screen);
    // The toolbar lies above every panel; raising it again when it is on top would only repaint.
    if (WidgetsAbove(P_Symbolleiste) > 0)
        P_Symbolleiste->raise();
}

void TF_Zeiger::UpdateLesson() {
    const TTaskSession& lesson = Editor.Lesson();
    if (P_Aufgabe == nullptr && lesson.Mode() != TLessonMode::None) {
        P_Aufgabe = new TTaskPanel(this);
        addDockWidget(Qt::RightDockWidgetArea, P_Aufgabe);
        connect(P_Aufgabe, &TTaskPanel::CheckClicked, this, Handler([this] { Pruefen1Click(); }));
        connect(P_Aufgabe, &TTaskPanel::StartModelClicked, this,
                Handler([this] { Startmodell1Click(); }));
        connect(P_Aufgabe, &TTaskPanel::RecordGoalClicked, this,
                Handler([this] { ZielFesthalten1Click(); }));
        connect(P_Aufgabe, &TTaskPanel::SaveClicked, this,
                Handler([this] { AufgabeSpeichern1Click(); }));
        connect(P_Aufgabe, &TTaskPanel::CloseClicked, this,
                Handler([this] { AufgabeSchliessen1Click(); }));
    }
    if (P_Aufgabe != nullptr)
        P_Aufgabe->Show(lesson);
    const bool learning = lesson.Mode() == TLessonMode::Learning;
    const bool authoring = lesson.Mode() == TLessonMode::Authoring;
    Pruefen1->setEnabled(learning && lesson.AttemptsLeft() != 0);
    Startmodell1->setEnabled(authoring || (learning && lesson.AllowsUndo()));
    AufgabeSchliessen1->setEnabled(learning || authoring);
    ZielFesthalten1->setEnabled(authoring);
    AufgabeSpeichern1->setEnabled(authoring);
    Rckgngig1->setEnabled(lesson.AllowsUndo());
    Vorgngig1->setEnabled(lesson.AllowsUndo());
}

TPredictionBar& TF_Zeiger::PredictionBar() {
    if (P_Vorhersage != nullptr)
        return *P_Vorhersage;
    P_Vorhersage = new TPredictionBar(this);
    addDockWidget(Qt::TopDockWidgetArea, P_Vorhersage);
    connect(P_Vorhersage, &TPredictionBar::RunClicked, this,
            Handler([this] { VorhersageAusfuehrenClick(); }));
    connect(P_Vorhersage, &TPredictionBar::CancelClicked, this,
            Handler([this] { VorhersageAbbrechenClick(); }));
    connect(P_Vorhersage, &TPredictionBar::StepsClicked, this,
            Handler([this] { VorhersageSchritteClick(); }));
    connect(P_Vorhersage, &TPredictionBar::CloseClicked, this,
            Handler([this] { VorhersageWeiterClick(); }));
    connect(P_Vorhersage, &TPredictionBar::ChooseClicked, this, Handler([this] {
                const QPoint at = P_Vorhersage->B_Komponente->mapToGlobal(
                    QPoint(0, P_Vorhersage->B_Komponente->height()));
                Apply(Editor.ChooseStepGuess(at.x(), at.y()));
            }));
    connect(P_Vorhersage, &TPredictionBar::NilClicked, this,
            Handler([this] { Apply(Editor.GuessStep(RefNil)); }));
    connect(P_Vorhersage, &TPredictionBar::UndefinedClicked, this,
            Handler([this] { Apply(Editor.GuessStep(RefUndefined)); }));
    return *P_Vorhersage;
}

void TF_Zeiger::UpdatePrediction() {
    const TPredictionState& p = Editor.Prediction();
    const bool building = p.Phase == TPredictionPhase::Building;
    if (P_Vorhersage != nullptr || p.Phase != TPredictionPhase::Idle || p.Asking.has_value() ||
        !p.StepVerdict.empty())
        PredictionBar().Show(p, Editor.SteppingAllowed(), Editor.Steps().Active());
    Canvas->ApplyPrediction(p.Overlay);
    // While the learner builds the prediction, only the gestures, undo and the view are open.
    for (QMenu* m : {M_Datei, M_Bezeichnungen, M_Datenstruktur, M_Aufgabe, M_Optionen})
        m->menuAction()->setEnabled(!building);
    P_Symbolleiste->setEnabled(!building);
    for (QShortcut* k : PredictionKeys)
        k->setEnabled(p.Phase != TPredictionPhase::Idle);
    L_Vorhersagen->setVisible(p.Tally.Total > 0);
    L_Vorhersagen->setText(ModelToQString(TallyText(p.Tally)));
    if (building && !PredictionBuilding) {
        // The question is told once the input dialog has given the window back: a screen reader
        // speaks the window's return first and would cut a sentence told before it.
        QTimer::singleShot(400, this, [this] {
            const TPredictionState& now = Editor.Prediction();
            if (now.Phase == TPredictionPhase::Building)
                Announce(now.Banner, true);
        });
    }
    PredictionBuilding = building;
}

void TF_Zeiger::VorhersageAusfuehrenClick() {
    Apply(Editor.RunPrediction(frameGeometry().width()));
    if (P_Vorhersage != nullptr && P_Vorhersage->B_Weiter->isVisible())
        P_Vorhersage->B_Weiter->setFocus(Qt::OtherFocusReason);
}

void TF_Zeiger::VorhersageAbbrechenClick() {
    Apply(Editor.CancelPrediction());
}

void TF_Zeiger::VorhersageSchritteClick() {
    Apply(Editor.PredictionSteps(frameGeometry().width()));
}

void TF_Zeiger::VorhersageWeiterClick() {
    Apply(Editor.ClosePrediction());
}

void TF_Zeiger::AufgabeOeffnen1Click() {
    Apply(Editor.OpenTask());
}

void TF_Zeiger::Pruefen1Click() {
    Apply(Editor.CheckTask());
}

void TF_Zeiger::Startmodell1Click() {
    Apply(Editor.BackToTaskStart());
}

void TF_Zeiger::AufgabeSchliessen1Click() {
    Apply(Editor.CloseTask());
}

void TF_Zeiger::AufgabeErstellen1Click() {
    Apply(Editor.CreateTask());
}

void TF_Zeiger::ZielFesthalten1Click() {
    Apply(Editor.RecordGoal());
}

void TF_Zeiger::AufgabeSpeichern1Click() {
    Apply(Editor.SaveTask());
}

void TF_Zeiger::Ergebnisse1Click() {
    Apply(Editor.Results());
}

void TF_Zeiger::UpdateViewToggles() {
    Speicher1->setChecked(Editor.MemoryShown());
    LetztenSchrittHervorheben1->setChecked(Editor.LastStepHighlighted());
    Symbolleiste1->setChecked(Editor.ToolbarShown());
    P_Symbolleiste->setVisible(Editor.ToolbarShown());
}

void TF_Zeiger::Announce(const TCp1252String& sentence, bool spoken) {
    const QString text = ModelToQString(sentence);
    if (spoken)
        L_Schritt->Announce(text);
    else
        L_Schritt->Show(text);
    // The status bar's own name, for a screen reader's command that reads the status bar.
    statusBar()->setAccessibleName(text);
}

QString TF_Zeiger::LastStepText() const {
    return L_Schritt->text();
}

void TF_Zeiger::SetTabOrder() {
    // The toolbar from left to right, then the panels with their controls and heads.
    QList<QToolButton*> buttons = P_Symbolleiste->findChildren<QToolButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](const QToolButton* a, const QToolButton* b) { return a->x() < b->x(); });
    QList<QWidget*> chain;
    for (QToolButton* b : buttons)
        chain << b;
    // The canvas comes in when it has made its panels (until then it shows none).
    if (Canvas->HasPanels())
        chain << Canvas->TabChain();
    for (qsizetype k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);
}

QAction* TF_Zeiger::KindMenuItem(TStructureKind k) const {
    switch (k) {
    case skTree:
        return MI_Baum;
    case skList:
        return MI_Liste;
    case skQueue:
        return MI_Queue;
    case skStack:
        return MI_Stack;
    default:
        return MI_NoTyp;
    }
}

void TF_Zeiger::UpdateOperationMenu() {
    const TOperationMenuState state = Editor.OperationMenu();
    for (QAction* a : PM_Operationen->actions()) {
        const int n = OperationMenuIndex(a->objectName().toStdString());
        if (n < 0)
            continue;
        const TOperationMenuItem& item = OperationMenuItems[static_cast<std::size_t>(n)];
        // "Neue Anordnung" belongs to every kind and is left as it is.
        if (!item.Group)
            continue;
        const TMenuItemState& s = state.Items[static_cast<std::size_t>(n)];
        a->setVisible(s.Visible);
        if (!item.IsSeparator)
            a->setText(ModelToQString(s.Caption));
    }
}

QAction* TF_Zeiger::InsertOperationItem(std::string_view name) {
    const int n = OperationMenuIndex(name);
    if (n < 0)
        return nullptr;
    const TOperationMenuItem& item = OperationMenuItems[static_cast<std::size_t>(n)];
    // One item per name: adding it again gives the existing item the new handler.
    if (QAction* a = OperationActions[static_cast<std::size_t>(n)]) {
        disconnect(a, &QAction::triggered, nullptr, nullptr);
        return a;
    }
    // Before the first entry that comes later in the menu order.
    QAction* before = nullptr;
    for (std::size_t k = static_cast<std::size_t>(n) + 1; k < OperationActions.size() && !before;
         ++k)
        before = OperationActions[k];
    auto* a = new QAction(PM_Operationen);
    OperationActions[static_cast<std::size_t>(n)] = a;
    a->setObjectName(QString::fromLatin1(item.Name.data(), qsizetype(item.Name.size())));
    if (item.IsSeparator)
        a->setSeparator(true);
    else
        a->setText(ModelToQString(item.Caption));
    a->setVisible(item.InitiallyVisible);
    PM_Operationen->insertAction(before, a);
    if (SetUpHasRun)
        UpdateOperationMenu();
    return a;
}

void TF_Zeiger::UpdateKindControls() {
    const TKindControlsState& state = Editor.KindControls();
    for (std::size_t n = 0; n < KindControlCount; ++n) {
        const TStructureKind k = KindControls[n].Kind;
        QToolButton* button = P_Symbolleiste->KindButton(k);
        QAction* menuItem = KindMenuItem(k);
        const TKindControlState& s = state.Kinds[n];
        button->setVisible(s.Visible);
        menuItem->setVisible(s.Visible);
        menuItem->setChecked(state.KindKnown && s.Checked);
        // The group is exclusive: checking one button releases the others.
        if (state.KindKnown && s.Checked)
            button->setChecked(true);
    }
    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerButtonState& s = state.PointerButtons[static_cast<std::size_t>(i - 1)];
        QToolButton* b = P_Symbolleiste->PointerButton(i);
        b->setVisible(s.Visible);
        b->setChecked(s.Down);
        // Six buttons share one hint; a screen reader tells them apart by the pointer's name.
        const TModelText& name = Editor.Model.PointerName(i);
        const QString accessible = QStringLiteral("%1 un-/sichtbar")
                                       .arg(name.Empty() ? QStringLiteral("Zeiger %1").arg(i)
                                                         : ModelToQString(name.View()));
        if (b->accessibleName() != accessible)
            b->setAccessibleName(accessible);
    }
}

// Documents.

void TF_Zeiger::Neu1Click() {
    Apply(Editor.New());
}

void TF_Zeiger::ffnen1Click() {
    Apply(Editor.Open());
}

void TF_Zeiger::Speichern1Click() {
    Apply(Editor.Save());
}

void TF_Zeiger::Speichernunter1Click() {
    Apply(Editor.SaveAs());
}

// Pictures of the model: what the canvas shows, from the record it shows.

void TF_Zeiger::AlsBildexportieren1Click() {
    const std::optional<TPictureFileChoice> file = Dialogs().ExportPictureFileName();
    if (!file)
        return;
    ExportPicture(Canvas->Applied(), Canvas->Look(), file->Path, file->Format,
                  QString::fromStdString(Editor.DocumentName()));
}

void TF_Zeiger::Drucken1Click() {
    const QString fileName = QString::fromStdString(Editor.DocumentName());
    const QString date = QLocale(QLocale::German, QLocale::Germany)
                             .toString(QDate::currentDate(), QStringLiteral("d. MMMM yyyy"));
    PrintPicture(Canvas->Applied(), Canvas->Look(), QFileInfo(fileName).completeBaseName(),
                 QString::fromUtf8(ApplicationTitle), fileName + QStringLiteral(" \u2013 ") + date,
                 [this](QPrinter& printer) { return Dialogs().PrintDialog(printer); });
}

void TF_Zeiger::Beenden1Click() {
    Apply(Editor.Exit());
}

void TF_Zeiger::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    Handler([&] { mayClose = Editor.MayClose(); })();
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

// The kind and the pointer buttons.

void TF_Zeiger::SB_BaumClick() {
    Apply(Editor.SwitchKind(skTree));
}

void TF_Zeiger::SB_ListeClick() {
    Apply(Editor.SwitchKind(skList));
}

void TF_Zeiger::SB_QueueClick() {
    Apply(Editor.SwitchKind(skQueue));
}

void TF_Zeiger::SB_StackClick() {
    Apply(Editor.SwitchKind(skStack));
}

void TF_Zeiger::SB_NoTypClick() {
    Apply(Editor.SwitchKind(skGeneralList));
}

void TF_Zeiger::SB_ZeigerClick(int i) {
    Apply(Editor.PointerButtonClick(i, P_Symbolleiste->PointerButton(i)->isChecked()));
}

// Naming dialogs.

void TF_Zeiger::Zeiger1Click() {
    Apply(Editor.NamePointers());
}

void TF_Zeiger::Komponenten1Click() {
    Apply(Editor.NameSuccessors());
}

// Teacher options and information.

void TF_Zeiger::MI_OperationenauswahlClick() {
    Apply(Editor.TeacherOptions());
}

void TF_Zeiger::Inhalt1Click() {
    Handbook->Show(HelpPageFor(this), this);
}

void TF_Zeiger::About1Click() {
    Dialogs().InfoDialog();
}

// Arrangement.

void TF_Zeiger::NeueAnordnung1Click() {
    Apply(Editor.Arrange(frameGeometry().width()));
}

// Drags.

namespace {

TMouseButton DragButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::Left;
    case Qt::RightButton:
        return TMouseButton::Right;
    default:
        return TMouseButton::Middle; // any other button: not the one that moves panels
    }
}

TEditorItem EditorItem(const TCanvasItem& item) {
    switch (item.Kind) {
    case TCanvasItemKind::PointerPanel:
        return {TEditorItemKind::PointerPanel, item.No, 0};
    case TCanvasItemKind::ComponentPanel:
        return {TEditorItemKind::ComponentPanel, item.No, 0};
    case TCanvasItemKind::MemoryPanel:
        return {TEditorItemKind::MemoryPanel, 0, 0};
    case TCanvasItemKind::PointerHead:
        return {TEditorItemKind::PointerHead, item.No, 0};
    case TCanvasItemKind::SuccessorHead:
        return {TEditorItemKind::SuccessorHead, item.No, item.Field};
    default:
        return {};
    }
}

TPanelKind PanelKindOf(const TCanvasItem& panel) {
    if (panel.Kind == TCanvasItemKind::PointerPanel)
        return TPanelKind::Pointer;
    if (panel.Kind == TCanvasItemKind::ComponentPanel)
        return TPanelKind::Component;
    return TPanelKind::Memory;
}

} // namespace

bool TF_Zeiger::OnPanelControl(const TCanvasItem& item, QPoint canvasPos) const {
    QWidget* panel = nullptr;
    if (item.Kind == TCanvasItemKind::PointerPanel)
        panel = Canvas->PointerPanel(item.No);
    else if (item.Kind == TCanvasItemKind::ComponentPanel)
        panel = Canvas->ComponentPanel(item.No);
    if (panel == nullptr)
        return false;
    const QWidget* child = panel->childAt(panel->mapFrom(Canvas, canvasPos));
    if (child == nullptr)
        return false;
    if (item.Kind == TCanvasItemKind::PointerPanel) {
        const int i = item.No;
        return child == Canvas->PlusButton(i) || child == Canvas->MinusButton(i) ||
               child == Canvas->PointerDot(i);
    }
    const int j = item.No;
    // A disabled field takes no input, so a press on it belongs to its panel: a grey or red
    // component can be grabbed anywhere but on its dots.
    const QWidget* field = Canvas->ContentField(j);
    const bool onField = child == field || field->isAncestorOf(child);
    return (onField && field->isEnabled()) || child == Canvas->SuccessorDot(j, 1) ||
           child == Canvas->SuccessorDot(j, 2);
}

void TF_Zeiger::CanvasItemPressed(const TCanvasItem& item, QPoint canvasPos, Qt::MouseButton button,
                                  Qt::KeyboardModifiers modifiers) {
    // An open drag is dropped first, so that the press is judged on the panels as they then lie.
    EndOpenDrag();
    Apply(Editor.Press(EditorItem(item), canvasPos.x(), canvasPos.y(), DragButton(button),
                       (modifiers & Qt::ControlModifier) != 0, OnPanelControl(item, canvasPos)));
}

void TF_Zeiger::CanvasItemMoved(QPoint canvasPos) {
    if (!Editor.Dragging())
        return;
    // Only the background and the move frame respond; a dragged head looks through itself.
    // Beyond the client area (the menu bar, the title, other windows) is no background: a panel
    // dropped there would land out of sight.
    TDragSurface over = TDragSurface::Other;
    const TCanvasItemKind under = Canvas->rect().contains(canvasPos)
                                      ? Canvas->ItemAt(canvasPos, Editor.Screen.DraggedHead).Kind
                                      : TCanvasItemKind::Other;
    if (under == TCanvasItemKind::Background)
        over = TDragSurface::Background;
    else if (under == TCanvasItemKind::MoveFrame)
        over = TDragSurface::MoveFrame;
    Apply(Editor.Move(canvasPos.x(), canvasPos.y(), over));
}

void TF_Zeiger::CanvasItemReleased() {
    Apply(Editor.Release());
}

void TF_Zeiger::EndOpenDrag() {
    Apply(Editor.EndOpenDrag());
}

void TF_Zeiger::CanvasPanelKey(const TCanvasItem& panel, int dx, int dy, bool ctrl) {
    Apply(Editor.PanelKey(PanelKindOf(panel), panel.No, dx, dy, ctrl));
}

void TF_Zeiger::CanvasHeadKey(int head) {
    EndOpenDrag();
    const QPoint at = Canvas->Head(head)->mapToGlobal(QPoint(HeadSize, HeadSize));
    Apply(Editor.HeadKey(head, at.x(), at.y()));
}

// History.

void TF_Zeiger::Rckgngig1Click() {
    Apply(Editor.UndoStep());
}

void TF_Zeiger::Vorgngig1Click() {
    Apply(Editor.RedoStep());
}

// View toggles.

void TF_Zeiger::Speicher1Click() {
    Apply(Editor.ShowMemory(Speicher1->isChecked()));
}

void TF_Zeiger::LetztenSchrittHervorheben1Click() {
    Apply(Editor.HighlightLastStep(LetztenSchrittHervorheben1->isChecked()));
}

void TF_Zeiger::Symbolleiste1Click() {
    Apply(Editor.ShowToolbar(Symbolleiste1->isChecked()));
}
