#pragma once

#include "formats/ResultFile.h"
#include "formats/TaskFile.h"
#include "task/TaskCheck.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the teacher ticks when a goal is recorded: whether the model itself is the goal, and the
// properties it must hold.
struct TGoalChoice {
    bool UseModel = true;
    std::vector<TTaskProperty> Properties;
};

// The task's text and rules as the teacher writes them before saving (texts UTF-8).
struct TTaskSettingsChoice {
    std::string Title;
    std::vector<std::string> Text;
    bool OperationsOnly = false;
    bool UndoAllowed = true;
    int AttemptLimit = 0;
    TFeedbackLevel Feedback = TFeedbackLevel::FirstDifference;
    std::string ResultFolder;
};

enum class TLessonMode : std::uint8_t {
    None,
    Learning,  // a task is open; "Prüfen" judges the model
    Authoring, // the teacher builds a task from the model
};

// A task open in the editor, on the learner's side or the teacher's. It holds the task and the
// learner's record of attempts; the model stays the editor's.
class TTaskSession {
public:
    TLessonMode Mode() const { return LessonMode; }

    // The learner's side. Begin finds the learner's result file in the task's result folder and
    // continues its attempts, so a restart does not give the attempts back; a file of another
    // learner whose name reduces to the same is passed over for the next free name.
    void Begin(TTask task, const std::filesystem::path& taskPath, const std::string& learner);
    void End();
    const TTask& Task() const { return Current; }
    const std::filesystem::path& TaskPath() const { return Path; }
    const std::string& Learner() const { return Record.Learner; }
    const std::filesystem::path& ResultPath() const { return ResultFile; }

    bool AllowsDirectEdit() const {
        return LessonMode != TLessonMode::Learning || !Current.OperationsOnly;
    }
    bool AllowsUndo() const { return LessonMode != TLessonMode::Learning || Current.UndoAllowed; }
    int AttemptsUsed() const { return static_cast<int>(Record.Attempts.size()); }
    // -1 without a limit.
    int AttemptsLeft() const;
    bool Solved() const;

    struct TCheckReport {
        TCheckOutcome Outcome;
        std::string Feedback;  // what the learner reads, with the attempts left (UTF-8)
        std::string SaveError; // empty when the result file was written
    };
    // Judges the model, records the attempt and writes the result file. With no attempts left it
    // records nothing and says so. A failed write keeps the attempt: the next one writes all.
    TCheckReport Check(const TModelState& m, std::time_t now);
    // A named field for the result file (a prediction, say): written with the next attempt, in
    // the order given. Names are single words without ":"; the file's own names are refused.
    void AddResultField(const std::string& name, const std::string& value);
    // The feedback of the last check, or the task's opening line.
    const std::string& Feedback() const { return LastFeedback; }

    // The teacher's side: the model and options in force become the start.
    void BeginAuthoring(const TModelState& start, const TOptionTable& options);
    const TTask& Draft() const { return Current; }
    // An operation the teacher ran on before: kept when before is the start, so a goal made by it
    // names its mistakes.
    void NoteOperation(const TModelState& before, const TRecordedOperation& op);
    // A new goal from the model as it is; false when the choice asks for nothing.
    bool AddGoal(const TModelState& m, const TGoalChoice& c);
    void ApplySettings(const TTaskSettingsChoice& c);
    TTaskSettingsChoice Settings() const;

private:
    TLessonMode LessonMode = TLessonMode::None;
    TTask Current;
    std::filesystem::path Path;
    std::filesystem::path ResultFile;
    TResultRecord Record;
    std::string LastFeedback;
    std::optional<TRecordedOperation> LastOperation;
    std::vector<std::pair<std::string, std::string>> PendingFields;
};
