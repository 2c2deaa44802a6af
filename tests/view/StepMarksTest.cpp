#include "view/StepMarks.h"

#include <gtest/gtest.h>

namespace {

TScreen ScreenWith(std::initializer_list<std::array<int, 3>> components) {
    TScreen s;
    for (const auto& [j, x, y] : components) {
        s.Component(j).Visible = true;
        s.Component(j).X = static_cast<std::int16_t>(x);
        s.Component(j).Y = static_cast<std::int16_t>(y);
    }
    return s;
}

TStepMark Mark(const char* name, TComponentRef target, int nameWidth = 10) {
    TStepMark m{name, target};
    m.NameWidth = nameWidth;
    return m;
}

} // namespace

// A mark stands above its component, 22 pixels clear, its arrow from the box's foot to the
// panel's top near its left; a second mark on the same component stands beside the first.
TEST(StepMarks, AboveTheComponentSideBySide) {
    const TScreen s = ScreenWith({{3, 300, 200}});
    std::vector<TStepMark> marks{Mark("p", 3), Mark("q", 3)};
    PlaceStepMarks(marks, s, 700);
    ASSERT_EQ(marks.size(), 2u);
    // Width: the name and 12 pixels; centred 8 pixels left of the panel's left edge.
    EXPECT_EQ(marks[0].Box, (TPixelRect{281, 158, 302, 177}));
    EXPECT_EQ(marks[0].From, (TPixelPoint{291, 177}));
    EXPECT_EQ(marks[0].To, (TPixelPoint{314, 200}));
    EXPECT_EQ(marks[1].Box, (TPixelRect{309, 158, 330, 177}));
    EXPECT_EQ(marks[1].To, marks[0].To);
    EXPECT_FALSE(marks[0].Loose());
}

// Where the canvas's edges leave no room the marks move: right of the left edge, below a
// component near the top (its arrow then runs up to the panel's foot).
TEST(StepMarks, TheEdgesKeepTheMarksInView) {
    const TScreen s = ScreenWith({{1, 0, 300}, {2, 400, 40}});
    std::vector<TStepMark> marks{Mark("p", 1), Mark("q", 1), Mark("r", 2)};
    PlaceStepMarks(marks, s, 700);
    EXPECT_EQ(marks[0].Box.Left, 2);
    EXPECT_EQ(marks[1].Box.Left, 2 + 22 + 6);
    EXPECT_EQ(marks[2].Box.Top, 40 + ComponentPanelHeight - 1 + 22);
    EXPECT_EQ(marks[2].From.Y, marks[2].Box.Top);
    EXPECT_EQ(marks[2].To, (TPixelPoint{414, 40 + ComponentPanelHeight - 1}));
}

// NIL and undefined locals stand in a row at the bottom left, without an arrow; a local that
// still holds the number of a component the screen no longer shows gets no mark.
TEST(StepMarks, LooseMarksInARowAndHiddenComponentsLeftOut) {
    const TScreen s = ScreenWith({{1, 100, 100}});
    std::vector<TStepMark> marks{Mark("p", RefNil), Mark("gone", 5), Mark("q", RefUndefined),
                                 Mark("r", 1)};
    PlaceStepMarks(marks, s, 600);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].Box, (TPixelRect{8, 572, 29, 591}));
    EXPECT_TRUE(marks[0].Loose());
    EXPECT_EQ(marks[1].Name, "q");
    EXPECT_EQ(marks[1].Box.Left, 98);
    EXPECT_TRUE(marks[1].Loose());
    EXPECT_FALSE(marks[2].Loose());
}

// The area holds every box with room for a loose mark's value and every arrow with its head, cut
// to the canvas; no marks, no area.
TEST(StepMarks, AreaCoversBoxesValuesAndArrowsWithinTheCanvas) {
    const TScreen s = ScreenWith({{1, 600, 300}});
    std::vector<TStepMark> marks{Mark("p", 1), Mark("q", RefNil)};
    PlaceStepMarks(marks, s, 500);
    const TPixelRect area = StepMarksArea(marks, 640, 500);
    EXPECT_EQ(area.Left, marks[1].Box.Left - 3);
    EXPECT_EQ(area.Top, marks[0].Box.Top - 3);
    EXPECT_EQ(area.Right, 639) << "the first box's value room passes the canvas's right edge";
    EXPECT_EQ(area.Bottom, marks[1].Box.Bottom + 3);
    EXPECT_GE(area.Bottom, marks[0].To.Y + 8);
    EXPECT_TRUE(StepMarksArea({}, 640, 500).Empty());
}
