#pragma once

#include "Dialogs.h"
#include "editor/Editor.h"

#include <QMainWindow>
#include <QPoint>

#include <memory>
#include <string>
#include <string_view>

class QAction;
class QLabel;
class QMenu;
class QShortcut;
class TAnnouncer;
class TStepControls;
class TCanvas;
class THandbuch;
class TToolbar;
class TTaskPanel;
class TPredictionBar;
struct TCanvasItem;

// The application's title and help file.
inline constexpr const char* ApplicationTitle = "Modellprogramm \"Vostrel\"";
inline constexpr const char* ApplicationHelpFile = "vostrel.hlp";

// The handler of an operation, named after it.
#define VOSTREL_OPERATION_HANDLER(name)                                                            \
    void name##Click() {                                                                           \
        RunOperationItem(TOperationId::name);                                                      \
    }

// The main window of Vostrel. Its methods are the event handlers: each hands its gesture or
// command to the editor, which owns the session, and shows what the editor reports.
class TF_Zeiger : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int HelpContext = 1;

    // dialogs: the file dialogs and message boxes to use; the window makes the real ones when
    // none is given. The interface must outlive the window.
    explicit TF_Zeiger(IVostrelDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~TF_Zeiger() override;

    // First-time set-up; runs once, queued after the window is first shown.
    void FormActivate();
    bool SetUpDone() const { return SetUpHasRun; }
    // A model file named on the command line, opened at the end of the set-up as "Öffnen" would.
    void OpenAtStart(const std::string& path);

    // The whole screen from the model, after a change made from outside the handlers.
    void RefreshView();
    // Brings the widgets in line with what the editor reports.
    void Apply(TRedraw what);

    // Handlers.
    void Neu1Click();
    void ffnen1Click();
    void Speichern1Click();
    void Speichernunter1Click();
    void AlsBildexportieren1Click();
    void Drucken1Click();
    void Beenden1Click();
    void Rckgngig1Click();
    void Vorgngig1Click();
    void Speicher1Click();
    void Symbolleiste1Click();
    void LetztenSchrittHervorheben1Click();
    void SB_BaumClick();
    void SB_ListeClick();
    void SB_QueueClick();
    void SB_StackClick();
    void SB_NoTypClick();
    void SB_ZeigerClick(int i); // any of the six pointer visibility buttons
    void Zeiger1Click();        // the pointer-name dialog
    void Komponenten1Click();   // the successor-name dialog of the kind
    void NeueAnordnung1Click();
    void MI_OperationenauswahlClick(); // the teacher's options, behind the password
    // Tasks: the learner's items, then the teacher's behind the password.
    void AufgabeOeffnen1Click();
    void Pruefen1Click();
    void Startmodell1Click();
    void AufgabeSchliessen1Click();
    void AufgabeErstellen1Click();
    void ZielFesthalten1Click();
    void AufgabeSpeichern1Click();
    void Ergebnisse1Click();
    // The prediction: run the real item, leave everything as before (Escape), open the steps
    // where the prediction parts from the run, keep the result.
    void VorhersageAusfuehrenClick();
    void VorhersageAbbrechenClick();
    void VorhersageSchritteClick();
    void VorhersageWeiterClick();
    void Inhalt1Click(); // the handbook at the main window's page, its contents
    void About1Click();

    // The operations menu of the pointer panels, opened for pointer i at a screen position.
    void OpenOperationMenu(int i, QPoint globalPos);
    // The handlers of its items; each runs its item through the common steps.
    void RunOperationItem(TOperationId id);
    // One handler per operation, named after it: Baumleer1Click, ..., LiesTop1Click.
    VOSTREL_OPERATIONS(VOSTREL_OPERATION_HANDLER);

    // The mouse on the canvas: begins, moves and ends the panel and head drags.
    void CanvasItemPressed(const TCanvasItem& item, QPoint canvasPos, Qt::MouseButton button,
                           Qt::KeyboardModifiers modifiers);
    void CanvasItemMoved(QPoint canvasPos);
    void CanvasItemReleased();
    void EndOpenDrag();
    // The keyboard's drags: an arrow key on a focused panel, Enter on a focused head.
    void CanvasPanelKey(const TCanvasItem& panel, int dx, int dy, bool ctrl);
    void CanvasHeadKey(int head);

    // What the last step changed, and the sentence the status line and a screen reader got.
    const TStepChange& LastStep() const { return Editor.LastStep(); }
    QString LastStepText() const;

    // Adds the operations menu entry of that name (see OperationMenuItems) at its place in the
    // menu order, with its own caption, run through the error guard. Returns the new item; an
    // item of that name that is already there keeps its place and runs the new handler instead.
    template <class F> QAction* AddOperationItem(std::string_view name, F handler);

    IVostrelDialogs& Dialogs() { return *DialogsInUse; }

private:
    std::unique_ptr<IVostrelDialogs> OwnDialogs; // made when none is given
    IVostrelDialogs* DialogsInUse;

public:
    // The session: model, history, document, settings, view state, screen record and drag.
    TEditor Editor;

    // Widgets.
    TCanvas* Canvas;
    THandbuch* Handbook; // F1 in every window of the program
    TToolbar* P_Symbolleiste;
    QMenu* PM_Operationen;

    QMenu* M_Datei;
    QAction* Neu1;
    QAction* ffnen1;
    QAction* Speichern1;
    QAction* Speichernunter1;
    QAction* AlsBildexportieren1;
    QAction* Drucken1;
    QAction* Beenden1;
    QMenu* M_Ansicht;
    QAction* Speicher1;
    QAction* Symbolleiste1;
    QAction* LetztenSchrittHervorheben1;
    QMenu* M_Bearbeiten;
    QAction* Rckgngig1;
    QAction* Vorgngig1;
    QMenu* M_Bezeichnungen;
    QAction* Zeiger1;
    QAction* Komponenten1;
    QMenu* M_Datenstruktur;
    QAction* MI_Baum;
    QAction* MI_Liste;
    QAction* MI_Queue;
    QAction* MI_Stack;
    QAction* MI_NoTyp;
    QMenu* M_Aufgabe;
    QAction* AufgabeOeffnen1;
    QAction* Pruefen1;
    QAction* Startmodell1;
    QAction* AufgabeSchliessen1;
    QAction* AufgabeErstellen1;
    QAction* ZielFesthalten1;
    QAction* AufgabeSpeichern1;
    QAction* Ergebnisse1;
    TTaskPanel* P_Aufgabe;           // beside the canvas while a task is open
    TPredictionBar* P_Vorhersage;    // above the canvas while a prediction runs
    TPredictionBar& PredictionBar(); // makes it at its first use
    QLabel* L_Vorhersagen;           // the running count of right predictions, in the status line
    std::array<QShortcut*, 2> PredictionKeys{}; // Escape and Ctrl+Return, while one runs
    bool PredictionBuilding = false;            // as last shown
    QMenu* M_Optionen;
    QAction* MI_Operationenauswahl;
    QMenu* M_Hilfe;
    QAction* Inhalt1;
    QAction* About1;
    QAction* NeueAnordnung1; // the last item of PM_Operationen, for every kind
    TStepControls* Stepping; // the menu "Ablauf", its keys and the panel beside the canvas
    TAnnouncer* L_Schritt;   // the status line: the last step in words, spoken by a screen reader

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* KindMenuItem(TStructureKind k) const;
    QAction* InsertOperationItem(std::string_view name);
    // The operations menu's entries by their place in OperationMenuItems, as far as added.
    std::array<QAction*, OperationMenuItemCount> OperationActions{};
    void BuildMenus();
    void BuildOperationMenu();
    void ConnectToolbar();
    void ConnectCanvas();
    // A handler connected through the error guard; what the editor brought up to date is shown
    // when it ends, also before the error when a step failed.
    template <class F> auto Handler(F f);
    friend class TStepControls; // its controls run through Handler
    void UpdateTitle();
    void UpdateOperationMenu();
    void UpdateKindControls();
    void UpdateViewToggles();
    void UpdateLesson();
    void UpdatePrediction();
    void ShowScreen();
    // Whether a press at that canvas position lies on a control inside the panel (the "+" and
    // "-" buttons, a dot, the content field), which handles the press itself.
    bool OnPanelControl(const TCanvasItem& item, QPoint canvasPos) const;
    int OuterWidth() const;
    // The status line's sentence (Windows-1252), spoken by a screen reader at once or only shown.
    void Announce(const TCp1252String& sentence, bool spoken);
    void SetTabOrder();
    void AdoptCanvasPanels(); // their keys, once the canvas has made its panels

    std::string StartFileName; // UTF-8, absolute; empty when none was given
    bool SetUpQueued = false;
    bool SetUpHasRun = false;
};

#include "ErrorGuard.h"
#include "rtl/ScopeGuard.h"

#include <QAction>

#include <type_traits>
#include <utility>

template <class F> auto TF_Zeiger::Handler(F f) {
    return Guarded(Dialogs(), [this, f](auto&&... args) {
        // What the editor brought up to date and the handler did not show yet, such as the steps
        // before a failing one.
        const TScopeGuard show([this] { Apply(Editor.TakeRedraw()); });
        if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
            f(std::forward<decltype(args)>(args)...);
        else
            f();
    });
}

template <class F> QAction* TF_Zeiger::AddOperationItem(std::string_view name, F handler) {
    QAction* a = InsertOperationItem(name);
    if (a != nullptr)
        connect(a, &QAction::triggered, this, Handler(handler));
    return a;
}
