/*
 * Checks reading and writing of lines in memory, the errors made from errno values, and the
 * reading and atomic replacing of real files. TLineReader and TLineWriter work on byte strings,
 * and OpenTextFile joins the reader to a file. The disk tests share a fixture that gives each test
 * a temporary directory, turns errors into text with ErrorOf and lists what is left with Names, so
 * a leftover temporary file shows up. Expected error numbers are those of Linux.
 */
#include "rtl/TextFile.h"
#include "rtl/RtlError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Asks Eof before each line, so the cases check the number of lines too: "a\nb\n" must give two,
// with no empty third one after the last line end.
std::vector<std::string> AllLines(const std::string& bytes) {
    TLineReader in(bytes);
    std::vector<std::string> lines;
    while (!in.Eof())
        lines.push_back(in.ReadLine());
    return lines;
}

struct TLinesCase {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
};

// Has to stand before LinesCases, which copies from it while the file's globals are initialised in
// order.
const std::string Long(300, 'x');

// A CR is dropped only before an LF or at the end of the bytes; elsewhere it belongs to the line.
// The limit of 255 counts the bytes without the line end. Of a longer line the rest is skipped up
// to its end, so 256 times y loses one byte and the next line is still "n".
const TLinesCase LinesCases[] = {
    {"empty file", "", {}},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}},
    {"LF", "a\nb\n", {"a", "b"}},
    {"mixed, no end at the last line", "a\r\nb\nc", {"a", "b", "c"}},
    {"empty lines", "\r\n\r\nz\r\n", {"", "", "z"}},
    {"blanks are kept", " 7 \r\n", {" 7 "}},
    {"255 kept", std::string(255, 'y') + "\r\nn", {std::string(255, 'y'), "n"}},
    {"256 cut to 255", std::string(256, 'y') + "\r\nn", {std::string(255, 'y'), "n"}},
    {"long line cut, rest dropped", Long + "\r\nnext\r\n", {Long.substr(0, 255), "next"}},
    {"long line without end", Long, {Long.substr(0, 255)}},
    {"bare CR at the end of the file", "a\r\npw\r", {"a", "pw"}},
    {"bare CR inside a line stays", "a\rb\r\n", {"a\rb"}},
    {"a CR alone", "\r", {""}},
};

TEST(TLineReader, LineRules) {
    for (const TLinesCase& c : LinesCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AllLines(c.Bytes), c.Lines);
    }
}

// LineNo counts the calls, not the lines present: one real line and three reads past the end give
// 4.
TEST(TLineReader, PastTheEndGivesEmptyLinesAndCountsOn) {
    TLineReader in("eins\r\n");
    EXPECT_EQ(in.ReadLine(), "eins");
    EXPECT_EQ(in.LineNo(), 1);
    EXPECT_TRUE(in.Eof());
    for (int n = 2; n <= 4; ++n) {
        EXPECT_EQ(in.ReadLine(), "");
        EXPECT_EQ(in.LineNo(), n);
        EXPECT_TRUE(in.Eof());
    }
}

TEST(TLineWriter, EndsEveryLineWithCrLf) {
    TLineWriter out;
    out.WriteLine("a");
    out.WriteLine();
    out.WriteLine("\xE4");
    EXPECT_EQ(out.Text(), "a\r\n\r\n\xE4\r\n");
}

TEST(TLineWriter, RefusesALineBreakInsideALineAndKeepsOtherControlBytes) {
    for (const char* line : {"a\nb", "a\rb", "a\r\nb", "\n"}) {
        TLineWriter out;
        out.WriteLine("vorher");
        try {
            out.WriteLine(line);
            // Records the failure and goes on with the next text; FAIL would leave the test here.
            ADD_FAILURE() << "no error";
        } catch (const TRtlError& e) {
            EXPECT_EQ(e.Kind, TRtlError::TKind::Invalid);
            EXPECT_NE(std::string(e.what()).find("enth\xC3\xA4lt einen Zeilenumbruch"),
                      std::string::npos);
        }
        // The refused line must leave no part of itself behind, not even the piece before the
        // break.
        EXPECT_EQ(out.Text(), "vorher\r\n");
    }
    TLineWriter out;
    // The length is given because the zero byte would otherwise end the text after two characters.
    // The expected 6 bytes are these 4 plus CR LF.
    out.WriteLine(std::string_view("\t\x01\0\x7F", 4));
    EXPECT_EQ(out.Text(), std::string("\t\x01\0\x7F\r\n", 6));
}

struct TErrnoCase {
    int Err;
    TRtlError::TKind Kind;
    const char* Text;
};

// Several errno values share one kind and text. One without wording of its own falls back to its
// number: ENOSPC is 28 on Linux.
TEST(TRtlError, TextsOfTheIoErrors) {
    const TErrnoCase cases[] = {
        {ENOENT, TRtlError::TKind::FileNotFound, "Datei nicht gefunden"},
        {ENOTDIR, TRtlError::TKind::FileNotFound, "Datei nicht gefunden"},
        {EACCES, TRtlError::TKind::AccessDenied, "Dateizugriff verweigert"},
        {EROFS, TRtlError::TKind::AccessDenied, "Dateizugriff verweigert"},
        {ENOSPC, TRtlError::TKind::InOut, "I/O-Fehler 28"},
    };
    for (const TErrnoCase& c : cases) {
        const TRtlError e = TRtlError::FromErrno(c.Err);
        EXPECT_EQ(e.Kind, c.Kind);
        EXPECT_STREQ(e.what(), c.Text);
    }
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another.
class TextFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs a string it may change; Dir is
        // taken from it only after success.
        std::string pattern = (fs::temp_directory_path() / "vostrel-rtl-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override {
        // A test may have taken the write permission from Dir, and without it the entries could
        // not be removed.
        fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Dir);
    }

    static void Put(const fs::path& p, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file when Put returns. Binary mode keeps the line ends as given.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Only the files the test made itself: a failed write leaves no temporary behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Dir))
            names.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, and the tests compare with a sorted list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Catches TRtlError alone; another exception reaches GoogleTest and fails the test. "no error"
    // matches none of the expected texts, so a missing error fails too.
    static std::string ErrorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const TRtlError& e) {
            return e.what();
        }
        return "no error";
    }

    fs::path Dir;
};

TEST_F(TextFileOnDisk, WriteFileAtomicCreatesAndReplaces) {
    const fs::path file = Dir / "m.zgr";
    WriteFileAtomic(file, "alt\r\n");
    EXPECT_EQ(ReadFileBytes(file), "alt\r\n");
    // Changes the mode between the two writes, since the second one has to carry the old file's
    // mode over to the new content.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileAtomic(file, std::string("neu\0\xE4", 5));
    EXPECT_EQ(ReadFileBytes(file), std::string("neu\0\xE4", 5));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(), std::vector<std::string>{"m.zgr"});
}

// The file inside shows that the directory was neither emptied nor replaced.
TEST_F(TextFileOnDisk, WriteOverADirectoryIsRefusedAndKeepsIt) {
    fs::create_directory(Dir / "ziel");
    Put(Dir / "ziel" / "drin", "x");
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(Dir / "ziel", "neu"); }), "Dateizugriff verweigert");
    EXPECT_TRUE(fs::is_directory(Dir / "ziel"));
    EXPECT_EQ(ReadFileBytes(Dir / "ziel" / "drin"), "x");
    EXPECT_EQ(Names(), std::vector<std::string>{"ziel"});
}

TEST_F(TextFileOnDisk, WriteIntoAMissingFolder) {
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(Dir / "fehlt" / "m.zgr", "x"); }),
              "Datei nicht gefunden");
}

TEST_F(TextFileOnDisk, WriteIntoAReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    const fs::path file = Dir / "m.zgr";
    Put(file, "alt");
    // Without write permission no new file can be made in the folder. The execute bit stays, since
    // the old file could not be opened for the check below without it.
    fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(file, "neu"); }), "Dateizugriff verweigert");
    EXPECT_EQ(ReadFileBytes(file), "alt");
}

TEST_F(TextFileOnDisk, ReadErrors) {
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(Dir / "fehlt.zgr"); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { OpenTextFile(Dir / "fehlt" / "m.zgr"); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(Dir); }), "Dateizugriff verweigert");
    // Root can read a file whatever its mode, so this part would see no error.
    if (::geteuid() != 0) {
        Put(Dir / "geheim", "x");
        fs::permissions(Dir / "geheim", fs::perms::none);
        EXPECT_EQ(ErrorOf([&] { ReadFileBytes(Dir / "geheim"); }), "Dateizugriff verweigert");
    }
}

TEST_F(TextFileOnDisk, OpenTextFileReadsLines) {
    Put(Dir / "t.txt", "eins\r\nzwei\n");
    TLineReader in = OpenTextFile(Dir / "t.txt");
    EXPECT_EQ(in.ReadLine(), "eins");
    EXPECT_EQ(in.ReadLine(), "zwei");
    EXPECT_TRUE(in.Eof());
}

// The folder is writable, and a rename over the file needs no more than that. The refusal must
// therefore come from the mode of the target itself.
TEST_F(TextFileOnDisk, AReadOnlyTargetIsRefusedAndUntouched) {
    const fs::path file = Dir / "m.zgr";
    Put(file, "alt");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(file, "neu"); }), "Dateizugriff verweigert");
    EXPECT_EQ(ReadFileBytes(file), "alt");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(Names(), std::vector<std::string>{"m.zgr"});
}

// The rule behind the refusal, by mode bits alone, so that it holds for the administrator too.
TEST(MayReplace, RegularFilesWithAWriteBit) {
    // One write bit is enough, no matter whose: 0200 and 0002 both pass. A FIFO, device or
    // directory is refused even with all of them set.
    const struct {
        mode_t Mode;
        bool May;
    } cases[] = {
        {S_IFREG | 0644, true},  {S_IFREG | 0200, true},  {S_IFREG | 0002, true},
        {S_IFREG | 0444, false}, {S_IFREG | 0000, false}, {S_IFIFO | 0666, false},
        {S_IFCHR | 0666, false}, {S_IFDIR | 0777, false},
    };
    for (const auto& c : cases) {
        // Zeroed, so that the mode is the only field with a value.
        struct stat st {};
        st.st_mode = c.Mode;
        EXPECT_EQ(MayReplace(st), c.May) << std::oct << c.Mode;
    }
}

TEST_F(TextFileOnDisk, ALinkStaysALinkAndItsFileIsReplaced) {
    fs::create_directory(Dir / "echt");
    Put(Dir / "echt" / "m.zgr", "alt");
    // The target of a relative link counts from the folder of the link, not from the working
    // directory. "kette" leads over "relativ" to echt/m.zgr, so two links have to be followed.
    fs::create_symlink("echt/m.zgr", Dir / "relativ");
    fs::create_symlink(Dir / "relativ", Dir / "kette");
    fs::create_symlink("echt/neu.zgr", Dir / "offen");

    WriteFileAtomic(Dir / "kette", "neu");
    EXPECT_TRUE(fs::is_symlink(Dir / "kette"));
    EXPECT_TRUE(fs::is_symlink(Dir / "relativ"));
    EXPECT_EQ(ReadFileBytes(Dir / "echt" / "m.zgr"), "neu");

    // A link to a file not yet there creates that file.
    WriteFileAtomic(Dir / "offen", "erst");
    EXPECT_TRUE(fs::is_symlink(Dir / "offen"));
    EXPECT_EQ(ReadFileBytes(Dir / "echt" / "neu.zgr"), "erst");

    // A link to itself never ends in a file; 40 is ELOOP on Linux.
    fs::create_symlink("schleife", Dir / "schleife");
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(Dir / "schleife", "x"); }), "I/O-Fehler 40");
    EXPECT_EQ(Names(), (std::vector<std::string>{"echt", "kette", "offen", "relativ", "schleife"}));
    // The folder of the real file is checked too, since a temporary file could be left there as
    // well as beside the link.
    std::vector<std::string> inside;
    for (const auto& e : fs::directory_iterator(Dir / "echt"))
        inside.push_back(e.path().filename().string());
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, (std::vector<std::string>{"m.zgr", "neu.zgr"}));
}

TEST_F(TextFileOnDisk, OnlyRegularFilesAreReadOrReplaced) {
    const fs::path fifo = Dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string refused = "'fifo' ist keine gewöhnliche Datei";
    // Neither blocks: nobody writes to or reads from the FIFO.
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(fifo); }), refused);
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(fifo, "x"); }), refused);
    // This device delivers bytes without end, so it must be refused before it is read to its end.
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes("/dev/zero"); }), "'zero' ist keine gewöhnliche Datei");
    // The error names the target of the link, "null", not the link "nichts".
    fs::create_symlink("/dev/null", Dir / "nichts");
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(Dir / "nichts", "x"); }),
              "'null' ist keine gewöhnliche Datei");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "nichts"}));
}

TEST_F(TextFileOnDisk, AFileBeyondTheLimitIsRefusedUnread) {
    const fs::path file = Dir / "gross.zgr";
    Put(file, "");
    // Sets the size without writing the content. Exactly MaxFileSize bytes are still read; one
    // more is refused.
    fs::resize_file(file, MaxFileSize);
    EXPECT_EQ(ReadFileBytes(file).size(), MaxFileSize);
    fs::resize_file(file, MaxFileSize + 1);
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(file); }), "'gross.zgr' ist zu groß (höchstens 4 MiB)");
}

// In a child process, since the limit holds for the whole process. Without the signal ignored the
// child would be killed and leave its temporary file.
TEST_F(TextFileOnDisk, AFileSizeLimitFailsTheWriteAndLeavesNoTemporaryFile) {
    const fs::path file = Dir / "m.zgr";
    Put(file, "alt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave by _exit: returning would run TearDown and delete the directory the
    // parent still checks. Its exit code carries the result, as a failed expectation in the child
    // would not reach the parent.
    if (child == 0) {
        // 4096 bytes are allowed and 65536 are to be written, so the write fails part of the way;
        // 27 is EFBIG on Linux.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error = ErrorOf([&] { WriteFileAtomic(file, std::string(65536, 'x')); });
        ::_exit(error == "I/O-Fehler 27" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code below has a meaning only if the child ended by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(file), "alt");
    EXPECT_EQ(Names(), std::vector<std::string>{"m.zgr"});
}

} // namespace
