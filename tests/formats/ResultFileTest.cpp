/*
 * Checks the result files that record a learner's attempts at a task, and the overview made from a
 * folder of them. A sample record is written and read back field by field, and file names are
 * built from task and learner. The folder tests then save such records next to broken and foreign
 * files, read the folder into rows and rejections, and turn the rows into CSV text.
 */
#include "formats/ResultFile.h"

#include "formats/TaskFile.h"
#include "model/History.h"
#include "rtl/RtlError.h"
#include "task/TaskFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Builds one failed attempt with a mistake and an extra field, and a second, solved one without
// them, so both forms pass through the writer.
TResultRecord Sample(const std::string& learner) {
    TResultRecord r;
    r.Learner = learner;
    r.TaskFile = "liste.zga";
    r.TaskTitle = "Einf\u00FCgen";
    TAttempt a;
    a.No = 1;
    a.Time = "2026-12-21 17:40:05";
    a.Feedback = "Leider noch nicht richtig. Von Anfang aus erwartet: A \u2192 B.";
    a.Mistake = "Einfgen1/NachfolgerNichtGesichert";
    a.Model = ListABC(1);
    a.Extra = {{"Vorhersage", "A \u2192 B"}};
    r.Attempts.push_back(a);
    // Copies the first attempt, so whatever must not carry over has to be reset below.
    TAttempt b = a;
    b.No = 2;
    b.Solved = true;
    b.Goal = 1;
    b.Mistake.clear();
    b.Extra.clear();
    b.Model = ListABC(2);
    r.Attempts.push_back(b);
    return r;
}

class ResultFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("vostrel-results-" + std::to_string(::getpid()));
        // A run that broke off may have left a folder under the same process id, and its files
        // would turn up as extra rows.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    void Put(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the CR LF pairs exactly as the test spells them on any platform.
        std::ofstream(Dir / name, std::ios::binary) << bytes;
    }
    fs::path Dir;
};

TEST(ResultFile, RecordReadsBackWithFieldsItDoesNotKnow) {
    const TResultRecord r = Sample("Anna");
    TLineWriter out;
    WriteResultFile(out, r);
    TLineReader in(out.Text());
    TResultRecord back;
    ReadResultFile(in, "x.zge", back);
    EXPECT_EQ(back.Learner, "Anna");
    EXPECT_EQ(back.TaskFile, r.TaskFile);
    EXPECT_EQ(back.TaskTitle, r.TaskTitle);
    // Must stop the test on a mismatch, because the loop indexes both lists up to 2.
    ASSERT_EQ(back.Attempts.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const TAttempt& a = r.Attempts[k];
        const TAttempt& b = back.Attempts[k];
        EXPECT_EQ(b.No, a.No);
        EXPECT_EQ(b.Time, a.Time);
        EXPECT_EQ(b.Solved, a.Solved);
        EXPECT_EQ(b.Goal, a.Goal);
        EXPECT_EQ(b.Mistake, a.Mistake);
        EXPECT_EQ(b.Feedback, a.Feedback);
        // "Vorhersage" has no member of its own in the attempt; it has to survive as a name and
        // value pair.
        EXPECT_EQ(b.Extra, a.Extra);
        EXPECT_FALSE(StatesDiffer(b.Model, a.Model));
    }
}

TEST(ResultFile, FileNamesAreSafeAndDistinct) {
    EXPECT_EQ(ResultFileName("Liste 1.zga", "J\u00FCrgen M\u00FCller"),
              "Liste_1_Juergen_Mueller.zge");
    // A run of characters that are not allowed shrinks to one underscore, so "../../etc/passwd"
    // becomes "_etc_passwd" and no path separator is left. The other underscore separates task and
    // learner.
    EXPECT_EQ(ResultFileName("a.zga", "../../etc/passwd"), "a__etc_passwd.zge");
    EXPECT_EQ(ResultFileName("a.zga", "Anna", 2), "a_Anna_2.zge");
    EXPECT_EQ(ResultFileName("a.zga", "\u00C5se \u4E2D"), "a__se_.zge");
}

TEST_F(ResultFolderTest, RowsAndRejectedFilesAndCsv) {
    SaveResultFile(Dir / ResultFileName("liste.zga", "Anna"), Sample("Anna"));
    // Holds an equals sign, a semicolon and quotes to exercise the CSV escaping further down.
    TResultRecord ben = Sample("=Ben; \"B\"");
    ben.Attempts.pop_back();
    SaveResultFile(Dir / ResultFileName("liste.zga", "Ben"), ben);
    Put("kaputt.zge", "Vostrel-Ergebnis\r\nVersion: 1\r\nName: X\r\n");
    Put("fremd.txt", "hallo");
    // Task files and subfolders are passed over silently, whereas any other foreign file, like the
    // one above, is listed as rejected.
    Put("liste.zga", "wird \u00FCbergangen");
    fs::create_directory(Dir / "unterordner");

    const TResultFolder f = ReadResultFolder(Dir);
    ASSERT_EQ(f.Rows.size(), 2u);
    EXPECT_EQ(f.Rows[0].Learner, "Anna");
    EXPECT_EQ(f.Rows[0].Attempts, 2);
    EXPECT_TRUE(f.Rows[0].Solved);
    EXPECT_EQ(f.Rows[0].SolvedAt, 2);
    EXPECT_EQ(f.Rows[1].Attempts, 1);
    EXPECT_FALSE(f.Rows[1].Solved);
    EXPECT_EQ(f.Rows[1].LastMistake, "Einfgen1/NachfolgerNichtGesichert");
    ASSERT_EQ(f.Rejected.size(), 2u);
    // "kaputt.zge" was put there first, so this order comes from sorting by name.
    EXPECT_EQ(f.Rejected[0].FileName, "fremd.txt");
    EXPECT_NE(f.Rejected[0].Reason.find("keine Ergebnisdatei"), std::string::npos);
    EXPECT_EQ(f.Rejected[1].FileName, "kaputt.zge");
    EXPECT_NE(f.Rejected[1].Reason.find("Zeile 3"), std::string::npos) << f.Rejected[1].Reason;

    // The text opens with a UTF-8 byte order mark. Ben's name gets an apostrophe in front, so a
    // spreadsheet does not take it for a formula; then the field is quoted for its semicolon and
    // the inner quotes are doubled. His solved-at column stays empty, and so does Anna's mistake,
    // since her last attempt has none.
    EXPECT_EQ(ResultRowsCsv(f.Rows),
              "\xEF\xBB\xBFName;Aufgabe;Titel;Versuche;Gel\u00F6st;Gel\u00F6st im Versuch;"
              "Letzter Fehler;Letzte Zeit;Datei\r\n"
              "Anna;liste.zga;Einf\u00FCgen;2;ja;2;;2026-12-21 17:40:05;liste_Anna.zge\r\n"
              "\"'=Ben; \"\"B\"\"\";liste.zga;Einf\u00FCgen;1;nein;;"
              "Einfgen1/NachfolgerNichtGesichert;2026-12-21 17:40:05;liste_Ben.zge\r\n");
}

// A missing folder must be an error; an empty result would look like a folder without any work
// handed in.
TEST_F(ResultFolderTest, MissingFolderThrows) {
    EXPECT_THROW(ReadResultFolder(Dir / "gibt-es-nicht"), TRtlError);
}

} // namespace
