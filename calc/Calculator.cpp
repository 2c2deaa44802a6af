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

std::optional<std::int64_t> ExactPower(std::int32_t base, std::int32_t exponent) {
    if (exponent <= 0)
        return 1;
    if (base == 0 || base == 1)
        return base;
    if (base == -1)
        return exponent % 2 == 0 ? 1 : -1;
    // |base| >= 2: the value leaves 64 bits within 63 factors, so the loop stays short.
    std::int64_t value = 1;
    for (std::int32_t e = 0; e < exponent; ++e)
        if (__builtin_mul_overflow(value, std::int64_t(base), &value))
            return std::nullopt;
    return value;
}

TOutcome Evaluate(std::string_view op, std::string_view leftText, std::string_view rightText) {
    const std::int64_t right = StrToInt(rightText);
    const char kind = op.empty() ? '\0' : op.front();
    if (kind == '^') {
        if (right <= 0)
            return {1, 1};
        const std::int32_t left = StrToInt(leftText);
        const auto exponent = static_cast<std::int32_t>(right);
        return {ExactPower(left, exponent), Power16(left, exponent)};
    }
    const std::int64_t left = StrToInt(leftText);
    std::int64_t exact = 0;
    switch (kind) {
    case '+':
        exact = left + right;
        break;
    case '-':
        exact = left - right;
        break;
    case '*':
        exact = left * right;
        break;
    case 'd':
        if (right == 0)
            throw TRtlError::DivByZero();
        // 64 bits, so that -2147483648 div -1 does not overflow; C++ truncates toward zero.
        exact = left / right;
        break;
    default:
        throw std::invalid_argument("unknown operator");
    }
    return {exact, CutTo16Bits(exact)};
}

namespace {

std::vector<std::string> BottomFirst(const TStringStack& stack) {
    std::vector<std::string> texts = stack.Contents();
    return {texts.rbegin(), texts.rend()};
}

} // namespace

TCalculator::TCalculator(TInputField& input, TCellGrid& odkGrid, TCellGrid& otkGrid)
    : FInput(input), FOdkGrid(odkGrid), FOtkGrid(otkGrid), FOdk(std::make_unique<TStringStack>()),
      FOtk(std::make_unique<TStringStack>()) {
    ShowStacks();
}

template <class TAction> void TCalculator::Key(std::string_view key, TAction&& action) {
    FProtocol.BeginKey(key);
    FFailing.reset();
    FInKey = true;
    struct TShowWhenOver {
        TCalculator& Calculator;
        ~TShowWhenOver() {
            Calculator.FInKey = false;
            Calculator.FOdkGrid.Flush();
            Calculator.FOtkGrid.Flush();
        }
    } showWhenOver{*this};
    try {
        action();
    } catch (const TRtlError& e) {
        TStep failure = FFailing.value_or(TStep{});
        failure.Kind = TStepKind::Failure;
        failure.Message = e.what();
        failure.Odk = BottomFirst(*FOdk);
        failure.Otk = BottomFirst(*FOtk);
        FProtocol.Add(std::move(failure));
        FFailing.reset();
        throw;
    }
}

void TCalculator::Record(TStepKind kind, std::string text) {
    FProtocol.Add({.Kind = kind, .Text = std::move(text)});
}

void TCalculator::ShowStacks() {
    FOdk->ShowInGrid(FOdkGrid);
    FOtk->ShowInGrid(FOtkGrid);
    if (!FInKey) {
        FOdkGrid.Flush();
        FOtkGrid.Flush();
    }
}

void TCalculator::PushInputIfEnabled() {
    if (!FInput.Enabled()) {
        Record(TStepKind::InputLocked);
        return;
    }
    const std::string text = FInput.Text();
    FOdk->Push(text);
    Record(TStepKind::OperandPushed, text);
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
        TStep step{.Kind = TStepKind::Reduction, .Op = FOtk->Top()};
        FOtk->Pop();
        step.Right = FOdk->Top();
        FOdk->Pop();
        step.Left = FOdk->Top();
        FOdk->Pop();
        FFailing = step;
        const TOutcome outcome = Evaluate(step.Op, step.Left, step.Right);
        FFailing.reset();
        step.Exact = outcome.Exact;
        step.Result = std::to_string(outcome.Result);
        FOdk->Push(step.Result);
        FProtocol.Add(std::move(step));
    }
    ShowStacks();
}

void TCalculator::PressOperator(std::string_view op) {
    if (!IsOperatorCaption(op))
        throw std::invalid_argument("not an operator key");
    Key(op, [&] {
        PushInputIfEnabled();
        const int priority = Priority(op);
        while (!FOtk->IsEmpty() && Priority(FOtk->Top()) >= priority)
            Reduce();
        FInput.SetText(TopOperand());
        FInput.SetEnabled(true);
        FInput.SelectAllAndFocus();
        FOtk->Push(op);
        Record(TStepKind::OperatorPushed, std::string(op));
        ShowStacks();
    });
}

void TCalculator::PressOpenParenthesis() {
    Key(OpenParenthesis, [&] {
        FInput.SetEnabled(true);
        FInput.SelectAllAndFocus();
        FOtk->Push(OpenParenthesis);
        Record(TStepKind::OperatorPushed, std::string(OpenParenthesis));
        ShowStacks();
    });
}

void TCalculator::PressCloseParenthesis() {
    Key(")", [&] {
        PushInputIfEnabled();
        // Without a "(" on OTK the loop ends once OTK is empty: the key then closes everything
        // that was open and shows the value so far, like a ")" matching an implied "(" at the
        // start.
        while (!FOtk->IsEmpty() && FOtk->Top() != OpenParenthesis)
            Reduce();
        if (FOtk->IsEmpty()) {
            Record(TStepKind::NoOpenParenthesis);
        } else {
            FOtk->Pop();
            Record(TStepKind::ParenthesisClosed);
        }
        const std::string value = TopOperand();
        FInput.SetText(value);
        FInput.SetEnabled(false);
        Record(TStepKind::ParenthesisValue, value);
        ShowStacks();
    });
}

void TCalculator::PressEquals() {
    Key("=", [&] {
        PushInputIfEnabled();
        // An unclosed "(" cannot be reduced past; "=" closes it, so that it still gives a result.
        while (!FOtk->IsEmpty()) {
            if (FOtk->Top() == OpenParenthesis) {
                FOtk->Pop();
                Record(TStepKind::ParenthesisDropped);
            } else {
                Reduce();
            }
        }
        const std::string result = TopOperand();
        FInput.SetText(result);
        FInput.SetEnabled(true);
        FOdk->Pop();
        Record(TStepKind::ResultTaken, result);
        ShowStacks();
    });
}

void TCalculator::PressClear() {
    Key("C", [&] {
        FInput.SetText("0");
        FInput.SetEnabled(true);
        FInput.SelectAll();
        Record(TStepKind::InputCleared);
        ShowStacks();
    });
}

void TCalculator::PressClearAll() {
    Key("CE", [&] {
        FInput.SetText("0");
        FInput.SetEnabled(true);
        FInput.SelectAll();
        FOdk = std::make_unique<TStringStack>();
        FOtk = std::make_unique<TStringStack>();
        Record(TStepKind::StacksCleared);
        ShowStacks();
    });
}
