# hint.tpl: the hint of an event on the graph and in the event list, in the
# hint markup (see README, "Templates"). Loaded as one text: the lines that
# do not start with "#" run together without separator, so each line ends
# with its own <br>. The graph puts up to five events in one hint, with
# "<bl size=5><bl size=10 dummy=false>" (a gap and a rule) between two.
# Colours are decimal numbers 0x00BBGGRR; 8421504 is grey.
#
# Placeholders (between two "%", any letter case):
#   %EVENT_TYPE%         the event kind, " (False Death)" after a feign death
#   %EVENT_TIME%         hh:mm:ss.cc, or the signed time since the selection start
#   %EVENT_SOURCENAME%   the source with its owner, "Nil" for none
#   %EVENT_DESTNAME%     the destination with its owner
#   %EVENT_SOURCETYPE%   Nil, Player, Pet, Npc or Object; %EVENT_DESTTYPE% likewise
#   %EVENT_SOURCEGUID%   low 32 bits of the GUID, 8 hexadecimal digits; %EVENT_DESTGUID%
#   %EVENT_SOURCEMOBID%  the NPC id, at least 5 digits; %EVENT_DESTMOBID%
#   %SPELL_NAME%         the spell, " -> " the dispelled, stolen or interrupted one,
#                        then its schools in their colours
#   %EVENT_SPELLID%      the spell's slot
#   %SPELL_AMOUNT%       the amount, " (" the amount drained ")" for drains
#   %EVENT_SPECIAL%      power type, CRIT / GLANCE / CRUSH, the miss type, BUFF or
#                        DEBUFF, absorbed, lost and estimated absorbs, blocked,
#                        resisted, overheal (OH) and overkill (OD)
#   %EVENT_ID%           always empty
<body side=5 foot=2 top=3>
<b>%EVENT_TYPE%</b> <font color=8421504>%EVENT_TIME%</font><br>
%EVENT_SOURCENAME% <font color=8421504>&gt;</font> %EVENT_DESTNAME%<br>
%SPELL_NAME% <b>%SPELL_AMOUNT%</b> <font color=8421504>%EVENT_SPECIAL%</font><br>
