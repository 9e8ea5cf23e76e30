// Small combat logs written line by line for the absorb and statistics
// tests: a few fixed units, lines stamped in centiseconds after 21:00:00,
// and the analysis passes run over them.
#pragma once

#include "analysis/Absorbs.h"
#include "analysis/AnalysisDriver.h"
#include "analysis/Finalisation.h"
#include "analysis/NpcOptions.h"
#include "model/AppContext.h"
#include "model/Host.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/SpellRegistry.h"
#include "model/Tokenizer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace osk::test {

struct LogUnit {
    const char* guid;
    const char* name;
    const char* flags;
};

// Friendly raid players, a hostile NPC and a hostile NPC of a second kind.
inline constexpr LogUnit kPriest{"0x0400000004941D08", "Aria", "0x514"};
inline constexpr LogUnit kTank{"0x0400000004941D09", "Brom", "0x514"};
inline constexpr LogUnit kMage{"0x0400000004941D0A", "Cael", "0x514"};
inline constexpr LogUnit kBoss{"0xF13000CCB9001234", "Ragnaros", "0xa48"};
inline constexpr LogUnit kAdd{"0xF13000CCBA001235", "Son of Flame", "0xa48"};
inline constexpr LogUnit kNobody{"0x0000000000000000", "nil", "0x80000000"};
inline constexpr LogUnit kWolf{"0xF140000D2B000789", "Wolf", "0x1114"};
inline constexpr int32_t kBossId = 52409; // kBoss's NPC id
inline constexpr int32_t kAddId = 52410;

class LineLog {
public:
    LineLog() { app.year = 2011; }

    // One 4.2-format line at `cs` centiseconds after 21:00:00.000 (the
    // first line should be at 0 so that event times equal `cs`).
    pEvent& add(int32_t cs, std::string_view keyword, const LogUnit& src, const LogUnit& dst,
                std::string_view suffix) {
        const int32_t ms = cs * 10;
        char stamp[48];
        std::snprintf(stamp, sizeof stamp, "7/30 %02d:%02d:%02d.%03d  ", 21 + ms / 3600000,
                      ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
        std::string line = stamp;
        line += keyword;
        appendUnit(line, src);
        appendUnit(line, dst);
        if (!suffix.empty()) {
            line += ',';
            line += suffix;
        }
        const LineStatus status = parser.parseLine(line, *log, app);
        EXPECT_EQ(status, LineStatus::Event) << line;
        return log->events.back();
    }

    // Finalisation alone (has-spell bits, spell usage, unit tags), with the
    // spell parameters given by setParams.
    void finalise() {
        applyParams();
        buildAllUnits(*log);
        finaliseEvents(*log);
    }

    // The whole analysis, absorb estimation included.
    void analyse() {
        applyParams();
        AnalysisInputs in;
        in.estimateAbsorbs = estimateAbsorbs;
        runAnalysis(*log, app, host, in);
    }

    // An NPC marked as a boss that dies once, as the NPC parameter file
    // gives it; call before the NPC's first line.
    void boss(int32_t npcId, const char* name) {
        auto entry = std::make_unique<tUnitInfo>(name, UnitKind::npc, npcId, 0, 0, 0);
        entry->params.options = NpcOption::IsBoss | NpcOption::CheckForDeath;
        entry->params.deathCount = 1;
        log->units.setNpcEntry(npcId, std::move(entry));
    }

    // Parameters of a game spell, given to it once its lines are parsed.
    void setParams(int32_t slot, const rSpellParams& p) { params_.emplace_back(slot, p); }

    std::unique_ptr<LoadedLog> log = std::make_unique<LoadedLog>();
    AppContext app;
    SilentHost host;
    LineParser parser;

private:
    void applyParams() {
        for (const auto& [slot, p] : params_) log->spells.setSpellParams(slot, p);
    }

    std::vector<std::pair<int32_t, rSpellParams>> params_;

    static void appendUnit(std::string& line, const LogUnit& u) {
        line += ',';
        line += u.guid;
        line += ",\"";
        line += u.name;
        line += "\",";
        line += u.flags;
        line += ",0x0";
    }
};

// Comma-joined fields; numbers are written in decimal. (Built by appending:
// chains of operator+ trip a false -Wrestrict warning of GCC 12.)
template <class... Parts> std::string fields(const Parts&... parts) {
    std::string s;
    const auto add = [&s](const auto& p) {
        if (!s.empty()) s += ',';
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(p)>>) s += std::to_string(p);
        else s += p;
    };
    (add(parts), ...);
    return s;
}
inline std::string quoted(std::string_view name) {
    std::string s = "\"";
    s += name;
    s += '"';
    return s;
}

// Suffix fields of the common kinds. An aura amount below 0 leaves it out.
inline std::string auraSuffix(int32_t spellId, std::string_view name, int32_t amount) {
    std::string s = fields(spellId, quoted(name), "0x2", "BUFF");
    if (amount >= 0) {
        s += ',';
        s += std::to_string(amount);
    }
    return s;
}
inline std::string swingSuffix(int32_t amount, int32_t absorbed) {
    return fields(amount, -1, 1, 0, 0, absorbed, "nil", "nil", "nil");
}
inline std::string spellDamageSuffix(int32_t spellId, std::string_view name, int32_t school,
                                     int32_t amount, int32_t absorbed, int32_t resisted = 0) {
    return fields(spellId, quoted(name), school, amount, -1, school, resisted, 0, absorbed, "nil",
                  "nil", "nil");
}

} // namespace osk::test
