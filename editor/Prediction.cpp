/*
 * Supplies the texts and the analysis behind the predictions, without touching the editor's
 * session. FirstPartingStep and StepTarget read a recorded trace: one finds where a run left the
 * learner's prediction, the other what reference a step sets, which StepQuestion and StepVerdict
 * then put into words. TAnsweredDialogs stands in for the dialogs during a replayed run, giving
 * the stored input and adding a verdict to a message.
 */
#include "editor/Prediction.h"

#include "adt/Steps.h"

// The texts are Windows-1252: "\x84" and "\x93" are the German quotes, "\x96" the dash, "\xFC"
// the u with umlaut.

namespace {

std::string Quoted(std::string_view text) {
    return "\x84" + std::string(text) + "\x93";
}

// Cutting by bytes is right here, as Windows-1252 has one byte for each character.
std::string ItemWithInput(const TOperationItem& item, const std::optional<std::string>& input) {
    std::string text(item.Caption.Bytes());
    if (input)
        text += " " + std::string(std::string_view(*input).substr(0, TextLength));
    return text;
}

} // namespace

// These operations are predicted by building the resulting model; those of PredictsAnswer by
// naming the result beforehand. An operation with another pattern belongs to neither group.
bool PredictsHeap(const TOperationItem& item) {
    return item.Pattern == TPattern::Change || item.Pattern == TPattern::ChangeWithInput;
}

bool PredictsAnswer(const TOperationItem& item) {
    return item.Pattern == TPattern::Test || item.Pattern == TPattern::Read;
}

// The literal is split after \xFC because a hex escape takes in all hex digits that follow, and
// the c of "cke" is one. In "Ausf\xFChren" the h ends the escape by itself.
std::string PredictionBanner(const TOperationItem& item, const std::optional<std::string>& input) {
    return "Vorhersage: Wie sieht der Speicher nach " + Quoted(ItemWithInput(item, input)) +
           " aus? Baue es und dr\xFC"
           "cke " +
           Quoted("Ausf\xFChren") + ".";
}

std::string AnswerQuestion(const TOperationItem& item) {
    if (item.Pattern == TPattern::Test)
        return "Vorhersage: Was liefert " + Quoted(item.Caption.Bytes()) + ", WAHR oder FALSCH?";
    return "Vorhersage: Welchen Inhalt liefert " + Quoted(item.Caption.Bytes()) + "?";
}

std::string TruthVerdict(bool guess, bool real) {
    return std::string("Deine Vorhersage ") + (guess ? "WAHR" : "FALSCH") + " ist " +
           (guess == real ? "richtig." : "falsch.");
}

// Compares byte for byte, so upper and lower case differ, and an empty guess is right for an empty
// content. The guess must already be cut to the length of a model text.
std::string ContentVerdict(std::string_view guess, std::string_view real) {
    return "Deine Vorhersage " + Quoted(guess) + " ist " + (guess == real ? "richtig." : "falsch.");
}

std::string TallyText(const TPredictionTally& t) {
    return "Vorhersagen: " + std::to_string(t.Right) + " von " + std::to_string(t.Total) +
           " richtig";
}

// Returns the first step, counted from 0, that changes something marked wrong in the expected
// model. If steps 1 and 3 both set a wrong pointer, the answer is 1, even though step 3 decides
// its final value.
int FirstPartingStep(const TTrace& trace, const TStructureComparison& c) {
    const auto wrong = [](TLinkMark m) { return m == TLinkMark::lmWrong; };
    for (std::size_t k = 0; k < trace.Steps.size(); ++k) {
        // A step's starting model is the result of the step before it; step 0 starts from the
        // model before the run.
        const TModelState& before = k == 0 ? trace.Before() : trace.After(k - 1);
        const TStepChange change = StepChange(before, trace.After(k));
        for (int h = 0; h < HeadCount; ++h) {
            if (!change.Reference(h))
                continue;
            // Heads number pointers and successor fields in one range. The pointer, component and
            // field numbers count from 1, the mark arrays from 0.
            const bool bad =
                IsPointerHead(h)
                    ? wrong(c.Expected.Pointers[static_cast<std::size_t>(HeadPointerNo(h) - 1)])
                    : wrong(c.Expected.Links[static_cast<std::size_t>(HeadComponentNo(h) - 1)]
                                            [static_cast<std::size_t>(HeadField(h) - 1)]);
            if (bad)
                return static_cast<int>(k);
        }
        for (int j = 1; j <= ComponentCount; ++j) {
            const std::size_t ix = static_cast<std::size_t>(j - 1);
            // A changed component counts for its content and for its lost mark alike.
            if (change.Component(j) &&
                (wrong(c.Expected.Contents[ix]) || wrong(c.Expected.LostMarks[ix])))
                return static_cast<int>(k);
        }
    }
    // Reached when no step touched a wrong part: the last step is taken, or -1 for an empty trace.
    return static_cast<int>(trace.Steps.size()) - 1;
}

// Tells what reference the step, counted from 0, sets and to which value. Nothing comes back for
// an index past the end, for a line that is neither a pointer nor a link assignment, or when no
// change is found.
std::optional<TStepTarget> StepTarget(const TTrace& trace, std::size_t step) {
    if (step >= trace.Steps.size())
        return std::nullopt;
    const TStep& st = trace.Steps[step];
    const TPrimitive prim = st.RoutineLine().Primitive;
    if (prim != TPrimitive::Pointer && prim != TPrimitive::Link)
        return std::nullopt;
    const TModelState& before = step == 0 ? trace.Before() : trace.After(step - 1);
    const TModelState& after = trace.After(step);
    const TStepChange change = StepChange(before, after);
    TStepTarget t;
    // Heads of the model are checked first; a local is considered only if none of them changed.
    for (int h = 0; h < HeadCount; ++h) {
        if (!change.Reference(h))
            continue;
        if (IsPointerHead(h)) {
            const int i = HeadPointerNo(h);
            t.Kind = TStepTarget::TKind::Pointer;
            t.No = i;
            // The question needs a name, so an unnamed pointer 2 is called "Zeiger 2".
            t.Name = after.PointerName(i).Empty() ? "Zeiger " + std::to_string(i)
                                                  : after.PointerName(i).Str();
            t.Value = after.Pointer(i).Target;
        } else {
            const int j = HeadComponentNo(h);
            t.Kind = TStepTarget::TKind::Link;
            t.No = j;
            t.Field = HeadField(h);
            const TModelText& field = after.SuccessorName(t.Field);
            t.Name = (field.Empty() ? "Nachfolger " + std::to_string(t.Field) : field.Str()) +
                     " von Komponente " + std::to_string(j);
            t.Value = after.Successor(j, t.Field);
        }
        return t;
    }
    // A local of the routine: the one whose value this step changed.
    const TStep* previous = step == 0 ? nullptr : &trace.Steps[step - 1];
    for (std::size_t k = 0; k < StepLocalCount; ++k) {
        const TComponentRef now = st.Locals[k];
        // Locals can be compared only within one routine. After a change of routine, or at step 0,
        // the old value counts as NoLocal, so a local that has a value now is new.
        const TComponentRef was =
            previous != nullptr && previous->Routine == st.Routine ? previous->Locals[k] : NoLocal;
        // A local set to the value it already had is passed over, and so is one without a name,
        // which could not be asked about.
        if (now == NoLocal || now == was || st.Routine->Locals[k].empty())
            continue;
        t.Kind = TStepTarget::TKind::Local;
        t.No = static_cast<int>(k);
        t.Name = std::string(st.Routine->Locals[k]);
        t.Value = now;
        return t;
    }
    return std::nullopt;
}

namespace {

std::string TargetWords(TComponentRef r) {
    if (IsValidRef(r))
        return "auf Komponente " + std::to_string(r);
    return r == RefNil ? "auf NIL" : "ins Undefinierte";
}

} // namespace

std::string StepQuestion(const TStepTarget& t) {
    return "Vorhersage: Wohin zeigt " + t.Name +
           " nach diesem Schritt? Klicke auf eine Komponente oder w\xE4hle NIL oder undefiniert.";
}

// The step's value is normalised here but the guess is not, so the caller must pass a component,
// NIL or RefUndefined, as GuessStep does.
std::string StepVerdict(const TStepTarget& t, TComponentRef guess) {
    const TComponentRef value = IsValidRef(t.Value) || t.Value == RefNil ? t.Value : RefUndefined;
    if (guess == value)
        return "Richtig: " + t.Name + " zeigt " + TargetWords(value) + ".";
    return "Falsch: " + t.Name + " zeigt " + TargetWords(value) + ", nicht " + TargetWords(guess) +
           ".";
}

// Ignores the prompt and the proposal. Without a stored input it answers like a cancelled dialog.
std::optional<TCp1252String> TAnsweredDialogs::InputText(const TCp1252String&,
                                                         const TCp1252String&) {
    if (!Input)
        return std::nullopt;
    return TCp1252String(*Input);
}

// The addition is used up by the first message; later ones in the same run appear unchanged. Two
// carriage returns leave an empty line between the message and the addition.
TCp1252String TAnsweredDialogs::WithAddition(const TCp1252String& text) {
    if (Addition.empty())
        return text;
    TCp1252String shown = text + "\r\r"_cp1252 + TCp1252View(Addition);
    Addition.clear();
    return shown;
}

// Both kinds of message share the addition, so whichever the run shows first carries it.
void TAnsweredDialogs::ShowInformation(const TCp1252String& text) {
    Shown.ShowInformation(WithAddition(text));
}

void TAnsweredDialogs::ShowInformationAtOrigin(const TCp1252String& text) {
    Shown.ShowInformationAtOrigin(WithAddition(text));
}
