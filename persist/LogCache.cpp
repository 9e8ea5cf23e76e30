/*
 * Builds the list of saved logs in a directory without opening every file each time. A scan starts
 * from the entries already in the list, or from the cache file when the list is empty, and matches
 * them to the directory by name and modification time. Only files without a match have their
 * header read; entries without a file are dropped. The refreshed list is then sorted and written
 * back as fixed-size records for the next run.
 */
#include "persist/LogCache.h"

#include "model/RegularFile.h"
#include "persist/AtomicFileWriter.h"
#include "persist/ByteReader.h"
#include "persist/ByteWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

namespace osk {
namespace {

namespace fs = std::filesystem;

constexpr size_t kCachedNameCapacity = 255;

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

// Reads up to buf.size() bytes at `offset`; returns how many were read, -1
// on a read failure.
int64_t readSome(const RegularFile& in, int64_t offset, std::span<uint8_t> buf) {
    return in.readAt(offset, reinterpret_cast<char*>(buf.data()), int64_t(buf.size()));
}

// A cached name is later joined to the directory, so one with a slash, or a dot name, could lead
// elsewhere. The explicit length 2 makes the NUL part of the searched set; without it the literal
// would end at the slash.
bool isPlausibleFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool isSavedLogName(const fs::path& p) {
    std::string ext = p.extension().string();
    std::ranges::transform(ext, ext.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    return ext == ".osk";
}

// Seconds since the system clock's epoch, or 0 when the time cannot be read. The value is stored
// in the cache as is, since later scans compare its bits.
double fileTimeOf(const fs::directory_entry& e) {
    std::error_code ec;
    const fs::file_time_type t = e.last_write_time(ec);
    if (ec) return 0;
    const auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration<double>(sys.time_since_epoch()).count();
}

// Entries are matched by name and by the exact bits of their time, which
// also keeps a NaN from a damaged cache out of the ordering.
using EntryKey = std::pair<std::string, uint64_t>;

EntryKey keyOf(const std::string& name, double time) {
    return {name, std::bit_cast<uint64_t>(time)};
}

} // namespace

LogFileHead ReadLogHeader(const std::string& fileName) {
    LogFileHead head;
    RegularFile in;
    if (!in.open(fileName)) return head;
    std::array<uint8_t, kOskMagicSize> magic{};
    readSome(in, 0, magic); // bytes past the end of a short file stay zero
    head.magic = ByteReader(magic).u32();
    if (!oskHasHeader(head.magic)) return head;
    std::array<uint8_t, rlogHeader::kSize> bytes{};
    readSome(in, kOskMagicSize, bytes);
    decodeLogHeader(bytes, head.header);
    return head;
}

std::vector<uint8_t> encodeLogCacheRecord(const tOskFile& entry) {
    std::vector<uint8_t> rec;
    rec.reserve(kLogCacheRecordSize);
    ByteWriter w(rec);
    w.f64(entry.fileTime);
    w.shortString(entry.fileName, kCachedNameCapacity);
    const auto header = encodeLogHeader(entry.header);
    rec.insert(rec.end(), header.begin(), header.end());
    w.u32(entry.magic);
    return rec;
}

bool decodeLogCacheRecord(std::span<const uint8_t> record, const std::string& directory,
                          tOskFile& out) {
    // The fields must be read in the order encodeLogCacheRecord writes them: 8 bytes of time, 1 +
    // 255 bytes of name, the header from offset 264, then the magic. `out` is assigned only after
    // every check has passed, so a rejected record leaves it unchanged.
    if (record.size() < kLogCacheRecordSize) return false;
    ByteReader r(record.first(kLogCacheRecordSize));
    tOskFile e;
    e.directory = withSlash(directory);
    e.fileTime = r.f64();
    e.fileName = r.shortString(kCachedNameCapacity);
    if (!decodeLogHeader(record.subspan(r.position(), rlogHeader::kSize), e.header)) return false;
    r.skip(rlogHeader::kSize);
    e.magic = r.u32();
    if (!r.ok() || !isPlausibleFileName(e.fileName)) return false;
    e.present = true;
    out = std::move(e);
    return true;
}

bool ReadLogCache(const std::string& directory, tOskFileList& list) {
    RegularFile in;
    if (!in.open(withSlash(directory) + kLogCacheFileName)) return false;
    std::array<uint8_t, kLogCacheRecordSize> rec;
    for (size_t n = 0; n < kLogCacheMaxRecords; ++n) {
        const int64_t got = readSome(in, int64_t(n * rec.size()), rec);
        // A read of 0 bytes at a record boundary is the normal end and gives true. A short or
        // invalid record gives false, yet the records before it stay in the list, and a scan can
        // still use them.
        if (got <= 0) return got == 0;
        tOskFile e;
        if (size_t(got) < rec.size() || !decodeLogCacheRecord(rec, directory, e)) return false;
        list.push_back(std::move(e));
    }
    return false;
}

bool WriteLogCache(const tOskFileList& list, const std::string& directory) {
    // An empty list writes nothing, so an existing cache file stays as it is.
    if (list.empty()) return true;
    AtomicFileWriter out(withSlash(directory) + kLogCacheFileName);
    // Returning early leaves the old cache in place, because the writer's destructor removes the
    // uncommitted temporary file.
    for (const tOskFile& e : list)
        if (!out.write(encodeLogCacheRecord(e))) return false;
    return out.commit();
}

int ScanLogDirectory(tOskFileList& list, const std::string& directory, bool useCache) {
    const std::string dir = withSlash(directory);
    if (useCache && list.empty()) ReadLogCache(dir, list);

    // Maps to indices rather than pointers or iterators, because push_back in the loop below may
    // move the list's storage. emplace keeps the first of duplicate entries; the later ones are
    // never marked present and are erased at the end.
    std::map<EntryKey, size_t> known; // the first entry of each name and time
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].present = false;
        known.emplace(keyOf(list[i].fileName, list[i].fileTime), i);
    }

    int created = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || !isSavedLogName(it->path())) continue;
        const std::string name = it->path().filename().string();
        const double time = fileTimeOf(*it);
        // A log changed since the last scan has a new time and so finds no match: its header is
        // read again as a new entry, and the old entry is erased.
        if (const auto found = known.find(keyOf(name, time)); found != known.end()) {
            list[found->second].present = true;
            continue;
        }
        const LogFileHead head = ReadLogHeader(dir + name);
        list.push_back({dir, time, name, head.header, head.magic, true});
        ++created;
    }
    // If the directory cannot be opened, no entry was marked present and this empties the list.
    std::erase_if(list, [](const tOskFile& e) { return !e.present; });
    return created;
}

void sortLogIndex(tOskFileList& list) {
    // Dated logs come first, newest day and then latest time of day at the top. Two undated logs
    // compare as equal, which keeps the ordering consistent, and the stable sort leaves them in
    // their existing order.
    const auto newerFirst = [](const tOskFile& a, const tOskFile& b) {
        const bool aDated = headerHasDate(a.header);
        const bool bDated = headerHasDate(b.header);
        if (aDated != bDated) return aDated;
        if (!aDated) return false;
        if (a.header.dayNumber != b.header.dayNumber)
            return a.header.dayNumber > b.header.dayNumber;
        return a.header.timeOfDayMs > b.header.timeOfDayMs;
    };
    std::ranges::stable_sort(list, newerFirst);
}

bool refreshLogIndexList(tOskFileList& list, const std::string& directory, bool useCache,
                         Host& host, bool readCache) {
    // The cache is read only when both flags are set, but useCache alone is enough to write it
    // below. The write's result is ignored: a missing cache only costs reading the headers again.
    const int created = ScanLogDirectory(list, directory, useCache && readCache);
    char status[32];
    std::snprintf(status, sizeof status, "FileCheck[%d]", created);
    host.setStatus(StatusPanel::step, status);
    sortLogIndex(list);
    if (useCache) WriteLogCache(list, directory);
    return !list.empty();
}

} // namespace osk
