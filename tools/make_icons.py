#!/usr/bin/env python3
"""Draws the window's icon strips: icon_a.bmp, icon_b.bmp and ico32.bmp.

Each strip is one row of 16 x 16 icons in a 24-bit BMP. Pure white
(#FFFFFF) is the transparent colour, so icons never use it inside.
Shapes are drawn on a 4x finer grid and averaged, which smooths edges.

The order of each list below is the image index the program uses
(ui/IconIndex.h repeats it); add new icons at the end of a strip.

Usage: make_icons.py OUTDIR
Only the Python standard library is used; the output is byte-for-byte
reproducible.
"""

import math
import os
import struct
import sys

SIZE = 16
SUB = 4  # subpixels per pixel and axis
WHITE = (255, 255, 255)

# Palette: a few consistent colours for every strip.
INK = (40, 44, 52)
GREY = (128, 132, 140)
LIGHT = (214, 218, 224)
PAPER = (250, 250, 246)
RED = (206, 52, 48)
DARKRED = (140, 28, 28)
GREEN = (60, 170, 70)
DARKGREEN = (30, 110, 50)
BLUE = (52, 110, 206)
DARKBLUE = (28, 60, 140)
YELLOW = (246, 200, 40)
ORANGE = (238, 128, 34)
PURPLE = (150, 70, 200)
BROWN = (150, 100, 50)
TEAL = (40, 160, 170)
SILVER = (186, 196, 210)
GOLD = (210, 160, 40)


# ---------------------------------------------------------------- shapes


def _seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(qx * qx + qy * qy)


class Poly:
    def __init__(self, *pts):
        self.pts = pts
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def inside(self, x, y):
        c = False
        n = len(self.pts)
        for i in range(n):
            (ax, ay), (bx, by) = self.pts[i], self.pts[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                c = not c
        return c

    def edge(self, x, y):
        n = len(self.pts)
        return min(_seg_dist(x, y, *self.pts[i], *self.pts[(i + 1) % n]) for i in range(n))


def Rect(x0, y0, x1, y1):
    return Poly((x0, y0), (x1, y0), (x1, y1), (x0, y1))


class Ellipse:
    def __init__(self, cx, cy, rx, ry=None):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, rx if ry is None else ry
        self.box = (cx - rx, cy - self.ry, cx + rx, cy + self.ry)

    def _r(self, x, y):
        return math.hypot((x - self.cx) / self.rx, (y - self.cy) / self.ry)

    def inside(self, x, y):
        return self._r(x, y) <= 1.0

    def edge(self, x, y):
        return abs(self._r(x, y) - 1.0) * min(self.rx, self.ry)


class Line:
    """A straight stroke with round ends."""

    def __init__(self, x0, y0, x1, y1, width=1.5):
        self.a, self.b, self.w = (x0, y0), (x1, y1), width / 2
        self.box = (min(x0, x1) - self.w, min(y0, y1) - self.w,
                    max(x0, x1) + self.w, max(y0, y1) + self.w)

    def inside(self, x, y):
        return _seg_dist(x, y, *self.a, *self.b) <= self.w

    def edge(self, x, y):
        return self.w - _seg_dist(x, y, *self.a, *self.b)


class Arc:
    """A ring between two radii, from angle a0 to a1 (degrees, 0 = east, clockwise)."""

    def __init__(self, cx, cy, r, width, a0=0, a1=360):
        self.cx, self.cy, self.r, self.w, self.a0, self.a1 = cx, cy, r, width / 2, a0, a1
        self.box = (cx - r - self.w, cy - r - self.w, cx + r + self.w, cy + r + self.w)

    def inside(self, x, y):
        d = math.hypot(x - self.cx, y - self.cy)
        if abs(d - self.r) > self.w:
            return False
        a = math.degrees(math.atan2(y - self.cy, x - self.cx)) % 360
        return (self.a0 <= a <= self.a1) or (self.a0 <= a + 360 <= self.a1)

    def edge(self, x, y):
        return self.w - abs(math.hypot(x - self.cx, y - self.cy) - self.r)


class Icon:
    """One 16 x 16 icon drawn on a fine grid."""

    def __init__(self):
        n = SIZE * SUB
        self.px = [[WHITE] * n for _ in range(n)]

    def draw(self, shape, fill, outline=None, width=1.0):
        """Fills the shape; with an outline colour, its inner rim of `width` pixels."""
        x0, y0, x1, y1 = shape.box
        n = SIZE * SUB
        for sy in range(max(0, int(y0 * SUB) - 1), min(n, int(y1 * SUB) + 2)):
            y = (sy + 0.5) / SUB
            row = self.px[sy]
            for sx in range(max(0, int(x0 * SUB) - 1), min(n, int(x1 * SUB) + 2)):
                x = (sx + 0.5) / SUB
                if shape.inside(x, y):
                    row[sx] = outline if outline and shape.edge(x, y) < width else fill
        return self

    def pixels(self):
        out = []
        area = SUB * SUB
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                r = g = b = 0
                for sy in range(y * SUB, (y + 1) * SUB):
                    for c in self.px[sy][x * SUB:(x + 1) * SUB]:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                row.append((round(r / area), round(g / area), round(b / area)))
            out.append(row)
        return out


# ------------------------------------------------------- drawing helpers


def star(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Poly(*pts)


def regular(cx, cy, r, sides, turn=-90):
    return Poly(*[(cx + r * math.cos(math.radians(turn + i * 360 / sides)),
                   cy + r * math.sin(math.radians(turn + i * 360 / sides))) for i in range(sides)])


def arrow(i, x0, y0, x1, y1, colour, width=2.0, head=3.5):
    """A stroke from (x0, y0) with an arrow head at (x1, y1)."""
    a = math.atan2(y1 - y0, x1 - x0)
    bx, by = x1 - head * math.cos(a), y1 - head * math.sin(a)
    i.draw(Line(x0, y0, bx, by, width), colour)
    left = (bx + head * 0.7 * math.cos(a + math.pi / 2), by + head * 0.7 * math.sin(a + math.pi / 2))
    right = (bx + head * 0.7 * math.cos(a - math.pi / 2), by + head * 0.7 * math.sin(a - math.pi / 2))
    i.draw(Poly((x1, y1), left, right), colour)


def cross_out(i, colour=RED):
    i.draw(Line(3, 3, 13, 13, 2.2), colour)
    i.draw(Line(13, 3, 3, 13, 2.2), colour)


def small_cross(i, cx=12, cy=12, colour=RED):
    i.draw(Ellipse(cx, cy, 3.6), PAPER, colour, 0.9)
    i.draw(Line(cx - 1.6, cy - 1.6, cx + 1.6, cy + 1.6, 1.3), colour)
    i.draw(Line(cx + 1.6, cy - 1.6, cx - 1.6, cy + 1.6, 1.3), colour)


def heart(i, colour=RED, outline=DARKRED, s=1.0, ox=0, oy=0):
    i.draw(Ellipse(5.3 * s + ox, 6 * s + oy, 3.3 * s), colour, outline)
    i.draw(Ellipse(10.7 * s + ox, 6 * s + oy, 3.3 * s), colour, outline)
    i.draw(Poly((2.2 * s + ox, 7.2 * s + oy), (13.8 * s + ox, 7.2 * s + oy), (8 * s + ox, 14 * s + oy)),
           colour)
    i.draw(Line(2.3 * s + ox, 7.4 * s + oy, 8 * s + ox, 13.8 * s + oy, 1.2), outline)
    i.draw(Line(13.7 * s + ox, 7.4 * s + oy, 8 * s + ox, 13.8 * s + oy, 1.2), outline)
    i.draw(Rect(4.5 * s + ox, 5.5 * s + oy, 11.5 * s + ox, 8.5 * s + oy), colour)


def sword(i, blade=SILVER, hilt=BROWN):
    i.draw(Poly((13.5, 2.5), (14, 2), (13.5, 4.5), (6, 12), (4, 10), (11.5, 2.5)), blade, GREY, 0.8)
    i.draw(Line(3, 9, 7, 13, 1.8), GOLD)
    i.draw(Line(4.5, 11.5, 2, 14, 2), hilt)


def plus(i, colour=GREEN, outline=DARKGREEN, w=4.2):
    a, b = 8 - w / 2, 8 + w / 2
    i.draw(Poly((a, 2), (b, 2), (b, a), (14, a), (14, b), (b, b), (b, 14), (a, 14), (a, b), (2, b),
                (2, a), (a, a)), colour, outline)


def shield(i, colour=BLUE, outline=DARKBLUE):
    i.draw(Poly((8, 1.5), (14, 3.5), (13.5, 8.5), (8, 14.5), (2.5, 8.5), (2, 3.5)), colour, outline, 1.2)


def funnel(i, colour=BLUE, outline=DARKBLUE):
    i.draw(Poly((1.5, 2.5), (14.5, 2.5), (9.5, 8.5), (9.5, 13.5), (6.5, 14.5), (6.5, 8.5)), colour,
           outline)


def target(i, colour=RED):
    i.draw(Ellipse(8, 8, 6.5), PAPER, colour, 1.5)
    i.draw(Ellipse(8, 8, 2.5), colour)


def refresh(i, colour=GREEN):
    i.draw(Arc(8, 8, 5, 2, 200, 340), colour)
    i.draw(Arc(8, 8, 5, 2, 20, 160), colour)
    i.draw(Poly((12.5, 2.5), (14.5, 7.5), (9.5, 6)), colour)
    i.draw(Poly((3.5, 13.5), (1.5, 8.5), (6.5, 10)), colour)


def page(i):
    i.draw(Poly((3, 1.5), (10, 1.5), (13, 4.5), (13, 14.5), (3, 14.5)), PAPER, INK)


def curve(i, colour, points):
    for a, b in zip(points, points[1:]):
        i.draw(Line(*a, *b, 1.8), colour)


def rows(i, colour=GREY, highlight=None):
    for n, y in enumerate((4, 8, 12)):
        i.draw(Rect(2, y - 1, 14, y + 1), highlight if highlight == n else colour)


def detail(i, band):
    """A unit's detail view: a name bar and four curve bands, one highlighted."""
    i.draw(Rect(1.5, 1.5, 14.5, 14.5), PAPER, INK)
    i.draw(Rect(2.5, 2.5, 13.5, 4.5), BLUE)
    for n in range(4):
        y = 6 + n * 2.2
        i.draw(Rect(3.5, y, 12.5, y + 1.3), (ORANGE, RED, DARKRED, GREEN)[n] if n == band else LIGHT)


def eye(i):
    i.draw(Poly((1, 8), (4, 4.5), (8, 3.5), (12, 4.5), (15, 8), (12, 11.5), (8, 12.5), (4, 11.5)),
           PAPER, INK)
    i.draw(Ellipse(8, 8, 2.8), BLUE)
    i.draw(Ellipse(8, 8, 1.2), INK)


def clock(i):
    i.draw(Ellipse(8, 8, 6.5), PAPER, INK, 1.3)
    i.draw(Line(8, 8, 8, 4, 1.4), INK)
    i.draw(Line(8, 8, 11, 9.5, 1.4), INK)


def lock(i):
    i.draw(Arc(8, 6.5, 3.2, 1.8, 180, 360), GREY)
    i.draw(Rect(5, 6, 6.4, 7.5), GREY)
    i.draw(Rect(9.6, 6, 11, 7.5), GREY)
    i.draw(Rect(3, 7.5, 13, 14.5), GOLD, BROWN)
    i.draw(Ellipse(8, 10.5, 1.2), INK)


def folder(i, colour=GOLD, outline=BROWN):
    i.draw(Poly((1.5, 3), (6, 3), (7.5, 4.5), (14.5, 4.5), (14.5, 13.5), (1.5, 13.5)), colour, outline)
    i.draw(Rect(1.5, 6, 14.5, 6.8), outline)


def person(i, colour):
    i.draw(Ellipse(8, 4.8, 3), (240, 200, 160), BROWN, 0.8)
    i.draw(Poly((2.5, 15), (3.5, 10), (6, 8.3), (10, 8.3), (12.5, 10), (13.5, 15)), colour, INK, 0.8)


def bubble(i, colour=PAPER, outline=INK):
    i.draw(Ellipse(8, 7, 6.5, 4.8), colour, outline)
    i.draw(Poly((4, 10.5), (7, 11), (3, 14.5)), colour)
    i.draw(Line(4.2, 11, 3, 14.5, 1), outline)
    i.draw(Line(7, 11.6, 3, 14.5, 1), outline)


def bars(i, heights, colours):
    for n, (h, c) in enumerate(zip(heights, colours)):
        x = 2 + n * 3.2
        i.draw(Rect(x, 14 - h, x + 2.5, 14), c)
    i.draw(Rect(1, 14, 15, 15), INK)


# ------------------------------------------------------------- strip A
# Tool buttons of the main window, the graph, the statistics and the
# event list. Slots 12, 41-44 (detail modes) and 46-48 (focus types) are
# fixed by the program.


def a_open(i):
    folder(i)
    arrow(i, 8, 12, 8, 7.5, GREEN, 2.0, 3)


def a_save(i):
    i.draw(Rect(2, 2, 14, 14), BLUE, DARKBLUE)
    i.draw(Rect(4.5, 2.5, 11.5, 6.5), PAPER)
    i.draw(Rect(9, 3, 10.5, 6), INK)
    i.draw(Rect(4, 9, 12, 13.5), LIGHT)


def a_live(i):
    i.draw(Ellipse(8, 8, 2.3), RED)
    i.draw(Arc(8, 8, 4.8, 1.3, 140, 220), RED)
    i.draw(Arc(8, 8, 4.8, 1.3, 320, 400), RED)
    i.draw(Arc(8, 8, 7, 1.3, 145, 215), ORANGE)
    i.draw(Arc(8, 8, 7, 1.3, 325, 395), ORANGE)


def a_live_update(i):
    refresh(i, RED)
    i.draw(Ellipse(8, 8, 1.8), RED)


def a_options(i):
    i.draw(star(8, 8, 7, 5.2, 8, -90 + 22.5), GREY, INK, 0.8)
    i.draw(Ellipse(8, 8, 2.3), PAPER, INK, 0.8)


def a_log_index(i):
    page(i)
    for y in (5, 8, 11):
        i.draw(Rect(5, y, 6.5, y + 1.2), RED)
        i.draw(Rect(7.5, y, 11.5, y + 1.2), INK)


def a_clipboard(i):
    i.draw(Rect(3, 3, 13, 15), BROWN)
    i.draw(Rect(4.5, 5, 11.5, 13.5), PAPER)
    i.draw(Rect(6, 1.5, 10, 4.5), GREY, INK, 0.8)
    for y in (7, 9.5):
        i.draw(Rect(6, y, 10.5, y + 1), INK)


def a_curve_hp(i):
    heart(i)


def a_curve_dps(i):
    sword(i)


def a_curve_hps(i):
    plus(i)


def a_relative(i):
    i.draw(Ellipse(4.5, 4.5, 2.3), PAPER, INK, 1.1)
    i.draw(Ellipse(11.5, 11.5, 2.3), PAPER, INK, 1.1)
    i.draw(Line(12.5, 3, 3.5, 13, 1.6), INK)


def a_line_on_bg(i):
    i.draw(Rect(1.5, 1.5, 14.5, 14.5), LIGHT)
    for y in (5, 9, 13):
        i.draw(Rect(1.5, y - 0.4, 14.5, y + 0.4), GREY)
    curve(i, RED, [(2, 12), (5, 6), (8, 9), (11, 3), (14, 7)])


def a_overview(i):
    for n, y in enumerate((3, 7, 11)):
        i.draw(Rect(1.5, y, 5, y + 2.5), (BLUE, GREEN, RED)[n])
        i.draw(Rect(6, y, 14.5, y + 2.5), LIGHT)
        i.draw(Rect(6, y + 1, 6 + (8, 5, 7)[n], y + 2.5), GREY)


def a_marks(i):
    i.draw(star(8, 8.5, 7, 3), YELLOW, ORANGE, 0.9)


def a_stats_widget(i):
    bars(i, (5, 9, 12, 7), (BLUE, GREEN, RED, ORANGE))


def a_hide_events(i):
    eye(i)
    i.draw(Line(2, 14, 14, 2, 1.8), RED)


def a_filter_in_array(i):
    funnel(i)
    i.draw(Rect(11, 10, 15, 14.5), PAPER, INK, 0.8)
    curve(i, RED, [(11.5, 13.5), (13, 11), (14.5, 12.5)])


def raid_curve(i, colour, inward):
    i.draw(Rect(1.5, 13, 14.5, 14.5), INK)
    curve(i, colour, [(2, 12), (5, 8), (8, 10), (11, 5), (14, 7)])
    if inward:
        arrow(i, 13, 1.5, 8.5, 5, colour, 1.6, 2.8)
    else:
        arrow(i, 8.5, 5, 13, 1.5, colour, 1.6, 2.8)


def a_raid_dps_out(i):
    raid_curve(i, RED, False)


def a_raid_dps_in(i):
    raid_curve(i, DARKRED, True)


def a_raid_hps_out(i):
    raid_curve(i, GREEN, False)


def a_raid_eff_hps_out(i):
    raid_curve(i, DARKGREEN, False)
    i.draw(Rect(1.5, 1.5, 4.5, 4.5), DARKGREEN)


def a_focus_both(i):
    i.draw(Ellipse(5, 8, 3.8), PAPER, RED, 1.2)
    i.draw(Ellipse(11, 8, 3.8), PAPER, RED, 1.2)
    i.draw(Ellipse(5, 8, 1.3), RED)
    i.draw(Ellipse(11, 8, 1.3), RED)


def a_absorb(i):
    shield(i)
    i.draw(Rect(7.2, 4.5, 8.8, 11.5), PAPER)


def a_clear_selection(i):
    i.draw(Rect(2, 3, 14, 13), (220, 232, 250), BLUE)
    small_cross(i)


def a_reset_filter(i):
    funnel(i)
    small_cross(i)


def a_reset_focus(i):
    target(i)
    small_cross(i)


def a_previous(i):
    i.draw(Poly((11, 2), (11, 14), (3, 8)), BLUE, DARKBLUE)
    i.draw(Rect(12, 2, 14, 14), DARKBLUE)


def a_next(i):
    i.draw(Poly((5, 2), (5, 14), (13, 8)), BLUE, DARKBLUE)
    i.draw(Rect(2, 2, 4, 14), DARKBLUE)


def lens(i):
    i.draw(Line(10, 10, 14, 14, 2.8), BROWN)
    i.draw(Ellipse(6.5, 6.5, 5), (220, 236, 250), INK, 1.2)


def a_zoom_in(i):
    lens(i)
    i.draw(Rect(4, 5.8, 9, 7.2), INK)
    i.draw(Rect(5.8, 4, 7.2, 9), INK)


def a_zoom_out(i):
    lens(i)
    i.draw(Rect(4, 5.8, 9, 7.2), INK)


def a_stats_filter(i):
    funnel(i, GREEN, DARKGREEN)


def a_stats_unit_ref(i):
    target(i, BLUE)


def a_assign_aff(i):
    i.draw(Arc(5.5, 10.5, 3.2, 1.7), GREY)
    i.draw(Arc(10.5, 5.5, 3.2, 1.7), GREY)
    i.draw(Line(6.5, 9.5, 9.5, 6.5, 1.6), INK)


def a_merge_absorb(i):
    shield(i)
    i.draw(Rect(5, 7.2, 11, 8.8), PAPER)
    i.draw(Rect(7.2, 5, 8.8, 11), PAPER)


def a_no_enemy_heal(i):
    plus(i)
    i.draw(Line(2, 14, 14, 2, 1.8), RED)


def a_no_friend_damage(i):
    sword(i)
    i.draw(Line(2, 2, 14, 14, 1.8), RED)


def a_active_dps(i):
    clock(i)


def a_launch_stat(i):
    i.draw(Poly((4, 2), (14, 8), (4, 14)), GREEN, DARKGREEN, 1.2)


def a_column_fit(i):
    for x in (2, 7, 12):
        i.draw(Rect(x, 2, x + 1.2, 14), GREY)
    arrow(i, 5.5, 8, 1.5, 8, BLUE, 1.5, 2.6)
    arrow(i, 10.5, 8, 14.5, 8, BLUE, 1.5, 2.6)


def a_list_selection(i):
    rows(i, LIGHT)
    i.draw(Rect(5, 1.5, 6.2, 14.5), BLUE)
    i.draw(Rect(10, 1.5, 11.2, 14.5), BLUE)
    i.draw(Rect(6.2, 3, 10, 13), (200, 220, 250))


def a_auto_refresh(i):
    refresh(i, BLUE)
    i.draw(Ellipse(8, 8, 2), BLUE)


def a_detail_1(i):
    detail(i, 0)


def a_detail_2(i):
    detail(i, 1)


def a_detail_3(i):
    detail(i, 2)


def a_detail_4(i):
    detail(i, 3)


def a_security(i):
    lock(i)


def a_focus_source_dest(i):
    i.draw(Ellipse(3.5, 8, 2.3), RED)
    i.draw(Ellipse(12.5, 8, 2.3), RED)
    i.draw(Line(5.5, 8, 10.5, 8, 1.4), INK)


def a_focus_source(i):
    i.draw(Ellipse(3.5, 8, 2.5), RED)
    i.draw(Ellipse(12.5, 8, 2.3), LIGHT, GREY, 0.8)
    arrow(i, 6, 8, 10.5, 8, INK, 1.4, 3)


def a_focus_dest(i):
    i.draw(Ellipse(3.5, 8, 2.3), LIGHT, GREY, 0.8)
    i.draw(Ellipse(12.5, 8, 2.5), RED)
    arrow(i, 5.5, 8, 10, 8, INK, 1.4, 3)


def a_list_refresh(i):
    refresh(i, GREEN)


def a_compare(i):
    i.draw(Rect(1.5, 13, 14.5, 14.5), INK)
    curve(i, RED, [(2, 11), (6, 5), (10, 8), (14, 3)])
    curve(i, BLUE, [(2, 12), (6, 9), (10, 11), (14, 6)])


def a_chat(i):
    bubble(i)
    for x in (5, 8, 11):
        i.draw(Ellipse(x, 7, 1), INK)


def a_transcriptor(i):
    page(i)
    i.draw(Rect(5, 5, 11, 6.2), BLUE)
    i.draw(Rect(5, 8, 11, 9.2), INK)
    i.draw(Rect(5, 11, 9, 12.2), INK)


def a_exit(i):
    i.draw(Rect(2, 1.5, 9, 14.5), BROWN, INK, 0.8)
    i.draw(Ellipse(7.3, 8, 0.8), GOLD)
    arrow(i, 8, 8, 15, 8, RED, 1.8, 3.2)


STRIP_A = [
    a_open, a_save, a_live, a_live_update, a_options, a_log_index, a_clipboard,        # 0-6
    a_curve_hp, a_curve_dps, a_curve_hps, a_relative, a_line_on_bg,                   # 7-11
    a_overview, a_marks, a_stats_widget, a_hide_events, a_filter_in_array,           # 12-16
    a_raid_dps_out, a_raid_dps_in, a_raid_hps_out, a_raid_eff_hps_out,               # 17-20
    a_focus_both, a_absorb, a_clear_selection, a_reset_filter, a_reset_focus,        # 21-25
    a_previous, a_next, a_zoom_in, a_zoom_out,                                       # 26-29
    a_stats_filter, a_stats_unit_ref, a_assign_aff, a_merge_absorb,                  # 30-33
    a_no_enemy_heal, a_no_friend_damage, a_active_dps, a_launch_stat, a_column_fit,  # 34-38
    a_list_selection, a_auto_refresh,                                                # 39-40
    a_detail_1, a_detail_2, a_detail_3, a_detail_4,                                  # 41-44
    a_security,                                                                      # 45
    a_focus_source_dest, a_focus_source, a_focus_dest,                               # 46-48
    a_list_refresh, a_compare, a_chat, a_transcriptor, a_exit,                       # 49-53
]

# ------------------------------------------------------------- strip B
# Trees, lists and tab pages.


def b_player(i):
    person(i, BLUE)


def b_pet(i):
    i.draw(Ellipse(8, 10, 5, 3.8), BROWN, INK, 0.8)
    for x, y in ((3.5, 5), (6.5, 3), (9.5, 3), (12.5, 5)):
        i.draw(Ellipse(x, y, 1.7), BROWN, INK, 0.7)


def b_npc(i):
    person(i, RED)


def b_object(i):
    i.draw(Poly((8, 1.5), (14, 4.5), (14, 11.5), (8, 14.5), (2, 11.5), (2, 4.5)), GOLD, BROWN)
    i.draw(Line(2.5, 4.8, 8, 7.6, 1), BROWN)
    i.draw(Line(13.5, 4.8, 8, 7.6, 1), BROWN)
    i.draw(Line(8, 7.6, 8, 14, 1), BROWN)


def b_group(i):
    folder(i, (236, 210, 130), BROWN)


def b_boss(i):
    i.draw(Poly((1.5, 12.5), (1.5, 4), (5, 8), (8, 2.5), (11, 8), (14.5, 4), (14.5, 12.5)), GOLD,
           BROWN)
    i.draw(Rect(1.5, 12.5, 14.5, 14.5), BROWN)


def b_kill(i):
    i.draw(Poly((1.5, 8.5), (4, 6), (6.5, 8.5), (12.5, 2.5), (15, 5), (6.5, 13.5)), GREEN, DARKGREEN)


def b_wipe(i):
    cross_out(i)


def b_spell(i):
    i.draw(Rect(2, 2, 14, 14), PURPLE, INK, 0.8)
    i.draw(star(8, 8, 5, 2, 4, -90), YELLOW)


def b_event(i):
    i.draw(Poly((9.5, 1), (3, 9), (7.5, 9), (6, 15), (13, 6.5), (8.5, 6.5), (10.5, 1)), YELLOW, ORANGE)


def b_tag(i):
    i.draw(Poly((1.5, 8), (6, 3), (14.5, 3), (14.5, 13), (6, 13)), ORANGE, BROWN)
    i.draw(Ellipse(6.5, 8, 1.3), PAPER)


def b_filter(i):
    funnel(i)


def b_chat(i):
    bubble(i, (230, 240, 255), DARKBLUE)


def b_error(i):
    i.draw(Ellipse(8, 8, 7), RED, DARKRED)
    i.draw(Rect(6.9, 3.5, 9.1, 9.5), PAPER)
    i.draw(Ellipse(8, 11.8, 1.3), PAPER)


def b_home(i):
    i.draw(Poly((8, 1.5), (15, 8), (1, 8)), RED, DARKRED)
    i.draw(Rect(3, 8, 13, 14.5), PAPER, INK)
    i.draw(Rect(6.5, 10, 9.5, 14.5), BROWN)


def b_graphic(i):
    i.draw(Rect(1.5, 1.5, 14.5, 14.5), PAPER, INK)
    curve(i, RED, [(3, 11), (6, 6), (9, 9), (13, 3)])
    curve(i, GREEN, [(3, 13), (7, 10), (10, 12), (13, 8)])


def b_list(i):
    i.draw(Rect(1.5, 1.5, 14.5, 14.5), PAPER, INK)
    for y in (4, 7, 10):
        i.draw(Rect(3, y, 13, y + 1.4), GREY)
    i.draw(Rect(3, 4, 13, 5.4), BLUE)


def b_stats(i):
    bars(i, (6, 11, 8, 13), (BLUE, GREEN, ORANGE, RED))


def b_dispel(i):
    i.draw(Ellipse(8, 8, 6.5), PURPLE, INK)
    i.draw(star(8, 8, 5, 1.8, 4, -45), PAPER)


def b_log_stats(i):
    page(i)
    for n, y in enumerate((5, 7.5, 10)):
        i.draw(Rect(5, y, 11 - n, y + 1.2), INK)


def b_compare(i):
    a_compare(i)


def b_warning(i):
    i.draw(Poly((8, 1.5), (15, 14.5), (1, 14.5)), YELLOW, BROWN)
    i.draw(Rect(7.2, 5.5, 8.8, 10.5), INK)
    i.draw(Ellipse(8, 12.5, 1), INK)


def b_watch(i):
    eye(i)


def b_blacklist(i):
    bubble(i)
    i.draw(Line(3, 13, 13, 2, 1.6), RED)


STRIP_B = [
    b_player, b_pet, b_npc, b_object, b_group,                      # 0-4
    b_boss, b_kill, b_wipe, b_spell, b_event, b_tag, b_filter,      # 5-11
    b_chat, b_error, b_home, b_graphic, b_list, b_stats, b_dispel,  # 12-18
    b_log_stats, b_compare, b_warning, b_watch, b_blacklist,        # 19-23
]

# ------------------------------------------------------------- ico32
# The eight raid target marks 0-7, in the order of the game's icons 1 to 8,
# then the role marks 8-10 (tank, healer, damage dealer).


def m_tank(i):
    shield(i, (90, 130, 210), DARKBLUE)


def m_healer(i):
    plus(i, GREEN, DARKGREEN, 4.6)


def m_damage(i):
    sword(i, (230, 230, 236), DARKRED)


def m_star(i):
    i.draw(star(8, 8.5, 7.2, 3.2), YELLOW, ORANGE, 0.9)


def m_circle(i):
    i.draw(Ellipse(8, 8, 6.5), ORANGE, (170, 80, 10), 1.1)


def m_diamond(i):
    i.draw(Poly((8, 1), (13.5, 8), (8, 15), (2.5, 8)), PURPLE, (90, 30, 130), 1.1)


def m_triangle(i):
    i.draw(Poly((8, 1.5), (14.5, 14), (1.5, 14)), GREEN, DARKGREEN, 1.1)


def m_moon(i):
    i.draw(Ellipse(8, 8, 6.5), SILVER, GREY, 1.0)
    i.draw(Ellipse(10.5, 6, 5), WHITE)


def m_square(i):
    i.draw(Rect(2.5, 2.5, 13.5, 13.5), BLUE, DARKBLUE, 1.1)


def m_cross(i):
    i.draw(Line(3, 3, 13, 13, 3.4), RED)
    i.draw(Line(13, 3, 3, 13, 3.4), RED)


def m_skull(i):
    i.draw(Ellipse(8, 7, 6, 5.5), (240, 236, 226), INK, 0.9)
    i.draw(Rect(5, 11, 11, 14.5), (240, 236, 226), INK, 0.9)
    i.draw(Ellipse(5.7, 7, 1.7), INK)
    i.draw(Ellipse(10.3, 7, 1.7), INK)
    i.draw(Rect(7.4, 12, 8.6, 14.5), INK)


STRIP_ICO32 = [
    m_star, m_circle, m_diamond, m_triangle, m_moon, m_square, m_cross, m_skull,
    m_tank, m_healer, m_damage,
]

# ------------------------------------------------------------- output


def render(strip):
    width = SIZE * len(strip)
    canvas = [[WHITE] * width for _ in range(SIZE)]
    for n, paint in enumerate(strip):
        icon = Icon()
        paint(icon)
        for y, row in enumerate(icon.pixels()):
            canvas[y][n * SIZE:(n + 1) * SIZE] = row
    return canvas


def write_bmp(path, canvas):
    """24-bit uncompressed BMP, rows bottom-up and padded to 4 bytes."""
    height, width = len(canvas), len(canvas[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(canvas):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        body += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(header + info + body)
    os.replace(tmp, path)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 1
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    for name, strip in (("icon_a.bmp", STRIP_A), ("icon_b.bmp", STRIP_B), ("ico32.bmp", STRIP_ICO32)):
        write_bmp(os.path.join(out, name), render(strip))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
