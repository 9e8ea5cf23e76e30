// The links of the Home tab's pages: one table of links in the order the
// classifier tests them, over a log directory and a docs directory with
// saved logs listed and not, a FIFO, a link out of the directory, and the
// web and mail schemes.
#include "app/HomeLinks.h"
#include "report/LogIndexPage.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace osk {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;
using A = HomeLinkAction;

struct Dirs {
    TempDir tmp;
    std::string logs, docs, outside;
    LogIndexPage page;

    Dirs() {
        logs = tmp.file("logs");
        docs = tmp.file("docs");
        outside = tmp.file("outside");
        for (const std::string& d : {logs, docs, outside}) fs::create_directories(d);
        writeFile(logs + "/a.osk", "OSK\3");
        writeFile(logs + "/b.osk", "OSK\3"); // not on the page
        writeFile(logs + "/notes.txt", "x");
        writeFile(outside + "/x.osk", "OSK\3");
        writeFile(docs + "/Home.htm", "<p>home</p>");
        writeFile(docs + "/notes.txt", "notes");
        writeFile(docs + "/inside.osk", "OSK\3");
        ::mkfifo((logs + "/pipe.osk").c_str(), 0600);
        fs::create_symlink(outside + "/x.osk", logs + "/link.osk");
        // What an index page wrote, the dangerous targets among them, as a
        // damaged cache entry or a hostile name could make them.
        for (const char* f :
             {"a.osk", "notes.txt", "pipe.osk", "link.osk", "../outside/x.osk", "gone.osk"})
            for (const std::string& form :
                 {":del:" + logs + "/" + f, "#OSK:00D1BB0" + logs + "/" + f})
                page.links.push_back(form);
        page.links.push_back(":del:" + outside + "/x.osk");
        std::ranges::sort(page.links);
    }
    HomeLinkContext context() const { return {&page, logs, docs}; }
};

TEST(HomeLinks, ClassifiesLinksInTheTablesOrder) {
    Dirs d;
    const std::string a = fs::canonical(d.logs + "/a.osk").string();
    struct Case {
        std::string link;
        A action;
        std::string target = {};
    };
    const Case cases[] = {
        {"#loadlog", A::OpenLogDialog},
        {"#options", A::Options},
        {"#livelog", A::LiveLog},
        {"#logindex", A::LogIndex},
        {"#dirlog", A::ChooseLogDirectory},
        {"#refresh", A::Refresh},
        {"#rebuild", A::Rebuild},
        {"#batch", A::ConvertOldLogs},
        {":del:" + d.logs + "/a.osk", A::DeleteLog, a},
        {"#OSK:00D1BB0" + d.logs + "/a.osk", A::OpenLogAtEncounter, a},
        // Local files: no ":", a drive letter, or the file scheme.
        {"Home.htm", A::ShowDocPage, d.docs + "/Home.htm"},
        {"C:\\Program Files\\Ostrakon\\docs\\Home.htm", A::ShowDocPage, d.docs + "/Home.htm"},
        {"FILE:Home.htm", A::ShowDocPage, d.docs + "/Home.htm"},
        {"file:///etc/Home.htm", A::ShowDocPage, d.docs + "/Home.htm"}, // by name inside docs/
        {"missing.htm", A::ShowDocPage, d.docs + "/missing.htm"},
        {"notes.txt", A::ShowTextFile, d.docs + "/notes.txt"},
        {"inside.osk", A::OpenSavedLog, fs::canonical(d.docs + "/inside.osk").string()},
        {d.logs + "/b.osk", A::OpenSavedLog, fs::canonical(d.logs + "/b.osk").string()},
        {"picture.png", A::Ignored},
        // Addresses by their scheme, not by a part of the text.
        {"http://example.org/a", A::OpenAddress, "http://example.org/a"},
        {"HTTPS://example.org/", A::OpenAddress, "HTTPS://example.org/"},
        {"mailto:raid@example.org", A::OpenAddress, "mailto:raid@example.org"},
        {"foo:bar#http:", A::Ignored},
        {"javascript:alert('http://')", A::Ignored},
        {"ftp://example.org/", A::Ignored},
        {"#top", A::ScrollToAnchor, "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const HomeLink got = HomeHotSpotClick(c.link, d.context());
        EXPECT_EQ(got.action, c.action) << describeHomeLink(got);
        EXPECT_EQ(got.target, c.target);
    }
    EXPECT_EQ(HomeHotSpotClick("#OSK:00D1BB0" + d.logs + "/a.osk", d.context()).code, "00D1BB0");
}

TEST(HomeLinks, DeletesAndOpensOnlyListedOskFilesOfTheLogDirectory) {
    Dirs d;
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {d.logs + "/b.osk", "not a link of the index page"},
        {d.logs + "/notes.txt", "not a .osk file"},
        {d.logs + "/pipe.osk", "not a regular file"},
        {d.logs + "/link.osk", "outside the allowed directory"},
        {d.logs + "/../outside/x.osk", "outside the allowed directory"},
        {d.outside + "/x.osk", "outside the allowed directory"},
        {d.logs + "/gone.osk", "no such file"},
    };
    for (const auto& c : cases) {
        for (const std::string& link : {":del:" + c.path, "#OSK:00D1BB0" + c.path}) {
            SCOPED_TRACE(link);
            const HomeLink got = HomeHotSpotClick(link, d.context());
            EXPECT_EQ(got.action, A::Refused);
            // ":del:" of the outside file is listed, its "#OSK:" is not.
            if (link != "#OSK:00D1BB0" + d.outside + "/x.osk") {
                EXPECT_EQ(got.reason, c.reason);
            }
        }
    }
    // A docs page shown instead of the index: no saved log is listed.
    HomeLinkContext docsPage = d.context();
    docsPage.page = nullptr;
    EXPECT_EQ(HomeHotSpotClick(":del:" + d.logs + "/a.osk", docsPage).action, A::Refused);
    // A saved log opened by name, outside the two directories, or a FIFO.
    EXPECT_EQ(HomeHotSpotClick(d.outside + "/x.osk", d.context()).action, A::Refused);
    EXPECT_EQ(HomeHotSpotClick(d.logs + "/pipe.osk", d.context()).action, A::Refused);
}

TEST(HomeLinks, ReadsBossFiltersFromSixHexDigits) {
    Dirs d;
    HomeLink got = HomeHotSpotClick("#BOSS:$00D1BB", d.context());
    EXPECT_EQ(got.action, A::FilterByBoss);
    EXPECT_EQ(got.bossId, 53691);
    EXPECT_FALSE(got.hardMode);
    got = HomeHotSpotClick("#BOSH:$00d1bb", d.context());
    EXPECT_EQ(got.bossId, 53691);
    EXPECT_TRUE(got.hardMode);
    EXPECT_EQ(HomeHotSpotClick("#BOSS:$000000", d.context()).bossId, 0);
    for (const char* bad : {"#BOSS:", "#BOSS:$00D1B", "#BOSS:00D1BB0", "#BOSH:$00D1BG"})
        EXPECT_EQ(HomeHotSpotClick(bad, d.context()).action, A::Refused) << bad;
}

TEST(HomeLinks, DescribesTheVerdictForTheCommandLine) {
    HomeLink l;
    l.action = A::OpenLogAtEncounter;
    l.code = "00D1BB0";
    l.target = "/logs/a.osk";
    EXPECT_EQ(describeHomeLink(l), "open-log-at 00D1BB0 /logs/a.osk");
    l = {};
    l.action = A::FilterByBoss;
    l.bossId = 53691;
    l.hardMode = true;
    EXPECT_EQ(describeHomeLink(l), "filter-by-boss 53691 hm");
    l = {};
    l.action = A::Refused;
    l.reason = "no such file";
    EXPECT_EQ(describeHomeLink(l), "refused: no such file");
    EXPECT_EQ(linkScheme("HTTPS://x"), "https");
    EXPECT_EQ(linkScheme("C:\\x"), "c");
    EXPECT_EQ(linkScheme(":del:/x"), "");
    EXPECT_EQ(linkScheme("a b:c"), "");
}

} // namespace
} // namespace osk
