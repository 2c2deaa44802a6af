/*
 * Checks password comparison for the two stored forms, plain text and the digest SetPassword
 * writes, which the prefix $argon2id$ tells apart. A damaged digest has to match nothing.
 */
#include "settings/Password.h"

#include <gtest/gtest.h>

#include <string>

TEST(Password, PlainForm) {
    struct TCase {
        const char* Stored;
        const char* Entered;
        bool Matches;
    };
    // An empty stored password accepts just the empty entry, and plain text is compared exactly:
    // case, length and trailing blanks all count.
    const TCase cases[] = {
        {"", "", true},
        {"", " ", false},
        {"", "x", false},
        {"Geheim", "Geheim", true},
        {"Geheim", "geheim", false},
        {"Geheim", "Geheim ", false},
        {"Geheim", "Gehei", false},
        {"K\xE4se", "K\xE4se", true},
        {"K\xE4se", "K\xC4se", false},
        {"$argon2i$nicht-id", "$argon2i$nicht-id", true}, // another prefix is plain text
    };
    for (const TCase& c : cases) {
        TSettings s;
        s.Password = c.Stored;
        EXPECT_EQ(CheckPassword(s, c.Entered), c.Matches) << c.Stored << " / " << c.Entered;
    }
}

TEST(Password, DigestForm) {
    TSettings s;
    SetPassword(s, "Gr\xFC\xDF Gott");
    EXPECT_TRUE(s.Password.starts_with("$argon2id$"));
    EXPECT_LE(s.Password.size(), 255u);
    EXPECT_EQ(s.Password.find("Gr\xFC\xDF"), std::string::npos);
    EXPECT_TRUE(CheckPassword(s, "Gr\xFC\xDF Gott"));
    EXPECT_FALSE(CheckPassword(s, "gr\xFC\xDF gott"));
    EXPECT_FALSE(CheckPassword(s, ""));
    EXPECT_FALSE(CheckPassword(s, s.Password)); // the digest is not the password

    // The same password gives two different digests, so stored values cannot be compared to find
    // out whether two passwords agree; CheckPassword has to do it.
    TSettings again;
    SetPassword(again, "Gr\xFC\xDF Gott");
    EXPECT_NE(again.Password, s.Password); // fresh salt

    TSettings empty;
    SetPassword(empty, "");
    EXPECT_TRUE(CheckPassword(empty, ""));
    EXPECT_FALSE(CheckPassword(empty, "x"));
}

TEST(Password, BrokenDigestMatchesNothing) {
    TSettings s;
    // The prefix alone makes these digests. Falling back to plain comparison when they cannot be
    // read would make the stored text its own password.
    for (const char* stored : {"$argon2id$", "$argon2id$v=19$m=65536,t=2,p=1$kaputt"}) {
        s.Password = stored;
        EXPECT_FALSE(CheckPassword(s, ""));
        EXPECT_FALSE(CheckPassword(s, stored));
    }
}
