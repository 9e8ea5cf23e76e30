"""The course of a raid night: arriving in a zone, trash packs, boss pulls
(kill, wipe, or a pull that resets after 3 s), pauses, resurrections, the
chat around it and the deliberate faults of the first night. A mix-in of
sim.Sim."""

from . import units as U
from .actors import Enemy
from .chatter import Chatter
from .classes import NATURE, PHYS, SHADOW, spell_txt
from .combat import Fight
from .encounters import FLASKS, WELL_FED, BERSERK, REPLENISHMENT
from .guardians import BURROW_ATTACK, FEIGN_DEATH, MEND_PET
from .output import DAY_MS

HEROISM_AURA = spell_txt(32182, "Heroism", NATURE)
EXHAUSTION = spell_txt(57723, "Exhaustion", NATURE)
POTION = spell_txt(79476, "Volcanic Potion", PHYS)
SOULSTONE = spell_txt(20707, "Soulstone Resurrection", SHADOW)
SOULWELL_OBJECT = (0x2C5B, "Soulwell")
FREEZING_TRAP_OBJECT = (0x0A01, "Freezing Trap")
FREEZING_TRAP_AURA = spell_txt(3355, "Freezing Trap", 0x10)
PET_SUMMON_CAST = {"Felhunter": 6000, "Imp": 6000}


class NightScript:
    def run(self, bosses=None, nights=None):
        """Plays nights one after another until a limit stops it."""
        self.chatter = Chatter(self)
        self.persistent = set(FLASKS) | {WELL_FED}
        self.end_kw = {}
        self.bosses_done = 0
        night, day = 0, 0
        while not self.stop:
            self.begin_night(day, night)
            for step in self.night["script"]:
                getattr(self, "step_" + step[0])(*step[1:])
                if self.stop:
                    break
                if step[0] == "boss":
                    self.bosses_done += 1
                    if bosses and self.bosses_done >= bosses:
                        self.run_until(self.now + 20000)
                        self.stop = True
                        break
            self.played += self.now - self.night_start
            night += 1
            day += 1
            if nights is not None and night >= nights:
                break
        self.ts.close_session()
        self.out.tap = None

    def begin_night(self, day, night):
        self.heap.clear()
        t0 = day * DAY_MS + (19 * 3600 + 40 * 60) * 1000 + self.rnd(0, 900000)
        self.now = self.night_start = t0
        self.night_no = night
        self.fight = None
        self.minions = []
        self.end_kw = {}
        self.first_arrival = True
        self.first_trash = night == 0
        self.first_boss = night == 0
        self.zone = None
        for p in self.raid:
            p.alive, p.hp, p.mortal, p.fd, p.soulstone = True, p.maxhp, False, False, False
            p.auras.clear()
            p.shields.clear()
            p.ep += 1
            if p.pet is not None:
                p.pet.alive = False
                p.pet.auras.clear()
            self.at(t0 + self.rnd(0, 5000), self.p_act, p, p.ep)

    # --- steps --------------------------------------------------------------------

    def step_pause(self, seconds):
        # Short pauses (up to 20 s) stay under the 25 s that separates fights;
        # longer ones stretch a little, as raids do.
        scale = 1000 if seconds <= 20 else 1300
        length = int(seconds * scale * (0.85 + 0.3 * self.R()))
        self.chatter.banter(self.now, length)
        self.run_until(self.now + length)

    def step_break(self, seconds):
        self.chatter.say(self.now, "break")
        self.step_pause(seconds)

    def step_arrive(self, zone):
        self.zone = zone
        t = self.now
        for p in self.random_players(self.rnd(1, 3)):
            self.at(t + self.rnd(2000, 9000), self.environmental, p, "FALLING", self.rnd(3000, 12000), 1)
        if self.first_arrival:
            self.first_arrival = False
            self.arrival_setup(t)
        self.at(t + self.rnd(8000, 30000), self.rebuff)
        self.chatter.say(t, "arrive", zone=zone)
        self.run_until(t + 45000)

    def arrival_setup(self, t):
        seen_hunter = False
        for p in self.raid:
            if p.pet is not None:
                family, sid, name = p.spec["pet"]
                txt = spell_txt(sid, name, SHADOW if family in PET_SUMMON_CAST else PHYS)
                if family == "Hunter" and seen_hunter and self.night_no == 0:
                    p.pet.alive = True  # was out before logging started: no summon in the log
                    continue
                seen_hunter = seen_hunter or family == "Hunter"
                self.at(t + self.rnd(1000, 6000), self.summon_pet, p, txt, PET_SUMMON_CAST.get(family, 0))
            enchant = p.spec.get("enchant")
            if enchant is not None:
                self.at(t + self.rnd(3000, 20000), self.enchant, p, enchant)
            self.at(t + self.rnd(1000, 40000), self.consumables, p)
            if p.has("soulwell"):
                self.at(t + self.rnd(10000, 20000), self.soulwell, p)

    def summon_pet(self, p, txt, cast):
        if cast:
            self.line("SPELL_CAST_START", p.u.txt, self.none, txt)
            self.at(self.now + cast, self.summon_pet, p, txt, 0)
            return
        self.line("SPELL_CAST_SUCCESS", p.u.txt, self.none, txt)
        self.line("SPELL_SUMMON", p.u.txt, p.pet.u.summon_txt, txt)
        p.pet.alive = True

    def enchant(self, p, enchant):
        name, item_id, item = enchant
        self.line("ENCHANT_APPLIED", p.u.txt, p.u.txt, '"%s",%d,"%s"' % (name, item_id, item))
        self.at(self.now + 3600000, self.enchant_off, p, enchant)

    def enchant_off(self, p, enchant):
        name, item_id, item = enchant
        self.line("ENCHANT_REMOVED", self.none, p.u.txt, '"%s",%d,"%s"' % (name, item_id, item))
        self.at(self.now + self.rnd(3000, 30000), self.enchant, p, enchant)

    def consumables(self, p):
        if not p.alive:
            return
        self.aura_on(p.u, p, FLASKS[p.index % len(FLASKS)], "BUFF", 3600000)
        self.aura_on(p.u, p, WELL_FED, "BUFF", 3600000)

    def soulwell(self, p):
        txt = p.spec["soulwell"].txt
        self.line("SPELL_CAST_START", p.u.txt, self.none, txt)
        obj = U.Unit(self.guids.obj(SOULWELL_OBJECT[0]), SOULWELL_OBJECT[1], U.OBJECT_TRAP, self.fmt42)
        self.at(self.now + 3000, self.line, "SPELL_CREATE", p.u.txt, obj.txt, txt)

    def rebuff(self):
        for p in self.raid:
            ab = p.spec.get("buff")
            if ab is None or ab.kind != "raidbuff" or not p.alive:
                continue
            self.line("SPELL_CAST_SUCCESS", p.u.txt, self.none, ab.txt)
            for q in self.alive_players():
                self.aura_on(p.u, q, ab.txt, "BUFF", ab.dur)

    def environmental(self, p, kind, amount, school):
        if not p.alive:
            return
        p.hp = max(1, p.hp - amount)
        self.line("ENVIRONMENTAL_DAMAGE", self.none, p.u.txt, "%s,%d,-1,%d,0,0,0,nil,nil,nil" % (kind, amount, school))

    # --- trash ------------------------------------------------------------------

    def new_enemy(self, npc, is_boss):
        unit = U.Unit(self.guids.npc(npc.npc_id, npc.vehicle), npc.name,
                      U.FRIENDLY_NPC if npc.friendly else U.HOSTILE_NPC, self.fmt42)
        return Enemy(unit, npc, is_boss)

    def step_trash(self, count):
        kinds = self.night["trash"][self.zone]
        f = Fight("trash")
        mobs = [self.new_enemy(self.choice(kinds), False) for _ in range(count)]
        cc = mobs[-1] if count >= 4 else None
        mobs[0].u.set_mark(U.SKULL)
        mobs[1].u.set_mark(U.CROSS)
        f.enemies, f.order = mobs, mobs
        for i, e in enumerate(mobs):
            e.tank = self.tanks[0] if i == 0 or len(self.tanks) < 2 else self.tanks[1]
        self.start_fight(f)
        pull = self.now
        t = pull
        for e in mobs:
            t += self.rnd(6000, 12000) * (2 if e is mobs[0] else 1)
            if e is cc:
                self.at(t - self.rnd(1500, 4000), self.break_cc, cc)
            self.at(t, self.kill_enemy, e)
        self.at(t + 800, self.end_fight, f)
        if cc is not None:
            self.at(pull + 400, self.crowd_control, cc)
        if self.zone == "Firelands" and self.R() < 0.4:
            for p in self.random_players(2):
                self.at(pull + self.rnd(3000, t - pull), self.environmental, p, "LAVA", self.rnd(8000, 20000), 4)
        if self.first_trash:
            self.first_trash = False
            self.at(pull + 8000, self.fault_unknown_keyword)
            self.at(pull + 15000, self.fault_malformed)
        self.run_fight(f)

    def crowd_control(self, e):
        casters = [p for p in self.raid if p.alive and p.has("cc")]
        if not casters or not e.alive:
            return
        p = casters[int(self.R() * len(casters))]
        ab = p.spec["cc"]
        e.u.set_mark(U.MOON)
        e.ccd = True
        if ab.sid == 1499:  # the hunter's trap is an object first
            trap = U.Unit(self.guids.obj(FREEZING_TRAP_OBJECT[0]), FREEZING_TRAP_OBJECT[1], U.OBJECT_TRAP, self.fmt42)
            self.line("SPELL_CAST_SUCCESS", p.u.txt, self.none, ab.txt)
            self.line("SPELL_CREATE", p.u.txt, trap.txt, ab.txt)
            self.aura_on(p.u, e, FREEZING_TRAP_AURA, "DEBUFF", 60000)
            e.casting = (FREEZING_TRAP_AURA, p.u)
        else:
            self.line("SPELL_CAST_SUCCESS", p.u.txt, e.u.txt, ab.txt)
            self.aura_on(p.u, e, ab.txt, "DEBUFF", 60000)
            e.casting = (ab.txt, p.u)

    def break_cc(self, e):
        key = e.casting
        if not e.alive or key is None or key not in e.auras:
            e.ccd = False
            return
        breakers = [p for p in self.raid if p.alive and p.role != "heal"]
        p = breakers[int(self.R() * len(breakers))]
        if p.spec.get("melee") and self.R() < 0.5:
            self.line("SPELL_AURA_BROKEN", p.u.txt, e.u.txt, "%s,DEBUFF" % key[0])
        else:
            ab = p.rot[0]
            self.line("SPELL_AURA_BROKEN_SPELL", p.u.txt, e.u.txt,
                      '%s,%d,"%s",%d,DEBUFF' % (key[0], ab.sid, ab.name, ab.school))
        self.aura_off(e, key)
        e.casting = None
        e.ccd = False

    # --- fights -------------------------------------------------------------------

    def start_fight(self, f):
        f.start = self.now
        self.fight = f
        for p in self.raid:
            if not p.alive:  # ran back from the graveyard
                p.alive, p.hp = True, p.maxhp
            p.ep += 1
            self.at(self.now + self.rnd(0, 1200), self.p_act, p, p.ep)
            self.start_auto_attacks(p)
            if p.pet is not None and p.pet.alive:
                self.start_minion(p.pet)
        for e in f.enemies:
            self.start_enemy(e)
        self.retarget(f)

    def start_enemy(self, e):
        e.ep += 1
        if e.npc.melee:
            self.at(self.now + self.rnd(300, 1500), self.e_swing, e, e.ep)
        if e.total:
            self.at(self.now + self.rnd(2000, 5000), self.e_act, e, e.ep)

    def retarget(self, f):
        """Keeps the logger's target flag on the current kill target."""
        e = f.target()
        old = getattr(f, "targeted", None)
        if old is e:
            return
        if old is not None:
            old.u.set_targeted(False)
        if e is not None:
            e.u.set_targeted(True)
        f.targeted = e

    def run_fight(self, f):
        while f.active and not self.stop:
            self.run_until(self.now + 2000)

    def end_fight(self, f):
        if not f.active:
            return
        f.active = False
        if self.fight is f:
            self.fight = None
        for e in f.enemies:
            if e.alive:  # evades and resets
                self.strip_auras(e)
                e.alive = False
                e.ep += 1
        if getattr(f, "targeted", None) is not None:
            f.targeted.u.set_targeted(False)
        for p in self.raid:
            p.mortal = False

    def kill_enemy(self, e):
        f = self.fight
        if not e.alive or f is None:
            return
        R = self.R
        killers = [p for p in self.raid if p.alive and p.role != "heal" and not p.fd]
        if not killers:
            return  # nobody left standing to kill it
        k = killers[int(R() * len(killers))]
        amount = self.rnd(8000, 30000)
        overkill = self.rnd(1, amount)
        if k.spec.get("melee") and R() < 0.35:
            self.line("SWING_DAMAGE", k.u.txt, e.u.txt, "%d,%d,1,0,0,0,nil,nil,nil" % (amount, overkill))
        else:
            ab = next(a for a in k.rot if a.kind in ("nuke", "ranged", "melee_special", "aoe"))
            self.line("SPELL_DAMAGE", k.u.txt, e.u.txt, "%s,%d,%d,%d,0,0,0,%s,nil,nil"
                      % (ab.aura_txt, amount, overkill, ab.school, "1" if R() < 0.3 else "nil"))
        self.line2("PARTY_KILL", k.u.txt, e.u.txt)
        self.line2("UNIT_DIED", self.none, e.u.txt)
        e.alive = False
        e.ep += 1
        self.strip_auras(e)
        self.retarget(f)

    def on_player_death(self, p):
        f = self.fight
        if f is not None and f.all_mortal and f.active:
            if not any(q.alive and not q.fd for q in self.raid):
                self.at(self.now + 2000, self.end_fight, f)

    # --- bosses -------------------------------------------------------------------

    def step_boss(self, enc, outcome, mode=None):
        heroic = mode == "heroic"
        f = Fight("boss", enc, outcome, heroic)
        pull = self.now + 4000
        self.chatter.say(self.now - 12000, "pull", boss=enc.name)
        dks = [p for p in self.raid if p.alive and p.has("army")]
        if dks and outcome != "pull3s" and self.pull_count % 3 == 0:
            self.at(pull - 3000, self.army_of_the_dead, dks[0], pull)
        lock = next((p for p in self.raid if p.has("soulstone")), None)
        if lock is not None and not lock.soulstone and outcome != "pull3s":
            self.at(pull - 2500, self.soulstone, lock)
        self.run_until(pull)
        if self.stop:
            return
        self.pull_count += 1
        foes, side = [], []
        for npc in enc.bosses:
            e = self.new_enemy(npc, True)
            if npc.friendly:
                e.maxhp, e.hp = 15000000, 6000000
                f.friendly = e
            else:
                foes.append(e)
        for npc in enc.side:
            e = self.new_enemy(npc, False)
            e.dies = npc.melee > 0
            side.append(e)
        f.enemies = side + foes
        f.order = list(f.enemies)
        for i, e in enumerate(foes):
            e.tank = self.tanks[0] if i == 0 else self.tanks[-1]
        for e in side:
            e.tank = self.tanks[-1]
        if side:
            side[0].u.set_mark(U.SKULL)
        if len(self.tanks) > 1:
            self.tanks[1].u.set_mark(U.SQUARE)
        self.open_transcript(enc, heroic)
        self.start_fight(f)
        self.boss_yell(enc, "pull", pull + self.rnd(100, 1500))
        self.schedule_boss(f, enc, outcome, heroic, pull)
        self.run_fight(f)
        if len(self.tanks) > 1:
            self.tanks[1].u.set_mark(0)
        self.at(self.now + 2500, self.close_transcript)
        if self.stop:
            return
        if outcome == "kill":
            self.after_kill(f)
        elif outcome == "wipe":
            self.after_wipe(f)

    def schedule_boss(self, f, enc, outcome, heroic, pull):
        R = self.R
        if self.first_boss:
            self.first_boss = False
            self.at(pull + 21000, self.fault_out_of_order)
        if outcome == "pull3s":
            self.at(pull + 3000, self.end_fight, f)
            self.at(pull + 3100, self.evade, f)
            return
        low, high = enc.kill if outcome == "kill" else enc.wipe
        dur = self.rnd(low, high) * 1000
        self.at(pull + self.rnd(1000, 4000), self.heroism)
        self.at(pull + self.rnd(0, 3000), self.drop_totems, "totem")
        if self.pull_count % 2 == 0:
            self.at(pull + self.rnd(4000, 9000), self.drop_totems, "fire_elemental")
        for p in self.raid:
            if p.role == "dps" and R() < 0.5:
                self.at(pull + self.rnd(0, 2000), self.potion, p)
            if p.has("images") and R() < 0.5:
                self.at(pull + self.rnd(5000, 20000), self.cast_summon, p, p.spec["images"])
            if p.has("fiend"):
                self.at(pull + self.rnd(30000, 60000), self.cast_summon, p, p.spec["fiend"])
            if p.pet is not None and p.has("tranq") and R() < 0.3:
                self.at(pull + self.rnd(20000, 60000), self.mend_pet, p)
            if p.pet is not None and p.has("trap") and self.pull_count % 2:
                self.at(pull + self.rnd(5000, 15000), self.pet_summon, p)
        self.at(pull + 10000, self.replenishment, pull + dur)
        if heroic and enc.hardmode is not None:
            self.at(pull + self.rnd(3000, 6000), self.hard_mode, f, enc.hardmode, pull + dur)
        for npc, count, first, interval in enc.adds:
            t = first * 1000
            wave = 0
            while t < dur - 15000:
                self.at(pull + t, self.spawn_adds, f, npc, count, wave)
                t += interval * 1000
                wave += 1
        if f.friendly is not None:
            self.at(pull + 5000, self.hit_friendly, f)
        if outcome == "kill":
            self.schedule_kill(f, enc, pull, dur)
        else:
            self.schedule_wipe(f, enc, pull, dur)

    def schedule_kill(self, f, enc, pull, dur):
        R = self.R
        victims = self.random_players(self.rnd(0, 3))
        for p in victims:
            if p.role != "tank":
                self.at(pull + self.rnd(dur // 5, dur * 3 // 5), self.doom, f, p, True)
        hunters = [p for p in self.raid if p.has("trap")]
        if hunters and R() < 0.6:
            self.at(pull + self.rnd(dur // 4, dur * 3 // 4), self.feign_death, hunters[0], 3000 + self.rnd(0, 2000))
        end = pull + dur
        for e in f.enemies:
            if not e.is_boss:
                if e.dies:
                    self.at(pull + self.rnd(dur // 2, dur * 4 // 5), self.kill_enemy, e)
                else:
                    self.at(pull + dur * 3 // 4, self.stop_targeting, e)
        bosses = [e for e in f.enemies if e.is_boss]
        if len(bosses) == 2 and enc.key == "nefarian":
            self.at(pull + dur * 2 // 5, self.kill_enemy, bosses[0])
            bosses = bosses[1:]
        if enc.special is not None:
            self.at(end, self.special_end, f, enc)
            self.boss_yell(enc, "kill", end + 1200)
            return
        t = end
        for e in bosses:
            self.at(t, self.kill_enemy, e)
            t += self.rnd(300, 1500)
        self.at(end - 200, self.kill_adds, f)
        self.boss_yell(enc, "kill", t + self.rnd(0, 800))
        self.at(t + 1000, self.end_fight, f)

    def schedule_wipe(self, f, enc, pull, dur):
        start = pull + max(dur - 28000, dur // 2)
        self.at(start, self.enrage, f, enc, pull + dur)
        self.boss_yell(enc, "wipe", pull + dur - self.rnd(2000, 8000))
        self.at(pull + dur + 2000, self.end_fight, f)

    def enrage(self, f, enc, end):
        if not f.active:
            return
        bosses = [e for e in f.enemies if e.is_boss and e.alive]
        for b in bosses[:1]:
            self.line("SPELL_CAST_SUCCESS", b.u.txt, self.none, BERSERK)
            self.aura_on(b.u, b, BERSERK, "BUFF", 600000)
        f.mult = 3.0
        f.all_mortal = True
        hunters = [p for p in self.raid if p.has("trap") and p.alive]
        if hunters:
            self.at(self.now + self.rnd(2000, 6000), self.feign_death, hunters[0], None)
        alive = self.alive_players()
        for p in alive:
            self.at(self.rnd(self.now + 1000, end), self.doom, f, p, False)
        if enc.instakill is not None and alive and bosses:
            self.at(self.now + self.rnd(3000, 9000), self.instakill, f, bosses[0], enc.instakill)

    def doom(self, f, p, rez):
        """A player who dies now: stood in fire, or the raid is wiping."""
        bosses = [e for e in f.enemies if e.alive and e.is_boss] or [e for e in f.enemies if e.alive]
        if not f.active or not p.alive or p.fd or not bosses:
            return
        b = bosses[0]
        ab = next((a for a in b.npc.abilities if a.kind in ("aoe", "tank_hit")), None)
        p.mortal = True
        p.shields.clear()
        base = p.hp * 4 // 3 + 5000
        if ab is None:
            self.hurt("SWING_DAMAGE", b.u, p, None, PHYS, base, False)
        else:
            self.hurt("SPELL_DAMAGE", b.u, p, ab.txt, ab.school, base, False)
        if rez and not p.alive:
            druids = [q for q in self.raid if q.alive and q.has("brez")]
            if druids:
                self.at(self.now + self.rnd(8000, 20000), self.battle_rez, f, druids[0], p)

    def instakill(self, f, boss, ab):
        targets = [p for p in self.alive_players() if not p.fd]
        if not f.active or not boss.alive or not targets:
            return
        p = targets[int(self.R() * len(targets))]
        self.line("SPELL_INSTAKILL", boss.u.txt, p.u.txt, ab.txt)
        p.mortal = True
        self.player_dies(p)

    def battle_rez(self, f, druid, p):
        if not f.active or not druid.alive or p.alive:
            return
        ab = druid.spec["brez"]
        self.line("SPELL_CAST_START", druid.u.txt, self.none, ab.txt)
        self.at(self.now + 2000, self.resurrect, druid, p, ab.txt, 0.25, True)

    def resurrect(self, healer, p, txt, frac, cast_success):
        if not healer.alive or p.alive:
            return
        if cast_success:
            self.line("SPELL_CAST_SUCCESS", healer.u.txt, p.u.txt, txt)
        self.line("SPELL_RESURRECT", healer.u.txt, p.u.txt, txt)
        self.at(self.now + self.rnd(2000, 6000), self.revive, p, frac)

    def feign_death(self, p, stand_after):
        if not p.alive or p.fd:
            return
        self.line("SPELL_CAST_SUCCESS", p.u.txt, self.none, FEIGN_DEATH.txt)
        self.aura_on(p.u, p, FEIGN_DEATH.txt, "BUFF", 360000)
        self.line2("UNIT_DIED", self.none, p.u.txt)
        p.fd = True
        if stand_after is not None:
            self.at(self.now + stand_after, self.stand_up, p)

    def stand_up(self, p):
        if not p.fd:
            return
        p.fd = False
        self.aura_off(p, (FEIGN_DEATH.txt, p.u))
        p.ep += 1
        self.at(self.now + self.rnd(100, 500), self.p_act, p, p.ep)
        if self.fight is not None and self.fight.active:
            self.start_auto_attacks(p)

    def stop_targeting(self, e):
        e.ccd = True
        if self.fight is not None:
            self.retarget(self.fight)

    def kill_adds(self, f):
        t = self.now
        for e in f.enemies:
            if e.alive and not e.is_boss and e.dies:
                t += self.rnd(100, 400)
                self.at(t, self.kill_enemy, e)

    def special_end(self, f, enc):
        kw, ab, caster_id = enc.special
        caster = f.friendly if f.friendly is not None and f.friendly.npc.npc_id == caster_id else None
        if caster is None or not f.active:
            return
        self.line(kw, caster.u.txt, self.none, ab.txt)
        self.at(self.now + 1500, self.special_finish, f, caster, ab)

    def special_finish(self, f, caster, ab):
        if not f.active:
            return
        self.line("SPELL_CAST_SUCCESS", caster.u.txt, self.none, ab.txt)
        for p in self.random_players(6):
            self.heal("SPELL_HEAL", caster.u, p, ab.txt, 40000, 0.0)
        self.end_fight(f)

    def hit_friendly(self, f):
        """The adds also claw at the NPC the raid keeps alive."""
        val = f.friendly
        if not f.active or val is None:
            return
        adds = [e for e in f.enemies if e.alive]
        if adds:
            e = adds[int(self.R() * len(adds))]
            amount = self.rnd(20000, 60000)
            val.hp = max(1, val.hp - amount)
            self.line("SWING_DAMAGE", e.u.txt, val.u.txt, "%d,-1,1,0,0,0,nil,nil,nil" % amount)
        self.at(self.now + self.rnd(1500, 4000), self.hit_friendly, f)

    def spawn_adds(self, f, npc, count, wave):
        if not f.active:
            return
        R = self.R
        boss = next((e for e in f.enemies if e.is_boss and e.alive), None)
        icons = [U.SKULL, U.CROSS, U.STAR, U.CIRCLE]
        new = []
        for i in range(count):
            e = self.new_enemy(npc, False)
            e.tank = self.tanks[-1] if R() < 0.6 else None
            if boss is not None and wave % 2 == 0:
                self.line("SPELL_SUMMON", boss.u.txt, e.u.summon_txt, spell_txt(npc.npc_id % 100000, "Summon " + npc.name, 0x1))
            if i == 0:
                e.u.set_mark(icons[wave % len(icons)])
            new.append(e)
            self.start_enemy(e)
            self.at(self.now + self.rnd(10000, 30000), self.kill_enemy, e)
        f.enemies.extend(new)
        f.order[0:0] = new
        self.retarget(f)

    def hard_mode(self, f, hardmode, end):
        kw, ab, on = hardmode
        bosses = [e for e in f.enemies if e.is_boss and e.alive]
        if not f.active or not bosses:
            return
        b = bosses[-1]
        self.line("SPELL_CAST_SUCCESS", b.u.txt, self.none, ab.txt)
        if on == "boss":
            self.aura_on(b.u, b, ab.txt, "BUFF", 3600000)
            return
        for p in self.random_players(2):
            self.aura_on(b.u, p, ab.txt, "DEBUFF", 8000)
        if self.now + 35000 < end:
            self.at(self.now + self.rnd(25000, 40000), self.hard_mode, f, hardmode, end)

    # --- raid cooldowns -------------------------------------------------------------

    def heroism(self):
        shamans = [p for p in self.raid if p.alive and p.has("lust")]
        if not shamans or self.fight is None:
            return
        s = shamans[0]
        self.line("SPELL_CAST_SUCCESS", s.u.txt, self.none, s.spec["lust"].txt)
        for p in self.alive_players():
            self.aura_on(s.u, p, HEROISM_AURA, "BUFF", 40000)
            self.aura_on(p.u, p, EXHAUSTION, "DEBUFF", 600000)

    def drop_totems(self, attr):
        """Every shaman who has the totem named by `attr` drops it."""
        for p in self.raid:
            if p.has(attr):
                self.cast_summon(p, p.spec[attr])

    def cast_summon(self, p, ab):
        if p.alive and self.fight is not None:
            self.line("SPELL_CAST_SUCCESS", p.u.txt, self.none, ab.txt)
            self.summon(p, ab.sid, ab.txt)

    def army_of_the_dead(self, dk, pull):
        """Only the cast is in the log; the ghouls just start fighting."""
        if not dk.alive:
            return
        ab = dk.spec["army"]
        self.line("SPELL_CAST_SUCCESS", dk.u.txt, self.none, ab.txt)
        self.summon(dk, ab.sid, ab.txt, announce=False, delay=pull - self.now + self.rnd(0, 2000))

    def soulstone(self, lock):
        ab = lock.spec["soulstone"]
        self.line("SPELL_CAST_SUCCESS", lock.u.txt, lock.u.txt, ab.txt)
        self.aura_on(lock.u, lock, SOULSTONE, "BUFF", 900000)
        lock.soulstone = True

    def potion(self, p):
        if p.alive:
            self.line("SPELL_CAST_SUCCESS", p.u.txt, self.none, POTION)
            self.aura_on(p.u, p, POTION, "BUFF", 25000)

    def pet_summon(self, p):
        """The hunter's worm, itself a pet, summons its Burrow Attack."""
        pet = p.pet
        if p.alive and pet.alive and self.fight is not None:
            self.line("SPELL_CAST_SUCCESS", pet.u.txt, self.none, BURROW_ATTACK.txt)
            self.summon(p, BURROW_ATTACK.sid, BURROW_ATTACK.txt, source=pet)

    def evade(self, f):
        """Spells still in flight when a pulled boss resets."""
        for e in f.enemies:
            for p in self.random_players(self.rnd(2, 4)):
                if p.role != "heal":
                    ab = p.rot[0]
                    self.line("SPELL_MISSED", p.u.txt, e.u.txt, "%s,EVADE" % ab.txt)
            break

    def mend_pet(self, p):
        if p.alive and p.pet is not None and p.pet.alive:
            self.line("SPELL_CAST_SUCCESS", p.u.txt, p.pet.u.txt, MEND_PET.txt)
            self.hot_on(p, p.pet, MEND_PET)

    def replenishment(self, end):
        """Mana users get a trickle from the raid's replenishment."""
        f = self.fight
        if f is None or not f.active or self.now > end:
            return
        givers = [p for p in self.raid if p.alive and p.key in ("shadow_priest", "destro_warlock", "ret_paladin")]
        src = givers[0] if givers else None
        for p in self.raid:
            if p.alive and p.mana:
                self.energize((src or p).u, p.u, REPLENISHMENT, self.rnd(900, 1300), 0, periodic=True)
        self.at(self.now + 3000, self.replenishment, end)

    # --- after a fight ------------------------------------------------------------

    def after_kill(self, f):
        t = self.now
        self.chatter.say(t, "kill", boss=f.enc.name)
        dead = [p for p in self.raid if not p.alive]
        priests = [p for p in self.raid if p.alive and p.has("massrez")]
        if dead and self.fmt42 and priests:
            self.at(t + self.rnd(10000, 20000), self.mass_rez, priests[0])
        else:
            healers = [p for p in self.raid if p.alive and p.has("rez")]
            for i, p in enumerate(dead):
                if healers:
                    h = healers[i % len(healers)]
                    start = t + self.rnd(5000, 25000)
                    self.at(start, self.line, "SPELL_CAST_START", h.u.txt, self.none, h.spec["rez"].txt)
                    self.at(start + 10000, self.resurrect, h, p, h.spec["rez"].txt, 0.35, False)
        self.at(t + self.rnd(40000, 60000), self.rebuff)

    def mass_rez(self, priest):
        ab = priest.spec["massrez"]
        self.line("SPELL_CAST_START", priest.u.txt, self.none, ab.txt)
        self.at(self.now + 10000, self.mass_rez_done, priest, ab)

    def mass_rez_done(self, priest, ab):
        if not priest.alive:
            return
        self.line("SPELL_CAST_SUCCESS", priest.u.txt, self.none, ab.txt)
        for p in self.raid:
            if not p.alive:
                self.resurrect(priest, p, ab.txt, 0.35, False)

    def after_wipe(self, f):
        t = self.now
        self.chatter.say(t, "wipe", boss=f.enc.name)
        for p in self.raid:
            if p.fd:
                self.at(t + self.rnd(2000, 5000), self.stand_up, p)
            elif not p.alive and p.soulstone:
                p.soulstone = False
                self.at(t + self.rnd(6000, 12000), self.resurrect, p, p, SOULSTONE, 0.2, False)
            elif not p.alive:
                self.at(t + self.rnd(40000, 100000), self.run_back, p)
        self.at(t + self.rnd(105000, 125000), self.rebuff)

    def run_back(self, p):
        if not p.alive:
            self.revive(p, 1.0)

    # --- Transcriptor sessions and yells -----------------------------------------

    def open_transcript(self, enc, heroic):
        if self.ts.f is None:
            return
        self.ts.close_session()
        t = self.now - 2000
        stamp = self.clock.stamp(t)
        difficulty = (2 if len(self.raid) > 10 else 1) + (2 if heroic else 0)
        self.ts.open_session(t, stamp.split(" ")[1][:8], enc.zone, "none", difficulty)
        self.ts.event(t, "REGEN_DISABLED", " ++ > Regen Disabled : Entering combat! ++ > ")
        self.out.tap = self.ts.combat

    def close_transcript(self):
        if self.ts.start is None:
            return
        self.ts.event(self.now, "REGEN_ENABLED", " -- < Regen Enabled : Leaving combat! -- < ")
        self.out.tap = None
        self.ts.close_session()

    def boss_yell(self, enc, what, t):
        text = enc.yells.get(what)
        if text:
            self.at(t, self.yell, enc.bosses[-1].name, text)

    def yell(self, sender, text):
        self.chat.add(self.now, "%s yells: %s" % (sender, text))
        self.ts.yell(self.now, sender, text)

    # --- the faults a real file has -------------------------------------------------

    def fault_unknown_keyword(self):
        """A keyword of a later client."""
        p = self.choice(self.tanks)
        q = self.choice(self.healers)
        f = self.fight
        e = f.target() if f is not None else None
        if e is None:
            return
        self.line("SPELL_ABSORBED", e.u.txt, p.u.txt, '%s,%d,"%s",0x2,%d' % (q.u.txt, 17, "Power Word: Shield", 4200))

    def fault_malformed(self):
        """A line cut short."""
        p = self.raid[0]
        self.out.raw('%s  SPELL_DAMAGE,%s,"%s' % (self.clock.stamp(self.now), p.u.guid, p.u.name))

    def fault_out_of_order(self):
        """One line stamped 2.5 s before the lines around it."""
        p = self.choice(self.alive_players() or self.raid)
        self.out.line(self.now - 2500, "SPELL_AURA_REMOVED,%s,%s,%s,BUFF" % (p.u.txt, p.u.txt, WELL_FED))
        self.out.last_t = self.now
