/*
 * Turns 0xRRGGBB colours into relative luminances, compares two of them as a ratio, and walks a
 * text colour towards black or white until that ratio is high enough.
 */
#include "view/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Channel(TRgb rgb, int shift) {
    const double c = static_cast<double>((rgb >> shift) & 0xFFu) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TRgb rgb) {
    return 0.2126 * Channel(rgb, 16) + 0.7152 * Channel(rgb, 8) + 0.0722 * Channel(rgb, 0);
}

// Each channel goes step/steps of the way in whole numbers, so step 0 gives from exactly.
TRgb Mix(TRgb from, TRgb to, int step, int steps) {
    TRgb out = 0;
    for (const int shift : {16, 8, 0}) {
        const int a = static_cast<int>((from >> shift) & 0xFFu);
        const int b = static_cast<int>((to >> shift) & 0xFFu);
        out |= static_cast<TRgb>(a + (b - a) * step / steps) << shift;
    }
    return out;
}

} // namespace

double ContrastRatio(TRgb a, TRgb b) {
    const double la = Luminance(a & 0xFFFFFFu);
    const double lb = Luminance(b & 0xFFFFFFu);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TRgb ReadableOn(TRgb background, TRgb preferred, double minRatio) {
    background &= 0xFFFFFFu;
    preferred &= 0xFFFFFFu;
    // At luminance 0.18 black gives 0.23 / 0.05 = 4.6 and white 1.05 / 0.23 = about 4.57, so the
    // choice flips where both read about equally well.
    const TRgb target = Luminance(background) > 0.18 ? 0x000000u : 0xFFFFFFu;
    constexpr int Steps = 255;
    for (int step = 0; step < Steps; ++step) {
        const TRgb c = Mix(preferred, target, step, Steps);
        if (ContrastRatio(c, background) >= minRatio)
            return c;
    }
    // A minRatio that no mix reaches ends with pure black or white.
    return target;
}
