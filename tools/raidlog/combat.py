"""Combat behaviour of the simulation: hits, heals, auras, absorb shields,
deaths, and what players, minions and NPCs do on their turns. A mix-in of
sim.Sim; `self.line` writes a line at the current time."""

from . import units as U
from .actors import Minion, minion_flags
from .classes import PHYS, MANA, DUAL_WIELD, ILLUMINATED_HEALING, DIVINE_AEGIS, spell_txt
from .guardians import (GUARDIANS, GREATER_FIRE_ELEMENTAL_SUMMON, HEALING_STREAM, SHADOWFIEND_MANA,
                        SPELL_LOCK, DEVOUR_MAGIC)

MISS_KW = {"SPELL_DAMAGE": "SPELL_MISSED", "SPELL_PERIODIC_DAMAGE": "SPELL_PERIODIC_MISSED",
           "RANGE_DAMAGE": "RANGE_MISSED", "DAMAGE_SHIELD": "DAMAGE_SHIELD_MISSED",
           "SWING_DAMAGE": "SWING_MISSED"}
WITH_AMOUNT = ("ABSORB", "BLOCK", "RESIST")


def _spread(table):
    return [name for name, weight in table for _ in range(weight)]


PHYS_MISSES = _spread([("DODGE", 40), ("PARRY", 25), ("MISS", 25), ("BLOCK", 6), ("DEFLECT", 2), ("IMMUNE", 1)])
SPELL_MISSES = _spread([("MISS", 40), ("RESIST", 30), ("IMMUNE", 12), ("ABSORB", 10), ("REFLECT", 4),
                        ("DEFLECT", 2)])
TICK_MISSES = _spread([("IMMUNE", 3), ("ABSORB", 3), ("MISS", 2)])  # and RESIST for spell schools
WEAKENED_SOUL = spell_txt(6788, "Weakened Soul", 0x2)
PROTECTOR = spell_txt(94289, "Protector of the Innocent", 0x2)
ECHO_OF_LIGHT = spell_txt(77489, "Echo of Light", 0x2)
DRAIN_LIFE_HEAL = spell_txt(89653, "Drain Life", 0x20)
WINDFURY_ATTACK = spell_txt(25504, "Windfury Attack", PHYS)
AUTO_SHOT = spell_txt(75, "Auto Shot", PHYS)
RETRIBUTION_AURA = spell_txt(7294, "Retribution Aura", 0x2)
SOUL_LINK = spell_txt(25228, "Soul Link", 0x20)
NO_DEST = ("aoe", "buff", "summon", "energize", "aoeheal", "aoehot", "ground")


class Fight:
    """One pull: the enemies, who is fought first, and its end."""

    def __init__(self, kind, enc=None, outcome=None, heroic=False):
        self.kind, self.enc, self.outcome, self.heroic = kind, enc, outcome, heroic
        self.enemies = []
        self.order = []  # kill priority
        self.active = True
        self.friendly = None  # an NPC the raid heals (Valithria)
        self.all_mortal = False
        self.mult = 1.0  # enemy damage factor (raised when a wipe begins)
        self.start = 0
        self.deaths = []

    def target(self):
        for e in self.order:
            if e.alive and not e.ccd:
                return e
        return None

    def alive_enemies(self):
        return [e for e in self.enemies if e.alive and not e.ccd]


class Combat:
    # --- lines ------------------------------------------------------------------

    def line2(self, kw, src, dst):
        """A line without suffix fields (deaths, party kills)."""
        self.out.line(self.now, "%s,%s,%s" % (kw, src, dst))

    def energize(self, src, dst, txt, amount, power, periodic=False):
        self.line("SPELL_PERIODIC_ENERGIZE" if periodic else "SPELL_ENERGIZE", src.txt, dst.txt,
                  "%s,%d,%d" % (txt, amount, power))

    # --- auras ------------------------------------------------------------------

    def aura_on(self, src, tgt, txt, atype, dur, extra=""):
        """Applies or refreshes an aura; returns its record when it is new."""
        key = (txt, src)
        rec = tgt.auras.get(key)
        end = self.now + dur
        if rec is None:
            rec = [end, atype, 1]
            tgt.auras[key] = rec
            self.line("SPELL_AURA_APPLIED", src.txt, tgt.u.txt, "%s,%s%s" % (txt, atype, extra))
            self.at(end, self.aura_expire, tgt, key, rec)
            return rec
        rec[0] = end
        self.line("SPELL_AURA_REFRESH", src.txt, tgt.u.txt, "%s,%s%s" % (txt, atype, extra))
        return None

    def aura_dose(self, src, tgt, txt, atype, dur, max_stacks):
        key = (txt, src)
        rec = tgt.auras.get(key)
        if rec is None:
            return self.aura_on(src, tgt, txt, atype, dur)
        rec[0] = self.now + dur
        if rec[2] < max_stacks:
            rec[2] += 1
            self.line("SPELL_AURA_APPLIED_DOSE", src.txt, tgt.u.txt, "%s,%s,%d" % (txt, atype, rec[2]))
        else:
            self.line("SPELL_AURA_REFRESH", src.txt, tgt.u.txt, "%s,%s" % (txt, atype))
        return None

    def aura_expire(self, tgt, key, rec):
        if tgt.auras.get(key) is not rec:
            return
        if rec[0] > self.now:
            self.at(rec[0], self.aura_expire, tgt, key, rec)
            return
        self.aura_off(tgt, key)

    def aura_off(self, tgt, key):
        rec = tgt.auras.pop(key, None)
        if rec is not None and tgt.alive:
            self.line("SPELL_AURA_REMOVED", key[1].txt, tgt.u.txt, "%s,%s" % (key[0], rec[1]))

    def aura_decay(self, tgt, key, rec):
        """A stack that falls off one dose at a time (after a tank swap)."""
        if tgt.auras.get(key) is not rec or not tgt.alive:
            return
        if rec[2] > 1:
            rec[2] -= 1
            self.line("SPELL_AURA_REMOVED_DOSE", key[1].txt, tgt.u.txt, "%s,%s,%d" % (key[0], rec[1], rec[2]))
            self.at(self.now + 2000, self.aura_decay, tgt, key, rec)
        else:
            self.aura_off(tgt, key)

    def strip_auras(self, tgt):
        """Everything falls off a unit that dies."""
        for (txt, src), rec in list(tgt.auras.items()):
            self.line("SPELL_AURA_REMOVED", src.txt, tgt.u.txt, "%s,%s" % (txt, rec[1]))
        tgt.auras.clear()

    # --- absorb shields -----------------------------------------------------------

    def _shield_fields(self, amount):
        return ",%d,0,0" % amount if self.fmt42 else ""

    def shield_on(self, src, p, txt, amount, dur):
        key = (txt, src)
        rec = p.shields.get(key)
        end = self.now + dur
        if rec is None:
            rec = [end, amount]
            p.shields[key] = rec
            self.line("SPELL_AURA_APPLIED", src.txt, p.u.txt, "%s,BUFF%s" % (txt, self._shield_fields(amount)))
            self.at(end, self.shield_expire, p, key, rec)
        else:
            rec[0], rec[1] = end, amount
            self.line("SPELL_AURA_REFRESH", src.txt, p.u.txt, "%s,BUFF%s" % (txt, self._shield_fields(amount)))

    def shield_expire(self, p, key, rec):
        if p.shields.get(key) is not rec:
            return
        if rec[0] > self.now:
            self.at(rec[0], self.shield_expire, p, key, rec)
            return
        del p.shields[key]
        if p.alive:
            self.line("SPELL_AURA_REMOVED", key[1].txt, p.u.txt, "%s,BUFF%s" % (key[0], self._shield_fields(rec[1])))

    def absorb(self, p, amount):
        absorbed, spent = 0, []
        for key, rec in p.shields.items():
            take = min(rec[1], amount - absorbed)
            rec[1] -= take
            absorbed += take
            if rec[1] <= 0:
                spent.append(key)
            if absorbed >= amount:
                break
        return absorbed, spent

    def shields_spent(self, p, spent):
        for key in spent:
            del p.shields[key]
            self.line("SPELL_AURA_REMOVED", key[1].txt, p.u.txt, "%s,BUFF%s" % (key[0], self._shield_fields(0)))

    # --- damage to NPCs -----------------------------------------------------------

    def hit_enemy(self, kw, src, e, txt, school, base, crit_chance, phys):
        if not e.alive:
            return
        R = self.R
        if R() < 0.05:
            if kw == "SPELL_PERIODIC_DAMAGE":
                miss = "RESIST" if school != PHYS and R() < 0.4 else self.choice(TICK_MISSES)
            else:
                miss = self.choice(PHYS_MISSES if phys else SPELL_MISSES)
            suffix = "%s,%s" % (txt, miss)
            if miss in WITH_AMOUNT:
                suffix += ",%d" % int(base * (0.8 + 0.4 * R()))
            self.line(MISS_KW[kw], src.txt, e.u.txt, suffix)
            return
        amount = int(base * (0.85 + 0.3 * R()))
        crit = R() < crit_chance
        if crit:
            amount *= 2
        resisted = absorbed = 0
        if school != PHYS and R() < 0.03:
            resisted = amount // 4
            amount -= resisted
        elif R() < 0.01:
            absorbed = amount // 3
            amount -= absorbed
        self.line(kw, src.txt, e.u.txt, "%s,%d,-1,%d,%d,0,%d,%s,nil,nil"
                  % (txt, amount, school, resisted, absorbed, "1" if crit else "nil"))

    def swing_enemy(self, src, e, base):
        if not e.alive:
            return
        R = self.R
        r = R()
        if r < 0.08:
            self.line("SWING_MISSED", src.txt, e.u.txt, "DODGE" if r < 0.03 else "PARRY" if r < 0.05 else "MISS")
            return
        amount = int(base * (0.85 + 0.3 * R()))
        crit = R() < 0.22
        glancing = e.is_boss and not crit and R() < 0.24
        if crit:
            amount *= 2
        elif glancing:
            amount = amount * 3 // 4
        self.line("SWING_DAMAGE", src.txt, e.u.txt, "%d,-1,1,0,0,0,%s,%s,nil"
                  % (amount, "1" if crit else "nil", "1" if glancing else "nil"))

    # --- damage to players --------------------------------------------------------

    def hurt(self, kw, src, p, txt, school, base, melee):
        if not p.alive:
            return
        R = self.R
        f = self.fight
        amount = int(base * (0.8 + 0.4 * R()) * (f.mult if f else 1.0))
        crit = crushing = False
        blocked = 0
        if melee and p.role == "tank":
            r = R()
            if r < 0.3:
                miss = "DODGE" if r < 0.12 else "PARRY" if r < 0.24 else "MISS"
                self.line(MISS_KW[kw], src.txt, p.u.txt, miss if txt is None else "%s,%s" % (txt, miss))
                return
            if R() < 0.35:
                blocked = amount * 3 // 10
            crushing = kw == "SWING_DAMAGE" and R() < 0.01
        elif R() < 0.05:
            crit = True
            amount = amount * 3 // 2
        resisted = amount // 5 if school != PHYS and R() < 0.08 else 0
        absorbed, spent = self.absorb(p, amount - blocked - resisted) if p.shields else (0, ())
        taken = amount - blocked - resisted - absorbed
        if taken <= 0:
            suffix = "ABSORB,%d" % absorbed
            self.line(MISS_KW[kw], src.txt, p.u.txt, suffix if txt is None else "%s,%s" % (txt, suffix))
            self.shields_spent(p, spent)
            return
        p.hp -= taken
        overkill, died = -1, False
        if p.hp <= 0:
            if p.mortal or (f is not None and f.all_mortal and not p.fd):
                overkill, died = -p.hp, True
            else:
                p.hp = 1 + int(R() * 4000)
        c = "1" if crit else "nil"
        if kw == "SWING_DAMAGE":
            suffix = "%d,%d,1,%d,%d,%d,%s,nil,%s" % (taken, overkill, resisted, blocked, absorbed, c,
                                                    "1" if crushing else "nil")
        else:
            suffix = "%s,%d,%d,%d,%d,%d,%d,%s,nil,nil" % (txt, taken, overkill, school, resisted, blocked, absorbed, c)
        self.line(kw, src.txt, p.u.txt, suffix)
        if spent:
            self.shields_spent(p, spent)
        if p.has("soul_link") and p.pet is not None and not died:
            self.line("DAMAGE_SPLIT", p.u.txt, p.pet.u.txt, "%s,%d,-1,32,0,0,0,nil,nil,nil" % (SOUL_LINK, taken // 5))
        if died:
            self.player_dies(p)
        elif melee and R() < 0.2:  # the paladins' Retribution Aura answers melee hits
            if R() < 0.1:
                self.line("DAMAGE_SHIELD_MISSED", p.u.txt, src.txt, "%s,IMMUNE" % RETRIBUTION_AURA)
            else:
                self.line("DAMAGE_SHIELD", p.u.txt, src.txt, "%s,%d,-1,2,0,0,0,nil,nil,nil"
                          % (RETRIBUTION_AURA, 400 + int(R() * 200)))

    def player_dies(self, p):
        p.alive = False
        p.hp = 0
        p.ep += 1
        self.line2("UNIT_DIED", self.none, p.u.txt)
        self.strip_auras(p)
        for key, rec in list(p.shields.items()):
            self.line("SPELL_AURA_REMOVED", key[1].txt, p.u.txt, "%s,BUFF%s" % (key[0], self._shield_fields(rec[1])))
        p.shields.clear()
        if self.fight is not None:
            self.fight.deaths.append(p)
            self.on_player_death(p)

    def revive(self, p, frac):
        p.alive = True
        p.hp = int(p.maxhp * frac)
        p.mortal = False
        p.ep += 1
        self.at(self.now + self.rnd(500, 2000), self.p_act, p, p.ep)
        if self.fight is not None and self.fight.active:
            self.start_auto_attacks(p)

    # --- heals --------------------------------------------------------------------

    def heal(self, kw, src, tgt, txt, base, crit_chance):
        """Heals and writes the line; returns (amount, critical)."""
        if not tgt.alive:
            return 0, False
        R = self.R
        amount = int(base * (0.85 + 0.3 * R()))
        crit = R() < crit_chance
        if crit:
            amount = amount * 3 // 2
        absorbed = 0
        f = self.fight
        if f is not None and f.kind == "boss" and R() < 0.03:
            absorbed = amount // 2 if R() < 0.7 else amount
        room = tgt.maxhp - tgt.hp
        gain = amount - absorbed
        overheal = max(0, gain - room)
        tgt.hp += gain - overheal
        self.line(kw, src.txt, tgt.u.txt, "%s,%d,%d,%d,%s" % (txt, amount, overheal, absorbed, "1" if crit else "nil"))
        return amount, crit

    def heal_target(self):
        f = self.fight
        R = self.R
        if f is not None and f.friendly is not None and f.friendly.alive and R() < 0.45:
            return f.friendly
        if R() < 0.3:
            pool = [p for p in self.tanks if p.alive]
        else:
            pool = self.alive_players()
        best = None
        for _ in range(3):
            if not pool:
                break
            q = pool[int(R() * len(pool))]
            if best is None or q.hp * best.maxhp < best.hp * q.maxhp:
                best = q
        return best

    # --- player turns -------------------------------------------------------------

    def p_act(self, p, ep):
        if ep != p.ep or not p.alive:
            return
        f = self.fight
        if f is None or not f.active or p.fd:
            self.p_idle(p, ep)
            return
        R = self.R
        ab = p.pick(R())
        if ab.cd:
            if p.ready.get(ab, 0) > self.now:
                ab = p.rot[0]
            else:
                p.ready[ab] = self.now + ab.cd
        if p.dots and R() < 0.6:
            ab = self.missing_dot(p, f) or ab
        kind = ab.kind
        if kind in ("heal", "hot", "aoeheal", "aoehot") or (kind == "shield" and ab.n):
            tgt = self.heal_target()
        elif kind in ("buff", "energize", "summon", "shield", "ground"):
            tgt = p
        else:
            tgt = self.enemy_for(p, f)
        if tgt is None:
            self.at(self.now + 700, self.p_act, p, ep)
            return
        if R() < 0.025:
            self.line("SPELL_CAST_FAILED", p.u.txt, self.none, '%s,"%s"' % (ab.txt, self.choice(CAST_FAIL)))
        gcd = self.rnd(1000, 1400)
        if ab.cast:
            self.line("SPELL_CAST_START", p.u.txt, self.none, ab.txt)
            self.at(self.now + ab.cast, self.finish_cast, p, ep, ab, tgt)
            delay = ab.cast + self.rnd(80, 300)
        else:
            self.cast_effect(p, ab, tgt)
            delay = ab.dur + 150 if kind == "channel" else gcd
        for chance, power, amount, txt in p.spec.get("procs", ()):
            if R() < chance:
                self.energize(p.u, p.u, txt, amount, power)
        if R() < 0.3:
            self.proc_aura(p)
        self.at(self.now + delay, self.p_act, p, ep)

    def proc_aura(self, p):
        """A proc: a short buff, some of them stacking, some used up a dose at a time."""
        txt, dur, stacks = p.procs[int(self.R() * len(p.procs))]
        key = (txt, p.u)
        rec = p.auras.get(key)
        if rec is not None and self.R() < 0.3:
            if rec[2] > 1:
                rec[2] -= 1
                self.line("SPELL_AURA_REMOVED_DOSE", p.u.txt, p.u.txt, "%s,BUFF,%d" % (txt, rec[2]))
            else:
                self.aura_off(p, key)
        elif stacks > 1:
            self.aura_dose(p.u, p, txt, "BUFF", dur, stacks)
        else:
            self.aura_on(p.u, p, txt, "BUFF", dur)

    def missing_dot(self, p, f):
        """Damage dealers keep their periodic spells up on the target."""
        e = f.target()
        if e is None:
            return None
        for ab in p.dots:
            if (ab.aura_txt, p.u) not in e.auras:
                return ab
        return None

    def finish_cast(self, p, ep, ab, tgt):
        if ep != p.ep or not p.alive:
            return
        if not tgt.alive:
            self.line("SPELL_CAST_FAILED", p.u.txt, self.none, '%s,"Invalid target"' % ab.txt)
            return
        self.cast_effect(p, ab, tgt)

    def enemy_for(self, p, f):
        if p.role == "tank" and len(self.tanks) > 1 and p is self.tanks[1]:
            alive = f.alive_enemies()
            if len(alive) > 1:
                return alive[1]
        e = f.target()
        if e is not None and self.R() < 0.15:
            alive = f.alive_enemies()
            if alive:
                e = alive[int(self.R() * len(alive))]
        return e

    def cast_effect(self, p, ab, tgt):
        dst = self.none if ab.kind in NO_DEST else tgt.u.txt
        self.line("SPELL_CAST_SUCCESS", p.u.txt, dst, ab.txt)
        self.effect(p, ab, tgt)
        for follow in ab.then:
            self.effect(p, follow, p if follow.kind in ("selfheal", "shield") else tgt)
        if ab.power is not None:
            power, amount, txt = ab.power
            self.energize(p.u, p.u, txt, amount, power)

    def effect(self, p, ab, tgt):
        kind = ab.kind
        u = p.u
        if kind in ("nuke", "ranged"):
            self.hit_enemy("SPELL_DAMAGE", u, tgt, ab.aura_txt, ab.school, ab.amt, ab.crit, False)
            self.after_damage(p)
        elif kind == "melee_special":
            self.hit_enemy("SPELL_DAMAGE", u, tgt, ab.aura_txt, ab.school, ab.amt, ab.crit, True)
        elif kind == "aoe":
            for e in self.fight.alive_enemies()[:ab.n]:
                self.hit_enemy("SPELL_DAMAGE", u, e, ab.aura_txt, ab.school, ab.amt, ab.crit, False)
        elif kind in ("dot", "channel"):
            rec = self.aura_on(u, tgt, ab.aura_txt, "DEBUFF", ab.dur)
            if rec is not None:
                self.at(self.now + ab.tick, self.dot_tick, p, tgt, (ab.aura_txt, u), rec, ab)
        elif kind in ("heal", "selfheal"):
            amount, crit = self.heal("SPELL_HEAL", u, tgt, ab.aura_txt, ab.amt, ab.crit)
            self.mastery_shield(p, tgt, amount, crit)
            beacon = p.spec.get("beacon")
            if beacon and self.tanks and self.tanks[0].alive and self.R() < 0.5:
                self.heal("SPELL_HEAL", u, self.tanks[0], beacon, ab.amt // 2, 0.0)
        elif kind == "aoeheal":
            for q in self.heal_group(ab.n):
                amount, crit = self.heal("SPELL_HEAL", u, q, ab.aura_txt, ab.amt, ab.crit)
                self.mastery_shield(p, q, amount, crit)
        elif kind in ("hot", "aoehot"):
            for q in ([tgt] if kind == "hot" else self.heal_group(ab.n)):
                self.hot_on(p, q, ab)
        elif kind == "shield":
            target = tgt if ab.n else p
            if not hasattr(target, "shields"):  # only players carry absorb shields
                return
            self.shield_on(u, target, ab.aura_txt, int(ab.amt * (0.9 + 0.2 * self.R())), ab.dur)
            if ab.sid == 17:
                self.aura_on(u, target, WEAKENED_SOUL, "DEBUFF", 15000)
        elif kind == "buff":
            self.aura_on(u, p, ab.aura_txt, "BUFF", ab.dur)
        elif kind == "energize":
            self.energize(u, u, ab.txt, ab.amt, MANA)
        elif kind == "summon":
            self.summon(p, ab.sid, ab.txt)
        elif kind == "ground":
            self.at(self.now + ab.tick, self.ground_tick, p, ab, self.now + ab.dur)
        elif kind == "petcommand":
            if p.pet is not None and p.pet.alive:
                self.hit_enemy("SPELL_DAMAGE", p.pet.u, tgt, ab.aura_txt, ab.school, ab.amt, ab.crit, False)

    def mastery_shield(self, p, tgt, amount, crit):
        """Holy paladins leave Illuminated Healing on every heal, disc priests
        Divine Aegis on critical ones."""
        if amount <= 0 or not hasattr(tgt, "shields"):
            return
        if p.key == "holy_paladin":
            self.shield_on(p.u, tgt, ILLUMINATED_HEALING, amount // 8, 15000)
            if tgt is not p and self.R() < 0.5:
                self.heal("SPELL_HEAL", p.u, p, PROTECTOR, amount // 5, 0.0)
        elif p.key == "holy_priest":
            self.heal("SPELL_PERIODIC_HEAL", p.u, tgt, ECHO_OF_LIGHT, amount // 10, 0.0)
        elif p.key == "disc_priest" and crit:
            self.shield_on(p.u, tgt, DIVINE_AEGIS, amount * 3 // 10, 15000)

    def after_damage(self, p):
        vamp = p.spec.get("vamp")
        if vamp and self.R() < 0.5:
            for q in self.heal_group(3):
                self.heal("SPELL_PERIODIC_HEAL", p.u, q, vamp, 1200, 0.0)

    def heal_group(self, n):
        pool = self.alive_players()
        R = self.R
        picked = []
        for _ in range(min(n, len(pool))):
            q = pool[int(R() * len(pool))]
            if q not in picked:
                picked.append(q)
        return picked

    def hot_on(self, p, q, ab):
        if ab.n > 1 and ab.kind == "hot":
            rec = self.aura_dose(p.u, q, ab.aura_txt, "BUFF", ab.dur, ab.n)
        else:
            rec = self.aura_on(p.u, q, ab.aura_txt, "BUFF", ab.dur)
        if rec is not None:
            self.at(self.now + ab.tick, self.hot_tick, p, q, (ab.aura_txt, p.u), rec, ab)

    def ground_tick(self, p, ab, end):
        """A spell on the ground: heals the raid or burns the enemies in it."""
        f = self.fight
        if not p.alive or f is None or not f.active:
            return
        if p.role == "heal":
            for q in self.heal_group(ab.n):
                self.heal("SPELL_PERIODIC_HEAL", p.u, q, ab.txt, ab.amt, ab.crit)
        else:
            for e in f.alive_enemies()[:ab.n]:
                self.hit_enemy("SPELL_PERIODIC_DAMAGE", p.u, e, ab.txt, ab.school, ab.amt, ab.crit, False)
        if self.now + ab.tick <= end:
            self.at(self.now + ab.tick, self.ground_tick, p, ab, end)

    def dot_tick(self, src, tgt, key, rec, ab):
        if tgt.auras.get(key) is not rec or not tgt.alive:
            return
        self.hit_enemy("SPELL_PERIODIC_DAMAGE", src.u, tgt, ab.aura_txt, ab.school, ab.amt, ab.crit, False)
        if ab.sid == 689 and src.alive:
            self.heal("SPELL_PERIODIC_HEAL", src.u, src, DRAIN_LIFE_HEAL, 2500, 0.0)
        if self.now + ab.tick <= rec[0]:
            self.at(self.now + ab.tick, self.dot_tick, src, tgt, key, rec, ab)

    def hot_tick(self, src, tgt, key, rec, ab):
        if tgt.auras.get(key) is not rec or not tgt.alive:
            return
        self.heal("SPELL_PERIODIC_HEAL", src.u, tgt, ab.aura_txt, ab.amt * rec[2], ab.crit)
        if self.now + ab.tick <= rec[0]:
            self.at(self.now + ab.tick, self.hot_tick, src, tgt, key, rec, ab)

    def p_idle(self, p, ep):
        """Between fights: a healer tops someone off now and then."""
        if p.role == "heal" and self.R() < 0.35:
            q = self.heal_target()
            if q is not None and q.alive:
                ab = p.rot[int(self.R() * len(p.rot))]
                if ab.kind in ("heal", "hot"):
                    self.line("SPELL_CAST_SUCCESS", p.u.txt, q.u.txt, ab.txt)
                    if ab.kind == "heal":
                        self.heal("SPELL_HEAL", p.u, q, ab.aura_txt, ab.amt, ab.crit)
                    else:
                        self.hot_on(p, q, ab)
        self.at(self.now + self.rnd(6000, 20000), self.p_act, p, ep)

    # --- auto attacks -------------------------------------------------------------

    def start_auto_attacks(self, p):
        t = self.now + self.rnd(200, 1500)
        if p.spec.get("melee"):
            self.at(t, self.p_swing, p, p.ep, p.spec["melee"])
        if p.key in DUAL_WIELD:
            self.at(t + self.rnd(100, 900), self.p_swing, p, p.ep, DUAL_WIELD[p.key])
        if p.spec.get("ranged"):
            self.at(t, self.p_auto_shot, p, p.ep)

    def p_swing(self, p, ep, speed):
        f = self.fight
        if ep != p.ep or not p.alive or f is None or not f.active:
            return
        e = f.target() if p.role != "tank" else self.enemy_for(p, f)
        if e is not None and not p.fd:
            self.swing_enemy(p.u, e, 6000 if p.role != "tank" else 4000)
            R = self.R
            poison = p.spec.get("poison")
            if poison is not None and R() < 0.3:
                self.effect(p, poison, e)
            seal = p.spec.get("seal")
            if seal is not None:
                self.effect(p, seal, e)
            extra = p.spec.get("extra")
            if extra is not None and R() < 0.15:
                self.line("SPELL_EXTRA_ATTACKS", p.u.txt, e.u.txt, "%s,3" % extra.txt)
                for _ in range(3):
                    self.hit_enemy("SPELL_DAMAGE", p.u, e, WINDFURY_ATTACK, PHYS, 5000, 0.2, True)
        self.at(self.now + speed * 9 // 10 + int(self.R() * speed // 5), self.p_swing, p, ep, speed)

    def p_auto_shot(self, p, ep):
        f = self.fight
        if ep != p.ep or not p.alive or f is None or not f.active:
            return
        e = f.target()
        if e is not None and not p.fd:
            if self.R() < 0.05:
                self.line("RANGE_MISSED", p.u.txt, e.u.txt, "%s,MISS" % AUTO_SHOT)
            else:
                self.hit_enemy("RANGE_DAMAGE", p.u, e, AUTO_SHOT, PHYS, 7000, 0.25, True)
        self.at(self.now + p.spec["ranged"] + self.rnd(-100, 100), self.p_auto_shot, p, ep)

    # --- pets and guardians -------------------------------------------------------

    def start_minion(self, m):
        m.ep += 1
        if m.melee:
            self.at(self.now + self.rnd(300, 1500), self.minion_swing, m, m.ep)
        if m.spell is not None or m.u.name == "Healing Stream Totem":
            self.at(self.now + self.rnd(500, 2500), self.minion_act, m, m.ep)
        if m.until is not None:
            self.at(m.until, self.minion_expire, m, m.ep)

    def minion_swing(self, m, ep):
        f = self.fight
        if ep != m.ep or not m.alive or f is None or not f.active:
            return
        e = f.target()
        if e is not None:
            self.swing_enemy(m.u, e, 3500)
            if m.u.name == "Shadowfiend" and m.owner.alive:
                self.energize(m.u, m.owner.u, SHADOWFIEND_MANA, 2400, MANA)
        self.at(self.now + m.melee + self.rnd(-150, 150), self.minion_swing, m, ep)

    def minion_act(self, m, ep):
        f = self.fight
        if ep != m.ep or not m.alive:
            return
        if m.u.name == "Healing Stream Totem":
            q = self.heal_target()
            if q is not None and q is not (f.friendly if f else None):
                self.heal("SPELL_PERIODIC_HEAL", m.u, q, HEALING_STREAM.txt, HEALING_STREAM.amt, 0.0)
            self.at(self.now + 2000, self.minion_act, m, ep)
            return
        if f is None or not f.active:
            return
        ab = m.spell
        e = f.target()
        if e is not None:
            if ab.kind == "aoe":
                for x in f.alive_enemies()[:ab.n]:
                    self.hit_enemy("SPELL_DAMAGE", m.u, x, ab.txt, ab.school, ab.amt, 0.1, False)
            else:
                if m.is_pet and ab.kind == "nuke" and m.u.name in ("Jubdrub", "Grikzik"):
                    self.line("SPELL_CAST_START", m.u.txt, self.none, ab.txt)
                self.hit_enemy("SPELL_DAMAGE", m.u, e, ab.txt, ab.school, ab.amt, 0.15, ab.kind == "melee_special")
        self.at(self.now + self.rnd(2500, 4000), self.minion_act, m, ep)

    def minion_expire(self, m, ep):
        if ep != m.ep or not m.alive:
            return
        m.alive = False
        kw = self.end_kw.pop(m, None)
        if kw:
            self.line2(kw, self.none, m.u.txt)
        if m in self.minions:
            self.minions.remove(m)

    def summon(self, owner, spell_id, txt, source=None, announce=True, delay=0):
        """Brings the guardians of a summoning spell; returns them."""
        npc_id, name, count, melee, spell, life, end_kw = GUARDIANS[spell_id]
        src = source if source is not None else owner
        made = []
        for _ in range(count):
            unit = U.Unit(self.guids.npc(npc_id), name, minion_flags(owner.index, False), self.fmt42)
            m = Minion(unit, owner, melee, spell, self.now + delay + life * 1000, False)
            made.append(m)
            self.minions.append(m)
            if end_kw:
                self.end_kw[m] = end_kw
            if announce:
                self.line("SPELL_SUMMON", src.u.txt, unit.summon_txt, txt)
        for m in made:
            if delay:
                self.at(self.now + delay, self.start_minion, m)
            else:
                self.start_minion(m)
        if spell_id == 2894:
            self.at(self.now + 600, self.fire_elemental, made[0], owner)
        return made

    def fire_elemental(self, totem, owner):
        """The totem, a guardian itself, summons the elemental."""
        if totem.alive:
            self.summon(owner, 32982, GREATER_FIRE_ELEMENTAL_SUMMON.txt, source=totem)

    # --- NPC turns ----------------------------------------------------------------

    def e_act(self, e, ep):
        f = self.fight
        if ep != e.ep or not e.alive or f is None or not f.active:
            return
        if e.total > 0 and not e.ccd:
            ab = e.pick(self.R())
            ENEMY_ACTIONS[ab.kind](self, e, ab, f)
        self.at(self.now + (self.rnd(2000, 4500) if e.is_boss else self.rnd(3500, 8000)), self.e_act, e, ep)

    def e_swing(self, e, ep):
        f = self.fight
        if ep != e.ep or not e.alive or f is None or not f.active:
            return
        if not e.ccd:
            tgt = e.tank if e.tank is not None and e.tank.alive else None
            if tgt is None:
                alive = self.alive_players()
                tgt = alive[int(self.R() * len(alive))] if alive else None
            if tgt is not None:
                self.hurt("SWING_DAMAGE", e.u, tgt, None, PHYS, 42000 if e.is_boss else 12000, True)
        self.at(self.now + e.npc.melee + self.rnd(-200, 200), self.e_swing, e, ep)

    def random_players(self, n):
        alive = self.alive_players()
        if n < 0 or n >= len(alive):
            return alive
        R = self.R
        picked = []
        for _ in range(n):
            q = alive[int(R() * len(alive))]
            if q not in picked:
                picked.append(q)
        return picked

    def enemy_dot_tick(self, e, p, key, rec, ab, kw):
        if p.auras.get(key) is not rec or not p.alive or not e.alive:
            return
        if kw == "SPELL_PERIODIC_DAMAGE":
            self.hurt(kw, e.u, p, ab.txt, ab.school, ab.amt, False)
        elif kw == "SPELL_PERIODIC_LEECH":
            amount = int(ab.amt * (0.9 + 0.2 * self.R()))
            p.hp = max(1, p.hp - amount)
            self.line(kw, e.u.txt, p.u.txt, "%s,%d,-2,%d" % (ab.txt, amount, amount))
        else:
            amount = int(ab.amt * (0.9 + 0.2 * self.R()))
            self.line(kw, e.u.txt, p.u.txt, "%s,%d,0,%d" % (ab.txt, amount, amount // 2))
        if self.now + ab.tick <= rec[0]:
            self.at(self.now + ab.tick, self.enemy_dot_tick, e, p, key, rec, ab, kw)

    def dispel_later(self, p, key, ab):
        healers = [h for h in self.raid if h.alive and (h.has("dispel") or h.has("decurse"))]
        if not healers or key not in p.auras or not p.alive:
            return
        h = healers[int(self.R() * len(healers))]
        spell = h.spec.get("dispel") or h.spec.get("decurse")
        self.line("SPELL_CAST_SUCCESS", h.u.txt, p.u.txt, spell.txt)
        extra = '%d,"%s",%d' % (ab.sid, ab.name, ab.school)
        if self.R() < 0.05:
            self.line("SPELL_DISPEL_FAILED", h.u.txt, p.u.txt, "%s,%s" % (spell.txt, extra))
            return
        self.line("SPELL_DISPEL", h.u.txt, p.u.txt, "%s,%s,DEBUFF" % (spell.txt, extra))
        self.aura_off(p, key)

    def purge_later(self, e, key, ab):
        if key not in e.auras or not e.alive:
            return
        R = self.R
        extra = '%d,"%s",%d,BUFF' % (ab.sid, ab.name, ab.school)
        mages = self.by_spec("steal")
        purgers = [(p, p.spec.get("purge") or p.spec.get("tranq")) for p in self.by_spec("purge") + self.by_spec("tranq")]
        felhunters = [p.pet for p in self.raid if p.pet is not None and p.pet.u.name in ("Zhaadon", "Gorzeeki")]
        r = R()
        if mages and r < 0.4:
            m = mages[int(R() * len(mages))]
            steal = m.spec["steal"]
            self.line("SPELL_CAST_SUCCESS", m.u.txt, e.u.txt, steal.txt)
            self.line("SPELL_STOLEN", m.u.txt, e.u.txt, "%s,%s" % (steal.txt, extra))
            self.aura_off(e, key)
            self.aura_on(m.u, m, ab.txt, "BUFF", 20000)
        elif felhunters and r < 0.55:
            pet = felhunters[0]
            self.line("SPELL_CAST_SUCCESS", pet.u.txt, e.u.txt, DEVOUR_MAGIC.txt)
            self.line("SPELL_DISPEL", pet.u.txt, e.u.txt, "%s,%s" % (DEVOUR_MAGIC.txt, extra))
            self.aura_off(e, key)
        elif purgers:
            p, spell = purgers[int(R() * len(purgers))]
            self.line("SPELL_CAST_SUCCESS", p.u.txt, e.u.txt, spell.txt)
            self.line("SPELL_DISPEL", p.u.txt, e.u.txt, "%s,%s" % (spell.txt, extra))
            self.aura_off(e, key)

    def interrupt(self, e, ab, token):
        if not e.alive or e.casting is not token:
            return
        kickers = [(p, p.spec["interrupt"]) for p in self.by_spec("interrupt")]
        kickers += [(p.pet, SPELL_LOCK) for p in self.raid
                    if p.pet is not None and p.pet.alive and p.alive and p.pet.u.name in ("Zhaadon", "Gorzeeki")]
        if not kickers:
            return
        who, kick = kickers[int(self.R() * len(kickers))]
        e.casting = None
        self.line("SPELL_CAST_SUCCESS", who.u.txt, e.u.txt, kick.txt)
        self.line("SPELL_INTERRUPT", who.u.txt, e.u.txt, '%s,%d,"%s",%d' % (kick.txt, ab.sid, ab.name, ab.school))

    def finish_enemy_cast(self, e, ab, token):
        if not e.alive or e.casting is not token:
            return
        e.casting = None
        f = self.fight
        self.line("SPELL_CAST_SUCCESS", e.u.txt, self.none, ab.txt)
        if ab.amt > 0:
            for p in self.random_players(ab.n):
                self.hurt("SPELL_DAMAGE", e.u, p, ab.txt, ab.school, ab.amt, False)
        elif f is not None:
            allies = [x for x in f.enemies if x.alive and x is not e]
            ally = allies[int(self.R() * len(allies))] if allies else e
            self.line("SPELL_HEAL", e.u.txt, ally.u.txt, "%s,%d,%d,0,nil" % (ab.txt, 45000, 45000))


# --- what NPC abilities do ---------------------------------------------------------

def _e_tank_hit(sim, e, ab, f):
    tgt = e.tank if e.tank is not None and e.tank.alive else None
    if tgt is not None:
        sim.line("SPELL_CAST_SUCCESS", e.u.txt, tgt.u.txt, ab.txt)
        sim.hurt("SPELL_DAMAGE", e.u, tgt, ab.txt, ab.school, ab.amt, True)


def _e_aoe(sim, e, ab, f):
    sim.line("SPELL_CAST_SUCCESS", e.u.txt, sim.none, ab.txt)
    for p in sim.random_players(ab.n):
        sim.hurt("SPELL_DAMAGE", e.u, p, ab.txt, ab.school, ab.amt, False)


def _e_dot(sim, e, ab, f, kw="SPELL_PERIODIC_DAMAGE", players=None):
    targets = players if players is not None else sim.random_players(ab.n)
    if not targets:
        return
    sim.line("SPELL_CAST_SUCCESS", e.u.txt, targets[0].u.txt, ab.txt)
    for p in targets:
        rec = sim.aura_on(e.u, p, ab.txt, "DEBUFF", ab.dur)
        if rec is None:
            continue
        key = (ab.txt, e.u)
        sim.at(sim.now + ab.tick, sim.enemy_dot_tick, e, p, key, rec, ab, kw)
        if ab.school != PHYS and kw == "SPELL_PERIODIC_DAMAGE" and sim.R() < 0.3:
            sim.at(sim.now + sim.rnd(1200, 3500), sim.dispel_later, p, key, ab)


def _e_stack(sim, e, ab, f, healer=False):
    pool = [h for h in sim.healers if h.alive] if healer else ([e.tank] if e.tank is not None and e.tank.alive else [])
    if not pool:
        return
    p = pool[int(sim.R() * len(pool))]
    sim.aura_dose(e.u, p, ab.txt, "BUFF" if healer else "DEBUFF", ab.dur, 8)


def _e_selfbuff(sim, e, ab, f):
    sim.line("SPELL_CAST_SUCCESS", e.u.txt, sim.none, ab.txt)
    key = (ab.txt, e.u)
    if sim.aura_on(e.u, e, ab.txt, "BUFF", ab.dur) is not None and sim.R() < 0.45:
        sim.at(sim.now + sim.rnd(1000, 3000), sim.purge_later, e, key, ab)


def _e_cast(sim, e, ab, f):
    token = object()
    e.casting = token
    sim.line("SPELL_CAST_START", e.u.txt, sim.none, ab.txt)
    if not e.is_boss and sim.R() < 0.55:
        sim.at(sim.now + sim.rnd(300, max(400, ab.cast - 200)), sim.interrupt, e, ab, token)
    sim.at(sim.now + ab.cast, sim.finish_enemy_cast, e, ab, token)


def _e_leech(sim, e, ab, f):
    targets = sim.random_players(1)
    if targets:
        p = targets[0]
        amount = int(ab.amt * (0.9 + 0.2 * sim.R()))
        p.hp = max(1, p.hp - amount)
        sim.line("SPELL_LEECH", e.u.txt, p.u.txt, "%s,%d,-2,%d" % (ab.txt, amount, amount))


def _e_drain(sim, e, ab, f):
    pool = [h for h in sim.healers if h.alive]
    if pool:
        p = pool[int(sim.R() * len(pool))]
        amount = int(ab.amt * (0.9 + 0.2 * sim.R()))
        sim.line("SPELL_DRAIN", e.u.txt, p.u.txt, "%s,%d,0,%d" % (ab.txt, amount, amount // 2))


def _e_pleech(sim, e, ab, f):
    _e_dot(sim, e, ab, f, "SPELL_PERIODIC_LEECH", sim.random_players(1))


def _e_pdrain(sim, e, ab, f):
    pool = [h for h in sim.healers if h.alive]
    if pool:
        _e_dot(sim, e, ab, f, "SPELL_PERIODIC_DRAIN", [pool[int(sim.R() * len(pool))]])


ENEMY_ACTIONS = {
    "tank_hit": _e_tank_hit, "aoe": _e_aoe, "dot": _e_dot, "stack": _e_stack,
    "stack_heal": lambda sim, e, ab, f: _e_stack(sim, e, ab, f, healer=True),
    "selfbuff": _e_selfbuff, "magicbuff": _e_selfbuff, "cast": _e_cast, "leech": _e_leech,
    "drain": _e_drain, "pleech": _e_pleech, "pdrain": _e_pdrain,
}

CAST_FAIL = ["Not yet recovered", "Out of range", "Interrupted", "Not enough mana",
             "Target not in line of sight", "Another action is in progress"]
