#pragma once

#include "model/ModelState.h"
#include "rtl/TextFile.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The result file ".zge": what one learner did with one task, every "Prüfen" an attempt with its
// time, result, feedback and final model. UTF-8, named fields, versioned like the task file.
// Fields this version does not know are kept with their attempt and written back, so a later
// program may add its own (a prediction, say) without losing them here.
inline constexpr const char* ResultFileExtension = "zge";
inline constexpr int ResultFileVersion = 1;

struct TAttempt {
    int No = 1;
    std::string Time; // "2026-12-21 17:40:05", local time
    bool Solved = false;
    int Goal = 0;         // the goal it matched, 1-based; 0 none
    std::string Mistake;  // "Operation/Schlüssel" of a named mistake, or empty
    std::string Feedback; // what the learner was told, one line
    TModelState Model;    // the learner's model at that moment
    std::vector<std::pair<std::string, std::string>> Extra; // further named fields, in order
};

struct TResultRecord {
    std::string Learner;
    std::string TaskFile; // the task file's name, without folder
    std::string TaskTitle;
    std::vector<TAttempt> Attempts;
};

void WriteResultFile(TLineWriter& out, const TResultRecord& r);
// Throws a TRtlError naming fileName and the line; r is written only when all was read.
void ReadResultFile(TLineReader& in, const std::string& fileName, TResultRecord& r);

// Atomically: an interrupted or failed write leaves the previous file whole.
void SaveResultFile(const std::filesystem::path& path, const TResultRecord& r);
void LoadResultFile(const std::filesystem::path& path, TResultRecord& r);

// "2026-12-21 17:40:05" in local time.
std::string FormatResultTime(std::time_t t);

// The file name for a learner's results of a task: the task's name and the learner's, reduced to
// letters, digits, "-" and "_", then ".zge". suffix > 1 adds "_2", "_3", ... for a second learner
// whose name reduces to the same.
std::string ResultFileName(const std::string& taskFile, const std::string& learner, int suffix = 1);

// One row of the class overview: one result file.
struct TResultRow {
    std::string Learner;
    std::string TaskFile;
    std::string TaskTitle;
    int Attempts = 0;
    bool Solved = false; // at some attempt
    int SolvedAt = 0;    // the first attempt that solved it, 0 none
    std::string LastTime;
    std::string LastMistake; // of the last attempt
    std::string FileName;
    std::filesystem::path Path;
};

// A file in the folder that is not a readable result, and why (German).
struct TRejectedFile {
    std::string FileName;
    std::string Reason;
};

struct TResultFolder {
    std::vector<TResultRow> Rows;        // by file name
    std::vector<TRejectedFile> Rejected; // by file name
};

// Reads every result file in the folder. Nothing in it is fatal: a bad, foreign or unreadable file
// is listed with its reason; task and model files are passed over in silence. Only a folder that
// cannot be listed at all throws.
TResultFolder ReadResultFolder(const std::filesystem::path& folder);

// The rows as CSV for a German spreadsheet: UTF-8 with a byte order mark, ";" between fields,
// CR LF, a header line. A field that a spreadsheet would take as a formula starts with "'".
std::string ResultRowsCsv(const std::vector<TResultRow>& rows);
