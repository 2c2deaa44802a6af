#pragma once

#include "Dialogs.h"
#include "adt/Operations.h"
#include "model/History.h"
#include "model/ModelState.h"
#include "settings/Options.h"
#include "view/DirectEdit.h"
#include "view/Drag.h"
#include "view/ScreenModel.h"
#include "view/StepChange.h"
#include "view/ViewState.h"

#include <QMainWindow>
#include <QPoint>

#include <memory>
#include <random>
#include <string>
#include <string_view>

class QAction;
class QLabel;
class QMenu;
class TCanvas;
class THandbuch;
class TToolbar;
struct TCanvasItem;

// The application's title, help file and the marker of an untitled model.
inline constexpr const char* ApplicationTitle = "Modellprogramm \"Vostrel\"";
inline constexpr const char* ApplicationHelpFile = "vostrel.hlp";
inline constexpr const char* NonameFileName = "Noname.zgr";

// The main window of Vostrel. It owns the model, its history, the current file name, the
// settings and the view state for the whole run; its methods are the event handlers.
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
    void UpdateTitle();
    // A model file named on the command line, opened at the end of the set-up as "Öffnen" would.
    void OpenAtStart(const std::string& path);

    // The one road from the model to the screen: components, pointers, heads, arrows and the
    // memory table into Screen, the canvas shows it, then the kind controls follow the model.
    void RefreshView();
    // Shows Screen as it stands (after partial updates such as the memory table alone).
    void ShowScreen();
    void UpdateOperationMenu();
    void UpdateKindControls();
    // Steps 1 to 3 for Model.Kind, then the history reset and the operation menu.
    void ResetModel();

    // Documents.
    bool SaveModel();
    bool AskSaveChanges();
    void SwitchKind(TStructureKind k);
    void ReadToolbarIntoModel();

    // Handlers.
    void Neu1Click();
    void ffnen1Click();
    // Open after the file is chosen: the prompt for changes, then the file is read.
    void OpenModelFile(const std::string& path);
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
    void SB_BaumClick() { SwitchKind(skTree); }
    void SB_ListeClick() { SwitchKind(skList); }
    void SB_QueueClick() { SwitchKind(skQueue); }
    void SB_StackClick() { SwitchKind(skStack); }
    void SB_NoTypClick() { SwitchKind(skGeneralList); }
    void SB_ZeigerClick();    // any of the six pointer visibility buttons
    void Zeiger1Click();      // the pointer-name dialog
    void Komponenten1Click(); // the successor-name dialog of the kind
    void NeueAnordnung1Click();
    void MI_OperationenauswahlClick(); // the teacher's options, behind the password
    void Inhalt1Click();               // the handbook at the main window's page, its contents
    void About1Click();

    // The operations menu of the pointer panels, opened for pointer i at a screen position.
    void OpenOperationMenu(int i, QPoint globalPos);
    // The handlers of its items; each runs its item through the common steps.
    void RunOperationItem(TOperationId id);
    // One handler per operation, named after it: Baumleer1Click, ..., LiesTop1Click.
#define VOSTREL_OPERATION_HANDLER(name)                                                            \
    void name##Click() {                                                                           \
        RunOperationItem(TOperationId::name);                                                      \
    }
    VOSTREL_OPERATIONS(VOSTREL_OPERATION_HANDLER)
#undef VOSTREL_OPERATION_HANDLER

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
    const TStepChange& LastStep() const {
        return Step;
    }
    QString LastStepText() const;

    // Adds the operations menu entry of that name (see OperationMenuItems) at its place in the
    // menu order, with its own caption, run through the error guard. Returns the new item; an
    // item of that name that is already there keeps its place and runs the new handler instead.
    template <class F> QAction* AddOperationItem(std::string_view name, F handler);

    IVostrelDialogs& Dialogs() {
        return *DialogsInUse;
    }

    // The document and its view state.
    TModelState Model{};
    THistory History{};
    std::string CurrentFileName = NonameFileName; // UTF-8 path, or NonameFileName
    TSettings Settings{};
    TViewState View{};
    TScreen Screen{};
    TDragState Drag{};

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
    QMenu* M_Optionen;
    QAction* MI_Operationenauswahl;
    QMenu* M_Hilfe;
    QAction* Inhalt1;
    QAction* About1;
    QAction* NeueAnordnung1; // the last item of PM_Operationen, for every kind
    QLabel* L_Schritt;       // the status line: the last step in words

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* KindMenuItem(TStructureKind k) const;
    QAction* InsertOperationItem(std::string_view name);
    void BuildMenus();
    void BuildOperationMenu();
    void ConnectToolbar();
    void ConnectCanvas();
    void Redraw(TRedraw what);
    TDragContext DragContext() {
        return {Model, History, View, Screen, Drag};
    }
    // Shows what a drag step changed; only a drop refreshes the whole view.
    void ShowDragStep(TDragRedraw what);
    // Whether a press at that canvas position lies on a control inside the panel (the "+" and
    // "-" buttons, a dot, the content field), which handles the press itself.
    bool OnPanelControl(const TCanvasItem& item, QPoint canvasPos) const;
    void PlaceMemoryPanel();
    // Compares the model with the one the last step left: a new step is outlined and told.
    void TrackStep();
    void Announce(const std::string& cp1252);
    void SetTabOrder();
    // Writes the model to path; only then does the name become the document's.
    void WriteModelTo(const std::string& path);

    std::unique_ptr<IVostrelDialogs> OwnDialogs;
    IVostrelDialogs* DialogsInUse;
    std::string StartFileName; // UTF-8, absolute; empty when none was given
    std::mt19937 Random; // seeded at the set-up; the insertion commands propose contents from it
    bool SetUpQueued = false;
    bool SetUpHasRun = false;
    bool ExitConfirmed = false; // Exit asked already; the close that follows asks nothing
    // The model as the last step left it, and what that step changed. A new or opened document
    // starts afresh, with no step to show.
    TModelState StepBase{};
    TStepChange Step{};
    bool StepBaseStale = true;
    std::string StepPrefix; // "Rückgängig: " and the like, for the next step told
};

#include "ErrorGuard.h"

#include <QAction>

template <class F> QAction* TF_Zeiger::AddOperationItem(std::string_view name, F handler) {
    QAction* a = InsertOperationItem(name);
    if (a != nullptr)
        connect(a, &QAction::triggered, this, Guarded(Dialogs(), handler));
    return a;
}
