// The hint markup: a small HTML-like tag language laid out in a rectangle
// with word wrap, fonts, alignment, indents, 16 x 16 images and rules, on a
// MarkupCanvas. Every hover hint of the program is such a text.
//
// Tags (matched without regard to case, anywhere in a tag): <br>; <pt> ..
// </pt> (plain text: tags inside are printed); <body smax= side= foot= top=
// color=>; <line> .. </line> (a line measured without wrapping); <center>,
// <right>, <left>; <b>, <i>, <u>, <s> and their closing tags; <font face=
// size= color=> .. </font>; <fp=factor> (font size factor); <img id= sx= sy=
// h= icon=left|right dummy= calc=>; <space size= calc=>; <ind left=
// right=>; <bl size= dummy= calc=> (a band, with a rule when not dummy);
// <break calc=true>. Colours are decimal 0x00BBGGRR. Lengths are pixels,
// clamped to 0 .. 512, font sizes to 4 .. 72; numbers read leniently (0
// when not a number). The entities &lt; &gt; &amp; &quot; and &nbsp; of
// text are decoded. A layout takes time linear in the length of the text.
#pragma once

#include "report/markup/MarkupCanvas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

struct MarkupRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What a layout hands back besides its rectangle: the settings of the
// <body> tag (without one: side 3, no foot, no top margin, the system's
// info background) and the height of the first line, which the caller
// leaves above the first baseline.
struct MarkupBody {
    int side = 3;
    int foot = 0;
    int topMargin = 0;
    int firstLineHeight = 0;
    bool hasBackground = false; // "color=" given; otherwise the info background
    uint32_t background = 0;    // 0x00BBGGRR
};

namespace MarkupFlag {
inline constexpr int rightAlign = 0x01;
inline constexpr int centre = 0x02;
inline constexpr int measuring = 0x04; // nothing is drawn; "smax=" is honoured
} // namespace MarkupFlag

// One layout run over one text.
class TjhHTMLText {
public:
    // Cuts `text` into tokens; the text must outlive the object.
    TjhHTMLText(MarkupCanvas& canvas, std::string_view text);

    // Lays the tokens out in rect (left, top, right: the first baseline is
    // at top) and draws them unless measuring. rect becomes the used area:
    // right the widest line end, bottom the last baseline.
    void layout(MarkupRect& rect, double lineSpacing, int flags);

    const MarkupBody& body() const { return body_; }
    // The tokens in order: words with their trailing blank, and tags.
    std::vector<std::string_view> tokenTexts() const;

private:
    // What a token is, from its text (the state of the run decides the rest:
    // inside <pt> every tag but </pt> is text).
    enum class Kind : uint8_t {
        Text,
        LineBreak,
        PlainStart,
        PlainEnd,
        Body,
        LineStart,
        LineEnd,
        Align,
        Style,
        Font,
        FontFactor,
        Image,
        Space,
        FontEnd,
        Indent,
        Separator,
        Break,
        Ignored,
    };
    struct Token {
        std::string_view text;
        uint32_t next = 0; // the following token; kEnd after the last
        Kind kind = Kind::Text;
        uint8_t arg = 0; // Style: the style bit, 0x80 when closing; Align: flags 0, 1, 2
    };
    static constexpr uint32_t kEnd = UINT32_MAX;

    // The object of an <img>, <space> or <bl> tag, its lengths in canvas units.
    struct Object {
        int width = 0;
        int height = 0;
        int descent = 0;
        int imageIndex = -1;
        uint8_t iconPosition = 0; // 0 inline, 1 right, 2 left
        bool calc = true;
        bool dummy = false;
    };
    // The line being laid out: its start x0 and end r, and the baseline of
    // the line before it.
    struct Line {
        int x0 = 0;
        int r = 0;
        int previousY = 0;
    };

    void tokenize(std::string_view text);
    void addWords(std::string_view text);
    void addToken(std::string_view text, bool tag);
    static void classifyTag(Token& t);
    // The token after `t` from a split word's remainder.
    void insertAfter(uint32_t t, std::string_view text);

    Kind kindOf(const Token& t) const;
    Object objectOf(const Token& t, Kind kind) const;
    // Measures the line starting at token t; returns the first token after it.
    uint32_t measureLine(uint32_t t, Line& line);
    void drawLine(uint32_t t, uint32_t end, const Line& line);
    MarkupExtent measureWord(std::string_view& word, int r);
    void splitWord(uint32_t t, std::string_view measured, int available, MarkupExtent& extent);
    void applyStateTag(const Token& token, Kind kind, bool measuring);
    void applyFontTag(std::string_view tag);
    void applyStyleTag(const Token& t);
    void applyBodyTag(std::string_view tag);
    void setFont(const MarkupFont& f);
    int standardLineHeight();

    MarkupCanvas& canvas_;
    std::string decoded_; // the words, entities decoded; tokens point into it
    std::vector<Token> tokens_;
    uint32_t first_;

    // The run.
    int left_ = 0, top_ = 0, right_ = 0;
    int y_ = 0; // baseline of the current line
    int flags_ = 0;
    double lineSpacing_ = 1;
    int indentLeft_ = 0, indentRight_ = 0;
    int lineNumber_ = 1;
    int maxX_ = 0;
    bool lineMode_ = false;
    MarkupBody body_;
    MarkupFont baseFont_;
    MarkupFont font_;
    MarkupFont savedFont_;
    double fontSizeFactor_ = 1.0;
    bool inPlainText_ = false;
};

// Lays `text` out in rect and, unless `flags` has MarkupFlag::measuring,
// draws it; rect becomes (left, top, widest line end, last baseline) and out
// the body settings. A text that is empty once trimmed collapses rect to
// its top-left corner. The canvas font is the base font and is restored.
void renderMarkup(MarkupCanvas& canvas, std::string_view text, MarkupRect& rect, MarkupBody& out,
                  double lineSpacing, int flags);

// --- the hint window's two passes

struct HintLayout {
    int width = 0;  // of the window: the text and a side margin on each side
    int height = 0; // the text, the first line above the first baseline, top and foot
    MarkupBody body;
};

// The size of a hint laid out at most maxWidth wide ("smax=" may narrow
// it; a <line> may widen it).
HintLayout measureHint(MarkupCanvas& canvas, std::string_view text, int maxWidth);
// Draws a hint measured by measureHint into (0, 0, width, height).
void paintHint(MarkupCanvas& canvas, std::string_view text, const HintLayout& layout);

} // namespace osk
