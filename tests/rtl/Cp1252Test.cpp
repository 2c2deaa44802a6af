#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryAssignedByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b <= 0xFF; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

struct TCase {
    const char* Cp1252;
    const char* Utf8;
};

// Both directions.
const TCase Pairs[] = {
    {"", ""},
    {"Baum", "Baum"},
    {"L\xF6sche Blatt", "Lösche Blatt"},
    {"Bin\xE4rbaum \xDF", "Binärbaum ß"},
    {"\x80 \x9F \x8A", "€ Ÿ Š"},
    {"\xA0\xFF", "\u00A0ÿ"},
};

TEST(Cp1252, KnownTexts) {
    for (const TCase& c : Pairs) {
        SCOPED_TRACE(c.Utf8);
        EXPECT_EQ(Cp1252ToUtf8(c.Cp1252), c.Utf8);
        EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Cp1252);
    }
}

TEST(Cp1252, UnassignedBytesDecodeToTheReplacementCharacter) {
    EXPECT_EQ(Cp1252ToUtf8("a\x81z\x9D"), "a\uFFFDz\uFFFD");
}

// One way: what the code page cannot hold, or what is not UTF-8, becomes "?".
const TCase Unencodable[] = {
    {"?", "Ł"},          // Latin, but not in the code page
    {"a?b", "a中b"},     // three bytes
    {"?", "\U0001F600"}, // four bytes
    {"?", "\uFFFD"},     // the replacement character itself
    {"?", "\xC3"},       // sequence cut short at the end
    {"?(", "\xC3("},     // continuation byte missing
    {"??", "\x80\xBF"},  // stray continuation bytes
    {"?x", "\xF8x"},     // no such lead byte
};

TEST(Cp1252, UnencodableCharactersBecomeQuestionMarks) {
    for (const TCase& c : Unencodable) {
        SCOPED_TRACE(c.Cp1252);
        EXPECT_EQ(Utf8ToCp1252(c.Utf8), c.Cp1252);
    }
}

TEST(Cp1252, CanHoldExactlyWhatEncodesToItsOwnByte) {
    struct THold {
        char32_t Cp;
        bool Held;
    };
    const THold Cases[] = {
        {U'\0', true},      {U'a', true},       {U'\u007F', true},      {U'\u00E4', true},
        {U'\u20AC', true},  {U'\u0178', true},  {U'\u0081', false},     {U'\u009D', false},
        {U'\u0141', false}, {U'\uFFFD', false}, {U'\U0001F600', false},
    };
    for (const THold& c : Cases)
        EXPECT_EQ(Cp1252CanHold(c.Cp), c.Held) << std::hex << static_cast<unsigned>(c.Cp);
}

TEST(Cp1252, CutTextCountsBytes) {
    EXPECT_EQ(CutText("ABCDEFGHIJKL", 10), "ABCDEFGHIJ");
    EXPECT_EQ(CutText("kurz", 10), "kurz");
    EXPECT_EQ(CutText("\xE4\xE4\xE4", 2), "\xE4\xE4");
}

} // namespace
