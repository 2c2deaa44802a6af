/*
 * Checks the repaint area by brute force: the rectangles it returns are painted into a counter per
 * pixel and compared with the lines and boxes put in. The table cases share one area and run the
 * same path: Reset to the canvas, AddLine and AddRect for the step, then Rects with the panels as
 * cover. What a line asks for is measured through a second, fresh area, so the shape of a single
 * line is taken as given here. The last test shows that Reset drops what was added before.
 */
#include "view/RepaintArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int Width = 400;
constexpr int Height = 300;

// Coordinates may lie outside the canvas, as -20 and 420 do below. They only have to fit 16 bits,
// and the width 8.
TArrowView Line(int x1, int y1, int x2, int y2, int width) {
    TArrowView a;
    a.Visible = true;
    a.X1 = static_cast<std::int16_t>(x1);
    a.Y1 = static_cast<std::int16_t>(y1);
    a.X2 = static_cast<std::int16_t>(x2);
    a.Y2 = static_cast<std::int16_t>(y2);
    a.Width = static_cast<std::uint8_t>(width);
    return a;
}

// Which pixels of the canvas the rectangles hold, and how often.
std::vector<int> Coverage(const std::vector<TPixelRect>& rects) {
    // Pixel (x, y) is entry y * 400 + x, so (5, 2) is entry 805. The loops clamp each rectangle to
    // the canvas, without which one reaching past an edge would count in a wrong row or outside
    // the vector.
    std::vector<int> n(Width * Height, 0);
    for (const TPixelRect& r : rects)
        for (int y = std::max(r.Top, 0); y <= std::min(r.Bottom, Height - 1); ++y)
            for (int x = std::max(r.Left, 0); x <= std::min(r.Right, Width - 1); ++x)
                ++n[static_cast<std::size_t>(y * Width + x)];
    return n;
}

// Right and Bottom belong to the rectangle: {0, 0, 30, 30} holds 31 by 31 pixels.
bool Inside(const TPixelRect& r, int x, int y) {
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

} // namespace

// A step's area holds every pixel of what was added that no panel covers, none that a panel
// covers, and comes as rectangles a region can be made of: banded, apart, inside the canvas.
TEST(RepaintArea, HoldsWhatChangedLessTheCoverInBandedRectangles) {
    const struct {
        const char* Name;
        std::vector<TArrowView> Lines;
        std::vector<TPixelRect> Boxes;
        std::vector<TPixelRect> Cover;
    } cases[] = {
        {"a drag step: old and new line side by side, the heads",
         {Line(20, 20, 380, 280, 2), Line(20, 20, 372, 272, 2)},
         {{370, 270, 389, 289}, {362, 262, 381, 281}},
         {{0, 0, 60, 40}}},
        {"a line under two panels it crosses",
         {Line(10, 290, 390, 10, 1)},
         {},
         {{150, 120, 220, 160}, {300, 40, 399, 70}, {0, 0, 30, 30}}},
        {"far apart lines and a mark, beyond the edges too",
         {Line(-20, 5, 420, 15, 2), Line(200, 100, 205, 320, 2), Line(5, 250, 390, 251, 1)},
         {{100, 200, 130, 215}},
         {}},
        {"more lines in a row than runs are kept",
         {Line(10, 10, 10, 290, 1), Line(60, 10, 60, 290, 1), Line(110, 10, 110, 290, 1),
          Line(160, 10, 160, 290, 1), Line(210, 10, 210, 290, 1), Line(260, 10, 260, 290, 1)},
         {},
         {{100, 100, 170, 140}}},
        {"a box a panel splits, one it hides, one whose lower left it covers",
         {},
         {{50, 50, 250, 90}, {300, 200, 320, 220}, {100, 100, 200, 140}},
         {{120, 40, 140, 100}, {290, 190, 330, 230}, {100, 120, 150, 160}}},
    };
    const TPixelRect canvas{0, 0, Width - 1, Height - 1};
    TRepaintArea area;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        area.Reset(canvas);
        // The pixels asked for: each line's runs alone (no slack: the rectangles are the runs).
        std::vector<int> wanted(Width * Height, 0);
        for (const TArrowView& a : c.Lines) {
            TRepaintArea one;
            one.Reset(canvas);
            one.AddLine(a);
            const std::vector<int> n = Coverage(one.Rects({}, 1.0));
            for (std::size_t k = 0; k < n.size(); ++k)
                wanted[k] += n[k];
            area.AddLine(a);
        }
        for (const TPixelRect& b : c.Boxes) {
            const std::vector<int> n = Coverage({b});
            for (std::size_t k = 0; k < n.size(); ++k)
                wanted[k] += n[k];
            area.AddRect(b);
        }
        // The second argument is left at its default here, so the rectangles may hold pixels
        // nobody asked for. The counts below therefore look for missing and for covered pixels and
        // let other extra ones pass.
        const std::vector<TPixelRect> rects = area.Rects(c.Cover);
        const std::vector<int> got = Coverage(rects);
        int missing = 0;
        int covered = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const std::size_t k = static_cast<std::size_t>(y * Width + x);
                bool underCover = false;
                for (const TPixelRect& r : c.Cover)
                    underCover = underCover || Inside(r, x, y);
                covered += underCover && got[k] > 0 ? 1 : 0;
                missing += !underCover && wanted[k] > 0 && got[k] == 0 ? 1 : 0;
            }
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(covered, 0);
        for (std::size_t k = 0; k < rects.size(); ++k) {
            const TPixelRect& r = rects[k];
            EXPECT_FALSE(r.Empty());
            EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right < Width && r.Bottom < Height);
            if (k == 0)
                continue;
            const TPixelRect& p = rects[k - 1];
            // An equal Top means the same band. Its rectangles share their Bottom and leave a free
            // column between them: after a Right of 50 the next Left is 52 or more.
            if (p.Top == r.Top) {
                EXPECT_EQ(p.Bottom, r.Bottom) << "rectangle " << k;
                EXPECT_LT(p.Right + 1, r.Left) << "rectangle " << k;
            } else {
                // A new band may touch the one above but not overlap it: after a Bottom of 40, a
                // Top of 41 will do.
                EXPECT_GT(r.Top, p.Bottom) << "rectangle " << k;
            }
        }
    }
}

TEST(RepaintArea, ResetForgetsTheLastStep) {
    TRepaintArea area;
    area.Reset({0, 0, Width - 1, Height - 1});
    area.AddLine(Line(10, 10, 390, 290, 2));
    // Makes sure there is something to forget, or the Empty check below would prove nothing.
    ASSERT_FALSE(area.Rects({}).empty());
    area.Reset({0, 0, Width - 1, Height - 1});
    EXPECT_TRUE(area.Empty());
    area.AddRect({5, 6, 7, 8});
    const std::vector<TPixelRect> rects = area.Rects({});
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (TPixelRect{5, 6, 7, 8}));
}
