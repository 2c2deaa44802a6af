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

void TEditor::RestoreSessionAfterPrediction() {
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
    SaveSessionForPrediction();
    std::optional<std::string> input;
    if (item.Pattern == TPattern::ChangeWithInput) {
        const std::string proposal =
            item.Default == TDefaultText::Random ? RandomDefaultText(Random) : std::string();
        input = Dialogs.InputText(std::string(item.Prompt), proposal);
        // Escape in the input dialog: nothing happened, not even the snapshot a plain run takes.
        if (!input) {
            Random = Predicting.Random;
            return Done();
        }
    }
    Predicting.Item = id;
    Predicting.Operated = View.ActivePanelNo;
    Predicting.Input = input;
    Predicting.Banner = PredictionBanner(item, input);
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

TRedraw TEditor::RunPrediction(int windowWidth) {
    if (Predicting.Phase != TPredictionPhase::Building)
        return Done();
    EndOpenDrag();
    Predicting.Guess = Model;
    RestoreSessionAfterPrediction();
    const TOperationItem& item = OperationItem(Predicting.Item);
    // The real run traced on a copy, to find the step where it parts from the prediction.
    TTrace trace;
    {
        TModelState copy = Model;
        const std::string text =
            Predicting.Input ? Predicting.Input->substr(0, TextLength) : std::string();
        TraceRoutine(item.Routine, copy, Predicting.Operated, text, trace);
    }
    TAnsweredDialogs replay(Dialogs, Predicting.Input, std::string());
    RunItem(Predicting.Item, windowWidth, replay);
    RefreshScreen();
    Predicting.Real = Model;
    Predicting.Result = CompareStructure(Predicting.Real, Predicting.Guess);
    Predicting.Overlay =
        PredictionOverlay(Predicting.Real, Predicting.Guess, Predicting.Result, Screen);
    Predicting.Summary = MarksSummary(Predicting.Real, Predicting.Guess, Predicting.Result);
    Predicting.PartingStep = FirstPartingStep(trace, Predicting.Result);
    Predicting.Tally.Count(Predicting.Result.Equal);
    Predicting.Phase = TPredictionPhase::Shown;
    Announce(Utf8ToCp1252(Predicting.Summary));
    Pending |= TRedraw::Prediction;
    return Done();
}

TRedraw TEditor::CancelPrediction() {
    if (Predicting.Phase == TPredictionPhase::Idle)
        return Done();
    // The tally keeps a result once shown: Escape undoes the run, not the answer given.
    RestoreSessionAfterPrediction();
    Predicting.Phase = TPredictionPhase::Idle;
    Predicting.Overlay = TPredictionView{};
    return Done();
}

TRedraw TEditor::ClosePrediction() {
    if (Predicting.Phase == TPredictionPhase::Shown) {
        Predicting.Phase = TPredictionPhase::Idle;
        Predicting.Overlay = TPredictionView{};
        Pending |= TRedraw::Prediction;
    }
    return Done();
}

TRedraw TEditor::PredictionSteps(int windowWidth) {
    if (Predicting.Phase != TPredictionPhase::Shown || !SteppingAllowed())
        return Done();
    const TOperationId id = Predicting.Item;
    const int op = Predicting.Operated;
    std::optional<std::string> text = Predicting.Input;
    if (text)
        text = text->substr(0, TextLength);
    const int parting = Predicting.PartingStep;
    CancelPrediction();
    Stepping.Start(id, op, text, Model, windowWidth, Random, Status);
    // Standing just before that step: the next step forward is the one to watch.
    Stepping.GoTo(parting < 0 ? 0 : static_cast<std::size_t>(parting));
    ShowSteppingScreen();
    return Done();
}

bool TEditor::LeavePrediction() {
    if (Predicting.Phase == TPredictionPhase::Building)
        return false;
    ClosePrediction();
    return true;
}

void TEditor::SettlePrediction() {
    if (Predicting.Phase == TPredictionPhase::Shown && StatesDiffer(Model, Predicting.Real)) {
        Predicting.Phase = TPredictionPhase::Idle;
        Predicting.Overlay = TPredictionView{};
        Pending |= TRedraw::Prediction;
    }
}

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
        const std::optional<std::string> guess = Dialogs.InputText(AnswerQuestion(item), {});
        if (!guess)
            return Done();
        const std::string_view cut = std::string_view(*guess).substr(0, TextLength);
        right = cut == real.Content.View();
        verdict = ContentVerdict(cut, real.Content.View());
    }
    Predicting.Tally.Count(right);
    TAnsweredDialogs replay(Dialogs, std::nullopt, verdict);
    RunItem(id, 0, replay);
    Announce(verdict + " " + TallyText(Predicting.Tally) + ".");
    Pending |= TRedraw::Prediction;
    return Done();
}
