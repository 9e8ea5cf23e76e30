#include "persist/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace osk {

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    std::vector<char> name(path_.begin(), path_.end());
    const std::string_view suffix = ".tmp.XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) return;
    tempPath_ = name.data();
    // mkstemp makes the file private; give it the mode of the file it
    // replaces, or the usual one for a new file.
    struct stat old {};
    ::fchmod(fd_, ::stat(path_.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644);
}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

bool AtomicFileWriter::write(std::span<const uint8_t> bytes) {
    if (fd_ < 0 || failed_) return false;
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failed_ = true, false;
        p += n;
        left -= size_t(n);
    }
    return true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
    return write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool AtomicFileWriter::commit() {
    if (fd_ < 0 || failed_) return discard(), false;
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || std::rename(tempPath_.c_str(), path_.c_str()) != 0)
        return discard(), false;
    tempPath_.clear();
    return true;
}

void AtomicFileWriter::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter out(path);
    return out.write(bytes) && out.commit();
}

} // namespace osk
