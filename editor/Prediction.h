#pragma once

#include "adt/Operations.h"
#include "model/History.h"
#include "model/ModelState.h"
#include "model/StructureCompare.h"
#include "view/PredictionView.h"
#include "view/ScreenModel.h"
#include "view/StepChange.h"
#include "view/ViewState.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

struct TTrace;

// The lesson mode "Vorhersage": before an operation runs, the learner commits to what it will
// do. A change of the heap is predicted by building the result on a copy of the model with the
// normal gestures; a test or a read by giving its answer. The editor core runs the mode; what is
// decided here needs no session.

// Items whose result is a changed heap, and items that answer with a truth value or a content.
bool PredictsHeap(const TOperationItem& item);
bool PredictsAnswer(const TOperationItem& item);

// Windows-1252, for the status line and the banner: "Vorhersage: Wie sieht der Speicher nach
// „Einfügen 40“ aus? Baue es und drücke „Ausführen“." The input is the text as entered.
std::string PredictionBanner(const TOperationItem& item, const std::optional<std::string>& input);
// The question before a test or a read, Windows-1252: "Vorhersage: Was liefert „Baum leer?“?"
std::string AnswerQuestion(const TOperationItem& item);

// The verdict on an answer given first, Windows-1252, added to the item's own message:
// "Deine Vorhersage: WAHR – richtig."
std::string TruthVerdict(bool guess, bool real);
std::string ContentVerdict(std::string_view guess, std::string_view real);

// The running count of right predictions, Windows-1252: "Vorhersagen: 3 von 4 richtig".
struct TPredictionTally {
    int Right = 0;
    int Total = 0;

    void Count(bool right) {
        ++Total;
        Right += right ? 1 : 0;
    }
};
std::string TallyText(const TPredictionTally& t);

// The first step of the real run that writes a pointer, link or content the prediction has wrong
// (numbered from 0); the last step when no step does, -1 for a run without steps.
int FirstPartingStep(const TTrace& trace, const TStructureComparison& c);

// An operation run again with the answer its input dialog already had; the messages go on to the
// dialogs that show them, with a line added to the first one.
class TAnsweredDialogs : public IOperationDialogs {
public:
    TAnsweredDialogs(IOperationDialogs& shown, std::optional<std::string> input,
                     std::string addition)
        : Shown(shown), Input(std::move(input)), Addition(std::move(addition)) {}

    std::optional<TCp1252String> InputText(const TCp1252String& prompt,
                                           const TCp1252String& defaultText) override;
    void ShowInformation(const TCp1252String& text) override;
    void ShowInformationAtOrigin(const TCp1252String& text) override;

private:
    TCp1252String WithAddition(const TCp1252String& text);

    IOperationDialogs& Shown;
    std::optional<std::string> Input;
    std::string Addition; // Windows-1252; shown once
};

// What a step of the run step by step sets, for a guess before it: a pointer variable of the
// model, a successor field, or a local pointer of the routine, and the value it gets.
struct TStepTarget {
    enum class TKind : std::uint8_t { Pointer, Link, Local };
    TKind Kind = TKind::Local;
    int No = 0;       // pointer 1..6, component 1..15, local 0..3
    int Field = 0;    // successor field of a link
    std::string Name; // Windows-1252: "Anfang", "Next von Komponente 3", "p"
    TComponentRef Value = RefUndefined;
};

// For the step (counted from 0) of a trace that moves a pointer or writes a link: what it sets;
// nothing for the other steps and for one whose target cannot be told.
std::optional<TStepTarget> StepTarget(const TTrace& trace, std::size_t step);
// Windows-1252: "Vorhersage: Wohin zeigt p nach diesem Schritt? Klicke auf eine Komponente oder
// wähle NIL oder undefiniert."
std::string StepQuestion(const TStepTarget& t);
// "Richtig: p zeigt auf Komponente 3." / "Falsch: p zeigt auf NIL, nicht auf Komponente 3."
std::string StepVerdict(const TStepTarget& t, TComponentRef guess);

enum class TPredictionPhase : std::uint8_t {
    Idle,
    Building, // the learner changes a copy of the model
    Shown,    // the real result stands, marked, with the prediction as a ghost
};

// The session as it stood before the prediction, and what the prediction came to.
struct TPredictionState {
    TPredictionPhase Phase = TPredictionPhase::Idle;
    TOperationId Item = TOperationId::Baumleer1;
    std::int16_t Operated = 0; // the active panel when the item was chosen
    std::optional<std::string> Input;
    TCp1252String Banner;

    // Restored as they were by Escape.
    TModelState Model{};
    THistory History{};
    TViewState View{};
    TScreen Screen{};
    std::mt19937 Random;
    TModelState StepBase{};
    TStepChange Step{};
    bool StepBaseStale = true;
    TCp1252String Status;

    // After "Ausführen".
    TModelState Guess{};
    TModelState Real{};
    TStructureComparison Result;
    TPredictionView Overlay;
    std::string Summary; // UTF-8
    int PartingStep = -1;

    // The run step by step with guesses: the steps guessed already (by number 1..), the one
    // the run stands before, and the last answer given.
    bool Guessing = false;
    std::vector<bool> Guessed;
    std::optional<TStepTarget> Asking;
    std::size_t AskingStep = 0;
    std::string StepVerdict; // Windows-1252, empty when none is shown

    TPredictionTally Tally;
};
