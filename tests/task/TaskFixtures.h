#pragma once

#include "adt/AdtFixtures.h"
#include "task/Task.h"

#include <array>

// The same structure in other cells and at other places: component j moves to cell 16 - j and
// every position shifts, as when a learner builds the solution by hand.
inline TModelState Renumbered(const TModelState& m) {
    auto map = [](TComponentRef r) {
        return IsValidRef(r) ? static_cast<TComponentRef>(ComponentCount + 1 - r) : r;
    };
    TModelState out = m;
    for (int j = 1; j <= ComponentCount; ++j) {
        TComponentCell c = m.Component(j);
        c.Successors = {map(c.Successors[0]), map(c.Successors[1])};
        c.X = static_cast<std::int16_t>(c.X + 37);
        c.Y = static_cast<std::int16_t>(c.Y + 11);
        out.Component(map(static_cast<TComponentRef>(j))) = c;
    }
    for (int i = 1; i <= PointerCount; ++i)
        out.Pointer(i).Target = map(m.Pointer(i).Target);
    return out;
}

// A task whose one goal is the operation run on the start model.
inline TTask OperationTask(const TModelState& start, TOperationId id, int op,
                           const std::string& text, TFeedbackLevel level) {
    TTask t;
    t.Title = "Probe";
    t.Start = start;
    t.Feedback = level;
    TTaskGoal g;
    g.Operation = TRecordedOperation{id, op, text};
    TModelState m = start;
    OperationItem(id).Routine(m, op, text);
    g.Model = m;
    t.Goals.push_back(g);
    return t;
}

// A list A → B → C from Anfang, Ende at C, Aktuell at the given element (1..3).
inline TModelState ListABC(TComponentRef aktuell) {
    return ChainModel(skList, {{1, "A", 2}, {2, "B", 3}, {3, "C", RefNil}}, {1, 3, aktuell});
}
