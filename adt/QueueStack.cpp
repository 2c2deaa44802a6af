/*
 * Runs a queue and a stack on the model's linked components and reports the steps it takes as
 * positions in tables of routine lines. The operations work on pointer variables passed by
 * reference; the Run functions bind them to pointers 1 and 2 and put the outcome into a
 * TOperationResult. A removal moves its pointers off the old component before freeing it, and an
 * insertion allocates before it changes a link or pointer.
 */
#include "adt/QueueStack.h"

#include "adt/Steps.h"

#include <array>

namespace {

using enum TPrimitive;

constexpr auto SchlangeLeerLines = AnswerLines("falls Kopf = NIL");
const TRoutineText SchlangeLeerText{"Schlange Leer?(Kopf)", SchlangeLeerLines, {}};
constexpr auto StapelLeerLines = AnswerLines("falls Top = NIL");
const TRoutineText StapelLeerText{"Stapel Leer?(Top)", StapelLeerLines, {}};
constexpr std::array<TRoutineLine, 1> LiesKopfLines{{{"x ← Inhalt(Kopf)", Result}}};
const TRoutineText LiesKopfText{"Lies Kopf(Kopf)", LiesKopfLines, {}};
constexpr std::array<TRoutineLine, 1> LiesTopLines{{{"x ← Inhalt(Top)", Result}}};
const TRoutineText LiesTopText{"Lies Top(Top)", LiesTopLines, {}};

// These values index HoleRausLines, so inserting or moving a table line needs the same change
// here.
enum : int { HrKeine, HrK, HrFuss, HrFussWeiter, HrKopfWeiter, HrFrei };
constexpr std::array<TRoutineLine, 6> HoleRausLines{{
    {"falls Kopf auf keine Komponente zeigt: zurück", Test},
    {"k ← Kopf", Pointer},
    {"falls Fuss = k", Test},
    {"  Fuss ← Nachfolger von Fuss", Pointer},
    {"Kopf ← Nachfolger von Kopf", Pointer},
    {"gib k frei", Free},
}};
const TRoutineText HoleRausText{"HoleRaus(Kopf, Fuss)", HoleRausLines, {"k"}};

// Two table lines read "Fuss ← n": FeFussN (5) belongs to a queue that has a head, FeFussAllein
// (7) to an empty one, so the reported step shows which branch ran.
enum : int { FeN, FeVoll, FeKopf, FeFuss, FeVerbinde, FeFussN, FeKopfN, FeFussAllein };
constexpr std::array<TRoutineLine, 8> FuegeEinLines{{
    {"n ← neues Element mit Inhalt x und Nachfolger NIL", Allocate},
    {"falls keine Komponente mehr frei war: zurück", Test},
    {"falls Kopf auf eine Komponente zeigt", Test},
    {"  falls Fuss auf eine Komponente zeigt", Test},
    {"    Nachfolger von Fuss ← n", Link},
    {"  Fuss ← n", Pointer},
    {"sonst Kopf ← n", Pointer},
    {"  Fuss ← n", Pointer},
}};
const TRoutineText FuegeEinText{"FügeEin(Kopf, Fuss, x)", FuegeEinLines, {"n"}};

enum : int { ZrKeine, ZrK, ZrTop, ZrFrei };
constexpr std::array<TRoutineLine, 4> ZieheRausLines{{
    {"falls Top auf keine Komponente zeigt: zurück", Test},
    {"k ← Top", Pointer},
    {"Top ← Nachfolger von Top", Pointer},
    {"gib k frei", Free},
}};
const TRoutineText ZieheRausText{"ZieheRaus(Top)", ZieheRausLines, {"k"}};

enum : int { LdN, LdVoll, LdTop };
constexpr std::array<TRoutineLine, 3> LegeDraufLines{{
    {"n ← neues Element mit Inhalt x und Nachfolger Top", Allocate},
    {"falls keine Komponente mehr frei war: zurück", Test},
    {"Top ← n", Pointer},
}};
const TRoutineText LegeDraufText{"LegeDrauf(Top, x)", LegeDraufLines, {"n"}};

// The emptiness tests on pointer 1.
TOperationResult Empty(const TModelState& m, const TRoutineText& t) {
    TOperationResult r;
    const TCall call(t, m.Pointer(1));
    r.Truth = Tested(t, 0, IstNil(m.Pointer(1)));
    Note(t, r.Truth ? 1 : 2);
    return r;
}

TOperationResult Read(const TModelState& m, const TRoutineText& t) {
    TOperationResult r;
    const TCall call(t, m.Pointer(1));
    r.Content = Inhalt(m, m.Pointer(1));
    Note(t, 0);
    return r;
}

} // namespace

bool SchlangeLeer(TPointerVar kopf) {
    return IstNil(kopf);
}

bool StapelLeer(TPointerVar top) {
    return IstNil(top);
}

void HoleRaus(TModelState& m, TPointerVar& kopf, TPointerVar& fuss) {
    const TRoutineText& t = HoleRausText;
    const TCall call(t, kopf);
    if (Tested(t, HrKeine, !PointsToComponent(kopf)))
        return;
    const TComponentRef x = kopf.Target;
    Note(t, HrK, Ref(x));
    // fuss must leave the component too, because FreeComponent makes remaining references
    // undefined. With a single element 3 whose successor is nil, fuss and kopf both go from 3 to
    // nil.
    if (Tested(t, HrFuss, fuss.Target == x, Ref(x))) {
        HoleNachfolger(m, fuss);
        Note(t, HrFussWeiter, Ref(x));
    }
    HoleNachfolger(m, kopf);
    Note(t, HrKopfWeiter, Ref(x));
    // Freed last: both moves above read the successor out of this component.
    FreeComponent(m, x);
    Note(t, HrFrei, Ref(x));
}

void FuegeEin(TModelState& m, TPointerVar& kopf, TPointerVar& fuss, std::string_view text,
              int anchorPointerNo) {
    const TRoutineText& t = FuegeEinText;
    const TCall call(t, fuss);
    const TComponentRef n = NewElement(m, text, RefNil, anchorPointerNo);
    Note(t, FeN, Ref(n));
    if (Tested(t, FeVoll, n <= 0))
        return;
    if (Tested(t, FeKopf, PointsToComponent(kopf), Ref(n))) {
        if (Tested(t, FeFuss, PointsToComponent(fuss), Ref(n))) {
            // The old tail is linked while fuss still names it; with fuss moved first, n would
            // become its own successor. Tail 3 and new element 5 give 3 → 5, then fuss = 5.
            m.Successor(fuss.Target, 1) = n;
            Note(t, FeVerbinde, Ref(n));
        }
        fuss.Target = n;
        Note(t, FeFussN, Ref(n));
    } else {
        kopf.Target = n;
        Note(t, FeKopfN, Ref(n));
        fuss.Target = n;
        Note(t, FeFussAllein, Ref(n));
    }
}

void ZieheRaus(TModelState& m, TPointerVar& top) {
    const TRoutineText& t = ZieheRausText;
    const TCall call(t, top);
    if (Tested(t, ZrKeine, !PointsToComponent(top)))
        return;
    // The number is kept because top, a reference, moves on before the component is freed. Taking
    // 7 from 7 → 4 leaves top on 4.
    const TComponentRef x = top.Target;
    Note(t, ZrK, Ref(x));
    HoleNachfolger(m, top);
    Note(t, ZrTop, Ref(x));
    FreeComponent(m, x);
    Note(t, ZrFrei, Ref(x));
}

void LegeDrauf(TModelState& m, TPointerVar& top, std::string_view text, int anchorPointerNo) {
    const TRoutineText& t = LegeDraufText;
    const TCall call(t, top);
    // The old top goes in as successor before top changes: with top on 4 and n = 7, the link 7 → 4
    // exists before top becomes 7. On a full heap top has not been touched yet.
    const TComponentRef n = NewElement(m, text, top.Target, anchorPointerNo);
    Note(t, LdN, Ref(n));
    if (Tested(t, LdVoll, n <= 0))
        return;
    top.Target = n;
    Note(t, LdTop, Ref(n));
}

TOperationResult RunSchlangeLeer1(TModelState& m, int, std::string_view) {
    return Empty(m, SchlangeLeerText);
}

TOperationResult RunHoleRaus1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    HoleRaus(m, m.Pointer(1), m.Pointer(2));
    // Copied after the removal, so the arrangement starts from the new head.
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunFgeEin1(TModelState& m, int, std::string_view text) {
    TOperationResult r;
    // Serves as the anchor as well, and is returned even when the heap is full.
    r.ActivePanelNo = 2;
    FuegeEin(m, m.Pointer(1), m.Pointer(2), text, r.ActivePanelNo);
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunLiesKopf1(TModelState& m, int, std::string_view) {
    return Read(m, LiesKopfText);
}

TOperationResult RunStapelLeer1(TModelState& m, int, std::string_view) {
    return Empty(m, StapelLeerText);
}

TOperationResult RunZieheRaus1(TModelState& m, int, std::string_view) {
    TOperationResult r;
    ZieheRaus(m, m.Pointer(1));
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunLegeDrauf1(TModelState& m, int, std::string_view text) {
    TOperationResult r;
    r.ActivePanelNo = 1;
    LegeDrauf(m, m.Pointer(1), text, r.ActivePanelNo);
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult RunLiesTop1(TModelState& m, int, std::string_view) {
    return Read(m, LiesTopText);
}
