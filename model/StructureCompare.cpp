/*
 * Compares two models by shape and contents instead of component numbers, so the same list stored
 * in other cells still counts as equal. TComparer first pairs the components of both sides, then
 * marks pointers, contents and links by that pairing, then looks for the first difference to
 * report, and last compares the lost components. Each stage reads what the earlier ones left in
 * the shared result, so their order is fixed. Kind, names, positions and the Info text are not
 * compared; the kind only sets how many successor fields are followed.
 */
#include "model/StructureCompare.h"

#include <algorithm>

namespace {

// Needs a valid reference: nil or undefined would wrap round to a huge index.
std::size_t Ix(TComponentRef j) {
    return static_cast<std::size_t>(j - 1);
}

// Files may hold any number; what is no component counts as undefined, as the views show it.
TComponentRef Normal(TComponentRef r) {
    // For example 16 and -7 both become -1, while 0 stays nil.
    return IsValidRef(r) || r == RefNil ? r : RefUndefined;
}

// Reached from a pointer variable in use, over the structure's fields.
std::array<bool, ComponentCount> ReachedOver(const TModelState& m, int fields) {
    std::array<bool, ComponentCount> reached{};
    std::array<TComponentRef, ComponentCount> queue{};
    int head = 0;
    int tail = 0;
    const auto reach = [&](TComponentRef r) {
        // The flag is set on entering the queue, so a cycle ends and no component takes a second
        // of the 15 places.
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
    return reached;
}

std::array<bool, ComponentCount> LostOver(const TModelState& m, int fields) {
    const std::array<bool, ComponentCount> reached = ReachedOver(m, fields);
    std::array<bool, ComponentCount> lost{};
    // Free cells are not lost, whatever links they still hold.
    for (int j = 1; j <= ComponentCount; ++j)
        lost[Ix(j)] = m.Component(j).InUse != 0 && !reached[Ix(j)];
    return lost;
}

// The correspondence between the components of both models. It starts from the pointers and
// follows the links where both sides reach components of the same content; where that breaks
// off, a content found once on each side among the components still open pairs them, as a
// learner tells components apart by their contents; what is left of the broken-off pairs pairs
// last, as a content mistake. Two models of the same structure pair along their paths alone.
// The marks then judge every pointer, content and link by that correspondence.
class TComparer {
public:
    // If either model is a tree, both are read with two fields. Fields is declared before ReachE
    // and ReachA and so is initialised before they use it. The models and the result are held by
    // reference and must outlive the comparer.
    TComparer(const TModelState& e, const TModelState& a, TStructureComparison& out)
        : E(e), A(a), Out(out),
          Fields(std::max(StructureFieldCount(e.Kind), StructureFieldCount(a.Kind))),
          ReachE(ReachedOver(e, Fields)), ReachA(ReachedOver(a, Fields)) {
        Out.Expected.OtherPointer.fill(RefUndefined);
        Out.Actual.OtherPointer.fill(RefUndefined);
        for (auto& l : Out.Expected.OtherLink)
            l = {RefUndefined, RefUndefined};
        for (auto& l : Out.Actual.OtherLink)
            l = {RefUndefined, RefUndefined};
    }

    void Run() {
        Match();
        Mark();
        // Stops at the lowest pointer number with a difference, so First keeps the earliest one.
        for (int i = 1; i <= PointerCount && !Out.First; ++i)
            FindFirstFrom(i);
        CompareLost();
        // Equality rests on First alone, so every kind of difference has to be noted there, lost
        // components included.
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
    std::array<bool, ComponentCount> ReachE;
    std::array<bool, ComponentCount> ReachA;
    // Pairs whose links are still to be followed. Each expected component is paired at most once
    // here, so 15 places are enough.
    std::array<std::pair<TComponentRef, TComponentRef>, ComponentCount> Queue{};
    int Head = 0;
    int Tail = 0;
    // Every pointer is offered once and every paired component offers at most two links, which
    // gives at most 6 + 2 * 15 = 36 entries.
    std::array<std::pair<TComponentRef, TComponentRef>, PointerCount + 2 * ComponentCount>
        Deferred{};
    int DeferredCount = 0;

    // The tree's left successor (field 2) comes first, as a reader goes.
    int FieldAt(int k) const { return Fields == 2 ? 2 - k : 1; }

    TComponentRef& PartnerE(TComponentRef j) { return Out.Expected.Partner[Ix(j)]; }
    TComponentRef& PartnerA(TComponentRef j) { return Out.Actual.Partner[Ix(j)]; }
    // A partner of 0 means none yet; both sides must be free, which keeps the pairing one to one.
    bool Open(TComponentRef re, TComponentRef ra) { return PartnerE(re) == 0 && PartnerA(ra) == 0; }

    // Call only for an open pair, otherwise an earlier partner would be left pointing at a
    // component that no longer points back.
    void Pair(TComponentRef re, TComponentRef ra) {
        PartnerE(re) = ra;
        PartnerA(ra) = re;
        Queue[static_cast<std::size_t>(Tail++)] = {re, ra};
    }

    void Offer(TComponentRef re, TComponentRef ra) {
        re = Normal(re);
        ra = Normal(ra);
        if (!IsValidRef(re) || !IsValidRef(ra) || !Open(re, ra))
            return;
        // Different contents do not pair at once, because either component may still find a better
        // partner along another path or by its content.
        if (E.Component(re).Content == A.Component(ra).Content)
            Pair(re, ra);
        else if (DeferredCount < static_cast<int>(Deferred.size()))
            Deferred[static_cast<std::size_t>(DeferredCount++)] = {re, ra};
    }

    // Pairs the open reached components whose content occurs once among them on each side.
    bool PairUniqueContents() {
        const auto count = [](const TModelState& m, const std::array<bool, ComponentCount>& reach,
                              const std::array<TComponentRef, ComponentCount>& partner,
                              const TModelText& content, TComponentRef& which) {
            // The number handed back through which is the last hit, so it identifies the component
            // only when the count is 1.
            int n = 0;
            for (int j = 1; j <= ComponentCount; ++j)
                if (reach[Ix(j)] && partner[Ix(j)] == 0 && m.Component(j).Content == content) {
                    ++n;
                    which = static_cast<TComponentRef>(j);
                }
            return n;
        };
        bool any = false;
        for (int j = 1; j <= ComponentCount; ++j) {
            if (!ReachE[Ix(j)] || PartnerE(static_cast<TComponentRef>(j)) != 0)
                continue;
            const TModelText& content = E.Component(j).Content;
            TComponentRef e = 0;
            TComponentRef a = 0;
            // Contents that occur twice on a side stay open, since nothing tells which one is
            // meant. Only reached components without a partner are counted, so a duplicate already
            // paired no longer stands in the way.
            if (count(E, ReachE, Out.Expected.Partner, content, e) == 1 &&
                count(A, ReachA, Out.Actual.Partner, content, a) == 1) {
                Pair(e, a);
                any = true;
            }
        }
        return any;
    }

    // Take 5, 7, 9 expected and 5, 8, 9 actual. The 5s pair, 7 and 8 are put off, the 9s pair by
    // their unique content, and only then 7 pairs with 8. The links all come out right and a
    // single wrong content remains.
    void Match() {
        for (int i = 1; i <= PointerCount; ++i)
            if (E.Pointer(i).InUse != 0 && A.Pointer(i).InUse != 0)
                Offer(E.Pointer(i).Target, A.Pointer(i).Target);
        for (;;) {
            while (Head < Tail) {
                const auto [ce, ca] = Queue[static_cast<std::size_t>(Head++)];
                for (int k = 0; k < Fields; ++k) {
                    const int f = FieldAt(k);
                    Offer(E.Successor(ce, f), A.Successor(ca, f));
                }
            }
            // New pairs have their links followed before any put-off pair is accepted, as those
            // links may lead to a better match.
            if (PairUniqueContents())
                continue;
            bool any = false;
            for (int k = 0; k < DeferredCount; ++k) {
                const auto [re, ra] = Deferred[static_cast<std::size_t>(k)];
                // Either component may have found a partner since the pair was put off, or through
                // an earlier entry of this loop.
                if (Open(re, ra)) {
                    Pair(re, ra);
                    any = true;
                }
            }
            // Nothing is lost by this: each entry has now been paired or has a side that is taken.
            // Every further round needs a new pair, so the loop ends.
            DeferredCount = 0;
            if (!any)
                break;
        }
    }

    bool RefRight(TComponentRef re, TComponentRef ra) {
        re = Normal(re);
        ra = Normal(ra);
        // The numbers themselves may differ; what counts is that the two components are partners.
        // Without a component on both sides the values must be equal, so nil against undefined is
        // wrong.
        if (IsValidRef(re) && IsValidRef(ra))
            return PartnerE(re) == ra;
        return re == ra;
    }

    static TLinkMark MarkOf(bool right) { return right ? TLinkMark::lmRight : TLinkMark::lmWrong; }

    void Mark() {
        for (int i = 1; i <= PointerCount; ++i) {
            const TPointerVar& pe = E.Pointer(i);
            const TPointerVar& pa = A.Pointer(i);
            const std::size_t ix = static_cast<std::size_t>(i - 1);
            if (pe.InUse == 0 && pa.InUse == 0)
                continue;
            // Only the side that uses the pointer gets the wrong mark, and neither side records a
            // target of the other.
            if ((pe.InUse != 0) != (pa.InUse != 0)) {
                (pe.InUse != 0 ? Out.Expected : Out.Actual).Pointers[ix] = TLinkMark::lmWrong;
                continue;
            }
            const TLinkMark mark = MarkOf(RefRight(pe.Target, pa.Target));
            Out.Expected.Pointers[ix] = mark;
            Out.Actual.Pointers[ix] = mark;
            // Each side stores the other side's target, in the other model's numbering.
            Out.Expected.OtherPointer[ix] = Normal(pa.Target);
            Out.Actual.OtherPointer[ix] = Normal(pe.Target);
        }
        // A reached component without a partner is missing on the other side.
        for (int j = 1; j <= ComponentCount; ++j) {
            if (ReachA[Ix(j)] && PartnerA(static_cast<TComponentRef>(j)) == 0)
                Out.Actual.Contents[Ix(j)] = TLinkMark::lmWrong;
            if (!ReachE[Ix(j)])
                continue;
            const TComponentRef ce = static_cast<TComponentRef>(j);
            const TComponentRef ca = PartnerE(ce);
            // Without a partner there are no links to compare, so the link marks stay as they
            // were.
            if (ca == 0) {
                Out.Expected.Contents[Ix(ce)] = TLinkMark::lmWrong;
                continue;
            }
            // Contents differ here only for pairs that were put off. The marks of the actual side
            // are set through the partner, so this one loop covers the paired components of both
            // models.
            const TLinkMark content = MarkOf(E.Component(ce).Content == A.Component(ca).Content);
            Out.Expected.Contents[Ix(ce)] = content;
            Out.Actual.Contents[Ix(ca)] = content;
            for (int f = 1; f <= Fields; ++f) {
                const std::size_t fx = static_cast<std::size_t>(f - 1);
                const TComponentRef re = E.Successor(ce, f);
                const TComponentRef ra = A.Successor(ca, f);
                const TLinkMark mark = MarkOf(RefRight(re, ra));
                Out.Expected.Links[Ix(ce)][fx] = mark;
                Out.Actual.Links[Ix(ca)][fx] = mark;
                Out.Expected.OtherLink[Ix(ce)][fx] = Normal(ra);
                Out.Actual.OtherLink[Ix(ca)][fx] = Normal(re);
            }
        }
    }

    // Expects a pair already judged wrong. If neither side is a component, one must then be nil
    // and the other undefined.
    TDifferenceKind Classify(TComponentRef re, TComponentRef ra) {
        re = Normal(re);
        ra = Normal(ra);
        if (IsValidRef(re) && IsValidRef(ra)) {
            // The same content at another component: sharing or a cycle closes up differently.
            return E.Component(re).Content == A.Component(ra).Content
                       ? TDifferenceKind::dkShape
                       : TDifferenceKind::dkOtherComponent;
        }
        if (IsValidRef(re))
            return TDifferenceKind::dkMissingComponent;
        if (IsValidRef(ra))
            return TDifferenceKind::dkExtraComponent;
        return TDifferenceKind::dkNilVsUndefined;
    }

    // Overwrites any earlier difference, so callers stop or test First before calling. Field 0
    // means that no successor link is concerned, and pointer number 0 that no pointer is.
    void Note(TDifferenceKind kind, int pointerNo, const TPath& path, TComponentRef atE,
              TComponentRef atA, int field, TComponentRef re, TComponentRef ra) {
        TStructureDifference d;
        d.Kind = kind;
        d.PointerNo = pointerNo;
        d.Path = path.Fields;
        d.PathLength = path.Length;
        d.ExpectedAt = atE;
        d.ActualAt = atA;
        d.Field = field;
        d.ExpectedRef = Normal(re);
        d.ActualRef = Normal(ra);
        Out.First = d;
    }

    // The first wrong mark met from pointer i, breadth first over the expected model.
    void FindFirstFrom(int i) {
        const TPointerVar& pe = E.Pointer(i);
        const TPointerVar& pa = A.Pointer(i);
        const std::size_t ix = static_cast<std::size_t>(i - 1);
        if (pe.InUse == 0 && pa.InUse == 0)
            return;
        if ((pe.InUse != 0) != (pa.InUse != 0)) {
            Note(TDifferenceKind::dkPointerInUse, i, TPath{}, 0, 0, 0, pe.Target, pa.Target);
            return;
        }
        // Nothing behind a wrong pointer is searched, since the pointer itself is the earlier
        // difference.
        if (Out.Expected.Pointers[ix] == TLinkMark::lmWrong) {
            Note(Classify(pe.Target, pa.Target), i, TPath{}, 0, 0, 0, pe.Target, pa.Target);
            return;
        }
        std::array<bool, ComponentCount> seen{};
        std::array<std::pair<TComponentRef, TPath>, ComponentCount> queue{};
        int head = 0;
        int tail = 0;
        const auto visit = [&](TComponentRef r, const TPath& path) {
            if (IsValidRef(r) && !seen[Ix(r)]) {
                seen[Ix(r)] = true;
                queue[static_cast<std::size_t>(tail++)] = {r, path};
            }
        };
        visit(Normal(pe.Target), TPath{});
        while (head < tail) {
            const auto [ce, path] = queue[static_cast<std::size_t>(head++)];
            const TComponentRef ca = PartnerE(ce);
            if (ca == 0)
                continue; // reached through a wrong link, which was told first
            // A component's content is reported before its links. In a tree, a wrong right link of
            // the root's left child gives the path {2} with field 1.
            if (Out.Expected.Contents[Ix(ce)] == TLinkMark::lmWrong) {
                Note(TDifferenceKind::dkContent, i, path, ce, ca, 0, ce, ca);
                return;
            }
            for (int k = 0; k < Fields; ++k) {
                const int f = FieldAt(k);
                const TComponentRef re = E.Successor(ce, f);
                const TComponentRef ra = A.Successor(ca, f);
                if (Out.Expected.Links[Ix(ce)][static_cast<std::size_t>(f - 1)] ==
                    TLinkMark::lmWrong) {
                    Note(Classify(re, ra), i, path, ce, ca, f, re, ra);
                    return;
                }
                // Each entry carries its own copy of the path. Components are visited once, so a
                // path in the queue has at most 14 steps and the one added here still fits.
                TPath next = path;
                next.Fields[static_cast<std::size_t>(next.Length++)] = static_cast<std::int8_t>(f);
                visit(Normal(re), next);
            }
        }
    }

    // Lost components cannot be told apart by a path; they pair by content, in number order.
    void CompareLost() {
        // Runs after the marking because it also writes partners; lost components are unreached,
        // so the matching has left them without one.
        Out.Expected.Lost = LostOver(E, Fields);
        Out.Actual.Lost = LostOver(A, Fields);
        bool differ = false;
        for (int j = 1; j <= ComponentCount; ++j) {
            if (!Out.Expected.Lost[Ix(j)])
                continue;
            TComponentRef match = 0;
            // A partner taken here is not used again: with two lost 4s expected and one actual,
            // the lower-numbered one matches and the other is marked wrong. Links between lost
            // components are not compared.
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
        // Relies on the partners set by the loop above; what still has none exists only in the
        // actual model.
        for (int k = 1; k <= ComponentCount; ++k) {
            if (!Out.Actual.Lost[Ix(k)])
                continue;
            const bool matched = Out.Actual.Partner[Ix(k)] != 0;
            Out.Actual.LostMarks[Ix(k)] = matched ? TLinkMark::lmRight : TLinkMark::lmWrong;
            differ = differ || !matched;
        }
        // Lost components are reported only if the reachable structure showed no difference.
        if (differ && !Out.First)
            Note(TDifferenceKind::dkLost, 0, TPath{}, 0, 0, 0, RefUndefined, RefUndefined);
    }
};

} // namespace

// Unknown kinds also count as having one successor field.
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

// Uses the model's own kind, whereas a comparison with a tree would follow both fields.
std::array<bool, ComponentCount> LostComponents(const TModelState& m) {
    return LostOver(m, StructureFieldCount(m.Kind));
}

TChain ChainFrom(const TModelState& m, TComponentRef start, int field) {
    TChain chain;
    std::array<bool, ComponentCount> seen{};
    TComponentRef r = Normal(start);
    // The seen flags stop a cycle: 3 to 5 and back to 3 gives the items 3 and 5.
    while (IsValidRef(r) && !seen[Ix(r)] && chain.Length < ComponentCount) {
        seen[Ix(r)] = true;
        chain.Items[static_cast<std::size_t>(chain.Length++)] = r;
        r = Normal(m.Successor(r, field));
    }
    // Tells how the chain ended: 0 for nil, -1 for undefined, or the number of the component at
    // which a cycle closes.
    chain.End = r;
    return chain;
}
