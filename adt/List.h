#pragma once

#include "adt/Pointers.h"

// The linear list: pointer 1 Anfang (first), 2 Ende (last), 3 Aktuell (current), elements
// chained by successor 1. Elements created here have successor 2 nil.

// The lowest-numbered component, in use or not, whose successor 1 is x; 0 when there is none.
int Vorgaenger(const TModelState& m, TComponentRef x);

// True when anfang is nil (an undefined Anfang is not empty).
bool ListeLeer(TPointerVar anfang);
// Walks the list from anfang (at most MaxLinks links) and sets aktuell to the last element whose
// content equals text (cut to 10, case counts). found tells whether there was one; with none
// aktuell is unchanged.
void ListeSuchen(const TModelState& m, TPointerVar anfang, TPointerVar& aktuell,
                 std::string_view text, bool& found);
// A new element, placed beside pointer anchorPointerNo, before aktuell's element (linked from
// its predecessor, or made the first) and current; with aktuell pointing nowhere a new
// one-element list in all three. Nothing changes with the heap full.
void ListeEinfuegen(TModelState& m, TPointerVar& anfang, TPointerVar& ende, TPointerVar& aktuell,
                    std::string_view text, int anchorPointerNo);
// Removes aktuell's element: its predecessor (or anfang) skips it, aktuell moves on (or back to
// the predecessor when it was the last), then the component is freed.
void ListeLoeschen(TModelState& m, TPointerVar& anfang, TPointerVar& ende, TPointerVar& aktuell);

// The items. "Liste Leer?", "Suchen", "Einfügen" and "Löschen" work on pointers 1..3 whatever op
// is; the others on pointer op. RunEinfgen1 returns ActivePanelNo 3 and arranges from pointer 1,
// RunLschen2 arranges from pointer 1, RunSortiertEinfgen1 only arranges from op.
TOperationResult RunListeLeer1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunHoleNachfolger1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunLiesInhalt1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunBelegeInhalt1(TModelState& m, int op, std::string_view text);
TOperationResult RunSuchen2(TModelState& m, int op, std::string_view text);
TOperationResult RunEinfgen1(TModelState& m, int op, std::string_view text);
TOperationResult RunLschen2(TModelState& m, int op, std::string_view text = {});
TOperationResult RunSortiertEinfgen1(TModelState& m, int op, std::string_view text);
