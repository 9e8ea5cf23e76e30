// The hint markup on the character canvas (one cell per pixel of the
// markup): line breaks, wrapping and word splits, plain text, bands and
// rules, images, alignment, indents, entities, clamping, and the layout's
// cost against the length of the text.
#include "report/markup/CharCanvas.h"
#include "report/markup/TjhHTMLText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace osk {
namespace {

// The text drawn in a rectangle `width` cells wide, first baseline at 1
// (text sits in the row above its baseline).
std::string drawn(std::string_view markup, int width) {
    CharCanvas canvas(width);
    MarkupRect rect{0, 1, width, 0};
    MarkupBody body;
    renderMarkup(canvas, markup, rect, body, 1.0, 0);
    return canvas.text();
}

// A character canvas with an icon list of ten icons that records what is
// drawn with which font, and how many bytes it measured.
class RecordingCanvas : public CharCanvas {
public:
    using CharCanvas::CharCanvas;
    struct Text {
        std::string text;
        MarkupFont font;
    };
    std::vector<Text> texts;
    std::vector<std::array<int, 3>> icons; // x, y, index
    size_t measuredBytes = 0;

    MarkupExtent textExtent(std::string_view text) override {
        measuredBytes += text.size();
        return CharCanvas::textExtent(text);
    }
    void drawText(int x, int baseline, std::string_view text) override {
        texts.push_back({std::string(text), font()});
        CharCanvas::drawText(x, baseline, text);
    }
    int iconCount() const override { return 10; }
    void drawIcon(int x, int y, int index) override { icons.push_back({x, y, index}); }
};

TEST(HintMarkup, LinesBreakAtTagsAndLineFeedsAndWrapAtWords) {
    struct Case {
        std::string_view markup;
        int width;
        std::string_view want;
    };
    const Case cases[] = {
        {"one<br>two", 20, "one\ntwo\n"},
        {"one\r\ntwo", 20, "one\ntwo\n"},
        {"one <BR>two", 20, "one\ntwo\n"},
        {"one two three", 8, "one two\nthree\n"}, // "two " ends exactly at the edge
        {"a<br><br>b", 5, "a\n\nb\n"},
        // A word wider than the line is split so its first part fits.
        {"abcdefghijklmnop", 6, "abcde\nfghij\nklmnop\n"},
        {"ab abcdefghij", 6, "ab\nabcde\nfghij\n"},
        {"a<break>b", 5, "ab\n"},
        {"a<break calc=true>b", 5, "a\nb\n"},
        {"<pt><b>x</b> <br></pt>y", 20, "<b>x</b>\ny\n"},
        {"<>ok", 5, "<>ok\n"},
        {"<unknown tag>ok", 5, "ok\n"},
        {"&lt;b&gt; &amp; &quot;q&quot;&nbsp;x &copy;", 30, "<b> & \"q\" x &copy;\n"},
        {"a < b", 10, "a < b\n"},
        {"<right>ab", 6, "    ab\n"},
        {"<center>ab", 6, "  ab\n"},
        {"<ind left=2>ab<br>cd<ind left=0><br>ef", 9, "  ab\n  cd\nef\n"},
        {"<ind left=5 right=5>x", 10, "x\n"}, // no room left: the indents are dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(drawn(c.markup, c.width), c.want);
    }
}

TEST(HintMarkup, BlanksAreKeptAsTokensOfTheirOwn) {
    CharCanvas canvas(10);
    const TjhHTMLText html(canvas, "a  b\r\nc<b>d  ");
    EXPECT_EQ(html.tokenTexts(),
              (std::vector<std::string_view>{"a ", " ", "b", "<br>", "c", "<b>", "d ", " "}));
}

TEST(HintMarkup, PlainTextPrintsTagsAndStylesApplyOutsideIt) {
    RecordingCanvas canvas(40);
    MarkupRect rect{0, 1, 40, 0};
    MarkupBody body;
    renderMarkup(canvas, "<pt><b>x</pt><b>y</b><i><u><s>z", rect, body, 1.0, 0);
    ASSERT_EQ(canvas.texts.size(), 4u);
    EXPECT_EQ(canvas.texts[0].text, "<b>");
    EXPECT_EQ(canvas.texts[1].font.style, 0);
    EXPECT_EQ(canvas.texts[2].text, "y");
    EXPECT_EQ(canvas.texts[2].font.style, MarkupStyle::bold);
    EXPECT_EQ(canvas.texts[3].font.style,
              MarkupStyle::italic | MarkupStyle::underline | MarkupStyle::strikeOut);
    EXPECT_EQ(canvas.font().style, 0); // the canvas font is given back
}

TEST(HintMarkup, FontSizesAndLengthsAreClamped) {
    RecordingCanvas canvas(40);
    MarkupRect rect{0, 1, 40, 0};
    MarkupBody body;
    renderMarkup(canvas,
                 "<font size=1000 color=255 face=Courier>a</font><font size=2>b</font>"
                 "<fp=2><font size=10>c</font><fp=x><font size=50>d",
                 rect, body, 1.0, 0);
    ASSERT_EQ(canvas.texts.size(), 4u);
    EXPECT_EQ(canvas.texts[0].font.size, 72);
    EXPECT_EQ(canvas.texts[0].font.colour, 255u);
    EXPECT_EQ(canvas.texts[0].font.family, "Courier");
    EXPECT_EQ(canvas.texts[1].font.size, 9); // below 4: the base size
    EXPECT_EQ(canvas.texts[2].font.size, 20);
    EXPECT_EQ(canvas.texts[3].font.size, 9); // a factor that is no number reads 0

    MarkupRect band{0, 1, 40, 0};
    renderMarkup(canvas, "a<br><bl size=99999>", band, body, 1.0, MarkupFlag::measuring);
    EXPECT_EQ(band.bottom, 1 + 512);
    MarkupRect image{0, 1, 40, 0};
    renderMarkup(canvas, "<img sx=-5 sy=abc>x", image, body, 1.0, MarkupFlag::measuring);
    EXPECT_EQ(image.right, 1); // the image took no room
}

// A gap of 5 and a band of 10 with its rule in the middle, as between two
// events of a hint.
TEST(HintMarkup, BandsMakeRoomAndDrawTheirRule) {
    std::string want = "a\n" + std::string(9, '\n') + std::string(10, '-') + "\n" +
                       std::string(5, '\n') + "b\n";
    EXPECT_EQ(drawn("a<br><bl size=5><bl size=10 dummy=false>b", 10), want);
    // On a line that has items a band takes no room; its rule is still drawn.
    EXPECT_EQ(drawn("a<br>bc<bl size=2 dummy=false>", 4), "----\nbc\n");
}

TEST(HintMarkup, ImagesAreLaidOutWithOrWithoutIcons) {
    // Without an icon list: the room of the image, nothing drawn.
    EXPECT_EQ(drawn("a<br><img id=3 sx=4 sy=6>b", 10), "a\n" + std::string(5, '\n') + "    b\n");

    RecordingCanvas canvas(60);
    MarkupRect rect{0, 10, 60, 0};
    MarkupBody body;
    renderMarkup(canvas,
                 "x<img id=3 sx=4 sy=6 h=1><img id=4 icon=right><img id=5 icon=left sx=2>"
                 "<img id=6 dummy=true><img id=99>",
                 rect, body, 1.0, 0);
    // The default 16 x 16 of the last image: not drawn (no such icon), but
    // laid out; the dummy takes room but no height.
    EXPECT_EQ(body.firstLineHeight, 16);
    using Icon = std::array<int, 3>;
    EXPECT_EQ(canvas.icons, (std::vector<Icon>{
                                {1, 10 + 1 - 6, 3},    // inline, on the baseline less its descent
                                {60 - 16, 10 - 16, 4}, // right, at the top of the first line
                                {0, 10 - 16, 5},       // left
                            }));
}

TEST(HintMarkup, HintWindowsAre350WideOrAsTheBodySays) {
    std::string words;
    for (int i = 0; i < 200; ++i) words += "word ";
    CharCanvas canvas(1000);
    struct Case {
        std::string body;
        int width;
    };
    const Case cases[] = {
        {"", 350 + 2 * 3},
        {"<body>", 350 + 2 * 5},
        {"<body smax=200>", 200 + 2 * 5},
        {"<body smax=200 side=0>", 200},
        {"<body smax=99999 side=1>", 510 + 2}, // 512 at most: 102 words of 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(measureHint(canvas, c.body + words, 350).width, c.width);
    }
    // A <line> is measured unwrapped and widens the hint.
    EXPECT_EQ(measureHint(canvas, "<line>" + std::string(400, 'x') + "</line>", 350).width,
              400 + 2 * 3);

    const HintLayout hint = measureHint(canvas, "<body foot=2 top=3>a<br>b", 350);
    EXPECT_EQ(hint.height, 1 + 1 + 2 + 3 + 4); // last baseline, first line, foot, top, 4
    EXPECT_EQ(hint.body.foot, 2);
    EXPECT_EQ(hint.body.topMargin, 3);
    EXPECT_FALSE(hint.body.hasBackground);
    EXPECT_TRUE(measureHint(canvas, "<body color=12632256>a", 350).body.hasBackground);

    MarkupRect empty{4, 5, 100, 0};
    MarkupBody body;
    renderMarkup(canvas, " \r\n\t", empty, body, 1.0, MarkupFlag::measuring);
    EXPECT_EQ(empty.right, 4);
    EXPECT_EQ(empty.bottom, 5);
}

TEST(HintMarkup, TheTextOutputDrawsWhatTheHintWindowWould) {
    EXPECT_EQ(renderMarkupText("<body side=8 foot=0 top=0><b>Hint</b><br><bl size=5 dummy=false>"
                               "a long line of words",
                               12),
              " Hint\n--------------\n a long line\n of words\n");
}

// Measuring the rest of a long word again on every line would be
// quadratic; the layout measures a bounded part of it.
TEST(HintMarkup, LayoutCostGrowsLinearlyWithTheText) {
    for (const std::string& text : {std::string(200000, 'x'), std::string(100000, ' ') + "x",
                                    [] {
                                        std::string s;
                                        for (int i = 0; i < 20000; ++i) s += "<b>ab</b> ";
                                        return s;
                                    }()}) {
        RecordingCanvas canvas(50);
        MarkupRect rect{0, 1, 50, 0};
        MarkupBody body;
        renderMarkup(canvas, text, rect, body, 1.0, MarkupFlag::measuring);
        EXPECT_GT(rect.bottom, 1);
        EXPECT_LT(canvas.measuredBytes, 20 * text.size());
    }
}

} // namespace
} // namespace osk
