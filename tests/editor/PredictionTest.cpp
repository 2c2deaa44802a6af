/*
 * Checks the prediction feature: the learner builds or answers what an operation will do, the
 * editor then runs it and marks the guess. An operation item first asks for its input, then the
 * phase goes from Idle to Building, with the model open to changes, and RunPrediction moves it to
 * Shown with marks, summary and tally. Undo or cancelling leads back to Idle. Results are compared
 * byte for byte with a snapshot from the set-up or with a second editor that runs the same item
 * without prediction. Tests and reads ask for an answer instead of a model, and a stepwise run
 * asks before single steps; the last test checks the targets of such steps on a bare trace.
 */
#include "editor/Editor.h"

#include "model/StructureFixtures.h"

#include <gtest/gtest.h>

#include "adt/Steps.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

using namespace StructureFixtures;

// Answers from queues; what was shown is recorded. An unexpected question fails the test.
class TPredictionDialogs : public IEditorDialogs {
public:
    // An entry of nullopt is a dialog left with Escape; an empty queue is a dialog that should not
    // have opened.
    std::deque<std::optional<std::string>> Inputs;
    std::deque<std::optional<bool>> Truths;
    // Input prompts and truth questions are kept in one list in the order asked, and both kinds of
    // information box share Messages.
    std::vector<std::string> Prompts;
    std::vector<std::string> Messages;

    std::optional<TCp1252String> InputText(const TCp1252String& prompt,
                                           const TCp1252String&) override {
        Prompts.push_back(prompt.Bytes());
        const std::optional<std::string> answer = Next(Inputs);
        if (!answer)
            return std::nullopt;
        return TCp1252String(*answer);
    }
    std::optional<bool> PredictTruth(const std::string& question) override {
        Prompts.push_back(question);
        return Next(Truths);
    }
    void ShowInformation(const TCp1252String& text) override { Messages.push_back(text.Bytes()); }
    void ShowInformationAtOrigin(const TCp1252String& text) override {
        Messages.push_back(text.Bytes());
    }

    // No test here queues answers for these dialogs, so opening one is a failure in itself. The
    // test of what must wait while building relies on this.
    std::optional<std::string> OpenModelFileName() override { return Unexpected<std::string>(); }
    std::optional<std::string> SaveModelFileName() override { return Unexpected<std::string>(); }
    TConfirmAnswer ConfirmYesNoCancel(const std::string&) override {
        ADD_FAILURE() << "unexpected question";
        return TConfirmAnswer::Cancel;
    }
    std::optional<TPointerNames> PointerNamesDialog(const TModelState&) override {
        return Unexpected<TPointerNames>();
    }
    std::optional<TSuccessorNames> TreeSuccessorNamesDialog(const TModelState&) override {
        return Unexpected<TSuccessorNames>();
    }
    std::optional<TModelText> ListSuccessorNameDialog(const TModelState&) override {
        return Unexpected<TModelText>();
    }
    std::optional<int> ChooseHeadTarget(const std::vector<std::string>&, int, int, int) override {
        return Unexpected<int>();
    }
    std::optional<std::string> PasswordDialog() override { return Unexpected<std::string>(); }
    // Returns a default choice without failing, unlike the other dialogs that have no queue.
    TOptionChoice OptionsDialog(const TOptionTable&, TOptionPage) override { return {}; }

private:
    template <class T> static std::optional<T> Next(std::deque<std::optional<T>>& q) {
        if (q.empty()) {
            ADD_FAILURE() << "unexpected dialog";
            return std::nullopt;
        }
        // Taken as a copy before pop_front destroys the entry.
        std::optional<T> a = q.front();
        q.pop_front();
        return a;
    }
    template <class T> static std::optional<T> Unexpected() {
        ADD_FAILURE() << "unexpected dialog";
        return std::nullopt;
    }
};

// Compares the whole memory of both states, padding included, so positions count as much as links
// and contents. Equality is to be expected of copies and of runs that start from the same bytes.
bool SameBytes(const TModelState& a, const TModelState& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameHistory(const THistory& a, const THistory& b) {
    const auto ring = [](const THistoryRing& x, const THistoryRing& y) {
        if (x.Count != y.Count)
            return false;
        // Entries are numbered from 1, and all HistoryDepth slots are compared, not just the first
        // Count. A step left behind in an unused slot by a cancelled prediction would therefore be
        // noticed.
        for (int k = 1; k <= HistoryDepth; ++k)
            if (!SameBytes(x.Entry(k), y.Entry(k)))
                return false;
        return true;
    };
    return ring(a.Undo, b.Undo) && ring(a.Redo, b.Redo) && SameBytes(a.SavedState, b.SavedState);
}

// The same width goes into predicted and plain runs, since their results are compared with
// SameBytes, which includes positions.
constexpr int Width = 800;

// Holds the editor under test together with the state and history it had before the test's first
// command, against which undo and cancelling are checked.
class PredictionTest : public ::testing::Test {
protected:
    // A stack Top -> A -> B, prediction allowed, Top's panel active.
    void SetUp() override {
        Editor.Start();
        Editor.Settings.Options[Opt::Vorhersage].Allowed = 1;
        // Each entry gives component, content and successor: 1 holds "A" and leads to 2, 2 holds
        // "B" and ends the list. The last argument lets pointer 1 point to component 1.
        Editor.Model = Build(skStack, {{1, "A", 2}, {2, "B", N}}, {1});
        Editor.Model.PointerName(1) = "Top";
        // The model was written directly and not through a command, so the editor has to be
        // brought up to date by hand, as after every such assignment below.
        Editor.Refresh();
        Editor.OpenOperationMenu(1);
        // Taken last, so that whatever the set-up itself changed is part of the starting point.
        Before = Editor.Model;
        BeforeHistory = Editor.History;
    }

    // "Lege Drauf 40", predicted and run; the prediction put in place of the learner's gestures.
    void PredictPush(const TModelState& guess) {
        Dialogs.Inputs = {std::string("40")};
        Editor.RunOperationItem(TOperationId::LegeDrauf1, Width);
        // A failing ASSERT returns from this helper but not from the test that called it, which is
        // why callers check the phase themselves before reading a result.
        ASSERT_EQ(Editor.Prediction().Phase, TPredictionPhase::Building);
        Editor.Model = guess;
        Editor.Refresh();
        Editor.RunPrediction(Width);
    }

    // What a plain run of "Lege Drauf 40" gives.
    TModelState PlainPush() {
        // A second editor with its own queues leaves the model, history and tally of the tested
        // one alone. The prediction option is not switched on for it, so the item runs at once.
        TPredictionDialogs plainDialogs;
        TEditor plain(plainDialogs);
        plain.Start();
        plain.Model = Before;
        plain.Refresh();
        plain.OpenOperationMenu(1);
        plainDialogs.Inputs = {std::string("40")};
        plain.RunOperationItem(TOperationId::LegeDrauf1, Width);
        return plain.Model;
    }

    TPredictionDialogs Dialogs;
    TEditor Editor{Dialogs};
    TModelState Before;
    THistory BeforeHistory;
};

TEST_F(PredictionTest, TheBannerNamesTheItemAndTheModelWaits) {
    Dialogs.Inputs = {std::string("40")};
    const TRedraw r = Editor.RunOperationItem(TOperationId::LegeDrauf1, Width);
    EXPECT_TRUE(Has(r, TRedraw::Prediction));
    // The bytes are CP1252: \x84 and \x93 are the German quotation marks. The literal is cut
    // wherever the next letter, such as "c" or "A", would be read as part of the hex escape.
    EXPECT_EQ(Editor.Prediction().Banner.Bytes(),
              "Vorhersage: Wie sieht der Speicher nach \x84Lege Drauf 40\x93 aus? Baue es und "
              "dr\xFC"
              "cke \x84"
              "Ausf\xFChren\x93.");
    EXPECT_EQ(Editor.StatusText().Bytes(), Editor.Prediction().Banner.Bytes());
    EXPECT_TRUE(SameBytes(Editor.Model, Before));
}

TEST_F(PredictionTest, ARightPredictionIsRecognisedWhereverItsCellsLie) {
    // The learner took cell 9 for the new element, placed elsewhere.
    TModelState guess = Before;
    // Copying component 1 first gives the new cell sensible values in the fields not set below.
    // With the next lines the guess reads Top -> 9 -> 1 -> 2, that is 40, A, B.
    guess.Component(9) = guess.Component(1);
    guess.Component(9).Content = "40";
    guess.Component(9).Successors = {1, RefUndefined};
    guess.Component(9).X = 400;
    guess.Pointer(1).Target = 9;
    PredictPush(guess);
    const TPredictionState& p = Editor.Prediction();
    ASSERT_EQ(p.Phase, TPredictionPhase::Shown);
    EXPECT_TRUE(p.Result.Equal);
    EXPECT_EQ(p.Summary,
              "Alles richtig: Zeiger, Links, Inhalte und verlorene Komponenten stimmen.");
    EXPECT_EQ(p.Tally.Right, 1);
    EXPECT_EQ(p.Tally.Total, 1);
    // The model is the plain run's result, one undo step away from before.
    EXPECT_TRUE(SameBytes(Editor.Model, PlainPush()));
    // A single undo must be enough: the changes made while building leave no steps of their own
    // between the result and the starting state.
    Editor.UndoStep();
    EXPECT_TRUE(SameBytes(Editor.Model, Before));
    EXPECT_EQ(Editor.Prediction().Phase, TPredictionPhase::Idle) << "the marks went with it";
}

TEST_F(PredictionTest, AWrongPredictionIsMarkedAtItsLink) {
    // The new element is on top, but its link was forgotten.
    TModelState guess = Before;
    guess.Component(3) = guess.Component(1);
    guess.Component(3).Content = "40";
    // The first successor is nil where component 1 was due, so the guess reads Top -> 3 and A and
    // B are lost.
    guess.Component(3).Successors = {RefNil, RefUndefined};
    guess.Pointer(1).Target = 3;
    PredictPush(guess);
    const TPredictionState& p = Editor.Prediction();
    ASSERT_FALSE(p.Result.Equal);
    // Read from the editor and not from the guess: the model now holds the result of the run,
    // whose new element may lie in another cell.
    const TComponentRef top = Editor.Model.Pointer(1).Target;
    EXPECT_EQ(p.Result.Expected.Pointers[0], TLinkMark::lmRight);
    // References count from 1 and the mark arrays from 0, so a top of 3 is found at index 2; the
    // second index 0 is its first successor.
    EXPECT_EQ(p.Result.Expected.Links[static_cast<std::size_t>(top - 1)][0], TLinkMark::lmWrong);
    EXPECT_EQ(p.Summary.rfind("Top richtig, Komponente mit 40: Next falsch (erwartet Komponente "
                              "mit A)",
                              0),
              0u)
        << p.Summary;
    EXPECT_TRUE(p.Overlay.Visible);
    EXPECT_EQ(p.Tally.Right, 0);
    EXPECT_EQ(p.Tally.Total, 1);
    // Any step from 0 on is accepted: what matters is that a step was found at which the guess and
    // the run part.
    EXPECT_GE(p.PartingStep, 0);
}

TEST_F(PredictionTest, EscapeLeavesEverythingAsBefore) {
    // While building, with a change and an undo inside the prediction...
    Dialogs.Inputs = {std::string("40")};
    Editor.RunOperationItem(TOperationId::LegeDrauf1, Width);
    // The first "+" is undone at once; of the two undos after the second "+", the later one finds
    // nothing more of the prediction and must not reach the steps before it.
    Editor.OpenOperationMenu(1);
    Editor.PlusClick(1);
    Editor.UndoStep();
    EXPECT_TRUE(SameBytes(Editor.Model, Before));
    Editor.PlusClick(1);
    // ...undo goes back to the start of the prediction, no further.
    Editor.UndoStep();
    Editor.UndoStep();
    EXPECT_TRUE(SameBytes(Editor.Model, Before));
    // This change is left in place, so that cancelling has something to take back.
    Editor.PlusClick(1);
    Editor.CancelPrediction();
    EXPECT_TRUE(SameBytes(Editor.Model, Before));
    // The redo ring is compared as well, so the steps undone while building must not be offered
    // for redo afterwards.
    EXPECT_TRUE(SameHistory(Editor.History, BeforeHistory));
    EXPECT_EQ(Editor.Prediction().Phase, TPredictionPhase::Idle);

    // And once the result is shown.
    PredictPush(Before);
    // The guess is the untouched model. The run replaces it with its own result, so cancelling now
    // has to withdraw a finished operation and its undo step.
    ASSERT_EQ(Editor.Prediction().Phase, TPredictionPhase::Shown);
    Editor.CancelPrediction();
    EXPECT_TRUE(SameBytes(Editor.Model, Before));
    EXPECT_TRUE(SameHistory(Editor.History, BeforeHistory));

    // Escape in the input dialog: nothing at all, not even an undo step.
    Dialogs.Inputs = {std::nullopt};
    Editor.RunOperationItem(TOperationId::LegeDrauf1, Width);
    EXPECT_EQ(Editor.Prediction().Phase, TPredictionPhase::Idle);
    EXPECT_TRUE(SameHistory(Editor.History, BeforeHistory));
}

TEST_F(PredictionTest, WhileBuildingTheDocumentAndOtherItemsWait) {
    Dialogs.Inputs = {std::string("40")};
    Editor.RunOperationItem(TOperationId::LegeDrauf1, Width);
    // No dialog may open: the scripted dialogs fail on any.
    Editor.New();
    Editor.Save();
    Editor.SaveAs();
    Editor.SwitchKind(skTree);
    // The queued "40" was used up by the first item, so if this one asked for anything the dialogs
    // would report it.
    Editor.RunOperationItem(TOperationId::ZieheRaus1, Width);
    EXPECT_EQ(Editor.Model.Kind, skStack);
    EXPECT_EQ(Editor.Prediction().Phase, TPredictionPhase::Building);
}

TEST_F(PredictionTest, WithTheOptionOffTheItemRunsAtOnce) {
    Editor.Settings.Options[Opt::Vorhersage].Allowed = 0;
    Dialogs.Inputs = {std::string("40")};
    Editor.RunOperationItem(TOperationId::LegeDrauf1, Width);
    EXPECT_EQ(Editor.Prediction().Phase, TPredictionPhase::Idle);
    EXPECT_TRUE(SameBytes(Editor.Model, PlainPush()));
    Dialogs.Truths = {}; // a test is not asked about either
    // With the queue of truths empty, PredictTruth would fail the test if it were called. The
    // message then comes without the sentence about a prediction.
    Editor.RunOperationItem(TOperationId::StapelLeer1, Width);
    EXPECT_EQ(Dialogs.Messages.back(), "FALSCH - Der Stapel ist nicht leer!");
}

TEST_F(PredictionTest, TestsAndReadsAskForTheAnswerFirst) {
    // Item decides whether Truth or Content is the answer to queue. Right is the running tally
    // after the case, not the result of that case alone.
    struct TCase {
        TOperationId Item;
        std::optional<bool> Truth;
        std::optional<std::string> Content;
        const char* Message; // empty: nothing shown
        int Right;
    };
    // The cases build on each other: right, wrong, cancelled, right, wrong gives Right 1, 1, 1, 2,
    // 2 and Total 1, 2, 2, 3, 4. A cancelled question counts in neither.
    const TCase cases[] = {
        {TOperationId::StapelLeer1,
         false,
         {},
         "FALSCH - Der Stapel ist nicht leer!\r\rDeine Vorhersage FALSCH ist richtig.",
         1},
        {TOperationId::StapelLeer1,
         true,
         {},
         "FALSCH - Der Stapel ist nicht leer!\r\rDeine Vorhersage WAHR ist falsch.",
         1},
        {TOperationId::StapelLeer1, std::nullopt, {}, "", 1},
        {TOperationId::LiesTop1,
         {},
         std::string("A"),
         "Der Inhalt des obersten Stapelelements ist: \"A\"\r\rDeine Vorhersage \x84"
         "A\x93 ist richtig.",
         2},
        {TOperationId::LiesTop1,
         {},
         std::string("B"),
         "Der Inhalt des obersten Stapelelements ist: \"A\"\r\rDeine Vorhersage \x84"
         "B\x93 ist falsch.",
         2},
    };
    int total = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        // Cleared for each case so that exactly one message can be demanded; Prompts is left to
        // grow, so its front is still the first case's question at the end.
        Dialogs.Messages.clear();
        if (OperationItem(c.Item).Pattern == TPattern::Test)
            Dialogs.Truths = {c.Truth};
        else
            Dialogs.Inputs = {c.Content};
        Editor.RunOperationItem(c.Item, Width);
        const bool answered = *c.Message != '\0';
        total += answered ? 1 : 0;
        if (answered) {
            ASSERT_EQ(Dialogs.Messages.size(), 1u);
            EXPECT_EQ(Dialogs.Messages.front(), c.Message);
        } else {
            EXPECT_TRUE(Dialogs.Messages.empty());
        }
        EXPECT_EQ(Editor.Prediction().Tally.Right, c.Right);
        EXPECT_EQ(Editor.Prediction().Tally.Total, total);
    }
    EXPECT_TRUE(SameBytes(Editor.Model, Before));
    EXPECT_EQ(Dialogs.Prompts.front(),
              "Vorhersage: Was liefert \x84Stapel Leer?\x93, WAHR oder FALSCH?");
}

} // namespace

namespace {

// Walks through a push step by step, answering each question the editor puts and stepping forward
// where it puts none.
TEST_F(PredictionTest, StepByStepEachPointerAndLinkIsGuessedFirst) {
    Editor.ChooseStepwise(true);
    Dialogs.Inputs = {std::string("40")};
    Editor.RunOperationItem(TOperationId::LegeDrauf1, Width);
    ASSERT_TRUE(Editor.Steps().Active());
    int asked = 0;
    int right = 0;
    bool link = false;
    bool pointer = false;
    // The guard ends the loop after 100 rounds, so a run that does not finish shows up as failed
    // checks below and not as a test that hangs.
    for (int guard = 0; Editor.Steps().Active() && guard < 100; ++guard) {
        const std::optional<TStepTarget>& a = Editor.Prediction().Asking;
        if (!a) {
            Editor.StepForward();
            continue;
        }
        link = link || a->Kind == TStepTarget::TKind::Link;
        pointer = pointer || a->Kind == TStepTarget::TKind::Pointer;
        EXPECT_EQ(Editor.StatusText().Bytes(), StepQuestion(*a));
        // Every other guess right; a wrong one says what the step set.
        const bool guessRight = asked % 2 == 0;
        // Value and name are copied because a refers to the editor's own state, which GuessStep
        // changes before the name is compared.
        const TComponentRef value = a->Value;
        const std::string name = a->Name;
        ++asked;
        right += guessRight ? 1 : 0;
        // The wrong guess must differ from the value: it is nil, unless nil is the value itself,
        // in which case it is undefined.
        Editor.GuessStep(guessRight ? value : (value == RefNil ? RefUndefined : RefNil));
        EXPECT_EQ(Editor.StatusText().Bytes().rfind(
                      guessRight ? "Richtig: " + name : "Falsch: " + name, 0),
                  0u)
            << Editor.StatusText().Bytes();
        EXPECT_FALSE(Editor.Prediction().Asking && Editor.Prediction().AskingStep <= 1u);
    }
    EXPECT_TRUE(pointer && !link) << "Top is asked; the push writes no link";
    // Each guess adds one to the total and each right one to Right, so three questions would give
    // 2 of 3, as the first and third are answered rightly.
    EXPECT_EQ(Editor.Prediction().Tally.Total, asked);
    EXPECT_EQ(Editor.Prediction().Tally.Right, right);
    // The guesses change nothing of the run: the plain run's result, one undo step.
    EXPECT_TRUE(SameBytes(Editor.Model, PlainPush()));
    Editor.UndoStep();
    EXPECT_TRUE(SameBytes(Editor.Model, Before));
}

// Works on a recorded trace without an editor, so it shows which steps would be asked about and in
// what order.
TEST(StepTarget, NamesWhatAStepSets) {
    struct TCase {
        TStructureKind Kind;
        TOperationId Item;
        std::vector<std::string> Targets; // name and value of each step asked, in order
    };
    // Kopf and Fuss at A (Top at A for the stack): the new element is cell 2.
    const TCase cases[] = {
        {skQueue, TOperationId::FgeEin1, {"Next von Komponente 1 2", "Fuss 2"}},
        {skStack, TOperationId::LegeDrauf1, {"Top 2"}},
        {skStack, TOperationId::ZieheRaus1, {"k 1", "Top 0"}},
    };
    // Adding to the queue sets the link of component 1 before Fuss moves to 2. Taking the only
    // element off the stack first sets k to 1 and then leaves Top at 0, the number printed for
    // nil.
    for (const TCase& c : cases) {
        TModelState m = Build(c.Kind, {{1, "A", N}}, {1, 1});
        TTrace trace;
        TraceRoutine(OperationItem(c.Item).Routine, m, 1, "40", trace);
        std::vector<std::string> targets;
        // Steps that set no pointer or link worth asking about yield nullopt and are passed over,
        // so targets can be shorter than the trace.
        for (std::size_t k = 0; k < trace.Steps.size(); ++k)
            if (const std::optional<TStepTarget> t = StepTarget(trace, k))
                targets.push_back(t->Name + " " + std::to_string(t->Value));
        EXPECT_EQ(targets, c.Targets) << OperationItem(c.Item).Name;
    }
}

} // namespace
