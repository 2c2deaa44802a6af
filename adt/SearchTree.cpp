#include "adt/SearchTree.h"

#include "rtl/StrToInt.h"

#include <compare>

namespace {

// Integers (by the low 16 bits of their value) before all other texts, which follow in the order
// of their Windows-1252 bytes.
std::strong_ordering Compare(std::string_view a, std::string_view b) {
    a = a.substr(0, TextLength);
    b = b.substr(0, TextLength);
    const std::optional<std::int32_t> x = TryStrToInt(a);
    const std::optional<std::int32_t> y = TryStrToInt(b);
    if (x && y)
        return static_cast<std::int16_t>(*x) <=> static_cast<std::int16_t>(*y);
    if (x)
        return std::strong_ordering::less;
    if (y)
        return std::strong_ordering::greater;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca <=> cb;
    }
    return a.size() <=> b.size();
}

struct TDescent {
    TModelText Text; // the searched text, cut to 10
    TCompare Less;
    TCompare Greater;
};

// Which way the descent goes from p's component: 0 found, 2 left, 1 right.
int Direction(const TModelState& m, TPointerVar p, const TDescent& d) {
    const TModelText c = Inhalt(m, p);
    if (d.Less(d.Text.View(), c.View()))
        return 2;
    if (d.Greater(d.Text.View(), c.View()))
        return 1;
    return 0;
}

// Every descent counts the links it has followed and gives up beyond MaxLinks, as if it had met
// an empty tree, but without creating anything there.

void SuchenAt(const TModelState& m, TPointerVar p, const TDescent& d, bool& found, int depth) {
    if (!PointsToComponent(p) || depth > MaxLinks) {
        found = false;
        return;
    }
    switch (Direction(m, p, d)) {
    case 0:
        found = true;
        break;
    case 2:
        SuchenAt(m, LinkerTeilbaum(m, p), d, found, depth + 1);
        break;
    default:
        SuchenAt(m, RechterTeilbaum(m, p), d, found, depth + 1);
        break;
    }
}

void SuchEinfuegenAt(TModelState& m, TPointerVar& p, const TDescent& d, bool& present, int anchor,
                     int depth) {
    if (depth > MaxLinks) {
        present = false;
        return;
    }
    if (!PointsToComponent(p)) {
        ErzeugeBlatt(m, p, d.Text.View(), anchor);
        present = false;
        return;
    }
    switch (Direction(m, p, d)) {
    case 0:
        present = true;
        break;
    case 2: {
        TPointerVar q = LinkerTeilbaum(m, p);
        SuchEinfuegenAt(m, q, d, present, anchor, depth + 1);
        SetzeLinks(m, p, q);
        break;
    }
    default: {
        TPointerVar q = RechterTeilbaum(m, p);
        SuchEinfuegenAt(m, q, d, present, anchor, depth + 1);
        SetzeRechts(m, p, q);
        break;
    }
    }
}

void LoescheKnotenAt(TModelState& m, TPointerVar& p, bool& found, TCompare less, TCompare greater,
                     int depth);

void LoeschenAt(TModelState& m, TPointerVar& p, const TDescent& d, bool& found, int depth) {
    if (!PointsToComponent(p) || depth > MaxLinks) {
        found = false;
        return;
    }
    switch (Direction(m, p, d)) {
    case 0:
        found = true;
        LoescheKnotenAt(m, p, found, d.Less, d.Greater, depth);
        break;
    case 2: {
        TPointerVar q = LinkerTeilbaum(m, p);
        LoeschenAt(m, q, d, found, depth + 1);
        SetzeLinks(m, p, q);
        break;
    }
    default: {
        TPointerVar q = RechterTeilbaum(m, p);
        LoeschenAt(m, q, d, found, depth + 1);
        SetzeRechts(m, p, q);
        break;
    }
    }
}

void LoescheKnotenAt(TModelState& m, TPointerVar& p, bool& found, TCompare less, TCompare greater,
                     int depth) {
    if (RechtsLeer(m, p)) {
        ErsetzeDurchLinken(m, p);
    } else if (LinksLeer(m, p)) {
        ErsetzeDurchRechten(m, p);
    } else {
        const TPointerVar q0 = LinkerTeilbaum(m, p);
        // The rightmost component of the left subtree. An undefined successor 1 ends the walk
        // like nil does; so does the model's size on a cycle.
        TPointerVar r = q0;
        for (int links = 0;
             links < MaxLinks && PointsToComponent(r) && IsValidRef(m.Successor(r.Target, 1));
             ++links)
            r = RechterTeilbaum(m, r);
        const TModelText c = Inhalt(m, r);
        SetzeInhalt(m, p, c.View());
        TPointerVar q = q0;
        LoeschenAt(m, q, TDescent{c, less, greater}, found, depth + 1);
        SetzeLinks(m, p, q);
    }
}

} // namespace

bool Kleiner(std::string_view a, std::string_view b) {
    return Compare(a, b) < 0;
}

bool Groesser(std::string_view a, std::string_view b) {
    return Compare(a, b) > 0;
}

void Suchen(const TModelState& m, TPointerVar p, std::string_view text, bool& found,
            TCompare kleiner, TCompare groesser) {
    SuchenAt(m, p, TDescent{text, kleiner, groesser}, found, 0);
}

void SuchEinfuegen(TModelState& m, TPointerVar& p, std::string_view text, bool& present,
                   int anchorPointerNo, TCompare kleiner, TCompare groesser) {
    SuchEinfuegenAt(m, p, TDescent{text, kleiner, groesser}, present, anchorPointerNo, 0);
}

void Loeschen(TModelState& m, TPointerVar& p, std::string_view text, bool& found, TCompare kleiner,
              TCompare groesser) {
    LoeschenAt(m, p, TDescent{text, kleiner, groesser}, found, 0);
}

void LoescheKnoten(TModelState& m, TPointerVar& p, bool& found, TCompare kleiner,
                   TCompare groesser) {
    LoescheKnotenAt(m, p, found, kleiner, groesser, 0);
}

TOperationResult RunSuchen1(TModelState& m, int op, std::string_view text) {
    TOperationResult r;
    if (IsPointerNo(op))
        Suchen(m, m.Pointer(op), text, r.Truth);
    return r;
}

TOperationResult RunSuchEinfgen1(TModelState& m, int op, std::string_view text) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    SuchEinfuegen(m, m.Pointer(op), text, r.Truth, op);
    r.Arrange = m.Pointer(op);
    return r;
}

TOperationResult RunLschen1(TModelState& m, int op, std::string_view text) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    Loeschen(m, m.Pointer(op), text, r.Truth);
    r.Arrange = m.Pointer(op);
    return r;
}
