// The line reader of the imports: every kind of line end, at every chunk
// boundary, and lines longer than the reader keeps.
#include "tests/support/TempFiles.h"

#include "ingest/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using osk::LogFile;
using osk::TextLines;
using osk::test::TempDir;

// Reads the file to its end and returns its lines. next() hands out a view that owns nothing, so
// each line is copied.
std::vector<std::string> linesOf(const std::string& path, size_t chunk,
                                 int64_t* consumed = nullptr) {
    LogFile file;
    EXPECT_TRUE(file.open(path));
    TextLines lines(file, chunk);
    std::vector<std::string> out;
    std::string_view line;
    while (lines.next(line)) out.emplace_back(line);
    // The loop only shows that next() gave false; this check keeps a read error from passing as a
    // short file.
    EXPECT_FALSE(lines.failed());
    if (consumed) *consumed = lines.consumed();
    return out;
}

TEST(TextLines, LineEndsAtEveryChunkBoundary) {
    using Lines = std::vector<std::string>;
    struct Case {
        // A std::string, not a char pointer, so that the row with a NUL inside keeps all its 5
        // bytes.
        std::string text;
        Lines lines;
    };
    // A last line without an end still counts, and a lone line end gives one empty line, but an
    // empty file gives none. LF CR is two ends, unlike CR LF.
    const Case cases[] = {
        {"a\r\nbc\r\n", {"a", "bc"}},
        {"a\nbc", {"a", "bc"}},
        {"a\rbc\r", {"a", "bc"}},
        {"a\r\n\r\nbc", {"a", "", "bc"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {"a\r", {"a"}},
        {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
        {"one\rtwo\nthree\r\nfour", {"one", "two", "three", "four"}},
    };
    TempDir dir;
    const std::string path = dir.file("lines.txt");
    // Chunks of 1 byte split every CR LF pair, which must still end one line and not two.
    for (const Case& c : cases)
        for (size_t chunk : {1, 2, 3, 5, 4096}) {
            SCOPED_TRACE(testing::Message() << "'" << c.text << "' in chunks of " << chunk);
            osk::test::writeFile(path, c.text);
            int64_t consumed = 0;
            EXPECT_EQ(linesOf(path, chunk, &consumed), c.lines);
            // Line ends count as consumed: the first row gives 7, though its lines hold 3
            // characters.
            EXPECT_EQ(consumed, int64_t(c.text.size()));
        }
}

// Lengths only: a failure should not print 64 MiB.
std::vector<size_t> lengthsOf(const std::string& path, size_t chunk) {
    std::vector<size_t> out;
    for (const std::string& l : linesOf(path, chunk)) out.push_back(l.size());
    return out;
}

TEST(TextLines, LineLongerThanTheLimitIsSkippedWhole) {
    using Lengths = std::vector<size_t>;
    TempDir dir;
    const std::string path = dir.file("long.txt");
    const std::string huge(TextLines::kMaxLineBytes + 10, 'x');
    osk::test::writeFile(path, "short\r\n" + huge + "\r\nafter\r\n");
    // "short" and "after" remain; the huge line leaves neither a piece nor an empty line between
    // them.
    EXPECT_EQ(lengthsOf(path, TextLines::kChunkBytes), (Lengths{5, 5}));
    osk::test::writeFile(path, "short\n" + huge);
    // The same holds when the file ends before the overlong line does.
    EXPECT_EQ(lengthsOf(path, TextLines::kChunkBytes), (Lengths{5}));
    // Up to the limit a line is whole, also across many chunks.
    osk::test::writeFile(path, std::string(TextLines::kMaxLineBytes, 'y') + "\nend");
    EXPECT_EQ(lengthsOf(path, 4096), (Lengths{TextLines::kMaxLineBytes, 3}));
}

TEST(TextLines, FilesThatAreNotRegularAreRefused) {
    TempDir dir;
    LogFile file;
    EXPECT_FALSE(file.open(dir.file("missing.txt")));
    // A directory exists, yet open() must refuse it as well.
    EXPECT_FALSE(file.open(dir.path().string()));
}

} // namespace
