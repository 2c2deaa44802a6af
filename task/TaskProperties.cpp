/*
 * Judges a model of pointers and linked components against the properties a task can ask for, and
 * words the result in German. PropertyFailure is the core: it collects facts through the helpers
 * (a tree walk, a chain comparison, a search for dangling references) and returns an empty string
 * when the property holds. HoldsProperty merely tests that string, while CandidateProperties goes
 * the other way and lists what is true of a finished model. Pointers and components are numbered
 * from 1, so arrays kept per component are indexed by the number minus 1.
 */
#include "task/TaskProperties.h"

#include "adt/SearchTree.h"
#include "model/StructureText.h"
#include "rtl/Cp1252.h"

#include <array>

namespace {

// Must pass before a task's pointer number is handed to m.Pointer. The 0 that the heap-wide
// properties carry as PointerNo fails here.
bool PointerOk(int i) {
    return i >= 1 && i <= PointerCount;
}

std::string PointerLabel(const TModelState& m, int i) {
    return PointerOk(i) ? PointerText(m, i) : std::string("Zeiger ?");
}

// Counts cells by their InUse flag alone, so components that no pointer reaches count too.
int ComponentsInUse(const TModelState& m) {
    int n = 0;
    for (const TComponentCell& c : m.Components)
        n += c.InUse != 0 ? 1 : 0;
    return n;
}

// The in-order contents of the tree under root, or nothing when what hangs there is no tree: a
// component reached twice, an undefined link, a free cell.
struct TTreeWalk {
    std::vector<TComponentRef> InOrder;
    bool IsTree = true;
};

// Once IsTree is false the pending calls return at once, which leaves InOrder incomplete; read it
// only after checking IsTree.
void WalkTree(const TModelState& m, TComponentRef r, std::array<bool, ComponentCount>& seen,
              TTreeWalk& w) {
    if (!w.IsTree || r == RefNil)
        return;
    // IsValidRef has to come first, because the tests after it use r as an index. The seen test
    // catches a component shared by two parents as well as a cycle.
    if (!IsValidRef(r) || m.Component(r).InUse == 0 || seen[static_cast<std::size_t>(r - 1)]) {
        w.IsTree = false;
        return;
    }
    // Marked before descending, so a cycle ends: if component 1 links to itself, the second visit
    // finds seen[0] set and stops. The recursion therefore enters each component once at most.
    seen[static_cast<std::size_t>(r - 1)] = true;
    // Successor 2 is the left side and successor 1 the right. Swapping the two calls would yield
    // descending order and make FirstOutOfOrder reject valid search trees.
    WalkTree(m, m.Successor(r, 2), seen, w);
    w.InOrder.push_back(r);
    WalkTree(m, m.Successor(r, 1), seen, w);
}

TTreeWalk TreeUnder(const TModelState& m, TComponentRef root) {
    std::array<bool, ComponentCount> seen{};
    TTreeWalk w;
    WalkTree(m, root, seen, w);
    return w;
}

// The first component of an in-order walk that is not greater than the one before it; 0 when
// the order holds.
TComponentRef FirstOutOfOrder(const TModelState& m, const std::vector<TComponentRef>& inOrder) {
    // Compares neighbours and demands strictly greater, so a duplicate breaks the order. For
    // contents A, C, B the pair at k = 2 fails and the component holding B is returned. Walks of
    // zero or one component return 0, which is no component number.
    for (std::size_t k = 1; k < inOrder.size(); ++k)
        if (!Groesser(m.Component(inOrder[k]).Content.View(),
                      m.Component(inOrder[k - 1]).Content.View()))
            return inOrder[k];
    return 0;
}

std::string Quoted(const TModelText& t) {
    return "\u201E" + Cp1252ToUtf8(t.View()) + "\u201C";
}

bool ChainMatches(const TModelState& m, const TChain& c, const std::vector<TModelText>& contents) {
    // A chain that ends anywhere but at nil never matches, even if its contents agree so far.
    // Comparing the lengths here also keeps Items[k] within the walked part in the loop below.
    if (c.End != RefNil || static_cast<std::size_t>(c.Length) != contents.size())
        return false;
    for (std::size_t k = 0; k < contents.size(); ++k)
        if (!(m.Component(c.Items[k]).Content == contents[k]))
            return false;
    return true;
}

std::string ContentsChain(const std::vector<TModelText>& contents) {
    if (contents.empty())
        return "NIL";
    std::string s;
    for (const TModelText& t : contents) {
        // An empty s marks the first item. This works because ContentText returns quotes, not an
        // empty string, for empty content.
        if (!s.empty())
            s += " \u2192 ";
        s += ContentText(t);
    }
    return s;
}

// Pointers in use that are undefined, or reached links that are: the first one, described.
std::string FirstDangling(const TModelState& m) {
    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerVar& p = m.Pointer(i);
        if (p.InUse == 0)
            continue;
        // A target counts as undefined in two cases: it is RefUndefined, or it names a cell that
        // has been freed. Nil is neither and passes.
        if (p.Target == RefUndefined || (IsValidRef(p.Target) && m.Component(p.Target).InUse == 0))
            return "Der Zeiger " + PointerLabel(m, i) + " ist undefiniert.";
    }
    const std::array<bool, ComponentCount> lost = LostComponents(m);
    const int fields = StructureFieldCount(m.Kind);
    for (int j = 1; j <= ComponentCount; ++j) {
        const TComponentCell& c = m.Component(j);
        // Links of free or lost components are skipped; lost ones are the concern of
        // NoLostComponent.
        if (c.InUse == 0 || lost[static_cast<std::size_t>(j - 1)])
            continue;
        // Checks just the successor fields that the model's kind has, as given by
        // StructureFieldCount.
        for (int f = 1; f <= fields; ++f) {
            const TComponentRef s = m.Successor(j, f);
            if (s == RefUndefined || (IsValidRef(s) && m.Component(s).InUse == 0))
                return "Der Nachfolger " + Cp1252ToUtf8(m.SuccessorName(f).View()) +
                       " der Komponente mit " + ContentText(c.Content) + " ist undefiniert.";
        }
    }
    return {};
}

} // namespace

std::string ContentText(const TModelText& t) {
    if (t.Empty())
        return "\u201E\u201C";
    return Cp1252ToUtf8(t.View());
}

std::vector<TComponentRef> LostList(const TModelState& m) {
    const std::array<bool, ComponentCount> lost = LostComponents(m);
    std::vector<TComponentRef> out;
    for (int j = 1; j <= ComponentCount; ++j)
        if (lost[static_cast<std::size_t>(j - 1)])
            out.push_back(static_cast<TComponentRef>(j));
    return out;
}

bool HoldsProperty(const TModelState& m, const TTaskProperty& p) {
    // Relies on PropertyFailure returning text for every failure; a failing branch with an empty
    // message would count as success.
    return PropertyFailure(m, p).empty();
}

std::string DescribeProperty(const TModelState& m, const TTaskProperty& p) {
    switch (p.Kind) {
    case TPropertyKind::SearchTreeOrder:
        return "Suchbaum-Ordnung von " + PointerLabel(m, p.PointerNo) + " aus";
    case TPropertyKind::ContentsInOrder:
        return "Von " + PointerLabel(m, p.PointerNo) + " aus: " + ContentsChain(p.Contents);
    case TPropertyKind::PointsToContent:
        // Missing contents are shown as empty content, matching PropertyFailure, which then
        // compares with an empty TModelText.
        return PointerLabel(m, p.PointerNo) + " zeigt auf die Komponente mit " +
               (p.Contents.empty() ? std::string("\u201E\u201C") : ContentText(p.Contents[0]));
    case TPropertyKind::PointerIsNil:
        return PointerLabel(m, p.PointerNo) + " ist NIL";
    case TPropertyKind::NoLostComponent:
        return "Keine verlorene Komponente";
    case TPropertyKind::NoDanglingReference:
        return "Kein Verweis undefiniert oder auf eine freigegebene Komponente";
    case TPropertyKind::AtMostComponents:
        return "H\u00F6chstens " + std::to_string(p.Count) + " Komponenten in Gebrauch";
    }
    return {};
}

std::string PropertyFailure(const TModelState& m, const TTaskProperty& p) {
    const bool needsPointer =
        p.Kind == TPropertyKind::SearchTreeOrder || p.Kind == TPropertyKind::ContentsInOrder ||
        p.Kind == TPropertyKind::PointsToContent || p.Kind == TPropertyKind::PointerIsNil;
    // Guards the m.Pointer calls in the four pointer cases below. The heap-wide kinds are exempt
    // since their PointerNo is 0.
    if (needsPointer && !PointerOk(p.PointerNo))
        return "Die Aufgabe nennt keinen g\u00FCltigen Zeiger.";
    switch (p.Kind) {
    case TPropertyKind::SearchTreeOrder: {
        // A nil pointer gives an empty walk that is still a tree, so the order holds for it.
        const TTreeWalk w = TreeUnder(m, m.Pointer(p.PointerNo).Target);
        if (!w.IsTree)
            return "Von " + PointerLabel(m, p.PointerNo) +
                   " aus h\u00E4ngt kein Baum: eine Komponente wird zweimal erreicht oder ein "
                   "Nachfolger ist undefiniert.";
        const TComponentRef bad = FirstOutOfOrder(m, w.InOrder);
        if (bad != 0)
            return "Von " + PointerLabel(m, p.PointerNo) +
                   " aus ist die Suchbaum-Ordnung verletzt: " + Quoted(m.Component(bad).Content) +
                   " steht an der falschen Stelle.";
        return {};
    }
    case TPropertyKind::ContentsInOrder: {
        const TComponentRef start = m.Pointer(p.PointerNo).Target;
        if (ChainMatches(m, ChainFrom(m, start, 1), p.Contents))
            return {};
        return "Von " + PointerLabel(m, p.PointerNo) +
               " aus erwartet: " + ContentsChain(p.Contents) +
               ". Bei dir: " + ChainText(m, start, 1) + ".";
    }
    case TPropertyKind::PointsToContent: {
        const TComponentRef t = m.Pointer(p.PointerNo).Target;
        const TModelText want = p.Contents.empty() ? TModelText() : p.Contents[0];
        // Compares content, not component numbers, so the learner may have built the element in a
        // different cell than the goal model.
        if (IsValidRef(t) && m.Component(t).InUse != 0 && m.Component(t).Content == want)
            return {};
        // The last branch covers both an undefined pointer and one that names a freed cell.
        std::string has = t == RefNil ? std::string("ist NIL")
                          : IsValidRef(t) && m.Component(t).InUse != 0
                              ? "zeigt auf " + ContentText(m.Component(t).Content)
                              : std::string("ist undefiniert");
        return PointerLabel(m, p.PointerNo) + " soll auf " + ContentText(want) +
               " zeigen. Bei dir " + has + ".";
    }
    case TPropertyKind::PointerIsNil: {
        const TComponentRef t = m.Pointer(p.PointerNo).Target;
        if (t == RefNil)
            return {};
        return PointerLabel(m, p.PointerNo) + " soll NIL sein. Bei dir " +
               (IsValidRef(t) && m.Component(t).InUse != 0
                    ? "zeigt er auf " + ContentText(m.Component(t).Content)
                    : std::string("ist er undefiniert")) +
               ".";
    }
    case TPropertyKind::NoLostComponent: {
        const std::vector<TComponentRef> lost = LostList(m);
        if (lost.empty())
            return {};
        std::string s = lost.size() == 1 ? "Die Komponente mit " : "Die Komponenten mit ";
        for (std::size_t k = 0; k < lost.size(); ++k) {
            // Joins the last item with "und" and earlier ones with commas: three lost components
            // read "A, B und C".
            if (k > 0)
                s += k + 1 == lost.size() ? " und " : ", ";
            s += ContentText(m.Component(lost[k]).Content);
        }
        return s + (lost.size() == 1 ? " ist verloren." : " sind verloren.");
    }
    case TPropertyKind::NoDanglingReference:
        return FirstDangling(m);
    case TPropertyKind::AtMostComponents: {
        const int n = ComponentsInUse(m);
        if (n <= p.Count)
            return {};
        return "H\u00F6chstens " + std::to_string(p.Count) +
               " Komponenten d\u00FCrfen in Gebrauch sein. Bei dir sind es " + std::to_string(n) +
               ".";
    }
    }
    // Reached by a Kind without a case above, and the empty string then means the property holds,
    // so a new kind needs its own case.
    return {};
}

std::vector<TTaskProperty> CandidateProperties(const TModelState& m) {
    std::vector<TTaskProperty> out;
    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerVar& ptr = m.Pointer(i);
        if (ptr.InUse == 0)
            continue;
        if (ptr.Target == RefNil) {
            out.push_back({TPropertyKind::PointerIsNil, i, 0, {}});
            continue;
        }
        // A pointer that is undefined or names a freed cell offers nothing to tick.
        if (!IsValidRef(ptr.Target) || m.Component(ptr.Target).InUse == 0)
            continue;
        if (m.Kind == skTree) {
            const TTaskProperty order{TPropertyKind::SearchTreeOrder, i, 0, {}};
            if (HoldsProperty(m, order))
                out.push_back(order);
        } else {
            const TChain w = ChainFrom(m, ptr.Target, 1);
            // No HoldsProperty check is needed here: the contents are copied from the same walk
            // that ChainMatches would compare with. A chain that does not end at nil is left out.
            if (w.End == RefNil) {
                TTaskProperty chain{TPropertyKind::ContentsInOrder, i, 0, {}};
                for (int k = 0; k < w.Length; ++k)
                    chain.Contents.push_back(
                        m.Component(w.Items[static_cast<std::size_t>(k)]).Content);
                out.push_back(chain);
            }
        }
        out.push_back({TPropertyKind::PointsToContent, i, 0, {m.Component(ptr.Target).Content}});
    }
    const TTaskProperty none{TPropertyKind::NoLostComponent, 0, 0, {}};
    if (HoldsProperty(m, none))
        out.push_back(none);
    const TTaskProperty dangling{TPropertyKind::NoDanglingReference, 0, 0, {}};
    if (HoldsProperty(m, dangling))
        out.push_back(dangling);
    // The current count becomes the limit, and since the check is n <= Count, the model itself
    // meets it exactly.
    out.push_back({TPropertyKind::AtMostComponents, 0, ComponentsInUse(m), {}});
    return out;
}
