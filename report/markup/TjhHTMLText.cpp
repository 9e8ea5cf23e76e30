/*
 * Lays out hint markup on a canvas and draws it. The constructor cuts the text into words and
 * tags, held in a vector but linked by index; layout then takes them line by line. measureLine
 * finds where a line ends and moves the baseline, and in a drawing pass the fonts are then put
 * back and drawLine runs over the same tokens. Font, indent, alignment and plain-text state live
 * in members and carry over from line to line. measureHint yields the size and body values that
 * paintHint needs, so it has to run first, with the same text and canvas font.
 */
#include "report/markup/TjhHTMLText.h"

#include "model/LenientNumber.h"
#include "model/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace osk {
namespace {

constexpr int kMaxLength = 512; // pixels, for every length of the markup
constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 72;
// A word that does not fit is measured by its first part when it is long:
// four bytes per unit of room hold more than the room (a character is at
// most four bytes and at least one unit wide), and measuring the whole rest
// of a huge word on every line would make the layout quadratic.
size_t measuredPartBytes(int room) {
    // A room of 100 gives 464 bytes. A negative room counts as 0 and still leaves 64 bytes, so
    // there is something to measure.
    return 4 * size_t(std::max(room, 0)) + 64;
}

char lower(char c) {
    // Touches only ASCII letters, so the bytes of multi-byte UTF-8 characters pass unchanged.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Where `needle` (lower case) is in `hay` without regard to ASCII case.
size_t findNoCase(std::string_view hay, std::string_view needle, size_t from = 0) {
    // Written as a sum so that a needle longer than the hay ends the loop instead of wrapping a
    // subtraction.
    for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && lower(hay[i + k]) == needle[k]) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

bool containsNoCase(std::string_view hay, std::string_view needle) {
    return findNoCase(hay, needle) != std::string_view::npos;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of attribute `name` (lower case) of a tag: after the name, which
// follows a blank, and "="; in double quotes up to the next quote or ">",
// otherwise up to the next blank or ">".
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    // The name can also turn up inside another word, so the search goes on until a hit stands
    // after a blank and before "=". Looking for "h" in an image tag with "height=3 h=4" passes
    // over both letters h of "height" and returns "4".
    for (size_t at = findNoCase(tag, name); at != std::string_view::npos;
         at = findNoCase(tag, name, at + 1)) {
        const size_t equals = at + name.size();
        if (at == 0 || !isBlank(tag[at - 1]) || equals >= tag.size() || tag[equals] != '=')
            continue;
        size_t start = equals + 1;
        if (start < tag.size() && tag[start] == '"') {
            ++start;
            // When no end is found the length wraps to a huge value and substr stops at the end of
            // the tag.
            return tag.substr(start, tag.find_first_of("\">", start) - start);
        }
        return tag.substr(start, tag.find_first_of(" \t\r\n>", start) - start);
    }
    return std::nullopt;
}

int number(std::string_view tag, std::string_view name, int def) {
    const auto v = attribute(tag, name);
    return v ? readLenientInt32(*v) : def;
}

// A length: 0 .. 512 pixels.
int length(std::string_view tag, std::string_view name, int def) {
    // Clamped in pixels, before the canvas converts to its own units: 9999 counts as 512, which is
    // 64 cells on a canvas with cells 8 pixels wide.
    return std::clamp(number(tag, name, def), 0, kMaxLength);
}

bool flag(std::string_view tag, std::string_view name, bool def) {
    const auto v = attribute(tag, name);
    if (!v) return def;
    std::string t;
    for (char c : *v) t += lower(c);
    if (t == "true" || t == "1" || t == "yes") return true;
    if (t == "false" || t == "0" || t == "no") return false;
    // An unrecognised or empty value counts as if the attribute were absent.
    return def;
}

// A decimal number read from the front of `text`; 0 when there is none.
double lenientReal(std::string_view text) {
    double v = 0;
    // Stops at the first character that does not belong to the number, so the closing ">" of a tag
    // does no harm. Text such as "inf" parses without an error, hence the test for a finite value.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    (void)end;
    return ec == std::errc() && std::isfinite(v) ? v : 0;
}

// Decodes the entities of text[from..] in place (they only shrink).
void decodeEntities(std::string& text, size_t from) {
    struct Entity {
        std::string_view name;
        std::string_view value;
    };
    // No value may be longer than its name, because decodeEntities writes into the text it is
    // still reading.
    static constexpr Entity kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&nbsp;", "\xC2\xA0"}};
    if (text.find('&', from) == std::string::npos) return;
    // out never passes i, so unread text is not overwritten. What was decoded is not looked at
    // again: "&amp;lt;" becomes the text "&lt;" and not a "<".
    size_t out = from;
    for (size_t i = from; i < text.size();) {
        const std::string_view rest = std::string_view(text).substr(i);
        const Entity* hit = nullptr;
        if (text[i] == '&')
            for (const Entity& e : kEntities)
                if (rest.starts_with(e.name)) hit = &e;
        if (hit) {
            for (char c : hit->value) text[out++] = c;
            i += hit->name.size();
        } else {
            text[out++] = text[i++];
        }
    }
    text.resize(out);
}

} // namespace

// ------------------------------------------------------------------ tokens

TjhHTMLText::TjhHTMLText(MarkupCanvas& canvas, std::string_view text)
    : canvas_(canvas), first_(kEnd) {
    // Words never grow when their entities are decoded, so the views into
    // decoded_ stay valid.
    decoded_.reserve(text.size());
    tokenize(text);
    // Applies while no body tag has been met; applyBodyTag replaces it and has a default of its
    // own, 5 pixels.
    body_.side = canvas_.horizontalUnits(3);
}

// A tag runs from a "<" to the next ">", and a "<" without one makes the rest of the text words.
// Tags are found before entities are decoded, so an escaped "<" never starts one. Tag tokens are
// views into the caller's text, which must outlive this object.
void TjhHTMLText::tokenize(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        const size_t close = open == std::string_view::npos ? open : text.find('>', open);
        if (close == std::string_view::npos) {
            addWords(text.substr(i));
            return;
        }
        if (open > i) addWords(text.substr(i, open - i));
        addToken(text.substr(open, close - open + 1), true);
        i = close + 1;
    }
}

// The word splitter: a blank ends a word, which keeps one trailing blank (a
// blank after a blank is a word of its own); a line feed ends it without
// and adds a line break; carriage returns are dropped.
void TjhHTMLText::addWords(std::string_view text) {
    // start marks where the current word begins in decoded_. Entities are decoded one word at a
    // time from there on, so the bytes that earlier tokens point to do not move.
    size_t start = decoded_.size();
    const auto endWord = [&] {
        decodeEntities(decoded_, start);
        if (decoded_.size() > start) addToken(std::string_view(decoded_).substr(start), false);
        start = decoded_.size();
    };
    for (char c : text) {
        if (c == ' ') {
            decodeEntities(decoded_, start);
            // Added after decoding and kept in the word, so the blank counts in its width: "a  b"
            // gives the words "a ", " " and "b".
            decoded_ += ' ';
            addToken(std::string_view(decoded_).substr(start), false);
            start = decoded_.size();
        } else if (c == '\n') {
            endWord();
            // The same token as a written break tag, so line feeds also break lines inside plain
            // text.
            addToken("<br>", true);
        } else if (c != '\r') {
            decoded_ += c;
        }
    }
    endWord();
}

void TjhHTMLText::addToken(std::string_view text, bool tag) {
    Token t;
    t.text = text;
    t.next = kEnd;
    if (tag) classifyTag(t);
    // Appending links the new token to the last one in the vector. That is the end of the list
    // only as long as insertAfter has not run, so all tokens must be added before the layout
    // starts.
    const auto index = uint32_t(tokens_.size());
    if (tokens_.empty())
        first_ = index;
    else
        tokens_.back().next = index;
    tokens_.push_back(t);
}

// The new token goes to the end of the vector and only the links put it behind t. push_back may
// move the vector, so references to tokens are invalid afterwards while indices stay good.
void TjhHTMLText::insertAfter(uint32_t t, std::string_view text) {
    Token rest;
    rest.text = text;
    rest.next = tokens_[t].next;
    tokens_[t].next = uint32_t(tokens_.size());
    tokens_.push_back(rest);
}

void TjhHTMLText::classifyTag(Token& t) {
    struct Rule {
        std::string_view text;
        Kind kind;
        uint8_t arg;
    };
    // The first rule whose text occurs in the tag wins. Texts without ">" leave room for
    // attributes; those with it match only the bare tag. For styles, arg is the style bit, with
    // 0x80 added for the closing tag; for alignment it is the new flags value.
    static constexpr Rule kRules[] = {
        {"<br>", Kind::LineBreak, 0},
        {"</pt>", Kind::PlainEnd, 0},
        {"<pt>", Kind::PlainStart, 0},
        {"<body", Kind::Body, 0},
        {"</line>", Kind::LineEnd, 0},
        {"<line>", Kind::LineStart, 0},
        {"<center>", Kind::Align, MarkupFlag::centre},
        {"<right>", Kind::Align, MarkupFlag::rightAlign},
        {"<left>", Kind::Align, 0},
        {"<b>", Kind::Style, MarkupStyle::bold},
        {"</b>", Kind::Style, MarkupStyle::bold | 0x80},
        {"<i>", Kind::Style, MarkupStyle::italic},
        {"</i>", Kind::Style, MarkupStyle::italic | 0x80},
        {"<u>", Kind::Style, MarkupStyle::underline},
        {"</u>", Kind::Style, MarkupStyle::underline | 0x80},
        {"<s>", Kind::Style, MarkupStyle::strikeOut},
        {"</s>", Kind::Style, MarkupStyle::strikeOut | 0x80},
        {"<font", Kind::Font, 0},
        {"<fp", Kind::FontFactor, 0},
        {"<img", Kind::Image, 0},
        {"<space", Kind::Space, 0},
        {"</font>", Kind::FontEnd, 0},
        {"<ind", Kind::Indent, 0},
        {"<bl", Kind::Separator, 0},
        {"<break", Kind::Break, 0},
    };
    for (const Rule& r : kRules)
        if (containsNoCase(t.text, r.text)) {
            t.kind = r.kind;
            t.arg = r.arg;
            return;
        }
    // An unknown tag is ignored, unless it is as short as "<>": then it is text.
    t.kind = t.text.find('>') <= 1 ? Kind::Text : Kind::Ignored;
}

std::vector<std::string_view> TjhHTMLText::tokenTexts() const {
    // Follows the links and not the vector, because the rest of a split word is stored at the
    // vector's end.
    std::vector<std::string_view> texts;
    for (uint32_t t = first_; t != kEnd; t = tokens_[t].next) texts.push_back(tokens_[t].text);
    return texts;
}

TjhHTMLText::Kind TjhHTMLText::kindOf(const Token& t) const {
    // In plain text other tags become words and are measured and drawn as written. The end tag has
    // to keep its kind, or plain text could never be left.
    if (inPlainText_ && t.kind != Kind::PlainEnd && t.kind != Kind::LineBreak) return Kind::Text;
    return t.kind;
}

// ------------------------------------------------------------------ state tags

void TjhHTMLText::setFont(const MarkupFont& f) {
    // font_ and the canvas's font must change together: styles are derived from font_, but widths
    // are measured with the canvas.
    font_ = f;
    canvas_.setFont(f);
}

void TjhHTMLText::applyStyleTag(const Token& t) {
    MarkupFont f = font_;
    // Closing bold has arg 0x81: bit 0x01 is cleared and the other styles stay.
    const auto bit = uint8_t(t.arg & 0x7F);
    if (t.arg & 0x80)
        f.style = uint8_t(f.style & ~bit);
    else
        f.style = uint8_t(f.style | bit);
    setFont(f);
}

void TjhHTMLText::applyFontTag(std::string_view tag) {
    // One level is remembered, not a stack: after two font tags in a row, the closing tag returns
    // to the font of the first. Styles switched on since the last font tag are undone with it.
    savedFont_ = font_;
    MarkupFont f = font_;
    if (const auto face = attribute(tag, "face"); face && !face->empty()) f.family = *face;
    if (const auto size = attribute(tag, "size")) {
        // The factor acts on sizes given in a font tag, not on the current font. Size 10 with
        // factor 1.5 gives 15; a result below 4 falls back to the base font's size, while one
        // above 72 is cut to 72.
        const double s = readLenientInt32(*size) * fontSizeFactor_;
        f.size = s < kMinFontSize ? baseFont_.size : int(std::lround(std::min<double>(s, kMaxFontSize)));
    }
    if (const auto colour = attribute(tag, "color"))
        f.colour = uint32_t(readLenientInt32(*colour)) & 0xFFFFFF;
    setFont(f);
}

void TjhHTMLText::applyBodyTag(std::string_view tag) {
    // Replaces the width to wrap at, but only while measuring: the rectangle for drawing is built
    // from the measured width, which already reflects it.
    if ((flags_ & MarkupFlag::measuring) && attribute(tag, "smax"))
        right_ = left_ + canvas_.horizontalUnits(length(tag, "smax", 0));
    body_.side = canvas_.horizontalUnits(length(tag, "side", 5));
    body_.foot = canvas_.verticalUnits(length(tag, "foot", 5));
    body_.topMargin = canvas_.verticalUnits(length(tag, "top", 5));
    const auto colour = attribute(tag, "color");
    body_.hasBackground = colour.has_value();
    body_.background = colour ? uint32_t(readLenientInt32(*colour)) & 0xFFFFFF : 0;
}

int TjhHTMLText::standardLineHeight() {
    // Height for a line without content, taken from the font in force at that point.
    return int(std::lround(lineSpacing_ * canvas_.textExtent("Hy").height));
}

// ------------------------------------------------------------------ layout

TjhHTMLText::Object TjhHTMLText::objectOf(const Token& t, Kind kind) const {
    // Reads a tag's attributes afresh whenever it is met, so measuring and drawing work from the
    // same values. With calc off the tag takes no part in the layout; dummy keeps the space but
    // draws nothing. A separator is a dummy by default, so its rule appears only when dummy is
    // switched off.
    Object o;
    const std::string_view tag = t.text;
    if (kind == Kind::Image) {
        o.calc = flag(tag, "calc", true);
        o.imageIndex = number(tag, "id", -1);
        o.width = canvas_.horizontalUnits(length(tag, "sx", 16));
        o.height = canvas_.verticalUnits(length(tag, "sy", 16));
        o.descent = canvas_.verticalUnits(length(tag, "h", 0));
        if (const auto icon = attribute(tag, "icon")) {
            // 0 places the icon in the line, 1 at the right edge and 2 at the left edge.
            if (containsNoCase(*icon, "right")) o.iconPosition = 1;
            if (containsNoCase(*icon, "left")) o.iconPosition = 2;
        }
        o.dummy = flag(tag, "dummy", false);
    } else if (kind == Kind::Space) {
        o.calc = flag(tag, "calc", true);
        o.width = canvas_.horizontalUnits(length(tag, "size", 0));
    } else if (kind == Kind::Separator) {
        o.calc = flag(tag, "calc", true);
        o.height = canvas_.verticalUnits(length(tag, "size", 3));
        o.dummy = flag(tag, "dummy", true);
    }
    return o;
}

void TjhHTMLText::layout(MarkupRect& rect, double lineSpacing, int flags) {
    left_ = rect.left;
    top_ = rect.top;
    right_ = rect.right;
    flags_ = flags;
    lineSpacing_ = lineSpacing;
    // y_ is the baseline of the current line. The first line sits on rect.top itself; its height
    // goes into body_.firstLineHeight instead, so the caller has to leave that much room above.
    y_ = top_;
    maxX_ = left_;
    lineNumber_ = 1;
    baseFont_ = canvas_.font();
    font_ = savedFont_ = baseFont_;
    for (uint32_t t = first_; t != kEnd; ++lineNumber_) {
        // The drawing pass of a line starts from the fonts the line started with.
        const MarkupFont font = font_, saved = savedFont_;
        const double factor = fontSizeFactor_;
        const bool plain = inPlainText_;
        Line line{left_ + indentLeft_, 0, y_};
        // line.r is where the content ends so far. The right indent is counted from the start, so
        // the test for fitting and the measured width include it.
        line.r = line.x0 + indentRight_;
        // Also applies the state tags on the line, so font, factor and plain-text state are those
        // of the line's end when it returns.
        const uint32_t end = measureLine(t, line);
        if (!(flags_ & MarkupFlag::measuring)) {
            savedFont_ = saved;
            fontSizeFactor_ = factor;
            inPlainText_ = plain;
            setFont(font);
            drawLine(t, end, line);
        }
        t = end;
    }
    // The bottom is the last baseline, not the lower edge of the text; measureHint adds the
    // missing heights.
    rect.bottom = y_;
    rect.right = maxX_;
}

// Returns the token the next line starts with, or kEnd. A line takes at least one token before it
// ends, which is what lets the loop in layout finish.
uint32_t TjhHTMLText::measureLine(uint32_t t, Line& line) {
    const bool measuring = flags_ & MarkupFlag::measuring;
    int items = 0;
    const auto lineBreak = [&] {
        if (lineMode_ && measuring) {
            // A line kept whole may pass the right edge; the edge moves out to it, and the lines
            // that follow wrap at the wider value.
            right_ = std::max(right_, line.r);
            maxX_ = std::max(maxX_, line.r);
        }
        lineMode_ = false;
        // Lines with items have raised y_ already; an empty one would otherwise take no height.
        if (items == 0) y_ = line.previousY + standardLineHeight();
    };
    const auto raiseLine = [&](int height) {
        // Later lines push their baseline down from the previous one by their tallest item.
        if (lineNumber_ == 1)
            body_.firstLineHeight = std::max(body_.firstLineHeight, height);
        else
            y_ = std::max(y_, line.previousY + height);
    };
    for (; t != kEnd; t = tokens_[t].next) {
        const Token& token = tokens_[t];
        const Kind kind = kindOf(token);
        switch (kind) {
        case Kind::LineBreak:
            lineBreak();
            return token.next;
        case Kind::Break:
            if (!flag(token.text, "calc", false)) break;
            lineBreak();
            return token.next;
        case Kind::LineEnd:
            if (!measuring || !lineMode_) break;
            lineBreak();
            return token.next;
        case Kind::LineStart:
            if (measuring) lineMode_ = true;
            break;
        case Kind::Separator: {
            const Object o = objectOf(token, kind);
            // A separator needs a line of its own, so it is skipped once the line has items and
            // inside an unbroken line.
            if (!o.calc || lineMode_ || items > 0) break;
            y_ = line.previousY + o.height;
            if (lineNumber_ == 1) body_.firstLineHeight = std::max(body_.firstLineHeight, o.height);
            return token.next;
        }
        case Kind::Indent: {
            const int l = canvas_.horizontalUnits(length(token.text, "left", 0));
            const int r = canvas_.horizontalUnits(length(token.text, "right", 0));
            // Indents that leave no room are dropped altogether, otherwise every following line
            // would be too narrow for its content.
            if (l + r >= right_ - left_) {
                indentLeft_ = indentRight_ = 0;
                break;
            }
            indentLeft_ = l;
            indentRight_ = r;
            if (items > 0) {
                // In mid-line the tag acts like a tab stop: with the left edge at 0, content up to
                // 30 and a left indent of 50, the line now ends at 50, and drawLine moves the next
                // word there.
                line.r = std::max(line.r, left_ + l + r);
            } else {
                line.x0 = left_ + l;
                line.r = line.x0 + r;
            }
            break;
        }
        case Kind::Text: {
            std::string_view measured = token.text;
            MarkupExtent e = measureWord(measured, line.r);
            if (lineNumber_ == 1) body_.firstLineHeight = std::max(body_.firstLineHeight, e.height);
            if (!lineMode_ && right_ < line.r + e.width) {
                // The word is not consumed and opens the next line; the tags before it have
                // already taken effect.
                if (items > 0) return t;
                // Adds a token: `token` is not used after this.
                splitWord(t, measured, right_ - (line.x0 + indentRight_), e);
            }
            ++items;
            // After a split, e is the extent of the part that stayed.
            line.r += e.width;
            maxX_ = std::max(maxX_, line.r);
            if (lineNumber_ >= 2)
                y_ = std::max(y_, line.previousY + int(std::lround(e.height * lineSpacing_)));
            break;
        }
        case Kind::Space:
        case Kind::Image: {
            const Object o = objectOf(token, kind);
            if (!o.calc) break;
            const bool fits = lineMode_ || right_ >= o.width + line.r;
            if (!fits && items > 0) return t;
            line.r += o.width;
            maxX_ = std::max(maxX_, line.r);
            // Icons at the edges hang from the top of the text and must not raise the line; of an
            // inline image only the part above the baseline counts.
            if (kind == Kind::Image && o.iconPosition == 0 && !o.dummy) raiseLine(o.height - o.descent);
            ++items;
            if (!fits) return token.next; // alone on its line
            break;
        }
        default:
            applyStateTag(token, kind, measuring);
            break;
        }
    }
    return kEnd;
}

void TjhHTMLText::applyStateTag(const Token& token, Kind kind, bool measuring) {
    switch (kind) {
    case Kind::PlainStart: inPlainText_ = true; break;
    case Kind::PlainEnd: inPlainText_ = false; break;
    case Kind::Body: applyBodyTag(token.text); break;
    case Kind::Align:
        // Assigning replaces all the flags, which in a measuring pass would clear the measuring
        // bit.
        if (!measuring) flags_ = token.arg;
        break;
    case Kind::Style: applyStyleTag(token); break;
    case Kind::Font: applyFontTag(token.text); break;
    case Kind::FontEnd: setFont(savedFont_); break;
    case Kind::FontFactor: {
        // A tag without "=" resets the factor to 1. An unreadable number gives 0, which sends the
        // sizes that follow to the base font's size.
        const size_t equals = token.text.find('=');
        fontSizeFactor_ =
            equals == std::string_view::npos
                ? 1.0
                : std::clamp(lenientReal(token.text.substr(equals + 1)), 0.0, 100.0);
        break;
    }
    default: break;
    }
}

// The extent of a word, or of its first part when that part already does
// not fit: `word` becomes what was measured (the split stays within it).
MarkupExtent TjhHTMLText::measureWord(std::string_view& word, int r) {
    const size_t bytes = measuredPartBytes(right_ - r);
    // An unbroken line needs the true width of the word, so no shortcut is taken there.
    if (lineMode_ || word.size() <= bytes) return canvas_.textExtent(word);
    const std::string_view part = utf8FirstBytes(word, bytes);
    const MarkupExtent e = canvas_.textExtent(part);
    // The first part fits after all, so the whole word has to be measured before anything can be
    // said about it.
    if (right_ >= r + e.width) return canvas_.textExtent(word);
    word = part;
    return e;
}

// The word does not fit on its empty line: its first k characters stay,
// the rest becomes the next token. k starts from the share of the measured
// part (`extent`) that fits, 5% more, and is lowered until those characters
// are narrower than the room; one character always stays, so every line
// takes something.
void TjhHTMLText::splitWord(uint32_t t, std::string_view measured, int available,
                            MarkupExtent& extent) {
    const std::string_view word = tokens_[t].text;
    const size_t chars = utf8CharacterCount(measured);
    if (utf8CharacterCount(word) <= 1 || chars == 0) return;
    double guess = double(chars);
    // With 100 characters measuring 200 and a room of 50 the guess is 26. At two units each they
    // take 52, 25 take exactly 50, which is still not narrower, and 24 stay. Starting close to the
    // result keeps the number of measurements small.
    if (extent.width > 0) guess = std::round(double(chars) * (double(available) / extent.width) * 1.05);
    // The room can be negative after indents, so the guess is held to at least one character.
    size_t k = size_t(std::clamp(guess, 1.0, double(chars)));
    std::string_view head = utf8FirstCharacters(word, k);
    MarkupExtent e = canvas_.textExtent(head);
    while (k > 1 && e.width >= available) {
        head = utf8FirstCharacters(head, --k);
        e = canvas_.textExtent(head);
    }
    if (head.size() == word.size()) return;
    tokens_[t].text = head;
    // word is a copy of the view, so it survives the change of the token's text and the growth of
    // tokens_. Both parts keep pointing into the same stored text.
    insertAfter(t, word.substr(head.size()));
    extent = e;
}

void TjhHTMLText::drawLine(uint32_t t, uint32_t end, const Line& line) {
    // The whole line shifts by the room left over: from 0 to 60 with the right edge at 100 it
    // starts at 40, or at 20 when centred. Alignment tags were applied while the line was
    // measured, so one in mid-line also moves the words before it.
    int x = line.x0;
    if (flags_ & MarkupFlag::rightAlign)
        x = line.x0 + right_ - line.r;
    else if (flags_ & MarkupFlag::centre)
        x = line.x0 + (right_ - line.r) / 2;
    for (; t != end; t = tokens_[t].next) {
        const Token& token = tokens_[t];
        const Kind kind = kindOf(token);
        switch (kind) {
        case Kind::Text:
            canvas_.drawText(x, y_, token.text);
            x += canvas_.textExtent(token.text).width;
            break;
        case Kind::Separator: {
            const Object o = objectOf(token, kind);
            if (!o.calc || o.dummy) break;
            // Runs through the middle of the separator's height and reaches over the side margins
            // on both sides.
            const int ruleY = y_ - o.height / 2;
            canvas_.drawLine(left_ - body_.side, ruleY, right_ + body_.side, ruleY);
            break;
        }
        case Kind::Indent:
            x = std::max(x, left_ + indentLeft_);
            break;
        case Kind::Space: {
            const Object o = objectOf(token, kind);
            if (o.calc) x += o.width;
            break;
        }
        case Kind::Image: {
            const Object o = objectOf(token, kind);
            if (!o.calc) break;
            // Reserved whether or not there is an icon to draw.
            const bool drawn = !o.dummy && o.imageIndex >= 0 && o.imageIndex < canvas_.iconCount();
            // The first baseline less the first line's height is the top of the text. Icons at the
            // edges start there, whatever line their tag is on.
            const int iconTop = top_ - body_.firstLineHeight;
            if (o.iconPosition == 1) {
                // x stays where it is: the width was counted when the line was measured, but the
                // following words do not move.
                if (drawn) canvas_.drawIcon(right_ - o.width, iconTop, o.imageIndex);
            } else if (o.iconPosition == 2) {
                if (drawn) canvas_.drawIcon(left_, iconTop, o.imageIndex);
                x += o.width;
            } else {
                // The image reaches descent units below the baseline: 16 high with a descent of 4
                // on baseline 100, it covers 88 to 104.
                if (drawn) canvas_.drawIcon(x, y_ + o.descent - o.height, o.imageIndex);
                x += o.width;
            }
            break;
        }
        case Kind::LineBreak:
        case Kind::Break:
        case Kind::LineEnd:
        case Kind::LineStart:
        case Kind::Body:
        case Kind::Align:
        case Kind::Ignored:
            break; // already taken into account when the line was measured
        default:
            applyStateTag(token, kind, false);
            break;
        }
    }
}

// ------------------------------------------------------------------ entry points

void renderMarkup(MarkupCanvas& canvas, std::string_view text, MarkupRect& rect, MarkupBody& out,
                  double lineSpacing, int flags) {
    // Compared as unsigned so that the bytes of non-ASCII characters, negative in a signed char,
    // count as content.
    const auto notBlank = [](char c) { return static_cast<unsigned char>(c) > 0x20; };
    if (std::none_of(text.begin(), text.end(), notBlank)) {
        // Text without content gets an empty rectangle and default body values; nothing is drawn
        // and the canvas font is not touched.
        rect.right = rect.left;
        rect.bottom = rect.top;
        out = MarkupBody{};
        out.side = canvas.horizontalUnits(out.side);
        return;
    }
    // layout changes the canvas font and starts from the one it finds, so it is put back; the
    // drawing pass would otherwise begin with a different font and wrap differently.
    const MarkupFont base = canvas.font();
    TjhHTMLText html(canvas, text);
    html.layout(rect, lineSpacing, flags);
    out = html.body();
    canvas.setFont(base);
}

HintLayout measureHint(MarkupCanvas& canvas, std::string_view text, int maxWidth) {
    // The limit holds for the text alone; the side margins are added afterwards, so the hint can
    // be wider than maxWidth by both of them.
    MarkupRect rect{0, 0, maxWidth, 0};
    HintLayout hint;
    renderMarkup(canvas, text, rect, hint.body, 1.0, MarkupFlag::measuring);
    const MarkupBody& b = hint.body;
    hint.width = rect.right - rect.left + 2 * b.side;
    hint.height =
        rect.bottom + b.firstLineHeight + b.foot + b.topMargin + canvas.verticalUnits(4);
    return hint;
}

void paintHint(MarkupCanvas& canvas, std::string_view text, const HintLayout& hint) {
    const MarkupBody& b = hint.body;
    // The top is the first baseline, below the margin and the first line's height; left and right
    // take off the margins that measureHint added, so the text gets back the width it was measured
    // with.
    MarkupRect rect{b.side, b.firstLineHeight + b.topMargin, hint.width - b.side, hint.height};
    MarkupBody drawn;
    renderMarkup(canvas, text, rect, drawn, 1.0, 0);
}

} // namespace osk
