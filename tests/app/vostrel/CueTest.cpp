#include "CanvasFixture.h"
#include "PanelWidgets.h"
#include "view/StepChange.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// What a learner sees of the cues, also without colour vision.
class CueTest : public TCanvasFixture {
protected:
    // The face between the content field, the dots and the labels.
    QRect Face(int j) { return QRect(S.Component(j).X + 16, S.Component(j).Y + 26, 26, 20); }
    QRect HeadRect(int head) { return QRect(S.Head(head).X, S.Head(head).Y, HeadSize, HeadSize); }
    // From the background first, so that the widget beneath gets its Enter whatever the mouse
    // did before.
    void MouseTo(QPoint canvasPos) {
        QTest::mouseMove(Canvas.windowHandle(), QPoint(790, 590));
        QTest::mouseMove(Canvas.windowHandle(), canvasPos);
        QCoreApplication::processEvents();
    }
};

// Colour vision deficiencies after Machado, Oliveira and Fernandes (2009), full severity, as
// matrices on linear RGB; achromatopsia keeps the luminance alone.
using TMatrix = std::array<std::array<double, 3>, 3>;
struct TVision {
    const char* Name;
    TMatrix M;
    bool LuminanceOnly;
};
const TVision Visions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, false},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}},
     false},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}},
     false},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}},
     false},
    {"achromatopsia", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, true},
};

double Linear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// CIE lightness L* (0..100) of a pixel as the given vision perceives it.
double Lightness(QRgb px, const TVision& vision) {
    const std::array<double, 3> rgb = {Linear(qRed(px)), Linear(qGreen(px)), Linear(qBlue(px))};
    std::array<double, 3> seen{};
    for (int r = 0; r < 3; ++r) {
        double v = 0;
        for (int c = 0; c < 3; ++c)
            v += vision.M[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] *
                 rgb[static_cast<std::size_t>(c)];
        seen[static_cast<std::size_t>(r)] = std::clamp(v, 0.0, 1.0);
    }
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    return y > 216.0 / 24389.0 ? 116.0 * std::cbrt(y) - 16.0 : y * 24389.0 / 27.0;
}

double MeanLightness(const QImage& img, QRect r, const TVision& vision) {
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sum += Lightness(img.pixel(x, y), vision);
    return sum / (r.width() * r.height());
}

} // namespace

TEST_F(CueTest, LostMemoryDiffersFromGreyInLightnessAndTextureForEveryColourVision) {
    // Pure red and #808080 have nearly the same lightness (53 against 54): to a learner without
    // colour vision the two states would look alike. The light hatch over lost memory makes its
    // panel clearly lighter in every simulated vision, and it is a texture besides.
    Place(1, 300, 100, 1);
    Place(2, 300, 250); // grey: a successor of 1
    Place(3, 500, 250); // red: lost
    M.Successor(1, 1) = 2;
    M.Successor(2, 1) = RefNil;
    M.Successor(3, 1) = RefNil;
    Show();
    ASSERT_EQ(S.Component(2).State, TComponentState::Reachable);
    ASSERT_EQ(S.Component(3).State, TComponentState::Lost);
    const QImage img = Picture();
    for (const TVision& v : Visions) {
        const double grey = MeanLightness(img, Face(2), v);
        const double lost = MeanLightness(img, Face(3), v);
        EXPECT_GE(std::abs(lost - grey), 15.0) << v.Name << ": grey " << grey << ", lost " << lost;
    }
    // The texture: along a row of the face, lost memory changes between stripe and face again
    // and again, the grey face not at all.
    const auto changes = [&img](const QRect& r) {
        int n = 0;
        const int y = r.top() + 10;
        for (int x = r.left() + 1; x <= r.right(); ++x)
            n += img.pixel(x, y) != img.pixel(x - 1, y) ? 1 : 0;
        return n;
    };
    EXPECT_GE(changes(Face(3)), 8);
    EXPECT_LE(changes(Face(2)), 4);
}

TEST_F(CueTest, TheHeadAPressWouldTakeIsOutlinedWhileTheMouseRestsOnIt) {
    // Pointers 1 and 2 on component 1: their heads lie on top of each other.
    Use(skGeneralList);
    Place(1, 300, 100, 1);
    M.Pointer(1).InUse = 1;
    M.Pointer(2).InUse = 1;
    M.Pointer(2).Target = 1;
    Place(2, 300, 300);
    M.Successor(1, 1) = 2;
    Show();
    // The later in the drawing order lies on top.
    const auto rank = [this](int h) {
        return std::find(S.HeadOrder.begin(), S.HeadOrder.end(), h) - S.HeadOrder.begin();
    };
    const int top = rank(PointerHeadIndex(2)) > rank(PointerHeadIndex(1)) ? PointerHeadIndex(2)
                                                                          : PointerHeadIndex(1);
    const QPoint centre = HeadRect(top).center();
    ASSERT_EQ(HeadRect(PointerHeadIndex(1)), HeadRect(PointerHeadIndex(2)));
    MouseTo(centre);
    EXPECT_EQ(Canvas.HoveredHead(), top);
    EXPECT_EQ(Canvas.Cues()->HoverHead(), HeadRect(top));
    const TCanvasItem under = Canvas.ItemAt(centre);
    EXPECT_EQ(under.Kind, TCanvasItemKind::PointerHead);
    EXPECT_EQ(PointerHeadIndex(under.No), top) << "the outline is on the head a press takes";
    // The ring shows on the screen, in its colour, beside the head.
    const QImage img = Picture();
    int ring = 0;
    for (const QPoint p : {centre + QPoint(0, -8), centre + QPoint(8, 0), centre + QPoint(0, 8)})
        ring += img.pixelColor(p) == TCueLayer::HoverColour() ? 1 : 0;
    EXPECT_GE(ring, 2);

    // The other head raised on top: the outline goes with the press.
    const int other = top == PointerHeadIndex(1) ? PointerHeadIndex(2) : PointerHeadIndex(1);
    RaiseHead(S, other);
    Canvas.Apply(S);
    MouseTo(centre + QPoint(1, 0));
    EXPECT_EQ(Canvas.HoveredHead(), other);
    EXPECT_EQ(PointerHeadIndex(Canvas.ItemAt(centre).No), other);

    // The successor head of a grey component cannot be taken: no outline.
    MouseTo(HeadRect(SuccessorHeadIndex(2, 1)).center());
    EXPECT_EQ(Canvas.HoveredHead(), SuccessorHeadIndex(2, 1));
    EXPECT_TRUE(Canvas.Cues()->HoverHead().isEmpty());
    // Away from every head, nothing.
    MouseTo(QPoint(700, 550));
    EXPECT_TRUE(Canvas.Cues()->HoverHead().isEmpty());
    EXPECT_TRUE(Canvas.Cues()->isHidden());
}

TEST_F(CueTest, StepOutlinesLieInTheGapBesideThePanelAndRoundTheHead) {
    Place(1, 300, 100, 1);
    Show();
    TModelState after = M;
    AllocateComponent(after, after.Pointer(1), 1);
    const TStepChange change = StepChange(M, after);
    M = after;
    RefreshView(M, S);
    ShowStepHighlight(S, change, true);
    Canvas.Apply(S);
    const int j = M.Pointer(1).Target;
    const QImage img = Picture();
    const TComponentView& k = S.Component(j);
    const QColor step = TCueLayer::StepColour();
    EXPECT_EQ(img.pixelColor(k.X - 1, k.Y + 20), step);
    EXPECT_EQ(img.pixelColor(k.X - 2, k.Y + 20), step);
    EXPECT_EQ(img.pixelColor(k.X + 36, k.Y + ComponentPanelHeight + 1), step);
    EXPECT_NE(img.pixelColor(k.X - 3, k.Y + 20), step);
    // The pointer's head at the new component has its ring; the head itself stays as it was.
    const QRect head = HeadRect(PointerHeadIndex(1));
    EXPECT_EQ(img.pixelColor(head.center() + QPoint(0, -2)), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(img.pixelColor(head.center() + QPoint(0, -7)), step);
    // Off again: the screen is as without the cue.
    ShowStepHighlight(S, change, false);
    Canvas.Apply(S);
    EXPECT_NE(Picture().pixelColor(k.X - 1, k.Y + 20), step);
}
