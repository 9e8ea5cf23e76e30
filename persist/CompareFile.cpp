#include "persist/CompareFile.h"

#include "model/RegularFile.h"
#include "model/TextCodec.h"
#include "model/Utf8.h"
#include "persist/AtomicFileWriter.h"
#include "persist/ByteWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace osk {
namespace {

// The little-endian word at `at`; bytes beyond the end read as 0, so a
// word cut short keeps the bytes it has.
uint32_t wordAt(std::span<const uint8_t> bytes, uint64_t at) {
    uint32_t v = 0;
    for (uint64_t k = 0; k < 4 && at + k < bytes.size(); ++k)
        v |= uint32_t(bytes[size_t(at + k)]) << (8 * k);
    return v;
}

uint8_t byteAt(std::span<const uint8_t> bytes, uint64_t at) {
    return at < bytes.size() ? bytes[size_t(at)] : 0;
}

// The name field at `at`: its length byte and the bytes of those that are
// there, up to the first NUL.
std::string nameAt(std::span<const uint8_t> bytes, uint64_t at) {
    const uint64_t length = byteAt(bytes, at);
    const uint64_t from = std::min<uint64_t>(at + 1, bytes.size());
    const uint64_t to = std::min<uint64_t>(at + 1 + length, bytes.size());
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()) + from, size_t(to - from));
    raw = raw.substr(0, raw.find('\0'));
    // Bytes that are not UTF-8 grow into U+FFFD: cut again, so the name
    // saves as it reads.
    std::string name = lenientUtf8(raw);
    name.resize(compareFileName(name).size());
    return name;
}

// The line of the record whose values start at `at`, n > 0.
tCompareLineArray lineAt(std::span<const uint8_t> bytes, uint64_t at, uint64_t n) {
    tCompareLineArray line;
    const uint64_t present = at < bytes.size() ? (bytes.size() - at) / 4 : 0;
    const size_t kept = size_t(std::min({n, present, uint64_t(kMaxCompareValues)}));
    line.curve.values.resize(kept);
    // The values as one copy where the machine is as little-endian as the
    // file.
    if constexpr (std::endian::native == std::endian::little) {
        if (kept > 0) std::memcpy(line.curve.values.data(), bytes.data() + at, 4 * kept);
    } else {
        for (size_t i = 0; i < kept; ++i)
            line.curve.values[i] = int32_t(wordAt(bytes, at + 4 * i));
    }
    const uint64_t tail = at + 4 * n;
    line.curve.max = int32_t(wordAt(bytes, tail));
    line.curve.scale = 0;
    line.colour = opaque(wordAt(bytes, tail + 4));
    line.name = nameAt(bytes, tail + 8);
    return line;
}

} // namespace

std::string_view compareFileName(std::string_view name) {
    return utf8FirstBytes(name, kCompareNameCapacity);
}

std::vector<uint8_t> SaveCompareFile(std::span<const tCompareLineArray> lines) {
    size_t size = 0;
    for (const tCompareLineArray& line : lines)
        size += kCompareRecordFixedBytes + 4 * line.curve.values.size();
    std::vector<uint8_t> out;
    out.reserve(size);
    ByteWriter w(out);
    for (const tCompareLineArray& line : lines) {
        const std::vector<int32_t>& values = line.curve.values;
        w.i32(int32_t(values.size()));
        // One copy where the machine is as little-endian as the file.
        if constexpr (std::endian::native == std::endian::little)
            w.bytes(reinterpret_cast<const uint8_t*>(values.data()), 4 * values.size());
        else
            for (const int32_t v : values) w.i32(v);
        w.i32(line.curve.max);
        w.u32(line.colour);
        w.shortString(compareFileName(line.name), kCompareNameCapacity);
    }
    return out;
}

size_t LoadCompareFile(std::span<const uint8_t> bytes, CompareLines& lines) {
    size_t added = 0;
    uint64_t position = 0;
    while (position + 1 < bytes.size()) {
        const int32_t n = int32_t(wordAt(bytes, position));
        position += 4;
        if (n <= 0) continue;
        lines.push_back(lineAt(bytes, position, uint64_t(n)));
        ++added;
        position += 4 * uint64_t(n) + kCompareRecordFixedBytes - 4;
    }
    return added;
}

bool writeCompareFile(const std::string& path, std::span<const tCompareLineArray> lines) {
    const std::vector<uint8_t> bytes = SaveCompareFile(lines);
    AtomicFileWriter file(path);
    return file.isOpen() && file.write(bytes) && file.commit();
}

std::optional<size_t> readCompareFile(const std::string& path, CompareLines& lines) {
    const std::optional<std::string> bytes = readRegularFile(path, kMaxCompareFileBytes);
    if (!bytes) return std::nullopt;
    return LoadCompareFile(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), lines);
}

} // namespace osk
