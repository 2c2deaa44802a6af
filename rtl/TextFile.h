#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reads text line by line the way the run time does: a line ends at CR LF or at a lone LF, holds
// at most 255 characters (the rest of a longer line is dropped), and reading past the end gives
// empty lines.
class TLineReader {
public:
    static constexpr std::size_t MaxLineLength = 255;

    explicit TLineReader(std::string bytes) : Bytes(std::move(bytes)) {}

    bool Eof() const { return Pos >= Bytes.size(); }
    std::string ReadLine();
    // 1-based number of the line the last ReadLine returned.
    int LineNo() const { return Line; }

private:
    std::string Bytes;
    std::size_t Pos = 0;
    int Line = 0;
};

// Collects lines and ends every one with CR LF.
class TLineWriter {
public:
    void WriteLine(std::string_view line = {}) {
        Bytes.append(line);
        Bytes.append("\r\n");
    }
    const std::string& Text() const { return Bytes; }

private:
    std::string Bytes;
};

// Whole-file access; failures throw TRtlError with the run time's text.
std::string ReadFileBytes(const std::filesystem::path& path);
TLineReader OpenTextFile(const std::filesystem::path& path);

// Replaces the file atomically: the bytes go to a temporary file in the target's folder, which is
// flushed to disk and then renamed over the target. A failure leaves the old file whole.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
