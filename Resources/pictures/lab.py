"""The lab room behind every experiment: wall, shelf and bench, the animated machines on the
shelf, the bubbling bottles and the side panel's item boxes.

Shelf items stand with their feet on the shelf top at design y 604 (SVG y 164 of the
background); a picture placed at design (x, y) with height h therefore has its feet drawn at
h / 2 + (y - 604) pixels below its centre. Animated parts (lights, lightning, flames, liquid,
pipe, bottle frames) share the canvas of the object they belong to, so they line up when the
game stacks them at the same position.
"""

import math

from svg import *

SHELF_TOP = 164      # SVG y of the shelf board's top in Main-BG.png (design y 604)
BENCH_BACK = 378     # SVG y where the bench top meets the wall (design y 390): jugs and
                     # glasses are set down as far back as design y 370
BENCH_FRONT = 622    # SVG y of the bench's front edge (design y 146)


# ---------------------------------------------------------------------------------------------
# Background
# ---------------------------------------------------------------------------------------------

def lab_background():
    parts = [rect(0, 0, 1024, BENCH_BACK, WALL, stroke=None, sw=0)]
    # soft wall tiles
    for y in range(40, BENCH_BACK, 72):
        parts.append(line(0, y, 1024, y, WALL_DARK, 2, opacity=0.5))
    for row, y in enumerate(range(-32, BENCH_BACK, 72)):
        off = 0 if row % 2 else 48
        for x in range(off, 1024, 96):
            parts.append(line(x, y + 72, x, min(y + 144, BENCH_BACK), WALL_DARK, 2, opacity=0.35))
    # a window with sky and a hill, high on the wall between the shelf items and the bench
    wx, wy, ww, wh = 580, 214, 160, 124
    parts += [rect(wx - 8, wy - 8, ww + 16, wh + 16, PAPER, r=10),
              rect(wx, wy, ww, wh, SKY, r=4),
              cloud(wx + 56, wy + 36, 64, 28),
              path(f"M{wx} {wy + wh} Q{wx + 50} {wy + 90} {wx + 110} {wy + 115} T{wx + ww} {wy + 100} "
                   f"L{wx + ww} {wy + wh} Z", GREEN, sw=LINE / 2),
              line(wx + ww / 2, wy, wx + ww / 2, wy + wh, PAPER, 8),
              line(wx, wy + wh / 2, wx + ww, wy + wh / 2, PAPER, 8),
              rect(wx, wy, ww, wh, "none", r=4)]
    # a friendly atom poster on the left of the window
    px, py = 330, 222
    parts += [rect(px, py, 150, 124, PAPER, r=8),
              ellipse(px + 75, py + 62, 52, 18, "none", BLUE, 4),
              at(px + 75, py + 62, ellipse(0, 0, 52, 18, "none", PINK, 4), rot=60),
              at(px + 75, py + 62, ellipse(0, 0, 52, 18, "none", GREEN, 4), rot=-60),
              circle(px + 75, py + 62, 10, RED),
              rect(px + 12, py + 8, 24, 6, ORANGE, r=3, stroke=None, sw=0)]
    # shelf along the top with its brackets
    parts += [rect(-10, SHELF_TOP, 1044, 18, BENCH),
              rect(-10, SHELF_TOP + 14, 1044, 6, BENCH_DARK, stroke=None, sw=0),
              shadow(512, SHELF_TOP + 30, 520, 6, opacity=0.12)]
    for bx in (120, 480, 860):
        parts.append(path(f"M{bx} {SHELF_TOP + 18} L{bx} {SHELF_TOP + 60} L{bx + 40} {SHELF_TOP + 18} Z", BENCH_DARK))
    # the bench: top seen from above, then its front
    parts += [rect(-10, BENCH_BACK, 1044, BENCH_FRONT - BENCH_BACK, BENCH),
              rect(-10, BENCH_BACK, 1044, 10, darken(BENCH, 0.12), stroke=None, sw=0)]
    for i, y in enumerate(range(BENCH_BACK + 34, BENCH_FRONT, 36)):
        parts.append(path(f"M{-10} {y} Q{300 + 60 * i} {y - 6} {620} {y + 3} T{1034} {y}", "none",
                          BENCH_DARK, 2, opacity=0.35))
    parts += [rect(-10, BENCH_FRONT, 1044, 768 - BENCH_FRONT + 10, BENCH_DARK),
              rect(-10, BENCH_FRONT, 1044, 10, BENCH, stroke=None, sw=0, opacity=0.6)]
    for x in (150, 430, 710, 990):
        parts += [rect(x - 110, BENCH_FRONT + 30, 220, 96, darken(BENCH_DARK, 0.08), r=8, sw=LINE / 2),
                  rect(x - 24, BENCH_FRONT + 46, 48, 10, METAL, r=5, sw=LINE / 2)]
    return parts


# ---------------------------------------------------------------------------------------------
# The spark machine on the shelf: "machine.png" and the parts that light up on its canvas
# ---------------------------------------------------------------------------------------------

MACHINE_W, MACHINE_H = 140, 160   # at (70, 686): feet on the shelf at canvas y 158
M_LAMP_L, M_LAMP_R = (38, 132), (102, 132)
M_BALL_L, M_BALL_R = (34, 40), (106, 40)


def machine():
    return [shadow(70, 157, 62, 5),
            rect(10, 108, 120, 48, PURPLE, r=10),
            rect(16, 114, 108, 10, lighten(PURPLE, 0.35), r=5, stroke=None, sw=0),
            circle(*M_LAMP_L, 9, lighten(YELLOW, 0.5)), circle(*M_LAMP_R, 9, lighten(GREEN, 0.5)),
            circle(70, 132, 12, METAL), line(70, 132, 77, 124, INK, 3),
            rect(M_BALL_L[0] - 4, 52, 8, 58, METAL_DARK, r=3), rect(M_BALL_R[0] - 4, 52, 8, 58, METAL_DARK, r=3),
            circle(*M_BALL_L, 17, METAL), shine(M_BALL_L[0] - 5, M_BALL_L[1] - 6, 12, 7),
            circle(*M_BALL_R, 17, METAL), shine(M_BALL_R[0] - 5, M_BALL_R[1] - 6, 12, 7)]


def machine_light(center, color):
    return [glow(*center, 26, color, opacity=0.7), circle(*center, 9, color), sparkle(center[0] - 3, center[1] - 3, 5)]


def lightning(step):
    (x1, y1), (x2, y2) = (M_BALL_L[0] + 16, M_BALL_L[1]), (M_BALL_R[0] - 16, M_BALL_R[1])
    zig = {1: [-10, 9, -7, 11, -4], 2: [8, -11, 6, -9, 5], 3: [-6, -12, 10, -8, 9]}[step]
    pts = [(x1, y1)]
    for i, dy in enumerate(zig):
        pts.append((x1 + (x2 - x1) * (i + 1) / (len(zig) + 1), y1 + dy))
    pts.append((x2, y2))
    bolt = poly(pts, "none", YELLOW, 7, closed=False) + poly(pts, "none", "#ffffff", 2.5, closed=False)
    sparks = [sparkle(x1 + 2, y1 - 12 + 4 * step, 6), sparkle(x2 - 2, y2 + 10 - 3 * step, 6)]
    return [glow(70, 40, 30, YELLOW, opacity=0.5), poly(pts, "none", INK, 11, closed=False), bolt, sparks]


# ---------------------------------------------------------------------------------------------
# Beaker on a tripod over a burner: "Beaker set.png", its flame and its hot liquid
# ---------------------------------------------------------------------------------------------

BEAKER_W, BEAKER_H = 150, 160   # at (230, 686): feet on the shelf at canvas y 158
BK_X, BK_TOP, BK_BOTTOM, BK_RX = 75, 22, 84, 34


def beaker_set():
    return [shadow(75, 157, 64, 5),
            # burner
            rect(58, 132, 34, 24, METAL_DARK, r=5), rect(68, 112, 14, 22, METAL, r=3),
            rect(50, 150, 50, 8, METAL_DARK, r=3),
            # tripod
            line(28, 156, 44, 92, METAL_DARK, 6), line(122, 156, 106, 92, METAL_DARK, 6),
            rect(26, 86, 98, 9, METAL, r=4),
            # beaker: open at the top, with a little spout on the left
            path(f"M{BK_X - BK_RX} {BK_TOP} L{BK_X - BK_RX} {BK_BOTTOM - 6} Q{BK_X - BK_RX} {BK_BOTTOM} "
                 f"{BK_X - BK_RX + 6} {BK_BOTTOM} L{BK_X + BK_RX - 6} {BK_BOTTOM} Q{BK_X + BK_RX} {BK_BOTTOM} "
                 f"{BK_X + BK_RX} {BK_BOTTOM - 6} L{BK_X + BK_RX} {BK_TOP} Z", GLASS, stroke=None, sw=0, opacity=0.9),
            path(f"M{BK_X - BK_RX - 7} {BK_TOP - 6} L{BK_X - BK_RX} {BK_TOP + 4} L{BK_X - BK_RX} {BK_BOTTOM - 6} "
                 f"Q{BK_X - BK_RX} {BK_BOTTOM} {BK_X - BK_RX + 6} {BK_BOTTOM} L{BK_X + BK_RX - 6} {BK_BOTTOM} "
                 f"Q{BK_X + BK_RX} {BK_BOTTOM} {BK_X + BK_RX} {BK_BOTTOM - 6} L{BK_X + BK_RX} {BK_TOP}", "none"),
            [line(BK_X + BK_RX - 12, y, BK_X + BK_RX, y, INK, 2) for y in (38, 52, 66)],
            shine(BK_X - 20, 52, 8, 44)]


def beaker_flame(step):
    return [flame(75, 112, 26 + 2 * step, 22 + 5 * (step % 2) + 2 * step, phase=step - 1)]


def hot_liquid(step):
    level = BK_TOP + 22 + (step % 2) * 2
    wave = 4 if step == 2 else 2
    d = (f"M{BK_X - BK_RX + 3} {level} Q{BK_X - 16} {level - wave} {BK_X} {level} T{BK_X + BK_RX - 3} {level} "
         f"L{BK_X + BK_RX - 3} {BK_BOTTOM - 6} Q{BK_X + BK_RX - 3} {BK_BOTTOM - 3} {BK_X + BK_RX - 9} {BK_BOTTOM - 3} "
         f"L{BK_X - BK_RX + 9} {BK_BOTTOM - 3} Q{BK_X - BK_RX + 3} {BK_BOTTOM - 3} {BK_X - BK_RX + 3} {BK_BOTTOM - 6} Z")
    bubbles = {1: [(60, 70, 5), (88, 62, 4), (74, 52, 3)],
               2: [(64, 60, 4), (90, 72, 5), (78, 46, 4)],
               3: [(58, 50, 3), (84, 56, 5), (70, 72, 4)]}[step]
    steam = [path(f"M{x} 14 q-6 -6 0 -12", "none", "#ffffff", 3, opacity=0.8) for x in (62 + step * 3, 88 - step * 2)]
    return [path(d, ORANGE, stroke=None, sw=0, opacity=0.85),
            [bubble(x, y, r, FLAME_CORE, opacity=0.9) for x, y, r in bubbles], steam]


# ---------------------------------------------------------------------------------------------
# Green flask on its stand: "green-beaker-and-stand.png", pipe frames and flame frames
# ---------------------------------------------------------------------------------------------

GREEN_W, GREEN_H = 170, 300   # at (938, 426): feet on the bench at design 276; the tube's mouth at
                              # the top centre, where the lab's smoke puffs start (939, 600)
GF_X = 86
TUBE = [(GF_X, 118), (GF_X, 80), (GF_X + 26, 66), (GF_X - 26, 52), (GF_X + 26, 38), (GF_X - 10, 24), (GF_X, 8)]


def green_stand():
    return [shadow(85, 294, 76, 6),
            # retort stand
            rect(14, 282, 142, 12, METAL_DARK, r=5), rect(20, 30, 8, 254, METAL),
            rect(22, 112, 70, 7, METAL_DARK, r=3),
            # burner
            rect(GF_X - 18, 256, 36, 28, METAL_DARK, r=5), rect(GF_X - 7, 236, 14, 22, METAL, r=3),
            # tripod ring
            line(GF_X - 44, 282, GF_X - 36, 206, METAL_DARK, 6), line(GF_X + 44, 282, GF_X + 36, 206, METAL_DARK, 6),
            rect(GF_X - 50, 200, 100, 9, METAL, r=4),
            # conical flask with green liquid
            path(f"M{GF_X - 12} 118 L{GF_X - 12} 140 L{GF_X - 46} 194 Q{GF_X - 50} 200 {GF_X - 42} 200 "
                 f"L{GF_X + 42} 200 Q{GF_X + 50} 200 {GF_X + 46} 194 L{GF_X + 12} 140 L{GF_X + 12} 118 Z", GLASS, opacity=0.9),
            path(f"M{GF_X - 30} 168 L{GF_X - 45} 194 Q{GF_X - 48} 198 {GF_X - 41} 198 L{GF_X + 41} 198 "
                 f"Q{GF_X + 48} 198 {GF_X + 45} 194 L{GF_X + 30} 168 Z", GREEN, stroke=None, sw=0, opacity=0.9),
            ellipse(GF_X, 168, 30, 5, lighten(GREEN, 0.4), sw=LINE / 2),
            rect(GF_X - 15, 110, 30, 12, BROWN, r=3),
            shine(GF_X - 22, 176, 6, 20, rot=30),
            # glass tube rising from the stopper
            path(smooth(TUBE), "none", INK, 14), path(smooth(TUBE), "none", GLASS, 7)]


def pipe_frame(step):
    """Green drops travelling up the tube: the two frames are offset by half a spacing."""
    d = smooth(TUBE)
    off = 0 if step == 1 else 14
    return [path(d, "none", GREEN, 5, extra=f'stroke-dasharray="8 20" stroke-dashoffset="{-off}"'),
            bubble(GF_X + (4 if step == 1 else -4), 6 if step == 1 else 12, 4 if step == 1 else 5, lighten(GREEN, 0.5))]


def green_flame(step):
    return [flame(GF_X, 236, 26 + 3 * step, 26 + 4 * (step % 2) + 2 * step, phase=step)]


# ---------------------------------------------------------------------------------------------
# Test tubes in a rack, and the bubbles that rise out of them
# ---------------------------------------------------------------------------------------------

TUBES_W, TUBES_H = 140, 124   # at (790, 662): feet on the shelf; tube mouths at canvas y 14,
                              # where the bubbles start rising (design y 700 is canvas y 24)
TUBE_XS = (24, 50, 74, 98)    # the bubbles' x 744, 770, 794, 818 in the rack's canvas
TUBE_COLOURS = (YELLOW, BLUE, PINK, SKY)


def test_tube_set():
    parts = [shadow(62, 121, 58, 4), rect(6, 58, 112, 12, BENCH, r=4)]
    for x, c in zip(TUBE_XS, TUBE_COLOURS):
        parts += [path(f"M{x - 9} 14 L{x - 9} 94 A9 9 0 0 0 {x + 9} 94 L{x + 9} 14", GLASS, opacity=0.9),
                  path(f"M{x - 7} 48 L{x - 7} 94 A7 7 0 0 0 {x + 7} 94 L{x + 7} 48 Z", c, stroke=None, sw=0),
                  ellipse(x, 14, 10, 3, GLASS), shine(x - 4, 40, 3, 18)]
    parts += [rect(6, 58, 112, 12, BENCH, r=4, opacity=0.85), rect(2, 106, 120, 14, BENCH_DARK, r=4),
              rect(10, 68, 6, 40, BENCH_DARK), rect(108, 68, 6, 40, BENCH_DARK)]
    return parts


# ---------------------------------------------------------------------------------------------
# Bubbling bottles: the base picture and 21 frames of bubbles rising and popping out
# ---------------------------------------------------------------------------------------------

BOTTLE_W = 70   # blue at (890, 670), pink at (964, 672): feet on the shelf, tap boxes side by side


def flask_bottle(h, color, level_shift=0):
    cx = BOTTLE_W / 2
    bottom = h - 4
    neck_top = 30
    body = (f"M{cx - 9} {neck_top} L{cx - 9} {neck_top + 34} C{cx - 32} {neck_top + 48} {cx - 32} {bottom} "
            f"{cx - 20} {bottom} L{cx + 20} {bottom} C{cx + 32} {bottom} {cx + 32} {neck_top + 48} "
            f"{cx + 9} {neck_top + 34} L{cx + 9} {neck_top} Z")
    lvl = neck_top + 52 + level_shift
    liquid = (f"M{cx - 25} {lvl} Q{cx} {lvl - 5} {cx + 25} {lvl} C{cx + 30} {bottom - 20} {cx + 28} {bottom - 2} "
              f"{cx + 18} {bottom - 2} L{cx - 18} {bottom - 2} C{cx - 28} {bottom - 2} {cx - 30} {bottom - 20} {cx - 25} {lvl} Z")
    return [shadow(cx, bottom + 1, 28, 3), path(body, GLASS, opacity=0.9),
            path(liquid, color, stroke=None, sw=0, opacity=0.9),
            ellipse(cx, neck_top, 11, 4, GLASS), shine(cx - 14, bottom - 34, 6, 22, rot=15)]


def bottle_frame(h, color, k):
    """Frame k of 21: two bubbles climb the flask, the first pops out of the mouth at the end."""
    cx = BOTTLE_W / 2
    bottom = h - 4
    out = flask_bottle(h, color, level_shift=(k % 3) - 1)
    light = lighten(color, 0.55)
    for start, r in ((0, 7), (6, 5), (11, 4)):
        t = (k - start) / 12.0
        if 0 <= t <= 1:
            y = bottom - 12 - t * (bottom - 46)
            x = cx + math.sin((k + start) * 0.9) * (10 * (1 - t))
            out.append(bubble(x, y, r, light))
    if k >= 15:
        t = (k - 15) / 6.0
        out.append(bubble(cx + 4 * math.sin(k), 26 - t * 22, 5 + 3 * t, light, opacity=0.9 - 0.5 * t))
    return out


# ---------------------------------------------------------------------------------------------
# Side panel item box
# ---------------------------------------------------------------------------------------------

# 222 x 165: the slots sit 165 apart (665, 500, 335, 170) so the boxes stack edge to edge, and
# the icons go at (0.6 w, 0.55 h) = (133.3, 90.8) of a box; its left edge hides off screen.
# The box is drawn in the left 207 only: a slot parked at x -100 ends at x 11, and nothing of
# it may show at the screen's edge.
PANEL_W, PANEL_H = 222, 165
PANEL_DRAWN_W = 207


def panel_box():
    w = PANEL_DRAWN_W
    return [rect(3, 4, w - 3, 157, BENCH_DARK, r=22),
            rect(13, 14, w - 23, 137, PAPER, r=16),
            rect(13, 14, w - 23, 137, "none", r=16, stroke=WALL_DARK, sw=3, opacity=0.8),
            shine(70, 26, 80, 6, opacity=0.5)]


PICTURES = declare(
    picture("Main-BG.png", 1024, 768, lab_background()),
    picture("machine.png", MACHINE_W, MACHINE_H, machine()),
    picture("left-side-light.png", MACHINE_W, MACHINE_H, machine_light(M_LAMP_L, YELLOW)),
    picture("right-side-light.png", MACHINE_W, MACHINE_H, machine_light(M_LAMP_R, GREEN)),
    [picture(f"lightning-step-{k}.png", MACHINE_W, MACHINE_H, lightning(k)) for k in (1, 2, 3)],
    picture("Beaker set.png", BEAKER_W, BEAKER_H, beaker_set()),
    [picture(f"fire-step-{k}1.png", BEAKER_W, BEAKER_H, beaker_flame(k)) for k in (1, 2, 3)],
    [picture(f"hot-liquid-step-{k}.png", BEAKER_W, BEAKER_H, hot_liquid(k)) for k in (1, 2, 3)],
    picture("green-beaker-and-stand.png", GREEN_W, GREEN_H, green_stand()),
    [picture(f"Pipe-animation-0{k}.png", GREEN_W, GREEN_H, pipe_frame(k)) for k in (1, 2)],
    [picture(f"fire-step-{k}.png", GREEN_W, GREEN_H, green_flame(k)) for k in (1, 2, 3)],
    picture("_0004_four-testtube-set.png", TUBES_W, TUBES_H, test_tube_set()),
    # Rising bubbles, one per tube. The pink one is also the invisible drop and tap zone of three
    # experiments (at scale 0.5 and 1.0), so its canvas is a finger-sized 64 x 64 around a bubble
    # the size of the others.
    picture("_0003_yellow-bubble.png", 24, 24, bubble(12, 12, 9, YELLOW)),
    picture("_0002_blue-bubble.png", 24, 24, bubble(12, 12, 9, BLUE)),
    picture("_0001_pink-bubble.png", 64, 64, bubble(32, 32, 9, PINK)),
    picture("_0000_sky-blue-bubble.png", 24, 24, bubble(12, 12, 9, SKY)),
    picture("Blue_right_Bottle.png", BOTTLE_W, 140, flask_bottle(140, BLUE)),
    [picture(f"blue_layer_{k}.png", BOTTLE_W, 140, bottle_frame(140, BLUE, k)) for k in range(1, 22)],
    picture("Pink_Right_Bottle.png", BOTTLE_W, 144, flask_bottle(144, PINK)),
    [picture(f"pink_layer_{k}.png", BOTTLE_W, 144, bottle_frame(144, PINK, k)) for k in range(1, 22)],
    picture("Panel.png", PANEL_W, PANEL_H, panel_box()),
)


def lab_scene(slots_in=True, animated=True):
    """The play area as the game lays it out, machines running."""
    s = [place("Main-BG.png", 512, 384),
         place("machine.png", 70, 686)]
    if animated:
        s += [place("right-side-light.png", 70, 686), place("left-side-light.png", 70, 686),
              place("lightning-step-2.png", 70, 686)]
    s += [place("Beaker set.png", 230, 686)]
    if animated:
        s += [place("fire-step-21.png", 230, 686), place("hot-liquid-step-2.png", 230, 686)]
    s += [place("green-beaker-and-stand.png", 938, 426), place("Pipe-animation-01.png", 938, 426)]
    if animated:
        s += [place("fire-step-2.png", 938, 426)]
    s += [place("_0004_four-testtube-set.png", 790, 662),
          place("_0003_yellow-bubble.png", 744, 712), place("_0002_blue-bubble.png", 770, 740),
          place("_0001_pink-bubble.png", 794, 724), place("_0000_sky-blue-bubble.png", 818, 760),
          place("Blue_right_Bottle.png", 890, 670), place("blue_layer_17.png", 890, 670),
          place("Pink_Right_Bottle.png", 964, 672)]
    if slots_in:
        s += [place("Panel.png", 105, y) for y in SLOT_YS]
    return s


SCENES = [("play area with the panel slid in", lab_scene()),
          ("play area, panel out", lab_scene(slots_in=False))]
