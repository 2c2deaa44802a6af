/*
 * Pins down the options file from a single line up to files on disk. A line holds a padded
 * caption, a number and a flag after an equals sign; the first tests apply such lines to a marked
 * table and format entries back into them. The next ones send whole texts through TLineReader and
 * TLineWriter, where the first line is the password and the rest change the table in file order.
 * The last group repeats this in a temporary folder and checks which errors come out and that a
 * failed read or write leaves settings and existing files as they were.
 */
#include "formats/OptionsFile.h"
#include "rtl/RtlError.h"
#include "settings/Password.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Works in bytes of the one-byte code page, so an umlaut counts as one column. A caption longer
// than CaptionLength would be cut here, not only filled up.
std::string Padded(std::string_view caption) {
    std::string s(caption);
    s.resize(CaptionLength, ' ');
    return s;
}

// An option line as the options file writes it.
std::string Line(std::string_view caption, int number, bool allowed) {
    // The gap is eight blanks whatever the number's length, so the equals sign moves: it is in
    // column 30 for entry 1, 31 for 21 and 32 for 100. A reader has to look for the sign and
    // cannot count on a fixed column.
    return Padded(caption) + std::string(8, ' ') + std::to_string(number) +
           (allowed ? "= 1" : "= 0");
}

// The caption is stored as given, without padding. Entries read from a line of full width carry 20
// characters, so comparisons with them need Entry(Padded(...), ...).
TOptionEntry Entry(std::string_view caption, bool allowed) {
    TOptionEntry e;
    e.Caption = caption;
    e.Allowed = allowed ? 1 : 0;
    return e;
}

// A table whose every entry is marked, so that an untouched entry shows.
TOptionTable MarkedTable() {
    // A default entry is off and has no caption, so a line that wrongly cleared an entry of a
    // default table would go unnoticed. Here both the flag and the caption would show it.
    TOptionTable t;
    for (auto& e : t)
        e = Entry("unber\xFChrt", true);
    return t;
}

// One line together with the single entry it may change. Allowed and Caption are not looked at
// when Number is -1.
struct TLineCase {
    const char* Name;
    std::string Line;
    int Number; // the entry the line sets; -1 when the line must change nothing
    bool Allowed;
    std::string Caption;
};

// The expected captions show how the padding works out: a line of full width gives 20 characters
// with the blanks kept, while a short line such as "Suchen 21= 1" gives just "Suchen", and "42= 1"
// gives an empty caption.
std::vector<TLineCase> LineCases() {
    // The flag comes from the three characters after the first equals sign and must read as the
    // number 1 to switch the entry on. "=  1xyz" yields "  1" and is on; "= 1= 0" yields " 1=",
    // which is no number, so the entry is off. A bad flag still sets the entry and its caption,
    // whereas a bad or out-of-range number drops the whole line.
    return {
        {"standard on", Line("Baum leer?", 1, true), 1, true, Padded("Baum leer?")},
        {"standard off keeps caption", Line("Baum leer?", 1, false), 1, false,
         Padded("Baum leer?")},
        {"two digits", Line("Suchen", 21, true), 21, true, Padded("Suchen")},
        {"three digits", Line("Letzte", 100, true), 100, true, Padded("Letzte")},
        {"umlaut byte", Line("L\xF6sche Blatt", 10, true), 10, true, Padded("L\xF6sche Blatt")},
        {"lone CR in the caption reads as a blank", Line("Baum\rleer?", 1, true), 1, true,
         Padded("Baum leer?")},
        {"long caption cut to 20", "Ersetze durch linken Teilbaum        12= 1", 12, true,
         "Ersetze durch linken"},
        {"model file spacing", Padded("Lies Top") + std::string(10, ' ') + "84= 1", 84, true,
         Padded("Lies Top")},
        {"flag 2 is off", Padded("X") + "       5= 2", 5, false, Padded("X")},
        {"flag unreadable", Padded("X") + "       5= ja", 5, false, Padded("X")},
        {"flag missing", Padded("X") + "       5=", 5, false, Padded("X")},
        {"flag with trailing blank", Padded("X") + "       5= 1 ", 5, false, Padded("X")},
        {"flag with sign", Padded("X") + "       5=+1", 5, true, Padded("X")},
        {"flag read from three characters only", Padded("X") + "       5=  1xyz", 5, true,
         Padded("X")},
        {"signed number", Padded("X") + "      +5= 1", 5, true, Padded("X")},
        {"first equals sign counts", Padded("X") + "       5= 1= 0", 5, false, Padded("X")},
        {"equals sign in column 2", "5= 1", 5, true, ""},
        {"equals sign in column 3", "42= 1", 42, true, ""},
        {"short line keeps the caption out of the number", "Suchen 21= 1", 21, true, "Suchen"},
        {"equals sign in column 1", "= 1", -1, false, ""},
        {"no equals sign", Padded("Baum leer?") + "        1 1", -1, false, ""},
        {"empty line", "", -1, false, ""},
        {"number above 100", Padded("X") + "     101= 1", -1, false, ""},
        {"negative number", Padded("X") + "      -1= 1", -1, false, ""},
        {"number unreadable", "Suchen1= 1", -1, false, ""},
        {"blank inside number", Padded("X") + "     1 2= 1", -1, false, ""},
        {"only blanks before", Padded("X") + "        = 1", -1, false, ""},
    };
}

TEST(ApplyOptionLine, Cases) {
    for (const TLineCase& c : LineCases()) {
        SCOPED_TRACE(c.Name);
        TOptionTable t = MarkedTable();
        // Kept as the reference for the entries that the line must leave alone.
        const TOptionTable before = t;
        ApplyOptionLine(c.Line, t);
        // Goes over the whole table, so a line that also hits a neighbouring entry fails. With
        // Number -1 no index matches and the complete table must equal the copy.
        for (int n = 0; n < OptionCount; ++n) {
            if (n == c.Number) {
                EXPECT_EQ(t[n].Allowed, c.Allowed ? 1 : 0);
                EXPECT_EQ(t[n].Caption.Str(), c.Caption);
            } else {
                EXPECT_EQ(t[n], before[n]) << "entry " << n;
            }
        }
    }
}

TEST(FormatOptionLine, Layout) {
    // The third argument is the count of blanks between the padded caption and the number, not a
    // field width: 10 caption characters, 10 of padding and 8 of gap put the 1 in column 29.
    EXPECT_EQ(FormatOptionLine(Entry("Baum leer?", true), 1, 8),
              "Baum leer?                  1= 1");
    EXPECT_EQ(FormatOptionLine(Entry("Lineare Liste-Operat", false), 50, 10),
              "Lineare Liste-Operat          50= 0");
    // An empty caption still takes its 20 columns, and a gap of 0 puts the number directly behind
    // them.
    EXPECT_EQ(FormatOptionLine(Entry("", true), 100, 0), std::string(20, ' ') + "100= 1");
    // What it writes reads back as the same entry, padded caption included.
    TOptionTable t;
    ApplyOptionLine(FormatOptionLine(Entry("Suchen", true), 55, 8), t);
    // The entry went in with a 6-character caption and comes back with 20, because the padding
    // written to the line is read as part of the caption.
    EXPECT_EQ(t[55], Entry(Padded("Suchen"), true));
}

// Takes the settings by value and returns the changed copy, so a test can start from filled
// settings and still compare with its original.
TSettings ReadText(const std::string& text, TSettings s = {}) {
    TLineReader in(text);
    ReadOptions(in, s);
    return s;
}

TEST(ReadOptions, PasswordOnlyLeavesEveryOptionOff) {
    // A bare CR at the end of the file ends the line: it is no part of the password.
    for (const char* text : {"geheim", "geheim\r\n", "geheim\r", ""}) {
        const TSettings s = ReadText(text);
        // The std::string makes this a comparison of contents; two const char pointers would be
        // compared by address.
        EXPECT_EQ(s.Password, text == std::string("") ? "" : "geheim");
        EXPECT_EQ(s.Options, TOptionTable{});
    }
}

TEST(ReadOptions, LinesInAnyOrderAndLaterOverridesEarlier) {
    // Entry 90 comes before 1, and 22 is named twice, so the second line must replace both caption
    // and flag. Blank lines and the last line, which has no equals sign, change nothing, and a
    // bare LF ends a line as CR LF does.
    const std::string text = "pw\r\n\r\n" + Line("Neunzig", 90, true) + "\r\n" +
                             Line("Eins", 1, true) + "\r\n" + Line("Erste Fassung", 22, true) +
                             "\r\n\r\n" + Line("Zweite Fassung", 22, false) + "\n" +
                             "Kommentar ohne Gleichheitszeichen\r\n";
    const TSettings s = ReadText(text);
    EXPECT_EQ(s.Password, "pw");
    EXPECT_EQ(s.Options[90], Entry(Padded("Neunzig"), true));
    EXPECT_EQ(s.Options[1], Entry(Padded("Eins"), true));
    EXPECT_EQ(s.Options[22], Entry(Padded("Zweite Fassung"), false));
    // Counts the entries with a caption. Three are expected, for 90, 1 and 22; a higher count
    // means that a line landed on a wrong entry.
    int set = 0;
    for (const auto& e : s.Options)
        set += e.Caption.Empty() ? 0 : 1;
    EXPECT_EQ(set, 3);
}

// Reading lays the file over the settings passed in: the password is replaced, but the table is
// not cleared first. Entry 7 keeps its unpadded caption, which shows that it was not rewritten.
TEST(ReadOptions, KeepsEntriesTheFileDoesNotName) {
    TSettings before;
    before.Password = "alt";
    before.Options[7] = Entry("Sieben", true);
    const TSettings s = ReadText("neu\r\n" + Line("Acht", 8, true) + "\r\n", before);
    EXPECT_EQ(s.Password, "neu");
    EXPECT_EQ(s.Options[7], Entry("Sieben", true));
    EXPECT_EQ(s.Options[8], Entry(Padded("Acht"), true));
}

TEST(ReadOptions, PasswordLineIsCutTo255Characters) {
    // Of the 300 characters 45 are over the limit. They are dropped, and the option line that
    // follows must still be read.
    const std::string longLine(300, 'p');
    const TSettings s = ReadText(longLine + "\r\n" + Line("Eins", 1, true) + "\r\n");
    EXPECT_EQ(s.Password, std::string(255, 'p'));
    EXPECT_EQ(s.Options[1].Allowed, 1);
}

// Captions are padded and the password goes through SetPassword because both then come back from a
// file unchanged. A short caption would return with blanks and a plain password as a digest, and
// the round-trip comparisons would fail.
TSettings SampleSettings() {
    TSettings s;
    SetPassword(s, "Lehrer");
    s.Options[0] = Entry(Padded("Standard-Operationen"), true);
    s.Options[10] = Entry(Padded("L\xF6sche Blatt"), false);
    s.Options[59] = Entry(Padded("Nur getragen"), true); // no meaning, carried through
    s.Options[93] = Entry(Padded("ADT Stapel"), true);
    s.Options[100] = Entry(Padded("Hundert"), false);
    return s;
}

TEST(WriteOptions, RoundTrip) {
    const TSettings written = SampleSettings();
    TLineWriter out;
    WriteOptions(out, written);
    const TSettings read = ReadText(out.Text());
    EXPECT_EQ(read.Password, written.Password);
    // Compares the whole table, so the entries that were not written for lack of a caption must
    // come back as default entries.
    EXPECT_EQ(read.Options, written.Options);
}

TEST(WriteOptions, ByteExactSmallTable) {
    TSettings s;
    SetPassword(s, "x");
    s.Options[0] = Entry("Gruppe", true);
    s.Options[5] = Entry("L\xF6sche", false);
    s.Options[7] = Entry("", true); // no caption: not written
    s.Options[100] = Entry("Hundert", true);
    TLineWriter out;
    WriteOptions(out, s);

    // SetPassword has already made the digest, so the writer must put out this string as it is.
    std::string expected = s.Password + "\r\n";
    expected += "\r\n";
    expected += "Gruppe                      0= 1\r\n";
    expected += "L\xF6sche                      5= 0\r\n";
    // An empty line goes before each block of ten, even when the block has no entries. The line
    // above opens block 0, this loop adds nine for 10 to 90, and the one after it opens block 100.
    // Entry 7 leaves no trace, although it is switched on.
    for (int block = 10; block <= 90; block += 10)
        expected += "\r\n";
    expected += "\r\n";
    expected += "Hundert                     100= 1\r\n";
    EXPECT_EQ(out.Text(), expected);
}

// A password assigned directly is still plain text, and the writer turns it into a digest on the
// way out. The checks use the settings read back, so they prove that the stored digest accepts the
// right password and tells upper from lower case.
TEST(WriteOptions, PlainPasswordIsWrittenAsDigest) {
    TSettings s;
    s.Password = "Klartext";
    TLineWriter out;
    WriteOptions(out, s);
    const TSettings read = ReadText(out.Text());
    EXPECT_TRUE(IsPasswordDigest(read.Password));
    EXPECT_TRUE(CheckPassword(read, "Klartext"));
    EXPECT_FALSE(CheckPassword(read, "klartext"));
}

// Gives each test an empty folder that is removed afterwards, also when the test fails.
class OptionsFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        Dir = std::filesystem::temp_directory_path() /
              ("vostrel-options-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }
    std::filesystem::path Dir;
};

TEST_F(OptionsFileOnDisk, WriteThenReadFile) {
    const TSettings written = SampleSettings();
    WriteOptionsFile(Dir / OptionsFileName, written);
    TSettings read;
    ReadOptionsFile(Dir / OptionsFileName, read);
    EXPECT_EQ(read.Password, written.Password);
    EXPECT_EQ(read.Options, written.Options);
}

TEST_F(OptionsFileOnDisk, MissingFileFailsAndChangesNothing) {
    // Starts from filled settings, since with default ones a reader that cleared them before
    // failing would not be noticed.
    TSettings s = SampleSettings();
    const TSettings before = s;
    try {
        ReadOptionsFile(Dir / "fehlt.ini", s);
        // Reached only if no exception came; without it a read that wrongly succeeds would pass
        // the test.
        FAIL() << "no error";
    } catch (const TRtlError& e) {
        EXPECT_EQ(e.Kind, TRtlError::TKind::FileNotFound);
        EXPECT_STREQ(e.what(), "Datei nicht gefunden");
    }
    EXPECT_EQ(s.Password, before.Password);
    EXPECT_EQ(s.Options, before.Options);
}

TEST_F(OptionsFileOnDisk, FailedWriteReportsTheError) {
    try {
        // The parent folder does not exist, and the writer must report that instead of creating
        // it.
        WriteOptionsFile(Dir / "fehlt" / OptionsFileName, SampleSettings());
        FAIL() << "no error";
    } catch (const TRtlError& e) {
        EXPECT_STREQ(e.what(), "Datei nicht gefunden");
    }
    // A folder in the place of the target must make the write fail and must still be there
    // afterwards.
    std::filesystem::create_directory(Dir / "Ordner.ini");
    EXPECT_THROW(WriteOptionsFile(Dir / "Ordner.ini", SampleSettings()), TRtlError);
    EXPECT_TRUE(std::filesystem::is_directory(Dir / "Ordner.ini"));

    // A write-protected options file stays as it is.
    const std::filesystem::path ini = Dir / OptionsFileName;
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the write permission goes.
    std::ofstream(ini) << "alt\r\n";
    // On POSIX systems a rename over this file would still succeed, because that needs write
    // access to the folder only. The write has to be refused all the same.
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
    try {
        WriteOptionsFile(ini, SampleSettings());
        FAIL() << "no error";
    } catch (const TRtlError& e) {
        EXPECT_STREQ(e.what(), "Dateizugriff verweigert");
    }
    EXPECT_EQ(ReadFileBytes(ini), "alt\r\n");
}

} // namespace
