# Html_Stats_Template.tpl: the "{GLOBAL_STATS}" item of the statistics page
# (Html_Template_Index.tpl), HTML for the page viewer. Loaded as one text:
# the lines run together without separator. The placeholders are those of
# hintstats.tpl:
#   %STATS_UNITNAME% %STATS_DPS_OUT% %STATS_DPS_OUT_PERCENT% %STATS_DPS_IN%
#   %STATS_DPS_IN_PERCENT% %STATS_HPS_OUT% %STATS_HPS_OUT_PERCENT%
#   %STATS_EFFHPS_OUT% %STATS_EFFHPS_OUT_PERCENT% %STATS_HPS_IN%
#   %STATS_HPS_IN_PERCENT% %STATS_OH_PERCENT% %STATS_ACTIVITY% %STATS_TOTALDPS%
#   %STATS_ACTIVEDPS% %STATS_TOTALHPS% %STATS_ACTIVEHPS% %STATS_TOTALEHPS%
#   %STATS_ACTIVEEHPS%
<b>Damage done</b> %STATS_DPS_OUT% %STATS_DPS_OUT_PERCENT%<br>
&nbsp;&nbsp;%STATS_TOTALDPS% dps, %STATS_ACTIVEDPS% active<br>
<b>Healing done</b> %STATS_HPS_OUT% %STATS_HPS_OUT_PERCENT%<br>
&nbsp;&nbsp;effective %STATS_EFFHPS_OUT% %STATS_EFFHPS_OUT_PERCENT%<br>
&nbsp;&nbsp;overheal %STATS_OH_PERCENT%<br>
&nbsp;&nbsp;%STATS_TOTALHPS% hps, %STATS_ACTIVEHPS% active<br>
<b>Damage taken</b> %STATS_DPS_IN% %STATS_DPS_IN_PERCENT%<br>
<b>Healing taken</b> %STATS_HPS_IN% %STATS_HPS_IN_PERCENT%<br>
<b>Activity</b> %STATS_ACTIVITY%
