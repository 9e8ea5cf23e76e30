/*
 * Every replaced operator new and delete goes through one pair of helpers, which add a block's
 * usable size to a global total and subtract it on release. A watch takes that total as its base,
 * restarts the peak there and sets the ceiling above it. Watches share this state, so they must
 * not overlap: a second would move the first one's base.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace osk::test {
namespace {

std::atomic<size_t> inUse{0};
std::atomic<size_t> peak{0};
std::atomic<size_t> ceiling{SIZE_MAX};
size_t watchBase = 0;

void* counted(void* p) {
    if (!p) throw std::bad_alloc();
    const size_t size = malloc_usable_size(p);
    const size_t now = inUse.fetch_add(size) + size;
    // The size is already in the total here, so a refused block must be subtracted again before it
    // is freed; it never reaches the peak.
    if (now > ceiling.load()) {
        inUse.fetch_sub(size);
        std::free(p);
        throw std::bad_alloc();
    }
    // A failed exchange reloads `seen`, so the loop ends once another thread has stored a peak at
    // least as high.
    for (size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return p;
}

void released(void* p) {
    if (!p) return;
    inUse.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void* aligned(size_t size, std::align_val_t alignment) {
    void* p = nullptr;
    // posix_memalign rejects alignments below a pointer's size: 4 becomes 8 where pointers have 8
    // bytes.
    const size_t a = std::max(size_t(alignment), sizeof(void*));
    return ::posix_memalign(&p, a, size ? size : 1) == 0 ? p : nullptr;
}

} // namespace

MemoryWatch::MemoryWatch(size_t ceilingBytes) {
    watchBase = inUse.load();
    peak = watchBase;
    // Saturates instead of wrapping: with 100 bytes held, 50 gives 150, and SIZE_MAX stays
    // SIZE_MAX.
    ceiling = ceilingBytes > SIZE_MAX - watchBase ? SIZE_MAX : watchBase + ceilingBytes;
}

MemoryWatch::~MemoryWatch() {
    ceiling = SIZE_MAX;
}

size_t MemoryWatch::peakBytes() const {
    return peak.load() - watchBase;
}

size_t heapBytesInUse() {
    return inUse.load();
}

} // namespace osk::test

using osk::test::aligned;
using osk::test::counted;
using osk::test::released;

void* operator new(size_t size) {
    return counted(std::malloc(size ? size : 1));
}
void* operator new[](size_t size) {
    return counted(std::malloc(size ? size : 1));
}
void* operator new(size_t size, std::align_val_t alignment) {
    return counted(aligned(size, alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return counted(aligned(size, alignment));
}
void operator delete(void* p) noexcept {
    released(p);
}
void operator delete[](void* p) noexcept {
    released(p);
}
void operator delete(void* p, size_t) noexcept {
    released(p);
}
void operator delete[](void* p, size_t) noexcept {
    released(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    released(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    released(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    released(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    released(p);
}
