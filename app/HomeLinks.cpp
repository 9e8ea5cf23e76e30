/*
 * Turns the text of a clicked link into a HomeLink verdict, without carrying it out: the code here
 * only compares text and queries the file system. HomeHotSpotClick tries the link forms in a fixed
 * order and the first match decides, so a form with a bad target ends as Refused and does not fall
 * through to a later test. Links that name files pass through helpers that resolve the path and
 * compare it with the directories of the context. describeHomeLink turns a verdict into one line
 * of text.
 */
#include "app/HomeLinks.h"

#include "report/LogIndexPage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace osk {
namespace {

// The size test must come first, because std::equal reads prefix.size() characters of text. The
// casts keep negative char values out of tolower, where they are undefined.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Only the last extension counts, in any case: "a.Osk" passes, "a.osk.txt" does not.
bool isOskFile(const fs::path& path) {
    return upper(path.extension().string()) == ".OSK";
}

HomeLink refused(std::string reason) {
    HomeLink r;
    r.action = HomeLinkAction::Refused;
    r.reason = std::move(reason);
    return r;
}

HomeLink act(HomeLinkAction action, std::string target = {}) {
    HomeLink r;
    r.action = action;
    r.target = std::move(target);
    return r;
}

struct FixedCommand {
    std::string_view link;
    HomeLinkAction action;
};
constexpr std::array<FixedCommand, 8> kFixedCommands = {{
    {"#loadlog", HomeLinkAction::OpenLogDialog},
    {"#options", HomeLinkAction::Options},
    {"#livelog", HomeLinkAction::LiveLog},
    {"#logindex", HomeLinkAction::LogIndex},
    {"#dirlog", HomeLinkAction::ChooseLogDirectory},
    {"#refresh", HomeLinkAction::Refresh},
    {"#rebuild", HomeLinkAction::Rebuild},
    {"#batch", HomeLinkAction::ConvertOldLogs},
}};

// The canonical path of a regular file whose real directory is one of
// `dirs`; empty, with the reason, otherwise.
std::string fileIn(std::string_view path, std::initializer_list<const std::string*> dirs,
                   std::string& reason) {
    std::error_code ec;
    // canonical resolves symbolic links and "..", so the directory test below sees where the file
    // really is. It also fails for a missing file, which gives the first reason.
    const fs::path file = fs::canonical(fs::path(path), ec);
    if (ec) {
        reason = "no such file";
        return {};
    }
    if (!fs::is_regular_file(fs::status(file, ec))) {
        reason = "not a regular file";
        return {};
    }
    for (const std::string* dir : dirs) {
        if (dir->empty()) continue;
        const fs::path real = fs::canonical(fs::path(*dir), ec);
        // Only direct children match: with /logs allowed, /logs/a.osk passes and /logs/old/a.osk
        // does not. A directory that cannot be resolved is passed over and the next one is tried.
        if (!ec && file.parent_path() == real) return file.string();
    }
    reason = "outside the allowed directory";
    return {};
}

// ":del:" and "#OSK:" name files of the log directory that the index page
// listed.
std::string listedSavedLog(std::string_view link, std::string_view path,
                           const HomeLinkContext& context, std::string& reason) {
    // The whole link is looked up, prefix and code included, so a listed path under another prefix
    // is a different link. With no index page shown, nothing passes.
    if (!context.page || !context.page->wrote(link)) {
        reason = "not a link of the index page";
        return {};
    }
    if (!isOskFile(path)) {
        reason = "not a .osk file";
        return {};
    }
    std::string file = fileIn(path, {&context.logDirectory}, reason);
    // The extension is tested again on the resolved path, since a symbolic link named a.osk may
    // lead to a file of another kind in the same directory.
    if (!file.empty() && !isOskFile(file)) {
        reason = "not a .osk file";
        return {};
    }
    return file;
}

// Reads "$" and six hex digits: "$0000FF" gives 255. Six digits reach at most 16777215, so the
// int32_t cannot overflow. Characters after the seventh are not looked at.
std::optional<int32_t> bossOfLink(std::string_view rest) {
    if (rest.size() < 7 || rest[0] != '$') return std::nullopt;
    int32_t id = 0;
    for (const char c : rest.substr(1, 6)) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        id = id * 16 + (std::isdigit(static_cast<unsigned char>(c))
                            ? c - '0'
                            : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
    }
    return id;
}

// A link the viewer would take for a file: no ":", a drive letter, or the
// file scheme. Anchors are not files.
bool isLocalLink(std::string_view link) {
    if (link.empty() || link.front() == '#') return false;
    const size_t colon = link.find(':');
    // A colon at index 1 is taken for a drive letter, as in "C:\logs\a.osk"; "http:" has its colon
    // further on and is left to the scheme test.
    return colon == std::string_view::npos || colon == 1 || startsWithNoCase(link, "file:");
}

// The path a local link names, relative links in the docs directory.
fs::path localPath(std::string_view link, const std::string& docsDirectory) {
    std::string path(link);
    if (startsWithNoCase(path, "file://"))
        path.erase(0, 7);
    else if (startsWithNoCase(path, "file:"))
        path.erase(0, 5);
    if (path.size() >= 2 && path[1] == ':') path.erase(0, 2); // a drive letter
    std::replace(path.begin(), path.end(), '\\', '/');
    const fs::path p(path);
    return p.is_absolute() ? p : fs::path(docsDirectory) / p;
}

// Chooses by extension, in any case. Pages and text files keep only their file name, so
// "../other/notes.txt" means notes.txt in the docs directory. Saved logs keep their path but must
// resolve to a file directly in the docs or log directory. Other extensions are ignored, not
// refused.
HomeLink localFile(std::string_view link, const HomeLinkContext& context) {
    const fs::path path = localPath(link, context.docsDirectory);
    const std::string ext = upper(path.extension().string());
    std::string reason;
    if (ext == ".HTM" || ext == ".TXT") {
        // By name inside docs/, wherever the link pointed.
        const fs::path inDocs = fs::path(context.docsDirectory) / path.filename();
        std::error_code ec;
        const fs::file_status st = fs::status(inDocs, ec);
        if (fs::exists(st) && !fs::is_regular_file(st)) return refused("not a regular file");
        // A missing text file is refused here, while a missing .HTM page still yields ShowDocPage
        // with its path.
        if (ext == ".TXT" && !fs::exists(st)) return refused("no such file");
        return act(ext == ".HTM" ? HomeLinkAction::ShowDocPage : HomeLinkAction::ShowTextFile,
                   inDocs.string());
    }
    if (ext == ".OSK") {
        const std::string file =
            fileIn(path.string(), {&context.docsDirectory, &context.logDirectory}, reason);
        if (file.empty()) return refused(reason);
        if (!isOskFile(file)) return refused("not a .osk file");
        return act(HomeLinkAction::OpenSavedLog, file);
    }
    return act(HomeLinkAction::Ignored);
}

} // namespace

std::string linkScheme(std::string_view link) {
    const size_t colon = link.find(':');
    // A colon at index 0 leaves no text for a scheme, and returning here also keeps scheme[0]
    // below within bounds.
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view scheme = link.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    std::string out;
    for (const char c : scheme) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        out.push_back(char(std::tolower(u)));
    }
    return out;
}

HomeLink HomeHotSpotClick(std::string_view link, const HomeLinkContext& context) {
    // The match is exact and case-sensitive. It has to precede the anchor test at the end, which
    // would accept these links too because they start with "#".
    for (const FixedCommand& c : kFixedCommands)
        if (link == c.link) return act(c.action);

    std::string reason;
    if (link.starts_with(":del:")) {
        const std::string file = listedSavedLog(link, link.substr(5), context, reason);
        return file.empty() ? refused(reason) : act(HomeLinkAction::DeleteLog, file);
    }
    if (link.starts_with("#OSK:")) {
        // The prefix takes 5 characters and the code 7, so the path starts at index 12 and a link
        // of 12 or fewer has none. "#OSK:00D1BB0/logs/a.osk" splits into code "00D1BB0" and path
        // "/logs/a.osk".
        if (link.size() <= 12) return refused("no encounter code and file");
        const std::string file = listedSavedLog(link, link.substr(12), context, reason);
        if (file.empty()) return refused(reason);
        HomeLink r = act(HomeLinkAction::OpenLogAtEncounter, file);
        r.code = std::string(link.substr(5, 7));
        return r;
    }
    // Both prefixes are six characters long, so one substr serves either form.
    for (const bool hardMode : {false, true}) {
        if (!link.starts_with(hardMode ? "#BOSH:" : "#BOSS:")) continue;
        const auto boss = bossOfLink(link.substr(6));
        if (!boss) return refused("not a boss id");
        HomeLink r = act(HomeLinkAction::FilterByBoss);
        r.bossId = *boss;
        r.hardMode = hardMode;
        return r;
    }
    // Must run before the scheme test, which would read the drive letter of "C:\logs\a.osk" as the
    // scheme "c" and let the link end as ignored.
    if (isLocalLink(link)) return localFile(link, context);
    const std::string scheme = linkScheme(link);
    // The lower-case scheme serves only for this comparison; the address is passed on as written.
    // Other schemes end as ignored.
    if (scheme == "http" || scheme == "https" || scheme == "mailto")
        return act(HomeLinkAction::OpenAddress, std::string(link));
    if (link.starts_with('#'))
        return act(HomeLinkAction::ScrollToAnchor, std::string(link.substr(1)));
    return act(HomeLinkAction::Ignored);
}

std::string describeHomeLink(const HomeLink& link) {
    switch (link.action) {
    case HomeLinkAction::OpenLogDialog:
        return "open-log-dialog";
    case HomeLinkAction::Options:
        return "options";
    case HomeLinkAction::LiveLog:
        return "live-log";
    case HomeLinkAction::LogIndex:
        return "log-index";
    case HomeLinkAction::ChooseLogDirectory:
        return "choose-log-directory";
    case HomeLinkAction::Refresh:
        return "refresh";
    case HomeLinkAction::Rebuild:
        return "rebuild";
    case HomeLinkAction::ConvertOldLogs:
        return "convert-old-logs";
    case HomeLinkAction::DeleteLog:
        return "delete " + link.target;
    case HomeLinkAction::OpenLogAtEncounter:
        return "open-log-at " + link.code + " " + link.target;
    case HomeLinkAction::FilterByBoss:
        // The boss id is printed in decimal, although links carry it in hex: "#BOSH:$0000FF" reads
        // "filter-by-boss 255 hm".
        return "filter-by-boss " + std::to_string(link.bossId) + (link.hardMode ? " hm" : "");
    case HomeLinkAction::ShowDocPage:
        return "show-doc-page " + link.target;
    case HomeLinkAction::ShowTextFile:
        return "show-text-file " + link.target;
    case HomeLinkAction::OpenSavedLog:
        return "open-saved-log " + link.target;
    case HomeLinkAction::OpenAddress:
        return "open-address " + link.target;
    case HomeLinkAction::ScrollToAnchor:
        return "scroll-to-anchor " + link.target;
    case HomeLinkAction::Ignored:
        return "ignored";
    case HomeLinkAction::Refused:
        return "refused: " + link.reason;
    }
    // Reached only for a value that is none of the enumerators, since each of them returns inside
    // the switch.
    return "ignored";
}

} // namespace osk
