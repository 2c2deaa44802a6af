/*
 * Runs the operations on random models with cycles and shared cells, which hand-written
 * expectations would hardly reach. One test chains twelve random items on a model and asks
 * ModelFault after each step; the other runs LoescheBaum and Preorder next to naive recursions and
 * demands equal results. Both draw from std::mt19937 with a fixed seed and take remainders instead
 * of using a library distribution, so a failing round can be run again.
 */
#include "AdtFixtures.h"
#include "adt/Traversal.h"
#include "adt/Tree.h"
#include "testsupport/ModelCheck.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The plain walks the optimised deletion and traversals must agree with: every path of at most
// MaxLinks links, nothing remembered.
void PlainLoescheBaum(TModelState& m, TPointerVar& p, int depth) {
    // Depth counts links from the start, so a component exactly MaxLinks links away is still
    // handled; the bound is what ends the recursion on a cycle.
    if (!PointsToComponent(p) || depth > MaxLinks)
        return;
    if (!LinksLeer(m, p)) {
        TPointerVar q = LinkerTeilbaum(m, p);
        PlainLoescheBaum(m, q, depth + 1);
        // Deleting a leaf sets q to nil, but q is a copy: without this write-back p would keep an
        // undefined left link and would not count as a leaf below.
        SetzeLinks(m, p, q);
    }
    if (!RechtsLeer(m, p)) {
        TPointerVar q = RechterTeilbaum(m, p);
        PlainLoescheBaum(m, q, depth + 1);
        SetzeRechts(m, p, q);
    }
    LoescheBlatt(m, p);
}

void PlainPreorder(const TModelState& m, TPointerVar p, std::string& out, int depth) {
    if (!PointsToComponent(p) || depth > MaxLinks || out.size() >= OutputLength)
        return;
    if (!out.empty())
        out += " | ";
    out += Inhalt(m, p).Str();
    // Cuts in the middle of a content if need be, so that the text is a prefix of the unlimited
    // output.
    out.resize(std::min(out.size(), OutputLength));
    PlainPreorder(m, LinkerTeilbaum(m, p), out, depth + 1);
    PlainPreorder(m, RechterTeilbaum(m, p), out, depth + 1);
}

// Models small enough for the plain walks: contents mostly empty, so the output stays short and
// the walks really go round the cycles.
TModelState SmallCyclicModel(std::mt19937& g) {
    TModelState m = BuildModel([&](int n) { return static_cast<int>(g() % unsigned(n)); });
    // The random draw happens just for cells in use, and about two out of three of those lose
    // their content.
    for (TComponentCell& c : m.Components)
        if (c.InUse != 0 && g() % 3 != 0)
            c.Content = "";
    return m;
}

TEST(RandomModelTest, EveryOperationEndsAndLeavesAValidModel) {
    std::mt19937 g(20261221);
    auto next = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
    const auto& items = OperationItems;
    for (int round = 0; round < 3000; ++round) {
        TModelState m = BuildModel(next);
        for (int step = 0; step < 12; ++step) {
            const TOperationItem& item = items[static_cast<std::size_t>(next(int(items.size())))];
            const int op = next(8); // 0 and 7 are no pointer numbers
            const char* text = SampleTexts()[static_cast<std::size_t>(next(12))];
            const TModelState before = m;
            const TOperationResult r = item.Routine(m, op, text);
            const std::string fault = ModelFault(before, m);
            ASSERT_EQ(fault, "") << item.Name << " on pointer " << op << " with '" << text
                                 << "', round " << round << " step " << step;
            ASSERT_LE(r.Output.size(), OutputLength);
            if (r.Arrange) {
                ASSERT_TRUE(IsReference(r.Arrange->Target)) << item.Name;
            }
        }
    }
}

TEST(RandomModelTest, RememberedWalksAgreeWithThePlainOnes) {
    std::mt19937 g(8);
    for (int round = 0; round < 60; ++round) {
        const TModelState start = SmallCyclicModel(g);
        for (int op = 1; op <= PointerCount; ++op) {
            TModelState fast = start;
            TModelState plain = start;
            LoescheBaum(fast, fast.Pointer(op));
            PlainLoescheBaum(plain, plain.Pointer(op), 0);
            ASSERT_EQ(Describe(fast), Describe(plain)) << "round " << round << " pointer " << op;
            std::string a;
            std::string b;
            Preorder(start, start.Pointer(op), a);
            PlainPreorder(start, start.Pointer(op), b, 0);
            ASSERT_EQ(a, b) << "round " << round << " pointer " << op;
        }
    }
}

} // namespace
