/*
 * Computes the overlay that sets a learner's predicted structure against the real result on the
 * screen. Components found only in the prediction become ghost panels; then each visible head with
 * a mark gets a right or wrong verdict, and a wrong one also gets a line to the predicted target
 * or a NIL or "?" mark. Positions come from the real screen where a counterpart is visible there,
 * otherwise from the prediction. Model and screen are only read; the result is a fresh record.
 */
#include "view/PredictionView.h"

namespace {

std::int16_t I16(int v) {
    return static_cast<std::int16_t>(v);
}

// Turns numbers from 1 into array indices from 0. A 0 would wrap to a huge index, so references
// are tested before they come here.
std::size_t Ix(int j) {
    return static_cast<std::size_t>(j - 1);
}

struct TPoint {
    int X;
    int Y;
};

// The starting point of a line: the centre of the coloured dot on the panel that owns the head.
TPoint DotCentre(const TScreen& s, int head) {
    constexpr int half = DotSize / 2;
    if (IsPointerHead(head)) {
        const TPointerView& p = s.Pointer(HeadPointerNo(head));
        return {p.X + PointerDotX + half, p.Y + PointerDotY + half};
    }
    const TComponentView& c = s.Component(HeadComponentNo(head));
    const int dotX = HeadField(head) == 1 ? Successor1DotX : Successor2DotX;
    return {c.X + dotX + half, c.Y + SuccessorDotY + half};
}

// The home place is worked out from the panel, because the head itself may be attached to a
// component elsewhere.
TPoint HomeOf(const TModelState& m, const TScreen& s, int head) {
    THeadPos p{0, 0};
    if (IsPointerHead(head)) {
        const TPointerView& v = s.Pointer(HeadPointerNo(head));
        p = PointerHomePos(m.Kind, v.X, v.Y);
    } else {
        const TComponentView& v = s.Component(HeadComponentNo(head));
        p = SuccessorHomePos(m.Kind, v.X, v.Y, HeadField(head));
    }
    return {p.X, p.Y};
}

// Marks other than lmRight and lmNone show as wrong; lmNone stays hidden though its position is
// filled in.
TVerdictView Verdict(TLinkMark mark, int x, int y) {
    TVerdictView v;
    v.Visible = mark != TLinkMark::lmNone;
    v.Right = mark == TLinkMark::lmRight;
    v.X = I16(x);
    v.Y = I16(y);
    return v;
}

} // namespace

TPredictionView PredictionOverlay(const TModelState& real, const TModelState& guess,
                                  const TStructureComparison& c, const TScreen& s) {
    TPredictionView v;
    v.Visible = true;
    // The components the prediction has and the real result lacks stay where the learner put
    // them, so a line can lead to them.
    for (int k = 1; k <= ComponentCount; ++k) {
        const TComponentCell& cell = guess.Component(k);
        TGhostPanelView& g = v.Panels[Ix(k)];
        // In use in the prediction but without a partner in the real structure. The other fields
        // are filled for all panels, and Visible alone decides.
        g.Visible = cell.InUse != 0 && c.Actual.Partner[Ix(k)] == 0;
        g.X = cell.X;
        g.Y = cell.Y;
        g.Content = cell.Content;
    }
    // Where the head of a predicted reference would sit: at its target's counterpart.
    const auto predictedEnd = [&](TComponentRef ra) -> TPoint {
        const TComponentRef partner = c.Actual.Partner[Ix(ra)];
        int x = guess.Component(ra).X;
        int y = guess.Component(ra).Y;
        // Without a partner, or with one whose panel is hidden, the end stays at the predicted
        // position, where a component without a partner has its ghost.
        if (partner != 0 && s.Component(partner).Visible) {
            x = s.Component(partner).X;
            y = s.Component(partner).Y;
        }
        const THeadPos p = AttachedHeadPos(real.Kind, x, y);
        // Half a head further in both directions gives the centre, so the line ends in the middle
        // of the place a head would take.
        return {p.X + HeadSize / 2, p.Y + HeadSize / 2};
    };
    const auto judge = [&](int head, TLinkMark mark, TComponentRef other) {
        const THeadView& h = s.Head(head);
        if (!h.Visible || mark == TLinkMark::lmNone)
            return;
        // Above the head, clear of the "NIL" or "?" that follows it; a tree's head at home hangs
        // below its panel, so its verdict goes below it.
        const bool below = real.Kind == skTree && !IsValidRef(h.Ref);
        // Both cases leave 7 pixels: a head at Y = 100 gets its verdict at 93, or below it at 100
        // + HeadSize + 7.
        v.Heads[static_cast<std::size_t>(head)] =
            Verdict(mark, h.X + HeadSize / 2, below ? h.Y + HeadSize + 7 : h.Y - 7);
        if (mark == TLinkMark::lmRight)
            return;
        const TPoint from = DotCentre(s, head);
        // A wrong reference that was predicted to lead to a component gets a line; nil and
        // undefined have no end point and get a text instead.
        if (IsValidRef(other)) {
            const TPoint to = predictedEnd(other);
            v.Lines[static_cast<std::size_t>(head)] = {true, I16(from.X), I16(from.Y), I16(to.X),
                                                       I16(to.Y)};
            return;
        }
        // The prediction's NIL or "?" beside the home place, below the real one's mark.
        const TPoint home = HomeOf(real, s, head);
        TMarkView& m = v.Marks[static_cast<std::size_t>(head)];
        m.Visible = true;
        m.X = I16(home.X + HeadSize + 1);
        m.Y = I16(home.Y + HeadSize + 2);
        m.Text = other == RefNil ? "NIL" : "?";
    };
    for (int i = 1; i <= PointerCount; ++i)
        judge(PointerHeadIndex(i), c.Expected.Pointers[Ix(i)], c.Expected.OtherPointer[Ix(i)]);
    for (int j = 1; j <= ComponentCount; ++j) {
        const TComponentView& panel = s.Component(j);
        // A hidden panel gets neither a content verdict nor judged successor heads.
        if (!panel.Visible)
            continue;
        // A lost component is judged by its own set of marks instead of by its content.
        const TLinkMark content =
            c.Expected.Lost[Ix(j)] ? c.Expected.LostMarks[Ix(j)] : c.Expected.Contents[Ix(j)];
        v.Contents[Ix(j)] = Verdict(content, panel.X + ComponentPanelWidth - 6, panel.Y - 7);
        // The link arrays are indexed by component and then field, both shifted down by one; the
        // head number carries the same pair.
        for (int f = 1; f <= 2; ++f)
            judge(SuccessorHeadIndex(j, f), c.Expected.Links[Ix(j)][Ix(f)],
                  c.Expected.OtherLink[Ix(j)][Ix(f)]);
    }
    return v;
}
