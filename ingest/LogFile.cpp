/*
 * Reads a regular file through its own descriptor with pread at a position the object keeps, so
 * the descriptor's file offset plays no part. open takes the size once; later growth of the file
 * does not change size_.
 */
#include "ingest/LogFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace osk {

bool LogFile::open(const std::string& path) {
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    size_ = st.st_size;
    position_ = 0;
    return true;
}

void LogFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
    position_ = 0;
}

int64_t LogFile::read(char* out, int64_t n) {
    int64_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, out + done, size_t(n - done), off_t(position_ + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            // position_ has not moved yet, so a retry starts at the same offset even if some bytes
            // already reached out.
            return -1;
        }
        if (got == 0) break;
        done += got;
    }
    position_ += done;
    return done;
}

} // namespace osk
