#pragma once

#include "model/ModelState.h"

#include <initializer_list>

// Small models for the structure comparison, built in code.
namespace StructureFixtures {

constexpr TComponentRef N = RefNil;
constexpr TComponentRef U = RefUndefined;

struct TCell {
    int No;
    const char* Content;
    TComponentRef S1;
    TComponentRef S2 = U;
};

// Cells at positions of their own number, so two models with the same cells differ in place only
// when a test moves them.
inline TModelState Build(TStructureKind kind, std::initializer_list<TCell> cells,
                         std::initializer_list<TComponentRef> targets) {
    TModelState m;
    m.Kind = kind;
    ResetModel(m);
    for (const TCell& c : cells) {
        TComponentCell& cell = m.Component(c.No);
        cell.InUse = 1;
        cell.Content = c.Content;
        cell.X = static_cast<std::int16_t>(40 * c.No);
        cell.Y = static_cast<std::int16_t>(200 + 10 * c.No);
        cell.Successors = {c.S1, c.S2};
    }
    int i = 1;
    for (const TComponentRef t : targets) {
        m.Pointer(i).InUse = 1;
        m.Pointer(i).Target = t;
        ++i;
    }
    return m;
}

inline TModelState List(std::initializer_list<TCell> cells,
                        std::initializer_list<TComponentRef> targets) {
    return Build(skList, cells, targets);
}
inline TModelState Tree(std::initializer_list<TCell> cells, TComponentRef root) {
    return Build(skTree, cells, {root});
}

inline TModelState Moved(TModelState m) {
    for (TComponentCell& c : m.Components)
        c.X = static_cast<std::int16_t>(c.X + 333);
    for (TPointerVar& p : m.Pointers)
        p.Y = static_cast<std::int16_t>(p.Y + 50);
    return m;
}

} // namespace StructureFixtures
