# Html_Template_Index.tpl: the statistics page of the unit panel, HTML for
# the page viewer. Loaded as an item list: every line is an item, and the
# items are joined with line breaks when the page is shown.
#   {GLOBAL_STATS}   (an item alone) Html_Stats_Template.tpl for the unit
#   {FILTER}         (an item alone) the active default filter, with links
#   %UNIT_COLOR%     the colour of the unit's class, "#2459FF"
#   %UNIT_NAME%      the unit with its owner
#   %MENU0% .. %MENU9%  the links of the ten panel modes (see Html_Template_Menu.tpl)
# A line starting with "[[" opens a block that runs to a line "]]": its
# lines become one item, which starts with the unit's class colour (the
# block below ends the colour attribute the line before it opens).
<table width="100%" cellspacing=0 cellpadding=2><tr><td width=6 bgcolor=
[[unit
>&nbsp;</td><td><b>%UNIT_NAME%</b></td></tr></table>
]]
{GLOBAL_STATS}
<hr>
{FILTER}
