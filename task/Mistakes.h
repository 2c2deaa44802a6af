#pragma once

#include "adt/Operations.h"

#include <span>
#include <string_view>

// Known wrong versions of the operations, as learners make them when they relink by hand. Each is
// built from the same pointer primitives as the right one and has the item routine's signature,
// so it runs on a copy of the start model exactly as the menu item would.
struct TMistake {
    TOperationId Operation;
    std::string_view Key;  // stable name within its operation, stored in result files
    std::string_view Text; // German, UTF-8, for the learner
    TItemRoutine Wrong;
};

// The whole catalogue, grouped by operation.
std::span<const TMistake> Mistakes();
// The mistake of that operation with that key, or nullptr.
const TMistake* FindMistake(TOperationId id, std::string_view key);
