#pragma once

#include "task/Mistakes.h"
#include "task/Task.h"

#include <string>

// "Prüfen": the learner's model against the task's goals, and, when it solves none, against the
// known wrong versions of the goals' operations.
struct TCheckOutcome {
    bool Solved = false;
    int Goal = 0;                      // 1-based, the goal solved
    const TMistake* Mistake = nullptr; // the named mistake the model matches
    // What the learner is told, at the task's feedback level; UTF-8, lines split by "\n".
    std::string Feedback;
};

TCheckOutcome CheckSolution(const TTask& task, const TModelState& learner);

// The model the goal's operation makes from the start, by the right routine or a wrong one.
TModelState RunOnStart(const TTask& task, const TRecordedOperation& op, TItemRoutine routine);

// The first difference between an expected model and the learner's, in the learner's terms, at
// level 2 (what kind of difference) or 3 (where and what); empty when they match.
std::string DifferenceText(const TModelState& expected, const TModelState& learner,
                           TFeedbackLevel level);

// The stored form of a named mistake, "Einfgen1/NachfolgerNichtGesichert".
std::string MistakeName(const TMistake& k);
