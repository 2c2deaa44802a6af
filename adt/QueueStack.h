#pragma once

#include "adt/Pointers.h"

// Queue: pointer 1 Kopf (head, taken out next), pointer 2 Fuss (tail, added last). Stack:
// pointer 1 Top. Elements are chained by successor 1; those created here have successor 2 nil.

// True when kopf / top is nil (undefined is not empty).
bool SchlangeLeer(TPointerVar kopf);
bool StapelLeer(TPointerVar top);

// Removes the head element: fuss follows when it was the head, kopf moves on, then the
// component is freed. Nothing when kopf points nowhere.
void HoleRaus(TModelState& m, TPointerVar& kopf, TPointerVar& fuss);
// A new element (placed beside pointer anchorPointerNo) after the tail; into an empty queue (kopf
// nil or undefined) it becomes head and tail. Nothing changes with the heap full.
void FuegeEin(TModelState& m, TPointerVar& kopf, TPointerVar& fuss, std::string_view text,
              int anchorPointerNo);
// Removes the top element: top moves on, then the component is freed.
void ZieheRaus(TModelState& m, TPointerVar& top);
// A new element (placed beside pointer anchorPointerNo) on top; its successor 1 is top's old
// target, copied unchanged. Nothing changes with the heap full.
void LegeDrauf(TModelState& m, TPointerVar& top, std::string_view text, int anchorPointerNo);

// The items; all work on pointers 1 and 2 whatever op is. RunFgeEin1 returns ActivePanelNo 2,
// RunLegeDrauf1 ActivePanelNo 1; the changes arrange from pointer 1.
TOperationResult RunSchlangeLeer1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunHoleRaus1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunFgeEin1(TModelState& m, int op, std::string_view text);
TOperationResult RunLiesKopf1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunStapelLeer1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunZieheRaus1(TModelState& m, int op, std::string_view text = {});
TOperationResult RunLegeDrauf1(TModelState& m, int op, std::string_view text);
TOperationResult RunLiesTop1(TModelState& m, int op, std::string_view text = {});
