#include "adt/Tree.h"

#include <array>

bool LinksLeer(const TModelState& m, TPointerVar p) {
    return PointsToComponent(p) && m.Successor(p.Target, 2) == RefNil;
}

bool RechtsLeer(const TModelState& m, TPointerVar p) {
    return PointsToComponent(p) && m.Successor(p.Target, 1) == RefNil;
}

bool IstBlatt(const TModelState& m, TPointerVar p) {
    return PointsToComponent(p) && RechtsLeer(m, p) && LinksLeer(m, p);
}

void ErzeugeBlatt(TModelState& m, TPointerVar& p, std::string_view text, int anchorPointerNo) {
    p.Target = RefUndefined;
    const TComponentRef n = AllocateComponent(m, p, anchorPointerNo);
    if (n <= 0)
        return;
    TComponentCell& c = m.Component(n);
    c.Successors = {RefNil, RefNil};
    c.Content = text;
}

void LoescheBlatt(TModelState& m, TPointerVar& p) {
    if (!IstBlatt(m, p))
        return;
    FreeComponent(m, p.Target); // passes the number: p itself may be one of the freed references
    p.Target = RefNil;
}

namespace {

// The walk of one deletion. Changes counts the frees and the links that got a new value; a walk
// from component x at depth d that changed nothing is remembered with the count at its end, and
// the same walk on the same model (the count unchanged) is not repeated. On dense cycles the
// depth bound alone would leave 2^16 paths to follow.
struct TDeletion {
    int Changes = 0;
    std::array<std::array<int, MaxLinks + 1>, ComponentCount> Unchanged;
    TDeletion() {
        for (auto& row : Unchanged)
            row.fill(-1);
    }
};

void WriteBack(TModelState& m, TPointerVar p, TPointerVar q, int field, TDeletion& d) {
    const TComponentRef old = PointsToComponent(p) ? m.Successor(p.Target, field) : RefNil;
    if (field == 2)
        SetzeLinks(m, p, q);
    else
        SetzeRechts(m, p, q);
    if (PointsToComponent(p) && m.Successor(p.Target, field) != old)
        ++d.Changes;
}

// depth: links followed from the top of the deletion; deeper links are left alone like
// undefined ones, which keeps a cycle from being walked for ever.
void LoescheBaumAt(TModelState& m, TPointerVar& p, int depth, TDeletion& d) {
    if (!PointsToComponent(p) || depth > MaxLinks)
        return;
    const TComponentRef x = p.Target;
    int& unchanged = d.Unchanged[static_cast<std::size_t>(x - 1)][static_cast<std::size_t>(depth)];
    if (unchanged == d.Changes)
        return;
    const int before = d.Changes;
    if (!LinksLeer(m, p)) {
        TPointerVar q = LinkerTeilbaum(m, p);
        LoescheBaumAt(m, q, depth + 1, d);
        WriteBack(m, p, q, 2, d);
    }
    if (!RechtsLeer(m, p)) {
        TPointerVar q = RechterTeilbaum(m, p);
        LoescheBaumAt(m, q, depth + 1, d);
        WriteBack(m, p, q, 1, d);
    }
    if (IstBlatt(m, p)) {
        LoescheBlatt(m, p);
        ++d.Changes;
    }
    if (d.Changes == before)
        unchanged = before;
}

} // namespace

void LoescheBaum(TModelState& m, TPointerVar& p) {
    TDeletion d;
    LoescheBaumAt(m, p, 0, d);
}

void ErsetzeDurchLinken(TModelState& m, TPointerVar& p) {
    if (!PointsToComponent(p))
        return;
    TPointerVar s = p;
    p = LinkerTeilbaum(m, s);
    m.Successor(s.Target, 2) = RefNil;
    LoescheBaum(m, s);
}

void ErsetzeDurchRechten(TModelState& m, TPointerVar& p) {
    if (!PointsToComponent(p))
        return;
    TPointerVar s = p;
    p = RechterTeilbaum(m, s);
    m.Successor(s.Target, 1) = RefNil;
    LoescheBaum(m, s);
}

TPointerVar Vater(const TModelState& m, TPointerVar p) {
    for (int b = 1; b <= ComponentCount; ++b) {
        if (m.Successor(b, 1) == p.Target || m.Successor(b, 2) == p.Target) {
            p.Target = static_cast<TComponentRef>(b);
            break;
        }
    }
    return p;
}

void LenkeUm(TModelState& m, TComponentRef oldNo, TComponentRef newNo) {
    if (oldNo <= 0)
        return;
    for (int i = 1; i <= ComponentCount; ++i) {
        if (i == newNo)
            continue;
        if (m.Successor(i, 1) == oldNo)
            m.Successor(i, 1) = newNo;
        if (m.Successor(i, 2) == oldNo)
            m.Successor(i, 2) = newNo;
    }
}

namespace {

TOperationResult Test(const TModelState& m, int op, bool (*test)(const TModelState&, TPointerVar)) {
    TOperationResult r;
    if (IsPointerNo(op))
        r.Truth = test(m, m.Pointer(op));
    return r;
}

// side 2 replaces by the left subtree, side 1 by the right one.
TOperationResult Replace(TModelState& m, int op, int side) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    TPointerVar& p = m.Pointer(op);
    if (PointsToComponent(p)) {
        const TComponentRef a = p.Target;
        LenkeUm(m, a, m.Successor(a, side));
    }
    if (side == 2)
        ErsetzeDurchLinken(m, p);
    else
        ErsetzeDurchRechten(m, p);
    r.Arrange = Vater(m, p);
    return r;
}

} // namespace

TOperationResult RunBaumleer1(TModelState& m, int op, std::string_view) {
    TOperationResult r;
    if (IsPointerNo(op))
        r.Truth = IstNil(m.Pointer(op));
    return r;
}

TOperationResult RunLiesWurzel1(TModelState& m, int op, std::string_view) {
    TOperationResult r;
    if (IsPointerNo(op))
        r.Content = Inhalt(m, m.Pointer(op));
    return r;
}

TOperationResult RunHolelinkenTeilbaum1(TModelState& m, int op, std::string_view) {
    if (IsPointerNo(op))
        m.Pointer(op) = LinkerTeilbaum(m, m.Pointer(op));
    return {};
}

TOperationResult RunHolerechtenTeilbaum1(TModelState& m, int op, std::string_view) {
    if (IsPointerNo(op))
        m.Pointer(op) = RechterTeilbaum(m, m.Pointer(op));
    return {};
}

TOperationResult RunBelegeWurzelinhalt1(TModelState& m, int op, std::string_view text) {
    if (IsPointerNo(op))
        SetzeInhalt(m, m.Pointer(op), text);
    return {};
}

TOperationResult RunErzeugeBlatt1(TModelState& m, int op, std::string_view text) {
    if (IsPointerNo(op))
        ErzeugeBlatt(m, m.Pointer(op), text, op);
    return {};
}

TOperationResult RunLinksleer1(TModelState& m, int op, std::string_view) {
    return Test(m, op, LinksLeer);
}

TOperationResult RunRechtsleer1(TModelState& m, int op, std::string_view) {
    return Test(m, op, RechtsLeer);
}

TOperationResult RunIstBlatt1(TModelState& m, int op, std::string_view) {
    return Test(m, op, IstBlatt);
}

TOperationResult RunLscheBlatt1(TModelState& m, int op, std::string_view) {
    if (IsPointerNo(op))
        LoescheBlatt(m, m.Pointer(op));
    return {};
}

TOperationResult RunLscheBaum1(TModelState& m, int op, std::string_view) {
    if (IsPointerNo(op))
        LoescheBaum(m, m.Pointer(op));
    return {};
}

TOperationResult RunErsetzedurchlinkenTeilbaum1(TModelState& m, int op, std::string_view) {
    return Replace(m, op, 2);
}

TOperationResult RunErsetzedurchrechtenTeilbaum1(TModelState& m, int op, std::string_view) {
    return Replace(m, op, 1);
}
