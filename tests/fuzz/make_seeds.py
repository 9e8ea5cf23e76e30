#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/seeds/.

Every seed is small and made here (combat-log seeds from slices of
tools/genlog output), so the corpora can be rebuilt at any time:
    tests/fuzz/make_seeds.py
"""
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SEEDS = os.path.join(HERE, "seeds")

PRIEST = '0x0400000004941D08,"Aria",0x514,0x0'
TANK = '0x0400000004941D09,"Brom",0x514,0x0'
BOSS = '0xF13000CCB9001234,"Ragnaros",0xa48,0x0'
NOBODY = "0x0000000000000000,nil,0x80000000,0x80000000"
STAMP = "7/30 21:00:0{}.000  "

LINES = [
    "SPELL_AURA_APPLIED,{p},{t},17,\"Power Word: Shield\",0x2,BUFF,8000",
    "SPELL_AURA_APPLIED_DOSE,{b},{t},99399,\"Burning Wound\",0x4,DEBUFF,3",
    "SWING_DAMAGE,{b},{t},12000,-1,1,0,0,4000,1,nil,nil",
    "SWING_MISSED,{b},{t},PARRY",
    "SPELL_DAMAGE,{p},{b},589,\"Shadow Word: Pain\",0x20,3000,-1,32,0,0,0,nil,nil,nil",
    "SPELL_MISSED,{b},{t},98518,\"Burning Speed\",0x4,ABSORB,2000",
    "SPELL_HEAL,{p},{t},2061,\"Flash Heal\",0x2,9000,1000,0,nil",
    "SPELL_ENERGIZE,{t},{t},29131,\"Bloodrage\",0x1,20,1",
    "SPELL_DRAIN,{b},{p},12345,\"Drain\",0x20,100,0,100",
    "SPELL_DISPEL,{p},{b},527,\"Dispel Magic\",0x2,99399,\"Burning Wound\",4,BUFF",
    "SPELL_INTERRUPT,{p},{b},2139,\"Counterspell\",0x40,98518,\"Burning Speed\",4",
    "SPELL_AURA_BROKEN,{b},{p},118,\"Polymorph\",0x40,DEBUFF",
    "SPELL_AURA_BROKEN_SPELL,{b},{p},118,\"Polymorph\",0x40,116,\"Frostbolt\",16,DEBUFF",
    "SPELL_EXTRA_ATTACKS,{t},{b},12345,\"Sword Spec\",0x1,1",
    "ENVIRONMENTAL_DAMAGE,{n},{t},FALLING,3381,-1,1,0,0,0,nil,nil,nil",
    "ENCHANT_APPLIED,{p},{t},\"Windfury\",1234,\"Sword\"",
    "SPELL_SUMMON,{p},0xF140000D2B000789,\"Wolf\",0x1114,0x0,883,\"Call Pet 1\",0x1",
    "UNIT_DIED,{n},{b}",
    "SPELL_CAST_FAILED,{p},{n},17,\"Power Word: Shield\",0x2,\"Not yet recovered\"",
    "SPELL_ABSORBED,{b},{t},17,\"Power Word: Shield\",0x2,4000",
]


def log_lines(previous=False):
    units = {"p": PRIEST, "t": TANK, "b": BOSS, "n": NOBODY}
    if previous:  # the layout before 4.2 has no raid-flag fields
        units = {k: v.rsplit(",", 1)[0] for k, v in units.items()}
    return [STAMP.format(i % 10) + line.format(**units) for i, line in enumerate(LINES)]


def write(target, name, data):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def genlog_slice(fmt, seed):
    """The start of a one-boss night and the boss's death, CR LF lines."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "log.txt")
        subprocess.run([os.path.join(ROOT, "tools", "genlog"), "--out", out, "--bosses", "1",
                        "--players", "10", "--seed", str(seed), "--format", fmt], check=True)
        with open(out, "rb") as f:
            lines = f.read().split(b"\r\n")
    death = max(i for i, l in enumerate(lines) if b"UNIT_DIED" in l)
    return b"\r\n".join(lines[:120] + lines[death - 80:death + 5]) + b"\r\n"


def spell_record(slot, name, options=0, klass=0, prio=0, school=0, dur=0, amount=0, hit=0, ev=0):
    name = name.encode()[:40]
    head = struct.pack("<iB", slot, len(name)) + name.ljust(40, b"\0")
    head = head.ljust(48, b"\0")
    block = struct.pack("<HBBBxxxiiiB", options, klass, prio, school, dur, amount, hit, ev)
    return head + block.ljust(32, b"\0")


def npc_record(npc, name, options=0, dungeon=0, deaths=0, boss=0, health=0, timeout=0):
    name = name.encode()[:50]
    head = (struct.pack("<iB", npc, len(name)) + name.ljust(50, b"\0")).ljust(56, b"\0")
    block = struct.pack("<HBBiii", options, dungeon, deaths, boss, health, timeout)
    return head + block.ljust(24, b"\0")


def cache_record(name, day, ms, comment, players):
    rec = struct.pack("<dB", 1.3e9, len(name)) + name.ljust(255, b"\0")
    header = struct.pack("<ii", ms, day) + b"\0" * 16
    header += struct.pack("<iHBB", 52409, 2, 3, 1) + b"\0" * 8 * 30
    for p in players + [b""] * (31 - len(players)):
        header += struct.pack("<B", len(p)) + p.ljust(16, b"\0")
    header += b"\0" + struct.pack("<HB", 1, 1) + b"\0"
    header += struct.pack("<B", len(comment)) + comment.ljust(92, b"\0") + b"\0" * 3
    assert len(header) == 900
    return rec + header + struct.pack("<I", 0x034B534F)


def main():
    lines42, linesOld = log_lines(), log_lines(previous=True)
    write("parse_line", "families-4.2", "\n".join(lines42))
    write("parse_line", "families-previous", "\n".join(linesOld))
    write("parse_line", "odd", "\n".join([
        "2/29 23:59:59.999  SPELL_DAMAGE,\"a,\\\"b\",c",
        "12/31 00:00:00.000  UNKNOWN_THING," + NOBODY + "," + NOBODY,
        "1/1 00:00:00.000  SPELL_HEAL,0xF14000000000000F,\"x\"\"y\",0x1114,0x0,,,,,",
    ]))

    write("lenient_number", "numbers",
          "0,1,-1,+7,0x0,0xFFFFFFFF,0x80000000,0X1f,2147483647,2147483648,-2147483648,"
          "-2147483649,0x0000000000000000FFFF,18446744073709551614,18446744073709551615,"
          "000000001,123456789,1234567890,0x,-,+,nil,0x1g")

    write("text_reader", "mixed", "first\r\nsecond\r\nlf only\nthird\r\r\nlast without end")
    write("text_reader", "nul", "a\r\nb\0c\r\nd\r\n")

    options = "\x1f\x03\x05 options\r\n"
    write("text_log", "small-4.2", options + "\r\n".join(lines42) + "\r\n")
    write("text_log", "small-previous", options + "\r\n".join(linesOld) + "\r\n")
    write("text_log", "genlog-4.2", genlog_slice("4.2", 5))
    write("text_log", "genlog-previous", genlog_slice("previous", 6))

    # The imports: a chat log over the small raid's two minutes, and a
    # Transcriptor file of both separators with a chat section.
    write("imports", "chat", "\r\n".join([
        "7/30 20:59:00.000  the first line is never read",
        "7/30 21:00:01.500  [Raid] Aria: pull in 10",
        "7/30 21:00:05.000  [Trade] WTS boots: 12.5g",
        "7/30 21:00:04.000  earlier than the last",
        "7/30 21:01:00.250  Ragnaros yells: Too soon!",
        "7/30 23:00:00.000  after the log",
    ]))
    cleu = "SPELL_DAMAGE{s}0x0400000004941D08{s}Aria{s}1300{s}0xF13000CCB9001234{s}Ragnaros{s}" \
           "68168{s}133{s}Fireball{s}4{s}1000{s}-1{s}4{s}0{s}0{s}0{s}nil{s}nil{s}nil"
    write("imports", "transcriptor", "\n".join([
        "TranscriptDB = {",
        "\t[\"ignoredEvents\"] = {",
        "\t},",
        "\t[\"[21:00:00] - Firelands/Firelands/none@1/1 (r1)\"] = {",
        "\t\t[\"MONSTER_YELL\"] = {",
        "\t\t\t\"<0.3> CHAT_MSG_MONSTER_YELL#Too <soon>!#Ragnaros\", -- [1]",
        "\t\t},",
        "\t\t[\"total\"] = {",
        "\t\t\t\"<0.0> [REGEN_DISABLED]  ++ > Regen Disabled : Entering combat! ++ > \", -- [1]",
        "\t\t\t\"<9.0> [CLEU] " + cleu.format(s="#") + "\", -- [2]",
        "\t\t\t\"<3.5> [CLEU] SPELL_AURA_APPLIED#0x0400000004941D08#Aria#1300#"
        "0x0400000004941D08#Aria#1300#17#Power Word: \\\"Shield\\\"#2#BUFF\", -- [3]",
        "\t\t\t\"no time stamp\", -- [4]",
        "\t\t},",
        "\t},",
        "\t[\"[22:00:00] - Old build\"] = {",
        "\t\t[\"total\"] = {",
        "\t\t\t\"<1.0> [CLEU] " + cleu.format(s=":") + ":\", -- [1]",
        "\t\t},",
        "\t},",
        "}",
    ]) + "\n")

    write("param_files", "raid", b"".join([
        npc_record(52409, "Ragnaros", options=0x0242, dungeon=3, deaths=1, timeout=70),
        npc_record(53140, "Son of Flame", options=0x0044, boss=52409),
        npc_record(24207, "Army of the Dead Ghoul", options=0x0010, health=5000),
        spell_record(17, "Power Word: Shield", options=0x0008, klass=9, prio=2, school=9,
                     dur=30, amount=8000),
        spell_record(42650, "Army of the Dead", klass=3, options=0x0200, ev=3),
        spell_record(883, "Call Pet 1", options=0x0001, klass=2),
    ]))
    write("param_files", "short-tail", npc_record(52409, "Ragnaros", options=2) + b"\x01\x02")

    prefs = open(os.path.join(ROOT, "datas", "PrefsDefault.ini"), "rb").read()
    write("prefs", "defaults", prefs)
    write("prefs", "user", "NNPC=-1\r\nGFXS=4\r\nLIVT=9\r\nPAT1=/home/r\xe9mi/logs\r\n"
          "BLCK=gold\r\nBLCK=gold\r\nFILT=Mine|0000000000000000|0000000000000000|\r\n"
          "GAUG=abc\r\nPOSW= 1024 \r\nSABS=True\r\n")
    write("prefs", "cp1252", b"PAT1=C:\\Jeux\\r\xe9pertoire\r\nDEFS=Hyjal\r\n")

    write("log_cache", "two", cache_record(b"raid.osk", 734349, 72000000, b"first kill",
                                           [b"Aria", "Bromé".encode()])
          + cache_record(b"old.osk", 0, 0, b"", []))

    cfg = open(os.path.join(ROOT, "datas", "SummonTracking.cfg"), "rb").read()
    dungeons = open(os.path.join(ROOT, "datas", "Dungeondatas.txt"), "rb").read()
    write("tables", "summons", cfg)
    write("tables", "dungeons", dungeons)
    write("tables", "mixed", "\ufeff# comment\r\n42650,24207,8,0,1000,3,eol\n"
          "  -5,+6,x,2147483648,-2147483648,1,eol  \r|a|b\n\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
