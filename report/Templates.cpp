/*
 * Turns the text of the template files into the strings and item lists kept in Templates.
 * LoadTemplates reads the files and hands each text to one of the loading rules, which drop the
 * lines starting with "#" and then run the rest together, keep it as lines or group it into items.
 * In an item list the menu placeholders are renumbered before a line is tested for the block
 * marks.
 */
#include "report/Templates.h"

#include "ingest/TableReaders.h"
#include "report/Placeholders.h"

namespace osk {
namespace {

// The named menu placeholders in the order of their numbers 00 .. 11.
constexpr std::array<std::string_view, 12> kMenuPlaceholders = {
    "UNIT_COLOR", "UNIT_NAME", "MENU0", "MENU1", "MENU2", "MENU3",
    "MENU4",      "MENU5",     "MENU6", "MENU7", "MENU8", "MENU9"};

std::string numberedMenuPlaceholders(std::string_view line) {
    return replacePlaceholders(line, [](std::string_view inner, std::string& value) {
        // The number is written in two digits, so "MENU1" at index 3 becomes "%03%". Returning
        // false for a name outside the table reports that no value was given.
        const int n = placeholderIndex(inner, kMenuPlaceholders);
        if (n < 0) return false;
        value += '%';
        value += char('0' + n / 10);
        value += char('0' + n % 10);
        value += '%';
        return true;
    });
}

template <class F> void forEachTemplateLine(std::string_view fileText, F&& onLine) {
    forEachTextLine(fileText, [&](std::string_view line) {
        if (!line.starts_with('#')) onLine(line);
    });
}

} // namespace

std::optional<TemplateFile> templateFileNamed(std::string_view name) {
    for (size_t i = 0; i < kTemplateFileNames.size(); ++i)
        if (kTemplateFileNames[i] == name) return TemplateFile(i);
    return std::nullopt;
}

std::string templateOneText(std::string_view fileText) {
    std::string text;
    forEachTemplateLine(fileText, [&](std::string_view line) { text += line; });
    return text;
}

std::vector<std::string> templateItemList(std::string_view fileText) {
    std::vector<std::string> items;
    std::string block;
    bool inBlock = false;
    forEachTemplateLine(fileText, [&](std::string_view raw) {
        const std::string line = numberedMenuPlaceholders(raw);
        if (line.starts_with("[[")) {
            // "[[1234" opens the block as "%00#1234%"; a shorter line gives fewer characters, and
            // whatever follows the sixth is dropped.
            block = "%00#" + line.substr(2, 4) + "%";
            inBlock = true;
        } else if (line == "]]") {
            // An open block holds at least its prefix, so an empty one here means a "]]" without
            // an opener, which adds no item.
            if (!block.empty()) items.push_back(std::move(block));
            block.clear();
            inBlock = false;
        } else if (inBlock) {
            block += line;
        } else {
            items.push_back(line);
        }
    });
    if (!block.empty()) items.push_back(std::move(block));
    return items;
}

Templates LoadTemplates(const std::string& dataDir) {
    const auto file = [&](TemplateFile f) {
        // The enumerator's value is the index into the name table, so the enum and the table must
        // keep the same order.
        return readTextFile(dataDir + std::string(kTemplateFileNames[size_t(f)]));
    };
    Templates t;
    t.hint = templateOneText(file(TemplateFile::Hint));
    t.hintStats = templateOneText(file(TemplateFile::HintStats));
    t.hintChat = templateOneText(file(TemplateFile::HintChat));
    t.hintDetailledStats = templateOneText(file(TemplateFile::HintDetailledStats));
    t.statsBlock = templateOneText(file(TemplateFile::StatsBlock));
    t.pageItems = templateItemList(file(TemplateFile::PageItems));
    t.menuItems = templateItemList(file(TemplateFile::MenuItems));
    t.contentLines = filteredLines(file(TemplateFile::ContentLines));
    return t;
}

} // namespace osk
