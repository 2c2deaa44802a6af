#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Text to integer as the run time reads numbers: leading blanks, an optional sign, then decimal
// digits or "$" with one to eight hexadecimal digits (leading zeros aside), and nothing after.
// Decimal values must fit a signed 32-bit integer; eight hex digits are taken as a 32-bit pattern
// ("$FFFFFFFF" is -1).
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt, but a text that fails throws the conversion error naming it.
std::int32_t StrToInt(std::string_view text);
