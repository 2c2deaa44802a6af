#pragma once

#include "model/ModelState.h"

#include <array>
#include <cstdint>

constexpr int HistoryDepth = 20;

// One ring of snapshots; entry 1 (index 0) is the newest. Every entry always holds a whole state.
struct THistoryRing {
    std::array<TModelState, HistoryDepth> Entries{};
    std::int16_t Count = 0;

    TModelState& Entry(int k) { return Entries[static_cast<std::size_t>(k - 1)]; }
    const TModelState& Entry(int k) const { return Entries[static_cast<std::size_t>(k - 1)]; }
};

// The undo and redo rings and the state as last reset, saved or loaded.
struct THistory {
    THistoryRing Undo;
    THistoryRing Redo;
    TModelState SavedState;
};

bool StatesDiffer(const TModelState& a, const TModelState& b);

void PushUndo(THistory& h, const TModelState& model);
void PushRedo(THistory& h, const TModelState& model);
void ResetHistory(THistory& h, const TModelState& model);
bool IsModified(const THistory& h, const TModelState& model);
void MarkSaved(THistory& h, const TModelState& model);

// Return true when they changed the model, so the caller refreshes only then.
bool Undo(THistory& h, TModelState& model);
bool Redo(THistory& h, TModelState& model);
