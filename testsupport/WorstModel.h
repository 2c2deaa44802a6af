#pragma once

// The worst model of the operations: all fifteen cells in use, each leading on to the next
// (successor 1) and seven further (successor 2), so every walk meets cycles on every path and runs
// into the bound of fifteen links, and no cell is a leaf that a deletion could free to cut its walk
// short. All contents are empty but cell 15's: once that content is out, the traversals can skip
// no empty path and add a separator for each empty content, and a deletion of the empty text finds
// it at every level of its nested deletions.

#include "model/ModelState.h"

#include <string_view>

inline TModelState WorstModel(TStructureKind kind) {
    TModelState m;
    m.Kind = kind;
    ResetModel(m);
    for (int j = 1; j <= ComponentCount; ++j) {
        TComponentCell& c = m.Component(j);
        c.InUse = 1;
        c.X = static_cast<std::int16_t>(40 * j);
        c.Y = 200;
        c.Content = j == ComponentCount ? "9" : "";
        c.Successors = {static_cast<TComponentRef>(j % ComponentCount + 1),
                        static_cast<TComponentRef>((j + 6) % ComponentCount + 1)};
    }
    for (int i = 1; i <= PointerCount; ++i) {
        m.Pointer(i).InUse = 1;
        m.Pointer(i).Target = static_cast<TComponentRef>(2 * i - 1);
    }
    return m;
}

// The text that makes each item work hardest on that model: "7" is found nowhere, so the search
// descents run the whole bound; "" is everybody's content.
inline const char* HardestText(std::string_view item) {
    return item == "Suchen1" || item == "SuchEinfgen1" ? "7" : "";
}
