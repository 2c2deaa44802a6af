#include "view/Arrange.h"

#include "view/ScreenModel.h"

#include <algorithm>
#include <array>

namespace {

using TVisited = std::array<bool, ComponentCount>;

bool WalkFindsRepeat(const TModelState& m, int v, TVisited& visited) {
    if (!IsValidRef(static_cast<TComponentRef>(v)))
        return false;
    bool& seen = visited[static_cast<std::size_t>(v - 1)];
    if (seen)
        return true;
    seen = true;
    return WalkFindsRepeat(m, m.Successor(v, 1), visited) ||
           WalkFindsRepeat(m, m.Successor(v, 2), visited);
}

// Positions are 16-bit in the model; a far-out position wraps like the model's own arithmetic.
std::int16_t Pos(int value) {
    return static_cast<std::int16_t>(value);
}

} // namespace

bool HasCycleOrSharing(const TModelState& m) {
    for (int s = 1; s <= ComponentCount; ++s) {
        TVisited visited{};
        if (WalkFindsRepeat(m, s, visited))
            return true;
    }
    return false;
}

int ParentDepth(const TModelState& m, int v) {
    // Iterative climb; the bound keeps a misuse on a cyclic model from running away.
    int depth = 0;
    for (int steps = 0; steps < ComponentCount; ++steps) {
        int parent = 0;
        for (int i = 1; i <= ComponentCount && parent == 0; ++i)
            if (m.Successor(i, 1) == v || m.Successor(i, 2) == v)
                parent = i;
        if (parent == 0)
            break;
        ++depth;
        v = parent;
    }
    return depth;
}

void LayoutSubtree(TModelState& m, int v, int depth, int windowWidth) {
    // 2^(depth+2) stays within int for every depth a 15-cell acyclic model can have; deeper
    // offsets are 0 anyway.
    const int offset = depth + 2 < 31 ? windowWidth / (1 << (depth + 2)) : 0;
    for (const int field : {1, 2}) {
        const TComponentRef s = m.Successor(v, field);
        if (!IsValidRef(s))
            continue;
        const int dx = field == 1 ? offset : -offset;
        m.Component(s).X = Pos(m.Component(v).X + dx);
        m.Component(s).Y = Pos(m.Component(v).Y + LevelStep);
        LayoutSubtree(m, s, depth + 1, windowWidth);
    }
}

void LayoutChain(TModelState& m, int t) {
    int c = t;
    for (;;) {
        const TComponentRef s = m.Successor(c, 1);
        if (!IsValidRef(s))
            return;
        m.Component(s).X = Pos(m.Component(c).X + ComponentPanelWidth + ChainGap);
        m.Component(s).Y = m.Component(c).Y;
        c = s;
    }
}

void ShiftIntoCanvas(TModelState& m, int t) {
    // The walk of the layout: no cycle or sharing, so every component is met once.
    std::array<int, ComponentCount> members{};
    std::size_t count = 0;
    const int fields = m.Kind == skTree ? 2 : 1;
    members[count++] = t;
    for (std::size_t n = 0; n < count; ++n)
        for (int f = 1; f <= fields; ++f) {
            const TComponentRef s = m.Successor(members[n], f);
            if (IsValidRef(s) && count < members.size())
                members[count++] = s;
        }
    int minX = 0;
    int minY = 0;
    for (std::size_t n = 0; n < count; ++n) {
        minX = std::min<int>(minX, m.Component(members[n]).X);
        minY = std::min<int>(minY, m.Component(members[n]).Y);
    }
    if (minX == 0 && minY == 0)
        return;
    for (std::size_t n = 0; n < count; ++n) {
        TComponentCell& c = m.Component(members[n]);
        c.X = Pos(c.X - minX);
        c.Y = Pos(c.Y - minY);
    }
}

void ArrangeFrom(TModelState& m, TPointerVar p, int windowWidth) {
    if (HasCycleOrSharing(m))
        return;
    const TComponentRef t = p.Target;
    if (t <= 0)
        return;
    if (!IsValidRef(t))
        return; // a broken file may hold more than 15; there is no such cell
    if (m.Kind == skTree)
        LayoutSubtree(m, t, ParentDepth(m, t), windowWidth);
    else
        LayoutChain(m, t);
    ShiftIntoCanvas(m, t);
}

TRedraw ArrangeActivePointer(TModelState& m, THistory& h, const TViewState& v, int windowWidth) {
    PushUndo(h, m);
    // A head press sets only the flag, so the number may still name a component: check both.
    if (v.ActivePanelIsPointer && v.ActivePanelNo >= 1 && v.ActivePanelNo <= PointerCount &&
        m.Pointer(v.ActivePanelNo).Target > 0)
        ArrangeFrom(m, m.Pointer(v.ActivePanelNo), windowWidth);
    return TRedraw::All;
}
