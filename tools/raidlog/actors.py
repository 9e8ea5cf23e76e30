"""The units that act in the simulation: players, their pets and guardians,
and the NPCs of fights. They hold state only; sim.Sim gives them behaviour."""

from bisect import bisect

from . import units as U
from .classes import PROCS, ROLE_PROCS, MANA_USERS


def cumulative(abilities):
    """Running sums of the abilities' weights, for one bisect per pick."""
    cum, acc = [], 0.0
    for ab in abilities:
        acc += ab.w
        cum.append(acc)
    return cum, acc


class Actor:
    """Anything that can be hit, healed or carry auras."""

    __slots__ = ("u", "alive", "auras", "ep", "hp", "maxhp")

    def __init__(self, unit, maxhp=100000):
        self.u = unit
        self.alive = True
        self.hp = self.maxhp = maxhp
        self.auras = {}  # (aura text, source Unit) -> [end ms, aura type, stacks]
        self.ep = 0  # bumped to cancel the actor's scheduled actions


class Player(Actor):
    __slots__ = ("spec", "key", "cls", "role", "rot", "cum", "total", "mortal",
                 "shields", "pet", "index", "soulstone", "fd", "procs", "mana", "dots", "ready")

    def __init__(self, unit, key, spec, index):
        super().__init__(unit)
        self.key, self.spec, self.index = key, spec, index
        self.cls, self.role = spec["cls"], spec["role"]
        self.rot = spec["rotation"]
        self.cum, self.total = cumulative(self.rot)
        self.maxhp = {"tank": 190000, "heal": 130000}.get(self.role, 140000)
        self.hp = self.maxhp
        self.mortal = False
        self.shields = {}  # (aura text, source Unit) -> [end ms, remaining]
        self.pet = None
        self.procs = PROCS.get(key, []) + ROLE_PROCS[self.role]
        self.mana = key in MANA_USERS
        self.dots = [ab for ab in self.rot if ab.kind == "dot"] if self.role == "dps" else []
        self.ready = {}  # ability -> time its cooldown ends
        self.soulstone = False
        self.fd = False

    def pick(self, r):
        return self.rot[bisect(self.cum, r * self.total)]

    def has(self, name):
        return name in self.spec


class Minion(Actor):
    """A pet or guardian fighting for a player."""

    __slots__ = ("owner", "melee", "spell", "until", "is_pet")

    def __init__(self, unit, owner, melee, spell, until, is_pet):
        super().__init__(unit, 60000 if is_pet else 20000)
        self.owner, self.melee, self.spell, self.until, self.is_pet = owner, melee, spell, until, is_pet


class Enemy(Actor):
    __slots__ = ("npc", "tank", "cum", "total", "death_at", "ccd", "is_boss", "dies", "casting")

    def __init__(self, unit, npc, is_boss):
        super().__init__(unit)
        self.npc = npc
        self.tank = None
        self.cum, self.total = cumulative(npc.abilities)
        self.death_at = None
        self.ccd = False
        self.is_boss = is_boss
        self.dies = True
        self.casting = None

    def pick(self, r):
        return self.npc.abilities[bisect(self.cum, r * self.total)]


def affiliation_bits(index):
    """The logger is player 0; players 0-4 are in the logger's party."""
    if index == 0:
        return U.AFF_MINE
    return U.AFF_PARTY if index < 5 else U.AFF_RAID


def player_flags(index, tank_rank):
    flags = U.T_PLAYER | U.BY_PLAYER | U.FRIENDLY | affiliation_bits(index)
    if tank_rank == 0:
        flags |= U.MAINTANK
    elif tank_rank == 1:
        flags |= U.MAINASSIST
    return flags


def minion_flags(owner_index, is_pet):
    return ((U.T_PET if is_pet else U.T_GUARDIAN) | U.BY_PLAYER | U.FRIENDLY
            | affiliation_bits(owner_index))
