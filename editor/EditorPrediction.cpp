/*
 * Lets a learner predict what an operation does before seeing it. For an operation that changes
 * the model, BeginPrediction saves the session and lets the learner build the expected result;
 * RunPrediction puts the session back, runs the operation and marks the differences.
 * Predicting.Phase goes from Idle to Building to Shown and back, and the methods check it before
 * they act. Tests and reads are asked in a dialog by AnswerFirst, and single steps of a traced run
 * through a hook that holds the run until GuessStep has the answer. All three kinds end in
 * RecordPrediction, which keeps one tally.
 */
#include "editor/Editor.h"

#include "adt/Steps.h"
#include "model/StructureText.h"
#include "rtl/Cp1252.h"
#include "settings/OptionDialog.h"

// The lesson mode "Vorhersage" of the editor core.

bool TEditor::PredictionOn() const {
    // A teacher making a task records operations; the questions are for the learners.
    return Task.Mode() != TLessonMode::Authoring &&
           OptionInForce(Settings.Options, Opt::Vorhersage);
}

// The fields here and in RestoreSessionAfterPrediction must match: one saved but not restored
// would let the learner's building leak into the real session. The open drag is left out because
// the restore drops it.
void TEditor::SaveSessionForPrediction() {
    Predicting.Model = Model;
    Predicting.History = History;
    Predicting.View = View;
    Predicting.Screen = Screen;
    Predicting.Random = Random;
    Predicting.StepBase = StepBase;
    Predicting.Step = Step;
    Predicting.StepBaseStale = StepBaseStale;
    Predicting.Status = Status;
}

// Needs a snapshot from SaveSessionForPrediction. The snapshot is copied, not moved, so it still
// serves when RunPrediction restores once and CancelPrediction restores again after the run.
void TEditor::RestoreSessionAfterPrediction() {
    // A drag begun in the learner's model must not go on in the one put back.
    Drag = TDragState{};
    Model = Predicting.Model;
    History = Predicting.History;
    View = Predicting.View;
    Screen = Predicting.Screen;
    Random = Predicting.Random;
    StepBase = Predicting.StepBase;
    Step = Predicting.Step;
    StepBaseStale = Predicting.StepBaseStale;
    SyncKindControls();
    Announce(Predicting.Status);
    Pending |= TRedraw::All | TRedraw::Screen | TRedraw::Title | TRedraw::Prediction;
}

TRedraw TEditor::BeginPrediction(TOperationId id, int windowWidth) {
    (void)windowWidth; // the arrangement comes with the real run
    const TOperationItem& item = OperationItem(id);
    // Saved before the proposal is drawn, because RandomDefaultText advances Random; the real run
    // then starts from the generator as it was before the question.
    SaveSessionForPrediction();
    std::optional<std::string> input;
    if (item.Pattern == TPattern::ChangeWithInput) {
        const TCp1252String proposal =
            item.Default == TDefaultText::Random ? RandomDefaultText(Random) : TCp1252String();
        if (const std::optional<TCp1252String> entered = Dialogs.InputText(item.Prompt, proposal))
            input = entered->Bytes();
        // Escape in the input dialog: nothing happened, not even the snapshot a plain run takes.
        if (!input) {
            Random = Predicting.Random;
            return Done();
        }
    }
    Predicting.Item = id;
    // The panel is fixed now, since the learner may activate another one while building.
    Predicting.Operated = View.ActivePanelNo;
    Predicting.Input = input;
    Predicting.Banner = TCp1252String(PredictionBanner(item, input));
    Predicting.Overlay = TPredictionView{};
    Predicting.Phase = TPredictionPhase::Building;
    // Undo inside the prediction goes back as far as its start, and no further. Empty rings, not
    // ones filled with the model: the first change must be a step of its own.
    History = THistory{};
    MarkSaved(History, Model);
    Announce(Predicting.Banner);
    Pending |= TRedraw::Prediction | TRedraw::Title;
    return Done();
}

// Works while Building and does nothing in the other phases. The order matters: take the guess,
// restore the session, trace on a copy, run for real, then compare.
TRedraw TEditor::RunPrediction(int windowWidth) {
    if (Predicting.Phase != TPredictionPhase::Building)
        return Done();
    // An unfinished drag is ended first, so that the guess is a settled model.
    EndOpenDrag();
    // Must come before the restore, which overwrites Model.
    Predicting.Guess = Model;
    RestoreSessionAfterPrediction();
    const TOperationItem& item = OperationItem(Predicting.Item);
    // The real run traced on a copy, to find the step where it parts from the prediction.
    TTrace trace;
    {
        TModelState copy = Model;
        // Cut to TextLength like the text shown in the banner; an operation without input gets an
        // empty string.
        const std::string text =
            Predicting.Input ? Predicting.Input->substr(0, TextLength) : std::string();
        TraceRoutine(item.Routine, copy, Predicting.Operated, text, trace);
    }
    // Answers the input dialog with the text entered at the start, so the learner is not asked
    // twice. The empty addition leaves the messages as they are.
    TAnsweredDialogs replay(Dialogs, Predicting.Input, std::string());
    RunItem(Predicting.Item, windowWidth, replay);
    // The overlay below is laid out from Screen, so Screen must already show the result of the
    // run.
    RefreshScreen();
    // Kept beyond the comparison: SettlePrediction uses it to notice that the model has moved on.
    Predicting.Real = Model;
    Predicting.Result = CompareStructure(Predicting.Real, Predicting.Guess);
    Predicting.Overlay =
        PredictionOverlay(Predicting.Real, Predicting.Guess, Predicting.Result, Screen);
    Predicting.Summary = MarksSummary(Predicting.Real, Predicting.Guess, Predicting.Result);
    Predicting.PartingStep = FirstPartingStep(trace, Predicting.Result);
    RecordPrediction(std::string(item.Caption.Bytes()) +
                         (Predicting.Input ? " " + Predicting.Input->substr(0, TextLength) : ""),
                     Predicting.Result.Equal);
    Predicting.Phase = TPredictionPhase::Shown;
    Announce(Utf8ToCp1252Text(Predicting.Summary));
    Pending |= TRedraw::Prediction;
    return Done();
}

// Goes back to the snapshot from Building and from Shown alike: the first drops what was built,
// the second also undoes the real run. In Idle it must do nothing, as the snapshot may be from an
// older prediction.
TRedraw TEditor::CancelPrediction() {
    if (Predicting.Phase == TPredictionPhase::Idle)
        return Done();
    // The tally keeps a result once shown: Escape undoes the run, not the answer given.
    RestoreSessionAfterPrediction();
    Predicting.Phase = TPredictionPhase::Idle;
    Predicting.Overlay = TPredictionView{};
    return Done();
}

// Removes the marks but keeps the model the real run produced, unlike CancelPrediction.
TRedraw TEditor::ClosePrediction() {
    if (Predicting.Phase == TPredictionPhase::Shown) {
        Predicting.Phase = TPredictionPhase::Idle;
        Predicting.Overlay = TPredictionView{};
        Pending |= TRedraw::Prediction;
    }
    return Done();
}

// Replays the operation just predicted as a stepped run, from the model as it was before that
// operation.
TRedraw TEditor::PredictionSteps(int windowWidth) {
    if (Predicting.Phase != TPredictionPhase::Shown || !SteppingAllowed())
        return Done();
    const TOperationId id = Predicting.Item;
    const int op = Predicting.Operated;
    std::optional<std::string> text = Predicting.Input;
    if (text)
        text = text->substr(0, TextLength);
    // Counted from 0, so it is also the number of steps done before it: with 3, the run stands
    // after three steps and the fourth comes next. An empty trace gives -1, which becomes position
    // 0.
    const int parting = Predicting.PartingStep;
    // Takes the real run back first; otherwise the stepped run would apply the operation a second
    // time.
    CancelPrediction();
    Stepping.Start(id, op, text, Model, windowWidth, Random, Status);
    BeginStepGuesses(false); // the run is to be watched, the prediction was made
    // Standing just before that step: the next step forward is the one to watch.
    Stepping.GoTo(parting < 0 ? 0 : static_cast<std::size_t>(parting));
    ShowSteppingScreen();
    return Done();
}

// False means that a prediction is still being built and nothing was changed; true means none is
// open any more.
bool TEditor::LeavePrediction() {
    if (Predicting.Phase == TPredictionPhase::Building)
        return false;
    ClosePrediction();
    return true;
}

// Expects Windows-1252, as captions and inputs are, and converts it to UTF-8 for the task's result
// field.
void TEditor::RecordPrediction(const std::string& what, bool right) {
    Predicting.Tally.Count(right);
    Task.AddResultField("Vorhersage", Cp1252ToUtf8(what) + (right ? ": richtig" : ": falsch"));
}

// Call it after Stepping.Start, because the size comes from the new run. Steps are numbered from 1
// here, so a run of 5 steps gets 6 entries and entry 0 stays unused.
void TEditor::BeginStepGuesses(bool on) {
    Predicting.Guessing = on;
    Predicting.Guessed.assign(Stepping.Count() + 1, false);
    Predicting.Asking.reset();
    Predicting.StepVerdict.clear();
    // Without guesses a hook put there by someone else stays; this one holds nothing then.
    if (on)
        Stepping.HoldBefore = [this](const TTrace& trace, std::size_t step) {
            return HoldForGuess(trace, step);
        };
}

// The hook's answer: true holds the run before this step and leaves the question in Asking. A step
// already guessed, or one that sets no reference, passes.
bool TEditor::HoldForGuess(const TTrace& trace, std::size_t step) {
    if (!Predicting.Guessing || step == 0 || step >= Predicting.Guessed.size() ||
        Predicting.Guessed[step])
        return false;
    // The hook counts steps from 1 and StepTarget from 0, so step 4 is entry 3 of the trace.
    std::optional<TStepTarget> target = StepTarget(trace, step - 1);
    if (!target)
        return false;
    Predicting.Asking = std::move(target);
    Predicting.AskingStep = step;
    return true;
}

void TEditor::AskStepGuess() {
    Predicting.Overlay = TPredictionView{};
    Predicting.StepVerdict.clear();
    Pending |= TRedraw::Prediction;
    // The question is told just when the run stands directly before the held step; at another
    // position it would ask about the wrong one.
    if (Predicting.Asking && Stepping.Position() + 1 == Predicting.AskingStep)
        Announce(TCp1252String(StepQuestion(*Predicting.Asking)));
}

TRedraw TEditor::GuessStep(TComponentRef r) {
    if (!Predicting.Asking || !Stepping.Active())
        return Done();
    // Copies, because HoldForGuess overwrites both fields when it holds a later step.
    const TStepTarget target = *Predicting.Asking;
    const std::size_t step = Predicting.AskingStep;
    // Every value that is neither a component nor NIL counts as undefined, on both sides, so that
    // two different invalid values still compare as equal.
    r = IsValidRef(r) || r == RefNil ? r : RefUndefined;
    const TComponentRef value =
        IsValidRef(target.Value) || target.Value == RefNil ? target.Value : RefUndefined;
    const bool right = r == value;
    RecordPrediction(
        std::string(Stepping.Item().Caption.Bytes()) + ", Schritt " + std::to_string(step), right);
    // Must be set before StepTo, or the hook would hold the same step again.
    Predicting.Guessed[step] = true;
    const std::string verdict = StepVerdict(target, r);
    StepTo(step);
    Predicting.StepVerdict = verdict;
    Announce(TCp1252String(verdict + " ") + Status +
             TCp1252String(" " + TallyText(Predicting.Tally) + "."));
    // The mark at what the step set: its head, or for a local the component it now points to.
    if (Stepping.Active()) {
        TVerdictView mark;
        mark.Visible = true;
        mark.Right = right;
        if (target.Kind != TStepTarget::TKind::Local) {
            const int head = target.Kind == TStepTarget::TKind::Pointer
                                 ? PointerHeadIndex(target.No)
                                 : SuccessorHeadIndex(target.No, target.Field);
            const THeadView& h = Screen.Head(head);
            // Centred over the head and 7 above its top.
            mark.X = static_cast<std::int16_t>(h.X + HeadSize / 2);
            mark.Y = static_cast<std::int16_t>(h.Y - 7);
            Predicting.Overlay.Visible = true;
            Predicting.Overlay.Heads[static_cast<std::size_t>(head)] = mark;
        } else if (IsValidRef(value) && Screen.Component(value).Visible) {
            // A local has no head of its own, so the mark goes to the component it points to. With
            // NIL or undefined there is no such place and no mark is shown.
            mark.X = Screen.Component(value).X;
            mark.Y = static_cast<std::int16_t>(Screen.Component(value).Y - 7);
            Predicting.Overlay.Visible = true;
            Predicting.Overlay.Contents[static_cast<std::size_t>(value - 1)] = mark;
        }
    }
    Pending |= TRedraw::Prediction;
    return Done();
}

// The same guess as a click on a component, chosen from a list, which also offers NIL and
// undefined.
TRedraw TEditor::ChooseStepGuess(int x, int y) {
    if (!Predicting.Asking)
        return Done();
    const TModelState& shown = Stepping.ModelShown();
    std::vector<std::string> items;
    std::vector<TComponentRef> refs;
    for (int j = 1; j <= ComponentCount; ++j) {
        // Free components are skipped, so an index in the list is not a component number; refs
        // runs parallel to items for that. With components 1 and 3 in use, index 1 means component
        // 3, index 2 NIL and index 3 undefined.
        if (shown.Component(j).InUse == 0)
            continue;
        std::string item = "Komponente " + std::to_string(j);
        if (!shown.Component(j).Content.Empty())
            item += " (Inhalt " + shown.Component(j).Content.Str() + ")";
        items.push_back(Cp1252ToUtf8(item));
        refs.push_back(static_cast<TComponentRef>(j));
    }
    items.emplace_back("NIL");
    refs.push_back(RefNil);
    items.emplace_back("undefiniert");
    refs.push_back(RefUndefined);
    // No entry is preselected, as there is no guess yet. The range check keeps an index from
    // outside the list away from refs.
    const std::optional<int> chosen = Dialogs.ChooseHeadTarget(items, -1, x, y);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(refs.size()))
        return Done();
    return GuessStep(refs[static_cast<std::size_t>(*chosen)]);
}

// Clears marks that no longer fit what is shown. A prediction still being built is left alone.
void TEditor::SettlePrediction() {
    // The mark of a guess goes with the run it was made in.
    if (Predicting.Phase == TPredictionPhase::Idle && !Stepping.Active() &&
        (Predicting.Overlay.Visible || Predicting.Asking || !Predicting.StepVerdict.empty())) {
        Predicting.Overlay = TPredictionView{};
        Predicting.Asking.reset();
        Predicting.StepVerdict.clear();
        Pending |= TRedraw::Prediction;
    }
    // The marks compare the guess with Real, so they lose their meaning once the model differs
    // from it.
    if (Predicting.Phase == TPredictionPhase::Shown && StatesDiffer(Model, Predicting.Real)) {
        Predicting.Phase = TPredictionPhase::Idle;
        Predicting.Overlay = TPredictionView{};
        Pending |= TRedraw::Prediction;
    }
}

// For tests and reads only: a pattern other than Test is treated as a read. Closing the question
// ends the command without running the operation or counting an answer.
TRedraw TEditor::AnswerFirst(TOperationId id) {
    const TOperationItem& item = OperationItem(id);
    const int op = View.ActivePanelNo;
    // Tests and reads leave the model as it is; the answer is known before it is shown.
    TModelState copy = Model;
    const TOperationResult real = item.Routine(copy, op, {});
    std::string verdict;
    bool right = false;
    if (item.Pattern == TPattern::Test) {
        const std::optional<bool> guess = Dialogs.PredictTruth(AnswerQuestion(item));
        if (!guess)
            return Done();
        right = *guess == real.Truth;
        verdict = TruthVerdict(*guess, real.Truth);
    } else {
        const std::optional<TCp1252String> guess =
            Dialogs.InputText(TCp1252String(AnswerQuestion(item)), {});
        if (!guess)
            return Done();
        // A longer entry is compared by its first TextLength characters.
        const std::string_view cut = CutText(guess->Bytes(), TextLength);
        right = cut == real.Content.View();
        verdict = ContentVerdict(cut, real.Content.View());
    }
    RecordPrediction(std::string(item.Caption.Bytes()), right);
    // Carries the verdict into the first message the run shows, so the learner reads both
    // together.
    TAnsweredDialogs replay(Dialogs, std::nullopt, verdict);
    RunItem(id, 0, replay);
    // Announced after the run, so that the verdict and tally are the last status set.
    Announce(TCp1252String(verdict + " " + TallyText(Predicting.Tally) + "."));
    Pending |= TRedraw::Prediction;
    return Done();
}
