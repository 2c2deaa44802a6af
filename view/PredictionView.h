#pragma once

#include "model/StructureCompare.h"
#include "view/ScreenModel.h"

#include <array>
#include <cstdint>

// A prediction laid over the real result on the screen: each pointer, link and content of the
// real result marked right or wrong, and where the prediction differs, the prediction itself as a
// faint ghost: a dashed line from the same origin to where the prediction pointed, "NIL" or "?"
// where it held no component, and the components it had that the real result lacks, at the
// places the learner put them. Numbers and positions are those of the real result's screen.

struct TVerdictView {
    bool Visible = false;
    bool Right = false;
    std::int16_t X = 0; // centre of the tick or cross
    std::int16_t Y = 0;

    friend bool operator==(const TVerdictView&, const TVerdictView&) = default;
};

struct TGhostLineView {
    bool Visible = false;
    std::int16_t X1 = 0; // origin dot centre
    std::int16_t Y1 = 0;
    std::int16_t X2 = 0; // where the predicted head would sit, its centre
    std::int16_t Y2 = 0;

    friend bool operator==(const TGhostLineView&, const TGhostLineView&) = default;
};

struct TGhostPanelView {
    bool Visible = false;
    std::int16_t X = 0; // top-left corner, a component panel's size
    std::int16_t Y = 0;
    TModelText Content;

    friend bool operator==(const TGhostPanelView&, const TGhostPanelView&) = default;
};

struct TPredictionView {
    bool Visible = false;
    std::array<TVerdictView, HeadCount> Heads{}; // numbered as the heads
    std::array<TVerdictView, ComponentCount> Contents{};
    std::array<TGhostLineView, HeadCount> Lines{};
    std::array<TMarkView, HeadCount> Marks{};             // the prediction's "NIL" or "?"
    std::array<TGhostPanelView, ComponentCount> Panels{}; // by the prediction's numbers

    friend bool operator==(const TPredictionView&, const TPredictionView&) = default;
};

// The overlay for the comparison of the real result (the expected model, shown on s) with the
// prediction; s must show the real result already.
TPredictionView PredictionOverlay(const TModelState& real, const TModelState& guess,
                                  const TStructureComparison& c, const TScreen& s);
