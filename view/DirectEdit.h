#pragma once

#include "model/History.h"
#include "model/ModelState.h"
#include "view/Redraw.h"
#include "view/ViewState.h"

#include <string_view>

// The edits a click or a keystroke makes on the model panels (drags aside). They leave the screen
// record alone; each returns what its caller must bring up to date from the model: All for the
// whole record, MemoryTable for the table alone.

// Mouse over (or press on) a panel.
void SetActivePointerPanel(TViewState& v, int i);
void SetActiveComponentPanel(TViewState& v, int j);
void SetActiveMemoryPanel(TViewState& v);

// Press on the colour dot of pointer panel i: the pointer becomes nil.
TRedraw PointerDotClick(TModelState& m, THistory& h, int i);
// Press on the dot of successor field f of component j: nil, but only for a component a pointer
// variable refers to directly.
TRedraw SuccessorDotClick(TModelState& m, THistory& h, int j, int field);
// "+" of pointer panel i: a new component for the pointer, placed beside its panel.
TRedraw PlusClick(TModelState& m, THistory& h, TViewState& v, int i);
// "-" of pointer panel i: frees the pointer's component; a pointer without one frees nothing.
TRedraw MinusClick(TModelState& m, THistory& h, TViewState& v, int i);
// The text of content field j changed (Windows-1252 bytes): stored cut to 10 characters,
// without a history snapshot; only the memory table follows, at once.
TRedraw ContentTyped(TModelState& m, int j, std::string_view cp1252);
