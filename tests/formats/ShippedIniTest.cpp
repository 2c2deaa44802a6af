// The options file delivered with the program. Regenerate it after changing the table below with
//   tests_formats --gtest_also_run_disabled_tests --gtest_filter='*RegenerateShippedFile'
#include "formats/OptionsFile.h"
#include "rtl/Cp1252.h"
#include "rtl/TextFile.h"
#include "settings/Password.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::filesystem::path ShippedFile =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / OptionsFileName;

// Every option that means something, with its shipped caption (UTF-8 here): the governed menu
// item's caption where it fits in 20 characters, else a short form; the check-box caption for
// groups and kinds. Sorted insertion (60, 61) ships switched off.
const std::vector<std::pair<int, const char*>> ShippedCaptions = {
    {0, "Standard-Operationen"},
    {1, "Baum leer?"},
    {2, "Lies Wurzel"},
    {3, "Hole linken Teilbaum"},
    {4, "Hole rechten Teilb."},
    {5, "Belege Wurzelinhalt"},
    {6, "Erzeuge Blatt"},
    {7, "Links leer?"},
    {8, "Rechts leer?"},
    {9, "Ist Blatt?"},
    {10, "Lösche Blatt"},
    {11, "Lösche Baum"},
    {12, "Ers. d. li. Teilbaum"},
    {13, "Ers. d. re. Teilbaum"},
    {20, "Suchbaum-Operationen"},
    {21, "Suchen"},
    {22, "Einfügen"},
    {23, "Löschen"},
    {30, "Ausgabe-Operationen"},
    {31, "Preorder-Ausgabe"},
    {32, "Inorder-Ausgabe"},
    {33, "Postorder-Ausgabe"},
    {40, "AVL-Baum-Operationen"},
    {41, "Linksrotation"},
    {42, "Rechtsrotation"},
    {50, "Listen-Operationen"},
    {51, "Liste Leer?"},
    {52, "Hole Nachfolger"},
    {53, "Lies Inhalt"},
    {54, "Belege Inhalt"},
    {55, "Suchen"},
    {56, "Einfügen"},
    {57, "Löschen"},
    {60, "Suchliste-Operation"},
    {61, "Sortiert Einfügen"},
    {70, "Schlange-Operationen"},
    {71, "Schlange Leer?"},
    {72, "Hole Raus"},
    {73, "Füge Ein"},
    {74, "Lies Kopf"},
    {80, "Stapel-Operationen"},
    {81, "Stapel Leer?"},
    {82, "Ziehe Raus"},
    {83, "Lege Drauf"},
    {84, "Lies Top"},
    {90, "ADT Baum"},
    {91, "ADT Liste"},
    {92, "ADT Schlange"},
    {93, "ADT Stapel"},
    {94, "Schrittweise Abläufe"},
    {95, "Vorhersage"},
};

bool ShippedOn(int n) {
    return n != Opt::SearchListGroup && n != Opt::SortEinfuegen && n != Opt::Vorhersage;
}

std::string ShippedBytes() {
    TSettings s;
    for (const auto& [n, caption] : ShippedCaptions) {
        std::string padded = Utf8ToCp1252(caption);
        EXPECT_LE(padded.size(), CaptionLength) << caption;
        padded.resize(CaptionLength, ' ');
        s.Options[n].Caption.Assign(padded);
        s.Options[n].Allowed = ShippedOn(n) ? 1 : 0;
    }
    // The writer stores a digest; the shipped file has the empty password in plain form instead.
    s.Password = "$argon2id$";
    TLineWriter out;
    WriteOptions(out, s);
    return out.Text().substr(s.Password.size());
}

TEST(ShippedOptionsFile, IsTheDefaultTable) {
    EXPECT_EQ(ReadFileBytes(ShippedFile), ShippedBytes());
}

TEST(ShippedOptionsFile, Properties) {
    const std::string bytes = ReadFileBytes(ShippedFile);
    ASSERT_TRUE(bytes.starts_with("\r\n")); // empty password line
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_EQ(bytes[i - 1], '\r') << "lone LF at " << i;
        }
    }
    EXPECT_NE(bytes.find("L\xF6sche Blatt"), std::string::npos); // one byte per umlaut
    EXPECT_EQ(bytes.find('\xC3'), std::string::npos);            // no UTF-8

    TSettings s;
    ReadOptionsFile(ShippedFile, s);
    EXPECT_EQ(s.Password, "");
    EXPECT_TRUE(CheckPassword(s, ""));
    EXPECT_FALSE(CheckPassword(s, "x"));
    std::vector<bool> named(OptionCount, false);
    for (const auto& [n, caption] : ShippedCaptions) {
        named[n] = true;
        EXPECT_EQ(s.Options[n].Allowed, ShippedOn(n) ? 1 : 0) << n;
        EXPECT_EQ(s.Options[n].Caption.Length, CaptionLength) << n;
        EXPECT_NE(s.Options[n].Caption.View()[0], ' ') << n;
    }
    for (int n = 0; n < OptionCount; ++n) {
        if (!named[n]) {
            EXPECT_EQ(s.Options[n], TOptionEntry{}) << n;
        }
    }
}

TEST(ShippedOptionsFile, DISABLED_RegenerateShippedFile) {
    WriteFileAtomic(ShippedFile, ShippedBytes());
}

} // namespace
