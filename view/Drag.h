#pragma once

#include "model/History.h"
#include "model/ModelState.h"
#include "view/Redraw.h"
#include "view/ScreenModel.h"
#include "view/ViewState.h"

#include <cstdint>

// The mouse drags on the main window as state changes on the model, the history, the view state
// and the screen record: moving a panel (with Ctrl, the structure hanging from it), and dragging
// a head onto a component. The window feeds in the press, every move while a button is held and
// the release, and applies what each step reports.

constexpr int PanelDragThreshold = 5; // pixels in x or in y before a panel drag starts
constexpr int PanelGrid = 10;
constexpr int CaptureMargin = 20; // around a component panel
constexpr int HeadHalfSize = HeadSize / 2;

enum class TDragMode : std::uint8_t {
    Idle,
    PanelPressed, // panel pressed, the threshold not yet passed
    Panel,
    Head,
};

enum class TPanelKind : std::uint8_t { Pointer, Component, Memory };

// The drag in progress, besides the fields the view state keeps (DraggedRefNo, GrabOffset...).
struct TDragState {
    TDragMode Mode = TDragMode::Idle;
    TPanelKind PanelKind = TPanelKind::Pointer;
    std::int16_t PanelNo = 0; // pointer 1..6, component 1..15, 0 for the memory panel
    std::int16_t PressX = 0;  // where the button went down on the panel
    std::int16_t PressY = 0;
    std::int16_t Head = -1; // head number of a dragged head
};

// What lies under the mouse during a drag. Only the background (and, while a panel is dragged,
// the move frame) responds; over a panel, the toolbar or a head nothing moves.
enum class TDragSurface : std::uint8_t { Background, MoveFrame, Other };

enum class TMouseButton : std::uint8_t { Left, Right, Middle };

// The main window's state a drag works on.
struct TDragContext {
    TModelState& Model;
    THistory& History;
    TViewState& View;
    TScreen& Screen;
    TDragState& Drag;
};

// Button pressed on a panel (its own surface), at canvas position (mouseX, mouseY). Only the
// left button begins a drag: a snapshot, the panel hidden, the move frame shown in its place.
TRedraw PanelPress(TDragContext c, TPanelKind kind, int no, int mouseX, int mouseY,
                       TMouseButton button, bool ctrl);

// Any button pressed on a head (number as in ScreenModel.h). A snapshot; a successor head of a
// component that no pointer variable refers to directly cannot be picked up.
TRedraw HeadPress(TDragContext c, int head);

// The mouse moved to canvas position (mouseX, mouseY) with the button still held, over the
// given surface. A pressed panel starts moving once the threshold is passed.
TRedraw DragOver(TDragContext c, int mouseX, int mouseY, TDragSurface over);

// The button was released: drops the panel (also one that never passed the threshold) or the
// head.
TRedraw DragEnd(TDragContext c);

// The keyboard's ways to the same drags, driving the steps above so that the state change, the
// undo step and the redraw are those of the mouse.

// An arrow key on a focused panel: the panel dragged to the next grid line in the direction
// (dx, dy), each -1, 0 or 1, and dropped; with ctrl, the structure hanging from it moves along.
TRedraw PanelKeyMove(TDragContext c, TPanelKind kind, int no, int dx, int dy, bool ctrl);

// The references a head could be given by a drag now: the candidates in ascending order, then
// nil and undefined. Count 0 when the head cannot be picked up.
struct THeadTargets {
    std::array<TComponentRef, ComponentCount + 2> Refs{};
    int Count = 0;
};
THeadTargets HeadKeyTargets(const TModelState& m, int head);

// The head picked up and dropped with the given reference, as a drop on that candidate (or, for
// undefined, on the background) would; nil as a click on the reference's dot would.
TRedraw HeadKeyDrop(TDragContext c, int head, TComponentRef target);

// Steps of the drags, for the window's tests and benchmarks.

// Snaps a frame coordinate to the grid, dividing with truncation toward zero (-15 -> -10).
int SnapToGrid(int v);

// Moves component start and everything reachable from it through either successor field by
// (dx, dy), in the model and on the screen; each component once, cycles included.
void MoveSubstructure(TModelState& m, TScreen& s, int dx, int dy, int start);

// True when a head may be attached to component j: in use, and a pointer variable refers to it
// or to a component whose successor it is.
bool IsDragCandidate(const TModelState& m, const TDistances& dist, int j);

// The highest-numbered candidate whose capture zone holds head corner (qx, qy) strictly inside;
// 0 for none.
int CaptureHit(const TModelState& m, const TScreen& s, const TDistances& dist, int qx, int qy);
