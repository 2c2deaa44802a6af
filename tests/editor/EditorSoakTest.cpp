#include "testsupport/EditorScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Long random runs of gestures and commands on the editor core, checked after every step. The
// number of steps per seed can be raised for a soak: VOSTREL_SOAK_STEPS=500000.
TEST(EditorSoak, EveryStepKeepsTheRules) {
    long steps = 20000;
    if (const char* env = std::getenv("VOSTREL_SOAK_STEPS"))
        steps = std::max(1L, std::atol(env));
    for (const unsigned seed : {1u, 20261221u, 777u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        TEditorScript script([&] { return static_cast<unsigned>(random()); },
                             // Other builds may run this test at the same time: a file each.
                             ScratchFolder() / ("EditorSoak-" + std::to_string(seed) + "-" +
                                                std::to_string(::getpid()) + ".zgr"));
        for (long step = 0; step < steps; ++step) {
            std::string broken = script.Step();
            if (broken.empty())
                broken = script.Check();
            ASSERT_TRUE(broken.empty())
                << "step " << step << " (" << script.LastStep << "): " << broken;
        }
    }
}

} // namespace
