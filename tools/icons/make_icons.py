#!/usr/bin/env python3
"""Writes the shell's icon set: resources/ui/shell/Classic/Images/**.svg and images.qrc, and
the few marks that live beside the QML using them (1D components, door screen, 1D lighting panel,
meeting-room equipment).

Every icon is a small stroked or filled glyph on a 60 x 60 view box (the DALI selector is two
cells wide). Recolourable parts are drawn in the artwork colours that the image provider
replaces, so the output must stay byte-for-byte stable: run this script after changing a glyph
and commit what it writes. Standard library only.

    tools/icons/make_icons.py            write the icons and the resource list
    tools/icons/make_icons.py --check    exit 1 when the committed files differ
"""

import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import generated_files  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "resources", "ui", "shell")
IMAGES = os.path.join(OUT, "Classic", "Images")

# Artwork colours (the provider's palette values).
SYS1 = "#111213"
SYS3 = "#F1F2F3"
COMMON = "#EEEEEE"
WHITE = "#FFFFFF"
ORANGE = "#FF7300"
LIGHTING = "#FFD700"
ACCESS = "#AFDD36"
MULTIROOM = "#25B182"
WATER = "#5EC5EA"
CLIMATE = "#9AAEFF"
HANDLING = "#FF86AC"
ALARM = "#FF5A5A"
MECHANIC = "#77DD77"
COWORKING = "#25B182"
AIR = "#9AAEFF"
SHADING = "#77DD77"


def num(v):
    v = round(v, 2)
    if v == int(v):
        return str(int(v))
    return ("%.2f" % v).rstrip("0")


# ---------------------------------------------------------------- primitives

def stroke(d, c, w=4):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round" stroke-linejoin="round"/>' % (d, c, num(w)))


def fill(d, c):
    return '<path d="%s" fill="%s"/>' % (d, c)


def circle(cx, cy, r, c, w=4):
    return ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>'
            % (num(cx), num(cy), num(r), c, num(w)))


def disc(cx, cy, r, c):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (num(cx), num(cy), num(r), c)


def box(x, y, w, h, c, sw=4, rx=0):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="%s" '
            'stroke-width="%s"/>' % (num(x), num(y), num(w), num(h), num(rx), c, num(sw)))


def block(x, y, w, h, c, rx=0):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>'
            % (num(x), num(y), num(w), num(h), num(rx), c))


def poly(points):
    return "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)


def arc_path(cx, cy, r, a0, a1):
    """An arc from angle a0 to a1 (degrees, clockwise on screen, 0 = right)."""
    x0 = cx + r * math.cos(math.radians(a0))
    y0 = cy + r * math.sin(math.radians(a0))
    x1 = cx + r * math.cos(math.radians(a1))
    y1 = cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (num(x0), num(y0), num(r), num(r), large, num(x1), num(y1))


def transform_path(d, k, dx, dy):
    """Scales and moves a path made of absolute M, L, Q, C and Z commands."""
    out = []
    for cmd, args in re.findall(r"([MLQCZ])([^MLQCZ]*)", d):
        vals = [float(v) for v in args.replace(",", " ").split()]
        pts = []
        for i in range(0, len(vals), 2):
            pts.append("%s %s" % (num(vals[i] * k + dx), num(vals[i + 1] * k + dy)))
        out.append(cmd + " ".join(pts))
    return " ".join(out)


# Stroke letters on a 10 x 14 cell.
LETTERS = {
    "A": "M0 14 L5 0 L10 14 M2 9 L8 9",
    "D": "M0 0 L0 14 L4 14 Q10 14 10 7 Q10 0 4 0 Z",
    "K": "M0 0 L0 14 M10 0 L0 8 M3 6 L10 14",
    "M": "M0 14 L0 0 L5 8 L10 0 L10 14",
    "V": "M0 0 L5 14 L10 0",
    "?": "M1 4 Q1 0 5 0 Q9 0 9 4 Q9 7 5 8 L5 10 M5 13.6 L5 14",
}

# Seven segments of a digit on a 10 x 14 cell: a top, b top right, c bottom right, d bottom,
# e bottom left, f top left, g middle.
SEGMENTS = {
    "a": ((0, 0), (10, 0)), "b": ((10, 0), (10, 7)), "c": ((10, 7), (10, 14)),
    "d": ((0, 14), (10, 14)), "e": ((0, 7), (0, 14)), "f": ((0, 0), (0, 7)),
    "g": ((0, 7), (10, 7)),
}
DIGITS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def text(s, x, y, h, c, w=4):
    """Stroked characters of height h with their top left at (x, y)."""
    k = h / 14.0
    parts = []
    for ch in s:
        if ch in DIGITS:
            segs = [SEGMENTS[n] for n in DIGITS[ch]]
            # A lone upright sits in the middle of its cell, not at its right edge.
            shift = -5 if ch == "1" else 0
            d = " ".join(poly([(x + (px + shift) * k, y + py * k) for px, py in seg]) for seg in segs)
        else:
            d = transform_path(LETTERS[ch], k, x, y)
        parts.append(stroke(d, c, w))
        x += 15 * k
    return "".join(parts)


def text_width(s, h):
    return (15 * len(s) - 5) * h / 14.0


def centred_text(s, h, c, w=4, cy=30, cx=30):
    return text(s, cx - text_width(s, h) / 2, cy - h / 2, h, c, w)


# ---------------------------------------------------------------- glyphs

def chevron(direction, c, size=12, w=5, cx=30, cy=30):
    s = size
    pts = {
        "left": [(cx + s / 2, cy - s), (cx - s / 2, cy), (cx + s / 2, cy + s)],
        "right": [(cx - s / 2, cy - s), (cx + s / 2, cy), (cx - s / 2, cy + s)],
        "up": [(cx - s, cy + s / 2), (cx, cy - s / 2), (cx + s, cy + s / 2)],
        "down": [(cx - s, cy - s / 2), (cx, cy + s / 2), (cx + s, cy - s / 2)],
    }[direction]
    return stroke(poly(pts), c, w)


def arrow(direction, c, w=4, length=32, cx=30, cy=30):
    h = length / 2
    a = 9
    if direction == "left":
        d = "%s %s" % (poly([(cx + h, cy), (cx - h, cy)]), poly([(cx - h + a, cy - a), (cx - h, cy), (cx - h + a, cy + a)]))
    elif direction == "right":
        d = "%s %s" % (poly([(cx - h, cy), (cx + h, cy)]), poly([(cx + h - a, cy - a), (cx + h, cy), (cx + h - a, cy + a)]))
    elif direction == "up":
        d = "%s %s" % (poly([(cx, cy + h), (cx, cy - h)]), poly([(cx - a, cy - h + a), (cx, cy - h), (cx + a, cy - h + a)]))
    else:
        d = "%s %s" % (poly([(cx, cy - h), (cx, cy + h)]), poly([(cx - a, cy + h - a), (cx, cy + h), (cx + a, cy + h - a)]))
    return stroke(d, c, w)


def triangle(direction, c, size=14, cx=30, cy=30):
    s = size
    pts = {
        "up": [(cx - s, cy + s * 0.6), (cx, cy - s * 0.6), (cx + s, cy + s * 0.6)],
        "down": [(cx - s, cy - s * 0.6), (cx, cy + s * 0.6), (cx + s, cy - s * 0.6)],
        "left": [(cx + s * 0.6, cy - s), (cx - s * 0.6, cy), (cx + s * 0.6, cy + s)],
        "right": [(cx - s * 0.6, cy - s), (cx + s * 0.6, cy), (cx - s * 0.6, cy + s)],
    }[direction]
    return fill(poly(pts) + " Z", c)


def check(c, w=5):
    return stroke("M15 31 L26 42 L46 19", c, w)


def cross(c, w=5, s=12, cx=30, cy=30):
    return stroke("%s %s" % (poly([(cx - s, cy - s), (cx + s, cy + s)]),
                             poly([(cx + s, cy - s), (cx - s, cy + s)])), c, w)


def plus(c, w=5, s=14, cx=30, cy=30):
    return stroke("%s %s" % (poly([(cx - s, cy), (cx + s, cy)]), poly([(cx, cy - s), (cx, cy + s)])), c, w)


def slash(c, w=4):
    return stroke("M12 12 L48 48", c, w)


def gear(c, cx=30, cy=30, r_out=20, r_in=15, teeth=8, hole=6, w=3):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return stroke(poly(pts) + " Z", c, w) + circle(cx, cy, hole, c, w)


def circular_arrow(c, clockwise=True, cx=30, cy=30, r=16, w=4):
    if clockwise:
        d = arc_path(cx, cy, r, -60, 240)
        end = 240
    else:
        d = arc_path(cx, cy, r, -60, 240)
        end = -60
    ex = cx + r * math.cos(math.radians(end))
    ey = cy + r * math.sin(math.radians(end))
    # Head along the tangent at the end of the arc, its tip beyond the end.
    t = math.radians(end + (90 if clockwise else -90))
    tip = (ex + 6 * math.cos(t), ey + 6 * math.sin(t))
    back = (ex - 6 * math.cos(t), ey - 6 * math.sin(t))
    side = math.radians(end)
    p1 = (back[0] + 7 * math.cos(side), back[1] + 7 * math.sin(side))
    p2 = (back[0] - 7 * math.cos(side), back[1] - 7 * math.sin(side))
    return stroke(d, c, w) + fill(poly([p1, tip, p2]) + " Z", c)


def bulb(c, cx=30, cy=26, rays=False, w=4):
    d = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z"
         % (num(cx - 6), num(cy + 12), num(cx - 14), num(cy + 2), num(cx - 11), num(cy - 7),
            num(cx), num(cy - 22), num(cx + 11), num(cy - 7),
            num(cx + 14), num(cy + 2), num(cx + 6), num(cy + 12)))
    parts = [stroke(d, c, w), stroke(poly([(cx - 6, cy + 17), (cx + 6, cy + 17)]), c, w),
             stroke(poly([(cx - 4, cy + 22), (cx + 4, cy + 22)]), c, w)]
    if rays:
        for a in (-150, -120, -60, -30):
            r0, r1 = 17, 23
            x0 = cx + r0 * math.cos(math.radians(a))
            y0 = cy - 4 + r0 * math.sin(math.radians(a))
            x1 = cx + r1 * math.cos(math.radians(a))
            y1 = cy - 4 + r1 * math.sin(math.radians(a))
            parts.append(stroke(poly([(x0, y0), (x1, y1)]), c, 3))
    return "".join(parts)


def small_bulb(c, cx, cy, k=0.5):
    d = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z"
         % (num(cx - 6 * k), num(cy + 12 * k), num(cx - 14 * k), num(cy + 2 * k),
            num(cx - 11 * k), num(cy - 7 * k), num(cx), num(cy - 22 * k),
            num(cx + 11 * k), num(cy - 7 * k), num(cx + 14 * k), num(cy + 2 * k),
            num(cx + 6 * k), num(cy + 12 * k)))
    return stroke(d, c, 3) + stroke(poly([(cx - 6 * k, cy + 17 * k), (cx + 6 * k, cy + 17 * k)]), c, 3)


def link(c, cx=44, cy=44, w=3):
    return (box(cx - 11, cy - 4, 12, 8, c, w, 4) + box(cx - 1, cy - 4, 12, 8, c, w, 4))


def broken_link(c, cx=44, cy=44, w=3):
    return (box(cx - 13, cy - 4, 11, 8, c, w, 4) + box(cx + 2, cy - 4, 11, 8, c, w, 4)
            + stroke(poly([(cx, cy - 9), (cx, cy - 6)]), c, 2) + stroke(poly([(cx, cy + 6), (cx, cy + 9)]), c, 2))


def eye(c, w=4):
    return (stroke("M8 30 Q30 8 52 30 Q30 52 8 30 Z", c, w) + circle(30, 30, 6, c, w))


def magnifier(c, cx=26, cy=26, r=12, w=5):
    return circle(cx, cy, r, c, w) + stroke(poly([(cx + r * 0.72, cy + r * 0.72), (cx + r * 0.72 + 12, cy + r * 0.72 + 12)]), c, w)


def trash(c, w=4):
    return (stroke("M14 18 L46 18 M24 18 L24 12 L36 12 L36 18", c, w)
            + stroke("M18 18 L20 48 L40 48 L42 18", c, w)
            + stroke("M27 25 L27 41 M33 25 L33 41", c, 3))


def house(c, w=4):
    return stroke("M10 30 L30 12 L50 30 M16 25 L16 48 L44 48 L44 25 M26 48 L26 36 L34 36 L34 48", c, w)


def clock(c, cx=30, cy=30, r=18, w=4):
    return circle(cx, cy, r, c, w) + stroke(poly([(cx, cy - r + 6), (cx, cy), (cx + 8, cy + 5)]), c, w)


def calendar_page(c, w=4):
    return (box(10, 14, 40, 36, c, w, 4) + stroke("M10 24 L50 24 M20 9 L20 17 M40 9 L40 17", c, w)
            + "".join(disc(x, y, 2.5, c) for y in (32, 42) for x in (20, 30, 40)))


def shield(c, w=4):
    return stroke("M30 8 L48 15 L48 30 Q48 44 30 52 Q12 44 12 30 L12 15 Z", c, w)


def flame(c, w=4):
    return stroke("M30 8 Q44 22 42 36 Q40 50 30 50 Q20 50 18 36 Q17 26 25 20 Q25 30 31 32 Q36 22 30 8 Z", c, w)


def droplet(c, cx=30, w=4):
    return stroke("M%s 8 Q%s 28 %s 36 Q%s 50 %s 50 Q%s 50 %s 36 Q%s 28 %s 8 Z"
                  % (num(cx), num(cx + 14), num(cx + 14), num(cx + 14), num(cx),
                     num(cx - 14), num(cx - 14), num(cx - 14), num(cx)), c, w)


def snowflake(c, w=4):
    parts = []
    for a in (90, 30, -30):
        dx = 20 * math.cos(math.radians(a))
        dy = 20 * math.sin(math.radians(a))
        parts.append(poly([(30 - dx, 30 - dy), (30 + dx, 30 + dy)]))
    for a in (90, 210, 330, 270, 30, 150):
        ex = 30 + 13 * math.cos(math.radians(a))
        ey = 30 + 13 * math.sin(math.radians(a))
        for da in (35, -35):
            parts.append(poly([(ex, ey), (ex + 6 * math.cos(math.radians(a + da)), ey + 6 * math.sin(math.radians(a + da)))]))
    return stroke(" ".join(parts), c, w)


def sun(c, cx=30, cy=30, r=8, w=4):
    rays = []
    for i in range(8):
        a = math.radians(i * 45)
        rays.append(poly([(cx + (r + 5) * math.cos(a), cy + (r + 5) * math.sin(a)),
                          (cx + (r + 11) * math.cos(a), cy + (r + 11) * math.sin(a))]))
    return circle(cx, cy, r, c, w) + stroke(" ".join(rays), c, w)


def moon(c, w=4):
    return stroke("M36 10 A20 20 0 1 0 50 38 A16 16 0 1 1 36 10 Z", c, w)


def power(c, w=5):
    return stroke(arc_path(30, 32, 16, -50, 230), c, w) + stroke("M30 10 L30 30", c, w)


def fan(c, cx=30, cy=30, k=1.0, w=4):
    parts = [circle(cx, cy, 3 * k, c, w)]
    for a in (0, 120, 240):
        t = math.radians(a)

        def rot(px, py):
            return (cx + (px * math.cos(t) - py * math.sin(t)) * k, cy + (px * math.sin(t) + py * math.cos(t)) * k)
        p0, p1, p2, p3 = rot(0, -5), rot(-10, -18), rot(6, -22), rot(4, -5)
        parts.append(stroke("M%s %s Q%s %s %s %s Q%s %s %s %s" % (
            num(p0[0]), num(p0[1]), num(p1[0]), num(p1[1]), num(p2[0]), num(p2[1]),
            num(p2[0] + (p3[0] - p2[0]) * 0.2 + 4 * k * math.cos(t)), num(p2[1] + 6 * k * math.sin(t) + 3 * k),
            num(p3[0]), num(p3[1])), c, w))
    return "".join(parts)


def bars(n, c, total=4, filled_only=False):
    parts = []
    for i in range(total):
        h = 8 + i * 8
        x = 10 + i * 11
        if i < n:
            parts.append(block(x, 48 - h, 8, h, c, 1))
        elif not filled_only:
            parts.append(box(x + 1, 49 - h, 6, h - 2, c, 2, 1))
    return "".join(parts)


def thermometer(c, cx=30, w=4):
    return (stroke("M%s 40 L%s 12 Q%s 7 %s 7 Q%s 7 %s 12 L%s 40"
                   % (num(cx - 5), num(cx - 5), num(cx - 5), num(cx), num(cx + 5), num(cx + 5), num(cx + 5)), c, w)
            + circle(cx, 45, 8, c, w) + stroke(poly([(cx, 22), (cx, 45)]), c, 4))


def waves(c, y0, n=3, w=4, x0=12, x1=48):
    parts = []
    for i in range(n):
        y = y0 + i * 8
        parts.append("M%s %s Q%s %s %s %s Q%s %s %s %s" % (
            num(x0), num(y), num((3 * x0 + x1) / 4), num(y - 5), num((x0 + x1) / 2), num(y),
            num((x0 + 3 * x1) / 4), num(y + 5), num(x1), num(y)))
    return stroke(" ".join(parts), c, w)


def louver(angle, c, w=4):
    """A louver blade turned down by angle degrees from horizontal, under its housing."""
    dx = 14 * math.cos(math.radians(angle))
    dy = 14 * math.sin(math.radians(angle))
    return (stroke("M10 10 L50 10", c, w) + disc(30, 30, 3, c)
            + stroke(poly([(30 - dx, 30 - dy), (30 + dx, 30 + dy)]), c, w))


def letter_badge(s, c, w=4):
    return centred_text(s, 24, c, w)


def window_frame(c, w=4):
    return box(10, 10, 40, 40, c, w, 2)


def shutter(level, c, w=4):
    """A window with its shutter lowered to level (0 open .. 1 closed)."""
    parts = [window_frame(c, w)]
    bottom = 12 + 36 * level
    y = 16
    while y <= bottom:
        parts.append(stroke(poly([(14, y), (46, y)]), c, 3))
        y += 6
    return "".join(parts)


def slats(angle, c, w=4):
    parts = [window_frame(c, w)]
    dx = 15 * math.cos(math.radians(angle))
    dy = 15 * math.sin(math.radians(angle))
    for y in (18, 26, 34, 42):
        parts.append(stroke(poly([(30 - dx, y + dy), (30 + dx, y - dy)]), c, 3))
    return "".join(parts)


def server(c, w=4):
    return (box(14, 10, 32, 16, c, w, 3) + box(14, 34, 32, 16, c, w, 3)
            + disc(22, 18, 2.5, c) + disc(22, 42, 2.5, c) + stroke("M30 26 L30 34", c, w))


def wifi(c, w=4):
    return (stroke(arc_path(30, 44, 30, 225, 315), c, w) + stroke(arc_path(30, 44, 20, 225, 315), c, w)
            + stroke(arc_path(30, 44, 10, 225, 315), c, w) + disc(30, 44, 3, c))


def camera(c, w=4, x=8):
    return box(x, 18, 30, 24, c, w, 4) + stroke(poly([(x + 30, 26), (x + 44, 18), (x + 44, 42), (x + 30, 34)]) + " Z", c, w)


def handset(c, w=4):
    return stroke("M14 12 L22 10 L27 21 L22 25 Q26 33 35 38 L39 33 L50 38 L48 46 Q44 51 36 49 "
                  "Q20 43 11 24 Q9 16 14 12 Z", c, w)


def microphone(c, w=4):
    return (box(24, 8, 12, 26, c, w, 6) + stroke(arc_path(30, 26, 13, 0, 180), c, w)
            + stroke("M30 39 L30 50 M22 50 L38 50", c, w))


def speaker(c, w=4):
    return stroke("M10 24 L18 24 L30 14 L30 46 L18 36 L10 36 Z", c, w)


def door(c, w=4):
    return stroke("M16 50 L16 10 L44 10 L44 50 M10 50 L50 50", c, w) + disc(38, 31, 2.5, c)


def bell(c, w=4):
    return (stroke("M16 42 Q20 38 20 28 Q20 14 30 14 Q40 14 40 28 Q40 38 44 42 Z", c, w)
            + stroke("M26 47 Q30 51 34 47 M30 10 L30 14", c, w))


def person(c, cx=30, w=4):
    return circle(cx, 16, 6, c, w) + stroke("M%s 50 L%s 34 Q%s 26 %s 26 Q%s 26 %s 34 L%s 50"
                                            % (num(cx - 12), num(cx - 12), num(cx - 12), num(cx),
                                               num(cx + 12), num(cx + 12), num(cx + 12)), c, w)


def exclamation(c, cx=30, top=14, bottom=36, dot=45, w=5):
    return stroke(poly([(cx, top), (cx, bottom)]), c, w) + disc(cx, dot, 3, c)


def seg_number(s, c, h=20, w=4, cx=30, cy=30):
    return centred_text(s, h, c, w, cy, cx)


def chart_axes(c, w=4):
    return stroke("M10 10 L10 50 L50 50", c, w)


def funnel(c, w=4):
    return stroke("M10 12 L50 12 L34 30 L34 46 L26 50 L26 30 Z", c, w)


def corners(c, inward=False, w=4):
    if not inward:
        d = "M10 22 L10 10 L22 10 M38 10 L50 10 L50 22 M50 38 L50 50 L38 50 M22 50 L10 50 L10 38"
    else:
        d = "M10 22 L22 22 L22 10 M38 10 L38 22 L50 22 M50 38 L38 38 L38 50 M22 50 L22 38 L10 38"
    return stroke(d, c, w)


def tray(c, w=4):
    return stroke("M10 38 L10 50 L50 50 L50 38", c, w)


def cube(c, w=4):
    return stroke("M30 8 L50 19 L50 41 L30 52 L10 41 L10 19 Z M10 19 L30 30 L50 19 M30 30 L30 52", c, w)


def manager(c, inner, w=4):
    return (box(8, 14, 44, 36, c, w, 4) + stroke("M18 8 L18 14 M30 8 L30 14 M42 8 L42 14", c, w) + inner)


def logo_mark(c, accent, w=4):
    # A building outline with its lit window.
    return (stroke("M12 50 L12 22 L30 10 L48 22 L48 50 Z", c, w)
            + block(26, 30, 8, 8, accent, 1) + stroke("M20 50 L20 44 M40 50 L40 44", c, w))


def segment_arc(k, c):
    return stroke(arc_path(30, 30, 20, -90 + 120 * k + 8, -90 + 120 * (k + 1) - 8), c, 7)


def big_chevron(direction, c):
    return chevron(direction, c, 18, 8)


# Placeholder style rules: an ordinary colour first, so the icon renders in that colour while
# the placeholder is unfilled, then the placeholder that the provider fills.
def style(rules):
    return "<style>%s</style>" % "".join(rules)


def counter_icon():
    rules = style([
        ".frame{fill:none;stroke:%s;stroke:{{stroke}};stroke-width:4}" % SYS1,
        ".dial{fill:none;stroke:%s;stroke:{{ stroke }};stroke-width:3;stroke-linecap:round}" % SYS1,
        ".needle{fill:%s;fill:{{fill}}}" % SYS1,
    ])
    return (rules + '<rect class="frame" x="8" y="10" width="44" height="40" rx="5"/>'
            + '<path class="dial" d="%s"/>' % arc_path(30, 38, 16, 200, 340)
            + '<path class="needle" d="M27 37 L42 22 L33 41 Z"/>'
            + '<circle class="needle" cx="30" cy="39" r="4.5"/>'
            + '<path class="dial" d="M18 44 L42 44"/>')


def help_icon():
    rules = style([".q{fill:none;stroke:%s;stroke:{{stroke}};stroke-width:4;stroke-linecap:round;"
                   "stroke-linejoin:round}" % SYS1])
    q = transform_path(LETTERS["?"], 20 / 14.0, 23, 20)
    return (rules + '<circle class="q" cx="30" cy="30" r="22"/>' + '<path class="q" d="%s"/>' % q)


def climate_unknown(extra):
    rules = style([".u{fill:none;stroke:%s;stroke:{{stroke}};stroke-width:4;stroke-linecap:round;"
                   "stroke-linejoin:round}" % CLIMATE])
    q = transform_path(LETTERS["?"], 30 / 14.0, 19.3, 15)
    return rules + '<path class="u" d="%s"/>' % q + extra


# ---------------------------------------------------------------- the icon table

def icons():
    t = {}

    def add(path, body, width=60, height=60):
        assert path not in t, path
        t[path] = (body, width, height)

    # General icons.
    add("BELVO_ADVANCE_LOGO.svg", logo_mark(WHITE, ORANGE) + stroke("M8 54 L52 54", ORANGE, 3))
    add("CheckboxOn.svg", check(COMMON))
    add("CheckboxOff.svg", box(12, 12, 36, 36, SYS1, 4, 4))
    add("CheckboxIndeterminate.svg", box(12, 12, 36, 36, SYS1, 4, 4) + stroke("M20 30 L40 30", SYS1, 5))
    add("Config.svg", gear(SYS1))
    add("ConfigTurnOff.svg", gear(SYS1) + slash(SYS1))
    add("Counter.svg", counter_icon())
    add("Info.svg", circle(30, 30, 22, SYS1) + stroke("M30 27 L30 42", SYS1, 5) + disc(30, 19, 3, SYS1))
    add("NoConnectedServer.svg", server(SYS1) + stroke("M8 8 L52 52", SYS1, 4))
    add("NoConnectedWifi.svg", wifi(SYS1) + stroke("M10 10 L50 50", SYS1, 4))
    add("ConnectedServer.svg", server(SYS1))
    add("ConnectedWifi.svg", wifi(SYS1))
    add("Connecting.svg", circular_arrow(SYS1, True))
    add("PassHidden.svg", eye(SYS1) + slash(SYS1))
    add("PassVisible.svg", eye(SYS1))
    add("Schedule.svg", clock(SYS1, 34, 34, 16) + stroke("M8 10 L24 10 M8 18 L16 18", SYS1, 4))
    add("Search.svg", magnifier(SYS1))
    add("calendar.svg", calendar_page(SYS1))
    add("close_new.svg", circle(30, 30, 22, SYS1) + cross(SYS1, 4, 9))
    add("close.svg", cross(SYS1))
    add("configLogo.svg", logo_mark(WHITE, ORANGE))
    add("graphic.svg", chart_axes(SYS1) + stroke("M14 42 L24 28 L34 36 L48 16", SYS1))
    add("chart_bar.svg", chart_axes(SYS1) + block(16, 32, 7, 14, SYS1) + block(27, 22, 7, 24, SYS1)
        + block(38, 14, 7, 32, SYS1))
    add("chart_area.svg", chart_axes(SYS1) + fill("M14 46 L14 36 L26 24 L36 32 L48 16 L48 46 Z", SYS1))
    add("chart_step.svg", chart_axes(SYS1) + stroke("M14 42 L24 42 L24 28 L36 28 L36 36 L48 36 L48 18", SYS1))
    add("ico_left.svg", chevron("left", SYS1))
    add("ico_right.svg", chevron("right", SYS1))
    add("ico_up.svg", chevron("up", SYS1))
    add("ico_down.svg", chevron("down", SYS1))
    add("arrow_end.svg", arrow("right", SYS1, 4, 28, 26) + stroke("M46 14 L46 46", SYS1))
    add("arrow_start.svg", arrow("left", SYS1, 4, 28, 34) + stroke("M14 14 L14 46", SYS1))
    add("TriUp.svg", triangle("up", SYS1))
    add("TriDown.svg", triangle("down", SYS1))
    add("ico_ok.svg", check(SYS1))
    add("ico_add.svg", plus(SYS1))
    add("ico_delete.svg", trash(SYS1))
    add("ico_delete_left.svg", stroke("M20 14 L50 14 L50 46 L20 46 L6 30 Z", SYS1) + cross(SYS1, 4, 7, 34, 30))
    add("Play.svg", fill("M20 12 L46 30 L20 48 Z", SYS3))
    add("Properties.svg", stroke("M10 16 L50 16 M10 30 L50 30 M10 44 L50 44", SYS1, 3)
        + disc(20, 16, 5, SYS1) + disc(38, 30, 5, SYS1) + disc(26, 44, 5, SYS1))
    add("on-off.svg", power(SYS1))
    add("period.svg", stroke("M10 16 L10 44 M50 16 L50 44", SYS1) + arrow("left", SYS1, 4, 16, 22)
        + arrow("right", SYS1, 4, 16, 38))
    add("demo_mode.svg", box(8, 10, 44, 32, SYS1, 4, 3) + fill("M25 18 L38 26 L25 34 Z", SYS1)
        + stroke("M22 50 L38 50 M30 42 L30 50", SYS1))
    add("redo.svg", stroke("M40 22 L20 22 Q10 22 10 33 Q10 44 20 44 L32 44", COMMON)
        + stroke("M32 13 L41 22 L32 31", COMMON))
    add("undo.svg", stroke("M20 22 L40 22 Q50 22 50 33 Q50 44 40 44 L28 44", COMMON)
        + stroke("M28 13 L19 22 L28 31", COMMON))
    add("FullScreen.svg", corners(SYS1))
    add("FullScreenExit.svg", corners(SYS1, True))

    # Manager icons of the inspector and the scan icons.
    add("Zir/ManagerDali.svg", manager(SYS1, text("D", 23, 23, 18, SYS1)))
    add("Zir/ManagerVintra.svg", manager(SYS1, text("V", 23, 23, 18, SYS1)))
    add("Zir/ManagerKestraDali.svg", manager(SYS1, text("KD", 17, 25, 14, SYS1, 3)))
    add("Zir/ManagerDefault.svg", manager(SYS1, disc(20, 32, 3, SYS1) + disc(30, 32, 3, SYS1) + disc(40, 32, 3, SYS1)))
    add("Zir/ScanLoad.svg", tray(SYS1) + arrow("down", SYS1, 4, 30, 30, 26))
    add("Zir/ScanSave.svg", tray(SYS1) + arrow("up", SYS1, 4, 30, 30, 24))

    # History bar.
    add("HistoryBar/StatusBarLogo.svg", circular_arrow(SYS1, False) + stroke("M30 20 L30 30 L37 35", SYS1))
    add("HistoryBar/arrow_down.svg", chevron("down", SYS1, 10, 4))
    add("HistoryBar/arrow_right.svg", chevron("right", SYS1, 10, 4))
    add("HistoryBar/ToWindow.svg", box(8, 16, 34, 34, SYS1, 4, 3) + stroke("M28 32 L50 10 M36 10 L50 10 L50 24", SYS1))
    add("HistoryBar/filters.svg", funnel(SYS1))
    add("HistoryBar/download.svg", tray(COMMON) + arrow("down", COMMON, 4, 30, 30, 26))

    # Alarm states, device, filter, password.
    add("Icons/Alarmed.svg", stroke("M30 8 L52 48 L8 48 Z", SYS1) + exclamation(SYS1, 30, 22, 36, 42, 4))
    add("Icons/Unaccepted.svg", bell(SYS1) + disc(44, 14, 5, SYS1))
    add("Icons/Device.svg", box(14, 14, 32, 32, SYS1, 4, 3)
        + stroke("M22 8 L22 14 M38 8 L38 14 M22 46 L22 52 M38 46 L38 52 M8 22 L14 22 M8 38 L14 38 "
                 "M46 22 L52 22 M46 38 L52 38", SYS1, 3))
    add("Icons/Filter.svg", funnel(SYS1))
    add("Icons/PassVisible.svg", eye(SYS1))
    add("Icons/PassHidden.svg", eye(SYS1) + slash(SYS1))

    # Inspector actions.
    add("InspectorBar/ShowDevice.svg", circle(30, 30, 14, SYS1) + disc(30, 30, 4, SYS1)
        + stroke("M30 6 L30 14 M30 46 L30 54 M6 30 L14 30 M46 30 L54 30", SYS1))
    add("InspectorBar/LoadFromServer.svg", box(12, 8, 36, 14, SYS1, 4, 3) + disc(20, 15, 2.5, SYS1)
        + arrow("down", SYS1, 4, 22, 30, 40))
    add("InspectorBar/Delete.svg", trash(SYS1))
    add("InspectorBar/Ok.svg", check(SYS1))
    add("InspectorBar/Cancel.svg", cross(SYS1))

    # Introduction pages: the page number over a row of position dots, the current one lit.
    for n in range(1, 12):
        dots = "".join(disc(5 + i * 5, 52, 1.6 if i + 1 != n else 2.2, ORANGE if i + 1 == n else WHITE)
                       for i in range(11))
        add("Intro/IntroPage%d.svg" % n, box(4, 4, 52, 40, WHITE, 3, 4) + seg_number(str(n), WHITE, 18, 3, 30, 24) + dots)

    add("LightSideScenes/CopyLumSettings.svg", box(8, 16, 26, 26, SYS1, 4, 3) + box(20, 6, 26, 26, SYS1, 3, 3)
        + small_bulb(SYS1, 33, 21, 0.45) + stroke("M44 40 L52 48 M52 40 L52 48 L44 48", SYS1, 3))

    add("Logos/Logo.svg", logo_mark(WHITE, ORANGE))
    add("Logos/About.svg", logo_mark(WHITE, ORANGE) + circle(30, 30, 27, WHITE, 2))

    # Navigation.
    add("Navigation/Home.svg", house(SYS1))
    add("Navigation/Back.svg", arrow("left", SYS1, 5))
    add("Navigation/Rotate.svg", circular_arrow(SYS1, True) + disc(30, 30, 4, SYS1))
    add("Navigation/PortalBack.svg", door(SYS1) + arrow("left", SYS1, 3, 16, 30, 30))
    add("Navigation/goto1D.svg", centred_text("1D", 22, SYS1, 4))
    add("Navigation/Schedule.svg", clock(SYS1))

    # PIN pad.
    for d in "0123456789":
        add("Pinpad/%s.svg" % d, seg_number(d, SYS1, 28, 5))
    add("Pinpad/Reset.svg", circular_arrow(SYS1, False) + cross(SYS1, 3, 5))

    # Status bar.
    add("Status/help.svg", help_icon())
    add("Status/FailureMap.svg", stroke("M8 14 L22 8 L38 14 L52 8 L52 46 L38 52 L22 46 L8 52 Z M22 8 L22 46 M38 14 L38 52", SYS1, 3)
        + exclamation(SYS1, 30, 20, 32, 40, 4))
    add("Status/Dashboard.svg", stroke(arc_path(30, 36, 20, 180, 360), SYS1) + stroke("M30 36 L42 24", SYS1)
        + disc(30, 36, 3.5, SYS1) + stroke("M10 44 L50 44", SYS1))
    add("Status/Portal.svg", stroke("M14 50 L14 22 Q14 8 30 8 Q46 8 46 22 L46 50", SYS1) + arrow("right", SYS1, 3, 18, 30, 34))
    add("Status/ConfigMode.svg", corners(SYS1) + gear(SYS1, 30, 30, 12, 9, 8, 3.5, 2.5))
    add("Status/ConfigModeOff.svg", corners(SYS1) + gear(SYS1, 30, 30, 12, 9, 8, 3.5, 2.5) + slash(SYS1, 3))
    for n in range(0, 14):
        add("Status/StatusBarIco%02d.svg" % n, box(8, 8, 44, 44, SYS1, 3, 10) + seg_number("%02d" % n, SYS1, 18, 4))

    # Swipe helpers: small and big arrows.
    for d in ("up", "down", "left", "right"):
        add("SwipeHelper/arrow_%s.svg" % d, chevron(d, COMMON, 10, 4))
        add("SwipeHelper/arrow_big_%s.svg" % d, big_chevron(d, COMMON))

    for k in range(3):
        add("WaitingCtrl/Segment%d.svg" % (k + 1), segment_arc(k, SYS1))

    fam = "Duvovodaz/"
    # Access.
    add(fam + "Access/DuvovodazIcon.svg", circle(22, 30, 10, ACCESS) + stroke("M32 30 L52 30 M44 30 L44 38 M50 30 L50 36", ACCESS))
    # Air.
    air = waves(AIR, 20, 3)
    add(fam + "Air/DuvovodazIcon.svg", air)
    add(fam + "Air/AlarmAir.svg", waves(AIR, 16, 2, 4, 6, 36) + exclamation(AIR, 46, 14, 36, 45))
    # Security.
    add(fam + "Alarm/DuvovodazIcon.svg", shield(ALARM))
    add(fam + "Alarm/Guard.svg", shield(ALARM) + stroke("M21 30 L28 37 L40 23", ALARM))
    add(fam + "Alarm/Unguard.svg", stroke("M30 8 L48 15 L48 30 Q48 44 30 52 Q12 44 12 30 L12 15 Z", ALARM) + slash(ALARM))
    add(fam + "Alarm/GuardPartial.svg", shield(ALARM) + fill("M30 12 L44 17.5 L44 30 Q44 41 30 47.5 Z", ALARM))
    add(fam + "Alarm/AlarmIntruder.svg", person(ALARM) + exclamation(ALARM, 50, 8, 22, 29, 4))
    add(fam + "Alarm/AlarmLeakage.svg", droplet(ALARM))
    add(fam + "Alarm/AlarmFire.svg", flame(ALARM))
    add(fam + "Alarm/AlarmGas.svg", box(20, 16, 20, 36, ALARM, 4, 8) + stroke("M26 16 L26 10 L34 10 L34 16 M24 8 L36 8", ALARM)
        + exclamation(ALARM, 30, 24, 36, 43, 4))
    add(fam + "Alarm/AlarmPanic.svg", circle(30, 30, 22, ALARM) + exclamation(ALARM))
    add(fam + "Alarm/AlarmTamper.svg", box(10, 26, 40, 24, ALARM, 4, 2) + stroke("M10 20 L44 8", ALARM) + exclamation(ALARM, 30, 32, 40, 45, 3))
    add(fam + "Alarm/AlarmMedical.svg", circle(30, 30, 22, ALARM) + plus(ALARM, 6, 11))
    add(fam + "Alarm/AlarmSiren.svg", stroke("M18 44 L18 30 Q18 18 30 18 Q42 18 42 30 L42 44 Z M12 50 L48 50", ALARM)
        + stroke("M30 6 L30 11 M12 12 L16 16 M48 12 L44 16", ALARM, 3))

    # Climate: one icon per preset, mode, fan speed and louver mode, the sections and the levers.
    cl = fam + "Climate/"
    add(cl + "DuvovodazIcon.svg", thermometer(CLIMATE))
    add(cl + "Fan.svg", fan(CLIMATE))
    add(cl + "WarmFloor.svg", waves(CLIMATE, 14, 3) + stroke("M8 46 L52 46", CLIMATE))
    add(cl + "SectionTemperature.svg", thermometer(CLIMATE))
    add(cl + "SectionPresets.svg", stroke("M10 16 L14 16 M22 16 L50 16 M10 30 L14 30 M22 30 L50 30 M10 44 L14 44 M22 44 L50 44", CLIMATE))
    add(cl + "SectionMode.svg", gear(CLIMATE))
    add(cl + "SectionFan.svg", fan(CLIMATE))
    add(cl + "SectionLouver.svg", louver(-30, CLIMATE) + stroke("M16 40 L44 40", CLIMATE, 2))

    add(cl + "PresetUnknown.svg", climate_unknown(""))
    add(cl + "PresetManual.svg", letter_badge("M", CLIMATE))
    add(cl + "PresetAuto.svg", letter_badge("A", CLIMATE))
    add(cl + "PresetProtection.svg", shield(CLIMATE))
    add(cl + "PresetDay.svg", sun(CLIMATE))
    add(cl + "PresetNight.svg", moon(CLIMATE))
    add(cl + "PresetStandby.svg", power(CLIMATE))
    add(cl + "PresetComfort.svg", house(CLIMATE))
    add(cl + "PresetTimer.svg", clock(CLIMATE))

    ring = circle(30, 30, 25, CLIMATE, 2)
    add(cl + "ModeUnknown.svg", climate_unknown('<circle class="u" cx="30" cy="30" r="25"/>'))
    add(cl + "ModeManual.svg", ring + letter_badge("M", CLIMATE))
    add(cl + "ModeAuto.svg", ring + letter_badge("A", CLIMATE))
    add(cl + "ModeCooling.svg", snowflake(CLIMATE))
    add(cl + "ModeHeating.svg", sun(CLIMATE))
    add(cl + "ModeDrying.svg", droplet(CLIMATE) + slash(CLIMATE))
    add(cl + "ModeVentilation.svg", fan(CLIMATE))
    add(cl + "ModeHeatPlus.svg", sun(CLIMATE, 24, 30, 6) + plus(CLIMATE, 4, 6, 48, 12))
    add(cl + "ModeStop.svg", block(16, 16, 28, 28, CLIMATE, 3))

    add(cl + "FanSpeedModeUnknown.svg", climate_unknown(""))
    add(cl + "FanSpeedModeManual.svg", fan(CLIMATE, 18, 18, 0.55, 3) + text("M", 34, 6, 14, CLIMATE, 3) + bars(0, CLIMATE))
    add(cl + "FanSpeedModeAuto.svg", fan(CLIMATE, 18, 18, 0.55, 3) + text("A", 34, 6, 14, CLIMATE, 3) + bars(0, CLIMATE))
    add(cl + "FanSpeedModeLow.svg", bars(1, CLIMATE))
    add(cl + "FanSpeedModeMedium.svg", bars(2, CLIMATE))
    add(cl + "FanSpeedModeHi.svg", bars(3, CLIMATE))
    add(cl + "FanSpeedModeTop.svg", bars(4, CLIMATE))

    add(cl + "LouverModeUnknown.svg", climate_unknown(""))
    add(cl + "LouverModeManual.svg", stroke("M10 50 L50 50", CLIMATE) + letter_badge("M", CLIMATE))
    add(cl + "LouverModeAuto.svg", stroke("M10 50 L50 50", CLIMATE) + letter_badge("A", CLIMATE))
    add(cl + "LouverModeHorizontal.svg", louver(0, CLIMATE))
    add(cl + "LouverModeAngle30.svg", louver(30, CLIMATE))
    add(cl + "LouverModeAngle45.svg", louver(45, CLIMATE))
    add(cl + "LouverModeAngle60.svg", louver(60, CLIMATE))
    add(cl + "LouverModeVertical.svg", louver(90, CLIMATE))

    add(fam + "Coworking/coworking.svg", person(COWORKING, 18) + person(COWORKING, 42) + stroke("M6 40 L54 40", COWORKING))
    add(fam + "Generics/generics.svg", cube(SYS1))

    # Door phones and cameras.
    h = fam + "Handling/"
    add(h + "DuvovodazIcon.svg", door(HANDLING))
    add(h + "Doorphone.svg", box(14, 6, 32, 48, HANDLING, 4, 5) + box(20, 12, 20, 14, HANDLING, 3, 2)
        + circle(30, 40, 5, HANDLING, 3))
    add(h + "Cam.svg", camera(HANDLING))
    add(h + "CamNext.svg", camera(HANDLING, 4, 4) + chevron("right", HANDLING, 5, 3, 54, 30))
    add(h + "CamPrev.svg", camera(HANDLING, 4, 12) + chevron("left", HANDLING, 5, 3, 6, 30))
    add(h + "CamFullScreen.svg", corners(HANDLING) + disc(30, 30, 6, HANDLING))
    add(h + "Snapshot.svg", box(8, 16, 44, 32, HANDLING, 4, 4) + circle(30, 32, 9, HANDLING)
        + stroke("M20 16 L24 10 L36 10 L40 16", HANDLING))
    add(h + "Answer.svg", handset(HANDLING))
    add(h + "Hangup.svg", handset(HANDLING) + slash(HANDLING))
    add(h + "Ring.svg", bell(HANDLING) + stroke(arc_path(30, 28, 24, 200, 240) + " " + arc_path(30, 28, 24, 300, 340), HANDLING, 3))
    add(h + "Open.svg", stroke("M16 50 L16 10 L44 10 L44 50 M16 10 L34 16 L34 54 L16 50 M10 50 L16 50 M44 50 L50 50", HANDLING))
    add(h + "Microphone.svg", microphone(HANDLING))
    add(h + "MicrophoneMute.svg", microphone(HANDLING) + slash(HANDLING))
    add(h + "Volume.svg", speaker(HANDLING) + stroke(arc_path(30, 30, 10, -45, 45) + " " + arc_path(30, 30, 18, -45, 45), HANDLING))
    add(h + "SliderThumb.svg", disc(30, 30, 20, HANDLING) + circle(30, 30, 26, HANDLING, 2))

    # Lighting: scenes, sensors and bindings.
    li = fam + "Lighting/"
    add(li + "DuvovodazIcon.svg", bulb(LIGHTING))
    add(li + "Light.svg", bulb(SYS1))
    add(li + "AutoTurnOn.svg", bulb(COMMON, 24) + text("A", 40, 6, 14, COMMON, 3))
    add(li + "On.svg", bulb(LIGHTING, rays=True))
    add(li + "Off.svg", bulb(LIGHTING) + slash(LIGHTING))
    for n in range(1, 5):
        add(li + "Scene%d.svg" % n, small_bulb(LIGHTING, 18, 24, 0.7) + seg_number(str(n), LIGHTING, 22, 4, 42, 30))
    add(li + "SceneSave.svg", small_bulb(LIGHTING, 18, 24, 0.7) + tray(LIGHTING) + arrow("down", LIGHTING, 3, 18, 42, 32))
    add(li + "EmergencyUnits.svg", box(8, 14, 44, 32, LIGHTING, 4, 4) + fill("M33 18 L22 32 L30 32 L27 42 L38 28 L30 28 Z", LIGHTING))
    add(li + "LightSelector.svg", box(4, 4, 112, 52, SYS1, 3, 10) + chevron("left", SYS1, 9, 4, 20, 30)
        + chevron("right", SYS1, 9, 4, 100, 30), 120, 60)
    add(li + "LightBinding.svg", small_bulb(LIGHTING, 20, 24, 0.8) + link(LIGHTING))
    add(li + "LightUnbinding.svg", small_bulb(LIGHTING, 20, 24, 0.8) + broken_link(LIGHTING))
    add(li + "GroupBinding.svg", small_bulb(LIGHTING, 12, 20, 0.5) + small_bulb(LIGHTING, 28, 20, 0.5) + link(LIGHTING))
    add(li + "SensorBinding.svg", stroke(arc_path(20, 30, 8, 200, 340) + " " + arc_path(20, 30, 14, 200, 340), LIGHTING, 3)
        + disc(20, 30, 3, LIGHTING) + link(LIGHTING))
    add(li + "LightGroups.svg", small_bulb(LIGHTING, 14, 34, 0.55) + small_bulb(LIGHTING, 30, 24, 0.55)
        + small_bulb(LIGHTING, 46, 34, 0.55))
    add(li + "Blink.svg", small_bulb(LIGHTING, 30, 30, 0.8)
        + stroke("M8 12 L14 18 M52 12 L46 18 M6 32 L12 32 M54 32 L48 32", LIGHTING, 3))
    presence = person(SYS1, 24) + stroke(arc_path(24, 26, 24, -40, 20) + " " + arc_path(24, 26, 31, -40, 20), SYS1, 3)
    add(li + "PresenceSensorOn.svg", presence)
    add(li + "PresenceSensorOff.svg", presence + slash(SYS1))
    lightsensor = sun(SYS1, 22, 22, 6, 3) + stroke("M36 52 L36 40 Q36 34 44 34 Q52 34 52 40 L52 52 Z", SYS1, 3)
    add(li + "LightSensorOn.svg", lightsensor)
    add(li + "LightSensorOff.svg", lightsensor + slash(SYS1))

    # Mechanics shutters (the shading controls share them).
    m = fam + "Mechanics/"
    add(m + "DuvovodazIcon.svg", shutter(0.6, MECHANIC))
    add(m + "shutters_arrow_up.svg", triangle("up", MECHANIC, 12))
    add(m + "shutters_arrow_down.svg", triangle("down", MECHANIC, 12))
    add(m + "shutters_arrow_left.svg", triangle("left", MECHANIC, 12))
    add(m + "shutters_arrow_right.svg", triangle("right", MECHANIC, 12))
    add(m + "shutters_pic.svg", shutter(0.5, MECHANIC))
    add(m + "shutters_side_bar.svg", shutter(0.4, MECHANIC, 3) + triangle("up", MECHANIC, 5, 30, 40)
        + triangle("down", MECHANIC, 5, 30, 46.5))
    add(m + "shutters_stop.svg", block(18, 18, 24, 24, MECHANIC, 2))

    add(fam + "MultiRoom/mrooms.svg", speaker(SYS1) + stroke("M38 40 L38 16 L50 12 L50 36", SYS1, 3)
        + disc(35, 40, 4, SYS1) + disc(47, 36, 4, SYS1))

    # Shading positions and rotations.
    s = fam + "Shading/"
    add(s + "DuvovodazIcon.svg", slats(20, SHADING))
    add(s + "PositionOpen.svg", shutter(0, SHADING))
    add(s + "PositionHalf.svg", shutter(0.5, SHADING))
    add(s + "PositionClosed.svg", shutter(1, SHADING))
    add(s + "RotateZero.svg", slats(0, SHADING))
    add(s + "RotateMinus.svg", slats(-35, SHADING))
    add(s + "RotatePlus.svg", slats(35, SHADING))
    add(s + "Stop.svg", block(18, 18, 24, 24, SHADING, 2))

    add(fam + "Water/duvovodaz.svg", droplet(SYS1) + stroke("M22 38 Q26 44 32 42", SYS1, 3))
    return t


# The 1D page's own marks beside its components, the door screen's customer logo and the 1D
# lighting panel's marks; each folder holds nothing else, so each is kept in step on its own.
ONE_D = os.path.join(OUT, "Classic", "Common", "Interface1D", "Components", "Images")
KORV = os.path.join(OUT, "Classic", "Common", "KorvCity", "Images")
# The 1D lighting panel's marks, carried by the lighting controls' resources.
LIGHT_1D = os.path.join(ROOT, "resources", "ui", "controls", "Classic", "Common", "Interface1D", "Duvovodaz",
                        "Light", "Images")
# The 1D meeting-room pages' marks, carried by the coworking controls' resources: the panel's
# icon (recoloured by the panel), the member list's stand-in photo and, in RoomParams/, the
# equipment marks, drawn in white for the table and the 1D pages to show as they are.
COWORKING_1D = os.path.join(ROOT, "resources", "ui", "controls", "Classic", "Common", "Interface1D", "Duvovodaz",
                            "Coworking", "Images")


def own_icons():
    return {
        ONE_D: {
            "Close.svg": (cross(WHITE, 4, 14), 60, 60),
            "Close2.svg": (disc(30, 30, 28, "#505561") + cross(WHITE, 5, 11), 60, 60),
            "goto3D.svg": (stroke("M30 8 L50 19 L50 41 L30 52 L10 41 L10 19 Z M10 19 L30 30 L50 19 M30 30 L30 52",
                                  WHITE, 4), 60, 60),
        },
        KORV: {
            "Logo.svg": (block(0, 0, 128, 78, "#333F48", 10) + text("K", 16, 18, 36, WHITE, 5)
                         + circle(76, 36, 18, WHITE, 5) + disc(76, 36, 6, "#5FC5AB")
                         + stroke("M14 66 L114 66", "#5FC5AB", 4), 128, 78),
        },
        LIGHT_1D: {
            # Recoloured by the panel's icon; the light buttons show it as drawn.
            "Duvovodaz.svg": (bulb(WHITE, rays=True), 60, 60),
            "Light.svg": (bulb("#FEDF1A"), 60, 60),
        },
        COWORKING_1D: {
            "Duvovodaz.svg": (box(8, 14, 44, 32, WHITE, 4, 4) + stroke("M8 24 L52 24 M20 8 L20 18 M40 8 L40 18", WHITE)
                              + check(WHITE, 4), 60, 60),
            "MeetingMember.svg": (block(0, 0, 60, 60, "#505561", 8) + person(WHITE), 60, 60),
            "RoomParams/Audio.svg": (speaker(WHITE) + stroke(arc_path(30, 30, 12, -40, 40) + " " + arc_path(30, 30, 20, -40, 40),
                                                   WHITE, 3), 60, 60),
            "RoomParams/InteractivDisplay.svg": (box(6, 10, 48, 32, WHITE, 4, 3) + stroke("M30 42 L30 52 M20 52 L40 52", WHITE)
                                      + stroke("M26 22 L26 34 L30 30 L36 36", WHITE, 3), 60, 60),
            "RoomParams/MarkerDesk.svg": (box(6, 8, 48, 34, WHITE, 4, 2) + stroke("M14 50 L20 42 M46 50 L40 42", WHITE)
                               + stroke("M14 32 Q22 18 30 28 T46 20", WHITE, 3), 60, 60),
            "RoomParams/ProjectorDesk.svg": (box(8, 8, 44, 30, WHITE, 4, 2) + stroke("M30 38 L30 52", WHITE)
                                  + disc(30, 23, 5, WHITE), 60, 60),
            "RoomParams/Projector.svg": (box(6, 22, 48, 20, WHITE, 4, 4) + circle(20, 32, 6, WHITE, 3)
                              + stroke("M34 30 L46 30 M34 36 L42 36 M14 42 L14 48 M46 42 L46 48", WHITE, 3), 60, 60),
            "RoomParams/Screen.svg": (stroke("M6 10 L54 10 M30 10 L30 14", WHITE) + box(10, 14, 40, 30, WHITE, 3)
                           + stroke("M30 44 L30 52", WHITE, 3), 60, 60),
            "RoomParams/SmartLight.svg": (bulb(WHITE, rays=True), 60, 60),
            "RoomParams/TV.svg": (box(6, 12, 48, 32, WHITE, 4, 3) + stroke("M22 6 L30 12 L38 6 M20 52 L40 52", WHITE), 60, 60),
            "RoomParams/WebCam.svg": (circle(30, 26, 16, WHITE, 4) + disc(30, 26, 5, WHITE)
                           + stroke("M20 52 L40 52 M30 42 L30 52", WHITE), 60, 60),
        },
    }


def svg(body, width, height):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (width, height, width, height, body.replace("><", ">\n<")))


def outputs():
    files = {}
    table = icons()
    for rel, (body, w, h) in sorted(table.items()):
        files[os.path.join(IMAGES, *rel.split("/"))] = svg(body, w, h)
    lines = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/">']
    for rel in sorted(table):
        lines.append("    <file>Classic/Images/%s</file>" % rel)
    lines += ["</qresource>", "</RCC>", ""]
    files[os.path.join(OUT, "images.qrc")] = "\n".join(lines)
    return files


def main():
    check_only = "--check" in sys.argv[1:]
    files = {path: content.encode("utf-8") for path, content in outputs().items()}
    status = generated_files.sync(files, IMAGES, ROOT, check_only)
    for folder, table in own_icons().items():
        own = {os.path.join(folder, name): svg(*entry).encode("utf-8") for name, entry in table.items()}
        status = max(status, generated_files.sync(own, folder, ROOT, check_only))
    print("%d icons" % (len(files) - 1))
    return status


if __name__ == "__main__":
    sys.exit(main())
