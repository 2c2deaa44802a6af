/*
 * Writes the contents of a binary tree into a bounded text in one of three orders, and rotates a
 * tree at a pointer. The three traversals share one recursive walk, which only reads the model and
 * is steered by an order value and a table of line texts; the two mirrored rotations share one
 * routine, which takes the side as a number. The Run functions check the pointer number op, fetch
 * that pointer from the model and hand on to these. Steps are reported to the recorder of
 * adt/Steps.h when one is installed, so the reports must stay in the order of the work.
 */
#include "adt/Traversal.h"

#include "adt/Steps.h"

#include <array>

namespace {

enum class TOrder { Pre, In, Post };

// An empty content still adds its separator once output holds something: A, an empty content and B
// give "A |  | B". With 254 characters present the separator makes 257, and the cut leaves 255,
// ending in one blank of the separator.
void AppendContent(const TModelState& m, TPointerVar p, std::string& output) {
    const TModelText c = Inhalt(m, p);
    if (!output.empty())
        output.append(OutputSeparator);
    output.append(c.View());
    if (output.size() > OutputLength)
        output.resize(OutputLength);
}

// Silent[x][d]: the walk from component x at depth d visits only empty contents. While the output
// is still empty such a walk adds nothing at all, so it is skipped; on dense cycles of empty
// contents that is what keeps the walk from following every one of its 2^16 paths.
using TSilence = std::array<std::array<bool, MaxLinks + 2>, ComponentCount + 1>;

// Filled from the deepest level up, because the answer at depth d rests on those at d + 1. If 1 is
// empty and links only to 2, which holds "A", then the entry of 1 is false at each depth below
// MaxLinks, but true at MaxLinks, where 2 would lie too deep to be visited.
TSilence SilentWalks(const TModelState& m) {
    TSilence silent{};
    for (auto& row : silent)
        row.fill(true); // row 0 and depth MaxLinks + 1: nothing is visited there
    for (int d = MaxLinks; d >= 0; --d) {
        for (int x = 1; x <= ComponentCount; ++x) {
            bool quiet = m.Component(x).Content.Empty();
            // An invalid successor counts as quiet, since the walk returns from it at once. The
            // test must come first, because such a number must not be used as an index.
            for (const TComponentRef s : m.Component(x).Successors)
                quiet =
                    quiet && (!IsValidRef(s) ||
                              silent[static_cast<std::size_t>(s)][static_cast<std::size_t>(d + 1)]);
            silent[static_cast<std::size_t>(x)][static_cast<std::size_t>(d)] = quiet;
        }
    }
    return silent;
}

using enum TPrimitive;

// The walks' lines: the guards, then visit, left and right in the order of the walk.
enum : int { WaKeine, WaTief, WaVoll, WaStill };
// The order must match the enum above. The guards open each of the three walk tables, so the same
// four indices serve all of them.
constexpr std::array<TRoutineLine, 4> WalkGuards{{
    {"falls p auf keine Komponente zeigt: zurück", Test},
    {"falls p tiefer als 15 liegt: zurück", Test},
    {"falls die Ausgabe voll ist (255 Zeichen): zurück", Test},
    {"falls noch nichts ausgegeben ist und unter p nur Leeres liegt: zurück", Test},
}};
constexpr TRoutineLine VisitLine{"gib Inhalt(p) aus", Visit};

// visit is the place of the visit among the last three lines. With visit = 1 the loop puts left at
// 4, the visit at 5 and right at 6; c advances only when a call is placed, so left always comes
// before right.
constexpr std::array<TRoutineLine, 7> WalkLines(std::string_view left, std::string_view right,
                                                int visit) {
    std::array<TRoutineLine, 7> lines{WalkGuards[0], WalkGuards[1], WalkGuards[2], WalkGuards[3]};
    const std::array<TRoutineLine, 2> calls{{{left, Call}, {right, Call}}};
    for (int i = 0, c = 0; i < 3; ++i)
        lines[static_cast<std::size_t>(4 + i)] =
            i == visit ? VisitLine : calls[static_cast<std::size_t>(c++)];
    return lines;
}
constexpr auto PreorderLines =
    WalkLines("Preorder(linker Teilbaum von p)", "Preorder(rechter Teilbaum von p)", 0);
constexpr auto InorderLines =
    WalkLines("Inorder(linker Teilbaum von p)", "Inorder(rechter Teilbaum von p)", 1);
constexpr auto PostorderLines =
    WalkLines("Postorder(linker Teilbaum von p)", "Postorder(rechter Teilbaum von p)", 2);
// Lines is a span into the table, not a copy, so the tables need static storage.
const TRoutineText PreorderText{"Preorder(p)", PreorderLines, {"p"}};
const TRoutineText InorderText{"Inorder(p)", InorderLines, {"p"}};
const TRoutineText PostorderText{"Postorder(p)", PostorderLines, {"p"}};

// Model and Output are references and must outlive the walk. Silent is computed once, which holds
// only as long as the model does not change during the walk.
struct TWalk {
    const TModelState& Model;
    std::string& Output;
    TOrder Order;
    TSilence Silent;
    const TRoutineText& Text;
    int Visit, Left, Right; // their lines
};

// The three numbers are Visit, Left and Right as indices into the table that WalkLines built; a
// change of the order there must be repeated here.
TWalk MakeWalk(const TModelState& m, std::string& output, TOrder order) {
    switch (order) {
    case TOrder::Pre:
        return {m, output, order, SilentWalks(m), PreorderText, 4, 5, 6};
    case TOrder::In:
        return {m, output, order, SilentWalks(m), InorderText, 5, 4, 6};
    default:
        return {m, output, order, SilentWalks(m), PostorderText, 6, 4, 5};
    }
}

// The report follows the append, because the recorder stores the length of the output at that
// moment as the state after the step.
template <bool On> void VisitNoted(TWalk& w, TPointerVar p) {
    AppendContent(w.Model, p, w.Output);
    Note<On>(w.Text, w.Visit, p);
}

// A full output cannot change any more, so the walk stops there; the depth bound ends it on a
// cycle whose contents never fill the text.
template <bool On> void Walk(TWalk& w, TPointerVar p, int depth) {
    const TRoutineText& t = w.Text;
    // Opened before the guards, so a call that returns at once still shows up as a frame in the
    // trace.
    const TCall<On> call(t, p);
    if (Tested<On>(t, WaKeine, !PointsToComponent(p), p))
        return;
    // Must stay before the look into Silent. From here on only the guard that ends the walk is
    // reported, so a walk that goes on leaves no step for the guards it passed.
    if (depth > MaxLinks) {
        Tested<On>(t, WaTief, true, p);
        return;
    }
    if (w.Output.size() >= OutputLength) {
        Tested<On>(t, WaVoll, true, p);
        return;
    }
    // The target is a component number and depth at most MaxLinks here, so both indices are in
    // range. Once output holds text the skip no longer applies, because even empty contents then
    // add separators.
    if (w.Output.empty() &&
        w.Silent[static_cast<std::size_t>(p.Target)][static_cast<std::size_t>(depth)]) {
        Tested<On>(t, WaStill, true, p);
        return;
    }
    if (w.Order == TOrder::Pre)
        VisitNoted<On>(w, p);
    Note<On>(t, w.Left, p);
    Walk<On>(w, LinkerTeilbaum(w.Model, p), depth + 1);
    // The left walk may have filled the output since the guard above, so the size is tested again.
    // Preorder needs no such test, as nothing is written between the guard and its visit.
    if (w.Order == TOrder::In && w.Output.size() < OutputLength)
        VisitNoted<On>(w, p);
    Note<On>(t, w.Right, p);
    Walk<On>(w, RechterTeilbaum(w.Model, p), depth + 1);
    if (w.Order == TOrder::Post && w.Output.size() < OutputLength)
        VisitNoted<On>(w, p);
}

void Traverse(const TModelState& m, TPointerVar p, std::string& output, TOrder order) {
    TWalk w = MakeWalk(m, output, order);
    if (!Recording()) {
        Walk<false>(w, p, 0);
        return;
    }
    // The recorder gets only the address of output, so it is withdrawn after the walk, before the
    // caller's string can go away.
    StepDetail::Active->WatchOutput(&output);
    Walk<true>(w, p, 0);
    StepDetail::Active->WatchOutput(nullptr);
}

TOperationResult Output(TModelState& m, int op, TOrder order) {
    TOperationResult r;
    if (IsPointerNo(op))
        Traverse(m, m.Pointer(op), r.Output, order);
    return r;
}

// side 1 rotates left (the right child comes up), side 2 rotates right.
enum : int { RoKeine, RoB, RoKeinB, RoUmhaengen, RoHoch, RoP };
constexpr std::array<TRoutineLine, 6> LinksRotationLines{{
    {"falls p auf keine Komponente zeigt: zurück", Test},
    {"b ← rechter Teilbaum von p", Pointer},
    {"falls b auf keine Komponente zeigt: zurück", Test},
    {"rechts von p ← links von b", Link},
    {"links von b ← p", Link},
    {"p ← b", Pointer},
}};
constexpr std::array<TRoutineLine, 6> RechtsRotationLines{{
    {"falls p auf keine Komponente zeigt: zurück", Test},
    {"b ← linker Teilbaum von p", Pointer},
    {"falls b auf keine Komponente zeigt: zurück", Test},
    {"links von p ← rechts von b", Link},
    {"rechts von b ← p", Link},
    {"p ← b", Pointer},
}};
const TRoutineText LinksRotationText{"LinksRotation(p)", LinksRotationLines, {"p", "b"}};
const TRoutineText RechtsRotationText{"RechtsRotation(p)", RechtsRotationLines, {"p", "b"}};

// Example for side 1 with p on 3, right of 3 = 5 and left of 5 = 7: right of 3 becomes 7, left of
// 5 becomes 3 and p moves to 5. A link from a parent to 3 is not touched here; RunRotation
// redirects it.
void Rotate(TModelState& m, TPointerVar& p, int side) {
    const TRoutineText& t = side == 1 ? LinksRotationText : RechtsRotationText;
    const TCall call(t, p);
    if (Tested(t, RoKeine, !PointsToComponent(p), p))
        return;
    const TComponentRef a = p.Target;
    const TComponentRef b = m.Successor(a, side);
    if (Tested(t, RoKeinB, !IsValidRef(b), p, Ref(b)))
        return;
    // Maps 1 to 2 and 2 to 1. The inner subtree of b must be moved to a before b's field is
    // overwritten with a, or it would be lost.
    const int other = 3 - side;
    m.Successor(a, side) = m.Successor(b, other);
    Note(t, RoUmhaengen, p, Ref(b));
    m.Successor(b, other) = a;
    Note(t, RoHoch, p, Ref(b));
    p.Target = b;
    Note(t, RoP, p, Ref(b));
}

enum : int { RhA, RhRotation, RhB, RhLage, RhUmlenken };
constexpr std::array<TRoutineLine, 5> LinksrotationLines{{
    {"a ← p", Pointer},
    {"LinksRotation(p)", Call},
    {"falls p auf eine Komponente b zeigt", Test},
    {"  b kommt an den Platz von a", Position},
    {"lenke jeden Verweis auf a um auf p (außer in b)", Link},
}};
constexpr std::array<TRoutineLine, 5> RechtsrotationLines{{
    {"a ← p", Pointer},
    {"RechtsRotation(p)", Call},
    {"falls p auf eine Komponente b zeigt", Test},
    {"  b kommt an den Platz von a", Position},
    {"lenke jeden Verweis auf a um auf p (außer in b)", Link},
}};
const TRoutineText LinksrotationText{"Linksrotation(p)", LinksrotationLines, {"p", "a"}};
const TRoutineText RechtsrotationText{"Rechtsrotation(p)", RechtsrotationLines, {"p", "a"}};

TOperationResult RunRotation(TModelState& m, int op, int side) {
    TOperationResult r;
    if (!IsPointerNo(op))
        return r;
    // A reference, so the rotation moves the model's own pointer; the old root has to be kept in a
    // before that.
    TPointerVar& p = m.Pointer(op);
    const TRoutineText& t = side == 1 ? LinksrotationText : RechtsrotationText;
    const TCall call(t, p);
    const TComponentRef a = p.Target;
    Note(t, RhA, p, Ref(a));
    Note(t, RhRotation, p, Ref(a));
    Rotate(m, p, side);
    if (Tested(t, RhB, PointsToComponent(p), p, Ref(a))) {
        TComponentCell& b = m.Component(p.Target);
        b.X = m.Component(a).X;
        b.Y = m.Component(a).Y;
        Note(t, RhLage, p, Ref(a));
    }
    // LenkeUm leaves out the new root, whose link to a was just made by the rotation and would
    // otherwise point back to itself. If nothing was rotated, a and p.Target are equal and no link
    // changes.
    LenkeUm(m, a, p.Target);
    Note(t, RhUmlenken, p, Ref(a));
    r.Arrange = p;
    return r;
}

} // namespace

void Preorder(const TModelState& m, TPointerVar p, std::string& output) {
    Traverse(m, p, output, TOrder::Pre);
}

void Inorder(const TModelState& m, TPointerVar p, std::string& output) {
    Traverse(m, p, output, TOrder::In);
}

void Postorder(const TModelState& m, TPointerVar p, std::string& output) {
    Traverse(m, p, output, TOrder::Post);
}

// The cut counts the head and the carriage return: a head of 20 characters leaves 234 for the
// output.
std::string TraversalMessage(std::string_view head, std::string_view output) {
    std::string s(head);
    s.push_back('\r');
    s.append(output);
    if (s.size() > OutputLength)
        s.resize(OutputLength);
    return s;
}

void LinksRotation(TModelState& m, TPointerVar& p) {
    Rotate(m, p, 1);
}

void RechtsRotation(TModelState& m, TPointerVar& p) {
    Rotate(m, p, 2);
}

TOperationResult RunPreorderAusgabe1(TModelState& m, int op, std::string_view) {
    return Output(m, op, TOrder::Pre);
}

TOperationResult RunInorderAusgabe1(TModelState& m, int op, std::string_view) {
    return Output(m, op, TOrder::In);
}

TOperationResult RunPostorderAusgabe1(TModelState& m, int op, std::string_view) {
    return Output(m, op, TOrder::Post);
}

TOperationResult RunLinksrotation1(TModelState& m, int op, std::string_view) {
    return RunRotation(m, op, 1);
}

TOperationResult RunRechtsrotation1(TModelState& m, int op, std::string_view) {
    return RunRotation(m, op, 2);
}
