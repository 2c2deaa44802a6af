/*
 * Changes the fixed-size model in place and answers how its components hang together. The kind
 * steers much of it: pointer positions, default names and the placing of a new component depend on
 * it, so it has to be set before a reset. Components are never created or destroyed; taking one
 * marks a free cell as used, and freeing one clears the cell and cuts every reference to it. The
 * reachability test builds on the link distances, which are computed afresh on each call.
 */
#include "model/ModelState.h"

void ClearComponent(TModelState& m, int j) {
    TComponentCell& c = m.Component(j);
    c.InUse = 0;
    c.Content = TModelText();
    c.Info = TModelText();
    c.X = -100;
    c.Y = 0;
    c.Successors = {RefUndefined, RefUndefined};
}

// The kind decides the direction: for a tree the pointers stand in a row, otherwise in a column.
// Pointer 2 lands at (113, 35) in a tree and at (10, 106) in the other kinds.
std::pair<int, int> DefaultPointerPosition(const TModelState& m, int i) {
    if (m.Kind == skTree)
        return {(PointerPanelWidth + 30) * (i - 1) + 10, ToolbarHeight + 10};
    return {10, (PointerPanelHeight + 30) * (i - 1) + ToolbarHeight + 10};
}

void ClearPointer(TModelState& m, int i) {
    TPointerVar& p = m.Pointer(i);
    p.InUse = 0;
    p.Target = RefUndefined;
    const auto [x, y] = DefaultPointerPosition(m, i);
    p.X = static_cast<std::int16_t>(x);
    p.Y = static_cast<std::int16_t>(y);
}

namespace {

struct TPointerDefault {
    const char* Name;
    bool InUse;
};

struct TKindDefaults {
    std::array<TPointerDefault, 3> Pointers;
    const char* Successor1;
    const char* Successor2; // nullptr: unchanged
};

// The index is the kind minus 1, so k must be a known kind; ApplyKindDefaults checks that first.
const TKindDefaults& DefaultsOf(TStructureKind k) {
    static const std::array<TKindDefaults, 5> Table = {{
        {{{{"Baum", true}, {"", false}, {"", false}}}, "Rechts", "Links"},
        {{{{"Anfang", true}, {"Ende", true}, {"Aktuell", true}}}, "Next", nullptr},
        {{{{"Kopf", true}, {"Fuss", true}, {"", false}}}, "Next", nullptr},
        {{{{"Top", true}, {"", false}, {"", false}}}, "Next", nullptr},
        {{{{"Zeiger_1", false}, {"Zeiger_2", false}, {"Zeiger_3", false}}}, "Next", nullptr},
    }};
    return Table[static_cast<std::size_t>(k - 1)];
}

} // namespace

// An unknown kind changes nothing. Pointers 4 to 6 are not touched, and the second successor name
// survives for the kinds that have none of their own.
void ApplyKindDefaults(TModelState& m) {
    if (!IsKnownKind(m.Kind))
        return;
    const TKindDefaults& d = DefaultsOf(m.Kind);
    for (int i = 1; i <= 3; ++i) {
        m.PointerName(i) = d.Pointers[static_cast<std::size_t>(i - 1)].Name;
        m.Pointer(i).InUse = d.Pointers[static_cast<std::size_t>(i - 1)].InUse ? 1 : 0;
    }
    m.SuccessorName(1) = d.Successor1;
    if (d.Successor2 != nullptr)
        m.SuccessorName(2) = d.Successor2;
}

void ResetModel(TModelState& m) {
    for (int i = 1; i <= PointerCount; ++i)
        ClearPointer(m, i);
    for (int j = 1; j <= ComponentCount; ++j)
        ClearComponent(m, j);
    // Must come after the clearing, which sets InUse to 0 for all pointers; the other way round
    // the kind's pointers would end up switched off.
    ApplyKindDefaults(m);
}

TComponentRef AllocateComponent(TModelState& m, TPointerVar& p, int anchorPointerNo) {
    int j = 1;
    // The bound is tested first, so component 16 is not read when all are in use.
    while (j <= ComponentCount && m.Component(j).InUse != 0)
        ++j;
    if (j > ComponentCount) {
        // With no free cell the pointer still loses its old target.
        p.Target = RefUndefined;
        return RefUndefined;
    }
    // Read the anchor before touching anything: p may be that very pointer.
    int ax = 0;
    int ay = 0;
    if (anchorPointerNo >= 1 && anchorPointerNo <= PointerCount) {
        ax = m.Pointer(anchorPointerNo).X;
        ay = m.Pointer(anchorPointerNo).Y;
    } else {
        const auto [dx, dy] = DefaultPointerPosition(m, 1);
        ax = dx;
        ay = dy;
    }
    // Removes the old texts and leaves both successors undefined.
    ClearComponent(m, j);
    TComponentCell& c = m.Component(j);
    c.InUse = 1;
    // From an anchor at (10, 35) a tree component goes below, to (10, 96), and one of another kind
    // to the right, to (103, 35).
    if (m.Kind == skTree) {
        c.X = static_cast<std::int16_t>(ax);
        c.Y = static_cast<std::int16_t>(ay + PointerPanelHeight + 20);
    } else {
        c.X = static_cast<std::int16_t>(ax + PointerPanelWidth + 20);
        c.Y = static_cast<std::int16_t>(ay);
    }
    p.Target = static_cast<TComponentRef>(j);
    return p.Target;
}

void FreeComponent(TModelState& m, int n) {
    if (n < 1 || n > ComponentCount)
        return;
    // Only this cell is cleared; components it linked to stay in use, even if nothing leads to
    // them any more.
    ClearComponent(m, n);
    for (TPointerVar& p : m.Pointers)
        if (p.Target == n)
            p.Target = RefUndefined;
    for (TComponentCell& c : m.Components)
        for (TComponentRef& s : c.Successors)
            if (s == n)
                s = RefUndefined;
}

std::array<int, ComponentCount> LinkDistances(const TModelState& m) {
    std::array<int, ComponentCount> dist;
    dist.fill(-1);
    std::array<int, ComponentCount> queue{};
    std::size_t head = 0;
    std::size_t tail = 0;
    for (const TPointerVar& p : m.Pointers) {
        // A distance below 0 doubles as "not visited", so each component enters the queue once and
        // 15 places suffice, even with cycles. Pointers count here whether or not they are in use.
        if (IsValidRef(p.Target) && dist[static_cast<std::size_t>(p.Target - 1)] < 0) {
            dist[static_cast<std::size_t>(p.Target - 1)] = 0;
            queue[tail++] = p.Target;
        }
    }
    while (head < tail) {
        const int k = queue[head++];
        for (const TComponentRef s : m.Component(k).Successors) {
            if (IsValidRef(s) && dist[static_cast<std::size_t>(s - 1)] < 0) {
                dist[static_cast<std::size_t>(s - 1)] = dist[static_cast<std::size_t>(k - 1)] + 1;
                queue[tail++] = s;
            }
        }
    }
    return dist;
}

bool IsReachable(const TModelState& m, int c, int depth) {
    if (depth < 0 || c < 1 || c > ComponentCount)
        return false;
    // Depth 0 accepts only direct pointer targets; unreached components have -1 and fail at any
    // depth.
    const int d = LinkDistances(m)[static_cast<std::size_t>(c - 1)];
    return d >= 0 && d <= depth;
}

const std::array<TModelText, PointerCount>& StartupPointerNames() {
    static const std::array<TModelText, PointerCount> Names = {
        TModelText("Anfang"), TModelText("Ende"),   TModelText("Aktuell"),
        TModelText("Hilf_1"), TModelText("Hilf_2"), TModelText("Hilf_3")};
    return Names;
}
