"""Writers of the three files: the combat log (streamed in chunks, CR LF,
the last line without its line end), the chat log and the Transcriptor
saved-variables file. Times are milliseconds since midnight of the first
day of the log."""

import datetime
import os
import re

MS3 = ["%03d" % i for i in range(1000)]
DAY_MS = 86400000


class AtomicFile:
    """A file written under a temporary name and renamed over the target
    when complete, so a reader never sees half a file."""

    def __init__(self, path, mode, **kw):
        self.path = path
        self.tmp = "%s.%d.tmp" % (path, os.getpid())
        self.f = open(self.tmp, mode, **kw)
        self.write = self.f.write

    def close(self):
        self.f.close()
        os.replace(self.tmp, self.path)


class Clock:
    """Turns a time into the "M/D HH:MM:SS.mmm" stamp the client writes."""

    def __init__(self, first_day):
        self.first_day = first_day
        self._sec = -1
        self._prefix = ""

    def date_of(self, t):
        return self.first_day + datetime.timedelta(days=t // DAY_MS)

    def stamp(self, t):
        sec = t // 1000
        if sec != self._sec:
            self._sec = sec
            day = self.date_of(t)
            s = sec % 86400
            self._prefix = "%d/%d %02d:%02d:%02d." % (day.month, day.day, s // 3600, s // 60 % 60, s % 60)
        return self._prefix + MS3[t - sec * 1000]


class LogWriter:
    """The combat log. `full` turns true once `limit` bytes are written."""

    def __init__(self, path, clock, limit=None):
        self.f = AtomicFile(path, "wb")
        self.clock = clock
        self.limit = limit
        self.chunk = 2048 if not limit or limit > 64 << 20 else 256
        self.buf = []
        self.written = 0
        self.lines = 0
        self.full = False
        self.last_t = 0
        self.tap = None  # called with every line while a Transcriptor session records

    def line(self, t, body):
        self.buf.append(self.clock.stamp(t) + "  " + body)
        self.last_t = t
        if self.tap is not None:
            self.tap(t, body)
        if len(self.buf) >= self.chunk:
            self._flush()

    def raw(self, text):
        """A line written as given (the deliberate faults)."""
        self.buf.append(text)

    def _flush(self):
        # The newest line stays behind so that close() can write it without CR LF.
        keep = self.buf.pop()
        data = ("\r\n".join(self.buf) + "\r\n").encode("utf-8")
        self.lines += len(self.buf)
        self.buf = [keep]
        self.f.write(data)
        self.written += len(data)
        if self.limit and self.written >= self.limit:
            self.full = True

    def close(self):
        if self.buf:
            data = "\r\n".join(self.buf).encode("utf-8")
            self.f.write(data)
            self.written += len(data)
            self.lines += len(self.buf)
        self.buf = []
        self.f.close()


class ChatLog:
    """Chat lines, gathered in any order and written sorted by time."""

    def __init__(self, clock):
        self.clock = clock
        self.lines = []

    def add(self, t, text):
        self.lines.append((t, len(self.lines), text))

    def write(self, path, last_t):
        self.lines.sort()
        out = [self.clock.stamp(t) + "  " + text for t, _, text in self.lines if t <= last_t]
        f = AtomicFile(path, "wb")
        f.write(("\r\n".join(out) + "\r\n").encode("utf-8"))
        f.close()


def split_fields(body):
    """Cuts a combat-log line body at commas outside double quotes."""
    fields = []
    for part in body.split(","):
        if fields and fields[-1].count('"') % 2:
            fields[-1] += "," + part
        else:
            fields.append(part)
    return fields


SHORT_HEX = re.compile(r"(?<=#)0x([0-9a-f]{1,8})(?=#|$)")  # flags and schools; GUIDs are longer


def _decimal(m):
    return str(int(m.group(1), 16))


def lua_quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Transcriptor:
    """A TranscriptDB saved-variables file of a 4.0-era build: one log per
    boss pull, combat events in `total` tagged [CLEU] with '#' between the
    fields of the layout without raid flags, yells also in MONSTER_YELL."""

    def __init__(self, path, fmt42):
        self.f = AtomicFile(path, "w", encoding="utf-8", newline="\n") if path else None
        self.fmt42 = fmt42
        self.start = None
        self.count = 0
        self.sections = {}
        if self.f:
            self.f.write("\nTranscriptDB = {\n\t[\"ignoredEvents\"] = {\n\t},\n")

    def open_session(self, t, clock_text, zone, subzone, difficulty):
        if not self.f:
            return
        name = "[%s] - %s/%s/%s@1/%d (r%d)" % (clock_text, zone, zone, subzone, difficulty, 7843)
        self.f.write("\t%s = {\n\t\t[\"total\"] = {\n" % lua_quote(name).join("[]"))
        self.start, self.count, self.sections = t, 0, {}

    def _total(self, t, tag, payload):
        self.count += 1
        text = "<%.1f> [%s] %s" % ((t - self.start) / 1000.0, tag, payload)
        self.f.write("\t\t\t%s, -- [%d]\n" % (lua_quote(text), self.count))

    def _section(self, key, t, payload):
        self.sections.setdefault(key, []).append("<%.1f> %s" % ((t - self.start) / 1000.0, payload))

    def combat(self, t, body):
        """The line as Transcriptor's tostring() and '#' join write it: names
        unquoted, numbers in decimal, no raid flags."""
        # Only a quoted name can hold a comma, and such names write ", ".
        fields = split_fields(body) if ", " in body else body.split(",")
        if self.fmt42:
            del fields[8]  # destination raid flags
            del fields[4]  # source raid flags
        payload = SHORT_HEX.sub(_decimal, "#".join(fields).replace('"', ""))
        self._total(t, "CLEU", payload)

    def event(self, t, key, payload):
        """A non-combat event: written to `total` with its tag and to its section."""
        if self.start is None:
            return
        self._total(t, key, payload)
        self._section(key, t, payload)

    def yell(self, t, sender, text):
        self.event(t, "MONSTER_YELL", "CHAT_MSG_MONSTER_YELL#%s#%s#Universal##%s##0#0##0#%d#nil"
                   % (text, sender, sender, 1000 + self.count))

    def close_session(self):
        if self.start is None:
            return
        self.f.write("\t\t},\n")
        for key, lines in self.sections.items():
            self.f.write("\t\t[%s] = {\n" % lua_quote(key))
            for i, text in enumerate(lines, 1):
                self.f.write("\t\t\t%s, -- [%d]\n" % (lua_quote(text), i))
            self.f.write("\t\t},\n")
        self.f.write("\t},\n")
        self.start = None

    def close(self):
        if self.f:
            self.close_session()
            self.f.write("}\n")
            self.f.close()
