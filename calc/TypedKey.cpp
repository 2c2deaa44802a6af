/*
 * Decides whether a typed character acts as a calculator key or stays text for the input field,
 * which for "+" and "-" depends on the field's state.
 */
#include "calc/TypedKey.h"

bool AwaitsNumber(const TFieldState& field) {
    // A disabled field takes no number, so a sign is an operator there.
    if (!field.Enabled)
        return false;
    if (field.WholeTextSelected)
        return true;
    // Leading blanks are allowed before a number, so they do not make one.
    const std::size_t start = field.Text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return true;
    // " -" still awaits its digits, whereas after "-5" a further "-" yields "--".
    const std::string_view rest = field.Text.substr(start);
    return rest == "+" || rest == "-";
}

std::optional<std::string_view> TypedKey(char ch, const TFieldState& field) {
    switch (ch) {
    case '+':
        return AwaitsNumber(field) ? std::nullopt : std::optional<std::string_view>("+");
    case '-':
        return AwaitsNumber(field) ? std::nullopt : std::optional<std::string_view>("--");
    case '*':
        return "*";
    case '/':
        return "div";
    case '^':
        return "^";
    case '(':
        return "(";
    case ')':
        return ")";
    case '=':
        return "=";
    default:
        return std::nullopt;
    }
}
