/*
 * Prints the outcome of a chat import as JSON or as readable lines. Both forms take the state from
 * the import result but the chat lines from the log, so the import has to run first.
 */
#include "report/ChatReport.h"

#include "ingest/ChatLog.h"
#include "report/JsonWriter.h"

#include <algorithm>

namespace osk {

void writeChat(JsonWriter& w, const LoadedLog& log, const ChatImportResult& result) {
    w.beginObject();
    w.key("loadState").integer(int(result.loadState));
    w.key("lines").beginArray(JsonWriter::Layout::linePerItem);
    for (const pChatEvent& c : log.chatLines) {
        w.beginObject();
        w.key("time").integer(c.time);
        w.key("text").string(c.text);
        w.endObject();
    }
    w.endArray();
    w.endObject();
}

void appendChatText(std::string& out, const LoadedLog& log, const ChatImportResult& result) {
    out += "chat load state: " + std::to_string(int(result.loadState)) + "\n";
    if (!result.message.empty()) {
        std::string message = result.message;
        // Works on a copy and swaps one for one, so a "\r\n" would become two line breaks.
        std::replace(message.begin(), message.end(), '\r', '\n');
        out += "chat message: " + message + "\n";
    }
    out += "chat lines: " + std::to_string(log.chatLines.size()) + "\n";
}

} // namespace osk
