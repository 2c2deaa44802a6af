#include "model/StructureCompare.h"

#include <algorithm>

namespace {

std::size_t Ix(TComponentRef j) {
    return static_cast<std::size_t>(j - 1);
}

// Files may hold any number; what is no component counts as undefined, as the views show it.
TComponentRef Normal(TComponentRef r) {
    return IsValidRef(r) || r == RefNil ? r : RefUndefined;
}

std::array<bool, ComponentCount> LostOver(const TModelState& m, int fields) {
    std::array<bool, ComponentCount> reached{};
    std::array<TComponentRef, ComponentCount> queue{};
    int head = 0;
    int tail = 0;
    const auto reach = [&](TComponentRef r) {
        if (IsValidRef(r) && !reached[Ix(r)]) {
            reached[Ix(r)] = true;
            queue[static_cast<std::size_t>(tail++)] = r;
        }
    };
    for (int i = 1; i <= PointerCount; ++i)
        if (m.Pointer(i).InUse != 0)
            reach(m.Pointer(i).Target);
    while (head < tail) {
        const TComponentRef c = queue[static_cast<std::size_t>(head++)];
        for (int f = 1; f <= fields; ++f)
            reach(m.Successor(c, f));
    }
    std::array<bool, ComponentCount> lost{};
    for (int j = 1; j <= ComponentCount; ++j)
        lost[Ix(j)] = m.Component(j).InUse != 0 && !reached[Ix(j)];
    return lost;
}

// The walk over both models at once. A component of one model corresponds to the one of the other
// reached by the same path first; every later arrival must agree with that correspondence.
class TComparer {
public:
    TComparer(const TModelState& e, const TModelState& a, TStructureComparison& out)
        : E(e), A(a), Out(out),
          Fields(std::max(StructureFieldCount(e.Kind), StructureFieldCount(a.Kind))) {
        Out.Expected.OtherPointer.fill(RefUndefined);
        Out.Actual.OtherPointer.fill(RefUndefined);
        for (auto& l : Out.Expected.OtherLink)
            l = {RefUndefined, RefUndefined};
        for (auto& l : Out.Actual.OtherLink)
            l = {RefUndefined, RefUndefined};
    }

    void Run() {
        for (int i = 1; i <= PointerCount; ++i)
            ComparePointer(i);
        CompareLost();
        Out.Equal = !Out.First.has_value();
    }

private:
    struct TPath {
        std::array<std::int8_t, ComponentCount> Fields{};
        int Length = 0;
    };

    const TModelState& E;
    const TModelState& A;
    TStructureComparison& Out;
    int Fields;
    std::array<TPath, ComponentCount> PathOf{}; // by expected component
    std::array<std::pair<TComponentRef, TComponentRef>, ComponentCount> Queue{};
    int Head = 0;
    int Tail = 0;

    void Note(TDifferenceKind kind, int pointerNo, const TPath& path, TComponentRef atE,
              TComponentRef atA, int field, TComponentRef re, TComponentRef ra) {
        if (Out.First)
            return;
        TStructureDifference d;
        d.Kind = kind;
        d.PointerNo = pointerNo;
        d.Path = path.Fields;
        d.PathLength = path.Length;
        d.ExpectedAt = atE;
        d.ActualAt = atA;
        d.Field = field;
        d.ExpectedRef = re;
        d.ActualRef = ra;
        Out.First = d;
    }

    // Compares one reference, a pointer's target (atE = atA = 0) or a successor; a new pair of
    // components is matched and queued. Returns whether the reference is right.
    bool CompareRef(int pointerNo, const TPath& path, TComponentRef atE, TComponentRef atA,
                    int field, TComponentRef re, TComponentRef ra) {
        re = Normal(re);
        ra = Normal(ra);
        std::optional<TDifferenceKind> wrong;
        if (IsValidRef(re) && IsValidRef(ra)) {
            TComponentRef& toA = Out.Expected.Partner[Ix(re)];
            TComponentRef& toE = Out.Actual.Partner[Ix(ra)];
            if (toA == 0 && toE == 0) {
                toA = ra;
                toE = re;
                TPath p = path;
                if (field != 0)
                    p.Fields[static_cast<std::size_t>(p.Length++)] =
                        static_cast<std::int8_t>(field);
                PathOf[Ix(re)] = p;
                Queue[static_cast<std::size_t>(Tail++)] = {re, ra};
            } else if (toA != ra) {
                wrong = TDifferenceKind::dkShape;
            }
        } else if (IsValidRef(re)) {
            wrong = TDifferenceKind::dkMissingComponent;
        } else if (IsValidRef(ra)) {
            wrong = TDifferenceKind::dkExtraComponent;
        } else if (re != ra) {
            wrong = TDifferenceKind::dkNilVsUndefined;
        }
        if (wrong)
            Note(*wrong, pointerNo, path, atE, atA, field, re, ra);
        return !wrong;
    }

    void ComparePointer(int i) {
        const TPointerVar& pe = E.Pointer(i);
        const TPointerVar& pa = A.Pointer(i);
        const std::size_t ix = static_cast<std::size_t>(i - 1);
        if (pe.InUse == 0 && pa.InUse == 0)
            return;
        if ((pe.InUse != 0) != (pa.InUse != 0)) {
            (pe.InUse != 0 ? Out.Expected : Out.Actual).Pointers[ix] = TLinkMark::lmWrong;
            Note(TDifferenceKind::dkPointerInUse, i, TPath{}, 0, 0, 0, pe.Target, pa.Target);
            return;
        }
        const bool right = CompareRef(i, TPath{}, 0, 0, 0, pe.Target, pa.Target);
        const TLinkMark mark = right ? TLinkMark::lmRight : TLinkMark::lmWrong;
        Out.Expected.Pointers[ix] = mark;
        Out.Actual.Pointers[ix] = mark;
        Out.Expected.OtherPointer[ix] = Normal(pa.Target);
        Out.Actual.OtherPointer[ix] = Normal(pe.Target);
        while (Head < Tail) {
            const auto [ce, ca] = Queue[static_cast<std::size_t>(Head++)];
            CompareComponent(i, ce, ca);
        }
    }

    void CompareComponent(int pointerNo, TComponentRef ce, TComponentRef ca) {
        const TPath& path = PathOf[Ix(ce)];
        const bool sameContent = E.Component(ce).Content == A.Component(ca).Content;
        const TLinkMark contentMark = sameContent ? TLinkMark::lmRight : TLinkMark::lmWrong;
        Out.Expected.Contents[Ix(ce)] = contentMark;
        Out.Actual.Contents[Ix(ca)] = contentMark;
        if (!sameContent)
            Note(TDifferenceKind::dkContent, pointerNo, path, ce, ca, 0, ce, ca);
        // The tree's left successor (field 2) comes first, as a reader goes.
        for (int k = 0; k < Fields; ++k) {
            const int f = Fields == 2 ? 2 - k : 1;
            const std::size_t fx = static_cast<std::size_t>(f - 1);
            const TComponentRef re = E.Successor(ce, f);
            const TComponentRef ra = A.Successor(ca, f);
            const bool right = CompareRef(pointerNo, path, ce, ca, f, re, ra);
            const TLinkMark mark = right ? TLinkMark::lmRight : TLinkMark::lmWrong;
            Out.Expected.Links[Ix(ce)][fx] = mark;
            Out.Actual.Links[Ix(ca)][fx] = mark;
            Out.Expected.OtherLink[Ix(ce)][fx] = Normal(ra);
            Out.Actual.OtherLink[Ix(ca)][fx] = Normal(re);
        }
    }

    // Lost components cannot be told apart by a path; they pair by content, in number order.
    void CompareLost() {
        Out.Expected.Lost = LostOver(E, Fields);
        Out.Actual.Lost = LostOver(A, Fields);
        bool differ = false;
        for (int j = 1; j <= ComponentCount; ++j) {
            if (!Out.Expected.Lost[Ix(j)])
                continue;
            TComponentRef match = 0;
            for (int k = 1; k <= ComponentCount && match == 0; ++k)
                if (Out.Actual.Lost[Ix(k)] && Out.Actual.Partner[Ix(k)] == 0 &&
                    A.Component(k).Content == E.Component(j).Content)
                    match = static_cast<TComponentRef>(k);
            if (match != 0) {
                Out.Expected.Partner[Ix(j)] = match;
                Out.Actual.Partner[Ix(match)] = static_cast<TComponentRef>(j);
            }
            Out.Expected.LostMarks[Ix(j)] = match != 0 ? TLinkMark::lmRight : TLinkMark::lmWrong;
            differ = differ || match == 0;
        }
        for (int k = 1; k <= ComponentCount; ++k) {
            if (!Out.Actual.Lost[Ix(k)])
                continue;
            const bool matched = Out.Actual.Partner[Ix(k)] != 0;
            Out.Actual.LostMarks[Ix(k)] = matched ? TLinkMark::lmRight : TLinkMark::lmWrong;
            differ = differ || !matched;
        }
        if (differ)
            Note(TDifferenceKind::dkLost, 0, TPath{}, 0, 0, 0, RefUndefined, RefUndefined);
    }
};

} // namespace

int StructureFieldCount(TStructureKind kind) {
    return kind == skTree ? 2 : 1;
}

TStructureComparison CompareStructure(const TModelState& expected, const TModelState& actual) {
    TStructureComparison out;
    TComparer(expected, actual, out).Run();
    return out;
}

bool SameStructure(const TModelState& a, const TModelState& b) {
    return CompareStructure(a, b).Equal;
}

std::array<bool, ComponentCount> LostComponents(const TModelState& m) {
    return LostOver(m, StructureFieldCount(m.Kind));
}

TChain ChainFrom(const TModelState& m, TComponentRef start, int field) {
    TChain chain;
    std::array<bool, ComponentCount> seen{};
    TComponentRef r = Normal(start);
    while (IsValidRef(r) && !seen[Ix(r)] && chain.Length < ComponentCount) {
        seen[Ix(r)] = true;
        chain.Items[static_cast<std::size_t>(chain.Length++)] = r;
        r = Normal(m.Successor(r, field));
    }
    chain.End = r;
    return chain;
}
