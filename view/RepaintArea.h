#pragma once

#include "view/ScreenModel.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// A rectangle of pixels, both corners included.
struct TPixelRect {
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;

    bool Empty() const { return Right < Left || Bottom < Top; }
    bool Meets(const TPixelRect& o) const {
        return Left <= o.Right && o.Left <= Right && Top <= o.Bottom && o.Top <= Bottom;
    }
    friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

// The box a line may paint in, its pen and a pixel of rounding included.
TPixelRect LineBox(const TArrowView& a);

// The boxes of the panels s shows (pointers, components, memory), into cover.
void PanelCover(const TScreen& s, std::vector<TPixelRect>& cover);

// What a change on the canvas repaints, gathered row by row: the pixels the lines that changed
// may paint (their width and round caps included) and the boxes of what else changed. Rows keep
// a few pixel runs each, so a long slanted line costs a thin band, not its bounding box; the
// result is handed out as rectangles in the banded order a region is made of, less what the
// panels cover. One object serves every step: its storage is kept between them.
class TRepaintArea {
public:
    // Forgets what was added; rows and columns outside the bounds are left out from now on.
    void Reset(const TPixelRect& bounds);
    void AddLine(const TArrowView& a);
    void AddRect(const TPixelRect& r);
    bool Empty() const { return Last < First; }

    // Top to bottom; within a band (one top and bottom for all its rectangles) left to right,
    // never touching one another. Leaves out every pixel of the cover. A band takes in the next
    // row while its rectangles stay within `slack` times the pixels of their runs: fewer
    // rectangles cost the toolkit's region arithmetic less, more slack costs pixels.
    const std::vector<TPixelRect>& Rects(std::span<const TPixelRect> cover, double slack = 2.2);

private:
    struct TRun {
        int Left;
        int Right;
    };
    static constexpr int RunsPerRow = 4;
    // Runs closer than this are one: the old and the new line of a drag step lie side by side.
    static constexpr int JoinGap = 8;
    struct TRow {
        std::uint8_t Count = 0;
        std::array<TRun, RunsPerRow> Runs;
    };

    void TakeRows(int top, int bottom);
    void AddRun(int y, int left, int right);
    void JoinRun(TRow& row, int left, int right);
    bool NearRuns(const TPixelRect& c) const;

    TPixelRect Bounds;
    std::vector<TRow> Rows; // one per row of the bounds
    int First = 0;          // rows holding runs lie within First..Last
    int Last = -1;
    std::vector<TPixelRect> Out;
    // Scratch of Rects, kept so that a step allocates nothing.
    std::vector<TPixelRect> Near;
    std::vector<TPixelRect> Active;
    std::vector<TPixelRect> Seen;
};
