/*
 * Turns the drag fields of the view state into a head number, checking their ranges first so that
 * zero or stray values give -1.
 */
#include "view/ViewState.h"

#include "view/ScreenModel.h"

int DraggedHeadOf(const TViewState& v) {
    if (v.ActivePanelIsPointer) {
        if (v.DraggedRefNo >= 1 && v.DraggedRefNo <= PointerCount)
            return PointerHeadIndex(v.DraggedRefNo);
        return -1;
    }
    if (v.DraggedRefNo >= 1 && v.DraggedRefNo <= ComponentCount && v.DraggedRefField >= 1 &&
        v.DraggedRefField <= 2)
        return SuccessorHeadIndex(v.DraggedRefNo, v.DraggedRefField);
    return -1;
}
