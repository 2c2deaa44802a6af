#include "view/PredictionView.h"

#include "model/StructureFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace StructureFixtures;

struct TShown {
    TModelState Real;
    TModelState Guess;
    TScreen Screen;
    TPredictionView View;
};

TShown Show(const TModelState& real, const TModelState& guess) {
    TShown r{real, guess, {}, {}};
    RefreshView(r.Real, r.Screen);
    r.View = PredictionOverlay(r.Real, r.Guess, CompareStructure(r.Real, r.Guess), r.Screen);
    return r;
}

TEST(PredictionOverlay, MarksTheRealResultAndShowsThePredictionWhereItDiffers) {
    // Real: Anfang -> A -> B, Ende NIL. The guess ends at A with NIL, has a B of its own nobody
    // reaches, and a C that Ende points to.
    const TShown r = Show(List({{1, "A", 2}, {2, "B", N}}, {1, N}),
                          List({{7, "A", N}, {8, "B", N}, {9, "C", N}}, {7, 9}));
    const TPredictionView& v = r.View;
    ASSERT_TRUE(v.Visible);
    EXPECT_TRUE(v.Heads[PointerHeadIndex(1)].Visible);
    EXPECT_TRUE(v.Heads[PointerHeadIndex(1)].Right);
    EXPECT_FALSE(v.Lines[PointerHeadIndex(1)].Visible);

    const int next = SuccessorHeadIndex(1, 1);
    EXPECT_TRUE(v.Heads[next].Visible);
    EXPECT_FALSE(v.Heads[next].Right);
    EXPECT_TRUE(v.Marks[next].Visible);
    EXPECT_EQ(v.Marks[next].Text.Str(), "NIL");

    // Ende: the prediction points to C, which the real result lacks: a ghost panel where the
    // learner left it and a line from Ende's dot to it.
    const int ende = PointerHeadIndex(2);
    EXPECT_FALSE(v.Heads[ende].Right);
    const TGhostPanelView& c = v.Panels[8];
    EXPECT_TRUE(c.Visible);
    EXPECT_EQ(c.X, r.Guess.Component(9).X);
    EXPECT_EQ(c.Content.Str(), "C");
    const TGhostLineView& line = v.Lines[ende];
    ASSERT_TRUE(line.Visible);
    EXPECT_EQ(line.X1, r.Screen.Pointer(2).X + PointerDotX + DotSize / 2);
    const THeadPos at = AttachedHeadPos(skList, c.X, c.Y);
    EXPECT_EQ(line.X2, at.X + HeadSize / 2);
    EXPECT_EQ(line.Y2, at.Y + HeadSize / 2);

    EXPECT_FALSE(v.Panels[6].Visible) << "A has a partner";
    EXPECT_TRUE(v.Panels[7].Visible) << "lost in the guess only";
    EXPECT_TRUE(v.Contents[0].Visible && v.Contents[0].Right);
    EXPECT_TRUE(v.Contents[1].Visible && !v.Contents[1].Right) << "B is missing in the guess";
}

TEST(PredictionOverlay, AWrongLinkLeadsToThePartnerOfThePredictedTarget) {
    // Real tree 5 with left 3 and right 8; the guess swaps them.
    const TShown r = Show(Tree({{1, "5", 2, 3}, {2, "8", N, N}, {3, "3", N, N}}, 1),
                          Tree({{4, "5", 6, 5}, {5, "8", N, N}, {6, "3", N, N}}, 4));
    const int left = SuccessorHeadIndex(1, 2);
    const TGhostLineView& line = r.View.Lines[left];
    ASSERT_TRUE(line.Visible);
    const THeadPos at = AttachedHeadPos(skTree, r.Screen.Component(2).X, r.Screen.Component(2).Y);
    EXPECT_EQ(line.X2, at.X + HeadSize / 2) << "to the real 8, the partner of the guess's 8";
    for (const TGhostPanelView& g : r.View.Panels)
        EXPECT_FALSE(g.Visible);
}

} // namespace
