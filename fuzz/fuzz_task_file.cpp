// Feeds arbitrary bytes to the task file reader: it must either read a whole task or stop with the
// run-time error, leave the task it was given untouched then, and never hand on a task that
// "Prüfen" cannot judge. A task it read is written back and read again the same, and its start
// model is checked against it, which runs every named mistake of its goals on that start.
#include "formats/TaskFile.h"
#include "model/History.h"
#include "rtl/RtlError.h"
#include "task/TaskCheck.h"
#include "testsupport/ModelCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TTask task;
    task.Title = "unber\u00FChrt";
    TLineReader in(bytes);
    try {
        ReadTaskFile(in, "fuzz.zga", task);
    } catch (const TRtlError&) {
        Require(task.Title == "unber\u00FChrt" && task.Goals.empty());
        return 0;
    }
    Require(IsUsableModel(task.Start));
    Require(!task.Goals.empty());
    for (const TTaskGoal& g : task.Goals) {
        Require(g.Model || !g.Properties.empty());
        if (g.Model)
            Require(IsUsableModel(*g.Model));
    }
    Require(task.AttemptLimit >= 0 && task.AttemptLimit <= MaxAttemptLimit);

    TLineWriter out;
    WriteTaskFile(out, task);
    TLineReader back(out.Text());
    TTask again;
    ReadTaskFile(back, "fuzz.zga", again);
    // The writing blanks control bytes, so from the second writing on the file stays the same.
    Require(!StatesDiffer(task.Start, again.Start) && again.Goals.size() == task.Goals.size());
    TLineWriter second;
    WriteTaskFile(second, again);
    Require(second.Text() == out.Text());

    const TCheckOutcome o = CheckSolution(task, task.Start);
    Require(!o.Feedback.empty());
    Require(!o.Solved || (o.Goal >= 1 && o.Goal <= static_cast<int>(task.Goals.size())));
    return 0;
}
