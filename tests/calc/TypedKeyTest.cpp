#include "calc/TypedKey.h"

#include <gtest/gtest.h>

namespace {

struct TTypedCase {
    char Ch;
    const char* Text;
    bool Enabled;
    bool WholeTextSelected;
    const char* Key; // nullptr: typed into the field
};

std::ostream& operator<<(std::ostream& os, const TTypedCase& c) {
    return os << "'" << c.Ch << "' at \"" << c.Text << "\"" << (c.Enabled ? "" : " disabled")
              << (c.WholeTextSelected ? " selected" : "");
}

class TypedKeyTest : public testing::TestWithParam<TTypedCase> {};

TEST_P(TypedKeyTest, SignOrKey) {
    const TTypedCase& c = GetParam();
    const auto key = TypedKey(c.Ch, {c.Text, c.Enabled, c.WholeTextSelected});
    if (c.Key == nullptr)
        EXPECT_EQ(key, std::nullopt);
    else
        EXPECT_EQ(key, c.Key);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedKeyTest,
    testing::Values(
        // A sign while the field awaits a number.
        TTypedCase{'-', "", true, false, nullptr}, TTypedCase{'+', "  ", true, false, nullptr},
        TTypedCase{'-', "-", true, false, nullptr}, TTypedCase{'+', " +", true, false, nullptr},
        TTypedCase{'-', "12", true, true, nullptr}, TTypedCase{'+', "0", true, true, nullptr},
        // An operator once it holds one, or when it is locked after ")".
        TTypedCase{'-', "12", true, false, "--"}, TTypedCase{'+', "-1", true, false, "+"},
        TTypedCase{'+', "$", true, false, "+"}, TTypedCase{'-', "", false, false, "--"},
        TTypedCase{'+', "7", false, true, "+"},
        // The other keys whatever the field holds; digits and letters are text.
        TTypedCase{'*', "", true, true, "*"}, TTypedCase{'/', "4", true, false, "div"},
        TTypedCase{'^', "4", true, false, "^"}, TTypedCase{'(', "", true, true, "("},
        TTypedCase{')', "4", false, false, ")"}, TTypedCase{'=', "-", true, false, "="},
        TTypedCase{'5', "", true, true, nullptr}, TTypedCase{'x', "4", true, false, nullptr},
        TTypedCase{'$', "", true, true, nullptr}));

} // namespace
