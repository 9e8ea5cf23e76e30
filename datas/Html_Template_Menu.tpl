# Html_Template_Menu.tpl: the menu above the unit panel's table, HTML for
# the menu viewer. Loaded as an item list (each line an item, joined with
# line breaks). %MENU0% .. %MENU9% are the links of the ten panel modes,
# the current one in bold: 0 Damage Done, 1 Damage taken, 2 Healing Done,
# 3 Healing Taken, 4 Buff Casted, 5 Buff Received, 6 DeBuff Casted,
# 7 DeBuff Received, 8 PowerGains, 9 Others. %UNIT_COLOR%, %UNIT_NAME%,
# {GLOBAL_STATS} and {FILTER} work here too.
%MENU0% | %MENU2% | %MENU4% | %MENU6% | %MENU8%<br>%MENU1% | %MENU3% | %MENU5% | %MENU7% | %MENU9%
