// Reads its input as a model and a sequence of menu operations on it: every operation must end
// (the run's timeout catches a walk that does not) and leave every reference in -1..15, free cells
// cleared and nothing leading into them, as the model routines leave a model.
#include "adt/Traversal.h"
#include "testsupport/ModelCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Bytes in order; past the end every read gives 0, so any input is a model.
struct TInput {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;

    bool More() const { return At < Size; }
    int Next(int n) { return At < Size ? Data[At++] % n : 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput in{data, size};
    TModelState m = BuildModel([&](int n) { return in.Next(n); });
    const auto& items = OperationItems;
    while (in.More()) {
        const TOperationItem& item = items[static_cast<std::size_t>(in.Next(int(items.size())))];
        const int op = in.Next(8);
        const char* text = SampleTexts()[static_cast<std::size_t>(in.Next(12))];
        const TModelState before = m;
        const TOperationResult r = item.Routine(m, op, text);
        const std::string fault = ModelFault(before, m);
        if (!fault.empty() || r.Output.size() > OutputLength ||
            (r.Arrange && !IsReference(r.Arrange->Target))) {
            std::fprintf(stderr, "%.*s on pointer %d with '%s': %s\n",
                         static_cast<int>(item.Name.size()), item.Name.data(), op, text,
                         fault.c_str());
            std::abort();
        }
    }
    return 0;
}
