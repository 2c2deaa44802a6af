#pragma once

#include "model/History.h"
#include "model/ModelState.h"
#include "view/DirectEdit.h"
#include "view/ViewState.h"

// Automatic arrangement of the structure hanging from one pointer variable. Only component
// positions change; the screen follows at the next refresh. A structure that would reach past
// the canvas's left or top edge is shifted as a whole just far enough to lie inside; it may
// still reach beyond the right or bottom edge.

constexpr int ChainGap = 40;  // between neighbouring chain elements: a step of 73 + 40
constexpr int LevelStep = 80; // between a tree node and its children

// True when some component is reached twice on a walk from one start (a cycle, a shared
// component, or two equal successors), anywhere among the fifteen, lost memory included.
bool HasCycleOrSharing(const TModelState& m);

// Number of parents above component v, climbing through the lowest-numbered parent each time.
// Only meaningful when HasCycleOrSharing is false.
int ParentDepth(const TModelState& m, int v);

// Spreads the subtree below v with the offset windowWidth div 2^(depth+2), halving per level.
void LayoutSubtree(TModelState& m, int v, int depth, int windowWidth);

// Lays the successor-1 chain from t out to the right of t, all on t's y.
void LayoutChain(TModelState& m, int t);

// Moves the structure hanging from t (both successors for the tree, successor 1 for the list
// kinds, t included) right and down just far enough that no panel of it lies left of x = 0 or
// above y = 0. Relative positions stay; a structure inside already stays where it is.
void ShiftIntoCanvas(TModelState& m, int t);

// Arranges what hangs from p's target; p is a copy and only its target is read. windowWidth is
// the main window's outer width at the time of the call. Does nothing when the model has a
// cycle or sharing, or when the target is nil or undefined. The layout is then shifted into the
// canvas (ShiftIntoCanvas).
void ArrangeFrom(TModelState& m, TPointerVar p, int windowWidth);

// "Neue Anordnung": a snapshot, then the arrangement from the active pointer panel's pointer
// when a pointer panel is active and its pointer points to a component. Always refreshes.
TRedraw ArrangeActivePointer(TModelState& m, THistory& h, const TViewState& v, int windowWidth);
