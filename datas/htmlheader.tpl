<style type="text/css">
body { font-family: Arial; font-size: 9pt; }
a { color: #1F4E8C; text-decoration: none; }
#MENU { background-color: #E4E8EE; }
#list { margin-right: 12px; }
#head { color: #1F3B66; font-weight: bold; margin-top: 8px; }
#comment { color: #4A4A4A; font-style: italic; }
#players { color: #6E6E6E; font-size: 8pt; }
span.MENU { font-weight: bold; }
.RAID { color: #7A5C2E; font-weight: bold; }
.DOWN { color: #1E7B1E; }
.WIPE { color: #B22222; }
.HIGH { background-color: #FFF0A0; }
.HM { color: #C0392B; font-weight: bold; }
span[class="25"] { color: #2C5AA0; font-weight: bold; }
</style>
