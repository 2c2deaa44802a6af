/*
 * Puts a finished comparison into German words, either as a list of all marks or as one sentence
 * on the first difference. Both texts read the marks and fetch names, targets and contents from
 * the two models, so the comparison must have been made from these same models in the same order.
 * Component numbers hold within one model only, so each is looked up in the model it came from.
 * Pointer and field names are those of the expected model.
 */
#include "model/StructureText.h"

#include "rtl/Cp1252.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Numbers count from 1, so component 15 lies at index 14. A reference of 0 would wrap to a huge
// index and must be ruled out first.
std::size_t Ix(int j) {
    return static_cast<std::size_t>(j - 1);
}

std::string ContentText(const TModelState& m, TComponentRef j) {
    const TModelText& c = m.Component(j).Content;
    return c.Empty() ? std::string("leer") : Cp1252ToUtf8(c.View());
}

std::string Join(const std::vector<std::string>& parts, std::string_view glue) {
    // The first part is recognised by the text still being empty, so an empty part at the front
    // would get no glue after it. Contents come through ContentText, where an empty one becomes
    // "leer".
    std::string text;
    for (const std::string& p : parts) {
        if (!text.empty())
            text += glue;
        text += p;
    }
    return text;
}

std::string LostList(const TModelState& m, const std::array<bool, ComponentCount>& lost) {
    std::vector<std::string> parts;
    for (int j = 1; j <= ComponentCount; ++j)
        if (lost[Ix(j)])
            parts.push_back(ContentText(m, static_cast<TComponentRef>(j)));
    return parts.empty() ? std::string("keine") : Join(parts, ", ");
}

int FieldsOf(const TModelState& e, const TModelState& a) {
    // The larger count wins, so both successors are covered even when just one model is a tree.
    return std::max(StructureFieldCount(e.Kind), StructureFieldCount(a.Kind));
}

// Fields in the order the comparison walks them: the tree's left successor first.
std::vector<int> FieldOrder(int fields) {
    return fields == 2 ? std::vector<int>{2, 1} : std::vector<int>{1};
}

std::string InUseWords(const TPointerVar& p) {
    return p.InUse != 0 ? "in Gebrauch" : "nicht in Gebrauch";
}

// The components of the judged model that are lost there but have no lost match expected.
std::string LostNote(const TModelState& a, const TStructureComparison& c) {
    // The result begins with "; " and has no full stop, so the caller can put it before its own;
    // with nothing to report it is empty.
    std::vector<std::string> parts;
    for (int k = 1; k <= ComponentCount; ++k)
        if (c.Actual.Lost[Ix(k)] && c.Actual.LostMarks[Ix(k)] == TLinkMark::lmWrong)
            parts.push_back("die " + RefText(a, static_cast<TComponentRef>(k)));
    if (parts.empty())
        return {};
    return "; " + Join(parts, " und ") + (parts.size() == 1 ? " ist verloren" : " sind verloren");
}

} // namespace

std::string RefText(const TModelState& m, TComponentRef r) {
    if (r == RefNil)
        return "NIL";
    if (!IsValidRef(r))
        return "undefiniert";
    const TModelText& content = m.Component(r).Content;
    // With 40 in components 2 and 5, both in use, same is 2 and the number is named, since
    // "Komponente mit 40" could mean either.
    int same = 0;
    for (const TComponentCell& cell : m.Components)
        if (cell.InUse != 0 && cell.Content == content)
            ++same;
    if (content.Empty() || same > 1)
        return "Komponente " + std::to_string(r);
    return "Komponente mit " + Cp1252ToUtf8(content.View());
}

std::string PointerText(const TModelState& m, int i) {
    const TModelText& name = m.PointerName(i);
    return name.Empty() ? "Zeiger " + std::to_string(i) : Cp1252ToUtf8(name.View());
}

std::string FieldText(const TModelState& m, int field) {
    const TModelText& name = m.SuccessorName(field);
    return name.Empty() ? "Nachfolger " + std::to_string(field) : Cp1252ToUtf8(name.View());
}

std::string ChainText(const TModelState& m, TComponentRef start, int field) {
    const TChain chain = ChainFrom(m, start, field);
    // A walk that met no component can only have ended at NIL or undefined. Otherwise a cycle
    // names the component met again: with B linking back to A the text is "A → B → wieder A".
    if (chain.Length == 0)
        return chain.End == RefNil ? "NIL" : "undefiniert";
    std::vector<std::string> parts;
    for (int k = 0; k < chain.Length; ++k)
        parts.push_back(ContentText(m, chain.Items[static_cast<std::size_t>(k)]));
    std::string text = Join(parts, " → ");
    if (chain.End == RefUndefined)
        text += " → undefiniert";
    else if (chain.End != RefNil)
        text += " → wieder " + ContentText(m, chain.End);
    return text;
}

std::string MarksSummary(const TModelState& e, const TModelState& a,
                         const TStructureComparison& c) {
    if (c.Equal)
        return "Alles richtig: Zeiger, Links, Inhalte und verlorene Komponenten stimmen.";
    std::vector<std::string> parts;
    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerVar& pe = e.Pointer(i);
        const TPointerVar& pa = a.Pointer(i);
        const std::string name = PointerText(e, i);
        if (pe.InUse == 0 && pa.InUse == 0)
            continue;
        // With the pointer in use on one side only, comparing targets says nothing, so this test
        // comes before the mark is read.
        if ((pe.InUse != 0) != (pa.InUse != 0))
            parts.push_back(name + " falsch (erwartet " + InUseWords(pe) + ")");
        else if (c.Expected.Pointers[Ix(i)] == TLinkMark::lmRight)
            parts.push_back(name + " richtig");
        else
            parts.push_back(name + " falsch (erwartet " + RefText(e, pe.Target) + ")");
    }
    // Components nearest to the pointers first, as the learner reads the picture.
    const std::array<int, ComponentCount> dist = LinkDistances(e);
    std::vector<int> order(ComponentCount);
    std::iota(order.begin(), order.end(), 1);
    // As unsigned, a negative distance becomes a huge number and sorts last. The stable sort keeps
    // components at equal distance in number order.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const unsigned dx = static_cast<unsigned>(dist[Ix(x)]);
        const unsigned dy = static_cast<unsigned>(dist[Ix(y)]);
        return dx < dy;
    });
    for (const int j : order) {
        std::vector<std::string> wrong;
        const TComponentRef partner = c.Expected.Partner[Ix(j)];
        if (c.Expected.Contents[Ix(j)] == TLinkMark::lmWrong && partner == 0) {
            // Without a partner there is nothing to compare links with, so one phrase covers the
            // component and its links are skipped. The search by content tells whether the judged
            // model holds such a component among its lost ones.
            bool lostThere = false;
            for (int k = 1; k <= ComponentCount; ++k)
                lostThere = lostThere || (c.Actual.Lost[Ix(k)] &&
                                          a.Component(k).Content == e.Component(j).Content);
            parts.push_back(RefText(e, static_cast<TComponentRef>(j)) +
                            (lostThere ? ": bei dir verloren" : " fehlt bei dir"));
            continue;
        }
        if (c.Expected.Contents[Ix(j)] == TLinkMark::lmWrong && IsValidRef(partner))
            wrong.push_back("Inhalt falsch (bei dir " + ContentText(a, partner) + ")");
        for (const int f : FieldOrder(FieldsOf(e, a)))
            if (c.Expected.Links[Ix(j)][static_cast<std::size_t>(f - 1)] == TLinkMark::lmWrong)
                wrong.push_back(FieldText(e, f) + " falsch (erwartet " +
                                RefText(e, e.Successor(j, f)) + ")");
        if (!wrong.empty())
            parts.push_back(RefText(e, static_cast<TComponentRef>(j)) + ": " +
                            Join(wrong, " und "));
    }
    const auto anyWrong = [](const TStructureMarks& m) {
        // Either side can carry the wrong mark: a component may be lost that should be reached, or
        // the other way round. Both lists are then given in full.
        return std::ranges::find(m.LostMarks, TLinkMark::lmWrong) != m.LostMarks.end();
    };
    if (anyWrong(c.Expected) || anyWrong(c.Actual))
        parts.push_back("verlorene Komponenten falsch (erwartet: " + LostList(e, c.Expected.Lost) +
                        "; bei dir: " + LostList(a, c.Actual.Lost) + ")");
    return Join(parts, ", ") + ".";
}

std::string FirstDifferenceText(const TModelState& e, const TModelState& a,
                                const TStructureComparison& c) {
    if (!c.First)
        return {};
    const TStructureDifference& d = *c.First;
    // PointerNo is 0 for this kind, so it is dealt with before the pointer's name is looked up.
    if (d.Kind == TDifferenceKind::dkLost)
        return "Verlorene Komponenten: erwartet " + LostList(e, c.Expected.Lost) + ", bei dir " +
               LostList(a, c.Actual.Lost) + ".";
    const std::string pointer = PointerText(e, d.PointerNo);
    if (d.Kind == TDifferenceKind::dkPointerInUse)
        return pointer + ": erwartet " + InUseWords(e.Pointer(d.PointerNo)) + ", bei dir " +
               InUseWords(a.Pointer(d.PointerNo)) + ".";
    // A chain tells a list's difference best, where the two chains read differently.
    if (FieldsOf(e, a) == 1) {
        // Equal texts do not prove equal lists. If a second pointer should share component A with
        // the first but leads to a copy, both chains read "A → B", and the wording by path below
        // takes over.
        const std::string chainE = ChainText(e, e.Pointer(d.PointerNo).Target, 1);
        const std::string chainA = ChainText(a, a.Pointer(d.PointerNo).Target, 1);
        if (chainE != chainA)
            return "Von " + pointer + " aus erwartet: " + chainE + ". Bei dir: " + chainA +
                   LostNote(a, c) + ".";
    }
    std::vector<std::string> path;
    for (int k = 0; k < d.PathLength; ++k)
        path.push_back(FieldText(e, d.Path[static_cast<std::size_t>(k)]));
    // The field of the differing link comes last, after those leading to its component: Path 2, 1
    // with Field 2 names three fields. Field 0 adds none.
    if (d.Field != 0)
        path.push_back(FieldText(e, d.Field));
    std::string text = "Von " + pointer + " aus";
    if (!path.empty())
        text += " über " + Join(path, ", ");
    text += ": ";
    const TComponentRef re = d.ExpectedRef;
    const TComponentRef ra = d.ActualRef;
    switch (d.Kind) {
    case TDifferenceKind::dkContent:
        text += "erwartet Inhalt " + ContentText(e, d.ExpectedAt) + ", bei dir " +
                ContentText(a, d.ActualAt);
        break;
    case TDifferenceKind::dkShape: {
        const auto seen = [](bool before) {
            return before ? std::string("die schon erreichte ") : std::string("eine neue ");
        };
        // Ix needs real component numbers, which this kind provides on both sides. A component
        // with a partner is worded as already reached, one without as new.
        const bool seenE = c.Expected.Partner[Ix(re)] != 0;
        const bool seenA = c.Actual.Partner[Ix(ra)] != 0;
        text += "erwartet " + seen(seenE) + RefText(e, re) + ", bei dir " + seen(seenA) +
                RefText(a, ra);
        break;
    }
    default:
        // NIL, undefined or a component may stand on either side here, and RefText words all
        // three.
        text += "erwartet " + RefText(e, re) + ", bei dir " + RefText(a, ra);
        break;
    }
    return text + LostNote(a, c) + ".";
}
