"""Units as the combat log names them: GUID, quoted name, unit flags and,
in the 4.2 layout, the raid-flag field that carries the raid target mark."""

# Unit flag bits written by the client.
AFF_MINE, AFF_PARTY, AFF_RAID, AFF_OUTSIDER = 0x1, 0x2, 0x4, 0x8
FRIENDLY, NEUTRAL, HOSTILE = 0x10, 0x20, 0x40
BY_PLAYER, BY_NPC = 0x100, 0x200
T_PLAYER, T_NPC, T_PET, T_GUARDIAN, T_OBJECT = 0x400, 0x800, 0x1000, 0x2000, 0x4000
TARGET, MAINTANK, MAINASSIST = 0x10000, 0x40000, 0x80000

HOSTILE_NPC = T_NPC | BY_NPC | HOSTILE | AFF_OUTSIDER  # 0xa48
FRIENDLY_NPC = T_NPC | BY_NPC | FRIENDLY | AFF_OUTSIDER  # 0xa18
NEW_SUMMON = T_NPC | BY_NPC | NEUTRAL | AFF_OUTSIDER  # 0xa28: flags of a unit in its own SPELL_SUMMON
OBJECT_TRAP = T_OBJECT | BY_NPC | NEUTRAL | AFF_OUTSIDER  # 0x4228

# Raid target icons 1..8: star, circle, diamond, triangle, moon, square, cross, skull.
STAR, CIRCLE, DIAMOND, TRIANGLE, MOON, SQUARE, CROSS, SKULL = range(1, 9)


class Unit:
    """One GUID of the log. `txt` is the unit's fields as they stand in a
    line, kept current when its mark or the logger's target changes."""

    __slots__ = ("guid", "name", "flags", "mark", "targeted", "fmt42", "txt", "summon_txt")

    def __init__(self, guid, name, flags, fmt42):
        self.guid = guid
        self.name = name
        self.flags = flags
        self.mark = 0
        self.targeted = False
        self.fmt42 = fmt42
        self.txt = ""
        self.summon_txt = self._text(NEW_SUMMON, 0)
        self.render()

    def _text(self, flags, mark):
        if self.fmt42:
            raid = (1 << (mark - 1)) if mark else 0
            return '%s,"%s",0x%x,0x%x' % (self.guid, self.name, flags, raid)
        if mark:
            flags |= 0x00100000 << (mark - 1)
        return '%s,"%s",0x%x' % (self.guid, self.name, flags)

    def render(self):
        flags = self.flags | (TARGET if self.targeted else 0)
        self.txt = self._text(flags, self.mark)

    def set_mark(self, icon):
        self.mark = icon
        self.render()

    def set_targeted(self, on):
        self.targeted = on
        self.render()


def nobody(fmt42):
    """The fields of an absent unit (no source or no destination)."""
    if fmt42:
        return "0x0000000000000000,nil,0x80000000,0x80000000"
    return "0x0000000000000000,nil,0x80000000"


class Guids:
    """Hands out unique GUIDs of the 4.x layout: players carry the realm in
    the high word, creatures the NPC id after 0xF130 (0xF150 for vehicles),
    pets a pet number after 0xF140, objects after 0xF110; the low digits
    are the server's spawn counter."""

    def __init__(self, rng):
        self.rng = rng
        self.spawn = 0x200 + int(rng.random() * 0x3000)
        self.realm = 0x01800000
        self.used_low = set()
        self.used_pets = set()

    def next_spawn(self):
        self.spawn += 1 + int(self.rng.random() * 3)
        return self.spawn

    def player(self):
        while True:
            low = 0x02000000 + int(self.rng.random() * 0x03000000)
            if low not in self.used_low:
                self.used_low.add(low)
                return "0x%08X%08X" % (self.realm, low)

    def npc(self, npc_id, vehicle=False):
        return "0x%s%04X%08X" % ("F150" if vehicle else "F130", npc_id, self.next_spawn())

    def pet(self):
        while True:
            number = 0x100000 + int(self.rng.random() * 0xEFFFFF)
            if number not in self.used_pets:
                self.used_pets.add(number)
                return "0xF140%06X%06X" % (number, 1 + int(self.rng.random() * 8))

    def obj(self, obj_id):
        return "0xF110%04X%08X" % (obj_id, self.next_spawn())
