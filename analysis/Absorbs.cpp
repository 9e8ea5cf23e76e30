#include "analysis/Absorbs.h"

#include "analysis/EventValues.h"
#include "model/EventKinds.h"
#include "model/EventTags.h"
#include "model/LoadedLog.h"
#include "model/SpellRegistry.h"

#include <algorithm>
#include <vector>

namespace osk {
namespace {

using T = EventTag;
using K = EventKind;

// Amount + resisted + absorbed of a DAMAGE_SPLIT.
int64_t splitTotalOf(const pEvent& e) {
    const EventValues v = eventValues(e);
    return int64_t(v.amount) + v.resisted + v.absorbed;
}
int32_t& estimateEffective(pEvent& e) {
    return auraAbsorbEffective(e);
}
// Reset also on the dose events of a shield, where value1 is the stack
// count: the estimate slots are the same for every aura event.
void resetEstimate(pEvent& e) {
    auraAbsorbEffective(e) = 0;
    auraAbsorbRaw(e) = 0;
}
// Estimates add up with the wrap of 32-bit integers, never overflowing.
int32_t wrapped(int64_t v) {
    return int32_t(uint32_t(uint64_t(v)));
}

constexpr int32_t kForwardWindow = 80;  // cs after the shield's update
constexpr int32_t kBackwardWindow = 75; // cs before the shield's previous update
constexpr int32_t kLineGrace = 75;      // cs a new line outlives its duration
constexpr int32_t kDefaultFixedDuration = 6000;
constexpr int32_t kUnbounded = 0x0FFFFFFF;
constexpr int32_t kSplitTolerance = 5;

// --- candidates

namespace CandidateType {
inline constexpr uint8_t guessed = 1;  // aura event of a "Spell Is Absorb" spell
inline constexpr uint8_t fixed = 2;    // aura event of a spell seen with an aura amount
inline constexpr uint8_t absorbed = 3; // damage with an absorbed part
inline constexpr uint8_t split = 4;    // DAMAGE_SPLIT of a "Check DmgSplit" spell
} // namespace CandidateType

struct Candidate {
    pEvent* event;
    int32_t remaining; // absorbed damage not yet explained (type 3), else 0
    uint8_t type;
};

constexpr uint64_t bit(int tag) {
    return uint64_t{1} << tag;
}

uint8_t candidateType(const pEvent& e, const SpellRegistry& spells) {
    // Every type needs one of these: most events are no candidate and leave
    // without a registry lookup (the pass went from 60 to 37 instructions
    // per event).
    if (!(e.tags.bits & (bit(T::eventIsAura) | bit(T::eventIsAbsorb))) && e.kind != K::DAMAGE_SPLIT)
        return 0;
    const tSpellInfo* spell = (e.flags & EventFlag::hasSpell) ? spells.at(e.spell) : nullptr;
    const uint16_t options = spells.spellParams(e.spell).optionBits;
    const bool aura = e.tags.has(T::eventIsAura) && spell;
    uint8_t type = 0;
    if (aura && (options & SpellOption::IsAbsorb)) type = CandidateType::guessed;
    if (aura && (spell->usage & SpellUsage::AuraAmount) && !(options & SpellOption::ForceGuessing))
        type = CandidateType::fixed;
    if (e.kind == K::DAMAGE_SPLIT && (options & SpellOption::CheckDamageSplit))
        type = CandidateType::split;
    if (e.tags.has(T::eventIsAbsorb) && !e.tags.has(T::eventIsHeal)) type = CandidateType::absorbed;
    return type;
}

std::vector<Candidate> collectCandidates(LoadedLog& log) {
    std::vector<Candidate> out;
    constexpr uint64_t ownTags = bit(T::eventIsAbsorbNotHandled) | bit(T::eventIsEstimatedAbsorb) |
                                 bit(T::eventIsAbsorbWithDamageSplit);
    for (pEvent& e : log.events) {
        // Stored only when one is set (a re-run): a first run leaves the
        // lines of the events that are no candidate clean.
        if (e.tags.bits & ownTags) e.tags.bits &= ~ownTags;
        const uint8_t type = candidateType(e, log.spells);
        if (type == 0) continue;
        out.push_back({&e, type == CandidateType::absorbed ? eventValues(e).absorbed : 0, type});
    }
    return out;
}

bool sameKey(const pEvent& a, const pEvent& b) {
    return a.spell == b.spell && a.source == b.source && a.dest == b.dest;
}

// The first active line of a shield (spell, source and destination of the
// aura event), nullptr for none.
template <class Line> Line* firstLineOf(std::vector<Line>& lines, const pEvent& a) {
    for (Line& l : lines)
        if (sameKey(*l.aura, a)) return &l;
    return nullptr;
}
// Every active line of the shield expires now: it was applied again.
template <class Line> void expireLinesOf(std::vector<Line>& lines, const pEvent& a) {
    for (Line& l : lines)
        if (sameKey(*l.aura, a)) l.expiry = a.time;
}

bool insideCombatBlock(const pEvent& e) {
    return (e.flags & EventFlag::inCombatBlock) != 0;
}

// The aura event A updates a shield whose line saw its previous update in
// `previous`: mark A handled when that one was inside a combat block.
void markHandled(pEvent& a, const pEvent& previous) {
    if (insideCombatBlock(previous)) a.flags |= kEventAbsorbHandled;
}

// Takes x from the absorbed damage of the holder around candidate i: an
// exact match within the forward window first, else as much as the
// absorbed hits hold, forward from the candidate itself, then backward from
// the one before it.
void consumeAbsorbed(std::vector<Candidate>& cands, size_t i, const tUnitData* holder, int32_t x,
                     int32_t forwardLimit, int32_t backwardLimit) {
    const auto isHit = [holder](const Candidate& c) {
        return c.type == CandidateType::absorbed && c.event->dest == holder;
    };
    for (size_t j = i; j < cands.size() && cands[j].event->time <= forwardLimit; ++j)
        if (isHit(cands[j]) && cands[j].remaining == x) {
            cands[j].remaining = 0;
            return;
        }
    int32_t left = x;
    const auto take = [&left](Candidate& c) {
        const int32_t t = std::min(c.remaining, left);
        c.remaining -= t;
        left -= t;
    };
    for (size_t j = i; j < cands.size() && cands[j].event->time <= forwardLimit && left > 0; ++j)
        if (isHit(cands[j])) take(cands[j]);
    for (size_t j = i; j-- > 0 && cands[j].event->time >= backwardLimit && left > 0;)
        if (isHit(cands[j])) take(cands[j]);
}

// --- fixed shields

struct FixedLine {
    pEvent* aura;       // the latest aura event
    pEvent* removal;    // none until removed
    int32_t expiry;     // cs
    int32_t duration;   // cs
    int32_t amount;     // the aura amount of the latest aura event
    bool outsideCombat; // the aura event lacks the in-combat-block bit
};

class FixedShields {
public:
    FixedShields(std::vector<Candidate>& cands, const SpellRegistry& spells)
        : cands_(cands), spells_(spells) {}

    int32_t run() {
        for (size_t i = 0; i < cands_.size(); ++i) {
            if (cands_[i].type == CandidateType::fixed) handle(i);
            closeExpired(cands_[i].event->time);
        }
        return maxRow_;
    }

private:
    void handle(size_t i) {
        pEvent& a = *cands_[i].event;
        resetEstimate(a);
        switch (a.kind) {
        case K::SPELL_AURA_APPLIED:
            expireLinesOf(lines_, a);
            addLine(a);
            break;
        case K::SPELL_AURA_REFRESH:
            if (FixedLine* l = firstLineOf(lines_, a))
                refresh(i, a, *l);
            else
                addLine(a);
            break;
        case K::SPELL_AURA_REMOVED:
            if (FixedLine* l = firstLineOf(lines_, a)) remove(i, a, *l);
            break;
        default:
            break;
        }
    }

    void refresh(size_t i, pEvent& a, FixedLine& l) {
        const int32_t now = auraAmountOf(a);
        const int32_t old = l.amount;
        if (now < old) {
            const int32_t consumed = wrapped(int64_t(old) - now);
            markHandled(a, *l.aura);
            estimateEffective(a) = wrapped(int64_t(estimateEffective(a)) + consumed);
            auraAbsorbRaw(a) = consumed;
            consumeAbsorbed(cands_, i, a.dest, consumed, a.time + kForwardWindow,
                            l.aura->time - kBackwardWindow);
        } else {
            l.expiry = wrapped(int64_t(a.time) + int64_t(l.duration) * 100);
            auraAbsorbRaw(a) = old;
        }
        a.tags.set(T::eventIsEstimatedAbsorb);
        l.aura = &a;
        l.amount = now;
        l.outsideCombat = false;
    }

    void remove(size_t i, pEvent& a, FixedLine& l) {
        l.removal = &a;
        markHandled(a, *l.aura);
        const int32_t consumed = wrapped(int64_t(l.amount) - auraAmountOf(a));
        estimateEffective(a) = wrapped(int64_t(estimateEffective(a)) + consumed);
        auraAbsorbRaw(a) = l.amount;
        a.tags.set(T::eventIsEstimatedAbsorb);
        l.expiry = a.time;
        consumeAbsorbed(cands_, i, a.dest, consumed, a.time + kForwardWindow,
                        l.aura->time - kBackwardWindow);
    }

    void addLine(pEvent& a) {
        const int32_t maxSeconds = spells_.spellParams(a.spell).absorbDurationMax;
        const int32_t duration =
            maxSeconds != 0 ? wrapped(int64_t(maxSeconds) * 100) : kDefaultFixedDuration;
        lines_.push_back({&a, nullptr,
                          wrapped(int64_t(a.time) + kLineGrace + int64_t(duration) * 100), duration,
                          auraAmountOf(a), !insideCombatBlock(a)});
    }

    // Lines whose expiry is before `time` close; one never removed leaves
    // its last amount as the raw estimate of its last aura event.
    void closeExpired(int32_t time) {
        maxRow_ = std::max(maxRow_, int32_t(lines_.size()));
        std::erase_if(lines_, [time](FixedLine& l) {
            if (l.expiry >= time) return false;
            if (!l.removal) {
                auraAbsorbRaw(*l.aura) = l.amount;
                l.aura->tags.set(T::eventIsEstimatedAbsorb);
            }
            return true;
        });
    }

    std::vector<Candidate>& cands_;
    const SpellRegistry& spells_;
    std::vector<FixedLine> lines_;
    int32_t maxRow_ = 0;
};

// --- guessed shields

struct GuessedLine {
    pEvent* aura;
    pEvent* removal;
    bool outsideCombat;
    int32_t expiry; // cs
    uint8_t priority;
    int32_t maxAmount;
    int32_t absorbed; // so far; never above maxAmount
    int32_t perHit;
    uint8_t school;
    bool oneHit;
    bool spent; // a one-hit shield that has taken its hit
};

class GuessedShields {
public:
    GuessedShields(std::vector<Candidate>& cands, const SpellRegistry& spells)
        : cands_(cands), spells_(spells) {}

    int32_t run() {
        for (size_t i = 0; i < cands_.size(); ++i) {
            const Candidate& c = cands_[i];
            if (c.type == CandidateType::guessed)
                handleAura(*c.event);
            else if (c.type == CandidateType::absorbed)
                shareOut(i);
            closeExpired(c.event->time);
        }
        return maxRow_;
    }

private:
    void handleAura(pEvent& a) {
        resetEstimate(a);
        switch (a.kind) {
        case K::SPELL_AURA_APPLIED:
            expireLinesOf(lines_, a);
            addLine(a);
            break;
        case K::SPELL_AURA_REFRESH:
            if (GuessedLine* l = firstLineOf(lines_, a)) l->expiry = a.time;
            addLine(a);
            break;
        case K::SPELL_AURA_REMOVED:
            if (GuessedLine* l = firstLineOf(lines_, a)) {
                l->removal = &a;
                markHandled(a, *l->aura);
                l->expiry = wrapped(int64_t(a.time) + kLineGrace);
            }
            break;
        default:
            break;
        }
    }

    // The absorbed part of hit i, less what a damage split explains, goes
    // to the holder's shields in priority order.
    void shareOut(size_t i) {
        pEvent& d = *cands_[i].event;
        const tUnitData* holder = d.dest;
        int64_t r = cands_[i].remaining;
        for (size_t j = i; j < cands_.size() && cands_[j].event->time <= d.time + kForwardWindow;
             ++j) {
            const pEvent& s = *cands_[j].event;
            if (s.kind != K::DAMAGE_SPLIT || s.source != holder) continue;
            const int64_t total = splitTotalOf(s);
            if (total - r < kSplitTolerance && r - total < kSplitTolerance) {
                d.tags.set(T::eventIsAbsorbWithDamageSplit);
                r -= total;
                break;
            }
        }
        for (GuessedLine& l : lines_) {
            if (r <= 0) break;
            // Lines close only after a candidate is handled; one that has
            // expired, or a one-hit shield that has had its hit, takes
            // nothing while it waits for that.
            if (l.expiry < d.time || l.spent) continue;
            if (l.aura->dest != holder || !absorbSchoolMatches(l.school, d, spells_)) continue;
            const int64_t take = std::min<int64_t>(r, l.perHit);
            int64_t absorbed = int64_t(l.absorbed) + take;
            r -= take;
            if (absorbed > l.maxAmount) {
                r += absorbed - l.maxAmount;
                absorbed = l.maxAmount;
            }
            l.absorbed = int32_t(absorbed);
            if (l.oneHit) {
                l.expiry = d.time;
                l.spent = true;
            }
        }
    }

    void addLine(pEvent& a) {
        const rSpellParams p = spells_.spellParams(a.spell);
        lines_.push_back(
            {&a, nullptr, !insideCombatBlock(a),
             wrapped(int64_t(a.time) + kLineGrace + int64_t(p.absorbDurationMax) * 100),
             p.absorbPriority, p.absorbMaxAmount != 0 ? p.absorbMaxAmount : kUnbounded, 0,
             p.absorbPerHit != 0 ? p.absorbPerHit : kUnbounded, p.absorbSchool,
             (p.optionBits & SpellOption::OneHitOnly) != 0, false});
        // Equal priorities keep their order of arrival.
        std::stable_sort(
            lines_.begin(), lines_.end(),
            [](const GuessedLine& x, const GuessedLine& y) { return x.priority < y.priority; });
    }

    // Lines whose expiry is before `time` close and credit what they
    // absorbed to their removal event, or else to their aura event.
    void closeExpired(int32_t time) {
        maxRow_ = std::max(maxRow_, int32_t(lines_.size()));
        std::erase_if(lines_, [time](GuessedLine& l) {
            if (l.expiry >= time) return false;
            pEvent& target = l.removal ? *l.removal : *l.aura;
            estimateEffective(target) = wrapped(int64_t(estimateEffective(target)) + l.absorbed);
            target.tags.set(T::eventIsEstimatedAbsorb);
            return true;
        });
    }

    std::vector<Candidate>& cands_;
    const SpellRegistry& spells_;
    std::vector<GuessedLine> lines_;
    int32_t maxRow_ = 0;
};

} // namespace

bool absorbSchoolMatches(uint8_t restriction, const pEvent& damage, const SpellRegistry& spells) {
    if (restriction >= 1 && restriction <= 7)
        return spells.schools(damage.spell) == (1u << (restriction - 1));
    if (restriction == 8) return damage.tags.has(T::eventIsAutoAttack);
    if (restriction == 9) return spells.schools(damage.spell) != 0x01;
    return true;
}

int32_t estimateAbsorbs(LoadedLog& log) {
    std::vector<Candidate> cands = collectCandidates(log);
    const int32_t fixedRows = FixedShields(cands, log.spells).run();
    const int32_t guessedRows = GuessedShields(cands, log.spells).run();
    return std::max(fixedRows, guessedRows);
}

} // namespace osk
