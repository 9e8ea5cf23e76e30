"""The player classes: what each specialisation casts, how hard it hits and
which power it gains. Spell ids and names are the game's (Cataclysm era);
amounts are of the order a raid of item level 370-380 sees."""

PHYS, HOLY, FIRE, NATURE, FROST, SHADOW, ARCANE = 0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40
FROSTFIRE = FIRE | FROST

# Power types as the energize fields write them.
MANA, RAGE, FOCUS, ENERGY, RUNIC, SHARDS, ECLIPSE, HOLYPOWER = 0, 1, 2, 3, 6, 7, 8, 9


class Ability:
    """One thing a unit can do. `kind` selects the behaviour in the
    simulation; `txt` is the spell's three fields as the log writes them."""

    __slots__ = ("sid", "name", "school", "kind", "w", "amt", "cast", "tick", "dur", "n",
                 "crit", "txt", "then", "power", "aura_txt", "cd")

    def __init__(self, sid, name, school, kind, w=1.0, amt=0, cast=0, tick=3000, dur=0, n=1,
                 crit=0.18, then=(), power=None, aura=None, cd=0):
        self.sid, self.name, self.school, self.kind = sid, name, school, kind
        self.w, self.amt, self.cast, self.dur, self.n = w, amt, cast, dur, n
        self.tick = tick * 4 // 5  # raid haste
        self.crit = crit
        self.txt = spell_txt(sid, name, school)
        self.then = then
        self.power = power  # (power type, amount, spell text) energized after the cast
        self.aura_txt = spell_txt(*aura) if aura else self.txt
        self.cd = cd  # cooldown in ms


def spell_txt(sid, name, school):
    return '%d,"%s",0x%x' % (sid, name, school)


A = Ability

# --- shared pieces -----------------------------------------------------------
SOUL_LINK = spell_txt(25228, "Soul Link", SHADOW)

# Each specialisation: role, the weighted rotation, melee weapon speed (ms,
# 0 = none), energize procs (chance per action, power, amount, spell text),
# and the utility spells the raid logic uses (interrupt, dispel, cc, rez).
SPECS = {
    "prot_warrior": dict(
        cls="Warrior", role="tank", melee=2600, rotation=[
            A(23922, "Shield Slam", PHYS, "melee_special", 3, 9000),
            A(6572, "Revenge", PHYS, "melee_special", 2, 7000),
            A(20243, "Devastate", PHYS, "melee_special", 3, 5000),
            A(78, "Heroic Strike", PHYS, "melee_special", 2, 6000),
            A(6343, "Thunder Clap", PHYS, "aoe", 1, 3000, n=4),
            A(12721, "Deep Wounds", PHYS, "dot", 1, 1500, tick=1000, dur=6000),
            A(2565, "Shield Block", PHYS, "buff", 0.5, dur=10000),
            A(6673, "Battle Shout", PHYS, "buff", 0.2, dur=120000),
        ],
        procs=[(0.35, RAGE, 15, spell_txt(23602, "Shield Specialization", PHYS))],
        interrupt=A(6552, "Pummel", PHYS, "interrupt"),
        buff=A(93098, "Vengeance", PHYS, "buff", dur=20000),
    ),
    "blood_dk": dict(
        cls="DeathKnight", role="tank", melee=3300, rotation=[
            A(49998, "Death Strike", PHYS, "melee_special", 3, 6000, then=(
                A(45470, "Death Strike", PHYS, "selfheal", amt=18000),
                A(77535, "Blood Shield", PHYS, "shield", amt=9000, dur=10000, n=0))),
            A(55050, "Heart Strike", PHYS, "melee_special", 3, 7000),
            A(56815, "Rune Strike", PHYS, "melee_special", 2, 8000),
            A(48721, "Blood Boil", SHADOW, "aoe", 1, 3500, n=4),
            A(43265, "Death and Decay", SHADOW, "ground", 0.8, 2500, tick=1000, dur=10000, n=4),
            A(45477, "Icy Touch", FROST, "dot", 1, 2500, tick=3000, dur=21000,
              aura=(55095, "Frost Fever", FROST)),
            A(45462, "Plague Strike", PHYS, "dot", 1, 2800, tick=3000, dur=21000,
              aura=(55078, "Blood Plague", SHADOW)),
        ],
        procs=[(0.4, RUNIC, 10, spell_txt(50163, "Butchery", PHYS))],
        interrupt=A(47528, "Mind Freeze", FROST, "interrupt"),
        army=A(42650, "Army of the Dead", SHADOW, "army"),
    ),
    "disc_priest": dict(
        cls="Priest", role="heal", rotation=[
            A(17, "Power Word: Shield", HOLY, "shield", 4, 16000, dur=30000),
            A(47540, "Penance", HOLY, "heal", 2, 14000, cast=2000, aura=(47750, "Penance", HOLY)),
            A(2061, "Flash Heal", HOLY, "heal", 2, 15000, cast=1500),
            A(2060, "Greater Heal", HOLY, "heal", 1, 26000, cast=2500),
            A(33076, "Prayer of Mending", HOLY, "heal", 1, 9000, aura=(33110, "Prayer of Mending", HOLY)),
            A(139, "Renew", HOLY, "hot", 1, 2600, tick=3000, dur=12000),
            A(47753, "Divine Aegis", HOLY, "shield", 1, 5000, dur=15000),
        ],
        procs=[(0.15, MANA, 2100, spell_txt(47755, "Rapture", HOLY))],
        dispel=A(527, "Dispel Magic", HOLY, "dispel"),
        rez=A(2006, "Resurrection", HOLY, "rez"),
        buff=A(21562, "Power Word: Fortitude", HOLY, "raidbuff", dur=3600000),
        fiend=A(34433, "Shadowfiend", SHADOW, "summon"),
    ),
    "holy_priest": dict(
        cls="Priest", role="heal", rotation=[
            A(2061, "Flash Heal", HOLY, "heal", 2, 15000, cast=1500),
            A(2060, "Greater Heal", HOLY, "heal", 2, 26000, cast=2500),
            A(596, "Prayer of Healing", HOLY, "aoeheal", 1, 9000, cast=2500, n=5),
            A(34861, "Circle of Healing", HOLY, "aoeheal", 2, 6500, n=5),
            A(139, "Renew", HOLY, "hot", 3, 2600, tick=3000, dur=12000),
            A(88685, "Holy Word: Sanctuary", HOLY, "ground", 0.8, 2000, tick=2000, dur=18000, n=6),
            A(88684, "Holy Word: Serenity", HOLY, "heal", 1, 20000),
        ],
        procs=[(0.1, MANA, 1500, spell_txt(63733, "Serendipity", HOLY))],
        dispel=A(527, "Dispel Magic", HOLY, "dispel"),
        rez=A(2006, "Resurrection", HOLY, "rez"),
        massrez=A(83968, "Mass Resurrection", HOLY, "massrez"),
    ),
    "shadow_priest": dict(
        cls="Priest", role="dps", rotation=[
            A(34914, "Vampiric Touch", SHADOW, "dot", 2, 4500, tick=3000, dur=15000, cast=1500),
            A(589, "Shadow Word: Pain", SHADOW, "dot", 2, 3800, tick=3000, dur=18000),
            A(2944, "Devouring Plague", SHADOW, "dot", 1, 4000, tick=3000, dur=24000),
            A(15407, "Mind Flay", SHADOW, "channel", 3, 5500, tick=1000, dur=3000),
            A(8092, "Mind Blast", SHADOW, "nuke", 2, 18000, cast=1500),
            A(87426, "Shadowy Apparition", SHADOW, "summon", 0.4, cd=12000),
        ],
        procs=[(0.1, MANA, 1500, spell_txt(34919, "Vampiric Touch", SHADOW))],
        vamp=spell_txt(15290, "Vampiric Embrace", SHADOW),
    ),
    "holy_paladin": dict(
        cls="Paladin", role="heal", melee=3600, rotation=[
            A(20473, "Holy Shock", HOLY, "heal", 2, 13000, aura=(25914, "Holy Shock", HOLY),
              power=(HOLYPOWER, 1, spell_txt(20473, "Holy Shock", HOLY))),
            A(635, "Holy Light", HOLY, "heal", 2, 16000, cast=2500),
            A(82326, "Divine Light", HOLY, "heal", 2, 30000, cast=2500),
            A(19750, "Flash of Light", HOLY, "heal", 1, 20000, cast=1500),
            A(85673, "Word of Glory", HOLY, "heal", 1, 18000),
            A(85222, "Light of Dawn", HOLY, "aoeheal", 1, 7000, n=5),
            A(86273, "Illuminated Healing", HOLY, "shield", 2, 3000, dur=15000, n=0),
        ],
        procs=[(0.2, MANA, 3500, spell_txt(20167, "Seal of Insight", HOLY))],
        beacon=spell_txt(53652, "Beacon of Light", HOLY),
        dispel=A(4987, "Cleanse", HOLY, "dispel"),
        rez=A(7328, "Redemption", HOLY, "rez"),
        buff=A(20217, "Blessing of Kings", HOLY, "raidbuff", dur=3600000),
    ),
    "ret_paladin": dict(
        cls="Paladin", role="dps", melee=3600, rotation=[
            A(35395, "Crusader Strike", PHYS, "melee_special", 3, 12000,
              power=(HOLYPOWER, 1, spell_txt(35395, "Crusader Strike", PHYS))),
            A(85256, "Templar's Verdict", HOLY, "melee_special", 2, 30000),
            A(879, "Exorcism", HOLY, "nuke", 1, 14000),
            A(31801, "Seal of Truth", HOLY, "dot", 2, 1800, tick=3000, dur=15000,
              aura=(31803, "Censure", HOLY)),
            A(53385, "Divine Storm", PHYS, "aoe", 1, 6000, n=4),
            A(26573, "Consecration", HOLY, "ground", 0.5, 1500, tick=1000, dur=10000, n=4),
        ],
        procs=[(0.2, MANA, 1200, spell_txt(20167, "Seal of Insight", HOLY))],
        interrupt=A(96231, "Rebuke", PHYS, "interrupt"),
        seal=A(42463, "Seal of Truth", HOLY, "nuke", amt=2500),
        buff=A(19740, "Blessing of Might", HOLY, "raidbuff", dur=3600000),
    ),
    "resto_shaman": dict(
        cls="Shaman", role="heal", rotation=[
            A(61295, "Riptide", NATURE, "hot", 3, 2500, tick=3000, dur=15000),
            A(73920, "Healing Rain", NATURE, "ground", 1.5, 4500, tick=2000, dur=10000, n=6),
            A(1064, "Chain Heal", NATURE, "aoeheal", 3, 9000, cast=2500, n=4),
            A(77472, "Greater Healing Wave", NATURE, "heal", 2, 24000, cast=2500),
            A(8004, "Healing Surge", NATURE, "heal", 1, 18000, cast=1500),
            A(331, "Healing Wave", NATURE, "heal", 1, 12000, cast=3000),
            A(974, "Earth Shield", NATURE, "heal", 1, 5000, aura=(379, "Earth Shield", NATURE)),
        ],
        procs=[(0.15, MANA, 1800, spell_txt(52128, "Water Shield", NATURE))],
        totem=A(5394, "Healing Stream Totem", NATURE, "totem"),
        dispel=A(51886, "Cleanse Spirit", NATURE, "dispel"),
        interrupt=A(57994, "Wind Shear", NATURE, "interrupt"),
        purge=A(370, "Purge", NATURE, "purge"),
        rez=A(2008, "Ancestral Spirit", NATURE, "rez"),
        lust=A(32182, "Heroism", NATURE, "lust"),
        enchant=("Earthliving 5", 71086, "Fandral's Flamescythe"),
    ),
    "ele_shaman": dict(
        cls="Shaman", role="dps", rotation=[
            A(403, "Lightning Bolt", NATURE, "nuke", 4, 11000, cast=2000),
            A(51505, "Lava Burst", FIRE, "nuke", 2, 19000, cast=1500, crit=1.0),
            A(8050, "Flame Shock", FIRE, "dot", 1, 3000, tick=3000, dur=18000),
            A(8042, "Earth Shock", NATURE, "nuke", 1, 11000),
            A(421, "Chain Lightning", NATURE, "aoe", 1, 7000, cast=1500, n=3),
        ],
        procs=[(0.1, MANA, 1400, spell_txt(88765, "Rolling Thunder", NATURE))],
        interrupt=A(57994, "Wind Shear", NATURE, "interrupt"),
        fire_elemental=A(2894, "Fire Elemental Totem", FIRE, "fire_elemental"),
        enchant=("Flametongue 9", 69110, "Ko'gun, Hammer of the Firelord"),
    ),
    "enh_shaman": dict(
        cls="Shaman", role="dps", melee=2600, rotation=[
            A(17364, "Stormstrike", PHYS, "melee_special", 3, 10000),
            A(60103, "Lava Lash", FIRE, "melee_special", 2, 11000),
            A(8050, "Flame Shock", FIRE, "dot", 1, 3000, tick=3000, dur=18000),
            A(8042, "Earth Shock", NATURE, "nuke", 1, 10000),
            A(51533, "Feral Spirit", NATURE, "summon", 0.5, cd=120000),
        ],
        procs=[(0.1, MANA, 900, spell_txt(51522, "Primal Wisdom", NATURE))],
        extra=A(33757, "Windfury Weapon", PHYS, "extra_attacks"),
        interrupt=A(57994, "Wind Shear", NATURE, "interrupt"),
        totem=A(3599, "Searing Totem", FIRE, "totem"),
        fire_elemental=A(2894, "Fire Elemental Totem", FIRE, "fire_elemental"),
        lust=A(32182, "Heroism", NATURE, "lust"),
        purge=A(370, "Purge", NATURE, "purge"),
        enchant=("Windfury 3", 71427, "Gatecrasher"),
    ),
    "resto_druid": dict(
        cls="Druid", role="heal", rotation=[
            A(774, "Rejuvenation", NATURE, "hot", 4, 3000, tick=3000, dur=12000),
            A(81262, "Efflorescence", NATURE, "ground", 1.2, 2500, tick=1000, dur=7000, n=3),
            A(33763, "Lifebloom", NATURE, "hot", 3, 1500, tick=1000, dur=10000, n=3),
            A(8936, "Regrowth", NATURE, "heal", 1, 14000, cast=1500),
            A(48438, "Wild Growth", NATURE, "aoehot", 2, 1500, tick=1000, dur=7000, n=5),
            A(18562, "Swiftmend", NATURE, "heal", 1, 16000),
            A(50464, "Nourish", NATURE, "heal", 2, 9000, cast=2000),
        ],
        procs=[(0.1, MANA, 1200, spell_txt(16870, "Clearcasting", ARCANE))],
        dispel=A(2782, "Remove Corruption", NATURE, "dispel"),
        brez=A(20484, "Rebirth", NATURE, "brez"),
        rez=A(50769, "Revive", NATURE, "rez"),
        buff=A(1126, "Mark of the Wild", NATURE, "raidbuff", dur=3600000),
    ),
    "balance_druid": dict(
        cls="Druid", role="dps", rotation=[
            A(5176, "Wrath", NATURE, "nuke", 3, 10000, cast=2000),
            A(2912, "Starfire", ARCANE, "nuke", 3, 16000, cast=2700),
            A(8921, "Moonfire", ARCANE, "dot", 1, 3500, tick=2000, dur=18000),
            A(5570, "Insect Swarm", NATURE, "dot", 1, 2800, tick=2000, dur=12000),
            A(78674, "Starsurge", SHADOW | ARCANE, "nuke", 1, 20000, cast=2000),
            A(33831, "Force of Nature", NATURE, "summon", 0.5, cd=180000),
        ],
        procs=[(0.3, ECLIPSE, 13, spell_txt(89265, "Eclipse", NATURE)),
               (0.05, MANA, 4500, spell_txt(29166, "Innervate", NATURE))],
        brez=A(20484, "Rebirth", NATURE, "brez"),
        dispel=A(2782, "Remove Corruption", NATURE, "dispel"),
    ),
    "feral_druid": dict(
        cls="Druid", role="dps", melee=1000, rotation=[
            A(33876, "Mangle", PHYS, "melee_special", 2, 9000),
            A(5221, "Shred", PHYS, "melee_special", 3, 11000),
            A(1079, "Rip", PHYS, "dot", 1, 5000, tick=2000, dur=16000),
            A(1822, "Rake", PHYS, "dot", 1, 3000, tick=3000, dur=9000),
            A(22568, "Ferocious Bite", PHYS, "melee_special", 1, 20000),
        ],
        procs=[(0.3, ENERGY, 20, spell_txt(17061, "Primal Fury", PHYS))],
        interrupt=A(80964, "Skull Bash", PHYS, "interrupt"),
    ),
    "fire_mage": dict(
        cls="Mage", role="dps", rotation=[
            A(133, "Fireball", FIRE, "nuke", 5, 16000, cast=2500),
            A(11366, "Pyroblast", FIRE, "nuke", 1, 24000, then=(
                A(11366, "Pyroblast", FIRE, "dot", amt=3000, tick=3000, dur=12000),)),
            A(44457, "Living Bomb", FIRE, "dot", 1, 4500, tick=3000, dur=12000),
            A(2136, "Fire Blast", FIRE, "nuke", 1, 9000),
            A(12654, "Ignite", FIRE, "dot", 1, 4000, tick=2000, dur=4000),
        ],
        procs=[(0.05, MANA, 5000, spell_txt(5405, "Replenish Mana", ARCANE))],
        interrupt=A(2139, "Counterspell", ARCANE, "interrupt"),
        steal=A(30449, "Spellsteal", ARCANE, "steal"),
        cc=A(118, "Polymorph", ARCANE, "cc"),
        buff=A(1459, "Arcane Brilliance", ARCANE, "raidbuff", dur=3600000),
        decurse=A(475, "Remove Curse", ARCANE, "dispel"),
        images=A(55342, "Mirror Image", ARCANE, "summon", 0.5, cd=180000),
    ),
    "arcane_mage": dict(
        cls="Mage", role="dps", rotation=[
            A(30451, "Arcane Blast", ARCANE, "nuke", 5, 15000, cast=2000),
            A(7268, "Arcane Missiles", ARCANE, "channel", 1, 6000, tick=700, dur=2100,
              aura=(5143, "Arcane Missiles", ARCANE)),
            A(44425, "Arcane Barrage", ARCANE, "nuke", 1, 13000),
            A(543, "Mage Ward", FIRE, "shield", 0.2, 12000, dur=30000, n=0),
        ],
        procs=[(0.08, MANA, 6000, spell_txt(12051, "Evocation", ARCANE))],
        interrupt=A(2139, "Counterspell", ARCANE, "interrupt"),
        steal=A(30449, "Spellsteal", ARCANE, "steal"),
        decurse=A(475, "Remove Curse", ARCANE, "dispel"),
    ),
    "combat_rogue": dict(
        cls="Rogue", role="dps", melee=2600, rotation=[
            A(1752, "Sinister Strike", PHYS, "melee_special", 5, 8000),
            A(84617, "Revealing Strike", PHYS, "melee_special", 1, 6000),
            A(2098, "Eviscerate", PHYS, "melee_special", 2, 22000),
            A(1943, "Rupture", PHYS, "dot", 1, 4000, tick=2000, dur=16000),
            A(51723, "Fan of Knives", PHYS, "aoe", 0.5, 4000, n=5),
            A(5171, "Slice and Dice", PHYS, "buff", 0.5, dur=21000),
        ],
        procs=[(0.45, ENERGY, 15, spell_txt(35546, "Combat Potency", PHYS))],
        poison=A(8680, "Instant Poison", NATURE, "nuke", amt=3500),
        interrupt=A(1766, "Kick", PHYS, "interrupt"),
        cc=A(6770, "Sap", PHYS, "cc"),
        enchant=("Instant Poison", 8679, "Dragonwrath's Fang"),
    ),
    "assa_rogue": dict(
        cls="Rogue", role="dps", melee=1800, rotation=[
            A(1329, "Mutilate", PHYS, "melee_special", 5, 9000),
            A(32645, "Envenom", NATURE, "nuke", 2, 18000),
            A(1943, "Rupture", PHYS, "dot", 1, 4000, tick=2000, dur=16000),
            A(703, "Garrote", PHYS, "dot", 0.3, 3000, tick=3000, dur=18000),
        ],
        procs=[(0.4, ENERGY, 10, spell_txt(51637, "Venomous Vim", NATURE))],
        poison=A(2818, "Deadly Poison", NATURE, "dot", amt=2500, tick=3000, dur=12000),
        interrupt=A(1766, "Kick", PHYS, "interrupt"),
        enchant=("Deadly Poison", 2823, "Obsidium Shank"),
    ),
    "mm_hunter": dict(
        cls="Hunter", role="dps", ranged=2700, rotation=[
            A(56641, "Steady Shot", PHYS, "ranged", 4, 9000, cast=1500,
              power=(FOCUS, 9, spell_txt(77443, "Steady Shot", PHYS))),
            A(19434, "Aimed Shot", PHYS, "ranged", 2, 25000, cast=2400),
            A(53209, "Chimera Shot", NATURE, "ranged", 2, 20000),
            A(1978, "Serpent Sting", NATURE, "dot", 1, 3000, tick=3000, dur=15000),
            A(53351, "Kill Shot", PHYS, "ranged", 0.5, 30000),
            A(2643, "Multi-Shot", PHYS, "aoe", 0.5, 7000, n=4),
        ],
        procs=[(0.1, FOCUS, 5, spell_txt(82716, "Energize", NATURE))],
        pet=("Hunter", 883, "Call Pet 1"),
        trap=A(1499, "Freezing Trap", FROST, "cc"),
        tranq=A(19801, "Tranquilizing Shot", NATURE, "purge"),
        mark=A(1130, "Hunter's Mark", ARCANE, "debuff", dur=300000),
    ),
    "bm_hunter": dict(
        cls="Hunter", role="dps", ranged=2700, rotation=[
            A(77767, "Cobra Shot", NATURE, "ranged", 4, 8000, cast=1500,
              power=(FOCUS, 9, spell_txt(91954, "Cobra Shot", NATURE))),
            A(3044, "Arcane Shot", ARCANE, "ranged", 3, 9000),
            A(34026, "Kill Command", PHYS, "petcommand", 2, 12000, aura=(83381, "Kill Command", PHYS)),
            A(1978, "Serpent Sting", NATURE, "dot", 1, 3000, tick=3000, dur=15000),
        ],
        procs=[(0.2, FOCUS, 5, spell_txt(34952, "Go for the Throat", PHYS))],
        pet=("Hunter", 83242, "Call Pet 2"),
        tranq=A(19801, "Tranquilizing Shot", NATURE, "purge"),
    ),
    "affli_warlock": dict(
        cls="Warlock", role="dps", rotation=[
            A(172, "Corruption", SHADOW, "dot", 1, 3500, tick=3000, dur=18000),
            A(980, "Bane of Agony", SHADOW, "dot", 1, 2500, tick=2000, dur=24000),
            A(30108, "Unstable Affliction", SHADOW, "dot", 1, 4000, tick=3000, dur=15000, cast=1500),
            A(48181, "Haunt", SHADOW, "nuke", 1, 16000, cast=1500),
            A(686, "Shadow Bolt", SHADOW, "nuke", 3, 13000, cast=2500),
            A(1120, "Drain Soul", SHADOW, "channel", 1, 5000, tick=2000, dur=6000),
            A(689, "Drain Life", SHADOW, "channel", 0.4, 3000, tick=1000, dur=3000),
            A(1454, "Life Tap", SHADOW, "energize", 0.3, 9000),
        ],
        procs=[(0.05, SHARDS, 1, spell_txt(79264, "Soul Shard", SHADOW))],
        pet=("Felhunter", 691, "Summon Felhunter"),
        soul_link=True,
        soulstone=A(20707, "Soulstone Resurrection", SHADOW, "soulstone"),
        doomguard=A(18540, "Summon Doomguard", SHADOW, "summon", 0.5, cd=600000),
        soulwell=A(29893, "Create Soulwell", SHADOW, "soulwell"),
    ),
    "destro_warlock": dict(
        cls="Warlock", role="dps", rotation=[
            A(29722, "Incinerate", FIRE, "nuke", 4, 14000, cast=2200),
            A(348, "Immolate", FIRE, "dot", 1, 3000, tick=3000, dur=15000, cast=1500),
            A(5740, "Rain of Fire", FIRE, "ground", 0.3, 4000, tick=2000, dur=8000, n=4),
            A(17962, "Conflagrate", FIRE, "nuke", 1, 16000),
            A(50796, "Chaos Bolt", FIRE, "nuke", 1, 35000, cast=2000),
            A(1454, "Life Tap", SHADOW, "energize", 0.3, 9000),
        ],
        procs=[(0.05, SHARDS, 1, spell_txt(79264, "Soul Shard", SHADOW))],
        pet=("Imp", 688, "Summon Imp"),
        infernal=A(1122, "Summon Infernal", SHADOW, "summon", 0.5, cd=600000),
    ),
    "unholy_dk": dict(
        cls="DeathKnight", role="dps", melee=3500, rotation=[
            A(55090, "Scourge Strike", PHYS, "melee_special", 4, 12000),
            A(47541, "Death Coil", SHADOW, "nuke", 2, 11000),
            A(85948, "Festering Strike", PHYS, "melee_special", 2, 10000),
            A(45477, "Icy Touch", FROST, "dot", 1, 2500, tick=3000, dur=21000,
              aura=(55095, "Frost Fever", FROST)),
            A(45462, "Plague Strike", PHYS, "dot", 1, 2800, tick=3000, dur=21000,
              aura=(55078, "Blood Plague", SHADOW)),
        ],
        procs=[(0.4, RUNIC, 10, spell_txt(51460, "Runic Corruption", SHADOW))],
        interrupt=A(47528, "Mind Freeze", FROST, "interrupt"),
        pet=("Ghoul", 52143, "Raise Dead"),
        army=A(42650, "Army of the Dead", SHADOW, "army"),
    ),
    "frost_dk": dict(
        cls="DeathKnight", role="dps", melee=2600, rotation=[
            A(49020, "Obliterate", PHYS, "melee_special", 4, 16000),
            A(49143, "Frost Strike", FROST, "melee_special", 3, 11000),
            A(49184, "Howling Blast", FROST, "aoe", 2, 9000, n=4),
            A(45477, "Icy Touch", FROST, "dot", 1, 2500, tick=3000, dur=21000,
              aura=(55095, "Frost Fever", FROST)),
        ],
        procs=[(0.4, RUNIC, 10, spell_txt(49020, "Obliterate", PHYS))],
        interrupt=A(47528, "Mind Freeze", FROST, "interrupt"),
    ),
    "fury_warrior": dict(
        cls="Warrior", role="dps", melee=3600, rotation=[
            A(23881, "Bloodthirst", PHYS, "melee_special", 4, 12000),
            A(85288, "Raging Blow", PHYS, "melee_special", 3, 14000),
            A(1464, "Slam", PHYS, "melee_special", 2, 13000),
            A(78, "Heroic Strike", PHYS, "melee_special", 2, 9000),
            A(12721, "Deep Wounds", PHYS, "dot", 1, 2000, tick=1000, dur=6000),
            A(1680, "Whirlwind", PHYS, "aoe", 0.5, 6000, n=4),
        ],
        procs=[(0.4, RAGE, 10, spell_txt(29842, "Second Wind", PHYS))],
        interrupt=A(6552, "Pummel", PHYS, "interrupt"),
        buff=A(6673, "Battle Shout", PHYS, "raidbuff", dur=120000),
    ),
}

# Raid compositions: every class is in both; the 10-player raid has one of each.
ROSTER_10 = ["prot_warrior", "blood_dk", "disc_priest", "holy_paladin", "resto_druid",
             "fire_mage", "combat_rogue", "mm_hunter", "affli_warlock", "enh_shaman"]
ROSTER_25 = ROSTER_10 + ["resto_shaman", "holy_priest", "holy_paladin", "arcane_mage",
                         "assa_rogue", "bm_hunter", "destro_warlock", "feral_druid",
                         "ele_shaman", "balance_druid", "unholy_dk", "frost_dk", "fury_warrior",
                         "ret_paladin", "shadow_priest"]

PLAYER_NAMES = [
    "Aldrèn", "Morwyn", "Thrallson", "Kæthra", "Brightblade", "Lûnara", "Zéphyra", "Grimtusk",
    "Sylvanel", "Dørthan", "Felicity", "Ironhide", "Nightshade", "Ravenna", "Tyrandë", "Oakheart",
    "Mîstersmîth", "Shadowmend", "Vexxia", "Holyfrost", "Bloodfang", "Yséra", "Quelith", "Ñoxx",
    "Emberlyn", "Stormcaller", "Arcanis", "Brewtide", "Cinderella", "Darkpaw", "Evenstar", "Frostbyte",
    "Gloomweaver", "Hexana", "Isolde", "Jorvik", "Kalindra", "Lightwarden", "Mordékai", "Nymeria",
    "Ozzrik", "Pallidus", "Quickshot", "Rhonin", "Sunstrider", "Tharnok", "Ulfric", "Valérie",
]
PET_NAMES = ["Fluffy", "Grimfang", "Mørkulv", "Snarl", "Boneripper", "Whisker"]
DEMON_NAMES = {"Felhunter": ["Zhaadon", "Gorzeeki"], "Imp": ["Jubdrub", "Grikzik"],
               "Ghoul": ["Ghoul"], "Hunter": PET_NAMES}

# Proc auras: (spell text, duration ms, most stacks). Every player also has
# the trinket and weapon-enchant procs of their role.
_P = spell_txt
PROCS = {
    "prot_warrior": [(_P(50227, "Sword and Board", PHYS), 5000, 1), (_P(12964, "Battle Trance", PHYS), 15000, 1)],
    "blood_dk": [(_P(81141, "Crimson Scourge", PHYS), 15000, 1), (_P(50421, "Scent of Blood", PHYS), 20000, 3)],
    "disc_priest": [(_P(81661, "Evangelism", HOLY), 15000, 5), (_P(59889, "Borrowed Time", HOLY), 6000, 1)],
    "holy_priest": [(_P(63735, "Serendipity", HOLY), 20000, 2), (_P(88688, "Surge of Light", HOLY), 10000, 1)],
    "shadow_priest": [(_P(77487, "Shadow Orb", SHADOW), 60000, 3), (_P(87160, "Mind Melt", SHADOW), 6000, 2)],
    "holy_paladin": [(_P(54149, "Infusion of Light", HOLY), 15000, 1), (_P(88819, "Daybreak", HOLY), 12000, 1)],
    "ret_paladin": [(_P(59578, "The Art of War", HOLY), 15000, 1), (_P(90174, "Hand of Light", HOLY), 8000, 1)],
    "resto_shaman": [(_P(53390, "Tidal Waves", NATURE), 15000, 2), (_P(16246, "Clearcasting", NATURE), 15000, 1)],
    "ele_shaman": [(_P(77762, "Lava Surge", FIRE), 6000, 1), (_P(16246, "Clearcasting", NATURE), 15000, 1)],
    "enh_shaman": [(_P(53817, "Maelstrom Weapon", NATURE), 30000, 5), (_P(30809, "Unleashed Rage", PHYS), 10000, 1)],
    "resto_druid": [(_P(16870, "Clearcasting", NATURE), 15000, 1), (_P(96206, "Nature's Bounty", NATURE), 15000, 3)],
    "balance_druid": [(_P(48518, "Eclipse (Lunar)", ARCANE), 15000, 1), (_P(93400, "Shooting Stars", ARCANE), 8000, 1)],
    "feral_druid": [(_P(16870, "Clearcasting", NATURE), 15000, 1), (_P(52610, "Savage Roar", PHYS), 20000, 1)],
    "fire_mage": [(_P(48108, "Hot Streak", FIRE), 10000, 1), (_P(64343, "Impact", FIRE), 10000, 1)],
    "arcane_mage": [(_P(36032, "Arcane Blast", ARCANE), 6000, 4), (_P(79683, "Arcane Missiles!", ARCANE), 20000, 1)],
    "combat_rogue": [(_P(84745, "Shallow Insight", PHYS), 15000, 1), (_P(13750, "Adrenaline Rush", PHYS), 15000, 1)],
    "assa_rogue": [(_P(32645, "Envenom", NATURE), 5000, 1), (_P(58427, "Overkill", PHYS), 20000, 1)],
    "mm_hunter": [(_P(53220, "Improved Steady Shot", PHYS), 8000, 1), (_P(82926, "Fire!", PHYS), 10000, 1)],
    "bm_hunter": [(_P(19615, "Frenzy Effect", PHYS), 10000, 5), (_P(82692, "Focus Fire", PHYS), 15000, 1)],
    "affli_warlock": [(_P(64371, "Eradication", SHADOW), 10000, 1), (_P(17941, "Shadow Trance", SHADOW), 10000, 1)],
    "destro_warlock": [(_P(54277, "Backdraft", FIRE), 15000, 3), (_P(85383, "Improved Soul Fire", FIRE), 20000, 1)],
    "unholy_dk": [(_P(81340, "Sudden Doom", SHADOW), 10000, 1), (_P(91342, "Shadow Infusion", SHADOW), 30000, 5)],
    "frost_dk": [(_P(51124, "Killing Machine", FROST), 10000, 1), (_P(59052, "Freezing Fog", FROST), 15000, 1)],
    "fury_warrior": [(_P(14202, "Enrage", PHYS), 9000, 1), (_P(46916, "Bloodsurge", PHYS), 10000, 1)],
}
ROLE_PROCS = {
    "tank": [(_P(92233, "Tectonic Shift", PHYS), 20000, 1), (_P(74245, "Landslide", PHYS), 12000, 1)],
    "heal": [(_P(74241, "Power Torrent", ARCANE), 12000, 1), (_P(91155, "Expansive Soul", HOLY), 15000, 1)],
    "dps": [(_P(74241, "Power Torrent", ARCANE), 12000, 1), (_P(74221, "Hurricane", NATURE), 12000, 1),
            (_P(91816, "Heartened", PHYS), 20000, 1)],
}
DUAL_WIELD = {"combat_rogue": 1900, "assa_rogue": 1800, "fury_warrior": 3600, "frost_dk": 2600, "enh_shaman": 2600}
MANA_USERS = {"disc_priest", "holy_priest", "shadow_priest", "holy_paladin", "ret_paladin", "resto_shaman",
              "ele_shaman", "enh_shaman", "resto_druid", "balance_druid", "fire_mage", "arcane_mage",
              "affli_warlock", "destro_warlock"}
ILLUMINATED_HEALING = _P(86273, "Illuminated Healing", HOLY)
DIVINE_AEGIS = _P(47753, "Divine Aegis", HOLY)
