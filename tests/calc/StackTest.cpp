#include "CalcFakes.h"
#include "calc/StringStack.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions, to see that the stack destroys its elements through the base class.
struct TCountedElement : TElement {
    explicit TCountedElement(int* destroyed) : Destroyed(destroyed) {}
    ~TCountedElement() override { ++*Destroyed; }
    int* Destroyed;
};

TEST(TStack, PushLinksOnTopAndPopDestroys) {
    int destroyed = 0;
    TStack s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.Top(), nullptr);
    auto a = std::make_unique<TCountedElement>(&destroyed);
    TElement* first = a.get();
    s.Push(std::move(a));
    s.Push(std::make_unique<TCountedElement>(&destroyed));
    EXPECT_EQ(s.Top()->Next, first);
    EXPECT_EQ(first->Next, nullptr);
    EXPECT_EQ(s.Count(), 2);
    s.Pop();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(s.Top(), first);
    s.Pop();
    s.Pop(); // empty: nothing happens
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(TStack, DestructorReleasesEveryElement) {
    int destroyed = 0;
    {
        TStack s;
        for (int i = 0; i < 5; ++i)
            s.Push(std::make_unique<TCountedElement>(&destroyed));
    }
    EXPECT_EQ(destroyed, 5);
}

TEST(TStack, VeryDeepStackIsDestroyedWithoutRecursion) {
    TStringStack s;
    for (int i = 0; i < 200'000; ++i)
        s.Push("1");
    EXPECT_EQ(s.Count(), 200'000);
}

TEST(TStringStack, TopPopAndEmpty) {
    TStringStack s;
    s.Push("a");
    s.Push("b");
    EXPECT_EQ(s.Top(), "b");
    s.Pop();
    EXPECT_EQ(s.Top(), "a");
    s.Pop();
    EXPECT_TRUE(s.IsEmpty());
    s.Pop();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.Top(), "");
}

TEST(TStringStack, TextsAreCutTo255Characters) {
    TStringStack s;
    const std::string longText = std::string(250, 'x') + "abcdefghij" + std::string(40, 'y');
    s.Push(longText);
    EXPECT_EQ(s.Top(), longText.substr(0, 255));
    s.Push(std::string(255, 'z'));
    EXPECT_EQ(s.Top().size(), 255u);
}

TEST(TStringStack, DestroyingAFullStackReleasesItsElements) {
    // LeakSanitizer reports the elements if they are not released.
    auto s = std::make_unique<TStringStack>();
    for (int i = 0; i < 100; ++i)
        s->Push(std::to_string(i));
    s.reset();
}

struct TGridCase {
    const char* Name;
    int GridRows;
    int Elements; // pushed as "1", "2", ...
    int ExpectedRows;
    int ExpectedFirstRow; // row of the top element, -1 when empty
    int ExpectedTopRow;
};

class ShowInGridTest : public testing::TestWithParam<TGridCase> {};

TEST_P(ShowInGridTest, BottomAlignedTopElementUppermost) {
    const TGridCase& c = GetParam();
    TStringStack s;
    for (int i = 1; i <= c.Elements; ++i)
        s.Push(std::to_string(i));
    TFakeGrid grid(c.GridRows);
    grid.Cells.assign(c.GridRows, "old");
    s.ShowInGrid(grid);
    ASSERT_EQ(grid.RowCount(), c.ExpectedRows);
    for (int row = 0; row < grid.RowCount(); ++row) {
        // The top element (the last pushed, "N") is in the first row, "1" in the last.
        const int fromTop = row - c.ExpectedFirstRow;
        const std::string expected =
            (c.Elements > 0 && fromTop >= 0) ? std::to_string(c.Elements - fromTop) : "";
        EXPECT_EQ(grid.Cells[row], expected) << "row " << row;
    }
    EXPECT_EQ(grid.TopRow, c.ExpectedTopRow);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShowInGridTest,
    testing::Values(TGridCase{"Empty", 20, 0, 20, -1, 13}, TGridCase{"Three", 20, 3, 20, 17, 13},
                    TGridCase{"Six", 20, 6, 20, 14, 13}, TGridCase{"Seven", 20, 7, 20, 13, 13},
                    TGridCase{"Ten", 20, 10, 20, 10, 10}, TGridCase{"Twenty", 20, 20, 20, 0, 0},
                    // Deeper than the grid: the grid grows so that the bottom element stays in
                    // the last row and the top one in row 0.
                    TGridCase{"TwentyFive", 20, 25, 25, 0, 0},
                    // A grid shorter than the visible rows starts at row 0.
                    TGridCase{"SmallGrid", 5, 2, 5, 3, 0}),
    [](const testing::TestParamInfo<TGridCase>& info) { return info.param.Name; });

} // namespace
