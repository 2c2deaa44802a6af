#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One elementary step of the two-stack evaluation, as the calculator carries it out. Operand
// texts are Windows-1252 as they lie on the stacks; messages are UTF-8.
enum class TStepKind {
    OperandPushed,     // Text: the input field's text, onto the operand stack
    InputLocked,       // the disabled input field holds a value already on the operand stack
    OperatorPushed,    // Text: the key's caption or "(", onto the operator stack
    Reduction,         // Op, Left, Right taken off the stacks; Result pushed onto the operand stack
    ParenthesisClosed, // ")" took its "(" off the operator stack
    NoOpenParenthesis, // ")" emptied the operator stack without finding a "("
    ParenthesisDropped, // "=" took an unclosed "(" off the operator stack
    ParenthesisValue,   // Text: the value of the closed parenthesis, shown in the locked input
    ResultTaken,        // "=": Text taken off the operand stack into the input field
    InputCleared,       // "C": the input field back to "0", the stacks stay
    StacksCleared,      // "CE": the input field back to "0", both stacks new and empty
    Failure,            // Message; the failed reduction's Op, Left, Right when there was one;
                        // Odk and Otk, bottom first, as the failure left them
};

struct TStep {
    TStepKind Kind{};
    std::string Text{};
    std::string Op{};
    std::string Left{};
    std::string Right{};
    // The exact value of a reduction before it is cut to 16 bits; none when it lies beyond
    // 64 bits (only a power gets there).
    std::optional<std::int64_t> Exact{};
    std::string Result{};
    std::string Message{};
    std::vector<std::string> Odk{};
    std::vector<std::string> Otk{};

    // A reduction whose exact value does not fit 16 bits and was cut.
    bool Wrapped() const;
    bool operator==(const TStep&) const = default;
};

// The steps one key caused. A "C" or "CE" starts a new section of the protocol.
struct TKeyRecord {
    std::string Key;
    bool StartsSection = false;
    std::vector<TStep> Steps;
};

// The plain German wording of a step and of a key's line: its head naming the key, then its
// steps in order.
std::string StepText(const TStep& step);
std::string KeyHead(const TKeyRecord& record);
std::string KeySteps(const TKeyRecord& record);
std::string KeyLine(const TKeyRecord& record);

// The step protocol of a calculator session: one record per key, in the order they were pressed.
class TProtocol {
public:
    void BeginKey(std::string_view key);
    // Adds a step to the key begun last.
    void Add(TStep step);
    void Clear() { FRecords.clear(); }

    const std::vector<TKeyRecord>& Records() const { return FRecords; }
    // The lines of the records from the given one on, as Text shows them: an empty line before
    // each record that starts a section, except at the very beginning.
    std::vector<std::string> LinesFrom(std::size_t record) const;
    // The whole protocol, UTF-8, each line ended by "\n".
    std::string Text() const;

private:
    std::vector<TKeyRecord> FRecords;
};
