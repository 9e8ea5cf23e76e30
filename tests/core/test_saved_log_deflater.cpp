// The deflater of saved logs: blocks deflated in parallel into one zlib
// stream that zlib itself reads back, the same bytes whatever the threads
// and the pieces, barely larger than one deflate stream, and never packed
// past what the program's reader allows.
#include "persist/savedlog/SavedLogDeflater.h"
#include "persist/savedlog/SavedLogZlib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace osk {
namespace {

// Bytes that pack like a saved payload: records of 53 bytes, a counter,
// fields that repeat a little, a run of constants, fields that vary.
std::vector<uint8_t> payloadLike(size_t size) {
    std::vector<uint8_t> out(size);
    uint32_t seed = 99;
    for (size_t i = 0; i < size; ++i) {
        const size_t field = i % 53;
        if (field == 0) seed = seed * 1103515245u + 12345u;
        if (field < 4)
            out[i] = uint8_t(i / 53 >> (8 * field));
        else if (field < 12)
            out[i] = uint8_t(seed >> (field % 4 * 8) & 7);
        else if (field < 30)
            out[i] = uint8_t(field);
        else
            out[i] = uint8_t(seed >> 24 & (field % 3 ? 0xFF : 0x0F));
    }
    return out;
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& payload, unsigned threads, size_t piece) {
    std::vector<uint8_t> out;
    PayloadDeflater deflater(
        [&out](std::span<const uint8_t> bytes) {
            out.insert(out.end(), bytes.begin(), bytes.end());
            return true;
        },
        threads);
    for (size_t at = 0; at < payload.size(); at += piece)
        EXPECT_TRUE(
            deflater.write(std::span(payload).subspan(at, std::min(piece, payload.size() - at))));
    EXPECT_TRUE(deflater.finish());
    return out;
}

std::vector<uint8_t> zlibInflated(const std::vector<uint8_t>& stream, size_t size) {
    std::vector<uint8_t> out(size + 1);
    uLongf n = uLongf(out.size());
    EXPECT_EQ(uncompress(out.data(), &n, stream.data(), uLong(stream.size())), Z_OK);
    out.resize(n);
    return out;
}

size_t zlibDeflatedSize(const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out(compressBound(uLong(payload.size())));
    uLongf n = uLongf(out.size());
    EXPECT_EQ(compress2(out.data(), &n, payload.data(), uLong(payload.size()), 6), Z_OK);
    return n;
}

TEST(SavedLogDeflater, OneZlibStreamTheSameForEveryThreadCountAndPiece) {
    const std::vector<uint8_t> payload = payloadLike(3 * 1024 * 1024 + 77);
    const std::vector<uint8_t> reference = deflated(payload, 1, payload.size());
    EXPECT_EQ(zlibInflated(reference, payload.size()), payload);
    EXPECT_LE(reference.size(), zlibDeflatedSize(payload) * 102 / 100);
    for (const unsigned threads : {2u, 3u, 8u})
        for (const size_t piece : {size_t(1) << 20, size_t(4093)}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, pieces of " + std::to_string(piece));
            EXPECT_EQ(deflated(payload, threads, piece), reference);
        }
}

TEST(SavedLogDeflater, PayloadsAroundTheBlockSize) {
    constexpr size_t kBlock = PayloadDeflater::kBlockBytes;
    for (const size_t size :
         {size_t(0), size_t(1), kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 5}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> payload = payloadLike(size);
        EXPECT_EQ(zlibInflated(deflated(payload, 4, 1000), size), payload);
        // The program's own reader agrees.
        PayloadInflater inflater(size);
        const std::vector<uint8_t> stream = deflated(payload, 4, size + 1);
        EXPECT_EQ(inflater.feed(stream), InflateStatus::Done);
        EXPECT_EQ(inflater.takeOutput(), payload);
    }
}

// A log of one event repeated at one time packs 340 to 1: such blocks are
// deflated with Huffman codes only, so the file reads back.
TEST(SavedLogDeflater, NeverPacksPastWhatTheReaderAllows) {
    std::vector<uint8_t> payload;
    const std::vector<uint8_t> record = payloadLike(53);
    while (payload.size() < 4 * 1024 * 1024)
        payload.insert(payload.end(), record.begin(), record.end());
    ASSERT_GT(payload.size(), inflateLimitFor(zlibDeflatedSize(payload)));
    const std::vector<uint8_t> stream = deflated(payload, 8, payload.size());
    EXPECT_LE(payload.size(), inflateLimitFor(stream.size()));
    PayloadInflater inflater(inflateLimitFor(stream.size()));
    EXPECT_EQ(inflater.feed(stream), InflateStatus::Done);
    EXPECT_EQ(inflater.takeOutput(), payload);
}

TEST(SavedLogDeflater, ASinkThatFailsFailsTheStream) {
    const std::vector<uint8_t> payload = payloadLike(1024 * 1024);
    int pieces = 0;
    PayloadDeflater deflater([&pieces](std::span<const uint8_t>) { return ++pieces < 3; }, 4);
    deflater.write(payload);
    EXPECT_FALSE(deflater.finish());
}

} // namespace
} // namespace osk
