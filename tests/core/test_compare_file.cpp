// The compare file (.okc): its layout, the round trip of a line, the cut of
// long names, and what the reader makes of files that are empty, cut short,
// or claim more values than they hold. Then the commands that need no
// graph: the line dialog's rules, "EditLine", "Save" and "Load".
#include "app/CompareCommands.h"
#include "persist/CompareFile.h"
#include "persist/Prefs.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace osk {
namespace {

using Bytes = std::vector<uint8_t>;

void putWord(Bytes& b, uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(v >> (8 * k)));
}

// One record as the layout gives it, written by hand: n, the values, max,
// colour, the name field (length byte, text, zeros up to 256 bytes).
Bytes record(const std::vector<int32_t>& values, int32_t max, uint32_t colour,
             std::string_view name) {
    Bytes b;
    putWord(b, uint32_t(values.size()));
    for (const int32_t v : values) putWord(b, uint32_t(v));
    putWord(b, uint32_t(max));
    putWord(b, colour);
    b.push_back(uint8_t(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    b.resize(b.size() + 255 - name.size(), 0);
    return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

CompareLines load(const Bytes& bytes) {
    CompareLines lines;
    const size_t added = LoadCompareFile(bytes, lines);
    EXPECT_EQ(added, lines.size());
    return lines;
}

tCompareLineArray line(std::vector<int32_t> values, int32_t max, uint32_t colour,
                       std::string name) {
    tCompareLineArray l;
    l.curve.values = std::move(values);
    l.curve.max = max;
    l.curve.scale = 1;
    l.colour = colour;
    l.name = std::move(name);
    return l;
}

TEST(CompareFile, WritesTheRecordLayoutAndReadsItBack) {
    const CompareLines lines = {line({1, -2, 300000}, 300000, 0xFF102030, "RaidDpsOut: Shannox"),
                                line({}, 0, 0xFFFFFFFF, ""), line({7}, 9, 0xFF00FF00, "Yséra")};
    const Bytes bytes = SaveCompareFile(lines);
    EXPECT_EQ(bytes, record({1, -2, 300000}, 300000, 0xFF102030, "RaidDpsOut: Shannox") +
                         record({}, 0, 0xFFFFFFFF, "") + record({7}, 9, 0xFF00FF00, "Yséra"));

    // A record without values is its count alone when read: the empty line
    // does not come back, and its 264 other bytes read as a count of 0.
    CompareLines back = load(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].curve.values, (std::vector<int32_t>{1, -2, 300000}));
    EXPECT_EQ(back[0].curve.max, 300000);
    EXPECT_EQ(back[0].colour, 0xFF102030u);
    EXPECT_EQ(back[0].name, "RaidDpsOut: Shannox");
    EXPECT_EQ(back[0].curve.scale, 0); // not stored
    EXPECT_FALSE(back[0].checked);
    EXPECT_EQ(back[1].name, "Yséra");

    // Loading appends after the lines already listed.
    EXPECT_EQ(LoadCompareFile(bytes, back), 2u);
    EXPECT_EQ(back.size(), 4u);
    EXPECT_EQ(back[3].curve.values, (std::vector<int32_t>{7}));
}

TEST(CompareFile, NamesAreCutTo255BytesWithoutSplittingACharacter) {
    struct Case {
        const char* label;
        std::string name;
        std::string kept;
    };
    const std::string ascii300(300, 'a');
    // "é" is two bytes: 127 of them end at byte 254, the 128th would straddle 255.
    std::string accents;
    for (int i = 0; i < 150; ++i) accents += "é";
    const Case cases[] = {
        {"300 ASCII bytes", ascii300, std::string(255, 'a')},
        {"255 bytes exactly", std::string(255, 'b'), std::string(255, 'b')},
        {"a character across byte 255", accents, accents.substr(0, 254)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CompareLines back =
            load(SaveCompareFile(CompareLines{line({5, 6}, 6, 0xFF000001, c.name)}));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].name, c.kept);
        EXPECT_EQ(compareFileName(c.name), c.kept);
        EXPECT_EQ(back[0].curve.values, (std::vector<int32_t>{5, 6}));
    }
}

TEST(CompareFile, ReadsWhatItCanOfShortAndDamagedFiles) {
    const Bytes full = record({10, 20, 30}, 30, 0xFF123456, "Line");
    const auto cut = [&](size_t n) { return Bytes(full.begin(), full.begin() + n); };
    Bytes zeroCount;
    putWord(zeroCount, 0);
    Bytes negativeCount;
    putWord(negativeCount, uint32_t(-5));
    Bytes nulInName = full;
    nulInName[4 + 12 + 8 + 1 + 2] = 0; // "Li\0e"
    Bytes transparent = record({1}, 1, 0x00ABCDEF, "x");
    Bytes notUtf8 = record({1}, 1, 0xFF000000,
                           "a\xFF"
                           "b");
    const Bytes notUtf8Long = record({1}, 1, 0xFF000000, std::string(255, '\xFF'));
    std::string notUtf8LongName;
    for (int i = 0; i < 85; ++i) notUtf8LongName += "\xEF\xBF\xBD"; // 255 bytes
    struct Case {
        const char* label;
        Bytes bytes;
        size_t lines;
        std::vector<int32_t> values; // of the first line
        int32_t max;
        uint32_t colour;
        std::string name;
    };
    const Case cases[] = {
        {"empty", {}, 0, {}, 0, 0, ""},
        {"one byte", {7}, 0, {}, 0, 0, ""},
        {"a count of 0 takes its 4 bytes only",
         zeroCount + full,
         1,
         {10, 20, 30},
         30,
         0xFF123456,
         "Line"},
        {"a negative count likewise",
         negativeCount + full,
         1,
         {10, 20, 30},
         30,
         0xFF123456,
         "Line"},
        {"cut inside the values", cut(4 + 8 + 2), 1, {10, 20}, 0, 0xFF000000, ""},
        {"cut before the colour", cut(4 + 12 + 4), 1, {10, 20, 30}, 30, 0xFF000000, ""},
        {"cut inside the name", cut(4 + 12 + 8 + 1 + 2), 1, {10, 20, 30}, 30, 0xFF123456, "Li"},
        {"the name ends at a NUL", nulInName, 1, {10, 20, 30}, 30, 0xFF123456, "Li"},
        {"the colour made opaque", transparent, 1, {1}, 1, 0xFFABCDEF, "x"},
        {"bytes that are not UTF-8",
         notUtf8,
         1,
         {1},
         1,
         0xFF000000,
         "a\xEF\xBF\xBD"
         "b"},
        {"255 such bytes: U+FFFD cut to the field's 255 bytes",
         notUtf8Long,
         1,
         {1},
         1,
         0xFF000000,
         notUtf8LongName},
        // Two bytes left after a record: a count of their value, and a
        // line of what is there (nothing).
        {"a two-byte tail", full + Bytes{1, 0}, 2, {10, 20, 30}, 30, 0xFF123456, "Line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CompareLines lines = load(c.bytes);
        ASSERT_EQ(lines.size(), c.lines);
        if (c.lines == 0) continue;
        EXPECT_EQ(lines[0].curve.values, c.values);
        EXPECT_EQ(lines[0].curve.max, c.max);
        EXPECT_EQ(lines[0].colour, c.colour);
        EXPECT_EQ(lines[0].name, c.name);
    }
}

// The reader trusts n but never allocates more values than the bytes left
// hold, nor more than 7201; the next record is still found 4n + 264 bytes
// after the count.
TEST(CompareFile, AHugeCountAllocatesOnlyWhatTheBytesHold) {
    Bytes huge;
    putWord(huge, 0x7FFFFFFF);
    for (int i = 0; i < 100; ++i) putWord(huge, uint32_t(i));
    CompareLines lines = load(huge);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].curve.values.size(), 100u);
    EXPECT_LE(lines[0].curve.values.capacity(), 100u);
    EXPECT_EQ(lines[0].curve.values[99], 99);
    EXPECT_EQ(lines[0].name, "");

    std::vector<int32_t> many(8000);
    for (size_t i = 0; i < many.size(); ++i) many[i] = int32_t(i);
    lines = load(record(many, 7999, 0xFF000000, "long") + record({4}, 4, 0xFF000000, "next"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].curve.values.size(), kMaxCompareValues);
    EXPECT_EQ(lines[0].curve.values.back(), 7200);
    EXPECT_EQ(lines[0].curve.max, 7999);
    EXPECT_EQ(lines[0].name, "long");
    EXPECT_EQ(lines[1].name, "next");
}

TEST(CompareFile, FilesAreWrittenWholeAndReadOnlyWhenRegular) {
    test::TempDir dir;
    const std::string path = dir.file("lines.okc");
    const CompareLines lines = {line({1, 2}, 2, 0xFF010203, "one"),
                                line({3}, 3, 0xFF040506, "two")};
    ASSERT_TRUE(writeCompareFile(path, lines));
    EXPECT_EQ(std::filesystem::file_size(path), 2 * 268u + 4 * 3u);
    CompareLines back;
    EXPECT_EQ(readCompareFile(path, back), 2u);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "two");

    EXPECT_EQ(readCompareFile(dir.file("missing.okc"), back), std::nullopt);
    EXPECT_EQ(readCompareFile(dir.path().string(), back), std::nullopt); // a directory
    EXPECT_EQ(back.size(), 2u);
    EXPECT_FALSE(writeCompareFile(dir.file("no/such/dir/x.okc"), lines));
}

// --- the commands without graph

struct Dialog {
    std::vector<LineDialogFields> shown; // what each dialog was opened on
    std::string text;                    // what the user leaves in the text box
    uint32_t rgb = 0x123456;
    bool showWhenAdding = true;

    LineDialog fn() {
        return [this](LineDialogFields& f) {
            shown.push_back(f);
            f.text = text;
            f.rgb = rgb;
            f.showWhenAdding = showWhenAdding;
        };
    }
};

TEST(LineDialog, TakesTheNameColourAndSettingAndAlwaysTrims) {
    struct Case {
        const char* label;
        bool show;
        std::string text; // left in the dialog
        std::string name; // the name afterwards
    };
    const Case cases[] = {
        {"not shown: trimmed only", false, "ignored", "RaidDpsOut: Shannox"},
        {"a new name, trimmed", true, "  Kill  \t", "Kill"},
        {"an empty text box keeps the name", true, "", "RaidDpsOut: Shannox"},
        {"only blanks: an empty name", true, "   ", ""},
        {"lines joined with nothing between", true, "Shan\r\nnox\nkill", "Shannoxkill"},
        {"control characters at the ends go", true, "\x01Kill\x1F", "Kill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Dialog d;
        d.text = c.text;
        d.showWhenAdding = false;
        std::string name = " RaidDpsOut: Shannox";
        uint32_t rgb = 0xFE0102;
        bool polw = true;
        showLineDialog(name, rgb, c.show, polw, d.fn());
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(d.shown.size(), c.show ? 1u : 0u);
        EXPECT_EQ(rgb, c.show ? 0x123456u : 0xFE0102u);
        EXPECT_EQ(polw, !c.show); // the box's state when shown
        if (c.show) {
            EXPECT_EQ(d.shown[0].text, " RaidDpsOut: Shannox");
            EXPECT_EQ(d.shown[0].rgb, 0xFE0102u);
            EXPECT_TRUE(d.shown[0].showWhenAdding);
        }
    }
}

TEST(LineDialog, EditLineAlwaysShowsItAndStoresWhatTheFileKeeps) {
    Dialog d;
    std::string longName;
    for (int i = 0; i < 150; ++i) longName += "é";
    d.text = longName;
    d.rgb = 0xABCDEF;
    tCompareLineArray l = line({1}, 1, 0xFF000000, "old");
    bool polw = false;
    editCompareLine(l, polw, d.fn());
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "old");
    EXPECT_FALSE(d.shown[0].showWhenAdding);
    EXPECT_TRUE(polw);
    EXPECT_EQ(l.colour, 0xFFABCDEFu);
    EXPECT_EQ(l.name, longName.substr(0, 254));
}

TEST(CompareCommands, SaveAndLoadThroughTheDialogsFollowTheCompareDirectory) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "a");
    rPrefs prefs;
    prefs.compareDirectory = dir.path().string();
    test::RecordingHost host;
    CompareLines lines;

    // Nothing to save: no dialog.
    EXPECT_EQ(chooseCompareSaveFile(lines, prefs, host), std::nullopt);
    EXPECT_TRUE(host.saveProposals.empty());

    lines = {line({1, 2, 3}, 3, 0xFF112233, "RaidDpsIn: Shannox")};
    EXPECT_EQ(chooseCompareSaveFile(lines, prefs, host), std::nullopt); // cancelled
    ASSERT_EQ(host.saveProposals.size(), 1u);
    EXPECT_EQ(host.saveProposals[0], (dir.path() / "").string()); // no name, in PAT3

    const std::string file = (dir.path() / "a" / "wipe.okc").string();
    host.files = {file};
    const std::optional<std::string> chosen = chooseCompareSaveFile(lines, prefs, host);
    ASSERT_EQ(chosen, file);
    ASSERT_TRUE(saveCompareLines(*chosen, lines, prefs));
    EXPECT_EQ(prefs.compareDirectory, (dir.path() / "a").string());

    // A failed write or read changes no directory; a read says so (the
    // window tells a failed write).
    EXPECT_FALSE(saveCompareLines(dir.file("gone/x.okc"), lines, prefs));
    EXPECT_EQ(prefs.compareDirectory, (dir.path() / "a").string());

    prefs.compareDirectory = dir.path().string();
    host.files = {std::nullopt, dir.file("missing.okc"), file};
    EXPECT_EQ(loadCompareLines(lines, prefs, host), std::nullopt); // cancelled
    EXPECT_EQ(loadCompareLines(lines, prefs, host), std::nullopt); // unreadable
    EXPECT_EQ(prefs.compareDirectory, dir.path().string());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("could not be read"), std::string::npos);
    host.messages.clear();
    EXPECT_EQ(loadCompareLines(lines, prefs, host), 1u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].name, "RaidDpsIn: Shannox");
    EXPECT_EQ(lines[1].curve.values, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(prefs.compareDirectory, (dir.path() / "a").string());
    EXPECT_EQ(host.openDirectories.front(), dir.path().string());
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
} // namespace osk
