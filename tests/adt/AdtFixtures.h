#pragma once

#include "adt/Pointers.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

// Small models built in code. Every listed cell is in use at a position of its own (X = 100 times
// its number), so a test sees any position that moves.

struct TNode {
    int No;
    const char* Content;
    TComponentRef Left;  // successor 2
    TComponentRef Right; // successor 1
};

struct TElem {
    int No;
    const char* Content;
    TComponentRef Next; // successor 1; successor 2 is nil
};

inline void Use(TModelState& m, int j, const char* content, TComponentRef s1, TComponentRef s2) {
    TComponentCell& c = m.Component(j);
    c.InUse = 1;
    c.Content = content;
    c.X = static_cast<std::int16_t>(100 * j);
    c.Y = 300;
    c.Successors = {s1, s2};
}

// Tree kind; pointer 1 at root.
inline TModelState TreeModel(std::initializer_list<TNode> nodes, TComponentRef root) {
    TModelState m;
    m.Kind = skTree;
    ResetModel(m);
    for (const TNode& n : nodes)
        Use(m, n.No, n.Content, n.Right, n.Left);
    m.Pointer(1).Target = root;
    return m;
}

// A chain kind; targets of pointers 1, 2, 3, ... in order, all in use.
inline TModelState ChainModel(TStructureKind kind, std::initializer_list<TElem> elems,
                              std::initializer_list<TComponentRef> targets) {
    TModelState m;
    m.Kind = kind;
    ResetModel(m);
    for (const TElem& e : elems)
        Use(m, e.No, e.Content, e.Next, RefNil);
    int i = 1;
    for (const TComponentRef t : targets) {
        m.Pointer(i).InUse = 1;
        m.Pointer(i).Target = t;
        ++i;
    }
    return m;
}

// All fifteen cells in use, each a leaf.
inline void FillHeap(TModelState& m) {
    for (int j = 1; j <= ComponentCount; ++j)
        if (m.Component(j).InUse == 0)
            Use(m, j, "voll", RefNil, RefNil);
}

// One line per pointer and per cell, so a failing comparison names the field that differs.
inline std::string Describe(const TModelState& m) {
    std::ostringstream s;
    for (int i = 1; i <= PointerCount; ++i) {
        const TPointerVar& p = m.Pointer(i);
        s << "P" << i << " use=" << int(p.InUse) << " -> " << p.Target << " at " << p.X << ","
          << p.Y << "\n";
    }
    for (int j = 1; j <= ComponentCount; ++j) {
        const TComponentCell& c = m.Component(j);
        s << "K" << j << " use=" << int(c.InUse) << " '" << c.Content.Str() << "' '" << c.Info.Str()
          << "' at " << c.X << "," << c.Y << " s1=" << c.Successors[0] << " s2=" << c.Successors[1]
          << "\n";
    }
    return s.str();
}

// The model after an edit, for the model a case expects.
inline TModelState With(TModelState m, const std::function<void(TModelState&)>& edit) {
    edit(m);
    return m;
}

// Runs a table row's routine on a copy of its model and checks the model after it and the pointer
// it asks to arrange from; returns the routine's result for the row's own checks.
template <class TRow> TOperationResult RunChangeRow(const TRow& c) {
    TModelState m = c.Before;
    const TOperationResult r = c.Run(m);
    EXPECT_EQ(Describe(m), Describe(With(c.Before, c.Expect)));
    EXPECT_EQ(r.Arrange.has_value(), c.ArrangeTarget.has_value());
    if (r.Arrange && c.ArrangeTarget) {
        EXPECT_EQ(r.Arrange->Target, *c.ArrangeTarget);
    }
    return r;
}
