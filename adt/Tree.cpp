/*
 * Answers questions about a binary tree held in the model, and builds, deletes and replaces its
 * nodes and subtrees. Successor field 1 is the right link and field 2 the left one, and the
 * routines that exist in two mirrored forms take that number as side or field. Deletion works from
 * the leaves up: a component is freed only once both its links are nil, and the emptied link is
 * then written back into its parent. The Run functions check op and apply a routine to the model's
 * own pointer. Executed lines are reported by their index in the tables at the top, so tables,
 * enums and code have to change together.
 */
#include "adt/Tree.h"

#include "adt/Steps.h"

#include <array>

namespace {

using enum TPrimitive;

// AnswerLines puts the condition at index 0, WAHR at 1 and FALSCH at 2; AnswerTest relies on these
// places for all four tests.
constexpr auto BaumLeerLines = AnswerLines("falls p = NIL");
constexpr auto LinksLeerLines =
    AnswerLines("falls p auf eine Komponente zeigt und links von p = NIL");
constexpr auto RechtsLeerLines =
    AnswerLines("falls p auf eine Komponente zeigt und rechts von p = NIL");
constexpr auto IstBlattLines =
    AnswerLines("falls p auf eine Komponente zeigt und links von p = NIL und rechts von p = NIL");
const TRoutineText BaumLeerText{"Baum leer?(p)", BaumLeerLines, {"p"}};
const TRoutineText LinksLeerText{"Links leer?(p)", LinksLeerLines, {"p"}};
const TRoutineText RechtsLeerText{"Rechts leer?(p)", RechtsLeerLines, {"p"}};
const TRoutineText IstBlattText{"Ist Blatt?(p)", IstBlattLines, {"p"}};

constexpr std::array<TRoutineLine, 1> LiesWurzelLines{{{"x ← Inhalt(p)", Result}}};
const TRoutineText LiesWurzelText{"Lies Wurzel(p)", LiesWurzelLines, {"p"}};
constexpr std::array<TRoutineLine, 1> HoleLinkenLines{{{"p ← linker Teilbaum von p", Pointer}}};
const TRoutineText HoleLinkenText{"Hole linken Teilbaum(p)", HoleLinkenLines, {"p"}};
constexpr std::array<TRoutineLine, 1> HoleRechtenLines{{{"p ← rechter Teilbaum von p", Pointer}}};
const TRoutineText HoleRechtenText{"Hole rechten Teilbaum(p)", HoleRechtenLines, {"p"}};
constexpr std::array<TRoutineLine, 1> BelegeLines{{{"Inhalt(p) ← x", Content}}};
const TRoutineText BelegeText{"Belege Wurzelinhalt(p, x)", BelegeLines, {"p"}};

enum : int { EbUndefiniert, EbNeu, EbVoll, EbLinks, EbRechts, EbInhalt };
// The entries stand in the order of the enum above, whose values are passed to Note and Tested as
// line numbers. A line inserted in only one of the two would make the trace show the wrong texts.
constexpr std::array<TRoutineLine, 6> ErzeugeBlattLines{{
    {"p ← ?", Pointer},
    {"p ← neue Komponente", Allocate},
    {"falls keine Komponente mehr frei war: zurück", Test},
    {"links von p ← NIL", Link},
    {"rechts von p ← NIL", Link},
    {"Inhalt(p) ← x", Content},
}};
const TRoutineText ErzeugeBlattText{"ErzeugeBlatt(p, x)", ErzeugeBlattLines, {"p"}};

enum : int { LbBlatt, LbFrei, LbNil };
constexpr std::array<TRoutineLine, 3> LoescheBlattLines{{
    {"falls p ein Blatt ist", Test},
    {"  gib die Komponente von p frei", Free},
    {"  p ← NIL", Pointer},
}};
const TRoutineText LoescheBlattText{"LöscheBlatt(p)", LoescheBlattLines, {"p"}};

enum : int {
    LtKeine,
    LtTief,
    LtBekannt,
    LtLinks,
    LtQLinks,
    LtRufLinks,
    LtSetzeLinks,
    LtRechts,
    LtQRechts,
    LtRufRechts,
    LtSetzeRechts,
    LtBlatt,
};
// Left and right have lines of their own although they read alike, so that a step tells which side
// the deletion is in.
constexpr std::array<TRoutineLine, 12> LoescheBaumLines{{
    {"falls p auf keine Komponente zeigt: zurück", Test},
    {"falls p tiefer als 15 liegt: zurück", Test},
    {"falls derselbe Aufruf eben nichts änderte: zurück", Test},
    {"falls links von p ≠ NIL", Test},
    {"  q ← linker Teilbaum von p", Pointer},
    {"  LöscheBaum(q)", Call},
    {"  links von p ← q", Link},
    {"falls rechts von p ≠ NIL", Test},
    {"  q ← rechter Teilbaum von p", Pointer},
    {"  LöscheBaum(q)", Call},
    {"  rechts von p ← q", Link},
    {"LöscheBlatt(p)", Call},
}};
const TRoutineText LoescheBaumText{"LöscheBaum(p)", LoescheBaumLines, {"p", "q"}};

enum : int { EdKeine, EdS, EdP, EdAbtrennen, EdLoesche };
// The tables for left and right keep the same order, so ErsetzeDurch uses one enum for both and
// only chooses the text.
constexpr std::array<TRoutineLine, 5> ErsetzeDurchLinkenLines{{
    {"falls p auf keine Komponente zeigt: zurück", Test},
    {"s ← p", Pointer},
    {"p ← linker Teilbaum von s", Pointer},
    {"links von s ← NIL", Link},
    {"LöscheBaum(s)", Call},
}};
constexpr std::array<TRoutineLine, 5> ErsetzeDurchRechtenLines{{
    {"falls p auf keine Komponente zeigt: zurück", Test},
    {"s ← p", Pointer},
    {"p ← rechter Teilbaum von s", Pointer},
    {"rechts von s ← NIL", Link},
    {"LöscheBaum(s)", Call},
}};
const TRoutineText ErsetzeDurchLinkenText{
    "ErsetzeDurchLinken(p)", ErsetzeDurchLinkenLines, {"p", "s"}};
const TRoutineText ErsetzeDurchRechtenText{
    "ErsetzeDurchRechten(p)", ErsetzeDurchRechtenLines, {"p", "s"}};

enum : int { ErA, ErUmlenken, ErErsetze, ErVater };
constexpr std::array<TRoutineLine, 4> ErsetzeLinksLines{{
    {"falls p auf eine Komponente a zeigt", Test},
    {"  lenke jeden Verweis auf a um auf links von a", Link},
    {"ErsetzeDurchLinken(p)", Call},
    {"v ← Vater von p (dort beginnt die Anordnung)", Pointer},
}};
constexpr std::array<TRoutineLine, 4> ErsetzeRechtsLines{{
    {"falls p auf eine Komponente a zeigt", Test},
    {"  lenke jeden Verweis auf a um auf rechts von a", Link},
    {"ErsetzeDurchRechten(p)", Call},
    {"v ← Vater von p (dort beginnt die Anordnung)", Pointer},
}};
const TRoutineText ErsetzeLinksText{
    "Ersetze durch linken Teilbaum(p)", ErsetzeLinksLines, {"p", "a", "v"}};
const TRoutineText ErsetzeRechtsText{
    "Ersetze durch rechten Teilbaum(p)", ErsetzeRechtsLines, {"p", "a", "v"}};

} // namespace

// False for a pointer without a component, and also for an undefined link: only a nil link is
// empty. The pointer is tested first because its target serves as an index.
bool LinksLeer(const TModelState& m, TPointerVar p) {
    return PointsToComponent(p) && m.Successor(p.Target, 2) == RefNil;
}

bool RechtsLeer(const TModelState& m, TPointerVar p) {
    return PointsToComponent(p) && m.Successor(p.Target, 1) == RefNil;
}

// A component with one undefined link is therefore no leaf, and the deletion leaves it in place.
bool IstBlatt(const TModelState& m, TPointerVar p) {
    return PointsToComponent(p) && RechtsLeer(m, p) && LinksLeer(m, p);
}

void ErzeugeBlatt(TModelState& m, TPointerVar& p, std::string_view text, int anchorPointerNo) {
    const TCall call(ErzeugeBlattText, p);
    const TRoutineText& t = ErzeugeBlattText;
    // The old target is dropped without being freed, even if no new component can be had. A
    // component reachable only through p has to be deleted or linked elsewhere beforehand.
    p.Target = RefUndefined;
    Note(t, EbUndefiniert, p);
    const TComponentRef n = AllocateComponent(m, p, anchorPointerNo);
    Note(t, EbNeu, p);
    // Without a component number there is no cell to fill, so the return must come before the
    // access below.
    if (Tested(t, EbVoll, n <= 0, p))
        return;
    TComponentCell& c = m.Component(n);
    // This array counts from 0 while Successor counts from 1: index 1 is field 2, the left link,
    // and index 0 is field 1, the right one.
    c.Successors[1] = RefNil;
    Note(t, EbLinks, p);
    c.Successors[0] = RefNil;
    Note(t, EbRechts, p);
    c.Content = text;
    Note(t, EbInhalt, p);
}

namespace {

// The return value tells whether a component was freed; LoescheBaumAt counts its changes by it. If
// p is no leaf, neither p nor the model changes.
template <bool On> bool LoescheBlattAt(TModelState& m, TPointerVar& p) {
    const TCall<On> call(LoescheBlattText, p);
    const TRoutineText& t = LoescheBlattText;
    if (!Tested<On>(t, LbBlatt, IstBlatt(m, p), p))
        return false;
    FreeComponent(m, p.Target); // passes the number: p itself may be one of the freed references
    Note<On>(t, LbFrei, p);
    p.Target = RefNil;
    Note<On>(t, LbNil, p);
    return true;
}

} // namespace

bool LoescheBlatt(TModelState& m, TPointerVar& p) {
    // The recorder is looked up once here, so the plain form runs without any reports.
    return Recording() ? LoescheBlattAt<true>(m, p) : LoescheBlattAt<false>(m, p);
}

namespace {

// The walk of one deletion. Changes counts the frees and the links that got a new value; a walk
// from component x at depth d that changed nothing is remembered with the count at its end, and
// the same walk on the same model (the count unchanged) is not repeated. On dense cycles the
// depth bound alone would leave 2^16 paths to follow.
struct TDeletion {
    int Changes = 0;
    // Indexed by component number minus 1 and by depth. Changes starts at 0 and only grows, so the
    // initial -1 never matches. If the walk from 3 at depth 2 ends with nothing changed at count
    // 4, [2][2] becomes 4; coming there again at count 4 skips the walk, while at count 5 it is
    // done anew.
    std::array<std::array<int, MaxLinks + 1>, ComponentCount> Unchanged;
    TDeletion() {
        for (auto& row : Unchanged)
            row.fill(-1);
    }
};

template <bool On>
void WriteBack(TModelState& m, TPointerVar p, TPointerVar q, int field, TDeletion& d) {
    // Read after the recursive call and just before the write, so only a change made by this write
    // is counted. When p points to no component no field is read, and the step counts as
    // unchanged.
    const TComponentRef old = PointsToComponent(p) ? m.Successor(p.Target, field) : RefNil;
    if (field == 2)
        SetzeLinks(m, p, q);
    else
        SetzeRechts(m, p, q);
    const int line = field == 2 ? LtSetzeLinks : LtSetzeRechts;
    // An uncounted change would let a remembered walk be skipped although its result could now
    // differ. Reported as unchanged, it would also be missing from the recorded models.
    if (PointsToComponent(p) && m.Successor(p.Target, field) != old) {
        ++d.Changes;
        Note<On>(LoescheBaumText, line, p, q);
    } else {
        NoteUnchanged<On>(LoescheBaumText, line, p, q);
    }
}

// depth: links followed from the top of the deletion; deeper links are left alone like
// undefined ones, which keeps a cycle from being walked for ever.
template <bool On> void LoescheBaumAt(TModelState& m, TPointerVar& p, int depth, TDeletion& d) {
    const TCall<On> call(LoescheBaumText, p);
    const TRoutineText& t = LoescheBaumText;
    // This guard and the next make both indices into Unchanged valid: x is at least 1 and depth at
    // most MaxLinks, the last column.
    if (Tested<On>(t, LtKeine, !PointsToComponent(p), p))
        return;
    if (depth > MaxLinks) {
        Tested<On>(t, LtTief, true, p);
        return;
    }
    const TComponentRef x = p.Target;
    // Bound now, since p may be nil by the end of the walk. The recursion works at greater depths
    // and so cannot overwrite this cell.
    int& unchanged = d.Unchanged[static_cast<std::size_t>(x - 1)][static_cast<std::size_t>(depth)];
    if (unchanged == d.Changes) {
        Tested<On>(t, LtBekannt, true, p);
        return;
    }
    const int before = d.Changes;
    // An undefined link is not empty, so it is entered too; the call returns at its first guard
    // and the write-back stores the same value again.
    if (Tested<On>(t, LtLinks, !LinksLeer(m, p), p)) {
        // The recursion works on the copy q, so its result reaches the tree only through
        // WriteBack. For 1 with the leaf 2 as its only child, 2 is freed at depth 1, q comes back
        // nil, the write-back makes 1 a leaf, and 1 is freed below.
        TPointerVar q = LinkerTeilbaum(m, p);
        NoteUnchanged<On>(t, LtQLinks, p, q);
        Note<On>(t, LtRufLinks, p, q);
        LoescheBaumAt<On>(m, q, depth + 1, d);
        WriteBack<On>(m, p, q, 2, d);
    }
    if (Tested<On>(t, LtRechts, !RechtsLeer(m, p), p)) {
        TPointerVar q = RechterTeilbaum(m, p);
        NoteUnchanged<On>(t, LtQRechts, p, q);
        Note<On>(t, LtRufRechts, p, q);
        LoescheBaumAt<On>(m, q, depth + 1, d);
        WriteBack<On>(m, p, q, 1, d);
    }
    Note<On>(t, LtBlatt, p);
    // Must come after both sides, because only then can the links be nil. A component on a cycle
    // keeps a link that is not nil and so stays.
    if (LoescheBlattAt<On>(m, p))
        ++d.Changes;
    // Only a walk without changes is remembered; after a change the same walk could find new
    // leaves.
    if (d.Changes == before)
        unchanged = before;
}

// side 2 replaces by the left subtree, side 1 by the right one.
void ErsetzeDurch(TModelState& m, TPointerVar& p, int side) {
    const TRoutineText& t = side == 2 ? ErsetzeDurchLinkenText : ErsetzeDurchRechtenText;
    const TCall call(t, p);
    if (Tested(t, EdKeine, !PointsToComponent(p), p))
        return;
    // A copy keeps hold of the old root while p moves on to the subtree that replaces it.
    TPointerVar s = p;
    Note(t, EdS, p, s);
    p = side == 2 ? LinkerTeilbaum(m, s) : RechterTeilbaum(m, s);
    Note(t, EdP, p, s);
    // Cuts the kept subtree off before the deletion, which would otherwise follow this link and
    // free it. With side 2 and root 1 having leaves 2 and 3, p moves to 2, left of 1 becomes nil,
    // and 3 and 1 are freed.
    m.Successor(s.Target, side) = RefNil;
    Note(t, EdAbtrennen, p, s);
    Note(t, EdLoesche, p, s);
    LoescheBaum(m, s);
}

} // namespace

void LoescheBaum(TModelState& m, TPointerVar& p) {
    // A new record for each deletion, because the remembered counts say nothing about a model that
    // was changed in between.
    TDeletion d;
    if (Recording())
        LoescheBaumAt<true>(m, p, 0, d);
    else
        LoescheBaumAt<false>(m, p, 0, d);
}

void ErsetzeDurchLinken(TModelState& m, TPointerVar& p) {
    ErsetzeDurch(m, p, 2);
}

void ErsetzeDurchRechten(TModelState& m, TPointerVar& p) {
    ErsetzeDurch(m, p, 1);
}

// Components are tried in ascending order, so with several parents the lowest number wins: if 2
// and 5 both link to 7, the result points to 2. Without a match p comes back as it was. The
// caller's pointer is not touched, as p is a copy.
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
    // Nil and undefined are not components; without this return an oldNo of 0 would redirect all
    // the nil links in the model.
    if (oldNo <= 0)
        return;
    for (int i = 1; i <= ComponentCount; ++i) {
        // The new target keeps its own links to the old one. After a rotation from 3 to 5, a
        // parent's link to 3 becomes 5, while the link from 5 to 3 stays and holds the tree
        // together. Pointers are left alone; only successor fields change.
        if (i == newNo)
            continue;
        if (m.Successor(i, 1) == oldNo)
            m.Successor(i, 1) = newNo;
        if (m.Successor(i, 2) == oldNo)
            m.Successor(i, 2) = newNo;
    }
}

namespace {

TOperationResult AnswerTest(const TModelState& m, int op,
                            bool (*test)(const TModelState&, TPointerVar), const TRoutineText& t) {
    TOperationResult r;
    // An op that is no pointer number leaves the result at its defaults and records no step.
    if (IsPointerNo(op)) {
        const TPointerVar p = m.Pointer(op);
        const TCall call(t, p);
        r.Truth = Tested(t, 0, test(m, p), p);
        Note(t, r.Truth ? 1 : 2, p);
    }
    return r;
}

// side 2 replaces by the left subtree, side 1 by the right one.
TOperationResult Replace(TModelState& m, int op, int side) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    TPointerVar& p = m.Pointer(op);
    const TRoutineText& t = side == 2 ? ErsetzeLinksText : ErsetzeRechtsText;
    const TCall call(t, p);
    if (Tested(t, ErA, PointsToComponent(p), p, p)) {
        const TComponentRef a = p.Target;
        // Has to run before the replacement, which sets this field of a to nil and deletes a. The
        // parents then already hold the subtree that p is about to take.
        LenkeUm(m, a, m.Successor(a, side));
        Note(t, ErUmlenken, p, Ref(a));
    }
    // Also reached when p points nowhere; ErsetzeDurch tests that itself and returns.
    Note(t, ErErsetze, p);
    if (side == 2)
        ErsetzeDurchLinken(m, p);
    else
        ErsetzeDurchRechten(m, p);
    // Looked up only now, when p stands on the subtree that moved up, so the parent found is the
    // one LenkeUm linked to it. For a root without a parent this is p itself.
    r.Arrange = Vater(m, p);
    // Unset fills the place of a, which may have been freed, so that v stays third as in the list
    // of names.
    Note(t, ErVater, p, Unset, *r.Arrange);
    return r;
}

} // namespace

TOperationResult RunBaumleer1(TModelState& m, int op, std::string_view) {
    // The lambda only adapts IstNil to the signature AnswerTest expects; this test needs no look
    // into the model.
    return AnswerTest(
        m, op, [](const TModelState&, TPointerVar p) { return IstNil(p); }, BaumLeerText);
}

TOperationResult RunLiesWurzel1(TModelState& m, int op, std::string_view) {
    TOperationResult r;
    if (IsPointerNo(op)) {
        const TCall call(LiesWurzelText, m.Pointer(op));
        r.Content = Inhalt(m, m.Pointer(op));
        Note(LiesWurzelText, 0, m.Pointer(op));
    }
    return r;
}

TOperationResult RunHolelinkenTeilbaum1(TModelState& m, int op, std::string_view) {
    if (IsPointerNo(op)) {
        const TCall call(HoleLinkenText, m.Pointer(op));
        // Only the pointer moves. The old root and its other subtree are not freed and stay in the
        // model, reachable only through other references.
        m.Pointer(op) = LinkerTeilbaum(m, m.Pointer(op));
        Note(HoleLinkenText, 0, m.Pointer(op));
    }
    return {};
}

TOperationResult RunHolerechtenTeilbaum1(TModelState& m, int op, std::string_view) {
    if (IsPointerNo(op)) {
        const TCall call(HoleRechtenText, m.Pointer(op));
        m.Pointer(op) = RechterTeilbaum(m, m.Pointer(op));
        Note(HoleRechtenText, 0, m.Pointer(op));
    }
    return {};
}

TOperationResult RunBelegeWurzelinhalt1(TModelState& m, int op, std::string_view text) {
    if (IsPointerNo(op)) {
        const TCall call(BelegeText, m.Pointer(op));
        SetzeInhalt(m, m.Pointer(op), text);
        Note(BelegeText, 0, m.Pointer(op));
    }
    return {};
}

TOperationResult RunErzeugeBlatt1(TModelState& m, int op, std::string_view text) {
    // op is passed twice, as the pointer to be set and as the number of the anchor pointer for the
    // allocation.
    if (IsPointerNo(op))
        ErzeugeBlatt(m, m.Pointer(op), text, op);
    return {};
}

TOperationResult RunLinksleer1(TModelState& m, int op, std::string_view) {
    return AnswerTest(m, op, LinksLeer, LinksLeerText);
}

TOperationResult RunRechtsleer1(TModelState& m, int op, std::string_view) {
    return AnswerTest(m, op, RechtsLeer, RechtsLeerText);
}

TOperationResult RunIstBlatt1(TModelState& m, int op, std::string_view) {
    return AnswerTest(m, op, IstBlatt, IstBlattText);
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
    // 2 is the left successor field and 1 the right one, as in Successor; the rotations use the
    // same numbers for the child that comes up.
    return Replace(m, op, 2);
}

TOperationResult RunErsetzedurchrechtenTeilbaum1(TModelState& m, int op, std::string_view) {
    return Replace(m, op, 1);
}
