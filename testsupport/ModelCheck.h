#pragma once

// Shared by the randomised check, the fuzz target and the benchmark: random models, and the check
// that an operation left a model the rest of the program can use. The items' routines come from
// the operations' table.

#include "adt/Operations.h"

#include <array>
#include <cstdint>
#include <string>

// Contents the search tree orders in every way: numbers, equal numbers written differently,
// words, the empty text and a full ten characters.
inline const std::array<const char*, 12>& SampleTexts() {
    static const std::array<const char*, 12> Texts = {
        "", "1", "3", "5", "7", " 7", "10", "40000", "abc", "Z", "abcdefghij", "-2"};
    return Texts;
}

// A model as the model routines leave it: free cells cleared, and references only to cells in
// use, nil or undefined; cycles, self-loops and shared components are welcome. next(n) gives a
// number in 0..n-1, so the same builder serves a random generator and fuzz input.
template <class TNext> TModelState BuildModel(TNext&& next) {
    TModelState m;
    m.Kind = static_cast<TStructureKind>(1 + next(5));
    ResetModel(m);
    std::array<TComponentRef, ComponentCount> used{};
    int count = 0;
    const bool full = next(4) == 0;
    for (int j = 1; j <= ComponentCount; ++j) {
        if (full || next(4) != 0) {
            m.Component(j).InUse = 1;
            m.Component(j).X = static_cast<std::int16_t>(next(800));
            m.Component(j).Y = static_cast<std::int16_t>(next(600));
            m.Component(j).Content = SampleTexts()[static_cast<std::size_t>(next(12))];
            used[static_cast<std::size_t>(count++)] = static_cast<TComponentRef>(j);
        }
    }
    auto reference = [&]() -> TComponentRef {
        const int k = next(count + 2);
        return k < count ? used[static_cast<std::size_t>(k)]
                         : static_cast<TComponentRef>(k == count ? RefNil : RefUndefined);
    };
    for (int j = 1; j <= ComponentCount; ++j)
        if (m.Component(j).InUse != 0)
            m.Component(j).Successors = {reference(), reference()};
    for (int i = 1; i <= PointerCount; ++i) {
        m.Pointer(i).InUse = static_cast<std::uint8_t>(next(2));
        m.Pointer(i).Target = reference();
    }
    return m;
}

inline bool IsReference(TComponentRef r) {
    return r >= RefUndefined && r <= ComponentCount;
}

// Whether a model read from a file holds only what the rest of the program can use: a known kind,
// references in range, flags 0 or 1, texts of at most 10 characters.
inline bool IsUsableModel(const TModelState& m) {
    if (!IsKnownKind(m.Kind))
        return false;
    for (const TPointerVar& p : m.Pointers)
        if (!IsReference(p.Target) || p.InUse > 1)
            return false;
    for (const TComponentCell& c : m.Components)
        if (!IsReference(c.Successors[0]) || !IsReference(c.Successors[1]) || c.InUse > 1 ||
            c.Content.Length > TextLength || c.Info.Length > TextLength)
            return false;
    return true;
}

// Empty when `after` is a model the operation may have left from `before`; otherwise what is
// wrong. Apart from contents, links, targets, allocation and the positions of cells (allocation
// and the rotations move them), nothing may change.
inline std::string ModelFault(const TModelState& before, const TModelState& after) {
    if (after.Kind != before.Kind || !(after.SuccessorNames == before.SuccessorNames) ||
        !(after.PointerNames == before.PointerNames))
        return "kind or names changed";
    int allocated = 0;
    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerVar& p = after.Pointer(i);
        const TPointerVar& q = before.Pointer(i);
        if (p.InUse != q.InUse || p.X != q.X || p.Y != q.Y)
            return "pointer " + std::to_string(i) + " changed beyond its target";
        if (!IsReference(p.Target))
            return "pointer " + std::to_string(i) + " holds " + std::to_string(p.Target);
        if (IsValidRef(p.Target) && after.Component(p.Target).InUse == 0)
            return "pointer " + std::to_string(i) + " leads to free cell " +
                   std::to_string(p.Target);
    }
    for (int j = 1; j <= ComponentCount; ++j) {
        const TComponentCell& c = after.Component(j);
        const std::string cell = "cell " + std::to_string(j);
        if (c.InUse > 1 || c.Content.Length > TextLength || c.Info.Length > TextLength)
            return cell + " has a flag or text out of range";
        if (c.InUse == 0) {
            if (!c.Content.Empty() || !c.Info.Empty() || c.X != -100 || c.Y != 0 ||
                c.Successors[0] != RefUndefined || c.Successors[1] != RefUndefined)
                return cell + " is free but not cleared";
            continue;
        }
        if (before.Component(j).InUse == 0)
            ++allocated;
        for (const TComponentRef s : c.Successors) {
            if (!IsReference(s))
                return cell + " holds the successor " + std::to_string(s);
            if (IsValidRef(s) && after.Component(s).InUse == 0)
                return cell + " leads to free cell " + std::to_string(s);
        }
    }
    if (allocated > 1)
        return "more than one cell allocated";
    return {};
}
