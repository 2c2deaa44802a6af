/*
 * Searches and edits a linked list held in the model's numbered components, and reports the steps
 * as it goes against tables of pseudocode lines. The routines in the upper half take the list's
 * pointers as arguments; the Run functions at the end choose the model pointers that play those
 * parts and pack the outcome into a TOperationResult. Links run forward only, so insertion and
 * removal first ask Vorgaenger for the element before the current one. Line tables, enums and the
 * Note and Tested calls depend on each other and must change together.
 */
#include "adt/List.h"

#include "adt/Steps.h"

#include <array>

namespace {

using enum TPrimitive;

// RunListeLeer1 addresses these lines by number: 0 is the test, 1 the answer for true and 2 the
// answer for false.
constexpr auto ListeLeerLines = AnswerLines("falls Anfang = NIL");
const TRoutineText ListeLeerText{"Liste Leer?(Anfang)", ListeLeerLines, {}};

// A one-line routine needs no enum, as its only line is number 0, which OnPointer notes.
constexpr std::array<TRoutineLine, 1> HoleNachfolgerLines{{{"p ← Nachfolger von p", Pointer}}};
const TRoutineText HoleNachfolgerText{"Hole Nachfolger(p)", HoleNachfolgerLines, {"p"}};
constexpr std::array<TRoutineLine, 1> LiesInhaltLines{{{"x ← Inhalt(p)", Result}}};
const TRoutineText LiesInhaltText{"Lies Inhalt(p)", LiesInhaltLines, {"p"}};
constexpr std::array<TRoutineLine, 1> BelegeInhaltLines{{{"Inhalt(p) ← x", Content}}};
const TRoutineText BelegeInhaltText{"Belege Inhalt(p, x)", BelegeInhaltLines, {"p"}};
constexpr std::array<TRoutineLine, 1> SortiertLines{
    {{"nichts wird eingefügt; die Liste ab p wird neu angeordnet", Result}}};
const TRoutineText SortiertText{"Sortiert Einfügen(p, x)", SortiertLines, {"p"}};

// Each enumerator is the index of its line in ListeSuchenLines, so LsNicht is 0 and LsWeiter is 6.
// A line added to one list but not the other would make the later steps report the wrong line.
enum : int { LsNicht, LsR, LsSolange, LsGleich, LsGefunden, LsAktuell, LsWeiter };
constexpr std::array<TRoutineLine, 7> ListeSuchenLines{{
    {"gefunden ← FALSCH", Result},
    {"r ← Anfang", Pointer},
    {"solange r auf eine Komponente zeigt (höchstens 16-mal)", Test},
    {"  falls Inhalt(r) = x", Test},
    {"    gefunden ← WAHR", Result},
    {"    Aktuell ← r", Pointer},
    {"  r ← Nachfolger von r", Pointer},
}};
const TRoutineText ListeSuchenText{"ListeSuchen(Anfang, Aktuell, x)", ListeSuchenLines, {"r"}};

// The indexes into ListeEinfuegenLines. The names ending in Allein belong to the branch where
// Aktuell points to no component; it repeats some steps of the first branch but has lines of its
// own.
enum : int {
    LeAktuell,
    LeK,
    LeI,
    LeN,
    LeVoll,
    LeVorgaenger,
    LeVerbinde,
    LeAnfang,
    LeNeu,
    LeNeuAllein,
    LeVollAllein,
    LeAnfangAllein,
    LeEndeAllein,
    LeAktuellAllein
};
constexpr std::array<TRoutineLine, 14> ListeEinfuegenLines{{
    {"falls Aktuell auf eine Komponente zeigt", Test},
    {"  k ← Aktuell", Pointer},
    {"  i ← Vorgänger von k", Pointer},
    {"  n ← neues Element mit Inhalt x und Nachfolger k", Allocate},
    {"  falls keine Komponente mehr frei war: zurück", Test},
    {"  falls k einen Vorgänger i hat", Test},
    {"    Nachfolger von i ← n", Link},
    {"  sonst Anfang ← n", Pointer},
    {"  Aktuell ← n", Pointer},
    {"sonst n ← neues Element mit Inhalt x und Nachfolger NIL", Allocate},
    {"  falls keine Komponente mehr frei war: zurück", Test},
    {"  Anfang ← n", Pointer},
    {"  Ende ← n", Pointer},
    {"  Aktuell ← n", Pointer},
}};
// The order k, i, n is also the order in which ListeEinfuegen passes its values to Note and Tested
// after the line number.
const TRoutineText ListeEinfuegenText{
    "ListeEinfügen(Anfang, Ende, Aktuell, x)", ListeEinfuegenLines, {"k", "i", "n"}};

// The indexes into ListeLoeschenLines, from LlKeine at 0 to LlFrei at 13. Ende and Aktuell each
// have separate lines for removal with and without a predecessor.
enum : int {
    LlKeine,
    LlK,
    LlI,
    LlVorgaenger,
    LlUeberspringe,
    LlEnde,
    LlEndeI,
    LlAktuellI,
    LlWeiter,
    LlAnfang,
    LlEndeAnfang,
    LlEndeWeiter,
    LlAktuellWeiter,
    LlFrei
};
constexpr std::array<TRoutineLine, 14> ListeLoeschenLines{{
    {"falls Aktuell auf keine Komponente zeigt: zurück", Test},
    {"k ← Aktuell", Pointer},
    {"i ← Vorgänger von k", Pointer},
    {"falls k einen Vorgänger i hat", Test},
    {"  Nachfolger von i ← Nachfolger von k", Link},
    {"  falls Ende = k", Test},
    {"    Ende ← i", Pointer},
    {"    Aktuell ← i", Pointer},
    {"  sonst Aktuell ← Nachfolger von Aktuell", Pointer},
    {"sonst Anfang ← Nachfolger von Anfang", Pointer},
    {"  falls Ende = k", Test},
    {"    Ende ← Nachfolger von Ende", Pointer},
    {"  Aktuell ← Nachfolger von Aktuell", Pointer},
    {"gib k frei", Free},
}};
const TRoutineText ListeLoeschenText{
    "ListeLöschen(Anfang, Ende, Aktuell)", ListeLoeschenLines, {"k", "i"}};

} // namespace

// Tries the components in ascending number and stops at the first match. Numbers start at 1, which
// leaves 0 free to mean no predecessor, so callers test for i > 0. The cost is up to
// ComponentCount reads, whatever the length of the list.
int Vorgaenger(const TModelState& m, TComponentRef x) {
    for (int j = 1; j <= ComponentCount; ++j)
        if (m.Successor(j, 1) == x)
            return j;
    return 0;
}

bool ListeLeer(TPointerVar anfang) {
    return IstNil(anfang);
}

void ListeSuchen(const TModelState& m, TPointerVar anfang, TPointerVar& aktuell,
                 std::string_view text, bool& found) {
    const TRoutineText& t = ListeSuchenText;
    const TCall call(t, anfang);
    found = false;
    Note(t, LsNicht);
    const TModelText s(text);
    // r is a copy that does the walking, so Anfang itself stays where it is.
    TPointerVar r = anfang;
    NoteUnchanged(t, LsR, r);
    // The pointer test comes first and ends the walk at the end of the list. The count ends it in
    // a ring: links starts at 0 and may reach MaxLinks, so at most MaxLinks + 1 elements are
    // compared.
    for (int links = 0; Tested(t, LsSolange, PointsToComponent(r) && links <= MaxLinks, r);
         ++links) {
        if (Tested(t, LsGleich, Inhalt(m, r) == s, r)) {
            found = true;
            Note(t, LsGefunden, r);
            // The loop goes on after a match, so a later match overwrites an earlier one. With the
            // contents A, B, A and a search for A, aktuell is set to the first element and ends on
            // the third.
            aktuell.Target = r.Target;
            Note(t, LsAktuell, r);
        }
        HoleNachfolger(m, r);
        NoteUnchanged(t, LsWeiter, r);
    }
}

// Inserts before the current element and makes the new one current, so repeated insertions build
// the list backwards: A into an empty list, then B, gives B, A. Ende is set only when a new list
// is started, because an insertion before an element never changes which one is last.
void ListeEinfuegen(TModelState& m, TPointerVar& anfang, TPointerVar& ende, TPointerVar& aktuell,
                    std::string_view text, int anchorPointerNo) {
    const TRoutineText& t = ListeEinfuegenText;
    const TCall call(t, aktuell);
    if (Tested(t, LeAktuell, PointsToComponent(aktuell))) {
        const TComponentRef x = aktuell.Target;
        Note(t, LeK, Ref(x));
        // The predecessor must be found before the new element exists, since that one also gets x
        // as its successor. In the list 4, 2 with 2 current and component 1 newly taken, a later
        // search would find 1 instead of 4 and link 1 to itself.
        const int i = Vorgaenger(m, x);
        Note(t, LeI, Ref(x), Ref(i));
        const TComponentRef n = NewElement(m, text, x, anchorPointerNo);
        Note(t, LeN, Ref(x), Ref(i), Ref(n));
        // A number of 0 or less means that no component was free. The return comes before any link
        // or list pointer is written, so the list stays as it was.
        if (Tested(t, LeVoll, n <= 0, Ref(x), Ref(i)))
            return;
        if (Tested(t, LeVorgaenger, i > 0, Ref(x), Ref(i), Ref(n))) {
            m.Successor(i, 1) = n;
            Note(t, LeVerbinde, Ref(x), Ref(i), Ref(n));
        } else {
            anfang.Target = n;
            Note(t, LeAnfang, Ref(x), Ref(i), Ref(n));
        }
        aktuell.Target = n;
        Note(t, LeNeu, Ref(x), Ref(i), Ref(n));
    } else {
        // Only Aktuell decides on this branch. Anfang and Ende are not looked at; both are set to
        // the new element.
        const TComponentRef n = NewElement(m, text, RefNil, anchorPointerNo);
        Note(t, LeNeuAllein, Unset, Unset, Ref(n));
        if (Tested(t, LeVollAllein, n <= 0))
            return;
        anfang.Target = n;
        Note(t, LeAnfangAllein, Unset, Unset, Ref(n));
        ende.Target = n;
        Note(t, LeEndeAllein, Unset, Unset, Ref(n));
        aktuell.Target = n;
        Note(t, LeAktuellAllein, Unset, Unset, Ref(n));
    }
}

void ListeLoeschen(TModelState& m, TPointerVar& anfang, TPointerVar& ende, TPointerVar& aktuell) {
    const TRoutineText& t = ListeLoeschenText;
    const TCall call(t, aktuell);
    if (Tested(t, LlKeine, !PointsToComponent(aktuell)))
        return;
    // x keeps the number of the element to remove, because aktuell moves on before the component
    // is freed.
    const TComponentRef x = aktuell.Target;
    Note(t, LlK, Ref(x));
    const int i = Vorgaenger(m, x);
    Note(t, LlI, Ref(x), Ref(i));
    if (Tested(t, LlVorgaenger, i > 0, Ref(x), Ref(i))) {
        // Only the predecessor's link changes. The link of x stays readable, and the step of
        // aktuell below still needs it.
        m.Successor(i, 1) = m.Successor(x, 1);
        Note(t, LlUeberspringe, Ref(x), Ref(i));
        // In the list 1, 2, 3 with 3 current and last, i is 2: component 2 takes over the
        // successor of 3, and both ende and aktuell go back to 2. Moving aktuell forward here
        // would take it off the list.
        if (Tested(t, LlEnde, ende.Target == x, Ref(x), Ref(i))) {
            ende.Target = static_cast<TComponentRef>(i);
            Note(t, LlEndeI, Ref(x), Ref(i));
            aktuell.Target = static_cast<TComponentRef>(i);
            Note(t, LlAktuellI, Ref(x), Ref(i));
        } else {
            HoleNachfolger(m, aktuell);
            Note(t, LlWeiter, Ref(x), Ref(i));
        }
    } else {
        // With no predecessor x counts as the first element, and anfang steps over it. If x is
        // also the last, ende and aktuell take the same step, so removing the only element leaves
        // all three with its successor, nil.
        HoleNachfolger(m, anfang);
        Note(t, LlAnfang, Ref(x), Ref(i));
        if (Tested(t, LlEndeAnfang, ende.Target == x, Ref(x), Ref(i))) {
            HoleNachfolger(m, ende);
            Note(t, LlEndeWeiter, Ref(x), Ref(i));
        }
        HoleNachfolger(m, aktuell);
        Note(t, LlAktuellWeiter, Ref(x), Ref(i));
    }
    // Freeing comes last, since the steps above still read the successor of x through the
    // pointers.
    FreeComponent(m, x);
    Note(t, LlFrei, Ref(x), Ref(i));
}

namespace {

// The one-line items on pointer op.
TOperationResult OnPointer(TModelState& m, int op, const TRoutineText& t,
                           void (*line)(TModelState&, TPointerVar&, TOperationResult&)) {
    // An op that is no pointer number gives back the default result, with neither a call opened
    // nor a line noted. The step is a plain function pointer, so only lambdas without captures can
    // be passed.
    TOperationResult r;
    if (IsPointerNo(op)) {
        const TCall call(t, m.Pointer(op));
        line(m, m.Pointer(op), r);
        // Noted after the step, so that a moved pointer is reported with its new target.
        Note(t, 0, m.Pointer(op));
    }
    return r;
}

} // namespace

TOperationResult RunListeLeer1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    const TCall call(ListeLeerText, m.Pointer(1));
    r.Truth = Tested(ListeLeerText, 0, ListeLeer(m.Pointer(1)));
    Note(ListeLeerText, r.Truth ? 1 : 2);
    return r;
}

TOperationResult RunHoleNachfolger1(TModelState& m, int op, std::string_view) {
    return OnPointer(
        m, op, HoleNachfolgerText,
        [](TModelState& m, TPointerVar& p, TOperationResult&) { HoleNachfolger(m, p); });
}

TOperationResult RunLiesInhalt1(TModelState& m, int op, std::string_view) {
    return OnPointer(
        m, op, LiesInhaltText,
        [](TModelState& m, TPointerVar& p, TOperationResult& r) { r.Content = Inhalt(m, p); });
}

// The text would have to be captured, which the function pointer of OnPointer does not allow, so
// the same sequence is written out here.
TOperationResult RunBelegeInhalt1(TModelState& m, int op, std::string_view text) {
    TOperationResult r;
    if (IsPointerNo(op)) {
        const TCall call(BelegeInhaltText, m.Pointer(op));
        SetzeInhalt(m, m.Pointer(op), text);
        Note(BelegeInhaltText, 0, m.Pointer(op));
    }
    return r;
}

TOperationResult RunSuchen2(TModelState& m, int, std::string_view text) {
    TOperationResult r;
    // The flag is written straight into the result, and a match moves pointer 3 of the model
    // itself.
    ListeSuchen(m, m.Pointer(1), m.Pointer(3), text, r.Truth);
    return r;
}

TOperationResult RunEinfgen1(TModelState& m, int, std::string_view text) {
    TOperationResult r;
    r.ActivePanelNo = 3;
    // The same number serves as the anchor for the new element and as the panel in the result.
    ListeEinfuegen(m, m.Pointer(1), m.Pointer(2), m.Pointer(3), text, r.ActivePanelNo);
    // Read after the insertion, which may have given Anfang a new target.
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunLschen2(TModelState& m, int, std::string_view) {
    TOperationResult r;
    ListeLoeschen(m, m.Pointer(1), m.Pointer(2), m.Pointer(3));
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunSortiertEinfgen1(TModelState& m, int op, std::string_view) {
    return OnPointer(m, op, SortiertText,
                     [](TModelState&, TPointerVar& p, TOperationResult& r) { r.Arrange = p; });
}
