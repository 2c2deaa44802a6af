#pragma once

#include "model/ModelState.h"

#include <array>
#include <cstdint>
#include <optional>

// Two models compared by what their pointer variables reach, not by where components lie or which
// cells they use: the pointers in use, the contents, NIL and undefined links, the shape (which
// component is shared, which link closes a cycle) and the lost components (in use, reached by no
// pointer). One model is the one expected (a goal, the real result of an operation), the other the
// one to judge (a learner's solution, a prediction).

enum class TLinkMark : std::uint8_t {
    lmNone, // not compared: not reached, not in use, or behind an earlier difference
    lmRight,
    lmWrong,
};

enum class TDifferenceKind : std::uint8_t {
    dkPointerInUse,     // a pointer variable in use in one model only
    dkContent,          // corresponding components hold different contents
    dkNilVsUndefined,   // NIL on one side, undefined on the other
    dkMissingComponent, // expected a component, found NIL or undefined
    dkExtraComponent,   // expected NIL or undefined, found a component
    dkOtherComponent,   // both lead to a component, but to one of other content
    dkShape,            // both lead to a component of the same content, or to two components that
                        // correspond to others: sharing or a cycle closes up differently
    dkLost,             // the lost components differ in number or contents
};

// The first wrong mark met, walking pointers 1..6 in turn and from each one breadth first over
// the expected model (tree: the left successor before the right one), so it lies as near to a
// pointer as it can.
struct TStructureDifference {
    TDifferenceKind Kind = TDifferenceKind::dkContent;
    int PointerNo = 0; // 1..6; 0 for dkLost
    // Successor fields followed from the pointer's target to the place of the difference: for a
    // link difference the component holding the link, for dkContent the component itself.
    std::array<std::int8_t, ComponentCount> Path{};
    int PathLength = 0;
    // Where the path ends in each model: the component (0 when the difference is the pointer's own
    // target, or for dkLost).
    TComponentRef ExpectedAt = 0;
    TComponentRef ActualAt = 0;
    // For a link difference: the successor field (0 for the pointer itself) and both values.
    int Field = 0;
    TComponentRef ExpectedRef = RefUndefined;
    TComponentRef ActualRef = RefUndefined;
};

// Marks on one model's pointers, contents and links, with what the other model holds in place.
struct TStructureMarks {
    std::array<TLinkMark, PointerCount> Pointers{};
    // A reached component is wrong also when it has no partner: the other model lacks it.
    std::array<TLinkMark, ComponentCount> Contents{};
    std::array<std::array<TLinkMark, 2>, ComponentCount> Links{};
    // The value the other model has at the same place: for a pointer its target, for a link the
    // successor (component numbers of the other model); RefUndefined where nothing corresponds.
    std::array<TComponentRef, PointerCount> OtherPointer{};
    std::array<std::array<TComponentRef, 2>, ComponentCount> OtherLink{};
    // The corresponding component of the other model, 0 for none. Components correspond along
    // the paths from the pointers while their contents agree; where a path breaks off, a content
    // found once on each side pairs them, as a learner tells components apart by content.
    std::array<TComponentRef, ComponentCount> Partner{};
    // In use and reached by no pointer; the lost mark says whether a lost component of the other
    // model holds the same content.
    std::array<bool, ComponentCount> Lost{};
    std::array<TLinkMark, ComponentCount> LostMarks{};
};

struct TStructureComparison {
    bool Equal = true;
    std::optional<TStructureDifference> First;
    TStructureMarks Expected; // numbered as the expected model
    TStructureMarks Actual;   // numbered as the judged model
};

// Successor fields that carry structure: both in the tree, successor 1 in the list kinds.
int StructureFieldCount(TStructureKind kind);

TStructureComparison CompareStructure(const TModelState& expected, const TModelState& actual);
bool SameStructure(const TModelState& a, const TModelState& b);

// In use and reached from no pointer variable in use, over the structure's fields.
std::array<bool, ComponentCount> LostComponents(const TModelState& m);

// The components met following one successor field from a pointer: at most 15, ending before NIL,
// undefined or the first component met twice. End says how the walk ended: RefNil, RefUndefined
// or, for a cycle, the component met again.
struct TChain {
    std::array<TComponentRef, ComponentCount> Items{};
    int Length = 0;
    TComponentRef End = RefNil;
};
TChain ChainFrom(const TModelState& m, TComponentRef start, int field);
