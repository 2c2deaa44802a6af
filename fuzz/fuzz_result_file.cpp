// Feeds arbitrary bytes to the result file reader, as the overview of a class folder does with
// every file it finds: it reads a whole record or stops with the run-time error, and a record it
// read is written back and read again the same, with the fields it does not know (the writing
// blanks control bytes, so the second writing must equal the first).
#include "formats/ResultFile.h"
#include "model/History.h"
#include "rtl/RtlError.h"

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
    TResultRecord r;
    r.Learner = "unber\u00FChrt";
    TLineReader in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        ReadResultFile(in, "fuzz.zge", r);
    } catch (const TRtlError&) {
        Require(r.Learner == "unber\u00FChrt" && r.Attempts.empty());
        return 0;
    }
    Require(!r.Learner.empty());
    TLineWriter out;
    WriteResultFile(out, r);
    TLineReader back(out.Text());
    TResultRecord again;
    ReadResultFile(back, "fuzz.zge", again);
    Require(again.Learner == r.Learner && again.Attempts.size() == r.Attempts.size());
    for (std::size_t k = 0; k < r.Attempts.size(); ++k)
        Require(!StatesDiffer(r.Attempts[k].Model, again.Attempts[k].Model));
    TLineWriter second;
    WriteResultFile(second, again);
    Require(second.Text() == out.Text());
    (void)ResultRowsCsv({});
    return 0;
}
