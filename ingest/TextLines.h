// The lines of a text file that is read as text, not as a combat log: the
// chat log and Transcriptor imports. Lines end at LF, CR or CR LF; the last
// line needs no line end. The file is read in chunks, so any file size is
// read in the memory of one chunk and one line.
#pragma once

#include "ingest/LogFile.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace osk {

class TextLines {
public:
    // Bytes read at once; a line longer than a chunk is kept whole, up to
    // kMaxLineBytes.
    static constexpr size_t kChunkBytes = size_t{1} << 20;
    // A longer line is skipped whole, so a file without line ends never
    // needs more memory than this. No line these imports take is near as
    // long.
    static constexpr size_t kMaxLineBytes = size_t{64} << 20;

    explicit TextLines(LogFile& file, size_t chunkBytes = kChunkBytes);

    // The next line without its line end, valid until the next call. False
    // at the end of the file or after a read failure (failed()).
    bool next(std::string_view& line);

    bool failed() const { return failed_; }
    // Bytes of the file consumed so far, line ends included.
    int64_t consumed() const { return consumed_; }

private:
    // Reads more of the file behind the unconsumed bytes; false when nothing
    // more came.
    bool refill();
    // The first CR or LF of the unconsumed bytes; end_ when there is none.
    size_t findLineEnd();

    LogFile& file_;
    size_t chunkBytes_;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0; // the unconsumed bytes
    // How far each search has looked: the first LF (CR) at or after begin_,
    // or where its search stopped.
    size_t nextLf_ = 0, nextCr_ = 0;
    bool skipping_ = false; // dropping the bytes of an over-long line
    bool eof_ = false, failed_ = false;
    int64_t consumed_ = 0;
};

} // namespace osk
