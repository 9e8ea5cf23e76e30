# hintstats.tpl: the hint of a unit row of the statistics tree, in the hint
# markup. Loaded as one text (lines run together; each ends with its <br>).
# The row's view picks the numbers: mode 1 the unit alone, mode 2 its row
# with the units merged into it and, with "assign affiliates", its pets.
#
# Placeholders (between two "%", any letter case):
#   %STATS_UNITNAME%     the unit with its owner; " (+pets)" in mode 2 when pets count
#   %STATS_DPS_OUT%      damage done            %STATS_DPS_OUT_PERCENT%    its share of the group
#   %STATS_DPS_IN%       damage taken           %STATS_DPS_IN_PERCENT%
#   %STATS_HPS_OUT%      healing done (raw)     %STATS_HPS_OUT_PERCENT%
#   %STATS_EFFHPS_OUT%   effective healing done %STATS_EFFHPS_OUT_PERCENT%
#   %STATS_HPS_IN%       healing taken          %STATS_HPS_IN_PERCENT%
#   %STATS_OH_PERCENT%   overheal of the healing done
#   %STATS_ACTIVITY%     active time of the combat time
#   %STATS_TOTALDPS% %STATS_ACTIVEDPS%      damage per second of combat / of activity
#   %STATS_TOTALHPS% %STATS_ACTIVEHPS%      healing per second
#   %STATS_TOTALEHPS% %STATS_ACTIVEEHPS%    effective healing per second
# Shares and overheal are "12.3%", and empty for units that are not players.
<body side=5 foot=3 top=3>
<b>%STATS_UNITNAME%</b><br>
<bl size=5 dummy=false>
Damage done <b>%STATS_DPS_OUT%</b> %STATS_DPS_OUT_PERCENT%<br>
<ind left=12><font color=8421504>%STATS_TOTALDPS% dps, %STATS_ACTIVEDPS% while active</font><br>
<ind left=0>Healing done <b>%STATS_HPS_OUT%</b> %STATS_HPS_OUT_PERCENT%<br>
<ind left=12><font color=8421504>effective %STATS_EFFHPS_OUT% %STATS_EFFHPS_OUT_PERCENT%, overheal %STATS_OH_PERCENT%</font><br>
<font color=8421504>%STATS_TOTALHPS% hps, %STATS_ACTIVEHPS% while active</font><br>
<ind left=0>Damage taken <b>%STATS_DPS_IN%</b> %STATS_DPS_IN_PERCENT%<br>
Healing taken <b>%STATS_HPS_IN%</b> %STATS_HPS_IN_PERCENT%<br>
Activity <b>%STATS_ACTIVITY%</b><br>
