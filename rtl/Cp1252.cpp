/*
 * Converts text between Windows-1252 and UTF-8, replacing what has no counterpart instead of
 * reporting it. Bytes below 0x80 and from 0xA0 up equal their code points, so only the 32 between
 * need the table, which is indexed for decoding and searched for encoding. The assertions make
 * sure that the string types do not turn into each other implicitly, so mixing the encodings by
 * accident does not compile.
 */
#include "rtl/Cp1252.h"

#include <type_traits>

// The two encodings meet only where one is converted into the other.
static_assert(!std::is_convertible_v<std::string, TCp1252String> &&
              !std::is_convertible_v<TCp1252String, std::string> &&
              !std::is_convertible_v<const char*, TCp1252View> &&
              !std::is_convertible_v<std::string_view, TCp1252View> &&
              !std::is_convertible_v<TCp1252View, std::string_view>);

#include <array>
#include <cstdint>

namespace {

// Code points of bytes 0x80..0x9F; 0 marks an unassigned byte.
constexpr std::array<char32_t, 32> High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00FC, for example, gives 0xC0 | 3 = 0xC3 and 0x80 | 0x3C = 0xBC.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The byte of a character, or 0 for none (U+0000 is byte 0 and handled by the caller).
int ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] != 0 && High[i] == cp)
            return static_cast<int>(0x80 + i);
    return 0;
}

char EncodeOne(char32_t cp) {
    // ByteOf returns 0 both for U+0000 and for no match; testing cp tells the two apart.
    const int b = ByteOf(cp);
    return b != 0 || cp == 0 ? static_cast<char>(b) : '?';
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char ch : bytes) {
        // Plain char may be signed: 0xFC would then be -4 and pass the test for ASCII below.
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            AppendUtf8(out, High[b - 0x80] != 0 ? High[b - 0x80] : char32_t{0xFFFD});
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        int extra;
        char32_t cp;
        if (b < 0x80) {
            extra = 0;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A continuation byte without a lead byte, or a byte from 0xF8 up, cannot start a
            // character.
            out += '?';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // Tested before the loop, so that a sequence cut off by the end of the text is not read
        // past it: a lone 0xC3 as the last byte fails here.
        bool ok = j + static_cast<std::size_t>(extra) <= utf8.size();
        for (int k = 0; ok && k < extra; ++k, ++j) {
            const auto c = static_cast<std::uint8_t>(utf8[j]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Just one byte is skipped, not the length the lead byte announced, so 0xC3 0x41 becomes
        // "?A" and the A is kept.
        if (!ok) {
            out += '?';
            ++i; // resynchronise on the next byte
            continue;
        }
        out += EncodeOne(cp);
        i = j;
    }
    return out;
}

bool Cp1252CanHold(char32_t cp) {
    return cp == 0 || ByteOf(cp) != 0;
}
