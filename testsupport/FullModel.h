#pragma once

#include "model/ModelState.h"

// All fifteen cells and six pointers in use: a tree in heap order below pointer 1, the other
// pointers on cells further down, and two lost cells linked to each other. shift moves every
// cell sideways, so two such models differ in every panel, head and arrow.
inline TModelState FullModel(TStructureKind kind, int shift = 0) {
    TModelState m;
    m.Kind = kind;
    ResetModel(m);
    for (int i = 1; i <= PointerCount; ++i) {
        m.Pointer(i).InUse = 1;
        m.Pointer(i).Target = static_cast<TComponentRef>(i == 1 ? 1 : i + 1);
    }
    for (int j = 1; j <= ComponentCount; ++j) {
        TComponentCell& c = m.Component(j);
        c.InUse = 1;
        c.Content = "Inhalt";
        c.X = static_cast<std::int16_t>(45 * j + shift);
        c.Y = static_cast<std::int16_t>(100 + 70 * (j % 5));
        c.Successors[0] = static_cast<TComponentRef>(2 * j + 1 <= 13 ? 2 * j + 1 : RefNil);
        c.Successors[1] = static_cast<TComponentRef>(2 * j <= 13 ? 2 * j : RefUndefined);
    }
    m.Successor(14, 1) = 15;
    m.Successor(15, 1) = 14;
    return m;
}
