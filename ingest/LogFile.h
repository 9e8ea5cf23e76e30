// A log file opened for reading while the game keeps writing to it: shared
// read, no lock, 64-bit offsets, a read position.
#pragma once

#include "model/RegularFile.h"

#include <cstdint>
#include <string>

namespace osk {

class LogFile {
public:
    // False when the file cannot be opened (absent, unreadable, or no
    // regular file: a named pipe, a directory, a device).
    bool open(const std::string& path) {
        position_ = 0;
        return file_.open(path);
    }
    void close() {
        file_.close();
        position_ = 0;
    }
    bool isOpen() const { return file_.isOpen(); }

    // Size in bytes, taken when the file was opened.
    int64_t size() const { return file_.size(); }
    // The file's own position: where the next read starts.
    int64_t position() const { return position_; }
    void seek(int64_t offset) { position_ = offset; }
    // Reads up to n bytes at the position and moves past them; returns the
    // number read (0 at the end of the file) or -1 on a read failure.
    int64_t read(char* out, int64_t n) {
        const int64_t got = file_.readAt(position_, out, n);
        if (got > 0) position_ += got;
        return got;
    }

private:
    RegularFile file_;
    int64_t position_ = 0;
};

} // namespace osk
