// The links of the pages in the "Home" tab (hot spots): which command a
// clicked link is, and on which target. The window acts on the verdict;
// `osk link` prints it.
//
// The tests run in this order: the fixed commands ("#loadlog" ...
// "#batch"), ":del:" and "#OSK:" (only links of the index page shown, on a
// regular .osk file directly in the log directory), "#BOSS:" and "#BOSH:",
// local files (no ":", a drive letter, or "file:"; by extension: .HTM and
// .TXT by name inside docs/, .OSK inside the docs or log directory), web
// and mail addresses (scheme http, https or mailto), anchors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace osk {

struct LogIndexPage;

enum class HomeLinkAction : uint8_t {
    OpenLogDialog,      // "#loadlog"
    Options,            // "#options"
    LiveLog,            // "#livelog"
    LogIndex,           // "#logindex": refresh; without a saved log, ChooseLogDirectory
    ChooseLogDirectory, // "#dirlog"
    Refresh,            // "#refresh"
    Rebuild,            // "#rebuild": the index again without reading the cache
    ConvertOldLogs,     // "#batch"
    DeleteLog,          // ":del:" + path: to the trash, after asking
    OpenLogAtEncounter, // "#OSK:" + code + path
    FilterByBoss,       // "#BOSS:$" or "#BOSH:$" (hard mode) + six hex digits
    ShowDocPage,        // a .HTM page of docs/
    ShowTextFile,       // a .TXT file of docs/, as plain text
    OpenSavedLog,       // a .OSK file, on its first block
    OpenAddress,        // an http, https or mailto address
    ScrollToAnchor,     // "#" + an anchor of the page
    Ignored,            // nothing the program knows
    Refused,            // a known form whose target may not be acted on
};

struct HomeLink {
    HomeLinkAction action = HomeLinkAction::Ignored;
    std::string target;    // the file (canonical for saved logs), address or anchor
    std::string code;      // the encounter code of "#OSK:"
    int32_t bossId = 0;    // "#BOSS:" / "#BOSH:"
    bool hardMode = false; // "#BOSH:"
    std::string reason;    // why a link was refused
};

struct HomeLinkContext {
    // The index page the viewer shows; null while it shows a docs page.
    const LogIndexPage* page = nullptr;
    std::string logDirectory;
    std::string docsDirectory;
};

// The verdict on one clicked link, the href exactly as the page wrote it
// (HTML entities decoded).
HomeLink HomeHotSpotClick(std::string_view link, const HomeLinkContext& context);

// One line for `osk link`: the action and its target ("open-log-at 00D1BB0
// /logs/a.osk"), "ignored", or "refused: " and the reason.
std::string describeHomeLink(const HomeLink& link);

// The scheme of a link as a URL parser reads it, in lower case; empty when
// the text before the first ":" is no scheme.
std::string linkScheme(std::string_view link);

} // namespace osk
