#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

// Reads text line by line the way the run time does: a line ends at CR LF, at a lone LF or at a
// CR that is the file's last byte, holds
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

// Collects lines and ends every one with CR LF. A line holding a CR or LF is refused
// (TRtlError::LineBreak): it would read back as two lines and shift every line after it.
class TLineWriter {
public:
    void WriteLine(std::string_view line = {});
    const std::string& Text() const { return Bytes; }

private:
    std::string Bytes;
};

// No model or options file comes near this; anything larger is refused before it is read.
inline constexpr std::size_t MaxFileSize = 4u << 20;

// Whole-file access; failures throw TRtlError with the run time's text. Only a regular file of at
// most MaxFileSize bytes is read; a FIFO or device is refused at once.
std::string ReadFileBytes(const std::filesystem::path& path);
TLineReader OpenTextFile(const std::filesystem::path& path);

// Replaces the file atomically: the bytes go to a temporary file in the target's folder, which is
// flushed to disk and then renamed over the target. A failure leaves the old file whole and no
// temporary file behind. A symbolic link is followed: the file it points to is replaced, the link
// stays. An existing target must be a regular file the program may write and that has a write bit
// ("Dateizugriff verweigert" otherwise). The file-size signal is ignored from the first call on, so
// a size limit fails the write with an I/O error instead of ending the program.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Whether WriteFileAtomic replaces an existing file of this status: a regular file with at least
// one write bit (the rest is up to the system's own check).
bool MayReplace(const struct stat& st);
