"""Bosses, trash and the order of a raid night for each log format.

Boss and add NPC ids are those of the shipped boss table (bosses.txt), so
the NPC parameters can mark them; trash ids are outside that table."""

from .classes import A, ARCANE, FIRE, FROST, NATURE, PHYS, SHADOW, HOLY, spell_txt


class Npc:
    """An NPC type of an encounter or a trash pack."""

    def __init__(self, npc_id, name, melee=2000, abilities=(), vehicle=False, friendly=False):
        self.npc_id, self.name, self.melee = npc_id, name, melee
        self.abilities = list(abilities)
        self.vehicle, self.friendly = vehicle, friendly


class Encounter:
    """A boss fight. `bosses` are the units whose deaths end a kill (all of
    them for a council); `adds` come in waves (npc, count, first spawn s,
    interval s); `special` is the event that ends the fight instead of a
    death (keyword, spell, caster npc id); `hardmode` is the event that
    marks the heroic version (keyword, spell, on boss or on a player)."""

    def __init__(self, key, name, zone, bosses, kill=(180, 240), wipe=(70, 120), adds=(),
                 side=(), special=None, hardmode=None, yells=None, instakill=None):
        self.key, self.name, self.zone = key, name, zone
        self.bosses = bosses
        self.kill, self.wipe = kill, wipe
        self.adds, self.side = list(adds), list(side)
        self.special, self.hardmode = special, hardmode
        self.yells = yells or {}
        self.instakill = instakill


E = A  # enemy abilities use the same record; their kinds are listed in sim.Enemy

# --- Cataclysm 4.2 night: Baradin Hold, Firelands, Throne of the Four Winds, Icecrown ---------

ARGALOTH = Encounter(
    "argaloth", "Argaloth", "Baradin Hold",
    [Npc(47120, "Argaloth", 2000, [
        E(88954, "Consuming Darkness", SHADOW, "dot", 2, 4000, tick=1000, dur=15000, n=3),
        E(88942, "Meteor Slash", FIRE, "aoe", 2, 30000, n=5),
        E(88972, "Fel Firestorm", FIRE, "aoe", 1, 12000, n=-1),
        E(88951, "Bite", PHYS, "tank_hit", 2, 40000)])],
    kill=(120, 150), wipe=(60, 80),
    yells={"pull": "Argaloth awakens... Your souls will feed the Legion!"})

SHANNOX = Encounter(
    "shannox", "Shannox", "Firelands",
    [Npc(53691, "Shannox", 2000, [
        E(99931, "Arcing Slash", PHYS, "tank_hit", 3, 45000),
        E(99978, "Hurl Spear", FIRE, "aoe", 2, 28000, n=4),
        E(99838, "Immolation Trap", FIRE, "dot", 1, 6000, tick=2000, dur=10000, n=1),
        E(99840, "Magma Rupture", FIRE, "aoe", 1, 9000, n=-1)])],
    kill=(150, 190), wipe=(60, 80),
    side=[Npc(53694, "Riplimb", 1800, [E(99832, "Limb Rip", PHYS, "tank_hit", 2, 30000)]),
          Npc(53695, "Rageface", 1800, [E(99945, "Face Rage", PHYS, "leech", 1, 20000)])],
    yells={"pull": "Aha! The interlopers! Kill them! EAT THEM!",
           "kill": "Ohh... the pain. Lord of fire, it hurts..."})

BETHTILAC = Encounter(
    "bethtilac", "Beth'tilac", "Firelands",
    [Npc(52498, "Beth'tilac", 2000, [
        E(98934, "Ember Flare", FIRE, "aoe", 2, 9000, n=-1),
        E(99076, "Meteor Burn", FIRE, "aoe", 1, 30000, n=3),
        E(99506, "The Widow's Kiss", PHYS, "stack", 2, dur=20000),
        E(99052, "Smoldering Devastation", FIRE, "cast", 0.3, 50000, cast=8000, n=-1)])],
    kill=(260, 320), wipe=(90, 150),
    adds=[(Npc(52981, "Cinderweb Spinner", 2200, [E(98471, "Burning Acid", FIRE, "cast", 1, 15000, cast=2000)]), 2, 10, 45),
          (Npc(52581, "Cinderweb Drone", 2000, [E(99857, "Burning Acid", FIRE, "aoe", 1, 12000, n=2),
                                                E(99411, "Leeching Venom", NATURE, "drain", 1, 7000)]), 1, 40, 60),
          (Npc(52447, "Cinderweb Spiderling", 1500, []), 4, 25, 30)],
    yells={"pull": "Who's... there? I smell... something... delicious!"})

RHYOLITH = Encounter(
    "rhyolith", "Lord Rhyolith", "Firelands",
    [Npc(52558, "Lord Rhyolith", 0, [
        E(97282, "Concussive Stomp", FIRE, "aoe", 2, 14000, n=-1),
        E(98034, "Drink Magma", FIRE, "cast", 0.5, 20000, cast=4000, n=-1),
        E(97225, "Magma Flow", FIRE, "dot", 1, 8000, tick=1000, dur=5000, n=2)], vehicle=True)],
    kill=(250, 300), wipe=(80, 130),
    side=[Npc(52577, "Left Foot", 0, []), Npc(53087, "Right Foot", 0, [])],
    adds=[(Npc(52866, "Fragment of Rhyolith", 1500, []), 5, 30, 50)],
    yells={"pull": "Hah? Hruumph? Soft little fleshy-things? Here? Nuisances, nuisances!"})

ALYSRAZOR = Encounter(
    "alysrazor", "Alysrazor", "Firelands",
    [Npc(52530, "Alysrazor", 0, [
        E(99794, "Fiery Vortex", FIRE, "aoe", 2, 20000, n=6),
        E(99843, "Blazing Claw", PHYS, "stack", 2, dur=15000),
        E(99558, "Molten Meteor", FIRE, "aoe", 1, 25000, n=3)])],
    kill=(300, 360), wipe=(100, 150),
    adds=[(Npc(53896, "Blazing Talon Initiate", 2000, [
        E(101223, "Fieroblast", FIRE, "cast", 2, 30000, cast=2000, n=1)]), 2, 15, 40),
          (Npc(53898, "Voracious Hatchling", 2000, [E(99359, "Gushing Wound", PHYS, "dot", 1, 4000, tick=1000, dur=6000)]), 1, 50, 90)],
    yells={"pull": "I serve a new master now, mortals!"})

BALEROC = Encounter(
    "baleroc", "Baleroc", "Firelands",
    [Npc(53494, "Baleroc", 1500, [
        E(99252, "Blaze of Glory", FIRE, "stack", 2, dur=60000),
        E(99256, "Torment", SHADOW, "dot", 3, 3000, tick=1000, dur=12000, n=2),
        E(99350, "Inferno Blade", FIRE, "selfbuff", 0.5, dur=15000),
        E(99353, "Decimating Strike", SHADOW, "tank_hit", 2, 60000),
        E(99262, "Vital Spark", HOLY, "stack_heal", 1, dur=30000)])],
    kill=(260, 300), wipe=(80, 120),
    yells={"pull": "You are forbidden from my master's domain, mortals."})

STAGHELM = Encounter(
    "staghelm", "Majordomo Staghelm", "Firelands",
    [Npc(52571, "Majordomo Staghelm", 1800, [
        E(98474, "Flame Scythe", FIRE, "aoe", 2, 40000, n=-1),
        E(98476, "Leaping Flames", FIRE, "aoe", 1, 25000, n=3),
        E(98450, "Searing Seeds", FIRE, "dot", 1, 5000, tick=2000, dur=12000, n=4),
        E(98379, "Scorpion Form", FIRE, "selfbuff", 0.3, dur=60000)])],
    kill=(330, 380), wipe=(100, 160),
    yells={"pull": "Very well. Witness the raw power of my new Lord!"})

RAGNAROS = Encounter(
    "ragnaros", "Ragnaros", "Firelands",
    [Npc(52409, "Ragnaros", 0, [
        E(98710, "Sulfuras Smash", FIRE, "aoe", 2, 40000, n=5),
        E(98951, "Wrath of Ragnaros", FIRE, "aoe", 2, 30000, n=3),
        E(98237, "Hand of Ragnaros", FIRE, "aoe", 1, 15000, n=-1),
        E(98164, "Magma Trap", FIRE, "dot", 1, 8000, tick=1000, dur=6000, n=1),
        E(99172, "Engulfing Flames", FIRE, "cast", 0.5, 35000, cast=3000, n=8)])],
    kill=(460, 520), wipe=(150, 320),
    adds=[(Npc(53140, "Son of Flame", 2000, [E(98518, "Burning Speed", FIRE, "selfbuff", 1, dur=10000)]), 4, 120, 150),
          (Npc(53231, "Lava Scion", 2000, [E(100460, "Blazing Heat", FIRE, "dot", 1, 9000, tick=1000, dur=8000)]), 2, 200, 180)],
    hardmode=("SPELL_AURA_APPLIED", A(100171, "World in Flames", FIRE, "hm"), "boss"),
    instakill=A(98928, "Lava Wave", FIRE, "instakill"),
    yells={"pull": "Mortal insects! You dare trespass into MY domain? Your arrogance will be purged in cleansing flame!",
           "wipe": "Die, insect!",
           "kill": "Too soon!... You have come too soon..."})

CONCLAVE = Encounter(
    "conclave", "Conclave of Wind", "Throne of the Four Winds",
    [Npc(45870, "Anshal", 2000, [
        E(86205, "Soothing Breeze", NATURE, "selfbuff", 1, dur=10000),
        E(85425, "Nurture", NATURE, "aoe", 1, 9000, n=3)]),
     Npc(45871, "Nezir", 2000, [
         E(86111, "Ice Patch", FROST, "dot", 1, 7000, tick=1000, dur=6000, n=2),
         E(84645, "Wind Chill", FROST, "stack", 2, dur=10000),
         E(86082, "Permafrost", FROST, "aoe", 1, 15000, n=3)]),
     Npc(45872, "Rohash", 0, [
         E(86182, "Slicing Gale", NATURE, "aoe", 2, 8000, n=-1),
         E(86193, "Wind Blast", NATURE, "aoe", 1, 20000, n=5)])],
    kill=(240, 290), wipe=(90, 140),
    adds=[(Npc(45812, "Ravenous Creeper", 2000, []), 2, 40, 80)],
    yells={"pull": "The Conclave of Wind has dissipated. Your honorable conduct and determination have earned you the right to face me, mortals."})

VALITHRIA = Encounter(
    "valithria", "Valithria Dreamwalker", "Icecrown Citadel",
    [Npc(36789, "Valithria Dreamwalker", 0, [], friendly=True)],
    kill=(300, 340), wipe=(120, 180),
    adds=[(Npc(37868, "Risen Archmage", 2200, [
        E(70759, "Frostbolt Volley", FROST, "cast", 2, 12000, cast=2000, n=-1),
        E(71179, "Mana Void", ARCANE, "pdrain", 1, 3000, tick=1000, dur=6000)]), 2, 5, 45),
          (Npc(36791, "Blazing Skeleton", 2000, [E(69325, "Lay Waste", FIRE, "aoe", 1, 5000, n=-1)]), 1, 20, 60),
          (Npc(37886, "Gluttonous Abomination", 2000, [E(70633, "Gut Spray", PHYS, "aoe", 1, 9000, n=3)]), 1, 30, 60),
          (Npc(37934, "Blistering Zombie", 2000, [E(70751, "Corrosion", NATURE, "stack", 1, dur=10000)]), 2, 15, 50)],
    special=("SPELL_CAST_START", A(71189, "Dreamwalker's Rage", NATURE, "special"), 36789),
    yells={"pull": "Heroes, lend me your aid! I... I cannot hold them off much longer! You must heal my wounds!",
           "kill": "I AM RENEWED! Ysera grant me the favor to lay these foul creatures to rest!"})

# --- Cataclysm 4.0/4.1 night: Baradin Hold, Blackwing Descent, Throne, Icecrown ----------------

MAGMAW = Encounter(
    "magmaw", "Magmaw", "Blackwing Descent",
    [Npc(41570, "Magmaw", 0, [
        E(78359, "Magma Spit", FIRE, "aoe", 2, 20000, n=4),
        E(77690, "Lava Spew", FIRE, "aoe", 2, 12000, n=-1),
        E(89773, "Mangle", PHYS, "tank_hit", 2, 50000),
        E(78006, "Pillar of Flame", FIRE, "aoe", 1, 30000, n=2)])],
    kill=(180, 240), wipe=(70, 110),
    side=[Npc(42347, "Exposed Head of Magmaw", 0, [])],
    adds=[(Npc(42321, "Lava Parasite", 1500, [E(78097, "Parasitic Infection", FIRE, "dot", 1, 5000, tick=2000, dur=10000)]), 3, 40, 60)])

OMNOTRON = Encounter(
    "omnotron", "Omnotron Defense System", "Blackwing Descent",
    [Npc(42166, "Arcanotron", 0, [E(79710, "Arcane Annihilator", ARCANE, "cast", 3, 25000, cast=2000, n=1)]),
     Npc(42179, "Electron", 0, [E(79888, "Lightning Conductor", NATURE, "dot", 1, 8000, tick=2000, dur=10000, n=1)]),
     Npc(42178, "Magmatron", 0, [E(79023, "Incineration Security Measure", FIRE, "aoe", 1, 12000, n=-1)]),
     Npc(42180, "Toxitron", 0, [E(80157, "Chemical Bomb", NATURE, "aoe", 1, 15000, n=4)])],
    kill=(300, 360), wipe=(100, 160),
    adds=[(Npc(42897, "Poison Bomb", 1500, []), 3, 60, 70)])

MALORIAK = Encounter(
    "maloriak", "Maloriak", "Blackwing Descent",
    [Npc(41378, "Maloriak", 2000, [
        E(77896, "Arcane Storm", ARCANE, "cast", 2, 9000, cast=2000, n=-1),
        E(77912, "Remedy", NATURE, "selfbuff", 1, dur=10000),
        E(77786, "Consuming Flames", FIRE, "dot", 1, 6000, tick=1000, dur=10000, n=1),
        E(77699, "Flash Freeze", FROST, "aoe", 1, 18000, n=3)])],
    kill=(270, 330), wipe=(90, 140),
    adds=[(Npc(41440, "Aberration", 1800, []), 6, 60, 100)])

ATRAMEDES = Encounter(
    "atramedes", "Atramedes", "Blackwing Descent",
    [Npc(41442, "Atramedes", 2000, [
        E(78075, "Sonic Breath", FIRE, "aoe", 2, 25000, n=3),
        E(77840, "Searing Flame", FIRE, "aoe", 1, 9000, n=-1),
        E(77612, "Modulation", SHADOW, "aoe", 2, 11000, n=-1),
        E(78353, "Roaring Flame", FIRE, "dot", 1, 7000, tick=1000, dur=6000, n=2)])],
    kill=(270, 320), wipe=(90, 140))

CHIMAERON = Encounter(
    "chimaeron", "Chimaeron", "Blackwing Descent",
    [Npc(43296, "Chimaeron", 1500, [
        E(82935, "Caustic Slime", NATURE, "aoe", 2, 20000, n=5),
        E(82881, "Break", PHYS, "stack", 2, dur=30000),
        E(88826, "Double Attack", PHYS, "selfbuff", 1, dur=8000),
        E(82848, "Massacre", PHYS, "aoe", 0.3, 35000, n=-1)])],
    kill=(260, 310), wipe=(90, 140))

NEFARIAN = Encounter(
    "nefarian", "Nefarian", "Blackwing Descent",
    [Npc(41270, "Onyxia", 2000, [E(77826, "Shadowflame Breath", SHADOW, "aoe", 1, 25000, n=4)]),
     Npc(41376, "Nefarian", 2000, [
         E(81198, "Electrocute", NATURE, "aoe", 1, 20000, n=-1),
         E(77827, "Tail Lash", PHYS, "aoe", 1, 15000, n=3),
         E(81272, "Shadowblaze", SHADOW, "dot", 1, 7000, tick=1000, dur=6000, n=2)])],
    kill=(420, 480), wipe=(150, 300),
    adds=[(Npc(41948, "Chromatic Prototype", 2000, [E(80734, "Blast Nova", FIRE, "cast", 2, 20000, cast=1500, n=-1)]), 1, 60, 120),
          (Npc(41918, "Animated Bone Warrior", 2000, []), 4, 150, 150)],
    hardmode=("SPELL_AURA_APPLIED", A(79339, "Explosive Cinders", FIRE, "hm"), "player"),
    instakill=A(81007, "Magma", FIRE, "instakill"),
    yells={"pull": "Ha ha ha ha ha! The heroes have made it to the glorious finale.",
           "kill": "Defeat has never tasted so bitter..."})

# Trash of each zone: NPC types; a pack takes three to five of them.
FIRELANDS_TRASH = [
    Npc(53180, "Flamewaker Forward Guard", 2000, [E(99579, "Flame Torrent", FIRE, "aoe", 1, 9000, n=3)]),
    Npc(53206, "Flamewaker Pathfinder", 2200, [E(99610, "Shockwave", FIRE, "cast", 1, 14000, cast=2000, n=4)]),
    Npc(53094, "Flamewaker Cauterizer", 2400, [E(99625, "Cauterizing Flame", FIRE, "cast", 1, 0, cast=2500, n=1),
                                              E(99583, "Blazing Shield", FIRE, "magicbuff", 1, dur=20000)]),
    Npc(53134, "Ancient Core Hound", 1600, [E(99692, "Terrifying Roar", SHADOW, "aoe", 1, 6000, n=-1),
                                           E(99736, "Flame Breath", FIRE, "leech", 1, 14000)]),
    Npc(53115, "Molten Lord", 2000, [E(99532, "Melt Armor", FIRE, "stack", 1, dur=20000),
                                     E(99530, "Flame Stomp", FIRE, "aoe", 1, 12000, n=-1)]),
    Npc(53127, "Fire Scorpion", 1500, [E(99984, "Fiery Blood", FIRE, "dot", 1, 3000, tick=2000, dur=10000)]),
    Npc(53167, "Unbound Pyrelord", 2200, [E(99935, "Soul Burn", FIRE, "pleech", 1, 5000, tick=1000, dur=5000),
                                          E(99917, "Burning Soul", SHADOW, "drain", 1, 8000)]),
]
BWD_TRASH = [
    Npc(42800, "Golem Sentry", 2400, [E(81056, "Flash Bomb", FIRE, "aoe", 1, 9000, n=3)]),
    Npc(42649, "Drakonid Chainwielder", 2000, [E(79589, "Overhead Smash", PHYS, "tank_hit", 1, 35000),
                                              E(79580, "Grievous Wound", PHYS, "dot", 1, 4000, tick=1000, dur=10000)]),
    Npc(42803, "Drakonid Drudge", 2000, [E(79630, "Drakonid Rush", PHYS, "aoe", 1, 8000, n=2)]),
    Npc(42767, "Ivoroc", 2600, [E(80035, "Shadowflame", SHADOW, "cast", 1, 14000, cast=2000, n=3),
                                E(80027, "Vengeful Rage", SHADOW, "magicbuff", 1, dur=20000)]),
    Npc(43119, "Spirit of Ironstar", 2000, [E(80084, "Drain Life", SHADOW, "pleech", 1, 6000, tick=1000, dur=5000)]),
    Npc(42362, "Drakonid Slayer", 1800, [E(80030, "Mana Burn", ARCANE, "drain", 1, 9000)]),
]
ICC_TRASH = [
    Npc(37531, "Frostwarden Handler", 2000, [E(71120, "Conflagration", FIRE, "dot", 1, 5000, tick=1000, dur=8000)]),
    Npc(37532, "Frostwing Whelp", 1600, [E(71350, "Focused Attacks", PHYS, "stack", 1, dur=15000)]),
    Npc(37502, "Valkyr Herald", 2000, [E(71844, "Severed Essence", SHADOW, "pdrain", 1, 3000, tick=1000, dur=5000)]),
]

NIGHT_42 = dict(trash={"Firelands": FIRELANDS_TRASH, "Icecrown Citadel": ICC_TRASH}, script=[
    ("arrive", "Baradin Hold"),
    ("pause", 35),
    ("boss", ARGALOTH, "kill"),
    ("pause", 150),
    ("arrive", "Firelands"),
    ("trash", 3), ("pause", 15), ("trash", 4), ("pause", 40),
    ("boss", SHANNOX, "wipe"), ("pause", 150),
    ("boss", SHANNOX, "kill"), ("pause", 90),
    ("trash", 4), ("pause", 18), ("trash", 3), ("pause", 60),
    ("boss", BETHTILAC, "kill"), ("pause", 110),
    ("trash", 4), ("pause", 60),
    ("boss", RHYOLITH, "wipe"), ("pause", 160),
    ("boss", RHYOLITH, "kill"), ("pause", 90),
    ("trash", 5), ("pause", 45),
    ("boss", ALYSRAZOR, "kill"), ("pause", 100),
    ("trash", 4), ("pause", 30),
    ("boss", BALEROC, "pull3s"), ("pause", 100),
    ("boss", BALEROC, "kill"), ("pause", 90),
    ("break", 540),
    ("trash", 4), ("pause", 20), ("trash", 4), ("pause", 70),
    ("boss", STAGHELM, "kill"), ("pause", 150),
    ("boss", RAGNAROS, "wipe", "heroic"), ("pause", 200),
    ("boss", RAGNAROS, "wipe", "heroic"), ("pause", 220),
    ("boss", RAGNAROS, "wipe", "heroic"), ("pause", 210),
    ("boss", RAGNAROS, "wipe", "heroic"), ("pause", 240),
    ("break", 420),
    ("boss", RAGNAROS, "wipe", "heroic"), ("pause", 230),
    ("boss", RAGNAROS, "kill", "heroic"), ("pause", 300),
    ("arrive", "Throne of the Four Winds"),
    ("boss", CONCLAVE, "kill"), ("pause", 280),
    ("arrive", "Icecrown Citadel"),
    ("trash", 3), ("pause", 40),
    ("boss", VALITHRIA, "kill"), ("pause", 120),
])

NIGHT_PREVIOUS = dict(trash={"Blackwing Descent": BWD_TRASH, "Icecrown Citadel": ICC_TRASH}, script=[
    ("arrive", "Baradin Hold"),
    ("pause", 35),
    ("boss", ARGALOTH, "kill"),
    ("pause", 150),
    ("arrive", "Blackwing Descent"),
    ("trash", 3), ("pause", 15), ("trash", 4), ("pause", 40),
    ("boss", MAGMAW, "wipe"), ("pause", 150),
    ("boss", MAGMAW, "kill"), ("pause", 90),
    ("trash", 4), ("pause", 18), ("trash", 3), ("pause", 60),
    ("boss", OMNOTRON, "kill"), ("pause", 110),
    ("trash", 4), ("pause", 60),
    ("boss", MALORIAK, "wipe"), ("pause", 160),
    ("boss", MALORIAK, "kill"), ("pause", 90),
    ("trash", 5), ("pause", 45),
    ("boss", ATRAMEDES, "pull3s"), ("pause", 100),
    ("boss", ATRAMEDES, "kill"), ("pause", 90),
    ("break", 540),
    ("trash", 4), ("pause", 30),
    ("boss", CHIMAERON, "kill"), ("pause", 150),
    ("boss", NEFARIAN, "wipe", "heroic"), ("pause", 200),
    ("boss", NEFARIAN, "wipe", "heroic"), ("pause", 220),
    ("boss", NEFARIAN, "wipe", "heroic"), ("pause", 240),
    ("break", 420),
    ("boss", NEFARIAN, "wipe", "heroic"), ("pause", 230),
    ("boss", NEFARIAN, "kill", "heroic"), ("pause", 300),
    ("arrive", "Throne of the Four Winds"),
    ("boss", CONCLAVE, "kill"), ("pause", 280),
    ("arrive", "Icecrown Citadel"),
    ("trash", 3), ("pause", 40),
    ("boss", VALITHRIA, "kill"), ("pause", 120),
])

NIGHTS = {"4.2": NIGHT_42, "previous": NIGHT_PREVIOUS}

# Raid-wide spells the simulation uses outside any class kit.
FLASKS = [spell_txt(79470, "Flask of the Draconic Mind", PHYS), spell_txt(79472, "Flask of Titanic Strength", PHYS),
          spell_txt(79469, "Flask of Steelskin", PHYS), spell_txt(79471, "Flask of the Winds", PHYS)]
WELL_FED = spell_txt(87545, "Well Fed", PHYS)
REPLENISHMENT = spell_txt(57669, "Replenishment", PHYS)
BERSERK = spell_txt(26662, "Berserk", PHYS)
SATED = spell_txt(57724, "Sated", PHYS)
