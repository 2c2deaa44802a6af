#pragma once

#include "view/RepaintArea.h"
#include "view/ScreenModel.h"

#include <string>
#include <vector>

// The local pointers of the step shown, marked over the canvas: a box with the pointer's name
// above the component it points to and a dashed arrow down to it (below the component when there
// is no room above); a local on no component stands in a row at the bottom left with its value.
// Canvas pixels, as the screen record places the components.

constexpr int StepMarkHeight = 20;
// Room beside a loose mark for its value, "= NIL" or "= ?".
constexpr int StepMarkValueWidth = 70;

struct TPixelPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

struct TStepMark {
    std::string Name;     // UTF-8, as the routine's table spells it
    TComponentRef Target; // a component, or RefNil / RefUndefined
    int NameWidth = 0;    // the name's width in the marks' font; the window measures it
    // Set by PlaceStepMarks.
    TPixelRect Box{};
    TPixelPoint From{}; // the arrow, from the box to the component; none when From == To
    TPixelPoint To{};

    bool Loose() const { return From == To; }
    friend bool operator==(const TStepMark&, const TStepMark&) = default;
};

// Places the marks; a mark on a component the screen does not show (a freed cell's number still
// held by a local) is left out. Two marks on one component stand side by side.
void PlaceStepMarks(std::vector<TStepMark>& marks, const TScreen& s, int canvasHeight);

// The pixels the placed marks paint, their arrows and the loose marks' values included, within
// the canvas; empty for no mark.
TPixelRect StepMarksArea(const std::vector<TStepMark>& marks, int canvasWidth, int canvasHeight);
