// Feeds arbitrary bytes to the model file reader: it must either read them or stop with the
// run-time error, and never leave a reference, kind or text the rest of the program cannot use.
#include "formats/ModelFile.h"
#include "model/History.h"
#include "rtl/RtlError.h"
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
    TModelState model;
    model.Kind = skGeneralList;
    ResetModel(model);
    TOptionTable options{};
    TLineReader in(std::string(reinterpret_cast<const char*>(data), size));
    bool complete = true;
    try {
        ReadModelFile(in, model, options);
    } catch (const TRtlError&) {
        complete = false;
    }
    Require(IsUsableModel(model));
    for (const TOptionEntry& e : options)
        Require(e.Caption.Length <= CaptionLength && e.Allowed <= 1);

    // Whatever was read completely is written back and read again unchanged.
    if (complete) {
        TLineWriter out;
        WriteModelFile(out, model, options);
        TModelState again;
        again.Kind = skGeneralList;
        ResetModel(again);
        TOptionTable optionsAgain{};
        TLineReader back(out.Text());
        ReadModelFile(back, again, optionsAgain);
        Require(!StatesDiffer(model, again));
    }
    return 0;
}
