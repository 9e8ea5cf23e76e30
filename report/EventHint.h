// The hints of the graph and the event list: an event through hint.tpl,
// chat lines through hintchat.tpl.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

struct LoadedLog;
struct Templates;
struct pEvent;

// hint.tpl with the event placeholders of `e` replaced. With a reference
// time above 0 (the start of the time selection) "%EVENT_TIME%" is the
// signed duration since it, else the clock time "hh:mm:ss.cc". Names are
// escaped; the school text is markup.
std::string FillEventHint(const Templates& templates, const LoadedLog& log, const pEvent& e,
                          int32_t referenceTime);

// "%EVENT_SPECIAL%": the power type, "CRIT "/"GLANCE "/"CRUSH ", the miss
// type (only without resisted, blocked and absorbed amounts), "BUFF" or
// "DEBUFF", then the absorbed, lost and estimated absorb, blocked
// ("BLOCK(crit)" for a critical block), resisted, overheal and overkill
// amounts that are above 0, run together.
std::string eventSpecialText(const pEvent& e);

// One chat line of a chat hint: "time: text<br>", the text escaped and
// without its "|" characters. The graph builds the chat text with it.
void appendChatHintLine(std::string& chatText, std::string_view time, std::string_view line);

// hintchat.tpl with "%CHATLINES%" replaced by chatText (markup, as
// appendChatHintLine builds it); "" for an empty chat text.
std::string FillChatHint(const Templates& templates, std::string_view chatText);

} // namespace osk
