#pragma once

#include "model/ShortString.h"

#include <array>
#include <cstdint>
#include <utility>

using TStructureKind = std::int16_t;
constexpr TStructureKind skTree = 1;
constexpr TStructureKind skList = 2;
constexpr TStructureKind skQueue = 3;
constexpr TStructureKind skStack = 4;
constexpr TStructureKind skGeneralList = 5;

// A component reference: 1..15 a component, 0 nil, -1 undefined.
using TComponentRef = std::int16_t;
constexpr TComponentRef RefNil = 0;
constexpr TComponentRef RefUndefined = -1;

constexpr int PointerCount = 6;
constexpr int ComponentCount = 15;
constexpr std::size_t TextLength = 10;
using TModelText = TShortString<TextLength>;

// Screen layout constants the model routines need: the pointer panel's size and the toolbar height.
constexpr int PointerPanelWidth = 73;  // W
constexpr int PointerPanelHeight = 41; // H
constexpr int ToolbarHeight = 25;      // T

struct TPointerVar {
    std::uint8_t InUse = 0;
    TComponentRef Target = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;

    friend bool operator==(const TPointerVar&, const TPointerVar&) = default;
};

struct TComponentCell {
    std::uint8_t InUse = 0;
    TModelText Content;
    TModelText Info;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::array<TComponentRef, 2> Successors{}; // [0] is successor field 1, [1] field 2

    friend bool operator==(const TComponentCell&, const TComponentCell&) = default;
};

// The whole model. Arrays are 0-based in memory; the accessors below take the 1-based numbers
// the program speaks of (pointers 1..6, components 1..15, successor fields 1..2).
struct TModelState {
    TStructureKind Kind = 0;
    std::array<TPointerVar, PointerCount> Pointers{};
    std::array<TComponentCell, ComponentCount> Components{};
    std::array<TModelText, 2> SuccessorNames{};
    std::array<TModelText, PointerCount> PointerNames{};

    TPointerVar& Pointer(int i) { return Pointers[static_cast<std::size_t>(i - 1)]; }
    const TPointerVar& Pointer(int i) const { return Pointers[static_cast<std::size_t>(i - 1)]; }
    TComponentCell& Component(int j) { return Components[static_cast<std::size_t>(j - 1)]; }
    const TComponentCell& Component(int j) const {
        return Components[static_cast<std::size_t>(j - 1)];
    }
    TComponentRef& Successor(int j, int field) {
        return Component(j).Successors[static_cast<std::size_t>(field - 1)];
    }
    TComponentRef Successor(int j, int field) const {
        return Component(j).Successors[static_cast<std::size_t>(field - 1)];
    }
    TModelText& PointerName(int i) { return PointerNames[static_cast<std::size_t>(i - 1)]; }
    const TModelText& PointerName(int i) const {
        return PointerNames[static_cast<std::size_t>(i - 1)];
    }
    TModelText& SuccessorName(int field) {
        return SuccessorNames[static_cast<std::size_t>(field - 1)];
    }
    const TModelText& SuccessorName(int field) const {
        return SuccessorNames[static_cast<std::size_t>(field - 1)];
    }

    // Every field counts, free cells and unused names too; texts only within their length.
    friend bool operator==(const TModelState&, const TModelState&) = default;
};

inline bool IsValidRef(TComponentRef r) {
    return r >= 1 && r <= ComponentCount;
}
inline bool IsKnownKind(TStructureKind k) {
    return k >= skTree && k <= skGeneralList;
}

void ClearComponent(TModelState& m, int j);
std::pair<int, int> DefaultPointerPosition(const TModelState& m, int i);
void ClearPointer(TModelState& m, int i);
void ApplyKindDefaults(TModelState& m);
// Steps 1 to 3 of the reset; the caller sets Kind first and resets the history afterwards.
void ResetModel(TModelState& m);
// Takes the lowest free component for p, placed beside the panel of pointer anchorPointerNo.
TComponentRef AllocateComponent(TModelState& m, TPointerVar& p, int anchorPointerNo);
// n in 1..15; every reference to it becomes undefined.
void FreeComponent(TModelState& m, int n);

// Shortest number of successor links from any pointer target to each component (index j-1);
// -1 for a component that no pointer reaches.
std::array<int, ComponentCount> LinkDistances(const TModelState& m);
// True when component c is reached from a pointer variable within depth successor links.
bool IsReachable(const TModelState& m, int c, int depth);

// The six names pointers get at first activation.
const std::array<TModelText, PointerCount>& StartupPointerNames();
