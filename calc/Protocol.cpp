/*
 * Words recorded calculator steps as German UTF-8 text. StepText renders one step, KeySteps joins
 * a record's steps with "; ", KeyLine puts the key's head in front, and LinesFrom and Text build
 * the protocol from those lines. Stack texts pass through Operand for conversion from
 * Windows-1252, while operators, results and messages go in as they are. BeginKey has to precede
 * Add for steps to land under their key.
 */
#include "calc/Protocol.h"

#include "rtl/Cp1252.h"

#include <utility>

namespace {

// An operand as it lies on the stack; quoted where blanks or emptiness would not show.
std::string Operand(const std::string& cp1252) {
    const std::string text = Cp1252ToUtf8(cp1252);
    if (text.empty() || text.find(' ') != std::string::npos)
        return "\xE2\x80\x9E" + text + "\xE2\x80\x9C"; // „...“
    return text;
}

std::string StackState(const char* name, const std::vector<std::string>& bottomFirst) {
    std::string s = std::string(name) + " danach ";
    if (bottomFirst.empty())
        return s + "leer";
    s += "von unten:";
    // With 3 lying on top of 5 this reads "von unten: 5 3".
    for (const auto& text : bottomFirst)
        s += " " + Operand(text);
    return s;
}

std::string Term(const TStep& step) {
    return Operand(step.Left) + " " + step.Op + " " + Operand(step.Right);
}

} // namespace

bool TStep::Wrapped() const {
    // Compares decimal texts, so Result must be a plainly formatted number: 40000 against "-25536"
    // counts as wrapped. A missing Exact counts too.
    return Kind == TStepKind::Reduction && (!Exact || std::to_string(*Exact) != Result);
}

std::string StepText(const TStep& step) {
    switch (step.Kind) {
    case TStepKind::OperandPushed:
        return Operand(step.Text) + " auf den Operandenkeller";
    case TStepKind::InputLocked:
        return "Eingabe gesperrt, nichts auf den Operandenkeller";
    case TStepKind::OperatorPushed:
        return step.Text + " auf den Operatorenkeller";
    case TStepKind::Reduction: {
        std::string s = "Reduktion: " + Term(step);
        if (step.Exact)
            s += " = " + std::to_string(*step.Exact);
        // 200 * 200 gives "= 40000 (16-Bit-Überlauf: -25536)"; without Exact only the parenthesis
        // appears. The literal is split because the hex escape would otherwise swallow the "be" of
        // "berlauf".
        if (step.Wrapped())
            s += " (16-Bit-\xC3\x9C"
                 "berlauf: " +
                 step.Result + ")";
        return s + ", " + step.Result + " auf den Operandenkeller";
    }
    case TStepKind::ParenthesisClosed:
        return "( vom Operatorenkeller genommen";
    case TStepKind::NoOpenParenthesis:
        return "keine ( auf dem Operatorenkeller";
    case TStepKind::ParenthesisDropped:
        return "offene ( vom Operatorenkeller genommen";
    case TStepKind::ParenthesisValue:
        return "Eingabe zeigt den Klammerwert " + Operand(step.Text) + " und ist gesperrt";
    case TStepKind::ResultTaken:
        return "Ergebnis " + Operand(step.Text) + " vom Operandenkeller in die Eingabe";
    case TStepKind::InputCleared:
        return "Eingabe auf 0, die Keller bleiben";
    case TStepKind::StacksCleared:
        return "Eingabe auf 0, beide Keller geleert";
    case TStepKind::Failure: {
        // An empty Op means no reduction was under way, so there is no term to name.
        std::string s = step.Op.empty() ? "Fehler: " : "Fehler bei " + Term(step) + ": ";
        return s + step.Message + "; " + StackState("Operandenkeller", step.Odk) + "; " +
               StackState("Operatorenkeller", step.Otk);
    }
    }
    return {};
}

std::string KeyHead(const TKeyRecord& record) {
    return "Taste \xE2\x80\x9E" + record.Key + "\xE2\x80\x9C:";
}

std::string KeySteps(const TKeyRecord& record) {
    std::string steps;
    for (const auto& step : record.Steps)
        steps += (steps.empty() ? "" : "; ") + StepText(step);
    return steps;
}

std::string KeyLine(const TKeyRecord& record) {
    return KeyHead(record) + " " + KeySteps(record);
}

void TProtocol::BeginKey(std::string_view key) {
    FRecords.push_back({std::string(key), key == "C" || key == "CE", {}});
}

void TProtocol::Add(TStep step) {
    // A step arriving before any key gets a record with an empty key, since back() on an empty
    // vector is undefined.
    if (FRecords.empty())
        FRecords.push_back({});
    FRecords.back().Steps.push_back(std::move(step));
}

std::vector<std::string> TProtocol::LinesFrom(std::size_t record) const {
    std::vector<std::string> lines;
    for (std::size_t i = record; i < FRecords.size(); ++i) {
        // Tests the absolute index, so lines fetched from a later record still begin with the
        // separating empty line and can be appended to those before.
        if (FRecords[i].StartsSection && i > 0)
            lines.emplace_back();
        lines.push_back(KeyLine(FRecords[i]));
    }
    return lines;
}

std::string TProtocol::Text() const {
    std::string text;
    for (const auto& line : LinesFrom(0))
        text += line + "\n";
    return text;
}
