#include "model/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace osk {
namespace {

FileOpenError errorOfErrno(int error) {
    return error == ENOENT || error == ENOTDIR ? FileOpenError::missing : FileOpenError::unreadable;
}

} // namespace

FileOpenError regularFileError(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errorOfErrno(errno);
    return S_ISREG(st.st_mode) ? FileOpenError::none : FileOpenError::notRegular;
}

bool RegularFile::open(const std::string& path) {
    close();
    // Looked at first, so that no device is even opened (opening some has
    // effects of its own).
    error_ = regularFileError(path);
    if (error_ != FileOpenError::none) return false;
    // The path may have changed since: O_NONBLOCK keeps the open of a named
    // pipe from waiting, and the open file is checked again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errorOfErrno(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error_ = FileOpenError::notRegular;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    size_ = st.st_size;
    return true;
}

void RegularFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

int64_t RegularFile::readAt(int64_t offset, char* out, int64_t n) const {
    if (fd_ < 0) return -1;
    int64_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, out + done, size_t(n - done), off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes) {
    RegularFile file;
    if (!file.open(path)) return std::nullopt;
    // Sized from the file, read to its real end: it may have grown or shrunk.
    // One byte more than the size, so that the read which finds the end
    // needs no larger buffer (it used to double, copying the whole file).
    const size_t expected = size_t(file.size());
    std::string bytes(std::min<size_t>(expected == SIZE_MAX ? expected : expected + 1, maxBytes),
                      '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= maxBytes) break;
            bytes.resize(std::min(maxBytes, std::max<size_t>(got * 2, 4096)));
        }
        const int64_t n =
            file.readAt(int64_t(got), bytes.data() + got, int64_t(bytes.size() - got));
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += size_t(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace osk
