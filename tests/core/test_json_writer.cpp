// The JSON writer of the outputs: commas and nesting follow from the calls,
// strings are escaped and always valid UTF-8, numbers print exactly as the
// formats of the output contract.
#include "report/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace osk {
namespace {

using Layout = JsonWriter::Layout;

// A captureless lambda converts to the plain function pointer, so a row holds no state of its own.
// Each one gets a fresh writer and must close every level it opens, since the loop expects depth 0
// afterwards.
struct Case {
    const char* name;
    void (*write)(JsonWriter& w);
    // Only the writer's own output, without the "prefix " that the loop puts in front.
    std::string_view want;
};

const Case kCases[] = {
    // --- nesting and commas
    {"empty object", [](JsonWriter& w) { w.beginObject().endObject(); }, "{}"},
    {"empty array", [](JsonWriter& w) { w.beginArray().endArray(); }, "[]"},
    {"members and items",
     [](JsonWriter& w) {
         w.beginObject();
         // The object is the second item of "a", so it takes a comma after 1, while "b" opens a
         // new level and takes none. A value directly after key() gets no comma either.
         w.key("a").beginArray().integer(1).beginObject().key("b").beginArray().endArray();
         w.endObject().endArray();
         w.key("c").beginObject().endObject();
         w.key("d").integer(2);
         w.endObject();
     },
     R"({"a":[1,{"b":[]}],"c":{},"d":2})"},
    {"arrays of arrays",
     [](JsonWriter& w) {
         w.beginArray();
         // The commas between the inner arrays depend on the outer level remembering, after each
         // endArray(), that it already has an item.
         for (int i = 0; i < 3; ++i) w.beginArray().integer(i).integer(-i).endArray();
         w.endArray();
     },
     "[[0,0],[1,-1],[2,-2]]"},
    {"a new level starts without comma",
     [](JsonWriter& w) {
         w.beginArray().integer(1).beginArray().integer(2).endArray().integer(3).endArray();
     },
     "[1,[2],3]"},
    {"line per item, empty", [](JsonWriter& w) { w.beginArray(Layout::linePerItem).endArray(); },
     "[\n]"},
    {"line per item",
     [](JsonWriter& w) {
         w.beginArray(Layout::linePerItem);
         // The line layout belongs to the array that was opened with it and is not inherited: the
         // items go on lines of their own, but the nested [1,2] stays on one line.
         w.beginObject().key("x").beginArray().integer(1).integer(2).endArray().endObject();
         w.beginObject().endObject();
         w.endArray();
     },
     "[\n{\"x\":[1,2]},\n{}\n]"},
    {"bool and null",
     [](JsonWriter& w) { w.beginArray().boolean(true).boolean(false).null().endArray(); },
     "[true,false,null]"},
    // --- strings
    {"quotes, backslashes, control characters",
     [](JsonWriter& w) { w.string("a\"b\\c\n\t\x01\x1f\x7f/"); },
     R"("a\"b\\c\u000a\u0009\u0001\u001f)"
     "\x7f"
     R"(/")"},
    {"a NUL byte", [](JsonWriter& w) { w.string(std::string_view("a\0b", 3)); }, R"("a\u0000b")"},
    {"keys are escaped too",
     [](JsonWriter& w) { w.beginObject().key("k\"\xff").string("").endObject(); },
     "{\"k\\\"\xEF\xBF\xBD\":\"\"}"},
    {"valid UTF-8 kept", [](JsonWriter& w) { w.string("Yséra €  \xF0\x9F\x98\x80"); },
     "\"Yséra €  \xF0\x9F\x98\x80\""},
    {"invalid UTF-8 becomes U+FFFD",
     [](JsonWriter& w) {
         // Replacement goes byte by byte, not once per broken sequence: the five strings yield 1,
         // 2, 3, 4 and 2 replacement characters.
         w.beginArray();
         w.string("a\x80z");           // a lone continuation byte
         w.string("\xC0\x80");         // an overlong NUL: two bad bytes
         w.string("\xED\xA0\x80");     // a surrogate
         w.string("\xF5\x80\x80\x80"); // above U+10FFFF
         w.string("x\xE2\x82");        // cut short by the end
         w.endArray();
     },
     "[\"a\xEF\xBF\xBDz\",\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\","
     "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\",\"x\xEF\xBF\xBD\xEF\xBF\xBD\"]"},
    {"hexadecimal strings",
     [](JsonWriter& w) {
         // The second argument is the exact number of digits. Shorter values are padded with zeros
         // (14 digits become 16) and longer ones lose their high digits, so 0x12345 in 4 digits
         // gives 2345.
         w.beginArray().hexString(0x40000000008D06, 16).hexString(0x14, 4);
         w.hexString(0x12345, 4).hexString(~uint64_t(0), 16).endArray();
     },
     R"(["0040000000008D06","0014","2345","FFFFFFFFFFFFFFFF"])"},
    // --- integers at their limits
    {"int32 limits",
     [](JsonWriter& w) {
         w.beginArray().integer(std::numeric_limits<int32_t>::min());
         w.integer(std::numeric_limits<int32_t>::max()).integer(int32_t(0)).endArray();
     },
     "[-2147483648,2147483647,0]"},
    {"int64 limits",
     [](JsonWriter& w) {
         // The smallest int64 has no positive counterpart in its type, so negating it before
         // printing would overflow.
         w.beginArray().integer(std::numeric_limits<int64_t>::min());
         w.integer(std::numeric_limits<int64_t>::max()).endArray();
     },
     "[-9223372036854775808,9223372036854775807]"},
    {"unsigned limits",
     [](JsonWriter& w) {
         w.beginArray().integer(std::numeric_limits<uint32_t>::max());
         // The 8-bit types are character types in C++ and must still print as numbers. The uint64
         // maximum would come out as -1 if it passed through a signed type.
         w.integer(std::numeric_limits<uint64_t>::max()).integer(uint8_t(255));
         w.integer(int8_t(-128)).endArray();
     },
     "[4294967295,18446744073709551615,255,-128]"},
    // --- doubles in the precisions of the outputs
    {"%.6f",
     [](JsonWriter& w) {
         // Trailing zeros are kept, and digits beyond the sixth decimal are rounded:
         // 123456.0000004 ends in .000000.
         w.beginArray().fixed(0.0, 6).fixed(1.5, 6).fixed(2.0 / 3.0, 6).fixed(-0.25, 6);
         w.fixed(123456.0000004, 6).endArray();
     },
     "[0.000000,1.500000,0.666667,-0.250000,123456.000000]"},
    {"%.2f",
     [](JsonWriter& w) {
         w.beginArray().fixed(0.0, 2).fixed(2.0 / 3.0, 2).fixed(1e6, 2).endArray();
     },
     "[0.00,0.67,1000000.00]"},
    {"%.6g",
     [](JsonWriter& w) {
         // Six significant digits with trailing zeros dropped; 1234567 needs seven, so it switches
         // to an exponent. The double nearest to 99.99995 lies just below it, hence 99.9999 and
         // not 100.
         w.beginArray().general(0.0, 6).general(100.0, 6).general(100.0 / 3.0, 6);
         w.general(1234567.0, 6).general(1e-7, 6).general(99.99995, 6).endArray();
     },
     "[0,100,33.3333,1.23457e+06,1e-07,99.9999]"},
};

TEST(JsonWriter, WritesEachCaseExactly) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Text already in the string must survive and must not cause a leading comma: the writer
        // appends.
        std::string out = "prefix ";
        JsonWriter w(out);
        c.write(w);
        EXPECT_EQ(w.depth(), 0);
        EXPECT_EQ(out, "prefix " + std::string(c.want));
    }
}

TEST(JsonWriter, TheLargestFixedDoubleIsNotCut) {
    std::string out;
    JsonWriter w(out);
    // The longest fixed output of a finite double at this precision, 328 characters, which a
    // buffer sized for ordinary values could not hold.
    w.fixed(-std::numeric_limits<double>::max(), 17);
    // A sign, 309 integer digits, the point and 17 decimals.
    EXPECT_EQ(out.size(), 1u + 309 + 1 + 17);
    EXPECT_TRUE(out.starts_with("-17976931348623157")) << out;
    EXPECT_TRUE(out.ends_with(".00000000000000000")) << out;
}

// Covers an end with nothing open and an end of the wrong kind in both directions. Each attempt
// has its own writer, so a throw in one cannot affect the levels of the next; the text left in the
// shared string is not checked.
TEST(JsonWriter, AnEndWithoutItsBeginThrows) {
    std::string out;
    JsonWriter a(out);
    EXPECT_THROW(a.endArray(), std::logic_error);
    JsonWriter b(out);
    b.beginObject();
    EXPECT_THROW(b.endArray(), std::logic_error);
    JsonWriter c(out);
    c.beginArray();
    EXPECT_THROW(c.endObject(), std::logic_error);
}

TEST(JsonWriter, SeveralDocumentsOnOneStringEachStartClean) {
    std::string out;
    for (int i = 0; i < 2; ++i) {
        // The nesting state lives in the writer, not in the string, so a new writer per document
        // starts without a comma. The newline between documents comes from the caller.
        JsonWriter w(out);
        w.beginObject().key("i").integer(i).endObject();
        out += '\n';
    }
    EXPECT_EQ(out, "{\"i\":0}\n{\"i\":1}\n");
}

} // namespace
} // namespace osk
