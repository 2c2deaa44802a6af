#pragma once

#include <cstdint>

// The main window's notion of the active panel and the drag in progress. All zero at start.
struct TViewState {
    // Pointer variable (1..6) or component (1..15) whose panel the mouse last moved over or
    // pressed; 0 after a panel drag or over the memory panel.
    std::int16_t ActivePanelNo = 0;
    bool ActivePanelIsPointer = false;
    // While a head is dragged: the pointer variable or component whose reference it is, else 0.
    std::int16_t DraggedRefNo = 0;
    std::int16_t DraggedRefField = 0; // successor field 1 or 2 of a dragged successor head
    // Mouse position inside the panel when a panel drag began, and whether Ctrl was held.
    std::int16_t GrabOffsetX = 0;
    std::int16_t GrabOffsetY = 0;
    bool GrabWithCtrl = false;
};

// The head number (ScreenModel.h) of the reference being dragged, -1 when no head is dragged.
int DraggedHeadOf(const TViewState& v);
