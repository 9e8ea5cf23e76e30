// A log file opened for reading while the game keeps writing to it: shared
// read, no lock, 64-bit offsets.
#pragma once

#include <cstdint>
#include <string>

namespace osk {

class LogFile {
public:
    LogFile() = default;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile() { close(); }

    // False when the file cannot be opened (absent, unreadable, a directory).
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Size in bytes, taken when the file was opened.
    int64_t size() const { return size_; }
    // The file's own position: where the next read starts.
    int64_t position() const { return position_; }
    void seek(int64_t offset) { position_ = offset; }
    // Reads up to n bytes at the position and moves past them; returns the
    // number read (0 at the end of the file) or -1 on a read failure.
    int64_t read(char* out, int64_t n);

private:
    int fd_ = -1;
    int64_t size_ = 0;
    int64_t position_ = 0;
};

} // namespace osk
