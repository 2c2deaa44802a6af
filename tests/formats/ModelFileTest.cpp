/*
 * Checks that model files are written and read exactly: a header, a block for each pointer, a
 * block for each component and the options at the end. A small tree supplies the standard text;
 * tests write it in memory, change lines by their number and read it into a list that was reset.
 * The reader stores each value as it goes, so an error leaves the model filled up to the bad line,
 * and many expectations rest on that order. The last tests work on real files and cover replacing,
 * links, refused saves and missing paths.
 */
#include "formats/ModelFile.h"
#include "model/History.h"
#include "rtl/RtlError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The model of the fixture file SmallTree.zgr: a root with a right child, an alias pointer on nil.
TModelState SmallTree() {
    TModelState m;
    m.PointerNames = StartupPointerNames();
    m.Kind = skTree;
    ResetModel(m);
    m.Pointer(1).Target = 1;
    m.Pointer(4).InUse = 1;
    m.Pointer(4).Target = RefNil;
    // The braces give the in-use flag, content, info, x, y and then the right and left successor.
    m.Component(1) = {1, "Wurzel", "", 10, 96, {2, 0}};
    // The escape puts the single Windows-1252 byte for the umlaut into the text. It ends before
    // the r because r is no hexadecimal digit; a letter from a to f would be taken into it.
    m.Component(2) = {1, "B\xE4r", "info", 60, 160, {0, 0}};
    return m;
}

// The captions are filled with blanks to 20 characters. These blanks belong to the value and have
// to come back when the file is read.
TOptionTable SmallOptions() {
    TOptionTable t{};
    t[1] = {1, "Baum leer?          "};
    t[5] = {1, ""}; // no caption: not written
    t[10] = {0, "L\xF6sche Blatt        "};
    t[90] = {1, "ADT Baum            "};
    return t;
}

// Gives the file's text without touching the disk.
std::string Written(const TModelState& m, const TOptionTable& t) {
    TLineWriter w;
    WriteModelFile(w, m, t);
    return w.Text();
}

// The state ReadModelFile starts from: Open resets to the current kind first.
TModelState ResetList() {
    // The list differs from SmallTree in kind and content, so a field the reader never reached
    // shows the reset value and not the expected one by chance.
    TModelState m;
    m.Kind = skList;
    ResetModel(m);
    return m;
}

// Keeps the error beside the model, since the tests also look at what was read before the error.
struct TReadResult {
    TModelState Model = ResetList();
    TOptionTable Options{};
    std::optional<TRtlError> Error;
};

// Only TRtlError is caught; another exception would fail the test. The reading starts from an
// empty option table, so a test that needs earlier entries has to call ReadModelFile itself.
TReadResult Read(std::string bytes) {
    TReadResult r;
    TLineReader in(std::move(bytes));
    try {
        ReadModelFile(in, r.Model, r.Options);
    } catch (const TRtlError& e) {
        r.Error = e;
    }
    return r;
}

// Takes the line ends away, and Joined puts CR LF after each line again, so a single line can be
// changed without moving the others.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    TLineReader in(text);
    while (!in.Eof())
        lines.push_back(in.ReadLine());
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// The fixture's text with line n (1-based) replaced.
std::string WithLine(int n, const std::string& text) {
    std::vector<std::string> lines = Lines(Written(SmallTree(), SmallOptions()));
    // The check in at() throws for a line number outside the text, so a wrong number in a test
    // case is noticed at once.
    lines.at(static_cast<std::size_t>(n - 1)) = text;
    return Joined(lines);
}

// Line numbers of the fields, from the block sizes 4, 11 and 19.
int PointerLine(int i, int offset) {
    // The header has 4 lines and each pointer block 11; the offset counts from 1. The target of
    // pointer 1 is at offset 7, which gives 4 + 0 + 7 = 11, the line named in the error for target
    // -2.
    return 4 + 11 * (i - 1) + offset;
}
int ComponentLine(int j, int offset) {
    // The 66 lines are the 6 pointer blocks of 11. The x of component 1 is at offset 9: 4 + 66 + 0
    // + 9 = 79.
    return 4 + 66 + 19 * (j - 1) + offset;
}

// The fixture is a fixed reference for the format. The tests below make their text with the writer
// itself and would not notice a change that writer and reader share.
TEST(ModelFile, WritesTheFixtureByteForByte) {
    // The path of the source file leads to the fixture, so the working directory does not matter,
    // but the source folder has to be present when the test runs.
    const fs::path fixture = fs::path(__FILE__).parent_path() / "SmallTree.zgr";
    EXPECT_EQ(Written(SmallTree(), SmallOptions()), ReadFileBytes(fixture));
}

TEST(ModelFile, ReadsTheFixtureBack) {
    const TReadResult r = Read(Written(SmallTree(), SmallOptions()));
    ASSERT_FALSE(r.Error);
    EXPECT_FALSE(StatesDiffer(r.Model, SmallTree()));
    EXPECT_EQ(r.Model.Pointer(4).Target, RefNil);
    EXPECT_EQ(r.Model.Pointer(2).Target, RefUndefined);
    TOptionTable expected = SmallOptions();
    // Entry 5 is allowed but has no caption. It is left out of the file, so its flag is lost and
    // the entry comes back empty.
    expected[5] = {};
    EXPECT_EQ(r.Options, expected);
}

TEST(ModelFile, RandomModelsSurviveARoundTrip) {
    std::mt19937 rng(7);
    auto num = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto text = [&] {
        // Ten characters are as much as a TModelText keeps, so nothing is cut before the
        // comparison.
        std::string s(static_cast<std::size_t>(num(0, 10)), ' ');
        for (char& c : s)
            c = static_cast<char>(num(0x20, 0xFF)); // any single-line Windows-1252 text
        return TModelText(s);
    };
    // The whole range a reference may have in the file, -1 to 15; the coordinates likewise use all
    // 16-bit values.
    auto ref = [&] { return static_cast<TComponentRef>(num(-1, 15)); };
    auto coord = [&] { return static_cast<std::int16_t>(num(-32768, 32767)); };
    for (int round = 0; round < 200; ++round) {
        // The model is not reset, because the loops below fill its fields with random values.
        TModelState m;
        m.Kind = static_cast<TStructureKind>(num(1, 5));
        for (int i = 1; i <= PointerCount; ++i) {
            // Entries in braces are evaluated from left to right, which fixes the order of the
            // random draws; function arguments would not promise that.
            m.Pointer(i) = {static_cast<std::uint8_t>(num(0, 1)), ref(), coord(), coord()};
            m.PointerName(i) = text();
        }
        for (int j = 1; j <= ComponentCount; ++j)
            m.Component(j) = {static_cast<std::uint8_t>(num(0, 1)),
                              text(),
                              text(),
                              coord(),
                              coord(),
                              {ref(), ref()}};
        m.SuccessorName(1) = text();
        m.SuccessorName(2) = text();
        const TReadResult r = Read(Written(m, {}));
        // The text after << is evaluated only when the assertion fails, and then Error has a
        // value, so reading it is allowed.
        ASSERT_FALSE(r.Error) << r.Error->what();
        ASSERT_FALSE(StatesDiffer(r.Model, m)) << "round " << round;
    }
}

// One changed line of the standard text and what the reader has to make of it.
struct TLineCase {
    const char* Name;
    int Line;
    const char* Text;
    const char* Error; // nullptr: reads without error
    // May be empty when the error text alone is enough; the loop tests it before the call, since
    // calling an empty std::function throws.
    std::function<void(const TModelState&)> Check;
};

// Each case changes a single line, so the lines before it still give the values of SmallTree, and
// after an error the later fields keep those of the list reset. Numbers may have leading blanks, a
// plus sign or a $ for hexadecimal, but nothing after the digits. Texts longer than 10 characters
// are cut without an error.
const TLineCase LineCases[] = {
    {"flag 2 reads as false", PointerLine(1, 5), "2", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.Pointer(1).InUse, 0); }},
    {"flag word", PointerLine(1, 5), "yes", "'yes' ist kein gültiger Integerwert",
     [](const TModelState& m) {
         EXPECT_EQ(m.PointerName(1).Str(), "Baum");    // read before the bad line
         EXPECT_EQ(m.Pointer(1).InUse, 1);             // as the list reset left it
         EXPECT_EQ(m.Pointer(1).Target, RefUndefined); // not reached
     }},
    {"empty number", PointerLine(1, 5), "", "'' ist kein gültiger Integerwert", nullptr},
    {"leading blank", PointerLine(1, 7), " 7", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.Pointer(1).Target, 7); }},
    {"trailing blank", PointerLine(1, 7), "7 ", "'7 ' ist kein gültiger Integerwert", nullptr},
    {"hexadecimal", PointerLine(1, 7), "$F", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.Pointer(1).Target, 15); }},
    {"hexadecimal with leading zeros", PointerLine(1, 7), "$0000000001", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.Pointer(1).Target, 1); }},
    {"plus sign", PointerLine(3, 9), "+12", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.Pointer(3).X, 12); }},
    {"beyond 32 bits", PointerLine(1, 10), "99999999999",
     "'99999999999' ist kein gültiger Integerwert", nullptr},
    {"content of 12 characters", ComponentLine(1, 5), "ABCDEFGHIJKL", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.Component(1).Content.Str(), "ABCDEFGHIJ"); }},
    {"name of 11 characters", PointerLine(2, 3), "Zeiger_Zwei", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.PointerName(2).Str(), "Zeiger_Zwe"); }},
    // A CR not followed by LF stays inside its line; the model gets a blank, so it saves again.
    {"content with a lone CR", ComponentLine(1, 5), "a\rb", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.Component(1).Content.Str(), "a b"); }},
    {"name with a lone CR", PointerLine(2, 3), "Hilf\r2", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.PointerName(2).Str(), "Hilf 2"); }},
    {"kind 7", 3, "7", "Zeile 3: 7 ist keine gültige Datenstruktur (1 bis 5)",
     [](const TModelState& m) { EXPECT_EQ(m.Kind, skList); }},
    {"kind 0", 3, "0", "Zeile 3: 0 ist keine gültige Datenstruktur (1 bis 5)", nullptr},
    {"kind 65537 would wrap to 1", 3, "65537",
     "Zeile 3: 65537 ist keine gültige Datenstruktur (1 bis 5)", nullptr},
    {"x too large", ComponentLine(1, 9), "40000",
     "Zeile 79: 40000 liegt außerhalb von -32768 bis 32767",
     [](const TModelState& m) {
         EXPECT_EQ(m.Component(1).Content.Str(), "Wurzel");
         // The value the list reset gave: 40000 does not fit into 16 bits and must not be stored
         // wrapped around, which would give -25536.
         EXPECT_EQ(m.Component(1).X, -100);
     }},
    {"y too small", ComponentLine(1, 10), "-32769",
     "Zeile 80: -32769 liegt außerhalb von -32768 bis 32767", nullptr},
    {"smallest y", ComponentLine(1, 10), "-32768", nullptr,
     [](const TModelState& m) { EXPECT_EQ(m.Component(1).Y, -32768); }},
    {"successor 16", ComponentLine(1, 18), "16",
     "Zeile 88: 16 ist keine gültige Komponenten-Nummer (-1 bis 15)",
     [](const TModelState& m) {
         EXPECT_EQ(m.Successor(1, 1), 2);
         EXPECT_EQ(m.Successor(1, 2), RefUndefined);
     }},
    {"target -2", PointerLine(1, 7), "-2",
     "Zeile 11: -2 ist keine gültige Komponenten-Nummer (-1 bis 15)", nullptr},
    {"version and labels are not checked", 1, "Version: 9", nullptr,
     [](const TModelState& m) { EXPECT_FALSE(StatesDiffer(m, SmallTree())); }},
};

TEST(ModelFile, ReadsEachBrokenLineAsItShould) {
    for (const TLineCase& c : LineCases) {
        SCOPED_TRACE(c.Name);
        const TReadResult r = Read(WithLine(c.Line, c.Text));
        if (c.Error == nullptr) {
            EXPECT_FALSE(r.Error) << r.Error->what();
        } else if (!r.Error) {
            ADD_FAILURE() << "no error";
        } else {
            EXPECT_STREQ(r.Error->what(), c.Error);
            // A text that is no number is quoted at the start of its message, while a number out
            // of range is announced with its line. The first character therefore tells which kind
            // of error to expect.
            const bool conversion = std::string(c.Error).starts_with("'");
            EXPECT_EQ(r.Error->Kind,
                      conversion ? TRtlError::TKind::Convert : TRtlError::TKind::Invalid);
            EXPECT_EQ(r.Options, TOptionTable{}); // the options block comes last
        }
        if (c.Check)
            c.Check(r.Model);
    }
}

TEST(ModelFile, OddBytesFromTheFile) {
    // Cut between the CR and the LF of its last number: that number still reads.
    const std::string whole = Written(SmallTree(), {});
    const std::size_t last =
        whole.rfind("\r\n", whole.rfind("\r\n", whole.find("=======  Optionen")) - 1);
    // Keeps the CR at position last and drops the LF and all that follows; the lines missing after
    // it are no error.
    const TReadResult cut = Read(whole.substr(0, last + 1));
    EXPECT_FALSE(cut.Error) << cut.Error->what();
    EXPECT_FALSE(StatesDiffer(cut.Model, SmallTree()));

    // A NUL inside a number is shown, and so is everything after it.
    std::vector<std::string> lines = Lines(whole);
    lines[2] = std::string("1\0junk", 6);
    const TReadResult nul = Read(Joined(lines));
    ASSERT_TRUE(nul.Error);
    EXPECT_STREQ(nul.Error->what(), "'1?junk' ist kein gültiger Integerwert");
}

TEST(ModelFile, AStopKeepsWhatWasReadAndLeavesTheRestAsReset) {
    const TReadResult r = Read(WithLine(ComponentLine(3, 3), "ja"));
    ASSERT_TRUE(r.Error);
    const TModelState full = SmallTree();
    const TModelState reset = ResetList();
    EXPECT_EQ(r.Model.Kind, skTree);
    for (int i = 1; i <= PointerCount; ++i)
        EXPECT_EQ(r.Model.Pointer(i).Target, full.Pointer(i).Target);
    EXPECT_EQ(r.Model.Component(2).Content, full.Component(2).Content);
    for (int j = 3; j <= ComponentCount; ++j) {
        EXPECT_EQ(r.Model.Component(j).X, reset.Component(j).X);
        EXPECT_EQ(r.Model.Component(j).Successors, reset.Component(j).Successors);
    }
}

TEST(ModelFile, OnlyTheHeaderStopsAtTheFirstInUseLine) {
    const std::vector<std::string> all = Lines(Written(SmallTree(), {}));
    // Past the end each line reads as empty. The name of pointer 1 accepts that and is
    // overwritten, and the in-use flag after it is the first field that needs a number, so the
    // error quotes an empty text.
    const TReadResult r = Read(Joined({all.begin(), all.begin() + 4}));
    ASSERT_TRUE(r.Error);
    EXPECT_EQ(r.Error->Kind, TRtlError::TKind::Convert);
    EXPECT_STREQ(r.Error->what(), "'' ist kein gültiger Integerwert");
    EXPECT_EQ(r.Model.Kind, skTree);
    EXPECT_TRUE(r.Model.PointerName(1).Empty()); // read past the end
}

// Each component block carries the successor names, but the model has only one pair. Each block
// overwrites the names of the one before, so those of component 15 win.
TEST(ModelFile, TheLastBlocksSuccessorNamesRemain) {
    std::vector<std::string> lines = Lines(Written(SmallTree(), {}));
    // ComponentLine counts from 1 and the vector from 0, hence the - 1.
    lines[static_cast<std::size_t>(ComponentLine(1, 12) - 1)] = "Anders";
    lines[static_cast<std::size_t>(ComponentLine(15, 12) - 1)] = "Zuletzt";
    // Eleven characters, so the last underscore is cut.
    lines[static_cast<std::size_t>(ComponentLine(15, 16) - 1)] = "Linker_Ast_";
    const TReadResult r = Read(Joined(lines));
    ASSERT_FALSE(r.Error);
    EXPECT_EQ(r.Model.SuccessorName(1).Str(), "Zuletzt");
    EXPECT_EQ(r.Model.SuccessorName(2).Str(), "Linker_Ast");
}

TEST(ModelFile, OptionsBlock) {
    const std::vector<std::string> all = Lines(Written(SmallTree(), {}));
    const std::vector<std::string> body(all.begin(), all.end() - 1); // without the options header
    const std::string caption16 = "Sechzehn            ";
    // Entries that are in the table before reading. Entry 3 appears in no case and has to survive
    // each time; entry 16 changes only where the file names it.
    TOptionTable before{};
    before[3] = {1, "Drei                "};
    before[16] = {0, "alt                 "};

    struct TCase {
        const char* Name;
        std::vector<std::string> Tail;
        // Changes a copy of the earlier table into the expected one; an empty body means that the
        // table stays as it was.
        std::function<void(TOptionTable&)> Expect;
    };
    // A line holds the caption, the number and, after the equals sign, the flag. A line without
    // that sign or with a number beyond the table, such as 101, is passed over without an error,
    // and of two lines for one entry the later counts.
    const TCase cases[] = {
        {"no options block", {}, [](TOptionTable&) {}},
        {"only the header", {"=======  Optionen:  ======="}, [](TOptionTable&) {}},
        {"entry 16",
         {"=======  Optionen:  =======", caption16 + "          16= 1"},
         [&](TOptionTable& t) {
             t[16] = {1, TCaption(caption16)};
         }},
        {"a line without = and entry 101",
         {"=======  Optionen:  =======", "nur Text", caption16 + "          101= 1"},
         [](TOptionTable&) {}},
        {"a later line overrides",
         {"=======  Optionen:  =======", caption16 + "          16= 1",
          caption16 + "          16= 0"},
         [&](TOptionTable& t) {
             t[16] = {0, TCaption(caption16)};
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> lines = body;
        lines.insert(lines.end(), c.Tail.begin(), c.Tail.end());
        TReadResult r;
        // The table is filled before the reading, which the helper Read does not allow.
        r.Options = before;
        TLineReader in(Joined(lines));
        ReadModelFile(in, r.Model, r.Options);
        TOptionTable expected = before;
        c.Expect(expected);
        EXPECT_EQ(r.Options, expected);
        EXPECT_FALSE(StatesDiffer(r.Model, SmallTree()));
    }
}

// Gives each test an empty folder of its own and removes it afterwards with all that was saved in
// it.
class ModelFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vostrel-model-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X in place, so it needs the string's own
        // buffer, and the folder name is taken from pattern only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override { fs::remove_all(Dir); }
    fs::path Dir;
};

TEST_F(ModelFileOnDisk, SaveAndLoad) {
    const fs::path file = Dir / "baum.zgr";
    // Leaves an older file in place, so the next save has to replace its content completely.
    SaveModelFile(file, ResetList(), {}); // replaced by the next save
    SaveModelFile(file, SmallTree(), SmallOptions());
    EXPECT_EQ(ReadFileBytes(file), Written(SmallTree(), SmallOptions()));
    TModelState m = ResetList();
    TOptionTable t{};
    LoadModelFile(file, m, t);
    EXPECT_FALSE(StatesDiffer(m, SmallTree()));
    // Only one entry is compared, because entry 5 is not written without a caption and the tables
    // as a whole would differ.
    EXPECT_EQ(t[90], SmallOptions()[90]);
}

// The model and the options file are saved the same way; the writer's own tests cover the rest.
TEST_F(ModelFileOnDisk, SavingRespectsTheFileSystem) {
    fs::create_directory(Dir / "echt");
    SaveModelFile(Dir / "echt" / "baum.zgr", ResetList(), {});
    // A relative link target counts from the folder of the link, so it leads to the file in echt
    // whatever the working directory is.
    fs::create_symlink("echt/baum.zgr", Dir / "link.zgr");
    // Saving through the link has to change the file behind it; putting a new file in the place of
    // the link would leave the old content in echt.
    SaveModelFile(Dir / "link.zgr", SmallTree(), {});
    EXPECT_TRUE(fs::is_symlink(Dir / "link.zgr"));
    EXPECT_EQ(ReadFileBytes(Dir / "echt" / "baum.zgr"), Written(SmallTree(), {}));

    // The folder stays writable, so replacing the file by a rename would still work. The save has
    // to respect the permission of the file itself and refuse.
    fs::permissions(Dir / "echt" / "baum.zgr", fs::perms::owner_read);
    try {
        SaveModelFile(Dir / "link.zgr", ResetList(), {});
        ADD_FAILURE() << "no error";
    } catch (const TRtlError& e) {
        EXPECT_STREQ(e.what(), "Dateizugriff verweigert");
    }
    EXPECT_EQ(ReadFileBytes(Dir / "echt" / "baum.zgr"), Written(SmallTree(), {}));
}

// A text with a line break would shift every line after it and the file would not open again:
// the save is refused and the old file stays as it was.
TEST_F(ModelFileOnDisk, ATextWithALineBreakIsRefusedAndTheOldFileKept) {
    const fs::path file = Dir / "baum.zgr";
    SaveModelFile(file, SmallTree(), SmallOptions());
    // One break for each kind of text in the file: content, info, pointer name, successor name and
    // option caption. Between them they use LF alone, CR alone and both together.
    const std::function<void(TModelState&, TOptionTable&)> breaks[] = {
        [](TModelState& m, TOptionTable&) { m.Component(1).Content = TModelText("a\nb"); },
        [](TModelState& m, TOptionTable&) { m.Component(2).Info = TModelText("a\rb"); },
        [](TModelState& m, TOptionTable&) { m.PointerName(2) = TModelText("a\r\nb"); },
        [](TModelState& m, TOptionTable&) { m.SuccessorName(1) = TModelText("\n"); },
        [](TModelState&, TOptionTable& t) { t[90].Caption = TCaption("Suchen\n"); },
    };
    for (const auto& put : breaks) {
        // Starts from the good model each time, so that the save is refused for this one text and
        // not for a break left from the case before.
        TModelState m = SmallTree();
        TOptionTable t = SmallOptions();
        put(m, t);
        try {
            SaveModelFile(file, m, t);
            ADD_FAILURE() << "no error";
        } catch (const TRtlError& e) {
            EXPECT_NE(std::string(e.what()).find("Zeilenumbruch"), std::string::npos);
        }
        // The refusal has to come before the file is touched, since an opened and shortened file
        // could not pass this comparison.
        EXPECT_EQ(ReadFileBytes(file), Written(SmallTree(), SmallOptions()));
    }
}

TEST_F(ModelFileOnDisk, MissingFileOrFolder) {
    TModelState m = ResetList();
    TOptionTable t{};
    try {
        LoadModelFile(Dir / "fehlt.zgr", m, t);
        ADD_FAILURE() << "no error";
    } catch (const TRtlError& e) {
        EXPECT_STREQ(e.what(), "Datei nicht gefunden");
    }
    try {
        // Saving does not create a missing folder; it reports the same error as loading a missing
        // file.
        SaveModelFile(Dir / "fehlt" / "neu.zgr", m, t);
        ADD_FAILURE() << "no error";
    } catch (const TRtlError& e) {
        EXPECT_STREQ(e.what(), "Datei nicht gefunden");
    }
}

} // namespace
