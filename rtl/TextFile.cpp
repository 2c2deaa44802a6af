#include "rtl/TextFile.h"

#include "rtl/RtlError.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

std::string TLineReader::ReadLine() {
    ++Line;
    if (Eof())
        return {};
    const std::size_t start = Pos;
    const std::size_t lf = Bytes.find('\n', start);
    std::size_t end = lf == std::string::npos ? Bytes.size() : lf;
    Pos = lf == std::string::npos ? Bytes.size() : lf + 1;
    // CR LF ends a line, and so does a CR alone at the very end of the file.
    if (end > start && Bytes[end - 1] == '\r')
        --end;
    return Bytes.substr(start, std::min(end - start, MaxLineLength));
}

namespace {

class TFd {
public:
    explicit TFd(int fd) : Fd(fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        if (Fd >= 0)
            ::close(Fd);
    }
    int Get() const { return Fd; }
    int Release() {
        const int fd = Fd;
        Fd = -1;
        return fd;
    }

private:
    int Fd;
};

constexpr int MaxLinkHops = 40; // as the system's own limit for a path

// Only what a path names after its symbolic links are followed: a save replaces the file a link
// points to and leaves the link as it is. A name that does not exist (yet) is returned as it is.
std::filesystem::path FollowLinks(std::filesystem::path path) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        if (hops >= MaxLinkHops)
            throw TRtlError::FromErrno(ELOOP);
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            throw TRtlError::FromErrno(errno);
        link.resize(static_cast<std::size_t>(n));
        const std::filesystem::path next(link);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

void IgnoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { ::signal(SIGXFSZ, SIG_IGN); });
}

} // namespace

std::string ReadFileBytes(const std::filesystem::path& path) {
    // Non-blocking, so that a FIFO without a writer cannot hold the program; it is refused below.
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0)
        throw TRtlError::FromErrno(errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        throw TRtlError::FromErrno(errno);
    if (S_ISDIR(st.st_mode))
        throw TRtlError::AccessDenied();
    if (!S_ISREG(st.st_mode))
        throw TRtlError::NotRegularFile(path.filename().string());
    if (st.st_size > static_cast<off_t>(MaxFileSize))
        throw TRtlError::TooLarge(path.filename().string(), MaxFileSize);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw TRtlError::FromErrno(errno);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() > MaxFileSize)
            throw TRtlError::TooLarge(path.filename().string(), MaxFileSize);
    }
    return bytes;
}

TLineReader OpenTextFile(const std::filesystem::path& path) {
    return TLineReader(ReadFileBytes(path));
}

bool MayReplace(const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0;
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    IgnoreFileSizeSignal();
    const std::filesystem::path target = FollowLinks(path.has_parent_path() ? path : "./" / path);
    const std::filesystem::path dir = target.parent_path();

    // An existing target must be a regular file that may be written; asking the file itself also
    // covers read-only mounts and access lists. Without any write bit it is refused even where the
    // system would let the rename through (for the administrator).
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        throw TRtlError::FromErrno(errno);
    if (exists) {
        if (S_ISDIR(st.st_mode))
            throw TRtlError::AccessDenied();
        if (!S_ISREG(st.st_mode))
            throw TRtlError::NotRegularFile(target.filename().string());
        if (!MayReplace(st))
            throw TRtlError::AccessDenied();
        TFd probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (probe.Get() < 0)
            throw TRtlError::FromErrno(errno);
    }

    std::string tmpName = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int raw = ::mkostemp(tmpName.data(), O_CLOEXEC);
    if (raw < 0)
        throw TRtlError::FromErrno(errno);
    TFd fd(raw);
    auto fail = [&](int err) {
        ::unlink(tmpName.c_str());
        return TRtlError::FromErrno(err);
    };

    // mkstemp makes the file private; give it the target's mode and, where allowed, its owner,
    // or the usual mode for a new file.
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
        struct stat mine {};
        if (::fstat(fd.Get(), &mine) == 0 && (mine.st_uid != st.st_uid || mine.st_gid != st.st_gid))
            (void)::fchown(fd.Get(), st.st_uid, st.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.Get(), mode) != 0)
        throw fail(errno);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0)
        throw fail(errno);
    if (::close(fd.Release()) != 0)
        throw fail(errno);
    if (::rename(tmpName.c_str(), target.c_str()) != 0)
        throw fail(errno);

    // Make the rename itself durable.
    TFd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.Get() >= 0)
        ::fsync(dirFd.Get());
}

void TLineWriter::WriteLine(std::string_view line) {
    if (line.find_first_of("\r\n") != std::string_view::npos)
        throw TRtlError::LineBreak(line);
    Bytes.append(line);
    Bytes.append("\r\n");
}
