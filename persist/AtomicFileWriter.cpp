#include "persist/AtomicFileWriter.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace osk {
namespace {

constexpr std::string_view kTempMark = ".ostrakon-tmp.";
constexpr size_t kTempRandomChars = 6; // what mkstemp puts in place of XXXXXX

std::string directoryOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// A name the writer of `targetName` gives its temporary files.
bool isTempNameOf(std::string_view name, std::string_view targetName) {
    if (!name.starts_with(targetName)) return false;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kTempMark)) return false;
    name.remove_prefix(kTempMark.size());
    if (name.size() != kTempRandomChars) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Removes the file when no writer holds it: a lock taken at once means its
// writer is gone. A file system without locks keeps it.
void removeIfStale(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

void removeStaleTempFiles(const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path targetPath(target);
    const std::string targetName = targetPath.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(directoryOf(target), ec), end; !ec && it != end;
         it.increment(ec))
        if (isTempNameOf(it->path().filename().string(), targetName))
            removeIfStale(it->path().string());
}

// Locks the fresh file at `path` for its writer. False when a cleaner of
// another process took it first (between its creation and the lock): it
// is then removed or about to be, and the writer makes another.
bool lockForWriting(int fd, const std::string& path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
    struct stat mine {
    }, named{};
    return ::fstat(fd, &mine) == 0 && ::stat(path.c_str(), &named) == 0 &&
           mine.st_ino == named.st_ino && mine.st_dev == named.st_dev;
}

// Makes the rename itself durable.
void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // some file systems refuse it; the rename stands all the same
    ::close(fd);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    removeStaleTempFiles(path_);
    std::string pattern = path_;
    pattern.append(kTempMark).append(kTempRandomChars, 'X');
    for (int attempt = 0; attempt < 3 && fd_ < 0; ++attempt) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return;
        if (!lockForWriting(fd, name.data())) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        tempPath_ = name.data();
    }
    if (fd_ < 0) return;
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
    // The lock goes with the close, after the rename: until then a cleaner
    // sees a live write.
    const bool synced = ::fsync(fd_) == 0;
    const bool renamed = synced && std::rename(tempPath_.c_str(), path_.c_str()) == 0;
    ::close(fd_);
    fd_ = -1;
    if (!renamed) return discard(), false;
    tempPath_.clear();
    syncDirectory(directoryOf(path_));
    return true;
}

void AtomicFileWriter::discard() {
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter out(path);
    return out.write(bytes) && out.commit();
}

} // namespace osk
