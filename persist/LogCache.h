// The log index: the saved logs (.osk) of the log directory with the summary
// of their headers, and its cache logCache.ini in that directory, which spares
// re-reading the headers of files that have not changed.
//
// logCache.ini is binary despite its name: one 1168-byte record per listed
// file, in list order, without a file header:
//   0    8  file time, IEEE-754 double
//   8  256  file name: length byte and up to 255 bytes of UTF-8, zero-padded
//   264 900 the file's rlogHeader
//   1164 4  u32 magic
// all little-endian.
#pragma once

#include "model/Host.h"
#include "persist/LogHeader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace osk {

// One listed saved log.
struct tOskFile {
    std::string directory; // where the file was found, ending with '/'
    // The file's last-write time as seconds since 1970 (with the fraction
    // the file system keeps); compared only for equality.
    double fileTime = 0;
    std::string fileName; // without directory
    rlogHeader header;    // all zero for a version-1 or unreadable file
    uint32_t magic = 0;   // the first four bytes of the file, as far as they could be read
    bool present = false; // created or found again by the last scan

    std::string path() const { return directory + fileName; }
    int version() const { return oskVersionOf(magic); }
    bool operator==(const tOskFile&) const = default;
};

// The index list, kept for the whole run.
using tOskFileList = std::vector<tOskFile>;

inline constexpr const char* kLogCacheFileName = "logCache.ini";
inline constexpr size_t kLogCacheRecordSize = 1168;
// More records than this in a cache file are taken as damage.
inline constexpr size_t kLogCacheMaxRecords = 100000;

struct LogFileHead {
    uint32_t magic = 0;
    rlogHeader header;
};

// The magic and the header of a saved log, reading only its first 904 bytes.
// The header stays zero unless the magic is that of version 2 or 3; a file
// that ends early keeps what was read so far (missing bytes read as zero).
LogFileHead ReadLogHeader(const std::string& fileName);

// Appends the records of the directory's logCache.ini to the list, each with
// that directory and marked present. Reading stops at the first incomplete or
// damaged record (an empty or impossible file name); true only when the whole
// file was read.
bool ReadLogCache(const std::string& directory, tOskFileList& list);

// Replaces the directory's logCache.ini with the list's records, in list
// order; nothing is written for an empty list. False when the file could not
// be written (the old one then stays).
bool WriteLogCache(const tOskFileList& list, const std::string& directory);

// Brings the list up to date with the .osk files of the directory: a file
// whose name and time match an entry keeps it; any other file is read and
// appended; entries whose file is gone or changed are removed. With the cache
// an empty list is first filled from logCache.ini. Returns the number of
// files read.
int ScanLogDirectory(tOskFileList& list, const std::string& directory, bool useCache);

// Newest first by the header's date and time; entries without a header date
// last, each group keeping its order.
void sortLogIndex(tOskFileList& list);

// The refresh of the index list: scan, show "FileCheck[n]" in the third status
// panel, sort, and rewrite the cache when it is used. True when any saved log
// is listed. Without readCache an empty list is not filled from the cache
// file first ("Reset IndexCache": every header is read again).
bool refreshLogIndexList(tOskFileList& list, const std::string& directory, bool useCache,
                         Host& host, bool readCache = true);

// The record of one entry in the cache file, and back. decodeLogCacheRecord
// is false for a record that is short or damaged.
std::vector<uint8_t> encodeLogCacheRecord(const tOskFile& entry);
bool decodeLogCacheRecord(std::span<const uint8_t> record, const std::string& directory,
                          tOskFile& out);

} // namespace osk
