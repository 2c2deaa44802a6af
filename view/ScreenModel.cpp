/*
 * Translates the model into the screen record TScreen, which holds panels, heads, lines, marks and
 * the memory table; it only fills in that record and paints nothing. The steps build on one
 * another: panels take their positions from the model, heads are placed from the panels already in
 * the record, and lines and marks start from the heads. RefreshView runs the whole chain with one
 * set of link distances, which decide colours, states and blotted table rows. After a smaller
 * change the single steps can be called alone, as long as what they read from the record is
 * already up to date.
 */
#include "view/ScreenModel.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

constexpr int HeadHalf = HeadSize / 2;               // 5
constexpr int PanelHalf = ComponentPanelWidth / 2;   // 36
constexpr int HeadGap = 2;                           // between a head and its panel
constexpr int DotHalf = DotSize / 2;                 // 4
constexpr int MaxDepth = ComponentCount;             // "reachable at all"
constexpr const char* BlotContent = "#############"; // 13 characters
constexpr const char* BlotSuccessors = "#####";

bool IsTree(TStructureKind k) {
    return k == skTree;
}

// Coordinates are worked out in int and stored in 16 bits; a value outside -32768..32767 would
// wrap.
std::int16_t I16(int v) {
    return static_cast<std::int16_t>(v);
}

// Places one head for reference r, attached or at its home position.
void PlaceHead(const TScreen& screen, THeadView& head, TStructureKind kind, TComponentRef r,
               THeadPos home) {
    // The target's position comes from the screen record, not the model, so the target's panel
    // must have been brought up to date first. Nil, undefined and invalid references leave the
    // head at home.
    THeadPos p = home;
    if (IsValidRef(r)) {
        const TComponentView& target = screen.Component(r);
        p = AttachedHeadPos(kind, target.X, target.Y);
    }
    head.X = I16(p.X);
    head.Y = I16(p.Y);
    head.Ref = r;
}

// "NIL" for nil, "?" for undefined and for any value that names no component.
void SetMark(TMarkView& mark, const THeadView& head, TComponentRef r) {
    mark.Visible = !IsValidRef(r);
    mark.X = I16(head.X + HeadSize + 1);
    mark.Y = head.Y;
    mark.Text = r == RefNil ? "NIL" : "?";
}

// The line runs from the centre of the head (X1, Y1) to the centre of the origin dot (X2, Y2);
// dotX and dotY are the dot's top-left corner.
void SetLine(TArrowView& a, const THeadView& head, int dotX, int dotY, bool dragged) {
    a.Visible = true;
    a.X1 = I16(head.X + HeadHalf);
    a.Y1 = I16(head.Y + HeadHalf);
    a.X2 = I16(dotX + DotHalf);
    a.Y2 = I16(dotY + DotHalf);
    a.Width = dragged ? 3 : 1;
}

// A small text built in place, for the cells of the memory table.
struct TNumText {
    // to_chars writes no terminator, so Len alone says where the text ends.
    std::array<char, 8> Buf{};
    std::size_t Len = 0;
    std::string_view View() const { return {Buf.data(), Len}; }
};

TNumText Decimal(int v) {
    TNumText t;
    t.Len =
        static_cast<std::size_t>(std::to_chars(t.Buf.begin(), t.Buf.end(), v).ptr - t.Buf.begin());
    return t;
}

TNumText RefText(TComponentRef r) {
    if (r == RefUndefined)
        return {{'?'}, 1};
    if (r == RefNil)
        return {{'N', 'I', 'L'}, 3};
    return Decimal(r); // a component, or whatever a file supplied
}

TCellText Join(TNumText left, TNumText right) {
    // Two texts of at most 8 characters and the 3 of the separator make 19, so 24 is enough.
    std::array<char, 24> buf{};
    std::size_t n = 0;
    for (std::string_view part : {left.View(), std::string_view(" | "), right.View()})
        for (char ch : part)
            buf[n++] = ch;
    return TCellText(std::string_view(buf.data(), n));
}

} // namespace

// Pointers are numbered from 1; i must lie within 1..PointerCount, as nothing checks it here.
TRgb PointerColour(int i) {
    static constexpr std::array<TRgb, PointerCount> Colours = {0x00FF00u, 0xFF0000u, 0xFFFF00u,
                                                               0x0000FFu, 0x008080u, 0x00FFFFu};
    return Colours[static_cast<std::size_t>(i - 1)];
}

// Moves the head to the end of HeadOrder while the others keep their sequence: raising 5 in 3, 5,
// 7, 9 gives 3, 7, 9, 5. A number not in the list changes nothing.
void RaiseHead(TScreen& s, int head) {
    auto it = std::find(s.HeadOrder.begin(), s.HeadOrder.end(), head);
    if (it != s.HeadOrder.end())
        std::rotate(it, it + 1, s.HeadOrder.end());
}

// The counterpart of RaiseHead, moving the head to the front: lowering 7 in 3, 5, 7, 9 gives 7, 3,
// 5, 9.
void LowerHead(TScreen& s, int head) {
    auto it = std::find(s.HeadOrder.begin(), s.HeadOrder.end(), head);
    if (it != s.HeadOrder.end())
        std::rotate(s.HeadOrder.begin(), it, it + 1);
}

// InUse is tested first, so a free component is Free whatever its distance. Otherwise 0 is Direct,
// 1..MaxDepth is Reachable, and a negative or larger distance is Lost.
TComponentState StateOf(const TModelState& m, const TDistances& dist, int j) {
    if (m.Component(j).InUse == 0)
        return TComponentState::Free;
    const int d = dist[static_cast<std::size_t>(j - 1)];
    if (d == 0)
        return TComponentState::Direct;
    if (d > 0 && d <= MaxDepth)
        return TComponentState::Reachable;
    return TComponentState::Lost;
}

// In a tree the head sits above the target, in the middle: 36 - 5 - 1 puts it at X 130 for a panel
// at X 100. In the other kinds it sits to the left of the panel.
THeadPos AttachedHeadPos(TStructureKind kind, int targetX, int targetY) {
    if (IsTree(kind))
        return {targetX + PanelHalf - HeadHalf - 1, targetY - HeadSize - HeadGap};
    return {targetX - HeadSize - HeadGap, targetY + 36};
}

THeadPos PointerHomePos(TStructureKind kind, int panelX, int panelY) {
    if (IsTree(kind))
        return {panelX + PanelHalf - HeadHalf - 1, panelY + PointerPanelHeight + HeadGap};
    return {panelX + PointerPanelWidth + HeadGap, panelY + 20};
}

THeadPos SuccessorHomePos(TStructureKind kind, int panelX, int panelY, int field) {
    // Field 2 has factor 0 and lies at the left, 5 pixels in; field 1 has factor 1 and lies at the
    // right. Outside trees the field plays no part.
    if (IsTree(kind))
        return {panelX + (ComponentPanelWidth - 2 * HeadSize) * (2 - field) + 5,
                panelY + ComponentPanelHeight + HeadGap};
    return {panelX + ComponentPanelWidth + HeadGap, panelY + 36};
}

void ShowComponent(const TModelState& m, TScreen& s, int j, const TDistances& dist) {
    const TComponentCell& c = m.Component(j);
    TComponentView& v = s.Component(j);
    const bool inUse = c.InUse != 0;
    const bool tree = IsTree(m.Kind);
    v.Visible = inUse;
    v.X = c.X;
    v.Y = c.Y;
    s.Head(SuccessorHeadIndex(j, 1)).Visible = inUse;
    v.Field1Visible = inUse;
    v.ContentVisible = inUse;
    s.Head(SuccessorHeadIndex(j, 2)).Visible = inUse && tree;
    v.Field2Visible = inUse && tree;
    v.Label1 = m.SuccessorName(1);
    v.Label2 = m.SuccessorName(2);
    v.Content = c.Content;
    v.State = StateOf(m, dist, j);

    const int d = dist[static_cast<std::size_t>(j - 1)];
    v.ContentEnabled = true;
    v.Colour = ColourButtonFace;
    // Distance 0 keeps the defaults above; 2, for example, gives grey and a negative distance red.
    if (d != 0) {
        v.ContentEnabled = false;
        v.Colour = (d > 0 && d <= MaxDepth) ? ColourGrey : ColourRed;
        // HeadOrder carries over between calls: heads lowered here are not raised again when the
        // component later gets distance 0.
        if (inUse) {
            LowerHead(s, SuccessorHeadIndex(j, 1));
            LowerHead(s, SuccessorHeadIndex(j, 2));
        }
    }
}

void ShowComponent(const TModelState& m, TScreen& s, int j) {
    ShowComponent(m, s, j, LinkDistances(m));
}

void ShowPointer(const TModelState& m, TScreen& s, int i) {
    const TPointerVar& p = m.Pointer(i);
    TPointerView& v = s.Pointer(i);
    v.Visible = p.InUse != 0;
    v.X = p.X;
    v.Y = p.Y;
    v.Name = m.PointerName(i);
    s.Head(PointerHeadIndex(i)).Visible = p.InUse != 0;
}

// Reads the panel position from the record, so ShowPointer must come first. The head of an unused
// pointer keeps its old position.
void PlacePointerHead(const TModelState& m, TScreen& s, int i) {
    const TPointerVar& p = m.Pointer(i);
    if (p.InUse == 0)
        return;
    const TPointerView& panel = s.Pointer(i);
    PlaceHead(s, s.Head(PointerHeadIndex(i)), m.Kind, p.Target,
              PointerHomePos(m.Kind, panel.X, panel.Y));
}

void PlaceSuccessorHeads(const TModelState& m, TScreen& s, int j) {
    if (m.Component(j).InUse == 0)
        return;
    const TComponentView& panel = s.Component(j);
    const int fields = IsTree(m.Kind) ? 2 : 1;
    for (int f = 1; f <= fields; ++f)
        PlaceHead(s, s.Head(SuccessorHeadIndex(j, f)), m.Kind, m.Successor(j, f),
                  SuccessorHomePos(m.Kind, panel.X, panel.Y, f));
}

void DrawArrows(const TModelState& m, TScreen& s) {
    // Everything is hidden first, since the loops below touch only what is in use; otherwise the
    // lines of a freed component or of a tree's second field would linger.
    for (TArrowView& a : s.Arrows)
        a.Visible = false;
    for (TMarkView& k : s.Marks)
        k.Visible = false;

    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerVar& p = m.Pointer(i);
        if (p.InUse == 0)
            continue;
        const int h = PointerHeadIndex(i);
        const TPointerView& panel = s.Pointer(i);
        SetLine(s.Arrows[static_cast<std::size_t>(h)], s.Head(h), panel.X + PointerDotX,
                panel.Y + PointerDotY, s.DraggedHead == h);
        SetMark(s.Marks[static_cast<std::size_t>(h)], s.Head(h), p.Target);
    }

    const int fields = IsTree(m.Kind) ? 2 : 1;
    for (int j = 1; j <= ComponentCount; ++j) {
        if (m.Component(j).InUse == 0)
            continue;
        const TComponentView& panel = s.Component(j);
        for (int f = 1; f <= fields; ++f) {
            const int h = SuccessorHeadIndex(j, f);
            const int dotX = panel.X + (f == 1 ? Successor1DotX : Successor2DotX);
            SetLine(s.Arrows[static_cast<std::size_t>(h)], s.Head(h), dotX, panel.Y + SuccessorDotY,
                    s.DraggedHead == h);
            SetMark(s.Marks[static_cast<std::size_t>(h)], s.Head(h), m.Successor(j, f));
        }
    }
}

void ShowMemoryTable(const TModelState& m, TScreen& s, const TDistances& dist) {
    const bool tree = IsTree(m.Kind);
    for (int j = 1; j <= ComponentCount; ++j) {
        const TComponentCell& c = m.Component(j);
        auto& row = s.Memory.Cells[static_cast<std::size_t>(j)];
        row[0].Assign(Decimal(j).View());
        row[1] = c.InUse != 0 ? "U" : "";
        // Only the table row is blotted; the model keeps its content. A free component is not
        // blotted and still shows its content, with an empty use column.
        const bool lost = c.InUse != 0 && dist[static_cast<std::size_t>(j - 1)] < 0;
        s.Memory.Blotted[static_cast<std::size_t>(j)] = lost;
        if (lost) {
            row[2] = BlotContent;
            row[3] = BlotSuccessors;
        } else {
            row[2] = c.Content.View();
            // The second entry is printed first, to match the "L | R" heading: Successors of 3 and
            // nil read "NIL | 3".
            row[3] = tree ? Join(RefText(c.Successors[1]), RefText(c.Successors[0]))
                          : TCellText(RefText(c.Successors[0]).View());
        }
    }
    auto& head = s.Memory.Cells[0];
    head[0] = "Adr.";
    head[1] = "Use";
    head[2] = "Inhalt";
    head[3] = tree ? "L | R" : "Next";
    s.Memory.Blotted[0] = false;
}

void ShowMemoryTable(const TModelState& m, TScreen& s) {
    ShowMemoryTable(m, s, LinkDistances(m));
}

void ShowPanelsAndHeads(const TModelState& m, TScreen& s, const TDistances& dist) {
    // All component panels come before any head, because a head of component 1 may be attached to
    // component 5 and needs its new position.
    for (int j = 1; j <= ComponentCount; ++j)
        ShowComponent(m, s, j, dist);
    for (int i = 1; i <= PointerCount; ++i)
        ShowPointer(m, s, i);
    for (int i = 1; i <= PointerCount; ++i)
        PlacePointerHead(m, s, i);
    for (int j = 1; j <= ComponentCount; ++j)
        PlaceSuccessorHeads(m, s, j);
}

void RefreshView(const TModelState& m, TScreen& s) {
    // Computed once for both panels and table, so colours and blotted rows rest on the same
    // distances.
    const TDistances dist = LinkDistances(m);
    ShowPanelsAndHeads(m, s, dist);
    DrawArrows(m, s);
    ShowMemoryTable(m, s, dist);
}
