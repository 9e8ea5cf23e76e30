// Replaces a file as a whole: the new content goes to a temporary file in the
// same directory, which is renamed over the target only once it is complete.
// A failed or abandoned write leaves the old file as it was.
//
// The temporary file is named after the target, "TARGET.ostrakon-tmp." and
// six characters, and its writer holds a lock on it while it writes. A
// write killed midway (the process ended, the machine stopped) leaves that
// file behind: the next write of the same target removes every such file
// that nobody holds locked, so a file of a write still running elsewhere is
// never touched.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace osk {

class AtomicFileWriter {
public:
    // Removes the target's stale temporary files, then creates this one;
    // check isOpen().
    explicit AtomicFileWriter(std::string path);
    // Removes the temporary file unless commit() succeeded.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // False once any write failed; later writes do nothing.
    bool write(std::span<const uint8_t> bytes);
    bool write(std::string_view bytes);
    // Flushes the data to disk, renames the temporary file over the target
    // and flushes the directory, so the new name survives a crash too.
    // False when anything failed since the start.
    bool commit();

private:
    void discard();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    bool failed_ = false;
};

// The whole content in one call.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace osk
