#!/usr/bin/env python3
"""Writes fragment_tl.svg .. fragment_br.svg: one treasure map, drawn once, torn in four.

The map is drawn in the coordinates of the map panel, with its origin at the top left corner
of the top left piece; each piece is that same drawing seen through its own torn outline at
its own place on the panel, so laid out together the pieces show one map with strips of panel
between them. Everything that crosses a strip crosses it straight and square: the frame, the
grid lines, the island's coast and the dotted route run on from one piece into the next, lined
up across the gap, and nothing else comes near a gap. The route passes through all four
pieces and ends at the red cross on the last. The paper outside each torn outline is the
panel's brown, so the pieces sit on the panel without a seam."""
import math
import os
import random
import sys


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tools"))
from generators import output_dir  # noqa: E402  (shared by the generators)

PANEL = '#804000'
INK = '#4a2a10'

# Each piece: name, place on the panel relative to the top left piece, size in pixels.
PIECES = [
    ('tl', 0, 0, 51, 46),
    ('tr', 56, 0, 55, 49),
    ('bl', 0, 56, 50, 50),
    ('br', 56, 56, 56, 48),
]
# The sheet the map is drawn on: its outer edges, as the smallest pieces allow.
SHEET_W, SHEET_H = 111, 104
# The strips of panel between the pieces: x or y from, to.
GAP_X = (50, 56)  # between the left and the right pieces
GAP_Y = (46, 56)  # between the top and the bottom pieces

# The ruled frame (two lines) and the grid, the same on every piece.
FRAME = (5, 6.7)
GRID_X = (28, 84)
GRID_Y = (26, 78)


def f(v):
    """A coordinate as short, stable text."""
    s = f'{v:.2f}'.rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def smooth_closed(points):
    """A closed Catmull-Rom curve through the points, as SVG cubic segments."""
    n = len(points)
    out = [f'M{f(points[0][0])} {f(points[0][1])}']
    for i in range(n):
        p0, p1, p2, p3 = (points[(i + k) % n] for k in (-1, 0, 1, 2))
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out.append(f'C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}')
    return ' '.join(out) + 'Z'


def smooth_open(points):
    """An open Catmull-Rom curve through the points."""
    pts = [points[0]] + points + [points[-1]]
    out = [f'M{f(points[0][0])} {f(points[0][1])}']
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out.append(f'C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}')
    return ' '.join(out)


def near_gap(x, y, margin):
    """Whether a point lies within margin of a strip between the pieces."""
    return (GAP_X[0] - margin <= x <= GAP_X[1] + margin or
            GAP_Y[0] - margin <= y <= GAP_Y[1] + margin)


def wiggle(points, rng, amount):
    """Nudges the points a little across the coast, so that it reads as drawn by hand; the
    points near a gap stay put, so that the coast crosses it straight."""
    out = []
    n = len(points)
    for i in range(n):
        a, b = points[i - 1], points[(i + 1) % n]
        x, y = points[i]
        if near_gap(x, y, 8):
            out.append((x, y))
            continue
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        d = rng.uniform(-amount, amount)
        out.append((x - dy / ln * d, y + dx / ln * d))
    return out


# ---- The island: its coast crosses each of the four gaps once, square to it ----

COAST = [
    # north coast, level across the upper gap
    (22, 24), (27, 19), (33, 17), (40, 16), (46, 16), (53, 16), (60, 16), (66, 16),
    (73, 14), (80, 16), (86, 20), (91, 24), (95, 30),
    # east coast, straight down across the right gap
    (97, 36), (98, 42), (98, 48), (98, 53), (98, 58), (98, 64),
    (96, 70), (98, 76), (94, 83), (88, 88), (81, 90),
    # south coast, level across the lower gap
    (75, 91), (68, 91), (62, 91), (53, 91), (45, 91), (39, 91),
    (33, 89), (26, 87), (20, 83), (16, 77),
    # west coast, straight up across the left gap
    (14, 70), (14, 64), (14, 58), (14, 51), (14, 44), (14, 38),
    (15, 32), (18, 28),
]

# A lake in the north-west with a stream out to the west coast.
LAKE = [(24, 29), (29, 27), (33, 29), (33, 33), (29, 35), (24, 34), (22, 31)]
STREAM = [(23, 34), (20, 36), (17.5, 36.5), (14.5, 36.5)]

# The route: from the ship off the north-east shore west along the mountains' foot, across the
# upper gap; south past the lake across the left gap; east across the lower gap to the cross.
SHIP = (100, 12)
ROUTE = [
    (95, 18), (91, 24), (86, 30), (79, 33.5), (72, 34), (66, 34), (60, 34), (53, 34),
    (46, 34), (42, 35), (40, 38), (40, 41), (40, 47), (40, 53), (40, 59), (40, 63),
    (42, 68), (46, 71.5), (50, 71.5), (56, 71.5), (62, 71.5), (66, 72), (72, 75), (77, 79),
]
CROSS = (82, 83)

MOUNTAINS = [  # x, foot y, height, half width
    (70, 28, 8, 5), (77, 27, 10, 5.5), (84, 29, 7, 4.5), (66, 30, 5, 4), (89, 31, 4.5, 3.6),
    (73, 31, 4.5, 3.8),
]
PALMS = [(22, 73), (28, 78), (21, 81), (33, 71), (88, 72), (91, 80), (70, 87)]
BUSHES = [
    (36, 23), (30, 38), (22, 66), (34, 83), (40, 86), (74, 65), (82, 70), (92, 68),
    (68, 40), (76, 41), (88, 40), (66, 80), (28, 66),
]
WAVES = [
    (9, 30), (8, 66), (104, 38), (104, 70), (94, 96), (74, 97), (30, 97), (36, 10),
    (66, 9), (9, 84), (104, 86),
]


def mountain(x, y, h, w):
    peak = (x + 0.3, y - h)
    lit = f'M{f(x - w)} {f(y)}L{f(peak[0])} {f(peak[1])}L{f(x + 0.6)} {f(y)}Z'
    shade = f'M{f(peak[0])} {f(peak[1])}L{f(x + w)} {f(y)}L{f(x + 0.6)} {f(y)}Z'
    ridge = f'M{f(x - w)} {f(y)}L{f(peak[0])} {f(peak[1])}L{f(x + w)} {f(y)}'
    snow = (f'M{f(peak[0] - h * 0.18)} {f(peak[1] + h * 0.3)}L{f(peak[0])} {f(peak[1])}'
            f'L{f(peak[0] + h * 0.16)} {f(peak[1] + h * 0.28)}Z')
    return (f'<path d="{lit}" fill="#e2c48a"/><path d="{shade}" fill="#9a7448"/>'
            f'<path d="{snow}" fill="#fff4dc" opacity="0.85"/>'
            f'<path d="{ridge}" fill="none" stroke="{INK}" stroke-width="0.75" '
            f'stroke-linejoin="round"/>')


def palm(x, y):
    top = (x + 1.2, y - 5.5)
    trunk = f'M{f(x)} {f(y)}Q{f(x + 0.2)} {f(y - 3)} {f(top[0])} {f(top[1])}'
    fronds = ' '.join(
        f'M{f(top[0])} {f(top[1])}q{f(dx * 0.5)} {f(-1.6)} {f(dx)} {f(dy)}'
        for dx, dy in ((-3.2, 1.2), (3.2, 1.4), (-2.2, -0.4), (2.4, -0.2)))
    return (f'<ellipse cx="{f(x + 0.4)}" cy="{f(y + 0.3)}" rx="1.8" ry="0.6" fill="#8a6a3a" '
            f'opacity="0.5"/><path d="{trunk}" fill="none" stroke="#5a3a18" stroke-width="0.8"/>'
            f'<path d="{fronds}" fill="none" stroke="#2f5a1a" stroke-width="1" '
            f'stroke-linecap="round"/>')


def bush(x, y):
    return (f'<circle cx="{f(x + 0.5)}" cy="{f(y + 0.5)}" r="1.5" fill="#7a6a30" opacity="0.5"/>'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="1.4" fill="#6e8a34"/>'
            f'<circle cx="{f(x - 0.4)}" cy="{f(y - 0.4)}" r="0.6" fill="#a8b860"/>')


def wave(x, y):
    return f'<path d="M{f(x - 3)} {f(y)}q1.5 -1.4 3 0t3 0" fill="none" stroke="#4e6e70" stroke-width="0.6"/>'


def compass(cx, cy, r):
    out = [f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.62)}" fill="none" stroke="{INK}" '
           f'stroke-width="0.5"/>']
    for k in range(8):
        a = k * math.pi / 4 - math.pi / 2
        rr = r if k % 2 == 0 else r * 0.55
        tip = (cx + math.cos(a) * rr, cy + math.sin(a) * rr)
        for side, colour in ((-1, INK), (1, '#f4e2b8')):
            b = a + side * math.pi / 2
            base = (cx + math.cos(b) * r * 0.16, cy + math.sin(b) * r * 0.16)
            out.append(f'<path d="M{f(cx)} {f(cy)}L{f(base[0])} {f(base[1])}L{f(tip[0])} '
                       f'{f(tip[1])}Z" fill="{colour}" stroke="{INK}" stroke-width="0.3"/>')
    return ''.join(out)


def ship(x, y):
    return (
        f'<g transform="translate({f(x)} {f(y)})">'
        '<path d="M-5 1.5 q5 2.2 10 0 l-1.4 2.4 h-7.2z" fill="#6a3a18" stroke="#2a1406" '
        'stroke-width="0.4"/>'
        '<path d="M-0.4 1.6 v-8.5 M2.6 1.6 v-6" stroke="#2a1406" stroke-width="0.5"/>'
        '<path d="M-0.1 -6.6 q2.4 2.6 0 5.6 h-3.8 q1.8 -2.8 0 -5.6z" fill="#f6ead0" '
        'stroke="#2a1406" stroke-width="0.35"/>'
        '<path d="M2.9 -4.6 q1.7 2 0 4.2 h-2.4 q1.2 -2.1 0 -4.2z" fill="#f6ead0" '
        'stroke="#2a1406" stroke-width="0.35"/>'
        '<path d="M-0.4 -6.9 l2.4 -0.8 l-2.4 -0.8z" fill="#b8281a"/>'
        '<path d="M-7 4.4 q1.4 -0.9 2.8 0 M5 4.4 q1.4 -0.9 2.8 0" fill="none" stroke="#4e6e70" '
        'stroke-width="0.5"/>'
        '</g>')


def serpent(x, y):
    return (
        f'<g transform="translate({f(x)} {f(y)})" fill="none" stroke-linecap="round">'
        '<path d="M-7 1 q1.6 -4 3.2 0 M-2.4 1 q1.8 -4.6 3.6 0 M2.8 1 q1.4 -3.4 2.8 0" '
        'stroke="#2e5a3a" stroke-width="1.3"/>'
        '<path d="M5.6 1 q0.6 -3.6 2.6 -4.2 q1.2 0 1.4 1" stroke="#2e5a3a" stroke-width="1.1"/>'
        '<circle cx="8.6" cy="-3.5" r="0.35" fill="#f4e2b8" stroke="none"/>'
        '</g>')


def the_map():
    rng = random.Random(1492)
    coast = smooth_closed(wiggle(COAST, rng, 0.8))
    lake = smooth_closed(LAKE)
    stream = smooth_open(STREAM)
    route = smooth_open(ROUTE)
    out = []
    add = out.append

    # paper: warm in the middle, darker towards the sheet's edges
    add(f'<rect width="{SHEET_W}" height="{SHEET_H}" fill="url(#paper)"/>')
    # age stains, placed once on the whole sheet
    stains = random.Random(7)
    for _ in range(14):
        x, y = stains.uniform(0, SHEET_W), stains.uniform(0, SHEET_H)
        rx, ry = stains.uniform(5, 14), stains.uniform(4, 11)
        add(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rx)}" ry="{f(ry)}" fill="url(#stain)" '
            f'opacity="{f(stains.uniform(0.2, 0.45))}"/>')

    # the sea, a blue-green wash with ripple lines following the coast
    add(f'<rect width="{SHEET_W}" height="{SHEET_H}" fill="#6f9c98" opacity="0.42"/>')
    for width, colour, opacity in ((9, '#4e7a7a', 0.35), (7.6, '#a9c4b4', 0.9),
                                   (5, '#4e7a7a', 0.45), (3.8, '#b8cfbc', 1)):
        add(f'<path d="{coast}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'opacity="{opacity}" stroke-linejoin="round"/>')
    for x, y in WAVES:
        add(wave(x, y))

    # the land: sand at the shore, grass inland, lit from the upper left
    add(f'<path d="{coast}" fill="#e8cf96"/>')
    add(f'<g clip-path="url(#land)">'
        f'<path d="{coast}" fill="url(#grass)" transform="translate(56 53) scale(0.8) '
        f'translate(-56 -53)" filter="url(#blur2)" opacity="0.75"/>'
        f'<path d="{coast}" fill="none" stroke="#8a6a3a" stroke-width="2.2" opacity="0.45" '
        f'transform="translate(0.8 1)" filter="url(#blur1)"/></g>')

    # the grid, faint, over sea and land alike
    grid = ''.join(f'M{x} 0V{SHEET_H}' for x in GRID_X) + ''.join(f'M0 {y}H{SHEET_W}' for y in GRID_Y)
    add(f'<path d="{grid}" fill="none" stroke="{INK}" stroke-width="0.6" opacity="0.6"/>')

    add(f'<path d="{coast}" fill="none" stroke="{INK}" stroke-width="1.2" '
        f'stroke-linejoin="round"/>')

    # the lake and its stream
    add(f'<path d="{stream}" fill="none" stroke="#5a8a90" stroke-width="1.5" '
        f'stroke-linecap="round"/>')
    add(f'<path d="{stream}" fill="none" stroke="#a8ccc8" stroke-width="0.6" '
        f'stroke-linecap="round"/>')
    add(f'<path d="{lake}" fill="#8fb8b4" stroke="{INK}" stroke-width="0.7"/>')
    add(f'<path d="M25 30 q2 -1.2 4 0" fill="none" stroke="#dcefe6" stroke-width="0.5"/>')

    for x, y in BUSHES:
        add(bush(x, y))
    for m in sorted(MOUNTAINS, key=lambda m: m[1]):
        add(mountain(*m))
    for x, y in sorted(PALMS, key=lambda p: p[1]):
        add(palm(x, y))

    # the route, with a light underlay so the dashes stay readable on grass and sand
    add(f'<path d="{route}" fill="none" stroke="#f4e4bc" stroke-width="2.2" opacity="0.6" '
        f'stroke-linecap="round"/>')
    add(f'<path d="{route}" fill="none" stroke="#a01e10" stroke-width="1.3" '
        f'stroke-dasharray="2.2 1.5" stroke-linecap="butt"/>')

    # the cross where the route ends
    cx, cy = CROSS
    add(f'<g stroke-linecap="round" transform="translate({f(cx)} {f(cy)})">'
        f'<path d="M-3.6 -3.6L3.6 3.6M3.6 -3.6L-3.6 3.6" stroke="#5a0a04" stroke-width="3.4" '
        f'opacity="0.45" transform="translate(0.5 0.7)"/>'
        f'<path d="M-3.6 -3.6L3.6 3.6M3.6 -3.6L-3.6 3.6" stroke="#d0200c" stroke-width="2.5"/>'
        f'<path d="M-3 -3.4L3.2 2.8" stroke="#ff7a50" stroke-width="0.6" opacity="0.8"/></g>')

    add(ship(*SHIP))
    add(compass(12, 13, 6.5))
    add(serpent(13, 95))

    # the ruled double frame round the sheet
    for inset, width, opacity in ((FRAME[0], 0.8, 0.9), (FRAME[1], 0.5, 0.8)):
        add(f'<rect x="{f(inset)}" y="{f(inset)}" width="{f(SHEET_W - 2 * inset)}" '
            f'height="{f(SHEET_H - 2 * inset)}" fill="none" stroke="{INK}" '
            f'stroke-width="{f(width)}" opacity="{f(opacity)}"/>')
    return '\n'.join(out), coast


def torn_outline(piece, rng):
    """The paper's outline: along the sheet's own edges where the piece has them, ragged
    along the tears, close to the picture's edge so that the gaps stay narrow."""
    name, x0, y0, w, h = piece
    # The sheet's edges where the piece has them, the picture's edges elsewhere.
    left = 0 if x0 == 0 else x0
    top = 0 if y0 == 0 else y0
    right = SHEET_W if x0 > 0 else x0 + w
    bottom = SHEET_H if y0 > 0 else y0 + h
    outer = {'top': y0 == 0, 'left': x0 == 0, 'bottom': y0 > 0, 'right': x0 > 0}

    def edge(a, b, along_x, fixed, inward, is_outer):
        pts = []
        length = abs(b - a)
        step = 3.2 if is_outer else 1.5
        n = max(2, int(length / step))
        # the drop shadow falls to the lower right: leave it room inside the picture there
        room = 1.4 if inward > 0 else 2.1
        for i in range(n):
            t = i / n
            p = a + (b - a) * t
            if is_outer:
                d = room + rng.uniform(-0.25, 0.25)
            else:
                d = room + 0.5 + rng.uniform(-0.5, 0.5)
                if rng.random() < 0.1:
                    d += rng.uniform(0.5, 1.0)  # a deeper bite out of the tear
            q = fixed + inward * d
            pts.append((p, q) if along_x else (q, p))
        return pts

    pts = []
    pts += edge(left, right, True, top, 1, outer['top'])
    pts += edge(top, bottom, False, right, -1, outer['right'])
    pts += edge(right, left, True, bottom, -1, outer['bottom'])
    pts += edge(bottom, top, False, left, 1, outer['left'])
    # keep the corners inside the picture too
    pts = [(min(max(x, x0 + 1.2), x0 + w - 2.1), min(max(y, y0 + 1.2), y0 + h - 2.1))
           for x, y in pts]
    return 'M' + 'L'.join(f'{f(x)} {f(y)}' for x, y in pts) + 'Z'


DEFS = '''<defs>
<radialGradient id="paper" gradientUnits="userSpaceOnUse" cx="50" cy="46" r="78">
  <stop offset="0" stop-color="#f6e4b8"/><stop offset="0.6" stop-color="#ecd29c"/>
  <stop offset="1" stop-color="#c89a5c"/>
</radialGradient>
<radialGradient id="stain">
  <stop offset="0" stop-color="#b88a4a" stop-opacity="0.35"/>
  <stop offset="0.8" stop-color="#a87a3a" stop-opacity="0.18"/>
  <stop offset="1" stop-color="#a87a3a" stop-opacity="0"/>
</radialGradient>
<linearGradient id="grass" gradientUnits="userSpaceOnUse" x1="20" y1="20" x2="95" y2="92">
  <stop offset="0" stop-color="#b8c474"/><stop offset="1" stop-color="#7e9444"/>
</linearGradient>
<filter id="blur1" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="0.8"/></filter>
<filter id="blur2" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="2.2"/></filter>
<filter id="edge" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="0.8"/></filter>
<filter id="drop" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="0.45"/></filter>
<filter id="grain" filterUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}">
  <feTurbulence type="fractalNoise" baseFrequency="0.75" numOctaves="2" seed="5"/>
  <feColorMatrix type="matrix" values="0 0 0 0 0.35  0 0 0 0 0.22  0 0 0 0 0.08  0 0 -1.1 0 0.62"/>
</filter>
<clipPath id="land"><path d="{COAST}"/></clipPath>
<clipPath id="tear"><path d="{TEAR}"/></clipPath>
</defs>'''


def piece_svg(piece, drawing, coast):
    name, x0, y0, w, h = piece
    rng = random.Random(100 + x0 * 7 + y0)
    tear = torn_outline(piece, rng)
    defs = (DEFS.replace('{COAST}', coast).replace('{TEAR}', tear)
            .replace('{W}', str(SHEET_W)).replace('{H}', str(SHEET_H)))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">
{defs}
<rect width="{w}" height="{h}" fill="{PANEL}"/>
<g transform="translate({-x0} {-y0})">
<path d="{tear}" fill="#1e0c00" opacity="0.55" transform="translate(0.5 0.6)" filter="url(#drop)"/>
<g clip-path="url(#tear)">
{drawing}
<rect width="{SHEET_W}" height="{SHEET_H}" filter="url(#grain)" opacity="0.3"/>
<path d="{tear}" fill="none" stroke="#7a4a1a" stroke-width="1.6" opacity="0.5" filter="url(#edge)"/>
</g>
<path d="{tear}" fill="none" stroke="#5a3010" stroke-width="0.5" opacity="0.8"/>
</g>
</svg>
'''


def main():
    here = output_dir(__file__)
    drawing, coast = the_map()
    for piece in PIECES:
        with open(os.path.join(here, f'fragment_{piece[0]}.svg'), 'w', encoding='utf-8', newline='\n') as out:
            out.write(piece_svg(piece, drawing, coast))


if __name__ == '__main__':
    main()
