// The one way to open a file that the user or another program names (logs,
// saved logs, parameter files, preferences, the log cache, templates, chat
// and Transcriptor files): only a regular file is read. A named pipe would
// block the open, and every read, until a writer comes (the window would
// freeze); a directory has no bytes; a device such as /dev/zero never ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace osk {

enum class FileOpenError : uint8_t {
    none,
    missing,    // no such file, or a directory on the way is missing
    notRegular, // a directory, named pipe, socket or device
    unreadable, // no permission, or the open failed otherwise
};

// A regular file open for reading at 64-bit offsets, shared with writers
// (the game keeps appending to its log), closed with the object.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile() { close(); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Never blocks: the path is looked at before it is opened, and opened
    // without waiting for a writer, so that a named pipe is refused at once.
    // False, with error() saying why, for anything but a readable regular
    // file.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    FileOpenError error() const { return error_; }

    // Size in bytes when the file was opened.
    int64_t size() const { return size_; }
    // Reads up to n bytes at `offset`; returns how many (fewer only at the
    // end of the file), or -1 on a read failure.
    int64_t readAt(int64_t offset, char* out, int64_t n) const;

private:
    int fd_ = -1;
    int64_t size_ = 0;
    FileOpenError error_ = FileOpenError::none;
};

// Why `path` cannot be opened as a regular file; none when it can.
FileOpenError regularFileError(const std::string& path);

// The first `maxBytes` bytes of a regular file (all of a shorter one);
// nullopt when it is none or cannot be read.
std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes = SIZE_MAX);

} // namespace osk
