// The instruction-set kernels of the text-log read and the one choice
// between them.
//
// A kernel set is a policy type with
//   Block           64 bytes of a line and where a given byte value stands
//                   in them (bit k for byte k);
//   prefixXor(x)    bit k of the result is the xor of bits 0..k of x;
//   kCountsBits     whether counting the set bits of a mask is one
//                   instruction;
//   findLineEnd(p)  the first CR, LF or NUL at or after p.
// The comma-field cut (model/Tokenizer.cpp) is a template over the set, the
// reader's line loop (ingest/TextLogReader.cpp) branches between the two:
//   BaselineKernels  SSE2, which every x86-64 processor has; plain C++ on
//                    other processors and in builds with OSK_PORTABLE,
//                    which compiles out every SSE2 and AVX2 form so the
//                    tests check the code other processors run;
//   Avx2Kernels      AVX2, BMI, POPCNT and PCLMUL through a per-function
//                    target (OSK_TARGET_AVX2), for processors that have all
//                    four.
// usingAvx2Kernels() says which set runs. Both give the same results.
//
// Other code written for one instruction set tests OSK_KERNELS_SSE2 too
// (the timestamp pattern test of the tokenizer, the GUID digits of
// model/LenientNumber.cpp, the saved-log checksum), so OSK_PORTABLE leaves
// plain C++ everywhere.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// OSK_KERNELS_SSE2: the SSE2 forms are compiled. OSK_KERNELS_AVX2: the AVX2
// forms are compiled too, and chosen at run time.
#if defined(__SSE2__) && !defined(OSK_PORTABLE)
#define OSK_KERNELS_SSE2 1
#include <emmintrin.h>
#else
#define OSK_KERNELS_SSE2 0
#endif

#if OSK_KERNELS_SSE2 && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OSK_KERNELS_AVX2 1
#define OSK_TARGET_AVX2 __attribute__((target("avx2,bmi,popcnt,pclmul")))
#include <immintrin.h>
#else
#define OSK_KERNELS_AVX2 0
#endif

namespace osk {

// The kernel sets a read can use: the best the processor has (AVX2 where
// present) or the baseline. Tests choose each in turn to compare them.
enum class CutPath : uint8_t { Best, Baseline };
// Sets the path of every later cut and line-end search in the process;
// returns the previous one.
CutPath chooseCutPath(CutPath path) noexcept;
// Whether Best is another path than Baseline on this processor.
bool hasFasterCutPath() noexcept;
// Whether cuts and line-end searches now take Avx2Kernels: Best is chosen
// and the processor has them. The processor is asked on first use, not
// while static objects are built.
inline bool usingAvx2Kernels() noexcept;

namespace kernels {

constexpr size_t kBlock = 64;

// findLineEnd loads whole steps of 32 or 64 bytes, up to 63 bytes past the
// CR, LF or NUL it stops at: a buffer it searches holds this many readable
// bytes after the NUL that ends it.
constexpr size_t kLineEndReadAhead = 64;

// Lines end at CR (complete), LF (consumed, not handled) or NUL (end of
// the usable buffer).
inline bool isLineEnd(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

// Loads the 64 bytes from `at` of the `size` bytes at p with load(q), q
// pointing at 64 readable bytes; bytes past the end of the line read as 0
// (never a separator, quote or backslash). Reads nothing outside the line.
// Returns the shift that puts byte `at` at bit 0 of the block's masks.
template <class Load> unsigned loadBlock(const char* p, size_t at, size_t size, Load load) {
    if (at + kBlock <= size) {
        load(p + at);
        return 0;
    }
    if (size >= kBlock) {
        // The line's last 64 bytes, shifted so that bit 0 is `at`.
        load(p + size - kBlock);
        return unsigned(at + kBlock - size);
    }
    char padded[kBlock] = {};
    std::memcpy(padded, p + at, size - at);
    load(padded);
    return 0;
}

// 64 bytes of a line, and where a given byte value stands in them.
class Block64 {
public:
    // The 64 bytes from `at` of the `size` bytes at p (see loadBlock).
    Block64(const char* p, size_t at, size_t size)
        : shift_(loadBlock(p, at, size, [this](const char* q) { load(q); })) {}

    // Bit k set when byte k equals c.
    uint64_t bitsOf(char c) const { return rawBitsOf(c) >> shift_; }

private:
#if OSK_KERNELS_SSE2
    void load(const char* q) {
        for (size_t k = 0; k < 4; ++k)
            v_[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16 * k));
    }
    uint64_t rawBitsOf(char c) const {
        const __m128i cs = _mm_set1_epi8(c);
        uint64_t bits = 0;
        for (size_t k = 0; k < 4; ++k)
            bits |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v_[k], cs)))) << (16 * k);
        return bits;
    }
    __m128i v_[4];
#else
    void load(const char* q) {
        std::memcpy(bytes_.data(), q, bytes_.size());
    }
    uint64_t rawBitsOf(char c) const {
        uint64_t bits = 0;
        for (size_t k = 0; k < kBlock; ++k) bits |= uint64_t(bytes_[k] == c) << k;
        return bits;
    }
    std::array<char, kBlock> bytes_;
#endif
    unsigned shift_ = 0;
};

// Bit k of the result is the xor of bits 0..k of x.
constexpr uint64_t runningXor(uint64_t x) {
    for (unsigned step = 1; step < 64; step *= 2) x ^= x << step;
    return x;
}

// The kernels of the baseline instruction set.
struct BaselineKernels {
    using Block = Block64;
    static uint64_t prefixXor(uint64_t x) { return runningXor(x); }
    static constexpr bool kCountsBits = false; // no popcnt instruction

    // The first CR, LF or NUL at or after p; a NUL must follow, with
    // kLineEndReadAhead readable bytes after it. 32 bytes per step, each
    // byte tested once for "at most CR" (max with 13, compare) instead of
    // three compares per 16 bytes: the reader's line loop went from 160 to
    // 115 instructions per line. The rare other bytes up to 13 (tab, other
    // control bytes) are skipped one by one.
    static const char* findLineEnd(const char* p) {
#if OSK_KERNELS_SSE2
        const __m128i cr = _mm_set1_epi8('\r');
        const auto atMostCr = [&](const char* q) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            return _mm_cmpeq_epi8(_mm_max_epu8(v, cr), cr);
        };
        for (;; p += 32) {
            const __m128i low = atMostCr(p), high = atMostCr(p + 16);
            if (_mm_movemask_epi8(_mm_or_si128(low, high)) == 0) continue;
            uint32_t candidates =
                uint32_t(_mm_movemask_epi8(low)) | uint32_t(_mm_movemask_epi8(high)) << 16;
            for (; candidates != 0; candidates &= candidates - 1) {
                const char* at = p + std::countr_zero(candidates);
                if (isLineEnd(*at)) return at;
            }
        }
#else
        while (!isLineEnd(*p)) ++p;
        return p;
#endif
    }
};

#if OSK_KERNELS_AVX2
// The same 64-byte block with AVX2: two compares per byte value instead of
// four.
class Block64Avx2 {
public:
    OSK_TARGET_AVX2 Block64Avx2(const char* p, size_t at, size_t size)
        : shift_(loadBlock(p, at, size, [this](const char* q) OSK_TARGET_AVX2 { load(q); })) {}

    OSK_TARGET_AVX2 uint64_t bitsOf(char c) const {
        const __m256i cs = _mm256_set1_epi8(c);
        const uint64_t low = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v_[0], cs)));
        const uint64_t high = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v_[1], cs)));
        return (low | high << 32) >> shift_;
    }

private:
    OSK_TARGET_AVX2 void load(const char* q) {
        v_[0] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
        v_[1] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32));
    }
    __m256i v_[2];
    unsigned shift_ = 0;
};

// The kernels with AVX2, BMI, POPCNT and PCLMUL; callers run them only
// while usingAvx2Kernels().
struct Avx2Kernels {
    using Block = Block64Avx2;
    // The running xor as one carry-less multiply by all ones.
    OSK_TARGET_AVX2 static uint64_t prefixXor(uint64_t x) {
        const __m128i product =
            _mm_clmulepi64_si128(_mm_cvtsi64_si128(int64_t(x)), _mm_set1_epi8(-1), 0);
        return uint64_t(_mm_cvtsi128_si64(product));
    }
    static constexpr bool kCountsBits = true;

    // BaselineKernels::findLineEnd 64 bytes per step: the reader's line
    // loop went from 115 to 81 instructions per line.
    OSK_TARGET_AVX2 static const char* findLineEnd(const char* p) {
        const __m256i cr = _mm256_set1_epi8('\r');
        const auto atMostCr = [&](const char* q) OSK_TARGET_AVX2 {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
            return _mm256_cmpeq_epi8(_mm256_max_epu8(v, cr), cr);
        };
        for (;; p += 64) {
            const __m256i low = atMostCr(p), high = atMostCr(p + 32);
            if (_mm256_movemask_epi8(_mm256_or_si256(low, high)) == 0) continue;
            uint64_t candidates = uint64_t(uint32_t(_mm256_movemask_epi8(low))) |
                                  uint64_t(uint32_t(_mm256_movemask_epi8(high))) << 32;
            for (; candidates != 0; candidates &= candidates - 1) {
                const char* at = p + std::countr_zero(candidates);
                if (isLineEnd(*at)) return at;
            }
        }
    }
};
#endif

} // namespace kernels

namespace detail {

// Which kernel set runs; kKernelsUnchosen until the first use after start
// or after chooseCutPath. Read once per line: a relaxed load and a compare.
inline constexpr uint8_t kKernelsUnchosen = 0, kKernelsBaseline = 1, kKernelsAvx2 = 2;
inline std::atomic<uint8_t> activeKernels{kKernelsUnchosen};
// Decides from the processor and the chosen path, stores and returns it.
[[gnu::noinline]] uint8_t chooseActiveKernels() noexcept;

} // namespace detail

inline bool usingAvx2Kernels() noexcept {
#if OSK_KERNELS_AVX2
    uint8_t active = detail::activeKernels.load(std::memory_order_relaxed);
    if (active == detail::kKernelsUnchosen) [[unlikely]]
        active = detail::chooseActiveKernels();
    return active == detail::kKernelsAvx2;
#else
    return false;
#endif
}

} // namespace osk
