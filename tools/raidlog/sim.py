"""A discrete-event simulation of a raid night that writes combat-log lines.

Everything that happens is a callback in one time-ordered heap; a callback
writes the lines of its own moment and schedules what follows, so lines come
out in time order without sorting. Scheduled callbacks carry the epoch of
their actor and are dropped when the actor's epoch moved on (death, the end
of a fight)."""

import heapq

from . import units as U
from .actors import Minion, Player, minion_flags, player_flags
from .classes import ROSTER_10, ROSTER_25, SPECS, PLAYER_NAMES, DEMON_NAMES
from .combat import Combat
from .encounters import NIGHTS
from .guardians import PET_KITS
from .script import NightScript


class Sim(Combat, NightScript):
    def __init__(self, rng, out, chat, transcriptor, fmt42, players, clock):
        self.rng = rng
        self.R = rng.random
        self.out = out
        self.chat = chat
        self.ts = transcriptor
        self.fmt42 = fmt42
        self.clock = clock
        self.none = U.nobody(fmt42)
        self.heap = []
        self.seq = 0
        self.now = 0
        self.stop = False
        self.deadline = None  # raid-time budget in ms, or None
        self.played = 0  # raid time of the nights already finished
        self.night_start = 0
        self.fight = None
        self.night = NIGHTS["4.2" if fmt42 else "previous"]
        self.guids = U.Guids(rng)
        self.raid = self._make_raid(players)
        self.tanks = [p for p in self.raid if p.role == "tank"]
        self.healers = [p for p in self.raid if p.role == "heal"]
        self.minions = []
        self.pull_count = 0

    # --- the event heap --------------------------------------------------------

    def at(self, t, fn, *args):
        self.seq += 1
        heapq.heappush(self.heap, (t, self.seq, fn, args))

    def run_until(self, t_end):
        heap, pop, out = self.heap, heapq.heappop, self.out
        limit = t_end
        if self.deadline is not None:
            limit = min(t_end, self.night_start + self.deadline - self.played)
        while heap and heap[0][0] <= limit and not out.full:
            t, _, fn, args = pop(heap)
            self.now = t
            fn(*args)
        if out.full or limit < t_end:
            self.stop = True
        else:
            self.now = max(self.now, t_end)

    def line(self, kw, src, dst, suffix):
        self.out.line(self.now, "%s,%s,%s,%s" % (kw, src, dst, suffix))

    def rnd(self, lo, hi):
        return lo + int(self.R() * (hi - lo))

    def choice(self, seq):
        return seq[int(self.R() * len(seq))]

    # --- the raid --------------------------------------------------------------

    def _make_raid(self, count):
        keys = ROSTER_10 if count == 10 else ROSTER_25
        names = list(PLAYER_NAMES)
        self._shuffle(names)
        order = list(range(len(keys)))
        self._shuffle(order)  # who logs, who is in the logger's party
        raid = []
        tank_rank = 0
        for index, k in enumerate(order):
            key = keys[k]
            spec = SPECS[key]
            rank = -1
            if spec["role"] == "tank":
                rank, tank_rank = tank_rank, tank_rank + 1
            unit = U.Unit(self.guids.player(), names[index], player_flags(index, rank), self.fmt42)
            raid.append(Player(unit, key, spec, index))
        raid.sort(key=lambda p: p.index)
        for p in raid:
            if p.has("pet"):
                family = p.spec["pet"][0]
                melee, special = PET_KITS[family]
                name = self.choice(DEMON_NAMES[family])
                pet_unit = U.Unit(self.guids.pet(), name, minion_flags(p.index, True), self.fmt42)
                p.pet = Minion(pet_unit, p, melee, special, None, True)
        return raid

    def _shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = int(self.R() * (i + 1))
            items[i], items[j] = items[j], items[i]

    def alive_players(self):
        return [p for p in self.raid if p.alive]

    def by_spec(self, attr):
        return [p for p in self.raid if p.alive and p.has(attr)]
