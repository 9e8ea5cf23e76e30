"""What each summoning spell brings: NPC id, name, count, melee speed, the
spell it casts and how long it stays."""

from .classes import A, ARCANE, FIRE, FROST, NATURE, PHYS, SHADOW, spell_txt

# summoning spell id -> (npc id, name, count, melee ms, spell or None, life s, end keyword)
GUARDIANS = {
    34433: (19668, "Shadowfiend", 1, 1500, None, 15, None),
    87426: (46954, "Shadowy Apparition", 1, 0, A(87532, "Shadowy Apparition", SHADOW, "nuke", amt=9000), 4, None),
    33831: (1964, "Treant", 3, 2000, None, 30, None),
    51533: (29264, "Spirit Wolf", 2, 1500, None, 30, None),
    55342: (31216, "Mirror Image", 3, 0, A(59638, "Frostbolt", FROST, "nuke", amt=3000), 30, None),
    18540: (11859, "Doomguard", 1, 0, A(85692, "Doom Bolt", SHADOW, "nuke", amt=14000), 45, None),
    1122: (89, "Infernal", 1, 2000, A(20153, "Immolation", FIRE, "aoe", amt=2500, n=4), 45, None),
    5394: (3527, "Healing Stream Totem", 1, 0, None, 300, "UNIT_DESTROYED"),
    3599: (2523, "Searing Totem", 1, 0, A(3606, "Searing Bolt", FIRE, "nuke", amt=2500), 60, "UNIT_DESTROYED"),
    2894: (15439, "Fire Elemental Totem", 1, 0, None, 120, "UNIT_DESTROYED"),
    # Summoned by the Fire Elemental Totem itself.
    32982: (15438, "Greater Fire Elemental", 1, 2000, A(57984, "Fire Blast", FIRE, "nuke", amt=6000), 115,
            "UNIT_DISSIPATES"),
    # Summoned by a hunter's worm, a pet.
    93433: (50006, "Burrow Attack", 1, 0, A(93434, "Burrow Attack", NATURE, "aoe", amt=3000, n=4), 8, None),
    # Never announced by SPELL_SUMMON: only the cast shows.
    42650: (24207, "Army of the Dead Ghoul", 8, 2000, A(91776, "Claw", PHYS, "melee_special", amt=3000), 40, None),
}

GREATER_FIRE_ELEMENTAL_SUMMON = A(32982, "Fire Elemental Totem", FIRE, "summon")
HEALING_STREAM = A(52042, "Healing Stream Totem", NATURE, "hot", amt=3500)
SHADOWFIEND_MANA = spell_txt(34650, "Mana Leech", SHADOW)

# Permanent pets: family -> (npc-like name pool key, melee ms, special ability)
PET_KITS = {
    "Hunter": (2000, A(16827, "Claw", PHYS, "melee_special", amt=5000)),
    "Felhunter": (2000, A(54049, "Shadow Bite", SHADOW, "nuke", amt=6000)),
    "Imp": (0, A(3110, "Firebolt", FIRE, "nuke", amt=5000)),
    "Ghoul": (2000, A(47468, "Claw", PHYS, "melee_special", amt=4500)),
}
BURROW_ATTACK = A(93433, "Burrow Attack", NATURE, "summon")
SPELL_LOCK = A(19647, "Spell Lock", SHADOW, "interrupt")
DEVOUR_MAGIC = A(19505, "Devour Magic", SHADOW, "purge")
MEND_PET = A(136, "Mend Pet", NATURE, "hot", amt=6000, tick=2000, dur=10000)
FEIGN_DEATH = A(5384, "Feign Death", PHYS, "fd")
ARCANE_TORRENT = spell_txt(28730, "Arcane Torrent", ARCANE)
