#include "ingest/TextLines.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace osk {
namespace {

size_t findByte(const char* base, size_t from, size_t to, char byte) {
    if (from >= to) return to;
    const void* at = std::memchr(base + from, byte, to - from);
    return at ? size_t(static_cast<const char*>(at) - base) : to;
}

} // namespace

TextLines::TextLines(LogFile& file, size_t chunkBytes)
    : file_(file), chunkBytes_(std::max<size_t>(chunkBytes, 1)) {}

bool TextLines::refill() {
    if (eof_ || failed_) return false;
    // Keep the unconsumed bytes at the front, then read a chunk after them.
    const size_t kept = end_ - begin_;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
        nextLf_ -= begin_;
        nextCr_ -= begin_;
        begin_ = 0;
        end_ = kept;
    }
    if (buffer_.size() < kept + chunkBytes_) buffer_.resize(kept + chunkBytes_);
    const int64_t got = file_.read(buffer_.data() + end_, int64_t(chunkBytes_));
    if (got <= 0) {
        (got < 0 ? failed_ : eof_) = true;
        return false;
    }
    end_ += size_t(got);
    return true;
}

// Each search remembers how far it looked, so every byte is looked at a
// bounded number of times, also in a file with only one kind of line end
// (where the search for the other finds nothing).
size_t TextLines::findLineEnd() {
    const char* base = buffer_.data();
    nextLf_ = std::max(nextLf_, begin_);
    if (nextLf_ < end_ && base[nextLf_] != '\n') nextLf_ = findByte(base, nextLf_, end_, '\n');
    nextCr_ = std::max(nextCr_, begin_);
    if (nextCr_ < nextLf_ && base[nextCr_] != '\r')
        nextCr_ = findByte(base, nextCr_, nextLf_, '\r');
    return std::min(nextCr_, nextLf_);
}

bool TextLines::next(std::string_view& line) {
    for (;;) {
        const size_t lineEnd = findLineEnd();
        // A CR as the last byte read may be the first half of a CR LF.
        const bool needMore = lineEnd == end_ || (lineEnd + 1 == end_ && buffer_[lineEnd] == '\r');
        if (!needMore || (eof_ && lineEnd < end_)) {
            const char* base = buffer_.data();
            size_t past = lineEnd + 1;
            if (base[lineEnd] == '\r' && past < end_ && base[past] == '\n') ++past;
            line = std::string_view(base + begin_, lineEnd - begin_);
            consumed_ += int64_t(past - begin_);
            begin_ = past;
            if (!std::exchange(skipping_, false) && line.size() <= kMaxLineBytes) return true;
            continue;
        }
        if (lineEnd == end_ && end_ - begin_ > kMaxLineBytes) {
            skipping_ = true;
            consumed_ += int64_t(end_ - begin_);
            begin_ = nextLf_ = nextCr_ = end_;
        }
        if (!refill()) {
            if (failed_) return false;
            // At the end of the file a CR last ends its line after all.
            if (findLineEnd() < end_) continue;
            if (begin_ == end_ || std::exchange(skipping_, false)) return false;
            // The last line, without a line end.
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            consumed_ += int64_t(end_ - begin_);
            begin_ = end_;
            return true;
        }
    }
}

} // namespace osk
