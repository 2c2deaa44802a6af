#include "model/History.h"

bool StatesDiffer(const TModelState& a, const TModelState& b) {
    return !(a == b);
}

namespace {

// Entry 1 is read even when the count is 0: right after a reset it equals the model, so the first
// command after a reset pushes nothing. always skips that comparison.
void Push(THistoryRing& ring, const TModelState& model, bool always = false) {
    if (!always && !StatesDiffer(model, ring.Entry(1)))
        return;
    if (ring.Count >= HistoryDepth)
        ring.Count = HistoryDepth - 1;
    for (int k = ring.Count; k >= 1; --k)
        ring.Entry(k + 1) = ring.Entry(k);
    ring.Entry(1) = model;
    ++ring.Count;
}

// Takes entry 1 into the model and moves the rest up by one. The shift runs over the old count
// but never past the last entry, so entry 20 keeps its content and a shorter ring pulls in the
// stale entry just beyond its count.
void Pop(THistoryRing& ring, TModelState& model) {
    model = ring.Entry(1);
    const int last = ring.Count < HistoryDepth ? ring.Count : HistoryDepth - 1;
    for (int i = 1; i <= last; ++i)
        ring.Entry(i) = ring.Entry(i + 1);
    --ring.Count;
}

} // namespace

void PushUndo(THistory& h, const TModelState& model) {
    Push(h.Undo, model);
}

// Onto an empty ring the state always goes: its stale entry 1 may equal the model, and Redo
// would then have nothing to bring back.
void PushRedo(THistory& h, const TModelState& model) {
    Push(h.Redo, model, h.Redo.Count == 0);
}

void ResetHistory(THistory& h, const TModelState& model) {
    h.Undo.Entries.fill(model);
    h.Redo.Entries.fill(model);
    h.Undo.Count = 0;
    h.Redo.Count = 0;
    h.SavedState = model;
}

bool IsModified(const THistory& h, const TModelState& model) {
    return StatesDiffer(model, h.SavedState);
}

void MarkSaved(THistory& h, const TModelState& model) {
    h.SavedState = model;
}

bool Undo(THistory& h, TModelState& model) {
    if (h.Undo.Count <= 0)
        return false;
    PushRedo(h, model);
    Pop(h.Undo, model);
    return true;
}

bool Redo(THistory& h, TModelState& model) {
    if (h.Redo.Count <= 0)
        return false;
    // The mirror image of Undo's push: an empty undo ring takes the state too.
    Push(h.Undo, model, h.Undo.Count == 0);
    Pop(h.Redo, model);
    return true;
}
