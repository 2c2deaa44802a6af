/*
 * Applies single clicks and keystrokes to the model and to the record of the active panel. Edits
 * that go into the history push their snapshot before touching the model, so undo returns to the
 * state before the click; the result tells the caller how much to redraw.
 */
#include "view/DirectEdit.h"

void SetActivePointerPanel(TViewState& v, int i) {
    v.ActivePanelIsPointer = true;
    v.ActivePanelNo = static_cast<std::int16_t>(i);
}

void SetActiveComponentPanel(TViewState& v, int j) {
    v.ActivePanelIsPointer = false;
    v.ActivePanelNo = static_cast<std::int16_t>(j);
}

void SetActiveMemoryPanel(TViewState& v) {
    v.ActivePanelIsPointer = false;
    // The memory panel has no number of its own: 0 with the pointer flag off stands for it.
    v.ActivePanelNo = 0;
}

TRedraw PointerDotClick(TModelState& m, THistory& h, int i) {
    PushUndo(h, m);
    m.Pointer(i).Target = RefNil;
    return TRedraw::All;
}

TRedraw SuccessorDotClick(TModelState& m, THistory& h, int j, int field) {
    PushUndo(h, m);
    // Distance 0 means a pointer variable refers to j itself; for other components the reference
    // stays.
    if (IsReachable(m, j, 0))
        m.Successor(j, field) = RefNil;
    return TRedraw::All;
}

TRedraw PlusClick(TModelState& m, THistory& h, TViewState& v, int i) {
    PushUndo(h, m);
    v.ActivePanelNo = static_cast<std::int16_t>(i);
    AllocateComponent(m, m.Pointer(i), v.ActivePanelNo);
    return TRedraw::All;
}

TRedraw MinusClick(TModelState& m, THistory& h, TViewState& v, int i) {
    PushUndo(h, m);
    v.ActivePanelNo = static_cast<std::int16_t>(i);
    const TComponentRef t = m.Pointer(i).Target;
    // A nil or undefined pointer has no component to free: the model stays as it is.
    if (!IsValidRef(t))
        return TRedraw::Nothing;
    FreeComponent(m, t);
    return TRedraw::All;
}

TRedraw ContentTyped(TModelState& m, int j, std::string_view cp1252) {
    // Out-of-range numbers are turned away before they can index a component.
    if (j < 1 || j > ComponentCount)
        return TRedraw::Nothing;
    m.Component(j).Content = cp1252; // cut to the first 10 characters
    return TRedraw::MemoryTable;
}
