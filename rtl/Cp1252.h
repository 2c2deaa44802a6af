#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Windows-1252 <-> UTF-8. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in the code
// page and decode to U+FFFD; a character the code page cannot hold, or a broken UTF-8 sequence,
// encodes as "?".
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);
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
