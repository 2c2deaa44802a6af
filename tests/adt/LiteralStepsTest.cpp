// Every menu item's routine against a second, plain rendering of its steps, on random models
// without cycles (sharing, undefined links, aliased pointers and full heaps included). Without
// cycles each step list ends as written, so the plain version needs no depth bound, no memory of
// walks and no guard against freed cells; any difference from the real routines is a fault in
// the order of the steps, a copy taken by value instead of in place, or a lost write-back.

#include "AdtFixtures.h"
#include "adt/SearchTree.h"
#include "testsupport/ModelCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

namespace {

using P = TPointerVar;

// Written as they stand, the steps do not end on most cycles. On models with cycles the plain
// version counts its steps and gives up; only the runs it finishes are compared.
struct TNoEnd {};
int Steps = 0;
void Step() {
    if (++Steps > 2000)
        throw TNoEnd{};
}

// The pointer primitives.

bool Valid(P p) {
    return p.Target >= 1;
}
TModelText Content(const TModelState& m, P p) {
    return Valid(p) ? m.Component(p.Target).Content : TModelText{};
}
P Left(const TModelState& m, P p) {
    if (Valid(p))
        p.Target = m.Successor(p.Target, 2);
    return p;
}
P Right(const TModelState& m, P p) {
    if (Valid(p))
        p.Target = m.Successor(p.Target, 1);
    return p;
}
void Next(const TModelState& m, P& p) {
    if (Valid(p))
        p.Target = m.Successor(p.Target, 1);
}
void SetContent(TModelState& m, P p, std::string_view t) {
    if (Valid(p))
        m.Component(p.Target).Content = TModelText(t.substr(0, 10));
}
void SetLeft(TModelState& m, P p, P q) {
    if (Valid(p))
        m.Successor(p.Target, 2) = q.Target;
}
void SetRight(TModelState& m, P p, P q) {
    if (Valid(p))
        m.Successor(p.Target, 1) = q.Target;
}

// The tree routines.

bool LeftEmpty(const TModelState& m, P p) {
    return Valid(p) && m.Successor(p.Target, 2) == 0;
}
bool RightEmpty(const TModelState& m, P p) {
    return Valid(p) && m.Successor(p.Target, 1) == 0;
}
bool Leaf(const TModelState& m, P p) {
    return Valid(p) && RightEmpty(m, p) && LeftEmpty(m, p);
}
void MakeLeaf(TModelState& m, P& p, std::string_view t, int anchor) {
    p.Target = -1;
    if (AllocateComponent(m, p, anchor) <= 0)
        return;
    m.Component(p.Target).Successors = {0, 0};
    m.Component(p.Target).Content = TModelText(t.substr(0, 10));
}
void DeleteLeaf(TModelState& m, P& p) {
    if (!Leaf(m, p))
        return;
    FreeComponent(m, p.Target);
    p.Target = 0;
}
void DeleteTree(TModelState& m, P& p) {
    Step();
    if (!Valid(p))
        return;
    if (!LeftEmpty(m, p)) {
        P q = Left(m, p);
        DeleteTree(m, q);
        SetLeft(m, p, q);
    }
    if (!RightEmpty(m, p)) {
        P q = Right(m, p);
        DeleteTree(m, q);
        SetRight(m, p, q);
    }
    DeleteLeaf(m, p);
}
// side 2: by the left subtree; side 1: by the right one.
void ReplaceBy(TModelState& m, P& p, int side) {
    if (!Valid(p))
        return;
    P s = p;
    p = side == 2 ? Left(m, s) : Right(m, s);
    m.Successor(s.Target, side) = 0;
    DeleteTree(m, s);
}
P Parent(const TModelState& m, P p) {
    for (int b = 1; b <= 15; ++b)
        if (m.Successor(b, 1) == p.Target || m.Successor(b, 2) == p.Target) {
            p.Target = static_cast<TComponentRef>(b);
            break;
        }
    return p;
}
void Redirect(TModelState& m, TComponentRef from, TComponentRef to) {
    if (from <= 0)
        return;
    for (int i = 1; i <= 15; ++i) {
        if (i == to)
            continue;
        if (m.Successor(i, 1) == from)
            m.Successor(i, 1) = to;
        if (m.Successor(i, 2) == from)
            m.Successor(i, 2) = to;
    }
}

// The search tree, with the comparisons of the program.

enum class TWhat { Search, Insert, Delete };

void DeleteNode(TModelState& m, P& p, bool& flag);

void Descend(TModelState& m, P& p, std::string_view s, TWhat what, bool& flag, int anchor) {
    Step();
    if (!Valid(p)) {
        flag = false;
        if (what == TWhat::Insert)
            MakeLeaf(m, p, s, anchor);
        return;
    }
    const TModelText c = Content(m, p);
    if (!Kleiner(s, c.View()) && !Groesser(s, c.View())) {
        flag = true;
        if (what == TWhat::Delete)
            DeleteNode(m, p, flag);
        return;
    }
    if (Kleiner(s, c.View())) {
        P q = Left(m, p);
        Descend(m, q, s, what, flag, anchor);
        if (what != TWhat::Search)
            SetLeft(m, p, q);
    } else {
        P q = Right(m, p);
        Descend(m, q, s, what, flag, anchor);
        if (what != TWhat::Search)
            SetRight(m, p, q);
    }
}

void DeleteNode(TModelState& m, P& p, bool& flag) {
    if (RightEmpty(m, p)) {
        ReplaceBy(m, p, 2);
    } else if (LeftEmpty(m, p)) {
        ReplaceBy(m, p, 1);
    } else {
        P q = Left(m, p);
        P r = q;
        // Nil or undefined successor 1 ends the walk.
        while (Valid(r) && m.Successor(r.Target, 1) >= 1) {
            Step();
            r = Right(m, r);
        }
        const TModelText c = Content(m, r);
        SetContent(m, p, c.View());
        Descend(m, q, c.View(), TWhat::Delete, flag, 0);
        SetLeft(m, p, q);
    }
}

// Traversals and rotations.

void Walk(const TModelState& m, P p, int order, std::string& out) {
    Step();
    if (!Valid(p))
        return;
    auto visit = [&] {
        const TModelText c = Content(m, p);
        out = out.empty() ? c.Str() : out + " | " + c.Str();
        out = out.substr(0, 255);
    };
    if (order == 0)
        visit();
    Walk(m, Left(m, p), order, out);
    if (order == 1)
        visit();
    Walk(m, Right(m, p), order, out);
    if (order == 2)
        visit();
}

// side 1: Linksrotation (the right child comes up); side 2: Rechtsrotation.
void Rotate(TModelState& m, P& p, int side) {
    if (!Valid(p) || m.Successor(p.Target, side) <= 0)
        return;
    const TComponentRef a = p.Target;
    const TComponentRef b = m.Successor(a, side);
    m.Successor(a, side) = m.Successor(b, 3 - side);
    m.Successor(b, 3 - side) = a;
    p.Target = b;
}

// The list kinds.

int Predecessor(const TModelState& m, TComponentRef x) {
    for (int j = 1; j <= 15; ++j)
        if (m.Successor(j, 1) == x)
            return j;
    return 0;
}

TComponentRef NewCell(TModelState& m, P scratch, int anchor) {
    return AllocateComponent(m, scratch, anchor);
}

void ListInsert(TModelState& m, P& anfang, P& ende, P& aktuell, std::string_view t) {
    const std::string_view s = t.substr(0, 10);
    if (Valid(aktuell)) {
        const TComponentRef x = aktuell.Target;
        const int i = Predecessor(m, x);
        const TComponentRef n = NewCell(m, aktuell, 3);
        if (n <= 0)
            return;
        m.Component(n).Successors = {x, 0};
        m.Component(n).Content = TModelText(s);
        if (i > 0)
            m.Successor(i, 1) = n;
        else
            anfang.Target = n;
        aktuell.Target = n;
    } else {
        const TComponentRef n = NewCell(m, aktuell, 3);
        if (n <= 0)
            return;
        m.Component(n).Successors = {0, 0};
        m.Component(n).Content = TModelText(s);
        anfang.Target = ende.Target = aktuell.Target = n;
    }
}

void ListDelete(TModelState& m, P& anfang, P& ende, P& aktuell) {
    if (!Valid(aktuell))
        return;
    const TComponentRef x = aktuell.Target;
    const int i = Predecessor(m, x);
    if (i > 0) {
        m.Successor(i, 1) = m.Successor(x, 1);
        if (ende.Target == x) {
            ende.Target = static_cast<TComponentRef>(i);
            aktuell.Target = static_cast<TComponentRef>(i);
        } else {
            Next(m, aktuell);
        }
    } else {
        Next(m, anfang);
        if (ende.Target == x)
            Next(m, ende);
        Next(m, aktuell);
    }
    FreeComponent(m, x);
}

// One item, the plain way: what it leaves in the model and tells its handler.
struct TPlain {
    bool Truth = false;
    std::string Content;
    std::string Output;
    std::optional<TComponentRef> Arrange;
    int ActivePanelNo = 0;
};

TPlain RunPlain(TModelState& m, std::string_view name, int op, std::string_view text) {
    TPlain r;
    P& o = m.Pointer(op);
    P& p1 = m.Pointer(1);
    P& p2 = m.Pointer(2);
    P& p3 = m.Pointer(3);
    const std::string_view s = text.substr(0, 10);
    auto replace = [&](int side) {
        if (Valid(o))
            Redirect(m, o.Target, m.Successor(o.Target, side));
        ReplaceBy(m, o, side);
        r.Arrange = Parent(m, o).Target;
    };
    auto rotate = [&](int side) {
        const TComponentRef a = o.Target;
        Rotate(m, o, side);
        if (Valid(o)) {
            m.Component(o.Target).X = m.Component(a).X;
            m.Component(o.Target).Y = m.Component(a).Y;
        }
        Redirect(m, a, o.Target);
        r.Arrange = o.Target;
    };
    if (name == "Baumleer1") {
        r.Truth = o.Target == 0;
    } else if (name == "LiesWurzel1" || name == "LiesInhalt1") {
        r.Content = Content(m, o).Str();
    } else if (name == "HolelinkenTeilbaum1") {
        o = Left(m, o);
    } else if (name == "HolerechtenTeilbaum1") {
        o = Right(m, o);
    } else if (name == "BelegeWurzelinhalt1" || name == "BelegeInhalt1") {
        SetContent(m, o, s);
    } else if (name == "ErzeugeBlatt1") {
        MakeLeaf(m, o, s, op);
    } else if (name == "Linksleer1") {
        r.Truth = LeftEmpty(m, o);
    } else if (name == "Rechtsleer1") {
        r.Truth = RightEmpty(m, o);
    } else if (name == "IstBlatt1") {
        r.Truth = Leaf(m, o);
    } else if (name == "LscheBlatt1") {
        DeleteLeaf(m, o);
    } else if (name == "LscheBaum1") {
        DeleteTree(m, o);
    } else if (name == "ErsetzedurchlinkenTeilbaum1") {
        replace(2);
    } else if (name == "ErsetzedurchrechtenTeilbaum1") {
        replace(1);
    } else if (name == "Suchen1") {
        P copy = o;
        Descend(m, copy, s, TWhat::Search, r.Truth, op);
    } else if (name == "SuchEinfgen1") {
        Descend(m, o, s, TWhat::Insert, r.Truth, op);
        r.Arrange = o.Target;
    } else if (name == "Lschen1") {
        Descend(m, o, s, TWhat::Delete, r.Truth, op);
        r.Arrange = o.Target;
    } else if (name == "PreorderAusgabe1") {
        Walk(m, o, 0, r.Output);
    } else if (name == "InorderAusgabe1") {
        Walk(m, o, 1, r.Output);
    } else if (name == "PostorderAusgabe1") {
        Walk(m, o, 2, r.Output);
    } else if (name == "Linksrotation1") {
        rotate(1);
    } else if (name == "Rechtsrotation1") {
        rotate(2);
    } else if (name == "ListeLeer1" || name == "SchlangeLeer1" || name == "StapelLeer1") {
        r.Truth = p1.Target == 0;
    } else if (name == "HoleNachfolger1") {
        Next(m, o);
    } else if (name == "Suchen2") {
        for (P q = p1; Valid(q); Next(m, q), Step())
            if (Content(m, q) == TModelText(s)) {
                r.Truth = true;
                p3.Target = q.Target;
            }
    } else if (name == "Einfgen1") {
        r.ActivePanelNo = 3;
        ListInsert(m, p1, p2, p3, s);
        r.Arrange = p1.Target;
    } else if (name == "Lschen2") {
        ListDelete(m, p1, p2, p3);
        r.Arrange = p1.Target;
    } else if (name == "SortiertEinfgen1") {
        r.Arrange = o.Target;
    } else if (name == "HoleRaus1") {
        if (Valid(p1)) {
            const TComponentRef x = p1.Target;
            if (p2.Target == x)
                Next(m, p2);
            Next(m, p1);
            FreeComponent(m, x);
        }
        r.Arrange = p1.Target;
    } else if (name == "FgeEin1") {
        r.ActivePanelNo = 2;
        const TComponentRef n = NewCell(m, p2, 2);
        if (n > 0) {
            m.Component(n).Successors = {0, 0};
            m.Component(n).Content = TModelText(s);
            if (Valid(p1)) {
                if (Valid(p2))
                    m.Successor(p2.Target, 1) = n;
                p2.Target = n;
            } else {
                p1.Target = p2.Target = n;
            }
        }
        r.Arrange = p1.Target;
    } else if (name == "LiesKopf1" || name == "LiesTop1") {
        r.Content = Content(m, p1).Str();
    } else if (name == "ZieheRaus1") {
        if (Valid(p1)) {
            const TComponentRef x = p1.Target;
            Next(m, p1);
            FreeComponent(m, x);
        }
        r.Arrange = p1.Target;
    } else if (name == "LegeDrauf1") {
        r.ActivePanelNo = 1;
        const TComponentRef n = NewCell(m, p1, 1);
        if (n > 0) {
            m.Component(n).Successors = {p1.Target, 0};
            m.Component(n).Content = TModelText(s);
            p1.Target = n;
        }
        r.Arrange = p1.Target;
    } else {
        ADD_FAILURE() << "no plain steps for " << name;
    }
    return r;
}

bool Cyclic(const TModelState& m) {
    // 0 unseen, 1 on the path, 2 done.
    std::array<int, 16> state{};
    std::function<bool(int)> visit = [&](int v) {
        if (v < 1 || v > 15)
            return false;
        if (state[static_cast<std::size_t>(v)] == 1)
            return true;
        if (state[static_cast<std::size_t>(v)] == 2)
            return false;
        state[static_cast<std::size_t>(v)] = 1;
        const bool found = visit(m.Successor(v, 1)) || visit(m.Successor(v, 2));
        state[static_cast<std::size_t>(v)] = 2;
        return found;
    };
    for (int v = 1; v <= 15; ++v)
        if (visit(v))
            return true;
    return false;
}

// Links only to cells later in a random order, so there is no cycle but much sharing.
TModelState AcyclicModel(std::mt19937& g) {
    auto next = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
    TModelState m;
    m.Kind = static_cast<TStructureKind>(1 + next(4));
    ResetModel(m);
    std::array<int, 15> order{};
    for (int j = 0; j < 15; ++j)
        order[static_cast<std::size_t>(j)] = j + 1;
    std::shuffle(order.begin(), order.end(), g);
    const int used = next(4) == 0 ? 15 : next(10);
    auto reference = [&](int from) -> TComponentRef {
        const int k = next(4);
        if (k == 0 || from + 1 >= used)
            return static_cast<TComponentRef>(next(3) == 0 ? RefUndefined : RefNil);
        return static_cast<TComponentRef>(
            order[static_cast<std::size_t>(from + 1 + next(used - from - 1))]);
    };
    for (int k = 0; k < used; ++k) {
        TComponentCell& c = m.Component(order[static_cast<std::size_t>(k)]);
        c.InUse = 1;
        c.X = static_cast<std::int16_t>(next(800));
        c.Y = static_cast<std::int16_t>(next(600));
        c.Content = SampleTexts()[static_cast<std::size_t>(next(12))];
        c.Successors = {reference(k), reference(k)};
    }
    for (int i = 1; i <= PointerCount; ++i) {
        m.Pointer(i).InUse = static_cast<std::uint8_t>(next(2));
        m.Pointer(i).Target = used == 0 ? RefNil : reference(-1 + next(used));
    }
    return m;
}

// On a cycle the steps as written can hand the number of a cell they have just freed back up
// through a child copy, and then write it into a link or write through it. The program writes
// such a number as undefined and never writes into a free cell, so that no reference to a freed
// cell comes back; the plain result is brought into that form before it is compared.
void Undangle(TModelState& m) {
    auto freed = [&](TComponentRef r) { return r >= 1 && m.Component(r).InUse == 0; };
    for (int j = 1; j <= 15; ++j)
        if (m.Component(j).InUse == 0)
            ClearComponent(m, j);
    for (int j = 1; j <= 15; ++j)
        for (TComponentRef& s : m.Component(j).Successors)
            if (freed(s))
                s = RefUndefined;
    for (TPointerVar& p : m.Pointers)
        if (freed(p.Target))
            p.Target = RefUndefined;
}

// Runs one item both ways on copies of m and compares; false when the plain steps do not end.
// m becomes the model the routine left.
bool Compare(TModelState& m, const TOperationItem& item, int op, const std::string& text,
             int round) {
    TModelState plain = m;
    TPlain e;
    Steps = 0;
    try {
        e = RunPlain(plain, item.Name, op, text);
    } catch (const TNoEnd&) {
        return false;
    }
    Undangle(plain);
    const TModelState before = m;
    const TOperationResult r = item.Routine(m, op, text);
    const auto where = [&] {
        return std::string(item.Name) + " on pointer " + std::to_string(op) + " with '" + text +
               "', round " + std::to_string(round) + "\nbefore:\n" + Describe(before);
    };
    EXPECT_EQ(Describe(m), Describe(plain)) << where();
    EXPECT_EQ(r.Truth, e.Truth) << where();
    EXPECT_EQ(r.Content.Str(), e.Content) << where();
    EXPECT_EQ(r.Output, e.Output) << where();
    EXPECT_EQ(r.Arrange.has_value(), e.Arrange.has_value()) << where();
    if (r.Arrange && e.Arrange) {
        EXPECT_EQ(r.Arrange->Target, *e.Arrange) << where();
    }
    EXPECT_EQ(r.ActivePanelNo, e.ActivePanelNo) << where();
    return !::testing::Test::HasFailure();
}

TEST(LiteralStepsTest, EveryRoutineDoesWhatItsStepsSayOnModelsWithoutCycles) {
    std::mt19937 g(1221);
    const auto& items = OperationItems;
    for (int round = 0; round < 4000; ++round) {
        TModelState m = AcyclicModel(g);
        for (int step = 0; step < 8 && !Cyclic(m); ++step) {
            const TOperationItem& item = items[g() % items.size()];
            const int op = 1 + static_cast<int>(g() % 6);
            const std::string text = SampleTexts()[g() % SampleTexts().size()];
            ASSERT_TRUE(Compare(m, item, op, text, round));
        }
    }
}

// Where the steps as written do end on a model with cycles (a descent that finds its content
// before it comes round, a test, a rotation), the bounded routines must give the same result.
TEST(LiteralStepsTest, RoutinesAgreeWithTheStepsWhereTheyEndOnCycles) {
    std::mt19937 g(77);
    auto next = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
    const auto& items = OperationItems;
    for (int round = 0; round < 4000; ++round) {
        TModelState m = BuildModel(next);
        const TOperationItem& item = items[g() % items.size()];
        const int op = 1 + next(6);
        const std::string text = SampleTexts()[g() % SampleTexts().size()];
        Compare(m, item, op, text, round);
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
}

} // namespace
