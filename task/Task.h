#pragma once

#include "adt/Operations.h"
#include "model/ModelState.h"
#include "settings/Options.h"

#include <optional>
#include <string>
#include <vector>

// An exercise a teacher hands out: a text, the model to start from, the goals that count as
// solved and the rules the learner works under. Texts here are UTF-8 (the teacher writes them in
// the window); model texts stay Windows-1252 inside the models.

// A named check on the learner's model. PointerNo is 1..6 where the kind needs one.
enum class TPropertyKind : std::uint8_t {
    SearchTreeOrder, // the tree under the pointer is a search tree (smaller contents left)
    ContentsInOrder, // successor 1 from the pointer leads through Contents and ends at NIL
    PointsToContent, // the pointer points to a component holding Contents[0]
    PointerIsNil,
    NoLostComponent,     // every component in use is reached from a pointer
    NoDanglingReference, // no pointer in use, no link of a reached component, is undefined
    AtMostComponents,    // at most Count components in use
};

struct TTaskProperty {
    TPropertyKind Kind = TPropertyKind::NoLostComponent;
    int PointerNo = 0;
    int Count = 0;
    std::vector<TModelText> Contents;

    friend bool operator==(const TTaskProperty&, const TTaskProperty&) = default;
};

// The one operation a goal was made with, from the start model: the named mistakes are its wrong
// versions run on the same start.
struct TRecordedOperation {
    TOperationId Id = TOperationId::Einfgen1;
    int PointerNo = 1; // the operated pointer
    std::string Text;  // the confirmed input, Windows-1252 (empty for items without one)

    friend bool operator==(const TRecordedOperation&, const TRecordedOperation&) = default;
};

// One accepted solution: the learner's model must match Model (by structure) when there is one,
// and hold every property.
struct TTaskGoal {
    std::optional<TModelState> Model;
    std::vector<TTaskProperty> Properties;
    std::optional<TRecordedOperation> Operation;
};

enum class TFeedbackLevel : std::uint8_t {
    RightOrWrong = 1,
    KindOfDifference = 2,
    FirstDifference = 3,
};

struct TTask {
    std::string Title;             // one line
    std::vector<std::string> Text; // the lines of the task text
    TModelState Start;             // with its kind
    TOptionTable Options{};        // the options in force while the task is open
    std::vector<TTaskGoal> Goals;  // at least one
    bool OperationsOnly = false;   // no direct manipulation, only the operation menu
    bool UndoAllowed = true;
    int AttemptLimit = 0; // 0: unlimited
    TFeedbackLevel Feedback = TFeedbackLevel::FirstDifference;
    std::string ResultFolder; // empty: beside the task file; relative to the task file's folder
};

// The longest task text the file and the window take, in lines and in bytes per line.
constexpr int MaxTaskTextLines = 200;
constexpr std::size_t MaxTaskTextLineBytes = 2000;
constexpr int MaxGoals = 20;
constexpr int MaxProperties = 50;
constexpr int MaxAttemptLimit = 99;
