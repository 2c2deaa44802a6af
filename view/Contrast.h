#pragma once

#include "view/ScreenModel.h"

// Contrast of two colours (0xRRGGBB) by their relative luminance, as accessibility guidelines
// measure text against its background: 1 for equal colours up to 21 for black on white.
double ContrastRatio(TRgb a, TRgb b);

// The text colour for that background: the preferred one when it reaches minRatio already,
// otherwise the first mix of it towards black (on a light background) or white (on a dark one)
// that does, so a muted text stays muted but readable.
TRgb ReadableOn(TRgb background, TRgb preferred, double minRatio);

// What text needs against its field to be read (WCAG 2.2, 1.4.3, normal-sized text).
inline constexpr double MinTextContrast = 4.5;
