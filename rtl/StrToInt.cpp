/*
 * Parses text into a signed 32-bit integer in one pass from left to right: an index moves past
 * blanks, sign and an optional "$", and the digits after them must reach the end of the text. A
 * failed parse comes back as an empty optional, which the throwing variant turns into an
 * exception.
 */
#include "rtl/StrToInt.h"

#include "rtl/RtlError.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && text[i] == '$') {
        ++i;
        if (i == text.size())
            return std::nullopt;
        // Leading zeros do not count towards the eight digits, as they do not for decimals.
        while (i + 1 < text.size() && text[i] == '0')
            ++i;
        if (text.size() - i > 8)
            return std::nullopt;
        std::uint32_t value = 0;
        for (; i < text.size(); ++i) {
            const int d = HexDigit(text[i]);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        // Unsigned negation wraps modulo 2^32: "-$1" gives 0xFFFFFFFF, which is -1, and
        // "-$80000000" stays the minimum.
        if (negative)
            value = 0u - value;
        return static_cast<std::int32_t>(value);
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulate the magnitude in 64 bits; one more than INT32_MAX is allowed for the minimum.
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the value never passes 21474836489 and the 64-bit sum cannot
        // overflow, however long the text is.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Catches 2147483648 without a minus sign; with one it has become -2147483648, which fits.
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text) {
    if (auto v = TryStrToInt(text))
        return *v;
    throw TRtlError::Convert(text);
}
