#include "settings/OptionsFile.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr std::size_t NumberField = 3; // characters before "=" that hold the entry number
constexpr std::size_t FlagField = 3;   // characters after "=" that hold the flag

// Reads an option number or flag: leading blanks, an optional sign, decimal digits, nothing else.
// The fields are at most three characters wide, so the value cannot overflow.
std::optional<int> ReadSmallInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace

void ApplyOptionLine(std::string_view line, TOptionTable& options) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return;
    const std::size_t numberStart = eq >= NumberField ? eq - NumberField : 0;
    const std::optional<int> number = ReadSmallInt(line.substr(numberStart, eq - numberStart));
    if (!number || *number < 0 || *number >= OptionCount)
        return;
    const std::optional<int> flag = ReadSmallInt(line.substr(eq + 1, FlagField));

    TOptionEntry& entry = options[static_cast<std::size_t>(*number)];
    entry.Allowed = flag == 1 ? 1 : 0;
    // The caption is the first 20 characters; on a short line it never takes in the number field.
    entry.Caption = line.substr(0, std::min(CaptionLength, numberStart));
}

std::string FormatOptionLine(const TOptionEntry& entry, int number, int blanks) {
    std::string line(entry.Caption.View());
    line.resize(CaptionLength, ' ');
    line.append(static_cast<std::size_t>(std::max(blanks, 0)), ' ');
    line += std::to_string(number);
    line += entry.Allowed ? "= 1" : "= 0";
    return line;
}
