#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A text of at most N single-byte (Windows-1252) characters held in place: a length and N bytes.
// Longer input is cut to its first N characters.
template <std::size_t N> struct TShortString {
    std::uint8_t Length = 0;
    std::array<char, N> Chars{};

    TShortString() = default;
    TShortString(std::string_view s) { Assign(s); } // NOLINT: texts convert freely
    TShortString(const char* s) { Assign(s); }      // NOLINT

    void Assign(std::string_view s) {
        Length = static_cast<std::uint8_t>(std::min(s.size(), N));
        Chars.fill(0);
        std::memcpy(Chars.data(), s.data(), Length);
    }
    std::string_view View() const { return {Chars.data(), Length}; }
    std::string Str() const { return std::string(View()); }
    bool Empty() const { return Length == 0; }

    // Only the characters within the length count.
    friend bool operator==(const TShortString& a, const TShortString& b) {
        return a.View() == b.View();
    }
};
