#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// Windows-1252 texts have types of their own, so that they do not mix with the UTF-8 std::string
// of the widgets and the error texts: what crosses converts (Cp1252ToUtf8, Utf8ToCp1252Text).

// A Windows-1252 text held elsewhere, such as a literal: "R\xFCckg\xE4ngig"_cp1252.
class TCp1252View {
public:
    constexpr TCp1252View() = default;
    constexpr explicit TCp1252View(std::string_view bytes) : Text(bytes) {}

    constexpr std::string_view Bytes() const { return Text; }
    constexpr bool Empty() const { return Text.empty(); }
    constexpr std::size_t Size() const { return Text.size(); }

    friend constexpr bool operator==(TCp1252View, TCp1252View) = default;

private:
    std::string_view Text;
};

constexpr TCp1252View operator""_cp1252(const char* bytes, std::size_t size) {
    return TCp1252View(std::string_view(bytes, size));
}

// A Windows-1252 text of its own.
class TCp1252String {
public:
    TCp1252String() = default;
    explicit TCp1252String(std::string bytes) : Text(std::move(bytes)) {}
    TCp1252String(TCp1252View text) : Text(text.Bytes()) {}

    const std::string& Bytes() const { return Text; }
    bool Empty() const { return Text.empty(); }
    std::size_t Size() const { return Text.size(); }
    operator TCp1252View() const { return TCp1252View(Text); }

    TCp1252String& operator+=(TCp1252View more) {
        Text += more.Bytes();
        return *this;
    }
    friend TCp1252String operator+(TCp1252String a, TCp1252View b) { return std::move(a += b); }
    friend bool operator==(const TCp1252String&, const TCp1252String&) = default;

private:
    std::string Text;
};

// Windows-1252 <-> UTF-8. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code
// page and decode to U+FFFD; a character the code page cannot hold, or a broken UTF-8 sequence,
// encodes as "?".
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);
inline std::string Cp1252ToUtf8(TCp1252View text) {
    return Cp1252ToUtf8(text.Bytes());
}
inline TCp1252String Utf8ToCp1252Text(std::string_view utf8) {
    return TCp1252String(Utf8ToCp1252(utf8));
}
// Whether the code page has a byte for the character, so that it survives the way there and back.
bool Cp1252CanHold(char32_t cp);

// Cuts a Windows-1252 text to at most maxChars bytes (one byte per character).
inline std::string_view CutText(std::string_view bytes, std::size_t maxChars) {
    return bytes.substr(0, std::min(bytes.size(), maxChars));
}

// A text stored in one line of a file: a CR or LF in it would break the line, so it becomes a
// blank, as the input fields do with a pasted line break.
inline std::string OneLine(std::string_view bytes) {
    std::string s(bytes);
    std::replace_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return s;
}
