#include "U_Liste.h"

#include "Canvas.h"
#include "Handbuch.h"
#include "ModelText.h"
#include "PictureExport.h"
#include "ProgramIcon.h"
#include "Toolbar.h"
#include "formats/ModelFile.h"
#include "formats/OptionsFile.h"
#include "settings/Availability.h"
#include "settings/OptionDialog.h"
#include "settings/Password.h"
#include "view/Arrange.h"
#include "view/Describe.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>

namespace {

// The file name of a path without its folders.
std::string FileNameOf(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

QFont WindowFont() {
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

} // namespace

TF_Zeiger::TF_Zeiger(IVostrelDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), DialogsInUse(dialogs) {
    setObjectName(QStringLiteral("F_Zeiger"));
    if (DialogsInUse == nullptr) {
        OwnDialogs = std::make_unique<TQtDialogs>(this, ApplicationTitle);
        DialogsInUse = OwnDialogs.get();
    }
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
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
    L_Schritt = new QLabel(this);
    L_Schritt->setObjectName(QStringLiteral("L_Schritt"));
    L_Schritt->setAccessibleDescription(QStringLiteral("Letzter Schritt"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(L_Schritt, 1);

    Handbook = new THandbuch(this);
    BuildMenus();
    ConnectToolbar();
    ConnectCanvas();
    SetTabOrder();
    BuildOperationMenu();
    NeueAnordnung1 = AddOperationItem("NeueAnordnung1", [this] { NeueAnordnung1Click(); });
}

TF_Zeiger::~TF_Zeiger() = default;

void TF_Zeiger::BuildMenus() {
    // The menu bar keeps the platform's menu font.
    menuBar()->setFont(QFont());
    const auto item = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, Guarded(Dialogs(), [this, handler] {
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
#define VOSTREL_OPERATION_HANDLER(name) &TF_Zeiger::name##Click,
        VOSTREL_OPERATIONS(VOSTREL_OPERATION_HANDLER)
#undef VOSTREL_OPERATION_HANDLER
    };
    for (const TOperationItem& item : OperationItems) {
        const THandler handler = Handlers[static_cast<std::size_t>(item.Id)];
        AddOperationItem(item.Name, [this, handler] { (this->*handler)(); });
    }
    for (const TOperationGroupItem& group : OperationGroups)
        InsertOperationItem(group.Separator);
}

void TF_Zeiger::OpenOperationMenu(int i, QPoint globalPos) {
    EndOpenDrag();
    // The operations act on the pointer whose panel the menu belongs to, also when the mouse has
    // not moved since a drag ended there, or when the menu came from the keyboard.
    SetActivePointerPanel(View, i);
    for (QAction* a : PM_Operationen->actions())
        if (a->isVisible() && !a->isSeparator()) {
            PM_Operationen->popup(globalPos);
            break;
        }
}

void TF_Zeiger::RunOperationItem(TOperationId id) {
    const int width = frameGeometry().width();
    const TOperationContext c{
        Model,     History, View.ActivePanelNo,
        Dialogs(), Random,  [width](TModelState& m, TPointerVar p) { ArrangeFrom(m, p, width); }};
    if (RunOperation(c, id))
        RefreshView();
}

void TF_Zeiger::ConnectToolbar() {
    TToolbar* t = P_Symbolleiste;
    const auto on = [this](QToolButton* b, auto handler) {
        connect(b, &QToolButton::clicked, this, Guarded(Dialogs(), [this, handler] {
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
        on(t->PointerButton(i), [this] { SB_ZeigerClick(); });
    on(t->SB_Baum, [this] { SB_BaumClick(); });
    on(t->SB_Liste, [this] { SB_ListeClick(); });
    on(t->SB_Queue, [this] { SB_QueueClick(); });
    on(t->SB_Stack, [this] { SB_StackClick(); });
    on(t->SB_NoTyp, [this] { SB_NoTypClick(); });
}

void TF_Zeiger::ConnectCanvas() {
    TCanvas* c = Canvas;
    IVostrelDialogs& d = Dialogs();
    connect(c, &TCanvas::PointerPanelHovered, this,
            Guarded(d, [this](int i) { SetActivePointerPanel(View, i); }));
    connect(c, &TCanvas::ComponentPanelHovered, this,
            Guarded(d, [this](int j) { SetActiveComponentPanel(View, j); }));
    connect(c, &TCanvas::MemoryPanelHovered, this,
            Guarded(d, [this] { SetActiveMemoryPanel(View); }));
    connect(c, &TCanvas::PointerDotPressed, this,
            Guarded(d, [this](int i) { Redraw(PointerDotClick(Model, History, i)); }));
    connect(c, &TCanvas::SuccessorDotPressed, this, Guarded(d, [this](int j, int field) {
                Redraw(SuccessorDotClick(Model, History, j, field));
            }));
    connect(c, &TCanvas::PlusClicked, this,
            Guarded(d, [this](int i) { Redraw(PlusClick(Model, History, View, i)); }));
    connect(c, &TCanvas::MinusClicked, this,
            Guarded(d, [this](int i) { Redraw(MinusClick(Model, History, View, i)); }));
    connect(c, &TCanvas::ContentEdited, this, Guarded(d, [this](int j, const QByteArray& cp1252) {
                const TRedraw r = ContentTyped(
                    Model, j, std::string_view(cp1252.constData(), std::size_t(cp1252.size())));
                // The canvas writes every content that differs from its field, so the typed
                // component is shown with the stored (cut) content along with the table.
                if (r != TRedraw::Nothing)
                    ShowComponent(Model, Screen, j);
                Redraw(r);
            }));
    connect(
        c, &TCanvas::PointerPanelContextMenu, this,
        Guarded(d, [this](int i, const QPoint& globalPos) { OpenOperationMenu(i, globalPos); }));
    // The context-menu key and Shift+F10 open the same menu while the panel, or one of its
    // buttons, has the keyboard focus; the menu then hangs below the panel.
    for (int i = 1; i <= PointerCount; ++i) {
        QWidget* panel = c->PointerPanel(i);
        for (const QKeySequence& key :
             {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
            auto* shortcut = new QShortcut(key, panel);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this, Guarded(d, [this, panel, i] {
                        OpenOperationMenu(i, panel->mapToGlobal(QPoint(0, panel->height())));
                    }));
        }
    }
    // The drags of panels and heads. The canvas keeps sending the moves and the release to the
    // widget pressed, also once the drag has hidden it.
    connect(c, &TCanvas::ItemPressed, this,
            Guarded(d, [this](const TCanvasItem& item, const QPoint& pos, Qt::MouseButton button,
                              Qt::KeyboardModifiers modifiers) {
                CanvasItemPressed(item, pos, button, modifiers);
            }));
    connect(c, &TCanvas::ItemMoved, this,
            Guarded(d, [this](const TCanvasItem&, const QPoint& pos, Qt::MouseButtons,
                              Qt::KeyboardModifiers) { CanvasItemMoved(pos); }));
    connect(c, &TCanvas::ItemReleased, this, Guarded(d, [this] { CanvasItemReleased(); }));
    connect(c, &TCanvas::PanelKeyMove, this,
            Guarded(d, [this](const TCanvasItem& panel, int dx, int dy, bool ctrl) {
                CanvasPanelKey(panel, dx, dy, ctrl);
            }));
    connect(c, &TCanvas::HeadActivated, this,
            Guarded(d, [this](int head) { CanvasHeadKey(head); }));

    // Undo and redo of the model come before a content field's own undo of its text.
    for (int j = 1; j <= ComponentCount; ++j)
        c->ContentField(j)->installEventFilter(this);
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
    Model.PointerNames = StartupPointerNames();
    Model.Kind = skGeneralList;
    ResetModel();
    CurrentFileName = NonameFileName;
    Settings.Password.clear();
    // A missing or broken options file is reported; the set-up still finishes, so that title,
    // menus and screen match the model (all operations stay hidden then).
    RunGuarded(Dialogs(), [this] {
        try {
            ReadOptionsFile(OptionsFileName, Settings);
        } catch (const TRtlError& e) {
            const std::string folder = QDir::toNativeSeparators(QDir::currentPath()).toStdString();
            throw TRtlError(e.Kind, OptionsFileFailureMessage(folder, e.what(), Settings), e.Code);
        }
    });
    PlaceMemoryPanel();
    UpdateOperationMenu();
    UpdateTitle();
    Random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    RefreshView();
    Canvas->setFocus();
    if (!StartFileName.empty()) {
        // As "Öffnen" with that file chosen: one undo step, then the same road and messages.
        RunGuarded(Dialogs(), [this] {
            PushUndo(History, Model);
            OpenModelFile(StartFileName);
        });
    }
}

void TF_Zeiger::OpenAtStart(const std::string& path) {
    // A file dialog hands over a full path; the title and a later Save rely on that.
    StartFileName =
        QFileInfo(QString::fromStdString(path)).absoluteFilePath().toUtf8().toStdString();
}

void TF_Zeiger::PlaceMemoryPanel() {
    // A maximised window may not have its final size yet; it will fill the screen.
    int outerWidth = frameGeometry().width();
    if ((windowState() & Qt::WindowMaximized) != 0 && screen() != nullptr)
        outerWidth = screen()->availableGeometry().width();
    Screen.MemoryPanel.X = static_cast<std::int16_t>(outerWidth - MemoryPanelWidth - 20);
}

void TF_Zeiger::UpdateTitle() {
    setWindowTitle(QString::fromUtf8(ApplicationTitle) + QStringLiteral(" - [") +
                   QString::fromStdString(FileNameOf(CurrentFileName)) + QStringLiteral("]"));
}

void TF_Zeiger::RefreshView() {
    ::RefreshView(Model, Screen);
    ShowScreen();
    UpdateKindControls();
}

void TF_Zeiger::ShowScreen() {
    TrackStep();
    Canvas->Apply(Screen);
    // The toolbar lies above every panel; raising it again when it is on top would only repaint.
    if (Canvas->children().isEmpty() || Canvas->children().constLast() != P_Symbolleiste)
        P_Symbolleiste->raise();
}

void TF_Zeiger::Redraw(TRedraw what) {
    switch (what) {
    case TRedraw::Nothing:
        break;
    case TRedraw::MemoryTable:
        ShowMemoryTable(Model, Screen);
        ShowScreen();
        break;
    case TRedraw::All:
        RefreshView();
        break;
    }
}

void TF_Zeiger::TrackStep() {
    // A drag is one step: it is judged at its end, whatever it changed on the way.
    if (Drag.Mode == TDragMode::Idle) {
        if (StepBaseStale) {
            StepBase = Model;
            Step = TStepChange();
            StepBaseStale = false;
            Announce(std::string());
        } else if (StatesDiffer(StepBase, Model)) {
            Step = StepChange(StepBase, Model);
            const std::string words = DescribeStep(StepBase, Model, Step);
            StepBase = Model;
            Announce(words.empty() ? words : StepPrefix + words);
        }
        StepPrefix.clear();
    }
    ShowStepHighlight(Screen, Step, LetztenSchrittHervorheben1->isChecked());
}

void TF_Zeiger::Announce(const std::string& cp1252) {
    const QString text = ModelToQString(cp1252);
    if (L_Schritt->text() == text)
        return;
    // The accessible name set with it tells a screen reader of the change.
    L_Schritt->setText(text);
    L_Schritt->setAccessibleName(text);
    // Screen readers read the status bar itself; its label is not among its accessible children.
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
    chain << Canvas->TabChain();
    for (qsizetype k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);
}

void TF_Zeiger::ResetModel() {
    // A new document: nothing to outline or tell until its first step.
    StepBaseStale = true;
    ::ResetModel(Model);
    ResetHistory(History, Model);
    UpdateOperationMenu();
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
    const TOperationMenuState state = ::UpdateOperationMenu(Settings.Options, Model.Kind);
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
    for (QAction* a : PM_Operationen->actions()) {
        if (OperationMenuIndex(a->objectName().toStdString()) == n) {
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            return a;
        }
    }
    // Before the first entry that comes later in the menu order.
    QAction* before = nullptr;
    for (QAction* a : PM_Operationen->actions()) {
        if (OperationMenuIndex(a->objectName().toStdString()) > n) {
            before = a;
            break;
        }
    }
    auto* a = new QAction(PM_Operationen);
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
    const TKindControlsState state = ::UpdateKindControls(Model, Settings.Options);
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
        const TModelText& name = Model.PointerName(i);
        const QString accessible = QStringLiteral("%1 un-/sichtbar")
                                       .arg(name.Empty() ? QStringLiteral("Zeiger %1").arg(i)
                                                         : ModelToQString(name.View()));
        if (b->accessibleName() != accessible)
            b->setAccessibleName(accessible);
    }
}

void TF_Zeiger::ReadToolbarIntoModel() {
    if (const TStructureKind k = P_Symbolleiste->DownKind(); k != 0)
        Model.Kind = k;
    for (int i = 1; i <= PointerCount; ++i) {
        Model.Pointer(i).InUse = P_Symbolleiste->PointerButton(i)->isChecked() ? 1 : 0;
        if (Model.Pointer(i).InUse == 0)
            ClearPointer(Model, i);
    }
}

// Documents.

void TF_Zeiger::WriteModelTo(const std::string& path) {
    SaveModelFile(std::filesystem::path(path), Model, Settings.Options);
    CurrentFileName = path;
    MarkSaved(History, Model);
}

bool TF_Zeiger::SaveModel() {
    if (CurrentFileName == NonameFileName) {
        const std::optional<std::string> path = Dialogs().SaveModelFileName();
        if (!path)
            return false;
        WriteModelTo(*path);
        UpdateTitle();
        return true;
    }
    WriteModelTo(CurrentFileName);
    return true;
}

bool TF_Zeiger::AskSaveChanges() {
    if (!IsModified(History, Model))
        return true;
    const std::string message =
        "Änderungen in Datei \"" + FileNameOf(CurrentFileName) + "\" speichern?";
    switch (Dialogs().ConfirmYesNoCancel(message)) {
    case TConfirmAnswer::Yes:
        return SaveModel();
    case TConfirmAnswer::No:
        return true;
    case TConfirmAnswer::Cancel:
        break;
    }
    return false;
}

void TF_Zeiger::Neu1Click() {
    PushUndo(History, Model);
    if (!AskSaveChanges())
        return;
    ResetModel();
    RefreshView();
    CurrentFileName = NonameFileName;
    UpdateTitle();
}

void TF_Zeiger::ffnen1Click() {
    PushUndo(History, Model);
    const std::optional<std::string> path = Dialogs().OpenModelFileName();
    if (!path)
        return;
    OpenModelFile(*path);
}

void TF_Zeiger::OpenModelFile(const std::string& path) {
    if (!AskSaveChanges())
        return;
    ResetModel();
    try {
        LoadModelFile(std::filesystem::path(path), Model, Settings.Options);
    } catch (...) {
        // What was read stays, but it is not that file: untitled, so that no later Save can
        // write it over the file, and shown as it is.
        CurrentFileName = NonameFileName;
        UpdateTitle();
        RefreshView();
        UpdateOperationMenu();
        throw;
    }
    CurrentFileName = path;
    RefreshView();
    UpdateOperationMenu();
    MarkSaved(History, Model);
    UpdateTitle();
}

void TF_Zeiger::Speichern1Click() {
    SaveModel();
}

void TF_Zeiger::Speichernunter1Click() {
    const std::optional<std::string> path = Dialogs().SaveModelFileName();
    if (!path)
        return;
    WriteModelTo(*path);
    UpdateTitle();
}

// Pictures of the model: what the canvas shows, from the record it shows.

void TF_Zeiger::AlsBildexportieren1Click() {
    const std::optional<TPictureFileChoice> file = Dialogs().ExportPictureFileName();
    if (!file)
        return;
    ExportPicture(Canvas->Applied(), Canvas->Look(), file->Path, file->Format,
                  QString::fromStdString(FileNameOf(CurrentFileName)));
}

void TF_Zeiger::Drucken1Click() {
    QPrinter printer(QPrinter::HighResolution);
    const QString fileName = QString::fromStdString(FileNameOf(CurrentFileName));
    printer.setDocName(QFileInfo(fileName).completeBaseName());
    printer.setCreator(QString::fromUtf8(ApplicationTitle));
    if (!Dialogs().PrintDialog(printer))
        return;
    const QString date = QLocale(QLocale::German, QLocale::Germany)
                             .toString(QDate::currentDate(), QStringLiteral("d. MMMM yyyy"));
    PrintPicture(printer, Canvas->Applied(), Canvas->Look(),
                 fileName + QStringLiteral(" \u2013 ") + date);
}

void TF_Zeiger::Beenden1Click() {
    if (!AskSaveChanges())
        return;
    ExitConfirmed = true;
    close();
}

void TF_Zeiger::closeEvent(QCloseEvent* event) {
    bool mayClose = ExitConfirmed;
    if (!mayClose)
        RunGuarded(Dialogs(), [&] { mayClose = AskSaveChanges(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void TF_Zeiger::SwitchKind(TStructureKind k) {
    PushUndo(History, Model);
    if (Model.Kind != k) {
        // A failed save in the prompt ends the command; the kind controls must not stay on
        // the kind that was not switched to, or the next reading of the toolbar would take it.
        struct TResync {
            TF_Zeiger* W;
            ~TResync() {
                if (std::uncaught_exceptions() > 0)
                    W->UpdateKindControls();
            }
        } resync{this};
        if (AskSaveChanges()) {
            CurrentFileName = NonameFileName;
            UpdateTitle();
            Model.Kind = k;
            ResetModel();
        }
        UpdateKindControls();
    }
    ReadToolbarIntoModel();
    RefreshView();
}

void TF_Zeiger::SB_ZeigerClick() {
    PushUndo(History, Model);
    ReadToolbarIntoModel();
    RefreshView();
}

// Naming dialogs.

void TF_Zeiger::Zeiger1Click() {
    // A renaming of the pointer variables is no undo step of its own.
    if (const std::optional<TPointerNames> names = Dialogs().PointerNamesDialog(Model))
        Model.PointerNames = *names;
    RefreshView();
}

void TF_Zeiger::Komponenten1Click() {
    PushUndo(History, Model);
    if (Model.Kind == skTree) {
        if (const std::optional<TSuccessorNames> names = Dialogs().TreeSuccessorNamesDialog(Model))
            Model.SuccessorNames = *names;
    } else if (const std::optional<TModelText> name = Dialogs().ListSuccessorNameDialog(Model)) {
        Model.SuccessorName(1) = *name;
    }
    ReadToolbarIntoModel();
    RefreshView();
}

// Teacher options and information.

void TF_Zeiger::MI_OperationenauswahlClick() {
    // A wrong or withheld password is answered with silence.
    const std::optional<std::string> entry = Dialogs().PasswordDialog();
    if (!entry || !CheckPassword(Settings, *entry))
        return;
    const TOptionChoice choice =
        Dialogs().OptionsDialog(Settings.Options, OptionPageOfKind(Model.Kind));
    // However the dialog closed, and also when the options file cannot be written, the menus
    // offer exactly what is now in force.
    try {
        if (ApplyOptionChoice(choice, Settings))
            WriteOptionsFile(OptionsFileName, Settings);
    } catch (...) {
        UpdateOperationMenu();
        UpdateKindControls();
        throw;
    }
    UpdateOperationMenu();
    UpdateKindControls();
}

void TF_Zeiger::Inhalt1Click() {
    Handbook->Show(HelpPageFor(this), this);
}

void TF_Zeiger::About1Click() {
    Dialogs().InfoDialog();
}

// Arrangement.

void TF_Zeiger::NeueAnordnung1Click() {
    Redraw(ArrangeActivePointer(Model, History, View, frameGeometry().width()));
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
    EndOpenDrag();
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    switch (item.Kind) {
    case TCanvasItemKind::PointerPanel:
    case TCanvasItemKind::ComponentPanel:
        // Any press makes its panel the active one; the left button's also begins a drag.
        if (button != Qt::LeftButton) {
            if (item.Kind == TCanvasItemKind::PointerPanel)
                SetActivePointerPanel(View, item.No);
            else
                SetActiveComponentPanel(View, item.No);
        }
        if (OnPanelControl(item, canvasPos))
            return;
        ShowDragStep(PanelPress(DragContext(),
                                item.Kind == TCanvasItemKind::PointerPanel ? TPanelKind::Pointer
                                                                           : TPanelKind::Component,
                                item.No, canvasPos.x(), canvasPos.y(), DragButton(button), ctrl));
        return;
    case TCanvasItemKind::MemoryPanel:
        if (button != Qt::LeftButton)
            SetActiveMemoryPanel(View);
        ShowDragStep(PanelPress(DragContext(), TPanelKind::Memory, 0, canvasPos.x(), canvasPos.y(),
                                DragButton(button), ctrl));
        return;
    case TCanvasItemKind::PointerHead:
        ShowDragStep(HeadPress(DragContext(), PointerHeadIndex(item.No)));
        return;
    case TCanvasItemKind::SuccessorHead:
        ShowDragStep(HeadPress(DragContext(), SuccessorHeadIndex(item.No, item.Field)));
        return;
    case TCanvasItemKind::Background:
    case TCanvasItemKind::MoveFrame:
    case TCanvasItemKind::Other:
        return;
    }
}

void TF_Zeiger::CanvasItemMoved(QPoint canvasPos) {
    if (Drag.Mode == TDragMode::Idle)
        return;
    // Only the background and the move frame respond; a dragged head looks through itself.
    // Beyond the client area (the menu bar, the title, other windows) is no background: a panel
    // dropped there would land out of sight.
    TDragSurface over = TDragSurface::Other;
    const TCanvasItemKind under = Canvas->rect().contains(canvasPos)
                                      ? Canvas->ItemAt(canvasPos, Screen.DraggedHead).Kind
                                      : TCanvasItemKind::Other;
    switch (under) {
    case TCanvasItemKind::Background:
        over = TDragSurface::Background;
        break;
    case TCanvasItemKind::MoveFrame:
        over = TDragSurface::MoveFrame;
        break;
    default:
        break;
    }
    ShowDragStep(DragOver(DragContext(), canvasPos.x(), canvasPos.y(), over));
}

void TF_Zeiger::CanvasItemReleased() {
    EndOpenDrag();
}

void TF_Zeiger::EndOpenDrag() {
    // A command reached by its shortcut while the button is still held, or a press whose
    // release never arrived: the drag is dropped where it stands before anything else happens.
    if (Drag.Mode != TDragMode::Idle)
        ShowDragStep(DragEnd(DragContext()));
}

void TF_Zeiger::CanvasPanelKey(const TCanvasItem& panel, int dx, int dy, bool ctrl) {
    EndOpenDrag();
    TPanelKind kind = TPanelKind::Memory;
    if (panel.Kind == TCanvasItemKind::PointerPanel)
        kind = TPanelKind::Pointer;
    else if (panel.Kind == TCanvasItemKind::ComponentPanel)
        kind = TPanelKind::Component;
    ShowDragStep(PanelKeyMove(DragContext(), kind, panel.No, dx, dy, ctrl));
}

void TF_Zeiger::CanvasHeadKey(int head) {
    EndOpenDrag();
    const THeadTargets targets = HeadKeyTargets(Model, head);
    if (targets.Count == 0) {
        // As with the mouse nothing moves; the learner is told why.
        Announce("Kopf " + FieldTitle(Screen, HeadComponentNo(head), HeadField(head)) +
                 " von Komponente " + std::to_string(HeadComponentNo(head)) +
                 " kann nicht bewegt werden: kein Zeiger zeigt auf die Komponente.");
        return;
    }
    std::vector<std::string> items;
    int current = -1;
    for (int k = 0; k < targets.Count; ++k) {
        const TComponentRef r = targets.Refs[static_cast<std::size_t>(k)];
        std::string item = RefWords(r);
        if (IsValidRef(r) && !Model.Component(r).Content.Empty())
            item += " (Inhalt " + Model.Component(r).Content.Str() + ")";
        items.push_back(ModelToQString(item).toUtf8().toStdString());
        if (r == Screen.Head(head).Ref)
            current = k;
    }
    const QPoint at = Canvas->Head(head)->mapToGlobal(QPoint(HeadSize, HeadSize));
    const std::optional<int> chosen = Dialogs().ChooseHeadTarget(items, current, at.x(), at.y());
    if (!chosen || *chosen < 0 || *chosen >= targets.Count)
        return;
    ShowDragStep(HeadKeyDrop(DragContext(), head, targets.Refs[static_cast<std::size_t>(*chosen)]));
}

void TF_Zeiger::ShowDragStep(TDragRedraw what) {
    if (Has(what, TDragRedraw::Refresh))
        RefreshView();
    else if (what != TDragRedraw::Nothing)
        ShowScreen();
}

// History.

void TF_Zeiger::Rckgngig1Click() {
    StepPrefix = "R\xFC"
                 "ckg\xE4ngig: ";
    if (Undo(History, Model))
        RefreshView();
    StepPrefix.clear(); // told with that step, or not at all when nothing was undone
}

void TF_Zeiger::Vorgngig1Click() {
    StepPrefix = "Wiederhergestellt: ";
    if (Redo(History, Model))
        RefreshView();
    StepPrefix.clear();
}

// View toggles.

void TF_Zeiger::Speicher1Click() {
    // The table is always current; only its panel is shown or hidden.
    Screen.MemoryPanel.Visible = Speicher1->isChecked();
    ShowScreen();
}

void TF_Zeiger::LetztenSchrittHervorheben1Click() {
    ShowScreen();
}

void TF_Zeiger::Symbolleiste1Click() {
    P_Symbolleiste->setVisible(Symbolleiste1->isChecked());
}
