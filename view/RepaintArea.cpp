#include "view/RepaintArea.h"

#include <algorithm>
#include <cmath>

namespace {

// A line whose box is no larger than this is repainted as the box: a band would save little.
constexpr long long SmallBox = 64 * 64;

int Floor(double v) {
    const int i = static_cast<int>(v);
    return static_cast<double>(i) > v ? i - 1 : i;
}

int Ceil(double v) {
    const int i = static_cast<int>(v);
    return static_cast<double>(i) < v ? i + 1 : i;
}

} // namespace

TPixelRect LineBox(const TArrowView& a) {
    const int pad = a.Width / 2 + 2;
    return {std::min<int>(a.X1, a.X2) - pad, std::min<int>(a.Y1, a.Y2) - pad,
            std::max<int>(a.X1, a.X2) + pad, std::max<int>(a.Y1, a.Y2) + pad};
}

void PanelCover(const TScreen& s, std::vector<TPixelRect>& cover) {
    const auto box = [](int x, int y, int w, int h) {
        return TPixelRect{x, y, x + w - 1, y + h - 1};
    };
    cover.clear();
    for (int i = 1; i <= PointerCount; ++i)
        if (s.Pointer(i).Visible)
            cover.push_back(
                box(s.Pointer(i).X, s.Pointer(i).Y, PointerPanelWidth, PointerPanelHeight));
    for (int j = 1; j <= ComponentCount; ++j)
        if (s.Component(j).Visible)
            cover.push_back(
                box(s.Component(j).X, s.Component(j).Y, ComponentPanelWidth, ComponentPanelHeight));
    if (s.MemoryPanel.Visible)
        cover.push_back(box(s.MemoryPanel.X, s.MemoryPanel.Y, MemoryPanelWidth, MemoryPanelHeight));
}

void TRepaintArea::Reset(const TPixelRect& bounds) {
    for (int y = First; y <= Last; ++y)
        Rows[static_cast<std::size_t>(y - Bounds.Top)].Count = 0;
    Bounds = bounds;
    const int height = bounds.Empty() ? 0 : bounds.Bottom - bounds.Top + 1;
    if (Rows.size() < static_cast<std::size_t>(height))
        Rows.resize(static_cast<std::size_t>(height));
    First = 0;
    Last = -1;
}

void TRepaintArea::TakeRows(int top, int bottom) {
    if (Empty()) {
        First = top;
        Last = bottom;
    } else {
        First = std::min(First, top);
        Last = std::max(Last, bottom);
    }
}

// Rows top..bottom of the bounds only, taken by TakeRows.
inline void TRepaintArea::AddRun(int y, int left, int right) {
    left = std::max(left, Bounds.Left);
    right = std::min(right, Bounds.Right);
    if (left > right)
        return;
    TRow& row = Rows[static_cast<std::size_t>(y - Bounds.Top)];
    if (row.Count == 0) {
        row.Runs[0] = {left, right};
        row.Count = 1;
    } else if (row.Count == 1 && row.Runs[0].Right + JoinGap >= left &&
               row.Runs[0].Left - JoinGap <= right) {
        row.Runs[0] = {std::min(left, row.Runs[0].Left), std::max(right, row.Runs[0].Right)};
    } else {
        JoinRun(row, left, right);
    }
}

void TRepaintArea::JoinRun(TRow& row, int left, int right) {
    // The runs stay sorted and apart by more than the gap; the new one swallows its neighbours.
    std::array<TRun, RunsPerRow + 1> runs;
    int n = 0;
    bool placed = false;
    for (int k = 0; k < row.Count; ++k) {
        const TRun& old = row.Runs[static_cast<std::size_t>(k)];
        if (old.Right + JoinGap < left) {
            runs[static_cast<std::size_t>(n++)] = old;
        } else if (old.Left - JoinGap > right) {
            if (!placed) {
                runs[static_cast<std::size_t>(n++)] = {left, right};
                placed = true;
            }
            runs[static_cast<std::size_t>(n++)] = old;
        } else {
            left = std::min(left, old.Left);
            right = std::max(right, old.Right);
        }
    }
    if (!placed)
        runs[static_cast<std::size_t>(n++)] = {left, right};
    if (n > RunsPerRow) {
        // One run too many: the two closest become one.
        int best = 0;
        for (int k = 1; k + 1 < n; ++k)
            if (runs[static_cast<std::size_t>(k + 1)].Left -
                    runs[static_cast<std::size_t>(k)].Right <
                runs[static_cast<std::size_t>(best + 1)].Left -
                    runs[static_cast<std::size_t>(best)].Right)
                best = k;
        runs[static_cast<std::size_t>(best)].Right = runs[static_cast<std::size_t>(best + 1)].Right;
        for (int k = best + 1; k + 1 < n; ++k)
            runs[static_cast<std::size_t>(k)] = runs[static_cast<std::size_t>(k + 1)];
        --n;
    }
    row.Count = static_cast<std::uint8_t>(n);
    std::copy_n(runs.begin(), n, row.Runs.begin());
}

void TRepaintArea::AddRect(const TPixelRect& r) {
    const int top = std::max(r.Top, Bounds.Top);
    const int bottom = std::min(r.Bottom, Bounds.Bottom);
    if (top > bottom || r.Left > r.Right)
        return;
    TakeRows(top, bottom);
    for (int y = top; y <= bottom; ++y)
        AddRun(y, r.Left, r.Right);
}

void TRepaintArea::AddLine(const TArrowView& a) {
    const TPixelRect box = LineBox(a);
    if (static_cast<long long>(box.Right - box.Left + 1) * (box.Bottom - box.Top + 1) <= SmallBox) {
        AddRect(box);
        return;
    }
    // Pixel (x, y) is painted only if its centre lies within half the pen of the line; r adds a
    // pixel of slack for the rounding of aliased drawing. Centres are at +0.5, so the line is
    // moved by -0.5 and pixels are taken at their corners.
    const double r = a.Width / 2.0 + 1.0;
    const double x1 = a.X1 - 0.5;
    const double y1 = a.Y1 - 0.5;
    const double x2 = a.X2 - 0.5;
    const double y2 = a.Y2 - 0.5;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    const bool slanted = std::abs(uy) > 1e-9;
    const bool upright = std::abs(ux) < 1e-9;
    // The row at height y meets the capsule around the line in one interval: the union of the
    // caps' discs and of the strip between them. Across the line |ux (y - y1) - uy (x - x1)| <= r,
    // along it 0 <= ux (x - x1) + uy (y - y1) <= length: bounds on x that are linear in y, each
    // pair with one slope, so which bound is the lower one holds for every row.
    double acrossLo = 0;
    double acrossHi = 0;
    const double acrossSlope = slanted ? ux / uy : 0;
    if (slanted) {
        const double c1 = x1 - (ux * y1 + r) / uy;
        const double c2 = x1 - (ux * y1 - r) / uy;
        acrossLo = std::min(c1, c2);
        acrossHi = std::max(c1, c2);
    }
    double alongLo = 0;
    double alongHi = 0;
    const double alongSlope = upright ? 0 : -uy / ux;
    if (!upright) {
        const double c1 = x1 + uy * y1 / ux;
        const double c2 = x1 + (length + uy * y1) / ux;
        alongLo = std::min(c1, c2);
        alongHi = std::max(c1, c2);
    }
    const double yTop = std::min(y1, y2);
    const double yBottom = std::max(y1, y2);
    const double xLeft = std::min(x1, x2);
    const double xRight = std::max(x1, x2);
    const int top = std::max(Floor(yTop - r), Bounds.Top);
    const int bottom = std::min(Ceil(yBottom + r), Bounds.Bottom);
    if (top > bottom)
        return;
    TakeRows(top, bottom);
    const auto fullRow = [&](int y) {
        const double fy = y;
        double lo = 1e9;
        double hi = -1e9;
        for (int end = 0; end < 2; ++end) {
            const double d = fy - (end == 0 ? y1 : y2);
            if (std::abs(d) <= r) {
                const double cx = end == 0 ? x1 : x2;
                const double half = std::sqrt(r * r - d * d);
                lo = std::min(lo, cx - half);
                hi = std::max(hi, cx + half);
            }
        }
        if (!slanted) {
            if (std::abs(fy - y1) <= r) {
                lo = std::min(lo, xLeft);
                hi = std::max(hi, xRight);
            }
        } else if (!upright || (fy >= yTop && fy <= yBottom)) {
            double sLo = acrossLo + acrossSlope * fy;
            double sHi = acrossHi + acrossSlope * fy;
            if (!upright) {
                sLo = std::max(sLo, alongLo + alongSlope * fy);
                sHi = std::min(sHi, alongHi + alongSlope * fy);
            }
            if (sLo <= sHi) {
                lo = std::min(lo, sLo);
                hi = std::max(hi, sHi);
            }
        }
        if (lo <= hi)
            AddRun(y, Ceil(lo), Floor(hi));
    };
    // A row more than r away from both ends meets neither cap, and every point of the strip in
    // it lies between the ends along the line: the across bounds alone give its run.
    const int midTop = slanted ? std::max(top, Floor(yTop + r) + 1) : bottom + 1;
    const int midBottom = slanted ? std::min(bottom, Ceil(yBottom - r) - 1) : bottom;
    int y = top;
    for (; y < midTop && y <= bottom; ++y)
        fullRow(y);
    for (; y <= midBottom; ++y) {
        const double fy = y;
        AddRun(y, Ceil(acrossLo + acrossSlope * fy), Floor(acrossHi + acrossSlope * fy));
    }
    for (; y <= bottom; ++y)
        fullRow(y);
}

bool TRepaintArea::NearRuns(const TPixelRect& c) const {
    // A rectangle may take in what lies beside the runs of its rows; cover far off them in every
    // row near its own stays out of the reckoning.
    constexpr int Margin = 48;
    constexpr int RowMargin = 16;
    const int top = std::max(c.Top - RowMargin, First);
    const int bottom = std::min(c.Bottom + RowMargin, Last);
    for (int y = top; y <= bottom; ++y) {
        const TRow& row = Rows[static_cast<std::size_t>(y - Bounds.Top)];
        for (int k = 0; k < row.Count; ++k)
            if (row.Runs[static_cast<std::size_t>(k)].Left - Margin <= c.Right &&
                row.Runs[static_cast<std::size_t>(k)].Right + Margin >= c.Left)
                return true;
    }
    return false;
}

const std::vector<TPixelRect>& TRepaintArea::Rects(std::span<const TPixelRect> cover,
                                                   double slack) {
    Out.clear();
    if (Empty())
        return Out;
    // Only the cover within the rows used can take anything away; it is taken from the top down,
    // each rectangle active from its first row to its last.
    Near.clear();
    for (const TPixelRect& c : cover)
        if (!c.Empty() && c.Top <= Last && c.Bottom >= First && NearRuns(c))
            Near.push_back(c);
    std::sort(Near.begin(), Near.end(),
              [](const TPixelRect& a, const TPixelRect& b) { return a.Top < b.Top; });
    std::size_t nextCover = 0;
    Active.clear();
    // What the band's rectangles must stay off: the cover active in any of its rows.
    Seen.clear();
    int bandTop = 0;
    constexpr int MaxRuns = 32;
    int bandBottom = 0;
    long long bandPixels = 0;
    std::array<TRun, MaxRuns> runs;
    std::array<TRun, MaxRuns> cut;
    std::array<TRun, MaxRuns> band;
    std::array<TRun, MaxRuns> joined;
    int bandRuns = 0;
    const auto flush = [&] {
        for (int k = 0; k < bandRuns; ++k)
            Out.push_back({band[static_cast<std::size_t>(k)].Left, bandTop,
                           band[static_cast<std::size_t>(k)].Right, bandBottom});
        bandRuns = 0;
    };
    for (int y = First; y <= Last; ++y) {
        if (!Active.empty())
            std::erase_if(Active, [y](const TPixelRect& c) { return c.Bottom < y; });
        for (; nextCover < Near.size() && Near[nextCover].Top <= y; ++nextCover) {
            Active.push_back(Near[nextCover]);
            Seen.push_back(Near[nextCover]);
        }
        const TRow& row = Rows[static_cast<std::size_t>(y - Bounds.Top)];
        if (row.Count == 1 && bandRuns == 1 && Active.empty() && Seen.empty()) {
            // The common row along one line, off every panel.
            const TRun run = row.Runs[0];
            const TRun j{std::min(band[0].Left, run.Left), std::max(band[0].Right, run.Right)};
            const long long pixels = run.Right - run.Left + 1;
            if (static_cast<double>(static_cast<long long>(j.Right - j.Left + 1) *
                                    (y - bandTop + 1)) <=
                slack * static_cast<double>(bandPixels + pixels)) {
                band[0] = j;
                bandBottom = y;
                bandPixels += pixels;
            } else {
                flush();
                band[0] = run;
                bandRuns = 1;
                bandTop = y;
                bandBottom = y;
                bandPixels = pixels;
            }
            continue;
        }
        int n = row.Count;
        for (int k = 0; k < n; ++k)
            runs[static_cast<std::size_t>(k)] = row.Runs[static_cast<std::size_t>(k)];
        for (const TPixelRect& c : Active) {
            int m = 0;
            for (int k = 0; k < n; ++k) {
                const TRun run = runs[static_cast<std::size_t>(k)];
                if (run.Right < c.Left || run.Left > c.Right || m + 2 > MaxRuns) {
                    cut[static_cast<std::size_t>(m++)] = run; // apart, or no room to cut it
                    continue;
                }
                if (run.Left < c.Left)
                    cut[static_cast<std::size_t>(m++)] = {run.Left, c.Left - 1};
                if (run.Right > c.Right)
                    cut[static_cast<std::size_t>(m++)] = {c.Right + 1, run.Right};
            }
            for (int k = 0; k < m; ++k)
                runs[static_cast<std::size_t>(k)] = cut[static_cast<std::size_t>(k)];
            n = m;
        }
        if (n == 0) {
            flush();
            continue;
        }
        long long pixels = 0;
        for (int k = 0; k < n; ++k)
            pixels += runs[static_cast<std::size_t>(k)].Right -
                      runs[static_cast<std::size_t>(k)].Left + 1;
        if (bandRuns == n) {
            // The band grows by this row if its rectangles stay apart, thin and off the cover.
            long long area = 0;
            bool fits = true;
            for (int k = 0; k < n && fits; ++k) {
                const TRun& b = band[static_cast<std::size_t>(k)];
                const TRun& run = runs[static_cast<std::size_t>(k)];
                const TRun j{std::min(b.Left, run.Left), std::max(b.Right, run.Right)};
                fits = k == 0 || joined[static_cast<std::size_t>(k - 1)].Right + 1 < j.Left;
                area += static_cast<long long>(j.Right - j.Left + 1) * (y - bandTop + 1);
                for (const TPixelRect& c : Seen)
                    fits = fits && !c.Meets({j.Left, bandTop, j.Right, y});
                joined[static_cast<std::size_t>(k)] = j;
            }
            if (fits &&
                static_cast<double>(area) <= slack * static_cast<double>(bandPixels + pixels)) {
                for (int k = 0; k < n; ++k)
                    band[static_cast<std::size_t>(k)] = joined[static_cast<std::size_t>(k)];
                bandBottom = y;
                bandPixels += pixels;
                continue;
            }
        }
        flush();
        for (int k = 0; k < n; ++k)
            band[static_cast<std::size_t>(k)] = runs[static_cast<std::size_t>(k)];
        bandRuns = n;
        bandTop = y;
        bandBottom = y;
        bandPixels = pixels;
        Seen = Active;
    }
    flush();
    return Out;
}
