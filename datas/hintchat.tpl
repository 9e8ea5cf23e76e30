# hintchat.tpl: the hint of the chat lines under the mouse on the graph, in
# the hint markup. Loaded as one text (lines run together).
#
# Placeholder:
#   %CHATLINES%   the chat lines, each "hh:mm:ss: text<br>"
# Without chat lines there is no hint at all.
<body side=5 foot=3 top=3 smax=400>
<b>Chat</b><br>
<bl size=5 dummy=false>
%CHATLINES%
