/*
 * Runs one table of texts through both forms of the conversion: TryStrToInt returns the value or
 * nullopt, StrToInt the same value or throws a TRtlError. Two further tests check the kind and the
 * UTF-8 wording of that error.
 */
#include "rtl/StrToInt.h"
#include "rtl/RtlError.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
    const char* Text;
    std::optional<std::int32_t> Expected;
};

// Leading blanks and one sign are accepted, but no tab, no trailing blank and no blank after the
// sign. Hexadecimal digits give a 32-bit pattern read as signed, so $FFFFFFFF is -1. Leading zeros
// do not count: $00000000F is 15, while $000100000000 needs 33 bits and fails. The smallest value
// is written as a subtraction because 2147483648 does not fit an int.
const TCase Cases[] = {
    {"0", 0},
    {"7", 7},
    {"   7", 7},
    {"+12", 12},
    {"-1", -1},
    {"  -15", -15},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$0", 0},
    {"$1F", 31},
    {"$ff", 255},
    {"-$10", -16},
    {"$7FFFFFFF", 2147483647},
    {"$FFFFFFFF", -1},
    {"$123456789", std::nullopt},
    {"$", std::nullopt},
    {"$G", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"7 ", std::nullopt},
    {"- 7", std::nullopt},
    {"1e3", std::nullopt},
    {"yes", std::nullopt},
    {"0x10", std::nullopt},
    {"\t7", std::nullopt},
    {"12a", std::nullopt},
    {"-0", 0},
    {"000000000000000000007", 7},
    {" $A", 10},
    {"+$10", 16},
    {"$-1", std::nullopt},
    {"$80000000", -2147483647 - 1},
    {"$00000000F", 15},
    {"$0000000001", 1},
    {"-$00000000000001", -1},
    {"$000000000", 0},
    {"$000100000000", std::nullopt},
};

TEST(StrToInt, TableOfCases) {
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TryStrToInt(c.Text), c.Expected);
        if (c.Expected) {
            EXPECT_EQ(StrToInt(c.Text), *c.Expected);
        } else {
            EXPECT_THROW(StrToInt(c.Text), TRtlError);
        }
    }
}

TEST(StrToInt, ErrorNamesTheTextInQuotes) {
    try {
        StrToInt("yes");
        // Without this a call that does not throw would pass, since the checks stand in the
        // handler.
        FAIL();
    } catch (const TRtlError& e) {
        EXPECT_EQ(e.Kind, TRtlError::TKind::Convert);
        EXPECT_STREQ(e.what(), "'yes' ist kein g\xC3\xBCltiger Integerwert");
    }
    try {
        StrToInt("");
        FAIL();
    } catch (const TRtlError& e) {
        EXPECT_STREQ(e.what(), "'' ist kein g\xC3\xBCltiger Integerwert");
    }
}

TEST(StrToInt, ErrorShowsWindows1252TextAsUtf8) {
    try {
        // One byte in Windows-1252, two bytes (C3 A4) in the message.
        StrToInt("\xE4");
        FAIL();
    } catch (const TRtlError& e) {
        EXPECT_STREQ(e.what(), "'\xC3\xA4' ist kein g\xC3\xBCltiger Integerwert");
    }
}

} // namespace
