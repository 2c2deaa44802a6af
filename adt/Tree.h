#pragma once

#include "adt/Pointers.h"

// Binary tree routines. Left is successor 2, right successor 1. A successor of -1 is neither
// empty nor a subtree: it makes its component no leaf and is never followed.

// True when p points to a component whose successor 2 / successor 1 is nil.
bool LinksLeer(const TModelState& m, TPointerVar p);
bool RechtsLeer(const TModelState& m, TPointerVar p);
// True when p points to a component with both successors nil.
bool IstBlatt(const TModelState& m, TPointerVar p);

// p := undefined, then a new leaf (both successors nil, the text cut to 10) placed below the
// panel of pointer anchorPointerNo. With the heap full p stays undefined. The old tree is not
// freed.
void ErzeugeBlatt(TModelState& m, TPointerVar& p, std::string_view text, int anchorPointerNo);
// When p is a leaf: frees it and makes p nil. Returns whether it did.
bool LoescheBlatt(TModelState& m, TPointerVar& p);
// Frees the tree under p bottom-up, left before right, writing each child copy back into its
// parent. Undefined links and paths longer than MaxLinks are not followed, so what lies above
// them stays in use. p ends nil when everything was freed.
void LoescheBaum(TModelState& m, TPointerVar& p);
// p moves to its left / right subtree; the old root and its other subtree are freed.
void ErsetzeDurchLinken(TModelState& m, TPointerVar& p);
void ErsetzeDurchRechten(TModelState& m, TPointerVar& p);
// A copy of p led to the lowest-numbered component (in use or not) with a successor equal to
// p's target; unchanged when there is none. Also searched for nil and undefined targets.
TPointerVar Vater(const TModelState& m, TPointerVar p);
// Every successor equal to oldNo becomes newNo, in all components except newNo itself; nothing
// when oldNo is nil or undefined. Pointer variables are not redirected.
void LenkeUm(TModelState& m, TComponentRef oldNo, TComponentRef newNo);

// The items of the tree menu group. See TItemRoutine.
TOperationResult RunBaumleer1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunLiesWurzel1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunHolelinkenTeilbaum1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunHolerechtenTeilbaum1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunBelegeWurzelinhalt1(TModelState& m, int op, std::string_view text);
TOperationResult RunErzeugeBlatt1(TModelState& m, int op, std::string_view text);
TOperationResult RunLinksleer1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunRechtsleer1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunIstBlatt1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunLscheBlatt1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunLscheBaum1(TModelState& m, int op, std::string_view text = {});
// Redirect the parent of the old root, replace, and arrange from the parent of the new target
// (Arrange is always set, also when op points to no component).
TOperationResult RunErsetzedurchlinkenTeilbaum1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunErsetzedurchrechtenTeilbaum1(TModelState& m, int op,
                                                 std::string_view text = {});
