#include "rtl/TextFile.h"

#include "rtl/RtlError.h"

#include <cerrno>
#include <fcntl.h>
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
    if (lf != std::string::npos && end > start && Bytes[end - 1] == '\r')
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

} // namespace

std::string ReadFileBytes(const std::filesystem::path& path) {
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        throw TRtlError::FromErrno(errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        throw TRtlError::FromErrno(errno);
    if (S_ISDIR(st.st_mode))
        throw TRtlError::AccessDenied();
    std::string bytes;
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
    }
    return bytes;
}

TLineReader OpenTextFile(const std::filesystem::path& path) {
    return TLineReader(ReadFileBytes(path));
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path target = path.has_parent_path() ? path : "./" / path;
    const std::filesystem::path dir = target.parent_path();
    std::string tmpName = (dir / ("." + target.filename().string() + ".XXXXXX")).string();

    const int raw = ::mkstemp(tmpName.data());
    if (raw < 0)
        throw TRtlError::FromErrno(errno);
    TFd fd(raw);
    auto fail = [&](int err) {
        ::unlink(tmpName.c_str());
        return TRtlError::FromErrno(err);
    };

    // mkstemp makes the file private; give it the target's mode, or the usual mode for a new file.
    struct stat st {};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            ::unlink(tmpName.c_str());
            throw TRtlError::AccessDenied();
        }
        mode = st.st_mode & 07777;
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
