#pragma once

#include "adt/Operations.h"
#include "editor/EditorDialogs.h"
#include "editor/EditorMode.h"
#include "editor/Prediction.h"
#include "editor/Stepping.h"
#include "editor/TaskSession.h"
#include "model/History.h"
#include "model/ModelState.h"
#include "settings/Availability.h"
#include "settings/Options.h"
#include "view/Drag.h"
#include "view/Redraw.h"
#include "view/ScreenModel.h"
#include "view/StepChange.h"
#include "view/ViewState.h"

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>

// The status line at the start, until the first step.
inline constexpr TCp1252View GreetingSentence =
    "W\xE4hle oben eine Datenstruktur \x96 Baum (auch Suchbaum), Liste, Schlange oder Stapel "
    "\x96, dann zeigen Zeiger und Rechtsklick-Men\xFC, was sie kann."_cp1252;

// The marker of an untitled model.
inline constexpr const char* NonameFileName = "Noname.zgr";

// What lies under the mouse when a button goes down, as the editor needs to know it.
enum class TEditorItemKind : std::uint8_t {
    PointerPanel,   // No: pointer 1..6
    ComponentPanel, // No: component 1..15
    MemoryPanel,
    PointerHead,   // No: pointer 1..6
    SuccessorHead, // No: component 1..15, Field: successor 1 or 2
    None,          // the background, the move frame, anything else
};

struct TEditorItem {
    TEditorItemKind Kind = TEditorItemKind::None;
    int No = 0;
    int Field = 0;
};

// One editing session of Vostrel: the model and its history, the document, the settings, the
// view state, the screen record and the drag in progress. Every gesture and command of the main
// window is one method; it decides everything that can be decided without the toolkit, brings
// the screen record in line and returns what the widgets must follow. A method that fails throws
// TRtlError; what it had brought up to date by then is left for TakeRedraw.
class TEditor {
public:
    explicit TEditor(IEditorDialogs& dialogs);

    // The session's first state, as the program starts: the general list with the start-up
    // names, untitled, no password, the insertions' proposals seeded from the clock. What it
    // leaves for the widgets comes with the next method's report.
    void Start();
    // The options file of the working folder (named folder in the message of a failure).
    void ReadOptions(std::string_view folder);
    // Right-aligns the memory panel in a window of that outer width. Both leave their report as
    // Start does.
    void PlaceMemoryPanel(int outerWidth);
    void Seed(std::mt19937::result_type seed) { Random.seed(seed); }

    // The whole screen record from the model, as after any change made from outside.
    TRedraw Refresh();
    // The start's hint in the status line, for a program started without a file.
    TRedraw Greet();
    // What a failed method had left for the widgets; empty afterwards.
    TRedraw TakeRedraw();

    // Documents. Each asks about unsaved changes first where a document is left.
    TRedraw New();
    TRedraw Open();
    TRedraw OpenFile(const std::string& path);
    // A file named at start-up: one undo step, then as Open with that file chosen.
    TRedraw OpenAtStart(const std::string& path);
    TRedraw Save();
    TRedraw SaveAs();
    // "Beenden": Close once the changes are settled.
    TRedraw Exit();
    // The window is being closed: whether it may be (asked once only after Exit).
    bool MayClose();

    // The structure kind chosen from the toolbar or the menu.
    TRedraw SwitchKind(TStructureKind k);
    // Pointer visibility button i went up or down.
    TRedraw PointerButtonClick(int i, bool down);

    // The mouse on the panels and heads. onControl: the press lies on a control inside the panel
    // ("+", "-", a dot, an enabled content field), which handles it itself.
    TRedraw HoverPointer(int i);
    TRedraw HoverComponent(int j);
    TRedraw HoverMemory();
    TRedraw Press(const TEditorItem& item, int x, int y, TMouseButton button, bool ctrl,
                  bool onControl);
    bool Dragging() const { return Drag.Mode != TDragMode::Idle; }
    TRedraw Move(int x, int y, TDragSurface over);
    TRedraw Release();
    // Drops a drag whose release never came, before any other command.
    TRedraw EndOpenDrag();

    // The controls inside the panels.
    TRedraw PlusClick(int i);
    TRedraw MinusClick(int i);
    TRedraw PointerDotClick(int i);
    TRedraw SuccessorDotClick(int j, int field);
    TRedraw ContentTyped(int j, std::string_view cp1252);

    // The keyboard's ways: an arrow key on a focused panel, Enter on a focused head (its list
    // of targets opened at global position x, y).
    TRedraw PanelKey(TPanelKind kind, int no, int dx, int dy, bool ctrl);
    TRedraw HeadKey(int head, int x, int y);

    // Naming.
    TRedraw NamePointers();
    TRedraw NameSuccessors();

    // View toggles.
    TRedraw ShowMemory(bool on);
    TRedraw ShowToolbar(bool on);
    TRedraw HighlightLastStep(bool on);

    // History.
    TRedraw UndoStep();
    TRedraw RedoStep();

    // The operations menu opened for pointer i; the item run for it; the arrangement. The
    // layouts use the window's outer width.
    TRedraw OpenOperationMenu(int i);
    TRedraw RunOperationItem(TOperationId id, int windowWidth);
    TRedraw Arrange(int windowWidth);

    // Operations step by step. The check item "Schrittweise ausführen" chooses the mode; the
    // teacher's option 94 may withhold it. An item chosen in the mode asks its input as a plain
    // run does, then stands before its first step. Reaching the end commits the item exactly as
    // the plain run would (one undo step, its message, its arrangement, its sentence); Cancel
    // leaves everything as it was. While a run stands, the model is not edited by hand; the
    // commands that replace or change it cancel the run first.
    bool SteppingAllowed() const;
    bool StepwiseChosen() const { return Stepwise; }
    TRedraw ChooseStepwise(bool on);
    TRedraw StepForward();
    TRedraw StepBack();
    TRedraw StepToStart();
    // To the end, or to step n (1..Count; Count commits).
    TRedraw StepToEnd();
    TRedraw StepTo(std::size_t n);
    TRedraw CancelStepping();
    // The panel of a finished run is put away.
    TRedraw CloseStepping();
    const TStepping& Steps() const { return Stepping; }
    // The hook of a guess before a step (see TStepping::HoldBefore).
    TStepping& SteppingState() { return Stepping; }

    // The teacher's options, behind the password.
    TRedraw TeacherOptions();

    // Lesson modes: one at a time. Entering one drops any drag; from then on it sees every
    // gesture before it runs and every step after it.
    TRedraw EnterMode(IEditorMode& mode);
    TRedraw LeaveMode();
    IEditorMode* ActiveMode() const { return Mode; }
    // Tasks. The learner's side: open a task (also as OpenFile of a ".zga" file), check the
    // model, close it. The teacher's, behind the password: a task from the model in force, its
    // goals, its text and rules, saved; the results of a class.
    TRedraw OpenTask();
    TRedraw OpenTaskFile(const std::string& path);
    TRedraw CheckTask();
    TRedraw CloseTask();
    TRedraw CreateTask();
    TRedraw RecordGoal();
    TRedraw BackToTaskStart();
    TRedraw SaveTask();
    TRedraw Results();
    const TTaskSession& Lesson() const { return Task; }
    // A named field recorded with the next "Prüfen" of the open task (see TTaskSession).
    void AddResultField(const std::string& name, const std::string& value) {
        Task.AddResultField(name, value);
    }
    const std::string& LearnerName() const { return Learner; }
    // "Vorhersage" (while the teacher allows it): an item that changes the heap asks first for
    // the learner's prediction, built on a copy of the model with the usual gestures; a test or
    // a read asks for its answer. RunPrediction ("Ausführen") runs the real item on the model as
    // it was and marks the prediction on its result; CancelPrediction (Escape) leaves everything
    // as before the item was chosen, also while the result is shown; ClosePrediction keeps the
    // result and takes the marks away.
    bool PredictionOn() const;
    const TPredictionState& Prediction() const { return Predicting; }
    TRedraw RunPrediction(int windowWidth);
    TRedraw CancelPrediction();
    TRedraw ClosePrediction();
    // The result shown: everything as before, and the item step by step, standing before the
    // first step where the run and the prediction part ways.
    TRedraw PredictionSteps(int windowWidth);
    // The run step by step with prediction on stands before each step that moves a pointer or
    // writes a link (Prediction().Asking) until the learner says where it will point: a
    // component, NIL (RefNil) or undefined (RefUndefined); the step then runs and the guess is
    // marked. ChooseStepGuess offers the answers as a list at global position x, y.
    TRedraw GuessStep(TComponentRef r);
    TRedraw ChooseStepGuess(int x, int y);

    // What the widgets show.
    const std::string& FileName() const { return CurrentFileName; } // UTF-8 path or Noname
    std::string DocumentName() const; // the file name without its folders
    const TKindControlsState& KindControls() const { return Controls; }
    TOperationMenuState OperationMenu() const;
    bool MemoryShown() const { return Screen.MemoryPanel.Visible; }
    bool ToolbarShown() const { return ToolbarVisible; }
    bool LastStepHighlighted() const { return Highlight; }
    // What the last step changed, and its sentence (Windows-1252) for the status line.
    const TStepChange& LastStep() const { return Step; }
    const TCp1252String& StatusText() const { return Status; }
    // Whether a screen reader is to speak it: every new step's sentence, typing's aside (the
    // field echoes the keys already).
    bool StatusSpoken() const { return Spoken; }

    // The session.
    TModelState Model{};
    THistory History{};
    TSettings Settings{};
    TViewState View{};
    TScreen Screen{};
    TDragState Drag{};

private:
    TDragContext DragContext() { return {Model, History, View, Screen, Drag}; }
    TRedraw Done();
    // Whether the active mode lets the gesture run; a refusal is told.
    bool Admit(TGesture g);
    void RefreshScreen();
    void ShowScreen();
    void ShowDragStep(TRedraw what);
    void SyncKindControls();
    void ReadToolbarIntoModel();
    void ResetModel();
    void TrackStep();
    // The status line's sentence: reported with TRedraw::Status each time, the same again too,
    // and then spoken by a screen reader unless spoken is false; empty clears the line.
    void Announce(TCp1252String text, bool spoken = true);
    // Tells that no component was free, after the step the gesture made (afterStep) or alone.
    void TellNoFreeComponent(bool afterStep);
    bool SaveModel();
    bool AskSaveChanges();
    void WriteModelTo(const std::string& path);
    void SetFileName(const std::string& path);
    bool TeacherAdmitted();
    // True (and told why) when the open task forbids the gesture.
    bool DirectEditRefused();
    bool UndoRefused();
    bool KindSwitchRefused();
    void EndLesson();
    void ShowModel(const TModelState& m);
    TOperationContext OperationContext(IOperationDialogs& dialogs, int windowWidth);
    TRedraw BeginPrediction(TOperationId id, int windowWidth);
    TRedraw AnswerFirst(TOperationId id);
    void SaveSessionForPrediction();
    void RestoreSessionAfterPrediction();
    // Before a command that leaves the prediction: false while one is being built (the command
    // is not open then); a result shown is kept, its marks go.
    bool LeavePrediction();
    // After every command: a result whose model has changed since is no longer marked.
    void SettlePrediction();
    void BeginStepGuesses(bool on);
    // Counts a prediction, and records it for an open task's next "Prüfen" (what: Windows-1252).
    void RecordPrediction(const std::string& what, bool right);
    bool HoldForGuess(const TTrace& trace, std::size_t step);
    void AskStepGuess();

    void RunItem(TOperationId id, int windowWidth, IOperationDialogs& answers);
    TRedraw StartStepping(TOperationId id, int windowWidth);
    void ShowSteppingScreen();
    void FinishStepping();
    bool SteppingLocks();

    IEditorDialogs& Dialogs;
    TStepping Stepping;
    bool Stepwise = false;
    std::string CurrentFileName = NonameFileName;
    std::mt19937 Random;        // the insertion commands propose contents from it
    bool ExitConfirmed = false; // Exit asked already; the close that follows asks nothing
    bool ToolbarVisible = true;
    bool Highlight = false;
    // The toolbar's buttons as the widgets hold them: the kind down and the pointers shown.
    TKindControlsState Controls{};
    TStructureKind ButtonKind = skGeneralList;
    std::array<bool, PointerCount> PointerDown{};
    // The model as the last step left it, and what that step changed. A new or opened document
    // starts afresh, with no step to show.
    TModelState StepBase{};
    TStepChange Step{};
    bool StepBaseStale = true;
    TCp1252String StepPrefix; // "Rückgängig: " and the like, for the next step told
    TCp1252String Status;
    bool Spoken = false;
    bool TypedStep = false; // the step being tracked is typing in a content field
    unsigned StepsTold = 0; // counts the steps told, so a gesture sees whether it made one
    TRedraw Pending = TRedraw::Nothing;
    IEditorMode* Mode = nullptr;
    // The task in hand, the learner's name for the whole session, and the options in force before
    // a task brought its own.
    TTaskSession Task;
    std::string Learner;
    std::optional<TOptionTable> OptionsBeforeTask;
    TPredictionState Predicting;
};
