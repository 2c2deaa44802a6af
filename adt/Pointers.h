#pragma once

#include "model/ModelState.h"

#include <optional>
#include <string>
#include <string_view>

// The reads and writes on pointer values that every structure operation is built from. A pointer
// value is a copy of a TPointerVar; "in place" parameters are references, usually to one of the
// model's own pointer variables, so a FreeComponent inside a routine is seen through them at once.
// None of these routines shows anything or takes a snapshot.

// The longest path any walk follows: the model's size. Descents, traversals, deletions and list
// walks stop there, so they end on cycles and self-loops too.
constexpr int MaxLinks = ComponentCount;

inline bool IsPointerNo(int i) {
    return i >= 1 && i <= PointerCount;
}
inline bool PointsToComponent(TPointerVar p) {
    return IsValidRef(p.Target);
}

bool IstNil(TPointerVar p);
bool IstUndefiniert(TPointerVar p);
// The content of p's component; empty when p points to no component.
TModelText Inhalt(const TModelState& m, TPointerVar p);
// A copy of p led to successor 2 (left) / successor 1 (right); unchanged when p points nowhere.
TPointerVar LinkerTeilbaum(const TModelState& m, TPointerVar p);
TPointerVar RechterTeilbaum(const TModelState& m, TPointerVar p);
// p moves to its component's successor 1; unchanged when p points to no component.
void HoleNachfolger(const TModelState& m, TPointerVar& p);
// p's component gets the first 10 characters of text; nothing when p points nowhere (or to a
// free component).
void SetzeInhalt(TModelState& m, TPointerVar p, std::string_view text);
// p's component gets q's target, copied unchanged, as successor 2 (left) / successor 1 (right).
// Writes go only into components in use, and a target naming a free component is written as
// undefined: a routine's copies can still carry a number a deeper step has freed (on a cycle or a
// shared component), and no reference to a freed component may come back.
void SetzeLinks(TModelState& m, TPointerVar p, TPointerVar q);
void SetzeRechts(TModelState& m, TPointerVar p, TPointerVar q);

// The element the list, queue and stack insertions create: allocated on a scratch copy, so no
// pointer variable changes, placed beside pointer anchorPointerNo, with the given successor 1,
// successor 2 nil and the text cut to 10. Returns its number, or 0 with the heap full.
TComponentRef NewElement(TModelState& m, std::string_view text, TComponentRef next,
                         int anchorPointerNo);

// What the routine of one menu item tells its handler. Only the fields the item's pattern uses
// are meaningful; the others keep their defaults.
struct TOperationResult {
    // Tests: the answer (WAHR/FALSCH). Searches: the element was found. Search-tree insertion:
    // the element was already present. Search-tree deletion: the element was found.
    bool Truth = false;
    // Reads: the content to show between the quotes.
    TModelText Content;
    // Traversals: the output text without its head, at most OutputLength characters.
    std::string Output;
    // The pointer value to arrange from, for the items that arrange; empty for the others.
    std::optional<TPointerVar> Arrange;
    // The insertions that move the active panel before they allocate ("Einfügen" in the list 3,
    // "Füge Ein" 2, "Lege Drauf" 1): the handler's new ActivePanelNo. 0 leaves it alone.
    int ActivePanelNo = 0;
};

// One signature for every item's routine: the model, the operated pointer number (ActivePanelNo)
// and the confirmed, entered text (ignored by items without input). The handler takes the
// snapshot before, and shows, arranges and refreshes after, as the result says. Items working on
// the operated pointer change nothing and return the default result when op is not 1..6; items
// working on fixed pointers ignore op.
using TItemRoutine = TOperationResult (*)(TModelState& m, int op, std::string_view text);
