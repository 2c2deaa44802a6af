/*
 * Supplies a catalogue of wrongly carried out list, stack, queue and search tree operations, each
 * a routine that changes the given model in place. Most routines repeat the relinking with one
 * step left out or altered; two templates instead undo the freeing done by the right routine, or
 * free before any relinking. Where the start gives a mistake no chance to show, many of them hand
 * over to the right routine, and CheckSolution then passes over the entry because both models
 * match. Lookups give out addresses inside one constant table, so a found entry can be kept by
 * pointer.
 */
#include "task/Mistakes.h"

#include "adt/List.h"
#include "adt/QueueStack.h"
#include "adt/SearchTree.h"
#include "adt/Tree.h"

#include <array>
#include <vector>

namespace {

using Id = TOperationId;

// The component an operation frees, left in use as it was, with every reference to it that the
// freeing made undefined pointing to it again: the element is unlinked but never given back.
template <TItemRoutine Right>
TOperationResult NotFreed(TModelState& m, int op, std::string_view text) {
    // A full copy is needed because the right routine works in place: which components it freed,
    // and where references led before, can only be told by comparing the two states.
    const TModelState before = m;
    TOperationResult r = Right(m, op, text);
    std::vector<TComponentRef> freed;
    // In use before and not in use after means freed by this run. The whole component is copied
    // back, so its content returns along with its mark.
    for (int j = 1; j <= ComponentCount; ++j)
        if (before.Component(j).InUse != 0 && m.Component(j).InUse == 0) {
            freed.push_back(static_cast<TComponentRef>(j));
            m.Component(j) = before.Component(j);
        }
    // Touches a reference only if it is undefined now and led to a freed component before. Links
    // the right routine set anew stay: with A, B, C and B deleted, A's link to C is kept although
    // B is back in use.
    auto restore = [&](TComponentRef& now, TComponentRef was) {
        if (now == RefUndefined)
            for (const TComponentRef f : freed)
                if (was == f)
                    now = was;
    };
    for (int i = 1; i <= PointerCount; ++i)
        restore(m.Pointer(i).Target, before.Pointer(i).Target);
    // Components that Right newly took into use are skipped, since they have no earlier links to
    // go back to.
    for (int j = 1; j <= ComponentCount; ++j)
        if (m.Component(j).InUse != 0 && before.Component(j).InUse != 0)
            for (int f = 1; f <= 2; ++f)
                restore(m.Successor(j, f), before.Successor(j, f));
    return r;
}

// The component under the pointer freed before anything is relinked: every later step reads the
// freed cell, whose links are gone, so all that led to it and all it led to ends undefined or lost.
template <TItemRoutine Right, int PointerNo>
TOperationResult FreedFirst(TModelState& m, int op, std::string_view text) {
    // Taken before the freeing, which leaves the pointer without a usable target.
    const TComponentRef x = m.Pointer(PointerNo).Target;
    // With nothing to free under the pointer, the mistake cannot be made and the right routine
    // decides the outcome.
    if (!IsValidRef(x) || m.Component(x).InUse == 0)
        return Right(m, op, text);
    FreeComponent(m, x);
    // The right routine is not run after the freeing, so the result is a default one with just the
    // arrangement set.
    TOperationResult r;
    r.Arrange = m.Pointer(1);
    return r;
}

// List insertion before Aktuell.

TOperationResult InsertPredecessorKept(TModelState& m, int op, std::string_view text) {
    // Pointer(1) is the list's start, Pointer(2) its end and Pointer(3) the current element; the
    // list routines below rely on these roles.
    TPointerVar& aktuell = m.Pointer(3);
    const int i = PointsToComponent(aktuell) ? Vorgaenger(m, aktuell.Target) : 0;
    // Without a predecessor there is no link to forget, so inserting at the front or with no
    // current element runs the right routine.
    if (i == 0)
        return RunEinfgen1(m, op, text);
    TOperationResult r;
    r.ActivePanelNo = 3;
    // With A, B and Aktuell on B, the new X leads to B and Aktuell moves to X, but A's link still
    // leads to B, so a walk from A misses X.
    const TComponentRef n = NewElement(m, text, aktuell.Target, 3);
    if (n > 0)
        aktuell.Target = n;
    r.Arrange = m.Pointer(1);
    return r;
}

// Inserts before Aktuell with a nil successor. With A, B, C and Aktuell on B, A leads to X and X
// to nil, so the walk from the start ends there and no longer reaches B and C.
TOperationResult InsertSuccessorNotSaved(TModelState& m, int op, std::string_view text) {
    TPointerVar& aktuell = m.Pointer(3);
    if (!PointsToComponent(aktuell))
        return RunEinfgen1(m, op, text);
    TOperationResult r;
    r.ActivePanelNo = 3;
    const int i = Vorgaenger(m, aktuell.Target);
    const TComponentRef n = NewElement(m, text, RefNil, 3);
    // NewElement gives a positive number on success; otherwise no link or pointer is changed, so a
    // failed creation does not cut the list.
    if (n > 0) {
        // An element in front takes the new link; if Aktuell was the first element, the start
        // pointer takes it instead.
        if (i > 0)
            m.Successor(i, 1) = n;
        else
            m.Pointer(1).Target = n;
        aktuell.Target = n;
    }
    r.Arrange = m.Pointer(1);
    return r;
}

// Applies only where Aktuell is the first element. The new X leads to the old first A and Aktuell
// moves to X, while Pointer(1) stays on A and so skips X.
TOperationResult InsertHeadKept(TModelState& m, int op, std::string_view text) {
    TPointerVar& aktuell = m.Pointer(3);
    if (!PointsToComponent(aktuell) || Vorgaenger(m, aktuell.Target) != 0)
        return RunEinfgen1(m, op, text);
    TOperationResult r;
    r.ActivePanelNo = 3;
    const TComponentRef n = NewElement(m, text, aktuell.Target, 3);
    if (n > 0)
        aktuell.Target = n;
    r.Arrange = m.Pointer(1);
    return r;
}

// Runs the right insertion in full and then puts Aktuell back, so all links are right and one
// pointer alone differs.
TOperationResult InsertCurrentKept(TModelState& m, int op, std::string_view text) {
    const TComponentRef was = m.Pointer(3).Target;
    TOperationResult r = RunEinfgen1(m, op, text);
    // If Aktuell led to no component before, the right result stands unchanged.
    if (IsValidRef(was))
        m.Pointer(3).Target = was;
    return r;
}

// List deletion of Aktuell.

TOperationResult DeleteHeadKept(TModelState& m, int op, std::string_view text) {
    // Deletes the first element while Pointer(1) is left as it was, still referring to the
    // component about to be freed. Any other position goes to the right routine.
    TPointerVar& aktuell = m.Pointer(3);
    if (!PointsToComponent(aktuell) || Vorgaenger(m, aktuell.Target) != 0)
        return RunLschen2(m, op, text);
    const TComponentRef x = aktuell.Target;
    // In a list of one element the end pointer must move on as well; otherwise the model would
    // show a second mistake besides the forgotten start.
    if (m.Pointer(2).Target == x)
        HoleNachfolger(m, m.Pointer(2));
    // Must come before the freeing, which destroys the link that Aktuell follows here. That is
    // also why x was saved beforehand.
    HoleNachfolger(m, aktuell);
    FreeComponent(m, x);
    TOperationResult r;
    r.Arrange = m.Pointer(1);
    return r;
}

// Deletes the last element without moving Pointer(2) back. With A, B, C and Aktuell on C, B takes
// over C's link, Aktuell steps back to B and C is freed, but Pointer(2) is not set to B.
TOperationResult DeleteTailKept(TModelState& m, int op, std::string_view text) {
    TPointerVar& aktuell = m.Pointer(3);
    if (!PointsToComponent(aktuell) || m.Pointer(2).Target != aktuell.Target)
        return RunLschen2(m, op, text);
    const TComponentRef x = aktuell.Target;
    const int i = Vorgaenger(m, x);
    // A single element has no predecessor for the end pointer to go to, so this mistake has no
    // meaning there.
    if (i == 0)
        return RunLschen2(m, op, text);
    m.Successor(i, 1) = m.Successor(x, 1);
    aktuell.Target = static_cast<TComponentRef>(i);
    FreeComponent(m, x);
    TOperationResult r;
    r.Arrange = m.Pointer(1);
    return r;
}

// Stack.

TOperationResult PushTopKept(TModelState& m, int, std::string_view text) {
    // The new element is linked to the old top, but its number is dropped: Pointer(1) stays where
    // it was and nothing leads to the new element. This works the same on an empty stack.
    TOperationResult r;
    r.ActivePanelNo = 1;
    NewElement(m, text, m.Pointer(1).Target, 1);
    r.Arrange = m.Pointer(1);
    return r;
}

// The new element gets nil as successor and becomes the top, which cuts off the old elements. If
// Pointer(1) was nil already, nil is the right link and there is nothing to cut off.
TOperationResult PushOldStackDropped(TModelState& m, int, std::string_view text) {
    TOperationResult r;
    r.ActivePanelNo = 1;
    const TComponentRef n = NewElement(m, text, RefNil, 1);
    if (n > 0)
        m.Pointer(1).Target = n;
    r.Arrange = m.Pointer(1);
    return r;
}

// Queue.

TOperationResult EnqueueTailNotLinked(TModelState& m, int op, std::string_view text) {
    // Pointer(1) is the head of the queue and Pointer(2) its tail. Without both on a component
    // there is no last element to link from, so the right routine takes over.
    if (!PointsToComponent(m.Pointer(1)) || !PointsToComponent(m.Pointer(2)))
        return RunFgeEin1(m, op, text);
    TOperationResult r;
    r.ActivePanelNo = 2;
    const TComponentRef n = NewElement(m, text, RefNil, 2);
    // With A, B in the queue, Pointer(2) moves to X, but B's successor stays as it was, so X
    // cannot be reached from the head.
    if (n > 0)
        m.Pointer(2).Target = n;
    r.Arrange = m.Pointer(1);
    return r;
}

TOperationResult EnqueueTailKept(TModelState& m, int op, std::string_view text) {
    if (!PointsToComponent(m.Pointer(1)) || !PointsToComponent(m.Pointer(2)))
        return RunFgeEin1(m, op, text);
    TOperationResult r;
    r.ActivePanelNo = 2;
    const TComponentRef n = NewElement(m, text, RefNil, 2);
    // The counterpart of the routine above: B is linked to X, so the chain from the head is
    // complete, but Pointer(2) remains on B.
    if (n > 0)
        m.Successor(m.Pointer(2).Target, 1) = n;
    r.Arrange = m.Pointer(1);
    return r;
}

// Puts X in front of the old head and leaves Pointer(2) alone, so A, B becomes X, A, B. Only the
// head is tested, because the tail is not read here.
TOperationResult EnqueueAtHead(TModelState& m, int op, std::string_view text) {
    if (!PointsToComponent(m.Pointer(1)))
        return RunFgeEin1(m, op, text);
    TOperationResult r;
    r.ActivePanelNo = 2;
    const TComponentRef n = NewElement(m, text, m.Pointer(1).Target, 2);
    if (n > 0)
        m.Pointer(1).Target = n;
    r.Arrange = m.Pointer(1);
    return r;
}

// Shows only when head and tail share one component, that is, when the last element is taken out.
// The head moves on and the component is freed, while Pointer(2) is not set; longer queues go to
// the right routine.
TOperationResult DequeueTailKept(TModelState& m, int op, std::string_view text) {
    TPointerVar& kopf = m.Pointer(1);
    if (!PointsToComponent(kopf) || m.Pointer(2).Target != kopf.Target)
        return RunHoleRaus1(m, op, text);
    const TComponentRef x = kopf.Target;
    HoleNachfolger(m, kopf);
    FreeComponent(m, x);
    TOperationResult r;
    r.Arrange = m.Pointer(1);
    return r;
}

// Search tree.

bool TextLess(std::string_view a, std::string_view b) {
    // Both sides are cut to TextLength so that input is compared at the length a content can have.
    // Character order puts "10" before "9", as '1' sorts before '9'.
    return a.substr(0, TextLength) < b.substr(0, TextLength);
}
bool TextGreater(std::string_view a, std::string_view b) {
    return a.substr(0, TextLength) > b.substr(0, TextLength);
}

// Hands the two comparisons to SuchEinfuegen in reverse, so a smaller content goes right and a
// greater one left at every level. An op that is no pointer number leaves the model unchanged.
TOperationResult InsertSidesSwapped(TModelState& m, int op, std::string_view text) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    SuchEinfuegen(m, m.Pointer(op), text, r.Truth, op, Groesser, Kleiner);
    r.Arrange = m.Pointer(op);
    return r;
}

// Uses the usual sides but text order: inserting 10 under 9 goes left, though as a number it
// belongs on the right. Where both orders agree, the tree comes out right.
TOperationResult InsertComparedAsText(TModelState& m, int op, std::string_view text) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    SuchEinfuegen(m, m.Pointer(op), text, r.Truth, op, TextLess, TextGreater);
    r.Arrange = m.Pointer(op);
    return r;
}

// The descent finds the place, the leaf is made, but the link that should lead to it is never
// written: the leaf hangs nowhere.
TOperationResult InsertLeafNotLinked(TModelState& m, int op, std::string_view text) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    // The input is brought into the model's text form first, so it is compared as it would be
    // stored.
    const TModelText s(text);
    TPointerVar p = m.Pointer(op);
    // The step count ends the descent even if links form a ring, which a learner's start model may
    // hold.
    for (int links = 0; PointsToComponent(p) && links <= MaxLinks; ++links) {
        const TModelText c = Inhalt(m, p);
        if (Kleiner(s.View(), c.View()))
            p = LinkerTeilbaum(m, p);
        else if (Groesser(s.View(), c.View()))
            p = RechterTeilbaum(m, p);
        else {
            // The content is already in the tree: Truth reports the find and no leaf is made.
            r.Truth = true;
            return r;
        }
    }
    // ErzeugeBlatt sets the pointer it is given, and this one is a local copy. Neither the
    // father's link nor Pointer(op) learns of the leaf, so in an empty tree the root pointer stays
    // unset too.
    TPointerVar scratch = p;
    ErzeugeBlatt(m, scratch, s.View(), op);
    r.Arrange = m.Pointer(op);
    return r;
}

// The component holding text on the descent from pointer op; the pointer itself is left alone.
TComponentRef FindOnDescent(const TModelState& m, int op, std::string_view text) {
    const TModelText s(text);
    TPointerVar p = m.Pointer(op);
    for (int links = 0; PointsToComponent(p) && links <= MaxLinks; ++links) {
        const TModelText c = Inhalt(m, p);
        if (Kleiner(s.View(), c.View()))
            p = LinkerTeilbaum(m, p);
        else if (Groesser(s.View(), c.View()))
            p = RechterTeilbaum(m, p);
        else
            return p.Target;
    }
    return 0;
}

// Frees the found component without joining its subtrees to its father, so what hung below it is
// cut off. If the text is not found, Truth stays unset and the tree is unchanged.
TOperationResult DeleteSubtreesLost(TModelState& m, int op, std::string_view text) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    const TComponentRef x = FindOnDescent(m, op, text);
    if (x > 0) {
        r.Truth = true;
        FreeComponent(m, x);
    }
    r.Arrange = m.Pointer(op);
    return r;
}

// With two subtrees: the content of the rightmost component of the left subtree is copied up,
// but that component is not taken out, so the content stands twice.
TOperationResult DeleteReplacementKept(TModelState& m, int op, std::string_view text) {
    if (!IsPointerNo(op))
        return {};
    const TComponentRef x = FindOnDescent(m, op, text);
    // The test of x comes first so that no successor is read for 0. A missing content or a
    // component with fewer than two subtrees needs no replacement, so the right routine handles
    // it.
    if (x <= 0 || !IsValidRef(m.Successor(x, 1)) || !IsValidRef(m.Successor(x, 2)))
        return RunLschen1(m, op, text);
    TOperationResult r;
    r.Truth = true;
    // A local pointer to x lets SetzeInhalt overwrite the content in place; the component and the
    // links around it stay, and nothing is freed.
    TPointerVar p;
    p.Target = x;
    TPointerVar q = LinkerTeilbaum(m, p);
    for (int links = 0;
         links < MaxLinks && PointsToComponent(q) && IsValidRef(m.Successor(q.Target, 1)); ++links)
        q = RechterTeilbaum(m, q);
    SetzeInhalt(m, p, Inhalt(m, q).View());
    r.Arrange = m.Pointer(op);
    return r;
}

// Texts in UTF-8; they name the pointers by their roles.
const std::array CatalogueTable = {
    TMistake{Id::Einfgen1, "VorgaengerNichtUmgehaengt",
             "Der Vorg\u00E4nger wurde nicht auf das neue Element umgeh\u00E4ngt: von Anfang aus "
             "fehlt es in der Liste.",
             InsertPredecessorKept},
    TMistake{Id::Einfgen1, "NachfolgerNichtGesichert",
             "Der Nachfolger wurde nicht gesichert, bevor umgeh\u00E4ngt wurde: das neue Element "
             "zeigt nicht auf den Rest der Liste, der ist verloren.",
             InsertSuccessorNotSaved},
    TMistake{Id::Einfgen1, "AnfangNichtGesetzt",
             "Der Zeiger Anfang wurde nicht auf das neue erste Element gesetzt.", InsertHeadKept},
    TMistake{Id::Einfgen1, "AktuellNichtGesetzt",
             "Der Zeiger Aktuell wurde nicht auf das neue Element gesetzt.", InsertCurrentKept},
    TMistake{Id::Lschen2, "FreigegebenVorAushaengen",
             "Die Komponente wurde freigegeben, bevor sie ausgeh\u00E4ngt war: ihr Nachfolger war "
             "damit schon verloren.",
             FreedFirst<RunLschen2, 3>},
    TMistake{Id::Lschen2, "NichtFreigegeben",
             "Das Element wurde ausgeh\u00E4ngt, aber nicht freigegeben: die Komponente ist "
             "verloren.",
             NotFreed<RunLschen2>},
    TMistake{Id::Lschen2, "AnfangNichtWeitergesetzt",
             "Beim L\u00F6schen des ersten Elements wurde Anfang nicht weitergesetzt.",
             DeleteHeadKept},
    TMistake{Id::Lschen2, "EndeNichtAngepasst",
             "Beim L\u00F6schen des letzten Elements wurde Ende nicht auf den Vorg\u00E4nger "
             "gesetzt.",
             DeleteTailKept},
    TMistake{Id::LegeDrauf1, "TopNichtGesetzt",
             "Top wurde nicht auf das neue Element gesetzt: es ist verloren.", PushTopKept},
    TMistake{Id::LegeDrauf1, "AlterStapelNichtAngehaengt",
             "Das neue Element zeigt nicht auf das alte oberste Element: der Rest des Stapels ist "
             "verloren.",
             PushOldStackDropped},
    TMistake{Id::ZieheRaus1, "FreigegebenVorWeitersetzen",
             "Das oberste Element wurde freigegeben, bevor Top weitergesetzt war: der Rest des "
             "Stapels ist verloren.",
             FreedFirst<RunZieheRaus1, 1>},
    TMistake{Id::ZieheRaus1, "NichtFreigegeben",
             "Top wurde weitergesetzt, aber das alte oberste Element nicht freigegeben: die "
             "Komponente ist verloren.",
             NotFreed<RunZieheRaus1>},
    TMistake{Id::FgeEin1, "FussNichtVerkettet",
             "Das bisher letzte Element wurde nicht mit dem neuen verkettet: von Kopf aus fehlt "
             "es.",
             EnqueueTailNotLinked},
    TMistake{Id::FgeEin1, "FussNichtWeitergesetzt",
             "Fuss wurde nicht auf das neue letzte Element gesetzt.", EnqueueTailKept},
    TMistake{Id::FgeEin1, "AmKopfEingefuegt",
             "Das Element wurde am Kopf eingef\u00FCgt wie bei einem Stapel, nicht hinten am "
             "Fuss.",
             EnqueueAtHead},
    TMistake{Id::HoleRaus1, "FreigegebenVorWeitersetzen",
             "Das erste Element wurde freigegeben, bevor Kopf weitergesetzt war: der Rest der "
             "Schlange ist verloren.",
             FreedFirst<RunHoleRaus1, 1>},
    TMistake{Id::HoleRaus1, "NichtFreigegeben",
             "Kopf wurde weitergesetzt, aber das alte erste Element nicht freigegeben: die "
             "Komponente ist verloren.",
             NotFreed<RunHoleRaus1>},
    TMistake{Id::HoleRaus1, "FussNichtAngepasst",
             "Das letzte Element wurde herausgeholt, aber Fuss zeigt noch auf die freigegebene "
             "Komponente.",
             DequeueTailKept},
    TMistake{Id::SuchEinfgen1, "SeitenVertauscht",
             "Links und rechts sind vertauscht: kleinere Inhalte geh\u00F6ren in den linken "
             "Teilbaum.",
             InsertSidesSwapped},
    TMistake{Id::SuchEinfgen1, "BlattNichtEingehaengt",
             "Das neue Blatt wurde erzeugt, aber nicht an seinen Vater geh\u00E4ngt: es ist "
             "verloren.",
             InsertLeafNotLinked},
    TMistake{Id::SuchEinfgen1, "AlsTextVerglichen",
             "Die Inhalte wurden als Texte verglichen, nicht als Zahlen: 10 ist gr\u00F6\u00DFer "
             "als 9.",
             InsertComparedAsText},
    TMistake{Id::Lschen1, "TeilbaeumeVerloren",
             "Die Komponente wurde freigegeben, ohne ihre Teilb\u00E4ume wieder anzuh\u00E4ngen: "
             "sie sind verloren.",
             DeleteSubtreesLost},
    TMistake{Id::Lschen1, "NichtFreigegeben",
             "Die Komponente wurde aus dem Baum genommen, aber nicht freigegeben: sie ist "
             "verloren.",
             NotFreed<RunLschen1>},
    TMistake{Id::Lschen1, "ErsatzNichtEntfernt",
             "Der gr\u00F6\u00DFte Inhalt des linken Teilbaums wurde hochkopiert, aber seine "
             "Komponente nicht entfernt: der Inhalt steht jetzt zweimal im Baum.",
             DeleteReplacementKept},
};

} // namespace

std::span<const TMistake> Mistakes() {
    // The table lives as long as the program, so the span and the entry addresses taken from it
    // stay valid.
    return CatalogueTable;
}

// Operation and key are both needed to name an entry: "NichtFreigegeben", for one, stands under
// list deletion, stack, queue and tree deletion.
const TMistake* FindMistake(TOperationId id, std::string_view key) {
    for (const TMistake& k : CatalogueTable)
        if (k.Operation == id && k.Key == key)
            return &k;
    return nullptr;
}
