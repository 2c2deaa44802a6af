/*
 * Lays out the boxes and arrows of the local pointers over the canvas and computes the area they
 * cover. PlaceStepMarks must run first, since StepMarksArea reads the boxes and arrow ends it
 * stores in the marks. Rectangles include their right and bottom pixels, hence the corrections by
 * one.
 */
#include "view/StepMarks.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

TPixelRect Sized(int left, int top, int width, int height) {
    return {left, top, left + width - 1, top + height - 1};
}

// The sum is formed in 64 bits so that two large coordinates cannot overflow int.
TPixelPoint Centre(const TPixelRect& r) {
    return {static_cast<int>((std::int64_t{r.Left} + r.Right) / 2),
            static_cast<int>((std::int64_t{r.Top} + r.Bottom) / 2)};
}

void MoveLeft(TPixelRect& r, int left) {
    // The far edge goes first, because the distance is taken from the old near edge.
    r.Right += left - r.Left;
    r.Left = left;
}

void MoveTop(TPixelRect& r, int top) {
    r.Bottom += top - r.Top;
    r.Top = top;
}

TPixelRect United(const TPixelRect& a, const TPixelRect& b) {
    // An empty rectangle adds nothing, so a union can start from one.
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

} // namespace

void PlaceStepMarks(std::vector<TStepMark>& marks, const TScreen& s, int canvasHeight) {
    // Dropped before placing, so that hidden components' marks take up no room.
    std::erase_if(marks, [&s](const TStepMark& m) {
        return IsValidRef(m.Target) && !s.Component(m.Target).Visible;
    });
    std::array<int, ComponentCount + 1> onComponent{};
    std::array<int, ComponentCount + 1> shift{}; // of the marks at the canvas's left edge
    int loose = 0;
    for (TStepMark& m : marks) {
        const int w = m.NameWidth + 12;
        if (IsValidRef(m.Target)) {
            const TComponentView& c = s.Component(m.Target);
            const TPixelRect panel = Sized(c.X, c.Y, ComponentPanelWidth, ComponentPanelHeight);
            const auto j = static_cast<std::size_t>(m.Target);
            const int k = onComponent[j]++;
            // With a panel at 100, 100 and w = 42, the first box starts at 100 - 8 - 21 = 71 and
            // the second at 119, six pixels after the first ends; both have their top at 58.
            m.Box = Sized(panel.Left - 8 + k * (w + 6) - w / 2, panel.Top - StepMarkHeight - 22, w,
                          StepMarkHeight);
            // A component at the canvas's left edge keeps its marks in view, all of them moved
            // alike so that they stay side by side.
            if (k == 0)
                shift[j] = std::max(0, 2 - m.Box.Left);
            // For a panel at X = 10 the first box would start at -19, so both boxes shift by 21,
            // to 2 and 50.
            MoveLeft(m.Box, m.Box.Left + shift[j]);
            // Too near the top, beneath the toolbar: below the component.
            const bool below = m.Box.Top < 30;
            if (below)
                MoveTop(m.Box, panel.Bottom + 22);
            m.From = {Centre(m.Box).X, below ? m.Box.Top : m.Box.Bottom};
            m.To = {panel.Left + 14, below ? panel.Bottom : panel.Top};
        } else {
            // Equal arrow ends are what makes Loose() true.
            m.Box = Sized(8 + loose++ * 90, canvasHeight - StepMarkHeight - 8, w, StepMarkHeight);
            m.From = m.To = Centre(m.Box);
        }
    }
}

TPixelRect StepMarksArea(const std::vector<TStepMark>& marks, int canvasWidth, int canvasHeight) {
    TPixelRect area;
    for (const TStepMark& m : marks) {
        // Room for a value is added to every mark, loose or not.
        area = United(area, {m.Box.Left - 3, m.Box.Top - 3, m.Box.Right + StepMarkValueWidth,
                             m.Box.Bottom + 3});
        area = United(area, {std::min(m.From.X, m.To.X) - 8, std::min(m.From.Y, m.To.Y) - 8,
                             std::max(m.From.X, m.To.X) + 8, std::max(m.From.Y, m.To.Y) + 8});
    }
    if (area.Empty())
        return area;
    return {std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, canvasWidth - 1),
            std::min(area.Bottom, canvasHeight - 1)};
}
