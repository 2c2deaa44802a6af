// Checks the run time's text-to-integer conversion against a plain reference built on strtoll
// and strtoul, which only ever see a copy of the text already checked to be digits.
#include "rtl/StrToInt.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

bool AllOf(const std::string& s, bool (*pred)(char)) {
    for (const char c : s)
        if (!pred(c))
            return false;
    return true;
}

bool IsDec(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDec(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::optional<std::int32_t> Reference(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && text[i] == '$') {
        const std::string digits = text.substr(i + 1);
        // Leading zeros do not count towards the eight digits of a 32-bit pattern.
        const std::size_t first = digits.find_first_not_of('0');
        const std::size_t significant = first == std::string::npos ? 0 : digits.size() - first;
        if (digits.empty() || significant > 8 || !AllOf(digits, IsHex))
            return std::nullopt;
        const auto pattern = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    const std::string digits = text.substr(i);
    if (digits.empty() || !AllOf(digits, IsDec))
        return std::nullopt;
    const std::string signedDigits = (negative ? "-" : "") + digits;
    errno = 0;
    const long long v = std::strtoll(signedDigits.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (TryStrToInt(text) != Reference(text))
        std::abort();
    return 0;
}
