/*
 * Searches, inserts into and deletes from a binary tree ordered by Compare. The public routines
 * pack the text and the two order tests into a TDescent and start a recursive descent at depth 0,
 * in a variant that reports its steps or one that does not. Insertion and deletion work on a copy
 * of a child link, which the deeper call may change and the caller then writes back into the
 * parent. Deleting a component with two subtrees calls the deletion descent again on the left one,
 * with the depth counted on.
 */
#include "adt/SearchTree.h"

#include "adt/Steps.h"
#include "rtl/StrToInt.h"

#include <array>

#include <compare>

namespace {

// Integers (by the low 16 bits of their value) before all other texts, which follow in the order
// of their Windows-1252 bytes.
std::strong_ordering Compare(std::string_view a, std::string_view b) {
    // Both sides are cut as stored contents are, so a longer text equals the content it would be
    // stored as.
    a = a.substr(0, TextLength);
    b = b.substr(0, TextLength);
    const std::optional<std::int32_t> x = TryStrToInt(a);
    const std::optional<std::int32_t> y = TryStrToInt(b);
    // Only the low 16 bits count, so 65537 and 1 compare as equal and cannot both be inserted
    // along one descent.
    if (x && y)
        return static_cast<std::int16_t>(*x) <=> static_cast<std::int16_t>(*y);
    if (x)
        return std::strong_ordering::less;
    if (y)
        return std::strong_ordering::greater;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned: where plain char is signed, "Ä" (byte 196) would otherwise come
        // before "A" (65).
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca <=> cb;
    }
    // With equal beginnings the shorter text comes first: "ab" before "abc".
    return a.size() <=> b.size();
}

struct TDescent {
    TModelText Text; // the searched text, cut to 10
    TCompare Less;
    TCompare Greater;
};

using enum TPrimitive;

// The lines the three descents share, in this order at the head of each table.
enum : int { DsTief, DsKeine, DsLeer, DsKleiner, DsGroesser };

// Continues after the five shared lines, so SuLinks is 5; the values must stay in step with
// SuchenLines. The enums for insertion and deletion continue from DsGroesser in the same way.
enum : int { SuLinks = DsGroesser + 1, SuRechts, SuGefunden };
constexpr std::array<TRoutineLine, 8> SuchenLines{{
    {"falls p tiefer als 15 liegt: gefunden ← FALSCH, zurück", Test},
    {"falls p auf keine Komponente zeigt", Test},
    {"  gefunden ← FALSCH", Result},
    {"sonst falls x < Inhalt(p)", Test},
    {"sonst falls x > Inhalt(p)", Test},
    {"  Suchen(linker Teilbaum von p, x)", Call},
    {"  Suchen(rechter Teilbaum von p, x)", Call},
    {"sonst gefunden ← WAHR", Result},
}};
const TRoutineText SuchenText{"Suchen(p, x)", SuchenLines, {"p"}};

enum : int {
    SeBlatt = DsGroesser + 1,
    SeQLinks,
    SeRufLinks,
    SeSetzeLinks,
    SeQRechts,
    SeRufRechts,
    SeSetzeRechts,
    SeVorhanden
};
// The 15 in these texts is a literal for the code's MaxLinks and does not follow a change of that
// constant.
constexpr std::array<TRoutineLine, 13> SuchEinfuegenLines{{
    {"falls p tiefer als 15 liegt: vorhanden ← FALSCH, zurück", Test},
    {"falls p auf keine Komponente zeigt", Test},
    {"  vorhanden ← FALSCH", Result},
    {"sonst falls x < Inhalt(p)", Test},
    {"sonst falls x > Inhalt(p)", Test},
    {"  ErzeugeBlatt(p, x)", Call},
    {"  q ← linker Teilbaum von p", Pointer},
    {"  SuchEinfügen(q, x)", Call},
    {"  links von p ← q", Link},
    {"  q ← rechter Teilbaum von p", Pointer},
    {"  SuchEinfügen(q, x)", Call},
    {"  rechts von p ← q", Link},
    {"sonst vorhanden ← WAHR", Result},
}};
const TRoutineText SuchEinfuegenText{"SuchEinfügen(p, x)", SuchEinfuegenLines, {"p", "q"}};

enum : int {
    LoQLinks = DsGroesser + 1,
    LoRufLinks,
    LoSetzeLinks,
    LoQRechts,
    LoRufRechts,
    LoSetzeRechts,
    LoGefunden,
    LoKnoten
};
constexpr std::array<TRoutineLine, 13> LoeschenLines{{
    {"falls p tiefer als 15 liegt: gefunden ← FALSCH, zurück", Test},
    {"falls p auf keine Komponente zeigt", Test},
    {"  gefunden ← FALSCH", Result},
    {"sonst falls x < Inhalt(p)", Test},
    {"sonst falls x > Inhalt(p)", Test},
    {"  q ← linker Teilbaum von p", Pointer},
    {"  Löschen(q, x)", Call},
    {"  links von p ← q", Link},
    {"  q ← rechter Teilbaum von p", Pointer},
    {"  Löschen(q, x)", Call},
    {"  rechts von p ← q", Link},
    {"sonst gefunden ← WAHR", Result},
    {"  LöscheKnoten(p)", Call},
}};
const TRoutineText LoeschenText{"Löschen(p, x)", LoeschenLines, {"p", "q"}};

enum : int {
    LkRechtsLeer,
    LkLinks,
    LkLinksLeer,
    LkRechts,
    LkQ,
    LkR,
    LkSolange,
    LkWeiter,
    LkC,
    LkInhalt,
    LkLoeschen,
    LkSetzeLinks
};
constexpr std::array<TRoutineLine, 12> LoescheKnotenLines{{
    {"falls rechts von p = NIL", Test},
    {"  ErsetzeDurchLinken(p)", Call},
    {"sonst falls links von p = NIL", Test},
    {"  ErsetzeDurchRechten(p)", Call},
    {"sonst q ← linker Teilbaum von p", Pointer},
    {"  r ← q", Pointer},
    {"  solange rechts von r eine Komponente ist (höchstens 15-mal)", Test},
    {"    r ← rechter Teilbaum von r", Pointer},
    {"  c ← Inhalt(r)", Result},
    {"  Inhalt(p) ← c", Content},
    {"  Löschen(q, c)", Call},
    {"  links von p ← q", Link},
}};
const TRoutineText LoescheKnotenText{"LöscheKnoten(p)", LoescheKnotenLines, {"p", "q", "r"}};

// Which way the descent goes from p's component: 0 found, 2 left, 1 right. The less-than test
// comes first; the greater-than test only when it fails.
template <bool On>
int Direction(const TModelState& m, TPointerVar p, const TDescent& d, const TRoutineText& t) {
    // Equality is not tested itself: 0 means that neither test held, so the two functions passed
    // in must belong to the same order. At content 20, searching 5 gives 2, searching 30 gives 1
    // and searching 20 gives 0.
    const TModelText c = Inhalt(m, p);
    if (Tested<On>(t, DsKleiner, d.Less(d.Text.View(), c.View()), p))
        return 2;
    if (Tested<On>(t, DsGroesser, d.Greater(d.Text.View(), c.View()), p))
        return 1;
    return 0;
}

// Every descent counts the links it has followed and gives up beyond MaxLinks, as if it had met
// an empty tree, but without creating anything there.

template <bool On>
void SuchenAt(const TModelState& m, TPointerVar p, const TDescent& d, bool& found, int depth) {
    const TRoutineText& t = SuchenText;
    const TCall<On> call(t, p);
    // The start has depth 0, so a component reached after exactly MaxLinks links is still
    // examined. On a cycle this test is what ends the recursion.
    if (depth > MaxLinks) {
        Tested<On>(t, DsTief, true, p);
        found = false;
        return;
    }
    if (Tested<On>(t, DsKeine, !PointsToComponent(p), p)) {
        found = false;
        Note<On>(t, DsLeer, p);
        return;
    }
    switch (Direction<On>(m, p, d, t)) {
    case 0:
        found = true;
        Note<On>(t, SuGefunden, p);
        break;
    case 2:
        Note<On>(t, SuLinks, p);
        SuchenAt<On>(m, LinkerTeilbaum(m, p), d, found, depth + 1);
        break;
    default:
        Note<On>(t, SuRechts, p);
        SuchenAt<On>(m, RechterTeilbaum(m, p), d, found, depth + 1);
        break;
    }
}

template <bool On>
void SuchEinfuegenAt(TModelState& m, TPointerVar& p, const TDescent& d, bool& present, int anchor,
                     int depth) {
    const TRoutineText& t = SuchEinfuegenText;
    const TCall<On> call(t, p);
    if (depth > MaxLinks) {
        Tested<On>(t, DsTief, true, p);
        present = false;
        return;
    }
    if (Tested<On>(t, DsKeine, !PointsToComponent(p), p)) {
        Note<On>(t, SeBlatt, p);
        // p is the caller's copy q, or the starting pointer itself at depth 0. The leaf, or
        // undefined with a full heap, lands there and reaches the parent only through the caller's
        // SetzeLinks or SetzeRechts.
        ErzeugeBlatt(m, p, d.Text.View(), anchor);
        present = false;
        Note<On>(t, DsLeer, p);
        return;
    }
    switch (Direction<On>(m, p, d, t)) {
    case 0:
        present = true;
        Note<On>(t, SeVorhanden, p);
        break;
    case 2: {
        // Inserting 5 below 20 with a nil left link: q starts as nil, the call turns it into the
        // new leaf, and SetzeLinks hangs it under 20. Higher up the path the write puts back the
        // same number.
        TPointerVar q = LinkerTeilbaum(m, p);
        NoteUnchanged<On>(t, SeQLinks, p, q);
        Note<On>(t, SeRufLinks, p, q);
        SuchEinfuegenAt<On>(m, q, d, present, anchor, depth + 1);
        SetzeLinks(m, p, q);
        Note<On>(t, SeSetzeLinks, p, q);
        break;
    }
    default: {
        TPointerVar q = RechterTeilbaum(m, p);
        NoteUnchanged<On>(t, SeQRechts, p, q);
        Note<On>(t, SeRufRechts, p, q);
        SuchEinfuegenAt<On>(m, q, d, present, anchor, depth + 1);
        SetzeRechts(m, p, q);
        Note<On>(t, SeSetzeRechts, p, q);
        break;
    }
    }
}

// Declared ahead because LoeschenAt and LoescheKnotenAt call each other.
template <bool On>
void LoescheKnotenAt(TModelState& m, TPointerVar& p, bool& found, TCompare less, TCompare greater,
                     int depth);

template <bool On>
void LoeschenAt(TModelState& m, TPointerVar& p, const TDescent& d, bool& found, int depth) {
    const TRoutineText& t = LoeschenText;
    const TCall<On> call(t, p);
    if (depth > MaxLinks) {
        Tested<On>(t, DsTief, true, p);
        found = false;
        return;
    }
    if (Tested<On>(t, DsKeine, !PointsToComponent(p), p)) {
        found = false;
        Note<On>(t, DsLeer, p);
        return;
    }
    switch (Direction<On>(m, p, d, t)) {
    case 0:
        found = true;
        Note<On>(t, LoGefunden, p);
        Note<On>(t, LoKnoten, p);
        // The depth goes along unchanged and grows in the nested deletion, so the limit holds
        // across both routines together. p is a reference, so the replacement reaches the caller's
        // q.
        LoescheKnotenAt<On>(m, p, found, d.Less, d.Greater, depth);
        break;
    case 2: {
        TPointerVar q = LinkerTeilbaum(m, p);
        NoteUnchanged<On>(t, LoQLinks, p, q);
        Note<On>(t, LoRufLinks, p, q);
        LoeschenAt<On>(m, q, d, found, depth + 1);
        // q may now name another subtree or nil. On a cycle the deeper call may have freed p's own
        // component; SetzeLinks then writes nothing.
        SetzeLinks(m, p, q);
        Note<On>(t, LoSetzeLinks, p, q);
        break;
    }
    default: {
        TPointerVar q = RechterTeilbaum(m, p);
        NoteUnchanged<On>(t, LoQRechts, p, q);
        Note<On>(t, LoRufRechts, p, q);
        LoeschenAt<On>(m, q, d, found, depth + 1);
        SetzeRechts(m, p, q);
        Note<On>(t, LoSetzeRechts, p, q);
        break;
    }
    }
}

template <bool On>
void LoescheKnotenAt(TModelState& m, TPointerVar& p, bool& found, TCompare less, TCompare greater,
                     int depth) {
    const TRoutineText& t = LoescheKnotenText;
    const TCall<On> call(t, p);
    // A leaf takes this branch, and p receives its nil left link. Neither this branch nor the next
    // writes found, so the caller must have set it.
    if (Tested<On>(t, LkRechtsLeer, RechtsLeer(m, p), p)) {
        Note<On>(t, LkLinks, p);
        ErsetzeDurchLinken(m, p);
    } else if (Tested<On>(t, LkLinksLeer, LinksLeer(m, p), p)) {
        Note<On>(t, LkRechts, p);
        ErsetzeDurchRechten(m, p);
    } else {
        // Example: 20 has left 10 and right 30, and 10 has right 15. r walks from 10 to 15, 20 is
        // overwritten with 15, and 15 is deleted below 10, leaving 15 above 10 and 30.
        const TPointerVar q0 = LinkerTeilbaum(m, p);
        NoteUnchanged<On>(t, LkQ, p, q0);
        // The rightmost component of the left subtree. An undefined successor 1 ends the walk
        // like nil does; so does the model's size on a cycle.
        TPointerVar r = q0;
        NoteUnchanged<On>(t, LkR, p, q0, r);
        // PointsToComponent must come before the read of r's successor, since an undefined left
        // link leaves r on no component.
        for (int links = 0; Tested<On>(t, LkSolange,
                                       links < MaxLinks && PointsToComponent(r) &&
                                           IsValidRef(m.Successor(r.Target, 1)),
                                       p, q0, r);
             ++links) {
            r = RechterTeilbaum(m, r);
            NoteUnchanged<On>(t, LkWeiter, p, q0, r);
        }
        const TModelText c = Inhalt(m, r);
        NoteUnchanged<On>(t, LkC, p, q0, r);
        // In an ordered tree c is the greatest content on the left, so it can stand at p without
        // breaking the order on either side.
        SetzeInhalt(m, p, c.View());
        Note<On>(t, LkInhalt, p, q0, r);
        TPointerVar q = q0;
        Note<On>(t, LkLoeschen, p, q, r);
        // Starts at q, since p now holds c as well. The descent looks for c by order, not by r's
        // number, and overwrites found with its own outcome. If r was the root of the left
        // subtree, q itself changes, which is why it is written back.
        LoeschenAt<On>(m, q, TDescent{c, less, greater}, found, depth + 1);
        SetzeLinks(m, p, q);
        Note<On>(t, LkSetzeLinks, p, q, r);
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
    const TDescent d{text, kleiner, groesser};
    // Asked once per outer call, so the recursion stays in one variant throughout.
    if (Recording())
        SuchenAt<true>(m, p, d, found, 0);
    else
        SuchenAt<false>(m, p, d, found, 0);
}

void SuchEinfuegen(TModelState& m, TPointerVar& p, std::string_view text, bool& present,
                   int anchorPointerNo, TCompare kleiner, TCompare groesser) {
    const TDescent d{text, kleiner, groesser};
    if (Recording())
        SuchEinfuegenAt<true>(m, p, d, present, anchorPointerNo, 0);
    else
        SuchEinfuegenAt<false>(m, p, d, present, anchorPointerNo, 0);
}

void Loeschen(TModelState& m, TPointerVar& p, std::string_view text, bool& found, TCompare kleiner,
              TCompare groesser) {
    const TDescent d{text, kleiner, groesser};
    if (Recording())
        LoeschenAt<true>(m, p, d, found, 0);
    else
        LoeschenAt<false>(m, p, d, found, 0);
}

void LoescheKnoten(TModelState& m, TPointerVar& p, bool& found, TCompare kleiner,
                   TCompare groesser) {
    if (Recording())
        LoescheKnotenAt<true>(m, p, found, kleiner, groesser, 0);
    else
        LoescheKnotenAt<false>(m, p, found, kleiner, groesser, 0);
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
    // Copied after the insertion: in an empty tree the pointer itself has just moved to the new
    // leaf.
    r.Arrange = m.Pointer(op);
    return r;
}

TOperationResult RunLschen1(TModelState& m, int op, std::string_view text) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    Loeschen(m, m.Pointer(op), text, r.Truth);
    // Deleting the root can change this pointer, so it is read only now.
    r.Arrange = m.Pointer(op);
    return r;
}
