// Helpers shared by the libFuzzer targets: a scratch directory per process,
// files written from the input, and a check that stops the run with a
// message when an invariant of a reader is broken.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace osk::fuzz {

// The input as text.
inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A directory of this process, removed at exit. In memory (/dev/shm) where
// there is such a file system: the writers flush every file they replace,
// which on a disk costs more than a whole run of most targets.
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        auto p = base / ("osk-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return p;
    }();
    return dir;
}

inline std::string scratchFile(std::string_view name) {
    return (scratchDir() / name).string();
}

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Calls f for every piece of text between '\n' bytes.
template <class F> void forEachPiece(std::string_view text, char separator, F&& f) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        f(text.substr(start, end - start));
        start = end + 1;
    }
}

// Signed decimal as a 128-bit value, nullopt when not a decimal number; the
// magnitude saturates far beyond every range checked.
inline std::optional<__int128> referenceDecimal(std::string_view t) {
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    __int128 v = 0;
    const __int128 cap = __int128(1) << 100;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v > cap ? v : v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

#define OSK_FUZZ_CHECK(cond)                                                                       \
    do {                                                                                           \
        if (!(cond)) ::osk::fuzz::fail(#cond);                                                     \
    } while (0)

} // namespace osk::fuzz
