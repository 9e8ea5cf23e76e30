// The spell and unit parameter dialogs (TForm2, TForm3) as plain values: the
// state of their controls opened from a parameter block, the reactions of
// the unit dialog to its clicks, and the block their Ok writes. The dialog
// widgets only show these values and hand the user's changes back.
#pragma once

#include "ingest/DungeonList.h"
#include "model/UnitInfo.h"
#include "model/rSpellParams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace osk {

class SpellRegistry;
class UnitRegistry;
class tSpellInfo;

// An edit's text read as an integer, as the dialogs read numbers: optional
// blanks, an optional sign and decimal digits within 32 bits; nullopt for
// anything else.
std::optional<int32_t> dialogInteger(std::string_view text);

// --- TForm2, the spell dialog

struct SpellDialogValues {
    // The check boxes by the option bit each sets (CheckBox1 ... CheckBox11,
    // cb_Absorb, cb_noabsorbAff).
    uint16_t checks = 0;
    int classIndex = 0;                      // the checked radio item of optSpellTree; -1 none
    int absorbSchool = 0;                    // ComboBox1 row
    int priority = 0;                        // UpDownPriority, 0..6
    std::string duration, maxAmount, perHit; // EditDuration, EditMaxAmount, EditPerHitAmount
    std::string eventTypeId;                 // Edit1

    bool checked(uint16_t bit) const { return (checks & bit) != 0; }
    void setChecked(uint16_t bit, bool on) { checks = on ? checks | bit : checks & ~bit; }

    static SpellDialogValues fromBlock(const rSpellParams& block);
    // The block of Ok: the bits outside the absorb group from their boxes,
    // the class (0 when none is checked), the event type id (0 when not a
    // number, limited to 0..255); the absorb bits and fields only when
    // "Spell Is Absorb" is checked, else all 0.
    rSpellParams toBlock() const;
};

// "%s (%d)": the spell's name and slot.
std::string spellDialogCaption(const tSpellInfo& spell);

// --- TForm3, the unit dialog

// A row of a combo box and what it carries: a boss's NPC id, a dungeon's
// index in the dungeon list.
struct DialogRow {
    int32_t id = 0;
    std::string name;
};

// Where the dialog was opened from.
enum class UnitDialogOrigin : uint8_t {
    MainWindow,     // the loaded log: name read-only, "Secure Unit" hidden, only bosses met
    RegisteredList, // the registered-units list: all of it editable, all bosses
};

struct UnitDialogValues {
    std::string name;  // Edit1
    int32_t npcId = 0; // Edit2, never editable
    // The check boxes by the option bit each sets (CheckBox1 ... CheckBox5,
    // UnitnoFriend, CheckBox7 ... CheckBox10).
    uint16_t checks = 0;
    std::string deathCount;          // Edit3
    std::string timeout;             // Edit4
    bool loadAllBoss = false;        // CheckBox6
    std::vector<DialogRow> bossRows; // ComboBox1, sorted by name
    int bossRow = -1;
    std::vector<DialogRow> dungeonRows; // ComboBox2, sorted by name
    int dungeonRow = -1;

    // The boss the entry is affiliated to when it opened (0 none): its row
    // is chosen whenever ComboBox1 is filled.
    int32_t entryBoss = 0;

    bool nameEditable = true;
    bool secureShown = true;        // "Secure Unit"
    bool bossEnabled = true;        // "Set this unit as a Boss"
    bool affiliationEnabled = true; // "Affiliate this unit to Boss:"

    bool checked(uint16_t bit) const { return (checks & bit) != 0; }
    void setChecked(uint16_t bit, bool on) { checks = on ? checks | bit : checks & ~bit; }

    // The dialog as it opens on `entry`. A dungeon index past the dungeon
    // list is reset to 0 on the entry itself, whatever the dialog ends with.
    static UnitDialogValues fromBlock(tUnitInfo& entry, const UnitRegistry& npcs,
                                      const std::vector<rdonjonitem>& dungeons,
                                      UnitDialogOrigin origin);
    // Fills ComboBox1 again (also after a click on "Load all boss"): every
    // boss of the NPC registry, only those met in the loaded log unless
    // loadAllBoss; the row of entryBoss is chosen.
    void fillBossRows(const UnitRegistry& npcs);
    // A boss chosen in ComboBox1: the unit itself cannot be affiliated to
    // itself; any other boss makes it an affiliated unit, not a boss.
    void chooseBoss(int row);
    // A click on "Set this unit as a Boss": the death count and
    // "CheckForDeath" follow it.
    void setBoss(bool on);
    // Writes Ok into `entry`: its name and parameter block (registered
    // health and reserved bytes kept).
    void toBlock(tUnitInfo& entry) const;
};

// --- TForm8, "Add new Unit" / "Add new Spell"

struct NewEntry {
    int32_t id = 0;
    std::string name; // without leading and trailing blanks
};
// The id and name of an entry to add, when the id is in range (units 1 to
// 131069, spells 7 to 196606), free in its registry, and the name not empty.
std::optional<NewEntry> newUnitEntry(std::string_view idText, std::string_view name,
                                     const UnitRegistry& npcs);
std::optional<NewEntry> newSpellEntry(std::string_view idText, std::string_view name,
                                      const SpellRegistry& spells);
// Creates them: an NPC entry (kind NPC, not seen, zero parameters), a spell
// entry (slot and id equal, zero parameters, use count 0). Return the entry.
tUnitInfo& addUnitEntry(UnitRegistry& npcs, const NewEntry& e);
tSpellInfo& addSpellEntry(SpellRegistry& spells, const NewEntry& e);

} // namespace osk
