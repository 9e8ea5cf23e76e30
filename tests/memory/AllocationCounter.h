// Counts the heap memory a piece of a test holds: this test program replaces
// the global operator new and delete, so every allocation of the standard
// containers passes through here (zlib's few kilobytes of malloc do not).
// A watch can also put a ceiling on it: past the ceiling, operator new
// throws std::bad_alloc, so a reader that would take gigabytes fails fast
// instead of exhausting the machine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace osk::test {

class MemoryWatch {
public:
    // Watches from now on; `ceilingBytes` more than is held now at most.
    explicit MemoryWatch(size_t ceilingBytes = SIZE_MAX);
    ~MemoryWatch();
    MemoryWatch(const MemoryWatch&) = delete;
    MemoryWatch& operator=(const MemoryWatch&) = delete;

    // The most held at once since the watch began, above what was held then.
    size_t peakBytes() const;
};

// Bytes held by live allocations.
size_t heapBytesInUse();

} // namespace osk::test
