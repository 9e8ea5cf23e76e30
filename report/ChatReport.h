// What `osk analyze --chat FILE` adds: the "chat" member of its JSON
// document, or the readable lines about the import.
#pragma once

#include <string>

namespace osk {

class JsonWriter;
struct LoadedLog;
struct ChatImportResult;

// {"loadState": s, "lines": [{"time": t, "text": "..."}, ...]}, the chat
// lines of the log after the import.
void writeChat(JsonWriter& w, const LoadedLog& log, const ChatImportResult& result);
// The load state, the message when there is one (a "\r" in it as a line
// break) and the number of chat lines.
void appendChatText(std::string& out, const LoadedLog& log, const ChatImportResult& result);

} // namespace osk
