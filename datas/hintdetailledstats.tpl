# hintdetailledstats.tpl: the hint of a cell of the unit statistics panel,
# in the hint markup. Loaded as one text (lines run together).
#
# Placeholders:
#   %NAME%      the cell's line: the spell (with "[pet] " before a pet's), or "Total"
#   %CONTENT%   the cell's line of hintDetailledStatsContent.tpl, formatted
<body side=5 foot=3 top=3>
<b>%NAME%</b><br>
<bl size=5 dummy=false>
%CONTENT%
