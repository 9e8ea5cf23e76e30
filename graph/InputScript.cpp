/*
 * Turns a text of pointer and key events into checked ScriptEvents and stops at the first error.
 * readInputScript loads the bytes, parseInputScript cuts them into lines and parts, and one Parser
 * takes the parts in script order. That order matters because the Parser carries the held
 * modifiers and the button state from one event to the next.
 */
#include "graph/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace osk {
namespace {

constexpr int kMaxCoordinate = 32767;
// A thousand notches of 120, in either direction.
constexpr int kMaxWheelDelta = 120 * 1000;

// The names are in lower case because key() lowers the typed word before it compares for equality.
constexpr std::array<std::pair<std::string_view, GraphKey>, 16> kKeyNames = {{
    {"backspace", GraphKey::backspace}, {"escape", GraphKey::escape}, {"space", GraphKey::space},
    {"pageup", GraphKey::pageUp},       {"pagedown", GraphKey::pageDown}, {"home", GraphKey::home},
    {"a", GraphKey::a},                 {"b", GraphKey::b},               {"c", GraphKey::c},
    {"h", GraphKey::h},                 {"v", GraphKey::v},               {"f1", GraphKey::f1},
    {"f2", GraphKey::f2},               {"f3", GraphKey::f3},             {"f4", GraphKey::f4},
    {"f5", GraphKey::f5},
}};

std::string lowered(std::string_view word) {
    std::string s(word);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The words of one event, split at blanks and tabs.
std::vector<std::string_view> wordsOf(std::string_view text) {
    // The words are views into `text`, which must outlive them. A carriage return counts as a
    // blank, so lines ending in CR LF parse like others.
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r')) ++at;
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r')
            ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be a number: "12px" leaves characters over, "+5" is not accepted by
// from_chars, and a value too big for an int sets ec. The limit applies to both signs.
std::optional<int> number(std::string_view w, int limit) {
    int v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < -limit || v > limit)
        return std::nullopt;
    return v;
}

class Parser {
public:
    std::vector<ScriptEvent> events;
    std::string error;

    bool event(std::string_view text, int line) {
        std::vector<std::string_view> words = wordsOf(text);
        // Blank lines, pure comment lines and doubled semicolons end up here and are no error.
        if (words.empty()) return true;
        if (events.size() >= kMaxScriptEvents) return fail(line, "too many events");
        ScriptEvent e;
        e.line = line;
        const std::string verb = lowered(words.front());
        words.erase(words.begin());
        if (verb == "key") return key(e, words);
        size_t coordinates = 0;
        if (verb == "move") {
            e.kind = ScriptEvent::Kind::move;
        } else if (verb == "press") {
            e.kind = ScriptEvent::Kind::press;
            // A press replaces the modifiers of the one before; without this, two presses with no
            // release between them would add theirs up.
            held_ = 0;
            while (coordinates < words.size() && modifier(lowered(words[coordinates]))) ++coordinates;
            // For "press ctrl shift 10 20" the count stops at 2, and erasing those words leaves
            // "10 20" for the common X Y check below.
            words.erase(words.begin(), words.begin() + long(coordinates));
        } else if (verb == "release") {
            e.kind = ScriptEvent::Kind::release;
        } else if (verb == "wheel") {
            e.kind = ScriptEvent::Kind::wheel;
            if (words.empty()) return fail(line, "wheel needs N X Y");
            const std::optional<int> n = number(words.front(), kMaxWheelDelta);
            if (!n) return fail(line, "the wheel turn is a number");
            e.delta = *n;
            words.erase(words.begin());
        } else {
            return fail(line, "unknown event '" + verb + "'");
        }
        if (words.size() != 2) return fail(line, verb + " needs X Y");
        const std::optional<int> x = number(words[0], kMaxCoordinate);
        const std::optional<int> y = number(words[1], kMaxCoordinate);
        if (!x || !y) return fail(line, "X and Y are pixels");
        // The pointer is filled before the state below changes, so a release still carries the
        // button and modifiers of the press it ends. A press counts as left down although pressed_
        // is not set yet.
        e.pointer = {*x, *y, held_, pressed_ || e.kind == ScriptEvent::Kind::press};
        if (e.kind == ScriptEvent::Kind::press) pressed_ = true;
        if (e.kind == ScriptEvent::Kind::release) {
            pressed_ = false;
            held_ = 0;
        }
        // This clears the button in the wheel event alone; pressed_ stays, so a move after it
        // continues the drag.
        if (e.kind == ScriptEvent::Kind::wheel) e.pointer.left = false;
        events.push_back(e);
        return true;
    }

    bool fail(int line, const std::string& what) {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

private:
    // Adds the key to held_ and tells whether the word was a modifier; any other word gives 0 and
    // leaves held_ as it was.
    bool modifier(const std::string& w) {
        const uint8_t m = w == "ctrl" ? KeyMod::ctrl : w == "shift" ? KeyMod::shift
                                                   : w == "alt"     ? KeyMod::alt
                                                                    : 0;
        held_ |= m;
        return m != 0;
    }

    // Shift comes from the event's own word, not from held_, and a key event changes neither held_
    // nor pressed_. "key shift" alone fails, since no name is left.
    bool key(ScriptEvent& e, std::vector<std::string_view>& words) {
        e.kind = ScriptEvent::Kind::key;
        if (!words.empty() && lowered(words.front()) == "shift") {
            e.shift = true;
            words.erase(words.begin());
        }
        if (words.size() != 1) return fail(e.line, "key needs one name");
        const std::string name = lowered(words.front());
        const auto it = std::find_if(kKeyNames.begin(), kKeyNames.end(),
                                     [&](const auto& k) { return k.first == name; });
        if (it == kKeyNames.end()) return fail(e.line, "unknown key '" + name + "'");
        e.key = it->second;
        events.push_back(e);
        return true;
    }

    uint8_t held_ = 0;     // the modifiers of the last press
    bool pressed_ = false; // the left button is down
};

} // namespace

std::optional<std::vector<ScriptEvent>> parseInputScript(std::string_view text, std::string& error) {
    if (text.size() > kMaxScriptBytes) {
        error = "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
        return std::nullopt;
    }
    Parser p;
    int line = 0;
    size_t at = 0;
    // The bound includes text.size() so that a last line without a newline, or an empty text,
    // takes the same path. There end becomes the size, and at = end + 1 ends the loop.
    while (at <= text.size()) {
        ++line;
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view content = text.substr(at, end - at);
        // The comment is cut off before the split at semicolons, so a ";" inside a comment starts
        // no event.
        content = content.substr(0, std::min(content.find('#'), content.size()));
        size_t part = 0;
        while (part <= content.size()) {
            const size_t semicolon = std::min(content.find(';', part), content.size());
            if (!p.event(content.substr(part, semicolon - part), line)) {
                error = p.error;
                return std::nullopt;
            }
            part = semicolon + 1;
        }
        at = end + 1;
    }
    return std::move(p.events);
}

std::optional<std::vector<ScriptEvent>> readInputScript(const std::string& path,
                                                        std::string& error) {
    std::FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot read the input script " + path;
        return std::nullopt;
    }
    // One byte more than the limit: a longer script fills the buffer and is refused by its size
    // instead of being cut silently.
    std::string text(kMaxScriptBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    if (f != stdin) std::fclose(f);
    auto events = parseInputScript(text, error);
    if (!events) error = "input " + error;
    return events;
}

} // namespace osk
