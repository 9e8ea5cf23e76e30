#!/usr/bin/env python3
"""A small stand-in for the log generator: writes a synthetic 4.2 raid log
of about SIZE bytes (CR LF line ends) for the benchmark.

    bench/fallback_genlog.py --size 400M --seed 1 --out FILE

The mix follows a real raid night: damage and periodic damage, heals,
auras, swings, energizes and casts from 25 players and their pets against
a Firelands boss and its adds, a new group of adds (new GUIDs) every few
seconds, and a boss death at the end of every pull. Deterministic for a
given seed and size.
"""

import argparse
import random

BOSSES = [(52409, "Ragnaros"), (52498, "Beth'tilac"), (52558, "Lord Rhyolith"),
          (52530, "Alysrazor"), (53691, "Shannox"), (53494, "Baleroc"),
          (52571, "Majordomo Staghelm")]
ADDS = [(53231, "Lava Scion"), (53086, "Magma Trap"), (52447, "Cinderweb Spiderling"),
        (53134, "Ancient Core Hound"), (53732, "Unbound Smoldering Elemental")]
NAMES = ["Aria", "Morgrim", "Thrak", "Élune", "Kalt", "Brenna", "Dûrin", "Sylvas",
         "Orla", "Vex", "Garruk", "Minh", "Tessa", "Jorund", "Liraël", "Qin", "Rask",
         "Isolde", "Bram", "Yuki", "Feoras", "Nadja", "Ulf", "Zora", "Ptah"]
DAMAGE = [(133, "Fireball", 0x4), (116, "Frostbolt", 0x10), (172, "Corruption", 0x20),
          (686, "Shadow Bolt", 0x20), (3044, "Arcane Shot", 0x40), (17364, "Stormstrike", 0x8),
          (35395, "Crusader Strike", 0x1), (49998, "Death Strike", 0x1),
          (2812, "Holy Wrath", 0x2), (8092, "Mind Blast", 0x20)]
HEALS = [(2061, "Flash Heal", 0x2), (139, "Renew", 0x2), (774, "Rejuvenation", 0x8),
         (331, "Healing Wave", 0x8), (19750, "Flash of Light", 0x2)]
AURAS = [(17, "Power Word: Shield", 0x2), (1126, "Mark of the Wild", 0x8),
         (79060, "Mark of the Wild", 0x8), (99256, "Torment", 0x20)]


def guid_player(i):
    return "0x038000000%07X" % (0x3A1B2C0 + i)


def guid_npc(npc_id, low):
    return "0xF130%06X%06X" % (npc_id << 8, low)


def guid_pet(i):
    return "0xF140%06X%06X" % (0x30000 + i, 0x100 + i)


class Raid:
    def __init__(self, rng):
        self.rng = rng
        self.players = [(guid_player(i), '"%s"' % n, "0x514") for i, n in enumerate(NAMES)]
        self.pets = [(guid_pet(i), '"Pet%d"' % i, "0x1114") for i in range(6)]
        self.low = 0x1000

    def spawn(self, npc):
        self.low += 1
        return (guid_npc(npc[0], self.low), '"%s"' % npc[1], "0x10a48")

    def line(self, enemies):
        r = self.rng
        p = r.choice(self.players)
        e = r.choice(enemies)
        x = r.random()
        amount = r.randint(800, 60000)
        if x < 0.30:
            s = r.choice(DAMAGE)
            kind = "SPELL_DAMAGE" if x < 0.18 else "SPELL_PERIODIC_DAMAGE"
            crit = "1" if r.random() < 0.25 else "nil"
            return '%s,%s,%s,%s,0x0,%s,%s,%s,0x0,%d,"%s",0x%X,%d,0,%d,0,0,0,%s,nil,nil' % (
                kind, *p, *e, s[0], s[1], s[2], amount, s[2], crit)
        if x < 0.42:
            a = r.choice(self.pets + self.players)
            return "SWING_DAMAGE,%s,%s,%s,0x0,%s,%s,%s,0x0,%d,0,1,0,0,0,nil,nil,nil" % (
                *a, *e, amount // 3)
        if x < 0.58:
            s = r.choice(HEALS)
            kind = "SPELL_HEAL" if x < 0.50 else "SPELL_PERIODIC_HEAL"
            over = r.choice((0, 0, amount // 4))
            return '%s,%s,%s,%s,0x0,%s,%s,%s,0x0,%d,"%s",0x%X,%d,%d,0,nil' % (
                kind, *p, *r.choice(self.players), s[0], s[1], s[2], amount // 2, over)
        if x < 0.72:
            s = r.choice(AURAS)
            kind = r.choice(("SPELL_AURA_APPLIED", "SPELL_AURA_REMOVED", "SPELL_AURA_REFRESH"))
            return '%s,%s,%s,%s,0x0,%s,%s,%s,0x0,%d,"%s",0x%X,BUFF' % (
                kind, *p, *r.choice(self.players), s[0], s[1], s[2])
        if x < 0.84:
            s = r.choice(DAMAGE)
            kind = r.choice(("SPELL_CAST_SUCCESS", "SPELL_CAST_START", "SPELL_CAST_FAILED"))
            return '%s,%s,%s,%s,0x0,0x0000000000000000,nil,0x80000000,0x80000000,%d,"%s",0x%X' % (
                kind, *p, s[0], s[1], s[2])
        if x < 0.92:
            return '%s,%s,%s,%s,0x0,%s,%s,%s,0x0,%d,"%s",0x%X,%d,0' % (
                "SPELL_ENERGIZE", *p, *p, 29166, "Innervate", 8, amount // 10)
        if x < 0.97:
            return "SWING_MISSED,%s,%s,%s,0x0,%s,%s,%s,0x0,%s" % (
                *e, *p, r.choice(("PARRY", "DODGE", "MISS", "ABSORB")))
        s = r.choice(DAMAGE)
        return '%s,%s,%s,%s,0x0,%s,%s,%s,0x0,%d,"%s",0x%X,%s' % (
            "SPELL_MISSED", *p, *e, s[0], s[1], s[2], r.choice(("RESIST", "IMMUNE", "MISS")))


def write_log(path, size, seed):
    rng = random.Random(seed)
    raid = Raid(rng)
    ms = (18 * 3600) * 1000
    written = 0
    with open(path, "wb") as out:
        chunk = []
        while written < size:
            boss = rng.choice(BOSSES)
            enemies = [raid.spawn(boss)]
            for n in range(rng.randint(1500, 4000)):  # one pull
                if n % 400 == 0:
                    enemies = enemies[:1] + [raid.spawn(rng.choice(ADDS)) for _ in range(4)]
                chunk.append(stamp(ms) + raid.line(enemies))
                ms += rng.randint(0, 14)
            chunk.append(stamp(ms) + "UNIT_DIED,0x0000000000000000,nil,0x80000000,0x80000000,"
                         "%s,%s,%s,0x0" % enemies[0])
            ms += 60000
            data = ("\r\n".join(chunk) + "\r\n").encode()
            chunk = []
            out.write(data[:size - written])
            written += min(len(data), size - written)


def stamp(ms):
    day, ms = divmod(ms, 86400000)
    s, milli = divmod(ms, 1000)
    return "7/%d %02d:%02d:%02d.%03d  " % (14 + day, s // 3600, s // 60 % 60, s % 60, milli)


def parse_size(text):
    scale = {"K": 10**3, "M": 10**6, "G": 10**9}
    return int(float(text[:-1]) * scale[text[-1].upper()]) if text[-1].isalpha() else int(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--size", required=True, help="bytes, with an optional K, M or G suffix")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    write_log(args.out, parse_size(args.size), args.seed)


if __name__ == "__main__":
    main()
