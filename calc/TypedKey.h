#pragma once

#include <optional>
#include <string_view>

// The input field as a typed character finds it.
struct TFieldState {
    std::string_view Text;
    bool Enabled = true;
    bool WholeTextSelected = false;
};

// Whether the field holds the beginning of a number only: nothing, a lone sign, or a text that
// the next character typed replaces.
bool AwaitsNumber(const TFieldState& field);

// The calculator key a character typed at the input field stands for: "+", "--", "*", "div",
// "^", "(", ")" or "="; none when the character is text for the field. "+" and "-" are the
// number's sign while the field awaits a number, and operator keys otherwise.
std::optional<std::string_view> TypedKey(char ch, const TFieldState& field);
