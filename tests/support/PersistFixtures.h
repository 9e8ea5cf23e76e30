// Files for the persistence tests: a scratch directory removed afterwards,
// byte-vector file writing (TempFiles.h has the text forms), and saved-log
// fronts built byte by byte.
#pragma once

#include "tests/support/TempFiles.h"
#include "persist/LogHeader.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace osk::test {

class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "osk-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl + "/";
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The directory, ending with '/'.
    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + std::string(name); }

private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    writeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Sets a file's modification time to `seconds` after a fixed instant.
inline void setFileTime(const std::string& path, int seconds) {
    using namespace std::chrono;
    const auto base = file_clock::from_sys(sys_seconds{sys_days{year{2011} / June / 24}});
    std::filesystem::last_write_time(path, base + std::chrono::seconds(seconds));
}

// The front of a saved log: magic, the header for versions 2 and 3, then a
// few payload bytes (the index never reads them).
inline std::vector<uint8_t> savedLogBytes(int version, const rlogHeader& header = {}) {
    const uint32_t magic = oskMagic(version);
    std::vector<uint8_t> out = {uint8_t(magic), uint8_t(magic >> 8), uint8_t(magic >> 16),
                                uint8_t(magic >> 24)};
    if (version == 2 || version == 3) {
        const auto h = encodeLogHeader(header);
        out.insert(out.end(), h.begin(), h.end());
    }
    out.insert(out.end(), {0x78, 0x9C, 0x03, 0x00});
    return out;
}

// A dated header with a comment, one boss and one player.
inline rlogHeader datedHeader(int32_t dayNumber, int32_t timeOfDayMs, std::string comment) {
    rlogHeader h;
    h.dayNumber = dayNumber;
    h.timeOfDayMs = timeOfDayMs;
    h.utf8 = 1;
    h.spellNumbering = 1;
    h.comment = std::move(comment);
    h.bosses[0] = {52409, 3, 0x03, 0x01};
    h.players[0] = "Aria";
    return h;
}

} // namespace osk::test
