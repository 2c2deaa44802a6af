/*
 * Holds one task in one of two modes that share Current: a learner solving it or a teacher
 * drafting it. For the learner, Begin binds the session to a result file and takes over its
 * attempts, and each Check adds an attempt to Record and saves the whole record. For the teacher,
 * BeginAuthoring sets the start, NoteOperation remembers an operation run from it, and AddGoal
 * attaches that operation to a goal it explains. The methods that judge or record test the mode
 * first and do nothing in the wrong one.
 */
#include "editor/TaskSession.h"

#include "model/StructureCompare.h"
#include "rtl/RtlError.h"

#include <system_error>

namespace {

// The most learners whose names reduce to the same file name in one folder.
constexpr int MaxSameNames = 99;

} // namespace

void TTaskSession::Begin(TTask task, const std::filesystem::path& taskPath,
                         const std::string& learner) {
    const std::filesystem::path folder = ResultFolderOf(taskPath, task);
    const std::string taskFile = taskPath.filename().string();
    TResultRecord record;
    record.Learner = learner;
    record.TaskFile = taskFile;
    record.TaskTitle = task.Title;
    std::filesystem::path file;
    // Tries suffixes from 1 up until a name is free or the file is this learner's own. If suffix 1
    // belongs to someone else and suffix 2 does not exist, the result goes to suffix 2.
    for (int suffix = 1; suffix <= MaxSameNames && file.empty(); ++suffix) {
        const std::filesystem::path candidate = folder / ResultFileName(taskFile, learner, suffix);
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec)) {
            file = candidate;
            break;
        }
        TResultRecord existing;
        try {
            LoadResultFile(candidate, existing);
        } catch (const TRtlError&) {
            continue; // a file the program cannot read is never written over
        }
        // The file name alone proves nothing, as different learners can reduce to the same one, so
        // the learner and task stored inside must both match. Otherwise file stays empty and the
        // loop goes on.
        if (existing.Learner == learner && existing.TaskFile == taskFile) {
            record.Attempts = std::move(existing.Attempts);
            file = candidate;
        }
    }
    if (file.empty())
        throw TRtlError(TRtlError::TKind::Invalid,
                        "Im Ergebnisordner ist kein Platz f\u00FCr eine weitere Ergebnisdatei "
                        "dieses Namens.");
    // Members change only from here on, so the exception above leaves the session as it was.
    Current = std::move(task);
    Path = taskPath;
    ResultFile = file;
    Record = std::move(record);
    LastOperation.reset();
    LessonMode = TLessonMode::Learning;
    LastFeedback.clear();
}

void TTaskSession::End() {
    LessonMode = TLessonMode::None;
    Current = TTask();
    Record = TResultRecord();
    Path.clear();
    ResultFile.clear();
    LastFeedback.clear();
    LastOperation.reset();
    PendingFields.clear();
}

// The result stops at 0 even when the continued record holds more attempts than the limit: 4
// attempts with a limit of 3 leave 0, not -1, which would mean no limit.
int TTaskSession::AttemptsLeft() const {
    if (Current.AttemptLimit <= 0)
        return -1;
    return std::max(0, Current.AttemptLimit - AttemptsUsed());
}

// One solved attempt is enough, including one taken over from the result file; a later failed
// attempt does not take it back.
bool TTaskSession::Solved() const {
    for (const TAttempt& a : Record.Attempts)
        if (a.Solved)
            return true;
    return false;
}

TTaskSession::TCheckReport TTaskSession::Check(const TModelState& m, std::time_t now) {
    TCheckReport report;
    if (LessonMode != TLessonMode::Learning)
        return report;
    // Exhausted attempts return before the model is judged, so neither the record nor the pending
    // fields change.
    if (AttemptsLeft() == 0) {
        report.Feedback = "Du hast keine Versuche mehr. Die Lehrkraft sieht deine Ergebnisse.";
        LastFeedback = report.Feedback;
        return report;
    }
    report.Outcome = CheckSolution(Current, m);
    TAttempt a;
    a.No = AttemptsUsed() + 1;
    a.Time = FormatResultTime(now);
    a.Solved = report.Outcome.Solved;
    a.Goal = report.Outcome.Goal;
    if (report.Outcome.Mistake != nullptr)
        a.Mistake = MistakeName(*report.Outcome.Mistake);
    a.Feedback = report.Outcome.Feedback;
    // Line breaks are flattened in the recorded copy only; the learner's report takes the
    // outcome's own text.
    for (char& c : a.Feedback)
        if (c == '\n')
            c = ' ';
    a.Model = m;
    // The collected fields go to this attempt alone; the list is emptied so that the next attempt
    // starts without them.
    a.Extra = std::move(PendingFields);
    PendingFields.clear();
    Record.Attempts.push_back(std::move(a));

    report.Feedback = report.Outcome.Feedback;
    // Counted after the attempt was added, so it already includes this one: the third failure with
    // a limit of 3 gives 0 and the sentence about the last attempt. Without a limit the value is
    // -1 and nothing is added.
    const int left = AttemptsLeft();
    if (!report.Outcome.Solved && left >= 0)
        report.Feedback += left == 0   ? "\nDas war dein letzter Versuch."
                           : left == 1 ? "\nDu hast noch einen Versuch."
                                       : "\nDu hast noch " + std::to_string(left) + " Versuche.";
    LastFeedback = report.Feedback;

    try {
        std::error_code ec;
        std::filesystem::create_directories(ResultFile.parent_path(), ec);
        SaveResultFile(ResultFile, Record);
    } catch (const TRtlError& e) {
        report.SaveError = e.what();
    }
    return report;
}

void TTaskSession::AddResultField(const std::string& name, const std::string& value) {
    // Names are refused silently. The test for "Ende" is on the beginning, so longer names
    // starting with it are refused too.
    if (LessonMode != TLessonMode::Learning || name.empty() ||
        name.find_first_of(": \t\r\n") != std::string::npos || name == "Versuch" ||
        name == "Zeit" || name == "Ergebnis" || name == "Ziel" || name == "Fehler" ||
        name == "R\u00FCckmeldung" || name == "Modell" || name.rfind("Ende", 0) == 0)
        return;
    PendingFields.emplace_back(name, value);
}

void TTaskSession::BeginAuthoring(const TModelState& start, const TOptionTable& options) {
    // Clears the learner's record, paths and pending fields before the draft is filled; calling it
    // later would wipe the new start.
    End();
    Current.Start = start;
    Current.Options = options;
    LessonMode = TLessonMode::Authoring;
}

void TTaskSession::NoteOperation(const TModelState& before, const TRecordedOperation& op) {
    if (LessonMode != TLessonMode::Authoring)
        return;
    // An operation run from any other model also drops the remembered one, since the model now
    // results from more than a single operation on the start.
    if (SameStructure(Current.Start, before))
        LastOperation = op;
    else
        LastOperation.reset();
}

bool TTaskSession::AddGoal(const TModelState& m, const TGoalChoice& c) {
    // A goal needs the model or at least one property, and the number of goals is capped at
    // MaxGoals.
    if (LessonMode != TLessonMode::Authoring || (!c.UseModel && c.Properties.empty()) ||
        Current.Goals.size() >= static_cast<std::size_t>(MaxGoals))
        return false;
    TTaskGoal g;
    if (c.UseModel)
        g.Model = m;
    g.Properties = c.Properties;
    g.Properties.resize(std::min<std::size_t>(g.Properties.size(), MaxProperties));
    // The operation counts only when it alone leads from the start to this model.
    if (LastOperation &&
        SameStructure(RunOnStart(Current, *LastOperation, OperationItem(LastOperation->Id).Routine),
                      m))
        g.Operation = LastOperation;
    Current.Goals.push_back(std::move(g));
    return true;
}

void TTaskSession::ApplySettings(const TTaskSettingsChoice& c) {
    Current.Title = c.Title;
    Current.Text = c.Text;
    if (Current.Text.size() > static_cast<std::size_t>(MaxTaskTextLines))
        Current.Text.resize(MaxTaskTextLines);
    Current.OperationsOnly = c.OperationsOnly;
    Current.UndoAllowed = c.UndoAllowed;
    // A negative limit becomes 0, which AttemptsLeft reads as no limit.
    Current.AttemptLimit = std::clamp(c.AttemptLimit, 0, MaxAttemptLimit);
    Current.Feedback = c.Feedback;
    Current.ResultFolder = c.ResultFolder;
}

TTaskSettingsChoice TTaskSession::Settings() const {
    // The values are matched to the fields of TTaskSettingsChoice by position, so both orders must
    // stay the same; two swapped bools would still compile.
    return {Current.Title,        Current.Text,     Current.OperationsOnly, Current.UndoAllowed,
            Current.AttemptLimit, Current.Feedback, Current.ResultFolder};
}
