#include "editor/Editor.h"

#include "formats/ModelFile.h"
#include "formats/OptionsFile.h"
#include "formats/TaskFile.h"
#include "rtl/Cp1252.h"
#include "rtl/RtlError.h"
#include "rtl/ScopeGuard.h"
#include "settings/OptionDialog.h"
#include "settings/Password.h"
#include "task/TaskProperties.h"
#include "view/Arrange.h"
#include "view/Describe.h"
#include "view/DirectEdit.h"
#include "view/StepChange.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

TEditor::TEditor(IEditorDialogs& dialogs) : Dialogs(dialogs) {}

TRedraw TEditor::Done() {
    SettlePrediction();
    return TakeRedraw();
}

TRedraw TEditor::TakeRedraw() {
    const TRedraw r = Pending;
    Pending = TRedraw::Nothing;
    return r;
}

bool TEditor::Admit(TGesture g) {
    if (Mode != nullptr && !Mode->Admits(g)) {
        if (TCp1252String why = Mode->RefusalText(g); !why.Empty())
            Announce(std::move(why));
        return false;
    }
    // The task in hand may close the direct edits, undo and the kind to the learner; panels may
    // be moved under any task.
    switch (g) {
    case TGesture::HeadPress:
    case TGesture::Plus:
    case TGesture::Minus:
    case TGesture::PointerDot:
    case TGesture::SuccessorDot:
    case TGesture::Content:
    case TGesture::HeadKey:
    case TGesture::PointerButton:
        return !DirectEditRefused();
    case TGesture::Undo:
    case TGesture::Redo:
        return !UndoRefused();
    case TGesture::SwitchKind:
        return !KindSwitchRefused();
    default:
        return true;
    }
}

// Lesson modes.

TRedraw TEditor::EnterMode(IEditorMode& mode) {
    EndOpenDrag();
    Mode = &mode;
    Pending |= TRedraw::Lesson;
    return Done();
}

TRedraw TEditor::LeaveMode() {
    Mode = nullptr;
    Pending |= TRedraw::Lesson;
    return Done();
}

// The session.

void TEditor::Start() {
    Model.PointerNames = StartupPointerNames();
    Model.Kind = skGeneralList;
    ResetModel();
    SetFileName(NonameFileName);
    Settings.Password.clear();
    Random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
}

void TEditor::ReadOptions(std::string_view folder) {
    // However the reading ends, the menus offer what is now in force.
    Pending |= TRedraw::OperationMenu | TRedraw::KindControls;
    try {
        ReadOptionsFile(OptionsFileName, Settings);
    } catch (const TRtlError& e) {
        throw TRtlError(e.Kind, OptionsFileFailureMessage(folder, e.what(), Settings), e.Code);
    }
}

void TEditor::PlaceMemoryPanel(int outerWidth) {
    Screen.MemoryPanel.X = static_cast<std::int16_t>(outerWidth - MemoryPanelWidth - 20);
    Pending |= TRedraw::Screen;
}

TRedraw TEditor::Refresh() {
    RefreshScreen();
    return Done();
}

void TEditor::RefreshScreen() {
    ::RefreshView(Model, Screen);
    ShowScreen();
    SyncKindControls();
    Pending |= TRedraw::All;
}

void TEditor::ShowScreen() {
    TrackStep();
    Pending |= TRedraw::Screen;
}

void TEditor::ShowDragStep(TRedraw what) {
    // Only a drop refreshes the whole view; the other steps changed the record themselves.
    if (Has(what, TRedraw::All))
        RefreshScreen();
    else if (what != TRedraw::Nothing)
        ShowScreen();
    Pending |= what;
}

void TEditor::SyncKindControls() {
    Controls = ::UpdateKindControls(Model, Settings.Options);
    for (std::size_t n = 0; n < KindControlCount; ++n)
        // The buttons are one exclusive group: an unknown kind leaves the one that is down.
        if (Controls.KindKnown && Controls.Kinds[n].Checked)
            ButtonKind = ::KindControls[n].Kind;
    for (std::size_t i = 0; i < PointerDown.size(); ++i)
        PointerDown[i] = Controls.PointerButtons[i].Down;
    Pending |= TRedraw::KindControls;
}

void TEditor::ReadToolbarIntoModel() {
    Model.Kind = ButtonKind;
    for (int i = 1; i <= PointerCount; ++i) {
        Model.Pointer(i).InUse = PointerDown[static_cast<std::size_t>(i - 1)] ? 1 : 0;
        if (Model.Pointer(i).InUse == 0)
            ClearPointer(Model, i);
    }
}

void TEditor::ResetModel() {
    // A new document: nothing to outline or tell until its first step.
    StepBaseStale = true;
    ::ResetModel(Model);
    ResetHistory(History, Model);
    Pending |= TRedraw::OperationMenu;
}

void TEditor::TrackStep() {
    // A drag is one step: it is judged at its end, whatever it changed on the way.
    if (Drag.Mode == TDragMode::Idle) {
        if (StepBaseStale) {
            StepBase = Model;
            Step = TStepChange();
            StepBaseStale = false;
            Announce(TCp1252String());
        } else if (StatesDiffer(StepBase, Model)) {
            Step = StepChange(StepBase, Model);
            const std::string words = DescribeStep(StepBase, Model, Step);
            if (Mode != nullptr) {
                Mode->StepTaken(StepBase, Model, Step);
                Pending |= TRedraw::Lesson;
            }
            StepBase = Model;
            Announce(words.empty() ? TCp1252String() : StepPrefix + TCp1252String(words),
                     !TypedStep);
            ++StepsTold;
        }
        StepPrefix = {};
        TypedStep = false;
    }
    ShowStepHighlight(Screen, Step, Highlight);
}

void TEditor::Announce(TCp1252String text, bool spoken) {
    if (text.Empty() && Status.Empty())
        return;
    Status = std::move(text);
    Spoken = spoken && !Status.Empty();
    Pending |= TRedraw::Status;
}

TOperationMenuState TEditor::OperationMenu() const {
    return ::UpdateOperationMenu(Settings.Options, Model.Kind);
}

// Documents.

std::string TEditor::DocumentName() const {
    return std::filesystem::path(CurrentFileName).filename().string();
}

void TEditor::SetFileName(const std::string& path) {
    CurrentFileName = path;
    Pending |= TRedraw::Title;
}

void TEditor::WriteModelTo(const std::string& path) {
    SaveModelFile(std::filesystem::path(path), Model, Settings.Options);
    CurrentFileName = path;
    MarkSaved(History, Model);
}

bool TEditor::SaveModel() {
    if (CurrentFileName == NonameFileName) {
        const std::optional<std::string> path = Dialogs.SaveModelFileName();
        if (!path)
            return false;
        WriteModelTo(*path);
        Pending |= TRedraw::Title;
        return true;
    }
    WriteModelTo(CurrentFileName);
    return true;
}

bool TEditor::AskSaveChanges() {
    if (!IsModified(History, Model))
        return true;
    const std::string message = "Änderungen in Datei \"" + DocumentName() + "\" speichern?";
    switch (Dialogs.ConfirmYesNoCancel(message)) {
    case TConfirmAnswer::Yes:
        return SaveModel();
    case TConfirmAnswer::No:
        return true;
    case TConfirmAnswer::Cancel:
        break;
    }
    return false;
}

TRedraw TEditor::New() {
    CancelStepping();
    if (!Admit(TGesture::New) || !LeavePrediction())
        return Done();
    PushUndo(History, Model);
    if (!AskSaveChanges())
        return Done();
    EndLesson();
    ResetModel();
    RefreshScreen();
    SetFileName(NonameFileName);
    return Done();
}

TRedraw TEditor::Open() {
    CancelStepping();
    if (!Admit(TGesture::Open) || !LeavePrediction())
        return Done();
    PushUndo(History, Model);
    const std::optional<std::string> path = Dialogs.OpenModelFileName();
    if (!path)
        return Done();
    return OpenFile(*path);
}

TRedraw TEditor::Greet() {
    Announce(GreetingSentence);
    return Done();
}

TRedraw TEditor::OpenAtStart(const std::string& path) {
    if (!Admit(TGesture::Open) || !LeavePrediction())
        return Done();
    PushUndo(History, Model);
    return OpenFile(path);
}

TRedraw TEditor::OpenFile(const std::string& path) {
    CancelStepping();
    if (std::filesystem::path(path).extension() == std::string(".") + TaskFileExtension)
        return OpenTaskFile(path);
    if (!AskSaveChanges())
        return Done();
    EndLesson();
    ResetModel();
    {
        // What was read is shown, also when the reading fails. Until the file is read whole the
        // document is untitled, so that no later Save can write a failed reading over the file.
        const TScopeGuard show([this] {
            RefreshScreen();
            Pending |= TRedraw::OperationMenu;
        });
        SetFileName(NonameFileName);
        LoadModelFile(std::filesystem::path(path), Model, Settings.Options);
    }
    MarkSaved(History, Model);
    SetFileName(path);
    return Done();
}

TRedraw TEditor::Save() {
    if (!Admit(TGesture::Save) || !LeavePrediction())
        return Done();
    SaveModel();
    return Done();
}

TRedraw TEditor::SaveAs() {
    if (!Admit(TGesture::SaveAs) || !LeavePrediction())
        return Done();
    const std::optional<std::string> path = Dialogs.SaveModelFileName();
    if (!path)
        return Done();
    WriteModelTo(*path);
    Pending |= TRedraw::Title;
    return Done();
}

TRedraw TEditor::Exit() {
    CancelStepping();
    if (!Admit(TGesture::Exit))
        return Done();
    CancelPrediction(); // a prediction is no document to save
    if (!AskSaveChanges())
        return Done();
    ExitConfirmed = true;
    Pending |= TRedraw::Close;
    return Done();
}

bool TEditor::MayClose() {
    if (Predicting.Phase != TPredictionPhase::Idle)
        CancelPrediction();
    return ExitConfirmed || AskSaveChanges();
}

// The kind and the pointer buttons.

TRedraw TEditor::SwitchKind(TStructureKind k) {
    CancelStepping();
    // A refused switch puts the kind button pressed back up.
    if (!Admit(TGesture::SwitchKind)) {
        SyncKindControls();
        return Done();
    }
    if (!LeavePrediction()) {
        SyncKindControls(); // the toolbar's buttons go back to what is in force
        return Done();
    }
    PushUndo(History, Model);
    if (Model.Kind != k) {
        // A failed save in the prompt ends the command; the kind controls must not stay on the
        // kind that was not switched to, or the next reading of the toolbar would take it.
        const TScopeGuard resync([this] { SyncKindControls(); });
        if (AskSaveChanges()) {
            SetFileName(NonameFileName);
            Model.Kind = k;
            ResetModel();
        }
    }
    ReadToolbarIntoModel();
    RefreshScreen();
    return Done();
}

TRedraw TEditor::PointerButtonClick(int i, bool down) {
    CancelStepping();
    // A refused click puts the button back to what is in force.
    if (!Admit(TGesture::PointerButton) || !LeavePrediction()) {
        SyncKindControls();
        return Done();
    }
    if (i >= 1 && i <= PointerCount)
        PointerDown[static_cast<std::size_t>(i - 1)] = down;
    PushUndo(History, Model);
    ReadToolbarIntoModel();
    RefreshScreen();
    return Done();
}

// The mouse.

TRedraw TEditor::HoverPointer(int i) {
    SetActivePointerPanel(View, i);
    return Done();
}

TRedraw TEditor::HoverComponent(int j) {
    SetActiveComponentPanel(View, j);
    return Done();
}

TRedraw TEditor::HoverMemory() {
    SetActiveMemoryPanel(View);
    return Done();
}

TRedraw TEditor::Press(const TEditorItem& item, int x, int y, TMouseButton button, bool ctrl,
                       bool onControl) {
    // A guess before a step: the component clicked.
    if (Predicting.Asking && item.Kind == TEditorItemKind::ComponentPanel)
        return GuessStep(static_cast<TComponentRef>(item.No));
    if (SteppingLocks())
        return Done();
    EndOpenDrag();
    const bool head =
        item.Kind == TEditorItemKind::PointerHead || item.Kind == TEditorItemKind::SuccessorHead;
    if (!Admit(head ? TGesture::HeadPress : TGesture::PanelPress))
        return Done();
    switch (item.Kind) {
    case TEditorItemKind::PointerPanel:
    case TEditorItemKind::ComponentPanel: {
        const bool pointer = item.Kind == TEditorItemKind::PointerPanel;
        // Any press makes its panel the active one; the left button's also begins a drag.
        if (button != TMouseButton::Left) {
            if (pointer)
                SetActivePointerPanel(View, item.No);
            else
                SetActiveComponentPanel(View, item.No);
        }
        if (!onControl)
            ShowDragStep(PanelPress(DragContext(),
                                    pointer ? TPanelKind::Pointer : TPanelKind::Component, item.No,
                                    x, y, button, ctrl));
        break;
    }
    case TEditorItemKind::MemoryPanel:
        if (button != TMouseButton::Left)
            SetActiveMemoryPanel(View);
        ShowDragStep(PanelPress(DragContext(), TPanelKind::Memory, 0, x, y, button, ctrl));
        break;
    case TEditorItemKind::PointerHead:
        ShowDragStep(HeadPress(DragContext(), PointerHeadIndex(item.No)));
        break;
    case TEditorItemKind::SuccessorHead:
        ShowDragStep(HeadPress(DragContext(), SuccessorHeadIndex(item.No, item.Field)));
        break;
    case TEditorItemKind::None:
        break;
    }
    return Done();
}

TRedraw TEditor::Move(int x, int y, TDragSurface over) {
    if (Dragging())
        ShowDragStep(DragOver(DragContext(), x, y, over));
    return Done();
}

TRedraw TEditor::Release() {
    return EndOpenDrag();
}

TRedraw TEditor::EndOpenDrag() {
    // A command reached by its shortcut while the button is still held, or a press whose
    // release never arrived: the drag is dropped where it stands before anything else happens.
    if (Dragging())
        ShowDragStep(DragEnd(DragContext()));
    return Done();
}

// The controls inside the panels.

TRedraw TEditor::PlusClick(int i) {
    if (!Admit(TGesture::Plus))
        return Done();
    const bool full = NoFreeComponent(Model);
    const unsigned told = StepsTold;
    if (::PlusClick(Model, History, View, i) == TRedraw::All)
        RefreshScreen();
    if (full)
        TellNoFreeComponent(StepsTold != told);
    return Done();
}

void TEditor::TellNoFreeComponent(bool afterStep) {
    // After the step's own sentence when the gesture made one; alone when it changed nothing.
    Announce(afterStep && !Status.Empty() ? Status + " "_cp1252 + NoFreeComponentSentence
                                          : TCp1252String(NoFreeComponentSentence));
}

TRedraw TEditor::MinusClick(int i) {
    if (!Admit(TGesture::Minus))
        return Done();
    if (::MinusClick(Model, History, View, i) == TRedraw::All)
        RefreshScreen();
    return Done();
}

TRedraw TEditor::PointerDotClick(int i) {
    if (!Admit(TGesture::PointerDot))
        return Done();
    if (::PointerDotClick(Model, History, i) == TRedraw::All)
        RefreshScreen();
    return Done();
}

TRedraw TEditor::SuccessorDotClick(int j, int field) {
    if (!Admit(TGesture::SuccessorDot))
        return Done();
    if (::SuccessorDotClick(Model, History, j, field) == TRedraw::All)
        RefreshScreen();
    return Done();
}

TRedraw TEditor::ContentTyped(int j, std::string_view cp1252) {
    if (!Admit(TGesture::Content)) {
        // The field goes back to the stored content.
        RefreshScreen();
        return Done();
    }
    if (::ContentTyped(Model, j, cp1252) == TRedraw::Nothing)
        return Done();
    // The canvas writes every content that differs from its field, so the typed component is
    // shown with the stored (cut) content along with the table.
    ShowComponent(Model, Screen, j);
    ShowMemoryTable(Model, Screen);
    TypedStep = true;
    ShowScreen();
    Pending |= TRedraw::Panels | TRedraw::MemoryTable;
    return Done();
}

// The keyboard.

TRedraw TEditor::PanelKey(TPanelKind kind, int no, int dx, int dy, bool ctrl) {
    if (SteppingLocks())
        return Done();
    EndOpenDrag();
    if (!Admit(TGesture::PanelKey))
        return Done();
    ShowDragStep(PanelKeyMove(DragContext(), kind, no, dx, dy, ctrl));
    return Done();
}

TRedraw TEditor::HeadKey(int head, int x, int y) {
    if (SteppingLocks())
        return Done();
    EndOpenDrag();
    if (!Admit(TGesture::HeadKey))
        return Done();
    const THeadTargets targets = HeadKeyTargets(Model, head);
    if (targets.Count == 0) {
        // As with the mouse nothing moves; the learner is told why.
        Announce(TCp1252String("Kopf " +
                               FieldTitle(Screen, HeadComponentNo(head), HeadField(head)) +
                               " von Komponente " + std::to_string(HeadComponentNo(head)) +
                               " kann nicht bewegt werden: kein Zeiger zeigt auf die Komponente."));
        return Done();
    }
    std::vector<std::string> items;
    int current = -1;
    for (int k = 0; k < targets.Count; ++k) {
        const TComponentRef r = targets.Refs[static_cast<std::size_t>(k)];
        std::string item = RefWords(r);
        if (IsValidRef(r) && !Model.Component(r).Content.Empty())
            item += " (Inhalt " + Model.Component(r).Content.Str() + ")";
        items.push_back(Cp1252ToUtf8(item));
        if (r == Screen.Head(head).Ref)
            current = k;
    }
    const std::optional<int> chosen = Dialogs.ChooseHeadTarget(items, current, x, y);
    if (!chosen || *chosen < 0 || *chosen >= targets.Count)
        return Done();
    ShowDragStep(HeadKeyDrop(DragContext(), head, targets.Refs[static_cast<std::size_t>(*chosen)]));
    return Done();
}

// Naming.

TRedraw TEditor::NamePointers() {
    CancelStepping();
    if (!Admit(TGesture::NamePointers) || !LeavePrediction())
        return Done();
    // A renaming of the pointer variables is no undo step of its own.
    if (const std::optional<TPointerNames> names = Dialogs.PointerNamesDialog(Model))
        Model.PointerNames = *names;
    RefreshScreen();
    return Done();
}

TRedraw TEditor::NameSuccessors() {
    CancelStepping();
    if (!Admit(TGesture::NameSuccessors) || !LeavePrediction())
        return Done();
    PushUndo(History, Model);
    if (Model.Kind == skTree) {
        if (const std::optional<TSuccessorNames> names = Dialogs.TreeSuccessorNamesDialog(Model))
            Model.SuccessorNames = *names;
    } else if (const std::optional<TModelText> name = Dialogs.ListSuccessorNameDialog(Model)) {
        Model.SuccessorName(1) = *name;
    }
    ReadToolbarIntoModel();
    RefreshScreen();
    return Done();
}

// View toggles.

TRedraw TEditor::ShowMemory(bool on) {
    // The table is always current; only its panel is shown or hidden.
    Screen.MemoryPanel.Visible = on;
    ShowScreen();
    Pending |= TRedraw::ViewToggles;
    return Done();
}

TRedraw TEditor::ShowToolbar(bool on) {
    ToolbarVisible = on;
    Pending |= TRedraw::ViewToggles;
    return Done();
}

TRedraw TEditor::HighlightLastStep(bool on) {
    Highlight = on;
    ShowScreen();
    Pending |= TRedraw::ViewToggles;
    return Done();
}

// History.

TRedraw TEditor::UndoStep() {
    CancelStepping();
    if (!Admit(TGesture::Undo))
        return Done();
    StepPrefix = "R\xFC"
                 "ckg\xE4ngig: "_cp1252;
    if (Undo(History, Model))
        RefreshScreen();
    StepPrefix = {}; // told with that step, or not at all when nothing was undone
    return Done();
}

TRedraw TEditor::RedoStep() {
    CancelStepping();
    if (!Admit(TGesture::Redo))
        return Done();
    StepPrefix = "Wiederhergestellt: "_cp1252;
    if (Redo(History, Model))
        RefreshScreen();
    StepPrefix = {};
    return Done();
}

// Operations and the arrangement.

TRedraw TEditor::OpenOperationMenu(int i) {
    EndOpenDrag();
    // The operations act on the pointer whose panel the menu belongs to, also when the mouse has
    // not moved since a drag ended there, or when the menu came from the keyboard.
    SetActivePointerPanel(View, i);
    return Done();
}

namespace {

// The operations' dialogs as they are, remembering the text confirmed last: a task's goal made by
// one operation keeps its input.
class TRecordingDialogs : public IOperationDialogs {
public:
    explicit TRecordingDialogs(IOperationDialogs& inner) : Inner(inner) {}
    std::optional<TCp1252String> InputText(const TCp1252String& prompt,
                                           const TCp1252String& defaultText) override {
        std::optional<TCp1252String> t = Inner.InputText(prompt, defaultText);
        if (t)
            Entered = std::string(CutText(t->Bytes(), TextLength));
        return t;
    }
    void ShowInformation(const TCp1252String& text) override { Inner.ShowInformation(text); }
    void ShowInformationAtOrigin(const TCp1252String& text) override {
        Inner.ShowInformationAtOrigin(text);
    }
    std::string Entered;

private:
    IOperationDialogs& Inner;
};

} // namespace

TOperationContext TEditor::OperationContext(IOperationDialogs& dialogs, int windowWidth) {
    return {Model,
            History,
            View.ActivePanelNo,
            dialogs,
            Random,
            [windowWidth](TModelState& m, TPointerVar p) { ArrangeFrom(m, p, windowWidth); }};
}

TRedraw TEditor::RunOperationItem(TOperationId id, int windowWidth) {
    if (!LeavePrediction())
        return Done();
    CancelStepping();
    if (!Admit(TGesture::Operation))
        return Done();
    if (Stepwise && SteppingAllowed())
        return StartStepping(id, windowWidth);
    if (PredictionOn()) {
        const TOperationItem& item = OperationItem(id);
        // Without an operated pointer the item does nothing at all, so there is nothing to ask.
        const bool runs = (item.Pointers & UsesOperated) == 0 || IsPointerNo(View.ActivePanelNo);
        if (runs && PredictsHeap(item))
            return BeginPrediction(id, windowWidth);
        if (runs && PredictsAnswer(item))
            return AnswerFirst(id);
    }
    RunItem(id, windowWidth, Dialogs);
    return Done();
}

void TEditor::RunItem(TOperationId id, int windowWidth, IOperationDialogs& answers) {
    TRecordingDialogs dialogs(answers);
    const TModelState before = Model;
    const int op = View.ActivePanelNo;
    const unsigned told = StepsTold;
    const bool refresh = RunOperation(OperationContext(dialogs, windowWidth), id);
    if (Task.Mode() == TLessonMode::Authoring)
        Task.NoteOperation(before, TRecordedOperation{id, op, dialogs.Entered});
    if (refresh)
        RefreshScreen();
    if (RanOutOfComponents(before, Model))
        TellNoFreeComponent(StepsTold != told);
}

TRedraw TEditor::Arrange(int windowWidth) {
    CancelStepping();
    if (!Admit(TGesture::Arrange))
        return Done();
    if (ArrangeActivePointer(Model, History, View, windowWidth) == TRedraw::All)
        RefreshScreen();
    return Done();
}

// The teacher's options.

TRedraw TEditor::TeacherOptions() {
    CancelStepping();
    if (!Admit(TGesture::TeacherOptions) || !LeavePrediction())
        return Done();
    // An open task brought its own options; the dialog would write them into the options file in
    // place of the teacher's own.
    if (OptionsBeforeTask) {
        Dialogs.ShowInformation("Die Aufgabe bringt ihre eigenen Einstellungen mit. Schlie\xDF"
                                "en Sie die Aufgabe, um die Optionen zu \xE4ndern."_cp1252);
        return Done();
    }
    // A wrong or withheld password is answered with silence.
    const std::optional<std::string> entry = Dialogs.PasswordDialog();
    if (!entry || !CheckPassword(Settings, *entry))
        return Done();
    const TOptionChoice choice =
        Dialogs.OptionsDialog(Settings.Options, OptionPageOfKind(Model.Kind));
    // However the dialog closed, and also when the options file cannot be written, the menus
    // offer exactly what is now in force.
    Pending |= TRedraw::OperationMenu;
    {
        const TScopeGuard resync([this] { SyncKindControls(); });
        if (ApplyOptionChoice(choice, Settings))
            WriteOptionsFile(OptionsFileName, Settings);
    }
    return Done();
}

// Operations step by step.

namespace {

// The dialogs of an item committed after its run: the input confirmed at the start is answered
// again, the messages are the window's.
class TReplayDialogs : public IOperationDialogs {
public:
    TReplayDialogs(IOperationDialogs& real, std::optional<std::string> answer)
        : Real(real), Answer(std::move(answer)) {}
    std::optional<TCp1252String> InputText(const TCp1252String&, const TCp1252String&) override {
        if (!Answer)
            return std::nullopt;
        return TCp1252String(*Answer);
    }
    void ShowInformation(const TCp1252String& text) override { Real.ShowInformation(text); }
    void ShowInformationAtOrigin(const TCp1252String& text) override {
        Real.ShowInformationAtOrigin(text);
    }

private:
    IOperationDialogs& Real;
    std::optional<std::string> Answer;
};

} // namespace

bool TEditor::SteppingAllowed() const {
    return OptionInForce(Settings.Options, Opt::Schrittweise);
}

TRedraw TEditor::ChooseStepwise(bool on) {
    Stepwise = on;
    Pending |= TRedraw::Stepping;
    return Done();
}

TRedraw TEditor::StartStepping(TOperationId id, int windowWidth) {
    EndOpenDrag();
    const TOperationItem& item = OperationItem(id);
    const int op = View.ActivePanelNo;
    // Without an operated pointer the item does nothing at all, step by step neither.
    if ((item.Pointers & UsesOperated) != 0 && !IsPointerNo(op))
        return Done();
    const std::mt19937 randomBefore = Random;
    std::optional<std::string> text;
    if (item.Pattern == TPattern::ChangeWithInput) {
        const TCp1252String proposal =
            item.Default == TDefaultText::Random ? RandomDefaultText(Random) : TCp1252String();
        if (const std::optional<TCp1252String> entered = Dialogs.InputText(item.Prompt, proposal))
            text = entered->Bytes();
        if (!text) {
            // Cancelled: as the plain run, whose snapshot stays.
            Random = randomBefore;
            TReplayDialogs replay(Dialogs, std::nullopt);
            RunItem(id, windowWidth, replay);
            return Done();
        }
        text = text->substr(0, TextLength);
    }
    Stepping.Start(id, op, text, Model, windowWidth, randomBefore, Status);
    BeginStepGuesses(PredictionOn());
    Stepping.GoTo(0);
    ShowSteppingScreen();
    return Done();
}

void TEditor::ShowSteppingScreen() {
    const std::size_t at = Stepping.Position();
    ::RefreshView(Stepping.ModelShown(), Screen);
    const TStepChange change =
        at == 0 ? TStepChange() : StepChange(Stepping.ModelAt(at - 1), Stepping.ModelShown());
    ShowStepHighlight(Screen, change, true);
    Announce(TCp1252String(StepSentence(Stepping.Run().Trace, at)));
    Pending |= TRedraw::All | TRedraw::Screen | TRedraw::Stepping;
    AskStepGuess();
}

void TEditor::FinishStepping() {
    const TStepping::TRun& run = Stepping.Run();
    // The plain run of the same item on the untouched model, with the same input and the
    // generator as it stood before the proposal: the same model, message, arrangement and
    // sentence.
    Random = run.RandomBefore;
    Status = run.StatusBefore;
    View.ActivePanelNo = static_cast<std::int16_t>(run.Op);
    TReplayDialogs replay(Dialogs, run.Text);
    Stepping.Finish();
    Pending |= TRedraw::Stepping | TRedraw::Status;
    RunItem(run.Id, run.WindowWidth, replay);
    // The tests, reads and outputs refresh nothing; the screen leaves the steps' model.
    RefreshScreen();
}

TRedraw TEditor::StepTo(std::size_t n) {
    if (!Stepping.Active())
        return Done();
    Predicting.Asking.reset();
    Stepping.GoTo(n);
    if (Stepping.Position() == Stepping.Count())
        FinishStepping();
    else
        ShowSteppingScreen();
    return Done();
}

TRedraw TEditor::StepForward() {
    return StepTo(Stepping.Position() + 1);
}

TRedraw TEditor::StepBack() {
    return StepTo(Stepping.Position() > 0 ? Stepping.Position() - 1 : 0);
}

TRedraw TEditor::StepToStart() {
    return StepTo(0);
}

TRedraw TEditor::StepToEnd() {
    return StepTo(Stepping.Count());
}

TRedraw TEditor::CancelStepping() {
    if (!Stepping.Active())
        return Done();
    const TStepping::TRun& run = Stepping.Run();
    Random = run.RandomBefore;
    Status = run.StatusBefore;
    Stepping.Cancel();
    Pending |= TRedraw::Stepping;
    RefreshScreen();
    Announce("Schrittweiser Ablauf abgebrochen, das Modell ist unver\xE4ndert."_cp1252);
    return Done();
}

TRedraw TEditor::CloseStepping() {
    if (Stepping.Active())
        return CancelStepping();
    Stepping.Close();
    Pending |= TRedraw::Stepping;
    return Done();
}

bool TEditor::SteppingLocks() {
    if (!Stepping.Active())
        return false;
    Announce(
        "W\xE4hrend des schrittweisen Ablaufs bleibt das Modell unver\xE4ndert: weiter mit F10, "
        "abbrechen mit Esc."_cp1252);
    return true;
}
// Tasks.

namespace {

// Control bytes and the blanks around a name typed for the result file.
std::string CleanName(const std::string& utf8) {
    std::string s;
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            s += c;
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1).substr(0, 60);
}

} // namespace

bool TEditor::TeacherAdmitted() {
    const std::optional<std::string> entry = Dialogs.PasswordDialog();
    return entry && CheckPassword(Settings, *entry);
}

bool TEditor::DirectEditRefused() {
    if (SteppingLocks())
        return true;
    // A prediction is built with the gestures, whatever the task allows for the model itself.
    if (Task.AllowsDirectEdit() || Predicting.Phase == TPredictionPhase::Building)
        return false;
    Announce("Bei dieser Aufgabe arbeitest du nur mit den Operationen des Zeigermen\xFCs."_cp1252);
    return true;
}

bool TEditor::UndoRefused() {
    // Undo inside a prediction only goes back within the prediction.
    if (Task.AllowsUndo() || Predicting.Phase == TPredictionPhase::Building)
        return false;
    Announce("Bei dieser Aufgabe ist R\xFC"
             "ckg\xE4ngig nicht erlaubt."_cp1252);
    return true;
}

bool TEditor::KindSwitchRefused() {
    if (Task.Mode() == TLessonMode::None)
        return false;
    // The buttons go back to the task's kind.
    SyncKindControls();
    Announce("Die Datenstruktur geh\xF6rt zur Aufgabe; schlie\xDF"
             "e sie zuerst."_cp1252);
    return true;
}

void TEditor::EndLesson() {
    if (Task.Mode() == TLessonMode::None)
        return;
    Task.End();
    if (OptionsBeforeTask) {
        Settings.Options = *OptionsBeforeTask;
        OptionsBeforeTask.reset();
    }
    Pending |= TRedraw::Lesson | TRedraw::OperationMenu | TRedraw::Title;
}

void TEditor::ShowModel(const TModelState& m) {
    StepBaseStale = true;
    Model = m;
    ResetHistory(History, Model);
    SetFileName(NonameFileName);
    RefreshScreen();
    Pending |= TRedraw::OperationMenu | TRedraw::Lesson;
}

TRedraw TEditor::OpenTask() {
    if (!LeavePrediction())
        return Done();
    const std::optional<std::string> path = Dialogs.OpenTaskFileName();
    if (!path)
        return Done();
    return OpenTaskFile(*path);
}

TRedraw TEditor::OpenTaskFile(const std::string& path) {
    if (!LeavePrediction())
        return Done();
    EndOpenDrag();
    // Everything is read and found before the open model is touched.
    TTask task;
    LoadTaskFile(std::filesystem::path(path), task);
    if (Learner.empty()) {
        const std::optional<std::string> name = Dialogs.LearnerNameDialog();
        if (!name || CleanName(*name).empty())
            return Done();
        Learner = CleanName(*name);
    }
    if (!AskSaveChanges())
        return Done();
    TTaskSession next;
    next.Begin(task, std::filesystem::path(path), Learner);
    const std::optional<TOptionTable> before =
        OptionsBeforeTask ? OptionsBeforeTask : std::optional<TOptionTable>(Settings.Options);
    Task = std::move(next);
    OptionsBeforeTask = before;
    Settings.Options = task.Options;
    ShowModel(task.Start);
    Announce("Aufgabe ge\xF6"
             "ffnet: "_cp1252 +
             Utf8ToCp1252Text(task.Title.empty() ? DocumentName() : task.Title));
    return Done();
}

TRedraw TEditor::CheckTask() {
    if (!LeavePrediction())
        return Done();
    EndOpenDrag();
    if (Task.Mode() != TLessonMode::Learning)
        return Done();
    const TTaskSession::TCheckReport r = Task.Check(Model, std::time(nullptr));
    Pending |= TRedraw::Lesson;
    // The whole feedback in the status line, so a screen reader speaks it: the arrows of a chain,
    // which the code page has not, read as commas.
    std::string told = r.Feedback;
    for (std::size_t at; (at = told.find(" \u2192 ")) != std::string::npos;)
        told.replace(at, std::string(" \u2192 ").size(), ", ");
    for (char& c : told)
        if (c == '\n')
            c = ' ';
    Announce(Utf8ToCp1252Text(told));
    if (!r.SaveError.empty())
        throw TRtlError(TRtlError::TKind::InOut,
                        "Das Ergebnis konnte nicht gespeichert werden: " + r.SaveError +
                            " Der Versuch bleibt erhalten und wird beim n\u00E4chsten Pr\u00FC"
                            "fen mitgeschrieben.");
    return Done();
}

TRedraw TEditor::CloseTask() {
    if (!LeavePrediction())
        return Done();
    EndLesson();
    SyncKindControls();
    return Done();
}

TRedraw TEditor::CreateTask() {
    if (!LeavePrediction())
        return Done();
    EndOpenDrag();
    if (!TeacherAdmitted())
        return Done();
    EndLesson();
    Task.BeginAuthoring(Model, Settings.Options);
    Pending |= TRedraw::Lesson;
    Announce("Neue Aufgabe: das Modell ist ihr Startmodell."_cp1252);
    return Done();
}

TRedraw TEditor::RecordGoal() {
    if (!LeavePrediction())
        return Done();
    EndOpenDrag();
    if (Task.Mode() != TLessonMode::Authoring)
        return Done();
    const std::optional<TGoalChoice> c = Dialogs.GoalDialog(Model, CandidateProperties(Model));
    if (!c || !Task.AddGoal(Model, *c))
        return Done();
    Pending |= TRedraw::Lesson;
    Announce(TCp1252String("Ziel " + std::to_string(Task.Draft().Goals.size()) + " festgehalten."));
    return Done();
}

TRedraw TEditor::BackToTaskStart() {
    if (!LeavePrediction())
        return Done();
    EndOpenDrag();
    if (Task.Mode() == TLessonMode::None)
        return Done();
    if (Task.Mode() == TLessonMode::Learning && !Task.AllowsUndo())
        return Done();
    PushUndo(History, Model);
    StepBaseStale = true;
    Model = Task.Mode() == TLessonMode::Learning ? Task.Task().Start : Task.Draft().Start;
    RefreshScreen();
    return Done();
}

TRedraw TEditor::SaveTask() {
    if (!LeavePrediction())
        return Done();
    EndOpenDrag();
    if (Task.Mode() != TLessonMode::Authoring)
        return Done();
    if (Task.Draft().Goals.empty()) {
        Dialogs.ShowInformation("Die Aufgabe hat noch kein Ziel: halten Sie zuerst mit "
                                "\x84Ziel festhalten\x93 mindestens ein Ziel fest."_cp1252);
        return Done();
    }
    const std::optional<TTaskSettingsChoice> s = Dialogs.TaskSettingsDialog(Task.Settings());
    if (!s)
        return Done();
    Task.ApplySettings(*s);
    const std::optional<std::string> path = Dialogs.SaveTaskFileName();
    if (!path)
        return Done();
    SaveTaskFile(std::filesystem::path(*path), Task.Draft());
    Announce("Aufgabe gespeichert: "_cp1252 +
             Utf8ToCp1252Text(std::filesystem::path(*path).filename().string()));
    return Done();
}

TRedraw TEditor::Results() {
    if (!LeavePrediction())
        return Done();
    EndOpenDrag();
    if (!TeacherAdmitted())
        return Done();
    std::string start = std::filesystem::current_path().string();
    if (Task.Mode() == TLessonMode::Learning)
        start = ResultFolderOf(Task.TaskPath(), Task.Task()).string();
    const std::optional<std::string> folder = Dialogs.ResultFolderDialog(start);
    if (!folder)
        return Done();
    const TResultFolder f = ReadResultFolder(std::filesystem::path(*folder));
    const std::optional<TResultsAction> a = Dialogs.ResultsDialog(f);
    if (!a)
        return Done();
    if (a->Kind == TResultsAction::TKind::ExportCsv) {
        std::vector<TResultRow> rows;
        for (const std::size_t k : a->Order)
            if (k < f.Rows.size())
                rows.push_back(f.Rows[k]);
        if (a->Order.empty())
            rows = f.Rows;
        const std::optional<std::string> path = Dialogs.SaveCsvFileName();
        if (path)
            WriteFileAtomic(std::filesystem::path(*path), ResultRowsCsv(rows));
        return Done();
    }
    if (a->Row >= f.Rows.size())
        return Done();
    TResultRecord r;
    LoadResultFile(f.Rows[a->Row].Path, r);
    if (r.Attempts.empty() || !AskSaveChanges())
        return Done();
    EndLesson();
    ShowModel(r.Attempts.back().Model);
    Announce("Letztes Modell von "_cp1252 + Utf8ToCp1252Text(r.Learner) +
             " ge\xF6"
             "ffnet."_cp1252);
    return Done();
}
