"""What the raid says in chat around the fights: raid warnings before a
pull, loot and cheers after a kill, blame after a wipe, small talk in the
pauses. Texts keep their colons and points; none holds a combat keyword."""

LINES = {
    "pull": ["[Raid Warning] {l}: Pull {boss} in 5. Heroism at pull!",
             "[Raid Leader] {l}: Everyone ready for {boss}? Check flasks & food.",
             "[Raid] {a}: ready", "[Raid] {b}: r", "[Raid Warning] {l}: Tanks swap at 3 stacks."],
    "kill": ["[Raid] {a}: GG!", "[Raid Leader] {l}: Nice kill, everyone :)", "{a} receives loot: [{item}].",
             "{b} receives loot: [{item2}].", "[Raid] {b}: grats {a}!",
             "[Guild] {a}: {boss} down! 8.5 min..."],
    "wipe": ["[Raid Leader] {l}: Wipe it. Release & run back.", "[Raid] {a}: sorry, lag spike: 2.3 s",
             "[Raid Leader] {l}: {b}, you stood in the fire again...",
             "Your equipped items suffer a 10% durability loss."],
    "arrive": ["[Raid Leader] {l}: Everyone in {zone}? Summoning the rest.", "{a} whispers: summon pls :)",
               "To {a}: on it.", "[Raid] {b}: Soulwell is up."],
    "break": ["[Raid Leader] {l}: 10 min break. Back at :45 please.", "[Raid] {a}: afk: food"],
    "banter": ["[Raid] {a}: brb 2 min", "[Party] {a}: need mana, drinking.", "[Guild] {g}: grats on the kill!",
               "{a} whispers: can you do a port later? Stormwind.", "To {a}: sure, after the raid.",
               "[Guild] {g}: anyone up for Baradin Hold tomorrow? 20:00 server time.",
               "[Raid] {a}: lag... 1.5k ms", "[Raid] {a}: ö/ hi all", "[Raid] {a}: thx for the rez :)",
               "[Trade] {g}: WTS [Chaos Orb] x4, 1.2k each", "{g} has gone offline.", "{g} has come online.",
               "[Raid] {b}: who has Mark of the Wild? Missing on me.", "[Raid] {a}: Ñ... wrong key, sorry"],
}
ITEMS = ["Fandral's Flamescythe", "Crown of Flame", "Ko'gun, Hammer of the Firelord", "Embereye Belt",
         "Obsidium Cleaver", "Dragonwrath's Fang", "Gatecrasher", "Chest of the Fiery Vanquisher",
         "Mantle of the Forlorn Conqueror", "Eye of Blazing Power"]
GUILDIES = ["Wintersong", "Haldsan", "Brûlure", "Quellis", "Tomtom"]


class Chatter:
    def __init__(self, sim):
        self.sim = sim

    def _fill(self, template, **kw):
        sim = self.sim
        names = [p.u.name for p in sim.raid]
        return template.format(l=sim.tanks[0].u.name, a=sim.choice(names), b=sim.choice(names),
                               g=sim.choice(GUILDIES), item=sim.choice(ITEMS), item2=sim.choice(ITEMS), **kw)

    def say(self, t, what, **kw):
        """Two or three different lines of the given moment, spread over some seconds."""
        sim = self.sim
        pool = list(LINES[what])
        for _ in range(min(sim.rnd(2, 4), len(pool))):
            t += sim.rnd(300, 4000)
            sim.chat.add(t, self._fill(pool.pop(int(sim.R() * len(pool))), **kw))

    def banter(self, t, length):
        sim = self.sim
        end = t + length
        t += sim.rnd(2000, 15000)
        while t < end:
            sim.chat.add(t, self._fill(sim.choice(LINES["banter"])))
            t += sim.rnd(6000, 25000)
