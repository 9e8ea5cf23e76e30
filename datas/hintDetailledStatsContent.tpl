# hintDetailledStatsContent.tpl: the content of the cell hints of the unit
# panel (%CONTENT% of hintdetailledstats.tpl), in the hint markup. Loaded as
# a line list: the lines that do not start with "#", in order; content line
# n (counting from 0) is the content of the panel column given above it,
# formatted with that column's arguments. Keep all 45 lines, in this order,
# and no empty line (an empty line counts as a line).
#
# A line is text with specifiers "%[-][width][.precision]" and a type: d an
# integer, f a real, s a text; "%%" is a percent sign. The specifiers take
# the arguments in order and must match their types (fewer is fine); a line
# that does not match shows "[Error]". Percentages are x 100.
# A cell whose first argument is 0 has no hint.
#
# 0  column "total": damage; its share of the total line in %; hits and ticks
Damage <b>%d</b> (%.1f%% of the total)<br>%d hits and ticks
# 1  swings
<b>%d</b> swings
# 2  average hit; direct hits
Average hit <b>%d</b> over %d hits
# 3  "#normal": normal hits; swings; share in %; smallest; largest
Normal hits <b>%d</b> of %d swings (%.1f%%)<br>smallest %d, largest %d
# 4  "#crit": critical hits; swings; %; smallest; largest
Critical hits <b>%d</b> of %d swings (%.1f%%)<br>smallest %d, largest %d
# 5  "#glan": glancing blows; swings; %
Glancing blows <b>%d</b> of %d swings (%.1f%%)
# 6  crushing blows; swings; %
Crushing blows <b>%d</b> of %d swings (%.1f%%)
# 7  "#miss": misses; swings; %
Misses <b>%d</b> of %d swings (%.1f%%)
# 8  "#other": other misses (evades, immunes, reflects, ...); swings; %
Other misses <b>%d</b> of %d swings (%.1f%%)
# 9  "#parry": parries; swings; %
Parries <b>%d</b> of %d swings (%.1f%%)
# 10 "#dodge": dodges; swings; %
Dodges <b>%d</b> of %d swings (%.1f%%)
# 11 "absorb": absorbed damage
Absorbed <b>%d</b>
# 12 "bloc": blocked damage; per block; smallest; largest; % of the damage
Blocked <b>%d</b>, %.0f per block<br>smallest %d, largest %d<br>%.1f%% of the damage
# 13 "#bloc": blocks; swings; %; critical blocks; their % of the blocks
Blocks <b>%d</b> of %d swings (%.1f%%)<br>%d critical blocks (%.1f%%)
# 14 "resist": resisted damage; % of the damage
Resisted <b>%d</b> (%.1f%% of the damage)
# 15 "#dot": periodic ticks; all ticks; %; smallest; largest
Ticks <b>%d</b> of %d (%.1f%%)<br>smallest %d, largest %d
# 16 "#d.crit": critical ticks; all ticks; %; smallest; largest
Critical ticks <b>%d</b> of %d (%.1f%%)<br>smallest %d, largest %d
# 17 "d.avg": average tick; ticks that hit
Average tick <b>%d</b> over %d ticks
# 18 "#d.miss": missed ticks; all ticks; %
Missed ticks <b>%d</b> of %d (%.1f%%)
# 19 buffs "#": applied and refreshed; applied; refreshed
<b>%d</b> times<br>%d applied, %d refreshed
# 20 debuffs "#": applied and refreshed; applied; refreshed
<b>%d</b> times<br>%d applied, %d refreshed
# 21 "Total(e)": effective healing; its share of the total line in %; heals and ticks
Effective healing <b>%d</b> (%.1f%% of the total)<br>%d heals and ticks
# 22 "Total": healing; its share of the total line in %; heals and ticks
Healing <b>%d</b> (%.1f%% of the total)<br>%d heals and ticks
# 23 "#normal": normal heals; heals; %; smallest; largest
Normal heals <b>%d</b> of %d (%.1f%%)<br>smallest %d, largest %d
# 24 "Avg(e)": average effective heal; heals
Average effective heal <b>%d</b> over %d heals
# 25 "Avg": average heal; heals
Average heal <b>%d</b> over %d heals
# 26 "#crit": critical heals; heals; %; smallest; largest
Critical heals <b>%d</b> of %d (%.1f%%)<br>smallest %d, largest %d
# 27 "#hot": periodic heal ticks; all of them; %; smallest; largest
Heal ticks <b>%d</b> of %d (%.1f%%)<br>smallest %d, largest %d
# 28 "H.Avg(e)": effective healing per tick; ticks
Effective healing <b>%.0f</b> per tick over %d ticks
# 29 "H.Avg": healing per tick; ticks
Healing <b>%.0f</b> per tick over %d ticks
# 30 "#hcrit": critical heal ticks; all heal ticks; %; smallest; largest
Critical heal ticks <b>%d</b> of %d (%.1f%%)<br>smallest %d, largest %d
# 31 "Absorb": healing absorbed
Healing absorbed <b>%d</b>
# 32 "OH": overheal in %
Overheal <b>%d%%</b>
# 33 "Est.Abs": estimated absorbs not counted as healing
Estimated absorbs <b>%d</b>
# 34 "f.fire": damage on friendly units
Damage on friends <b>%d</b>
# 35 "vsNPC": healing on opponents
Healing on opponents <b>%d</b>
# 36 the name column: the line's name
<b>%s</b>
# 37 energize "#": energizes
<b>%d</b> energizes
# 38 energize per power type: the amount; the power type; per energize
<b>%d</b> %s (%.0f per energize)
# 39 others "#": uses
<b>%d</b> uses
# 40 "Cast": casts
<b>%d</b> casts
# 41 "Miss": missed uses
<b>%d</b> missed
# 42 "Interrupt": interrupts
<b>%d</b> interrupts
# 43 "Dispel": dispels
<b>%d</b> dispels
# 44 "invoc": summons
<b>%d</b> summons
