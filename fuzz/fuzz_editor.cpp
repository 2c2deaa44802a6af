// Runs the bytes as a sequence of gestures and commands on the editor core (see
// testsupport/EditorScript.h) and stops at the first step that breaks a rule.
#include "testsupport/EditorScript.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t pos = 0;
    TEditorScript script(
        [&]() -> unsigned {
            // Two bytes a choice, so that positions and texts get their whole range.
            unsigned v = 0;
            for (int k = 0; k < 2; ++k)
                v = v << 8 | (pos < size ? data[pos++] : 0u);
            return v;
        },
        ScratchFolder() / ("fuzz_editor-" + std::to_string(::getpid()) + ".zgr"));
    while (pos < size) {
        std::string broken = script.Step();
        if (broken.empty())
            broken = script.Check();
        if (!broken.empty()) {
            std::fprintf(stderr, "%s: %s\n", script.LastStep.c_str(), broken.c_str());
            std::abort();
        }
    }
    return 0;
}
