#include "rtl/TextFile.h"
#include "rtl/RtlError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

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

const std::string Long(300, 'x');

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
};

TEST(TLineReader, LineRules) {
    for (const TLinesCase& c : LinesCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AllLines(c.Bytes), c.Lines);
    }
}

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

struct TErrnoCase {
    int Err;
    TRtlError::TKind Kind;
    const char* Text;
};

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

class TextFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vostrel-rtl-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override {
        fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Dir);
    }

    static void Put(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Only the files the test made itself: a failed write leaves no temporary behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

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
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileAtomic(file, std::string("neu\0\xE4", 5));
    EXPECT_EQ(ReadFileBytes(file), std::string("neu\0\xE4", 5));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(), std::vector<std::string>{"m.zgr"});
}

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
    fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(file, "neu"); }), "Dateizugriff verweigert");
    EXPECT_EQ(ReadFileBytes(file), "alt");
}

TEST_F(TextFileOnDisk, ReadErrors) {
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(Dir / "fehlt.zgr"); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { OpenTextFile(Dir / "fehlt" / "m.zgr"); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { ReadFileBytes(Dir); }), "Dateizugriff verweigert");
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

} // namespace
