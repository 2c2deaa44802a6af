#pragma once

#include "calc/BufferedGrid.h"
#include "calc/Protocol.h"
#include "calc/StringStack.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The input field as the key actions use it. Texts are Windows-1252.
class TInputField {
public:
    virtual ~TInputField() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Selects the whole text and gives the field the focus, so that typing replaces it.
    virtual void SelectAllAndFocus() = 0;
    // Selects the whole text and leaves the focus where it is.
    virtual void SelectAll() = 0;
};

// Binding strength by the operator's first character: "(" 0, "+" "-" 1, "*" "d" 2, "^" 3.
int Priority(std::string_view op);

// The low 16 bits of a value, read as two's complement.
std::int16_t CutTo16Bits(std::int64_t value);

// base to the power exponent in 16 bits; an exponent of 0 or below gives 1.
std::int16_t Power16(std::int32_t base, std::int32_t exponent);

// base to the power exponent exactly; none when the value does not fit 64 bits.
std::optional<std::int64_t> ExactPower(std::int32_t base, std::int32_t exponent);

// What one operator makes of its operands: the value before and after the cut to 16 bits.
struct TOutcome {
    std::optional<std::int64_t> Exact; // none for a power beyond 64 bits
    std::int16_t Result;
};

// Applies op to the operand texts. The right text is converted first, the left one not at all
// for "^" with an exponent of 0 or below. Throws the conversion error or "Division durch Null".
TOutcome Evaluate(std::string_view op, std::string_view leftText, std::string_view rightText);

// The two-stack evaluator behind the calculator's keys: the operand stack ODK holds numbers as
// texts, the operator stack OTK the captions of the pressed keys. Every key action ends by showing
// both stacks. A failing step throws TRtlError and ends the action there: what it has taken off
// the stacks stays off, and the grids keep what they showed last. Every key and each of its
// steps, a failure included, is recorded in the protocol.
class TCalculator {
public:
    static constexpr std::string_view OpenParenthesis = "(";

    // Creates both stacks empty and shows them.
    TCalculator(TInputField& input, TCellGrid& odkGrid, TCellGrid& otkGrid);

    // One of "+", "--", "*", "div", "^".
    void PressOperator(std::string_view op);
    void PressOpenParenthesis();
    void PressCloseParenthesis();
    void PressEquals();
    // "C": the input back to "0", selected so that the next number typed replaces it; the stacks
    // stay.
    void PressClear();
    // "CE": as "C", and both stacks new and empty.
    void PressClearAll();

    void ShowStacks();

    const TStringStack& ODK() const { return *FOdk; }
    const TStringStack& OTK() const { return *FOtk; }
    const TProtocol& Protocol() const { return FProtocol; }
    void ClearProtocol() { FProtocol.Clear(); }

private:
    // Runs one key's action as a record of the protocol; a failure is recorded with the stacks
    // it left and then passed on. Either way the grids then show what the action showed last.
    template <class TAction> void Key(std::string_view key, TAction&& action);
    // One evaluation step: applies the top operator of OTK to the two top operands of ODK.
    // Does nothing when OTK is empty or holds "(" on top.
    void Reduce();
    void PushInputIfEnabled();
    void Record(TStepKind kind, std::string text = {});
    // The top of ODK; fails with a message instead of reading an empty stack.
    std::string TopOperand() const;

    TInputField& FInput;
    // The grids as the key's steps show them; the real grids follow when the key is over.
    TBufferedGrid FOdkGrid;
    TBufferedGrid FOtkGrid;
    bool FInKey = false;
    std::unique_ptr<TStringStack> FOdk;
    std::unique_ptr<TStringStack> FOtk;
    TProtocol FProtocol;
    // The reduction under way, named by a failure that ends it.
    std::optional<TStep> FFailing;
};
