#include "calc/Calculator.h"

#include "rtl/RtlError.h"
#include "rtl/StrToInt.h"

#include <stdexcept>

namespace {

// Operands go missing only after an earlier failure has taken them off ODK, and then the input
// field may be disabled, so that nothing refills the stack. The user is told instead of being
// given a made-up value; pressing "C" or "CE" recovers.
TRtlError TooFewOperands() {
    return TRtlError(TRtlError::TKind::Invalid, "Zu wenige Operanden im Operandenkeller");
}

bool IsOperatorCaption(std::string_view op) {
    return op == "+" || op == "--" || op == "*" || op == "div" || op == "^";
}

} // namespace

int Priority(std::string_view op) {
    if (op.empty())
        return 0;
    switch (op.front()) {
    case '+':
    case '-':
        return 1;
    case '*':
    case 'd':
        return 2;
    case '^':
        return 3;
    default: // "("
        return 0;
    }
}

std::int16_t CutTo16Bits(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

std::int16_t Power16(std::int32_t base, std::int32_t exponent) {
    // Square and multiply modulo 2^16: the low 16 bits of a product depend only on the low 16
    // bits of its factors, so this equals multiplying exponent times and is fast for any exponent.
    std::uint32_t result = 1;
    std::uint32_t factor = static_cast<std::uint32_t>(base) & 0xFFFFu;
    for (std::int32_t e = exponent; e > 0; e >>= 1) {
        if (e & 1)
            result = (result * factor) & 0xFFFFu;
        factor = (factor * factor) & 0xFFFFu;
    }
    return CutTo16Bits(result);
}

std::string ApplyOperator(std::string_view op, std::string_view leftText,
                          std::string_view rightText) {
    const std::int64_t right = StrToInt(rightText);
    std::int16_t result = 1;
    const char kind = op.empty() ? '\0' : op.front();
    if (kind == '^') {
        if (right > 0)
            result = Power16(StrToInt(leftText), static_cast<std::int32_t>(right));
    } else {
        const std::int64_t left = StrToInt(leftText);
        switch (kind) {
        case '+':
            result = CutTo16Bits(left + right);
            break;
        case '-':
            result = CutTo16Bits(left - right);
            break;
        case '*':
            result = CutTo16Bits(left * right);
            break;
        case 'd':
            if (right == 0)
                throw TRtlError::DivByZero();
            // 64 bits, so that -2147483648 div -1 does not overflow; C++ truncates toward zero.
            result = CutTo16Bits(left / right);
            break;
        default:
            throw std::invalid_argument("unknown operator");
        }
    }
    return std::to_string(result);
}

TCalculator::TCalculator(TInputField& input, TCellGrid& odkGrid, TCellGrid& otkGrid)
    : FInput(input), FOdkGrid(odkGrid), FOtkGrid(otkGrid), FOdk(std::make_unique<TStringStack>()),
      FOtk(std::make_unique<TStringStack>()) {
    ShowStacks();
}

void TCalculator::ShowStacks() {
    FOdk->ShowInGrid(FOdkGrid);
    FOtk->ShowInGrid(FOtkGrid);
}

void TCalculator::PushInputIfEnabled() {
    if (FInput.Enabled())
        FOdk->Push(FInput.Text());
}

std::string TCalculator::TopOperand() const {
    if (FOdk->IsEmpty())
        throw TooFewOperands();
    return FOdk->Top();
}

void TCalculator::Reduce() {
    if (!FOtk->IsEmpty() && FOtk->Top() != OpenParenthesis) {
        // Checked before anything is taken, so that the operator and the one operand stay and a
        // further operand (after "C") lets the calculation go on.
        if (FOdk->Count() < 2)
            throw TooFewOperands();
        const std::string op = FOtk->Top();
        FOtk->Pop();
        const std::string right = FOdk->Top();
        FOdk->Pop();
        const std::string left = FOdk->Top();
        FOdk->Pop();
        FOdk->Push(ApplyOperator(op, left, right));
    }
    ShowStacks();
}

void TCalculator::PressOperator(std::string_view op) {
    if (!IsOperatorCaption(op))
        throw std::invalid_argument("not an operator key");
    PushInputIfEnabled();
    const int priority = Priority(op);
    while (!FOtk->IsEmpty() && Priority(FOtk->Top()) >= priority)
        Reduce();
    FInput.SetText(TopOperand());
    FInput.SetEnabled(true);
    FInput.SelectAllAndFocus();
    FOtk->Push(op);
    ShowStacks();
}

void TCalculator::PressOpenParenthesis() {
    FInput.SetEnabled(true);
    FInput.SelectAllAndFocus();
    FOtk->Push(OpenParenthesis);
    ShowStacks();
}

void TCalculator::PressCloseParenthesis() {
    PushInputIfEnabled();
    // Without a "(" on OTK the loop ends once OTK is empty: the key then closes everything that
    // was open and shows the value so far, like a ")" matching an implied "(" at the start.
    while (!FOtk->IsEmpty() && FOtk->Top() != OpenParenthesis)
        Reduce();
    FOtk->Pop();
    FInput.SetText(TopOperand());
    FInput.SetEnabled(false);
    ShowStacks();
}

void TCalculator::PressEquals() {
    PushInputIfEnabled();
    // An unclosed "(" cannot be reduced past; "=" closes it, so that it still gives a result.
    while (!FOtk->IsEmpty()) {
        if (FOtk->Top() == OpenParenthesis)
            FOtk->Pop();
        else
            Reduce();
    }
    FInput.SetText(TopOperand());
    FInput.SetEnabled(true);
    FOdk->Pop();
    ShowStacks();
}

void TCalculator::PressClear() {
    FInput.SetText("0");
    FInput.SetEnabled(true);
    FInput.SelectAll();
    ShowStacks();
}

void TCalculator::PressClearAll() {
    FInput.SetText("0");
    FInput.SetEnabled(true);
    FInput.SelectAll();
    FOdk = std::make_unique<TStringStack>();
    FOtk = std::make_unique<TStringStack>();
    ShowStacks();
}
