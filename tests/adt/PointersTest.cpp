/*
 * Checks the primitives that copy and write tree pointers, and the table of operation items when
 * it is given no usable pointer number. Reading a subtree hands back a new pointer value, and a
 * write through a pointer without a component has to leave the model as it was. Both tests compare
 * the described model before and after, so a stray write shows up outside the cells a test names
 * too.
 */
#include "AdtFixtures.h"
#include "testsupport/ModelCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(PointersTest, PrimitivesCopyAndWriteOnlyWhatTheyName) {
    TModelState m = TreeModel({{1, "a", 2, RefNil}, {2, "b", RefNil, RefNil}}, 1);
    TPointerVar p = m.Pointer(1);
    p.X = 77;
    const TPointerVar left = LinkerTeilbaum(m, p);
    EXPECT_EQ(left.Target, 2);
    EXPECT_EQ(left.X, 77); // a copy: everything but the target stays
    TPointerVar none = p;
    none.Target = RefUndefined;
    EXPECT_EQ(RechterTeilbaum(m, none).Target, RefUndefined);
    EXPECT_TRUE(IstUndefiniert(none));
    EXPECT_FALSE(IstNil(none));

    SetzeRechts(m, p, none); // undefined is copied as it is
    EXPECT_EQ(m.Successor(1, 1), RefUndefined);
    // Fourteen letters go in and ten stay: contents are cut, not refused.
    SetzeInhalt(m, p, "abcdefghijklmn");
    EXPECT_EQ(m.Component(1).Content.Str(), "abcdefghij");
    const TModelState before = m;
    SetzeLinks(m, none, p);
    SetzeInhalt(m, none, "x");
    EXPECT_EQ(Describe(m), Describe(before));
}

// The routines that work on the operated pointer read and write no pointer outside 1..6.
TEST(PointersTest, OperatedPointerItemsDoNothingWithoutAPointerNumber) {
    // These items work on fixed pointers, not on op, so they may change the model whatever number
    // they get.
    const char* const fixedItems[] = {"ListeLeer1",    "Suchen2",    "Einfgen1",   "Lschen2",
                                      "SchlangeLeer1", "HoleRaus1",  "FgeEin1",    "LiesKopf1",
                                      "StapelLeer1",   "ZieheRaus1", "LegeDrauf1", "LiesTop1"};
    TModelState start = TreeModel({{1, "7", 2, 3}, {2, "3", RefNil, RefNil}, {3, "10", 1, 1}}, 1);
    // With each pointer on component 1, a routine that fell back to a real pointer would find
    // something to work on.
    for (int i = 1; i <= PointerCount; ++i)
        start.Pointer(i).Target = 1;
    for (const TOperationItem& item : OperationItems) {
        bool fixed = false;
        for (const char* f : fixedItems)
            fixed = fixed || item.Name == f;
        if (fixed)
            continue;
        for (const int op : {0, 7, -1}) {
            SCOPED_TRACE(std::string(item.Name) + " on " + std::to_string(op));
            TModelState m = start;
            const TOperationResult r = item.Routine(m, op, "5");
            EXPECT_EQ(Describe(m), Describe(start));
            EXPECT_FALSE(r.Truth);
            EXPECT_TRUE(r.Content.Empty());
            EXPECT_TRUE(r.Output.empty());
            EXPECT_FALSE(r.Arrange.has_value());
        }
    }
}

} // namespace
