#include "view/Contrast.h"

#include <gtest/gtest.h>

TEST(Contrast, RatiosOfKnownPairs) {
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x808080, 0x808080), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x767676, 0xFFFFFF), 4.54, 0.01);
    // Qt's disabled text on its disabled field, as the testers measured it.
    EXPECT_LT(ContrastRatio(0xC5C5C5, 0xEFEFEF), 1.6);
}

TEST(Contrast, ReadableOnKeepsAReadableColourAndMutesAnUnreadableOneOnlyAsFarAsNeeded) {
    EXPECT_EQ(ReadableOn(0xFFFFFF, 0x000000, 4.5), 0x000000u);
    EXPECT_EQ(ReadableOn(0xEFEFEF, 0x202020, 4.5), 0x202020u);
    for (const unsigned background : {0xEFEFEFu, 0xFFFFFFu, 0x808080u, 0xFF0000u}) {
        const TRgb c = ReadableOn(background, 0xC5C5C5, 4.5);
        EXPECT_GE(ContrastRatio(c, background), 4.5) << std::hex << background;
        // Still a grey, not black: muted as far as the minimum allows.
        EXPECT_LT(ContrastRatio(c, background), 4.8) << std::hex << background;
    }
    // On a dark background the text goes light.
    EXPECT_GT(ReadableOn(0x202020, 0x404040, 4.5) & 0xFFu, 0x40u);
}
