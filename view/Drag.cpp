/*
 * Runs panel and head drags as a small state machine kept in TDragState. A press takes a snapshot
 * and leaves Idle, DragOver hands each move to the panel or head branch, and DragEnd writes the
 * result into the model and resets the state to Idle. While a panel is dragged, its screen
 * position and the move frame go together; while a head is dragged, the reference in the model
 * already changes as soon as a component captures it. The keyboard functions go through the same
 * press and drop code, so they must start from Idle too.
 */
#include "view/Drag.h"

#include "view/DirectEdit.h"

#include <array>
#include <cstdlib>

namespace {

// Positions are stored in 16 bits; a larger value is not clamped here, so callers must stay within
// that range.
std::int16_t I16(int v) {
    return static_cast<std::int16_t>(v);
}

struct TPanelBox {
    int X;
    int Y;
    int Width;
    int Height;
};

// The dragged panel's screen position and size.
TPanelBox PanelBox(const TScreen& s, TPanelKind kind, int no) {
    switch (kind) {
    case TPanelKind::Pointer:
        return {s.Pointer(no).X, s.Pointer(no).Y, PointerPanelWidth, PointerPanelHeight};
    case TPanelKind::Component:
        return {s.Component(no).X, s.Component(no).Y, ComponentPanelWidth, ComponentPanelHeight};
    case TPanelKind::Memory:
        break;
    }
    return {s.MemoryPanel.X, s.MemoryPanel.Y, MemoryPanelWidth, MemoryPanelHeight};
}

void SetPanelPos(TScreen& s, TPanelKind kind, int no, int x, int y) {
    switch (kind) {
    case TPanelKind::Pointer:
        s.Pointer(no).X = I16(x);
        s.Pointer(no).Y = I16(y);
        return;
    case TPanelKind::Component:
        s.Component(no).X = I16(x);
        s.Component(no).Y = I16(y);
        return;
    case TPanelKind::Memory:
        s.MemoryPanel.X = I16(x);
        s.MemoryPanel.Y = I16(y);
        return;
    }
}

void SetPanelVisible(TScreen& s, TPanelKind kind, int no, bool visible) {
    switch (kind) {
    case TPanelKind::Pointer:
        s.Pointer(no).Visible = visible;
        return;
    case TPanelKind::Component:
        s.Component(no).Visible = visible;
        return;
    case TPanelKind::Memory:
        s.MemoryPanel.Visible = visible;
        return;
    }
}

// There is a single memory panel, so its number is not looked at.
bool ValidPanel(TPanelKind kind, int no) {
    switch (kind) {
    case TPanelKind::Pointer:
        return no >= 1 && no <= PointerCount;
    case TPanelKind::Component:
        return no >= 1 && no <= ComponentCount;
    case TPanelKind::Memory:
        return true;
    }
    return false;
}

// The memory table is recomputed where the drags call for it, but reported only when a cell
// actually differs: a panel drag never changes it.
TRedraw RefreshMemoryTable(const TModelState& m, TScreen& s, const TDistances& dist) {
    // A full copy taken before the refresh, since ShowMemoryTable overwrites the table that the
    // comparison needs.
    const TMemoryTableView before = s.Memory;
    ShowMemoryTable(m, s, dist);
    return before.Cells == s.Memory.Cells && before.Blotted == s.Memory.Blotted
               ? TRedraw::Nothing
               : TRedraw::MemoryTable;
}

// The reference the dragged head stands for.
TComponentRef& DraggedRef(TModelState& m, const TViewState& v, const TDragState& d) {
    // Works only between HeadPress, which sets DraggedRefNo and DraggedRefField, and the reset in
    // DropHead: a DraggedRefNo of 0 names no reference.
    if (IsPointerHead(d.Head))
        return m.Pointer(v.DraggedRefNo).Target;
    return m.Successor(v.DraggedRefNo, v.DraggedRefField);
}

TRedraw PanelOver(TDragContext c, int mouseX, int mouseY, TDragSurface over) {
    TDragState& d = c.Drag;
    if (d.Mode == TDragMode::PanelPressed) {
        // Both distances must be under 5 to hold the panel back: 4 right and 4 down still waits, 5
        // right alone starts the drag. Once the mode is Panel the test is not repeated, so the
        // panel can also be moved back to where it was.
        if (std::abs(mouseX - d.PressX) < PanelDragThreshold &&
            std::abs(mouseY - d.PressY) < PanelDragThreshold)
            return TRedraw::Nothing;
        d.Mode = TDragMode::Panel;
    }
    // Checked after the threshold, so a drag can start over another surface while the frame waits
    // for the background.
    if (over != TDragSurface::Background && over != TDragSurface::MoveFrame)
        return TRedraw::Nothing;

    TScreen& s = c.Screen;
    TMoveFrameView& frame = s.MoveFrame;
    const int oldX = frame.X;
    const int oldY = frame.Y;
    // The grab offset keeps the gripped spot under the mouse, up to the grid: mouse 137 with
    // offset 12 gives 125, snapped to 120.
    frame.X = I16(SnapToGrid(mouseX - c.View.GrabOffsetX));
    frame.Y = I16(SnapToGrid(mouseY - c.View.GrabOffsetY));

    const TPanelBox panel = PanelBox(s, d.PanelKind, d.PanelNo);
    // The panel still has its place from the previous step, so dx and dy are the increment since
    // then and not the whole way from the press. That is why this must run before SetPanelPos. A
    // pointer that refers to no component moves nothing along.
    if (c.View.GrabWithCtrl) {
        const int dx = frame.X - panel.X;
        const int dy = frame.Y - panel.Y;
        if (d.PanelKind == TPanelKind::Pointer)
            MoveSubstructure(c.Model, s, dx, dy, c.Model.Pointer(d.PanelNo).Target);
        else if (d.PanelKind == TPanelKind::Component)
            MoveSubstructure(c.Model, s, dx, dy, d.PanelNo);
    }
    SetPanelPos(s, d.PanelKind, d.PanelNo, frame.X, frame.Y);

    // Frame and panel coincide after the press and after each step, so an unchanged frame means dx
    // and dy were 0 and nothing has moved.
    if (frame.X == oldX && frame.Y == oldY)
        return TRedraw::Nothing;
    // With Ctrl any component may have shifted, so all heads are placed anew before the arrows are
    // drawn.
    for (int i = 1; i <= PointerCount; ++i)
        PlacePointerHead(c.Model, s, i);
    for (int j = 1; j <= ComponentCount; ++j)
        PlaceSuccessorHeads(c.Model, s, j);
    DrawArrows(c.Model, s);
    return TRedraw::MoveFrame | TRedraw::Panels | TRedraw::Heads | TRedraw::Arrows |
           RefreshMemoryTable(c.Model, s, LinkDistances(c.Model));
}

TRedraw HeadOver(TDragContext c, int mouseX, int mouseY, TDragSurface over) {
    if (over != TDragSurface::Background)
        return TRedraw::Nothing;
    TModelState& m = c.Model;
    TScreen& s = c.Screen;
    THeadView& head = s.Head(c.Drag.Head);
    // Kept as values because head is a reference into the screen record, which the code below
    // changes.
    const int oldX = head.X;
    const int oldY = head.Y;
    // The head's top-left corner, chosen so that its centre lies under the mouse.
    const int qx = mouseX - HeadHalfSize;
    const int qy = mouseY - HeadHalfSize;

    TRedraw r = TRedraw::Nothing;
    const int hit = CaptureHit(m, s, LinkDistances(m), qx, qy);
    if (hit == 0) {
        // Outside the capture zones only the picture follows the mouse. The reference keeps its
        // last value until the drop sets it.
        head.X = I16(qx);
        head.Y = I16(qy);
    } else {
        // Attached at once; the drop decides the final value.
        DraggedRef(m, c.View, c.Drag) = static_cast<TComponentRef>(hit);
        // The distances are computed again because the line above may have changed which
        // components the pointers reach.
        ShowPanelsAndHeads(m, s, LinkDistances(m));
        r |= TRedraw::Panels | TRedraw::Heads;
    }
    // A head resting on the same component while the mouse wanders inside the capture zone needs
    // no new arrows.
    if (head.X != oldX || head.Y != oldY) {
        DrawArrows(m, s);
        r |= TRedraw::Heads | TRedraw::Arrows | RefreshMemoryTable(m, s, LinkDistances(m));
    }
    return r;
}

TRedraw PanelEnd(TDragContext c) {
    TDragState& d = c.Drag;
    TScreen& s = c.Screen;
    // PanelPress hid the panel, so it has to be shown again even when it was never moved.
    SetPanelVisible(s, d.PanelKind, d.PanelNo, true);
    s.MoveFrame.Visible = false;
    const TPanelBox panel = PanelBox(s, d.PanelKind, d.PanelNo);
    // A drag without Ctrl has moved the panel on the screen alone; here its position reaches the
    // model. The memory panel's position is kept in the screen record only.
    if (d.PanelKind == TPanelKind::Pointer) {
        c.Model.Pointer(d.PanelNo).X = I16(panel.X);
        c.Model.Pointer(d.PanelNo).Y = I16(panel.Y);
    } else if (d.PanelKind == TPanelKind::Component) {
        c.Model.Component(d.PanelNo).X = I16(panel.X);
        c.Model.Component(d.PanelNo).Y = I16(panel.Y);
    }
    c.View.ActivePanelNo = 0;
    d = TDragState();
    return TRedraw::MoveFrame | TRedraw::Panels;
}

// The drop of a dragged head with the reference it ends with.
TRedraw DropHead(TDragContext c, TComponentRef result) {
    TScreen& s = c.Screen;
    // The head number and the dragged reference are read from the drag and view state, so both are
    // used before the lines below reset them.
    LowerHead(s, c.Drag.Head);
    DraggedRef(c.Model, c.View, c.Drag) = result;
    c.View.DraggedRefNo = 0;
    s.DraggedHead = -1;
    c.Drag = TDragState();
    return TRedraw::All;
}

TRedraw HeadEnd(TDragContext c) {
    TModelState& m = c.Model;
    TScreen& s = c.Screen;
    // The release brings no mouse position, so the head's last place on the screen is tested. A
    // miss leaves the reference undefined, also when it was attached earlier in this drag.
    const THeadView& head = s.Head(c.Drag.Head);
    const int hit = CaptureHit(m, s, LinkDistances(m), head.X, head.Y);
    return DropHead(c, hit != 0 ? static_cast<TComponentRef>(hit) : RefUndefined);
}

} // namespace

// Truncation sends everything from -9 to 9 to 0, so this is no floor for negative values;
// PanelKeyMove works out its own.
int SnapToGrid(int v) {
    return v / PanelGrid * PanelGrid;
}

void MoveSubstructure(TModelState& m, TScreen& s, int dx, int dy, int start) {
    std::array<bool, ComponentCount> visited{};
    // Depth-first through both fields; the marks make cycles and shared components safe, and
    // the recursion goes at most 15 deep.
    auto visit = [&](auto& self, int v) -> void {
        // The validity test comes first because it guards the index v - 1, and it ends the walk at
        // nil and undefined.
        if (!IsValidRef(static_cast<TComponentRef>(v)) || visited[static_cast<std::size_t>(v - 1)])
            return;
        visited[static_cast<std::size_t>(v - 1)] = true;
        TComponentCell& cell = m.Component(v);
        cell.X = I16(cell.X + dx);
        cell.Y = I16(cell.Y + dy);
        // The screen takes the model's new position rather than adding the offset itself, so both
        // agree afterwards.
        s.Component(v).X = cell.X;
        s.Component(v).Y = cell.Y;
        self(self, cell.Successors[0]);
        self(self, cell.Successors[1]);
    };
    visit(visit, start);
}

bool IsDragCandidate(const TModelState& m, const TDistances& dist, int j) {
    const int d = dist[static_cast<std::size_t>(j - 1)];
    // Distance 0 is a direct reference from a pointer variable, 1 is one successor further; a
    // negative distance is ruled out explicitly.
    return m.Component(j).InUse != 0 && d >= 0 && d <= 1;
}

int CaptureHit(const TModelState& m, const TScreen& s, const TDistances& dist, int qx, int qy) {
    // Counting down makes the highest number win where capture zones overlap.
    for (int j = ComponentCount; j >= 1; --j) {
        if (!IsDragCandidate(m, dist, j))
            continue;
        const TComponentView& k = s.Component(j);
        // The bounds are exclusive: for a panel at X = 100 a corner at 80 misses and one at 81 is
        // inside. Panel places come from the screen, so they are the ones the user sees.
        if (k.X - CaptureMargin < qx && qx < k.X + ComponentPanelWidth + CaptureMargin &&
            k.Y - CaptureMargin < qy && qy < k.Y + ComponentPanelHeight + CaptureMargin)
            return j;
    }
    return 0;
}

TRedraw PanelPress(TDragContext c, TPanelKind kind, int no, int mouseX, int mouseY,
                       TMouseButton button, bool ctrl) {
    // Refused presses return before the snapshot, so they add no undo step and cannot disturb a
    // drag in progress.
    if (button != TMouseButton::Left || c.Drag.Mode != TDragMode::Idle || !ValidPanel(kind, no))
        return TRedraw::Nothing;
    PushUndo(c.History, c.Model);

    TScreen& s = c.Screen;
    const TPanelBox panel = PanelBox(s, kind, no);
    SetPanelVisible(s, kind, no, false);
    // The frame starts with exactly the panel's box; PanelOver relies on the two coinciding.
    s.MoveFrame = {true, I16(panel.X), I16(panel.Y), I16(panel.Width), I16(panel.Height)};

    if (kind == TPanelKind::Pointer)
        SetActivePointerPanel(c.View, no);
    else if (kind == TPanelKind::Component)
        SetActiveComponentPanel(c.View, no);
    else
        SetActiveMemoryPanel(c.View);
    // Where inside the panel it was gripped; PanelOver subtracts this from each mouse position.
    c.View.GrabOffsetX = I16(mouseX - panel.X);
    c.View.GrabOffsetY = I16(mouseY - panel.Y);
    c.View.GrabWithCtrl = ctrl;

    TDragState& d = c.Drag;
    d.Mode = TDragMode::PanelPressed;
    d.PanelKind = kind;
    d.PanelNo = I16(kind == TPanelKind::Memory ? 0 : no);
    d.PressX = I16(mouseX);
    d.PressY = I16(mouseY);
    return TRedraw::MoveFrame | TRedraw::Panels;
}

TRedraw HeadPress(TDragContext c, int head) {
    if (c.Drag.Mode != TDragMode::Idle || head < 0 || head >= HeadCount)
        return TRedraw::Nothing;
    PushUndo(c.History, c.Model);
    TViewState& v = c.View;
    if (IsPointerHead(head)) {
        v.ActivePanelIsPointer = true;
        v.DraggedRefNo = I16(HeadPointerNo(head));
        v.DraggedRefField = 0;
    } else {
        const int j = HeadComponentNo(head);
        // The mode is still Idle on this way out, which is how HeadKeyDrop notices that nothing
        // was picked up.
        if (!IsReachable(c.Model, j, 0))
            return TRedraw::Nothing;
        v.ActivePanelIsPointer = false;
        v.DraggedRefNo = I16(j);
        v.DraggedRefField = I16(HeadField(head));
    }
    RaiseHead(c.Screen, head);
    c.Drag.Mode = TDragMode::Head;
    c.Drag.Head = I16(head);
    c.Screen.DraggedHead = I16(head);
    DrawArrows(c.Model, c.Screen);
    return TRedraw::Heads | TRedraw::Arrows |
           RefreshMemoryTable(c.Model, c.Screen, LinkDistances(c.Model));
}

TRedraw DragOver(TDragContext c, int mouseX, int mouseY, TDragSurface over) {
    switch (c.Drag.Mode) {
    case TDragMode::PanelPressed:
    case TDragMode::Panel:
        return PanelOver(c, mouseX, mouseY, over);
    case TDragMode::Head:
        return HeadOver(c, mouseX, mouseY, over);
    case TDragMode::Idle:
        break;
    }
    return TRedraw::Nothing;
}

TRedraw DragEnd(TDragContext c) {
    switch (c.Drag.Mode) {
    // A press without movement ends the same way, because the panel is already hidden and the
    // frame shown.
    case TDragMode::PanelPressed:
    case TDragMode::Panel:
        return PanelEnd(c);
    case TDragMode::Head:
        return HeadEnd(c);
    case TDragMode::Idle:
        break;
    }
    return TRedraw::Nothing;
}

TRedraw PanelKeyMove(TDragContext c, TPanelKind kind, int no, int dx, int dy, bool ctrl) {
    if (c.Drag.Mode != TDragMode::Idle || !ValidPanel(kind, no))
        return TRedraw::Nothing;
    // Grabbed at its top-left corner and let go at the next grid line; the panel is shown again
    // at the drop, so the window only ever sees the panel moved.
    const TPanelBox panel = PanelBox(c.Screen, kind, no);
    // To the next grid line in the key's direction (a panel off the grid gets there in less
    // than a step); across it the drag's own snapping holds.
    const auto step = [](int v, int d) {
        if (d == 0)
            return v;
        // A true floor to the grid, also below zero: 113 gives 110, and -15 gives -(24 / 10) * 10
        // = -20. From 113 the step goes right to 120 and left to 110; from 120, already on the
        // grid, left goes to 110.
        const int floor =
            v >= 0 ? v / PanelGrid * PanelGrid : -((-v + PanelGrid - 1) / PanelGrid) * PanelGrid;
        if (d > 0)
            return floor + PanelGrid;
        return floor == v ? v - PanelGrid : floor;
    };
    // Pressing exactly on the corner makes both grab offsets 0, so the coordinates given to
    // DragOver are the frame's new position.
    TRedraw r = PanelPress(c, kind, no, panel.X, panel.Y, TMouseButton::Left, ctrl);
    // A key is a deliberate move: no threshold to pass, also for the few pixels to the grid.
    if (c.Drag.Mode == TDragMode::PanelPressed)
        c.Drag.Mode = TDragMode::Panel;
    r |= DragOver(c, step(panel.X, dx), step(panel.Y, dy), TDragSurface::Background);
    r |= DragEnd(c);
    return r;
}

THeadTargets HeadKeyTargets(const TModelState& m, int head) {
    THeadTargets t;
    if (head < 0 || head >= HeadCount)
        return t;
    // The same condition under which HeadPress refuses a successor head, so the list is empty just
    // when a pick-up would fail.
    if (!IsPointerHead(head) && !IsReachable(m, HeadComponentNo(head), 0))
        return t;
    const TDistances dist = LinkDistances(m);
    for (int j = 1; j <= ComponentCount; ++j)
        if (IsDragCandidate(m, dist, j))
            t.Refs[static_cast<std::size_t>(t.Count++)] = static_cast<TComponentRef>(j);
    // Refs has two places beyond the component count, so these fit even when all components are
    // candidates.
    t.Refs[static_cast<std::size_t>(t.Count++)] = RefNil;
    t.Refs[static_cast<std::size_t>(t.Count++)] = RefUndefined;
    return t;
}

TRedraw HeadKeyDrop(TDragContext c, int head, TComponentRef target) {
    const TRedraw r = HeadPress(c, head);
    if (c.Drag.Mode != TDragMode::Head)
        return r;
    // The target is stored as given, without a check against the candidates; take it from
    // HeadKeyTargets.
    return r | DropHead(c, target);
}
