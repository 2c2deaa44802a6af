/*
 * Compares pairs of small models and checks the German sentences made from the result.
 * CompareStructure runs once for each case, and its result feeds both MarksSummary, which gives
 * the verdict on pointers, links, contents and lost components, and FirstDifferenceText, which
 * describes a single difference. RefText, the wording for one reference, has a test of its own.
 */
#include "model/StructureText.h"

#include "model/StructureFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace StructureFixtures;

// Works on its own copy of the model, so the argument stays as it was. The case using it expects
// the pointer to be called by its number, "Zeiger 4".
TModelState Named(TModelState m) {
    m.PointerName(4) = "";
    return m;
}

// Expected stands before Actual, the order the comparison and both text functions take. Swapped,
// "erwartet" and "bei dir" would trade places.
struct TTextCase {
    const char* Name;
    TModelState Expected;
    TModelState Actual;
    const char* Summary;
    const char* First;
};

// Pointer 1 (Anfang) is at A and pointer 2 (Ende) at C. Aktuell gets no target here and stays as
// ResetModel leaves it.
const TModelState ABC = List({{1, "A", 2}, {2, "B", 3}, {3, "C", N}}, {1, 3});
// S2 is the left link, as the expected text "Links" shows: 50 has 70 at S1 and 30 at S2, and 20
// hangs at S2 of 30.
const TModelState Search =
    Tree({{1, "50", 2, 3}, {2, "70", N, N}, {3, "30", N, 4}, {4, "20", N, N}}, 1);

// "equal" uses cells 5 to 7 against 1 to 3, so neither cell numbers nor places may count. The
// shared component shows that equal content is not enough: two pointers to one cell differ from
// two pointers to two cells with A.
std::vector<TTextCase> TextCases() {
    return {
        {"equal", ABC, List({{5, "A", 6}, {6, "B", 7}, {7, "C", N}}, {5, 7}),
         "Alles richtig: Zeiger, Links, Inhalte und verlorene Komponenten stimmen.", ""},
        {"a cell left out and lost", ABC, List({{1, "A", 3}, {2, "B", 3}, {3, "C", N}}, {1, 3}),
         "Anfang richtig, Ende richtig, Aktuell richtig, Komponente mit A: Next falsch (erwartet "
         "Komponente mit B), Komponente mit B: bei dir verloren, verlorene Komponenten falsch "
         "(erwartet: keine; bei dir: B).",
         "Von Anfang aus erwartet: A → B → C. Bei dir: A → C; die Komponente mit B ist "
         "verloren."},
        {"the last link undefined", ABC, List({{1, "A", 2}, {2, "B", 3}, {3, "C", U}}, {1, 3}),
         "Anfang richtig, Ende richtig, Aktuell richtig, Komponente mit C: Next falsch (erwartet "
         "NIL).",
         "Von Anfang aus erwartet: A → B → C. Bei dir: A → B → C → undefiniert."},
        {"a cycle for a list", ABC, List({{1, "A", 2}, {2, "B", 3}, {3, "C", 1}}, {1, 3}),
         "Anfang richtig, Ende richtig, Aktuell richtig, Komponente mit C: Next falsch (erwartet "
         "NIL).",
         "Von Anfang aus erwartet: A → B → C. Bei dir: A → B → C → wieder A."},
        {"the tree's left link and a content", Search,
         Tree({{1, "50", 2, 3}, {2, "70", N, N}, {3, "31", N, N}, {4, "20", N, N}}, 1),
         "Baum richtig, Komponente mit 30: Inhalt falsch (bei dir 31) und Links falsch (erwartet "
         "Komponente mit 20), Komponente mit 20: bei dir verloren, verlorene Komponenten falsch "
         "(erwartet: keine; bei dir: 20).",
         "Von Baum aus über Links: erwartet Inhalt 30, bei dir 31; die Komponente mit 20 ist "
         "verloren."},
        {"a shared component against a copy", List({{1, "A", N}}, {1, 1}),
         List({{1, "A", N}, {2, "A", N}}, {1, 2}),
         "Anfang richtig, Ende falsch (erwartet Komponente mit A), Aktuell richtig.",
         "Von Ende aus: erwartet die schon erreichte Komponente mit A, bei dir eine neue "
         "Komponente 2."},
        {"an unnamed pointer in use", ABC,
         Named(List({{1, "A", 2}, {2, "B", 3}, {3, "C", N}}, {1, 3, U, N})),
         "Anfang richtig, Ende richtig, Aktuell richtig, Zeiger 4 falsch (erwartet nicht in "
         "Gebrauch).",
         "Zeiger 4: erwartet nicht in Gebrauch, bei dir in Gebrauch."},
    };
}

TEST(StructureText, SummaryAndFirstDifference) {
    for (const TTextCase& c : TextCases()) {
        SCOPED_TRACE(c.Name);
        const TStructureComparison r = CompareStructure(c.Expected, c.Actual);
        EXPECT_EQ(MarksSummary(c.Expected, c.Actual, r), c.Summary);
        EXPECT_EQ(FirstDifferenceText(c.Expected, c.Actual, r), c.First);
    }
}

// Cells 1 and 2 both hold A, so the content would not tell them apart and the number is used.
// Content is Windows-1252 in the model and UTF-8 in the text: the byte E4 comes out as ä.
TEST(StructureText, RefTextNamesAComponentByItsContentWhereThatIsClear) {
    const TModelState m = List({{1, "A", 2}, {2, "A", 3}, {3, "", N}, {4, "\xE4", N}}, {1});
    EXPECT_EQ(RefText(m, 1), "Komponente 1");
    EXPECT_EQ(RefText(m, 3), "Komponente 3");
    EXPECT_EQ(RefText(m, 4), "Komponente mit ä");
    EXPECT_EQ(RefText(m, N), "NIL");
    EXPECT_EQ(RefText(m, U), "undefiniert");
}

} // namespace
