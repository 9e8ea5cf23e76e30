#!/usr/bin/env python3
"""Tests of tools/genlog: determinism, line ends, size, the structure of
every line, the raid night's content and the side files."""

import datetime
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
GENLOG = os.environ.get("OSK_GENLOG", os.path.join(ROOT, "tools", "genlog"))
SHARED_DATA = os.environ.get("OSK_SHARED_DATA_DIR", os.path.join(ROOT, "..", "shared", "data"))
SAMPLE = os.environ.get("OSK_SAMPLE_LOG", "")

# Keyword -> number of fields after the unit fields the family needs.
FAMILY_FIELDS = {}
for kws, n in [
    ("SPELL_DAMAGE RANGE_DAMAGE SPELL_PERIODIC_DAMAGE DAMAGE_SHIELD DAMAGE_SPLIT SPELL_BUILDING_DAMAGE", 12),
    ("SWING_DAMAGE", 9), ("SWING_MISSED", 1),
    ("SPELL_MISSED RANGE_MISSED SPELL_PERIODIC_MISSED DAMAGE_SHIELD_MISSED", 4),
    ("SPELL_HEAL SPELL_PERIODIC_HEAL", 7),
    ("SPELL_AURA_APPLIED SPELL_AURA_REFRESH SPELL_AURA_REMOVED", 4),
    ("SPELL_AURA_APPLIED_DOSE SPELL_AURA_REMOVED_DOSE", 5),
    ("SPELL_ENERGIZE SPELL_PERIODIC_ENERGIZE", 5),
    ("SPELL_DRAIN SPELL_PERIODIC_DRAIN SPELL_LEECH SPELL_PERIODIC_LEECH", 6),
    ("SPELL_DISPEL SPELL_AURA_DISPELLED SPELL_AURA_STOLEN SPELL_STOLEN", 7),
    ("SPELL_INTERRUPT SPELL_DISPEL_FAILED", 6),
    ("SPELL_AURA_BROKEN", 4), ("SPELL_AURA_BROKEN_SPELL", 7), ("SPELL_EXTRA_ATTACKS", 4),
    ("SPELL_CAST_SUCCESS SPELL_DURABILITY_DAMAGE SPELL_DURABILITY_DAMAGE_ALL SPELL_CREATE SPELL_SUMMON "
     "SPELL_INSTAKILL SPELL_RESURRECT SPELL_CAST_START SPELL_CAST_FAILED", 3),
    ("ENVIRONMENTAL_DAMAGE", 2), ("ENCHANT_APPLIED ENCHANT_REMOVED", 3),
    ("UNIT_DIED UNIT_DESTROYED PARTY_KILL UNIT_DISSIPATES", 0),
]:
    for kw in kws.split():
        FAMILY_FIELDS[kw] = n

MISS_TYPES = {"ABSORB", "BLOCK", "DEFLECT", "DODGE", "EVADE", "IMMUNE", "MISS", "PARRY", "REFLECT", "RESIST"}
STAMP = re.compile(r"^(\d{1,2})/(\d{1,2}) (\d\d):(\d\d):(\d\d)\.(\d{3})  ")


def genlog(*args):
    subprocess.run([sys.executable, "-B", GENLOG] + [str(a) for a in args], check=True)


def split_fields(text):
    """Commas outside double quotes separate fields, as the log reader cuts them."""
    fields = []
    for part in text.split(","):
        if fields and fields[-1].count('"') % 2:
            fields[-1] += "," + part
        else:
            fields.append(part)
    return fields


def stamp_time(m):
    month, day, hour, minute, sec, ms = (int(x) for x in m.groups())
    return datetime.datetime(2011, month, day, hour, minute, sec, ms * 1000)


class Line:
    """One combat-log line cut the way the program's tokenizer cuts it."""

    def __init__(self, text):
        self.text = text
        self.m = STAMP.match(text)
        self.time = stamp_time(self.m) if self.m else None
        body = text[self.m.end():] if self.m else ""
        self.fields = split_fields(body)
        self.keyword = self.fields[0]
        # date and time are fields 0-5 of the tokenizer, the keyword field 6
        self.count = len(self.fields) + 6
        self.fmt42 = len(self.fields) > 4 and len(self.fields[4]) < 11
        units = 8 if self.fmt42 else 6
        self.units = self.fields[1:1 + units]
        self.suffix = self.fields[1 + units:]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def read_lines(path):
    data = read_bytes(path)
    return data, [Line(t) for t in data.decode("utf-8").split("\r\n")]


class GeneratedLogs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.dir = cls.tmp.name
        cls.sample = {}
        for fmt in ("4.2", "previous"):
            base = os.path.join(cls.dir, fmt)
            genlog("--seed", 7, "--players", 10, "--bosses", 3, "--format", fmt, "--out", base + ".txt",
                   "--chat", base + "-chat.txt", "--transcriptor", base + ".lua")
            cls.sample[fmt] = base

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def test_same_seed_gives_same_bytes_and_side_files_change_nothing(self):
        genlog("--seed", 7, "--players", 10, "--bosses", 3, "--out", self.path("again.txt"),
               "--chat", self.path("again-chat.txt"), "--transcriptor", self.path("again.lua"))
        genlog("--seed", 7, "--players", 10, "--bosses", 3, "--out", self.path("alone.txt"))
        genlog("--seed", 8, "--players", 10, "--bosses", 3, "--out", self.path("other.txt"))
        first = self.sample["4.2"]
        for mine, theirs in [(first + ".txt", "again.txt"), (first + "-chat.txt", "again-chat.txt"),
                             (first + ".lua", "again.lua"), (first + ".txt", "alone.txt")]:
            self.assertEqual(read_bytes(mine), read_bytes(self.path(theirs)), theirs)
        self.assertNotEqual(read_bytes(first + ".txt"), read_bytes(self.path("other.txt")))

    def test_lines_end_in_cr_lf_except_the_last(self):
        for fmt, base in self.sample.items():
            data = read_bytes(base + ".txt")
            self.assertFalse(data.endswith(b"\n"), fmt)
            parts = data.split(b"\r\n")
            self.assertGreater(len(parts), 1000)
            self.assertTrue(all(b"\n" not in p and b"\r" not in p for p in parts), fmt)
            self.assertNotEqual(parts[-1], b"")

    def test_requested_size_is_met(self):
        for size, text in [(3 << 20, "3M"), (600 << 10, "600K")]:
            genlog("--seed", 3, "--size", text, "--out", self.path("sized.txt"))
            got = os.path.getsize(self.path("sized.txt"))
            self.assertGreaterEqual(got, size, text)
            self.assertLess(got, size * 1.05, text)

    def test_every_line_is_well_formed_except_the_deliberate_faults(self):
        for fmt, base in self.sample.items():
            _, lines = read_lines(base + ".txt")
            unknown, short, backwards = [], [], []
            latest = None
            for ln in lines:
                self.assertIsNotNone(ln.m, ln.text)
                if ln.count < 13:
                    short.append(ln)
                    continue
                self.assertEqual(ln.fmt42, fmt == "4.2", ln.text)
                if ln.keyword not in FAMILY_FIELDS:
                    unknown.append(ln)
                    continue
                self.assertGreaterEqual(len(ln.suffix), FAMILY_FIELDS[ln.keyword], ln.text)
                self.check_values(ln)
                if latest is not None and ln.time < latest:
                    backwards.append(ln)
                else:
                    latest = ln.time
            self.assertEqual([ln.keyword for ln in unknown], ["SPELL_ABSORBED"], fmt)
            self.assertEqual(len(short), 1, fmt)
            self.assertEqual(len(backwards), 1, fmt)

    def check_values(self, ln):
        kw, s = ln.keyword, ln.suffix
        for guid in ln.units[0], ln.units[4 if ln.fmt42 else 3]:
            self.assertRegex(guid, r"^0x[0-9A-F]{16}$", ln.text)
        if kw.endswith("_MISSED"):
            self.assertIn(s[0] if kw == "SWING_MISSED" else s[3], MISS_TYPES, ln.text)
        elif kw.startswith("SPELL_AURA_") and kw != "SPELL_AURA_BROKEN_SPELL":
            self.assertIn(s[3], ("BUFF", "DEBUFF"), ln.text)
        elif kw in ("SPELL_DISPEL", "SPELL_STOLEN", "SPELL_AURA_BROKEN_SPELL"):
            self.assertIn(s[6], ("BUFF", "DEBUFF"), ln.text)
        if kw in ("SPELL_ENERGIZE", "SPELL_PERIODIC_ENERGIZE"):
            self.assertTrue(-2 <= int(s[4]) <= 10, ln.text)

    def test_chat_lines_are_timed_within_the_log_and_hold_no_combat_keyword(self):
        for fmt, base in self.sample.items():
            _, lines = read_lines(base + ".txt")
            first, last = lines[0].time, max(ln.time for ln in lines)
            text = read_bytes(base + "-chat.txt").decode("utf-8")
            self.assertTrue(text.endswith("\r\n"))
            chat = text[:-2].split("\r\n")
            self.assertGreater(len(chat), 20)
            previous = first
            for line in chat:
                m = STAMP.match(line)
                self.assertIsNotNone(m, line)
                self.assertTrue(line[m.end():].strip())
                self.assertNotIn("SPELL_CAST_SUCCESS", line)
                t = stamp_time(m)
                self.assertTrue(previous <= t <= last, line)
                previous = t
            self.assertTrue(any(" yells: " in line for line in chat))

    def test_transcriptor_file_has_one_session_per_pull(self):
        for fmt, base in self.sample.items():
            text = read_bytes(base + ".lua").decode("utf-8")
            self.assertTrue(text.lstrip().startswith("TranscriptDB = {"))
            self.assertEqual(text.count("{"), text.count("}"))
            self.assertEqual(len(re.findall(r'^\t\["\[\d\d:\d\d:\d\d\] - ', text, re.M)), 3, fmt)
            events = re.findall(r'^\t\t\t"<\d+\.\d> \[CLEU\] ([^"]*)", -- \[\d+\]$', text, re.M)
            self.assertGreater(len(events), 1000)
            for payload in events[:2000]:
                fields = payload.split("#")
                self.assertIn(fields[0], FAMILY_FIELDS)
                self.assertRegex(fields[1], r"^0x[0-9A-F]{16}$")
                self.assertRegex(fields[3], r"^\d+$")  # flags written as decimal numbers
            self.assertIn('["MONSTER_YELL"] = {', text)


class FullNight(unittest.TestCase):
    """One whole night of ten players holds every kind of fight it should."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.log = os.path.join(cls.tmp.name, "night.txt")
        genlog("--seed", 11, "--players", 10, "--out", cls.log)
        _, cls.lines = read_lines(cls.log)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def npc_id(self, guid):
        return int(guid[6:10], 16)

    def test_keywords_miss_types_and_power_types_are_all_there(self):
        seen = {ln.keyword for ln in self.lines}
        expected = set(FAMILY_FIELDS) - {"SPELL_AURA_DISPELLED", "SPELL_AURA_STOLEN", "SPELL_BUILDING_DAMAGE",
                                         "SPELL_DURABILITY_DAMAGE", "SPELL_DURABILITY_DAMAGE_ALL"}
        self.assertEqual(sorted(expected - seen), [])
        misses = {ln.suffix[0] if ln.keyword == "SWING_MISSED" else ln.suffix[3]
                  for ln in self.lines if ln.keyword.endswith("_MISSED")}
        self.assertEqual(misses, MISS_TYPES)
        powers = {ln.suffix[4] for ln in self.lines if ln.keyword in ("SPELL_ENERGIZE", "SPELL_PERIODIC_ENERGIZE")}
        self.assertGreaterEqual(len(powers), 6)

    def test_bosses_die_once_per_kill_and_the_special_and_hard_mode_events_are_there(self):
        died = {}
        for ln in self.lines:
            if ln.keyword == "UNIT_DIED" and ln.units[4].startswith("0xF1"):
                died[self.npc_id(ln.units[4])] = died.get(self.npc_id(ln.units[4]), 0) + 1
        # Argaloth, Shannox, Beth'tilac, Rhyolith, Alysrazor, Baleroc, Staghelm, Ragnaros, the Conclave
        for boss in (47120, 53691, 52498, 52558, 52530, 53494, 52571, 52409, 45870, 45871, 45872):
            self.assertEqual(died.get(boss), 1, boss)
        self.assertNotIn(36789, died)  # Valithria is saved, not killed
        texts = [ln.text for ln in self.lines]
        self.assertTrue(any('SPELL_CAST_START' in t and '71189,"Dreamwalker\'s Rage"' in t for t in texts))
        self.assertTrue(any('SPELL_AURA_APPLIED' in t and '100171,"World in Flames"' in t for t in texts))

    def test_pets_and_guardians_act(self):
        pet_sources = {ln.units[0] for ln in self.lines if ln.units and ln.units[0].startswith("0xF140")}
        self.assertGreaterEqual(len(pet_sources), 2)
        ghouls = [ln for ln in self.lines if ln.units and ln.units[0].startswith("0xF1305E8F")]
        self.assertTrue(ghouls, "Army of the Dead ghouls fight")
        summoned = {ln.units[4] for ln in self.lines if ln.keyword == "SPELL_SUMMON"}
        self.assertFalse(any(g.units[0] in summoned for g in ghouls), "ghouls never appear in SPELL_SUMMON")


class ParameterData(unittest.TestCase):
    """The bosses and the units fought beside them are in the boss table, so the
    NPC parameters can mark them; the trash is not, so it never opens an
    encounter. (Adds may be either: those outside the table are fought as
    plain NPCs within the boss fight.)"""

    def test_boss_npc_ids_come_from_the_boss_table(self):
        table = os.path.join(SHARED_DATA, "bosses.txt")
        if not os.path.exists(table):
            self.skipTest("boss table not present")
        known = set()
        for line in read_bytes(table).decode("utf-8").splitlines():
            if line.startswith("#") or not line.strip():
                continue
            cols = line.split("|")
            for col in (cols[4], cols[5], cols[7]):
                known.update(int(x) for x in re.findall(r"\b\d{4,6}\b", col))
        sys.path.insert(0, os.path.dirname(GENLOG))
        from raidlog import encounters as enc
        fought, trash = set(), set()
        for night in enc.NIGHTS.values():
            for step in night["script"]:
                if step[0] == "boss":
                    e = step[1]
                    fought.update(n.npc_id for n in e.bosses + e.side)
            for mobs in night["trash"].values():
                trash.update(n.npc_id for n in mobs)
        self.assertEqual(sorted(fought - known), [])
        self.assertEqual(sorted(trash & known), [])


class BundledSample(unittest.TestCase):
    def test_sample_has_two_kills_a_wipe_and_trash(self):
        if not SAMPLE or not os.path.exists(SAMPLE):
            self.skipTest("no sample built")
        self.assertTrue(1 << 20 < os.path.getsize(SAMPLE) < 8 << 20)
        _, lines = read_lines(SAMPLE)
        died = [ln.units[5] for ln in lines if ln.keyword == "UNIT_DIED"]
        self.assertEqual(died.count('"Argaloth"'), 1)
        self.assertEqual(died.count('"Shannox"'), 1)
        player_deaths = sum(1 for ln in lines if ln.keyword == "UNIT_DIED" and ln.units[4].startswith("0x018"))
        self.assertGreaterEqual(player_deaths, 9)  # the wipe
        self.assertTrue(any("Flamewaker" in d for d in died))


if __name__ == "__main__":
    unittest.main()
