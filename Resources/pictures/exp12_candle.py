"""Candle and vinegar: vinegar and baking soda fizz in a glass, and the gas they give puts out a
candle tipped over the glass's mouth.

Design geometry (pictures stand on their bottom edge unless noted). The glass stands at
(480, 255) and is 215 tall, so its mouth is at y 470; the vinegar rises to 340. The dish stands at
(720, 255) and the candle on it at (730, 280), 110 tall, wick at 390. The candle's flame is placed
at (730, 270) with anchor (0.85, -1.9): a 100 x 63 picture drawn 1.9 heights above that point, so
the flame sits on the wick and turns with the candle about the candle's foot; tipped by 65 degrees
at (605, 425) it reaches (468, 479), over the glass's mouth. The lighter is held by its foot; its
flame (anchor (0.9, -0.3)) burns 40 left of and 80..110 above the finger, the ignition point.
The pouring stream hangs from its top right corner at (485, 500), shown 1.5 times as tall, down
into the glass; the tipped vinegar bottle at (610, 365) pours from (485, 500).
"""

from svg import *

VINEGAR = "#f3e3a0"
GLASS_W, GLASS_H = 200, 230
G_AXIS = 100
G_TOP_W, G_BOTTOM_W, G_HEIGHT = 150, 118, 215


def glass_half(part):
    return [tumbler(G_AXIS, GLASS_H - 4, G_TOP_W, G_BOTTOM_W, G_HEIGHT, part)]


def inner_hw(level):
    return G_BOTTOM_W / 2 + (G_TOP_W - G_BOTTOM_W) / 2 * (level / G_HEIGHT) - 4


def vinegar_fill(fizz=False):
    """200 x 95 on the glass's foot: the vinegar up to y 340 (85 above the foot)."""
    h = 95
    top, bottom = 10, h - 8
    hw_t, hw_b = inner_hw(85), inner_hw(6)
    d = (f"M{G_AXIS - hw_t} {top} L{G_AXIS + hw_t} {top} L{G_AXIS + hw_b} {bottom - 6} Q{G_AXIS + hw_b} {bottom + 4} "
         f"{G_AXIS} {bottom + 4} Q{G_AXIS - hw_b} {bottom + 4} {G_AXIS - hw_b} {bottom - 6} Z")
    out = [path(d, lighten(ORANGE, 0.45) if fizz else VINEGAR, stroke=None, sw=0, opacity=0.85)]
    if fizz:
        for x, y, r in ((60, 70, 7), (90, 50, 9), (124, 66, 6), (140, 38, 8), (70, 30, 6), (110, 22, 7), (150, 72, 5)):
            out.append(bubble(x, y, r, PAPER))
        out.append(path(f"M{G_AXIS - hw_t} {top + 2} Q{G_AXIS - 40} {top - 10} {G_AXIS} {top} T{G_AXIS + hw_t} {top + 2}",
                        PAPER, sw=LINE / 2))
    return out


def vinegar_surface():
    hw = inner_hw(85)
    return [ellipse(100, 16, hw, 11, lighten(VINEGAR, 0.4), sw=LINE / 2),
            path("M70 14 Q86 10 102 14", "none", "#ffffff", 3, opacity=0.8)]


def glass_shadow():
    return [shadow(120, GLASS_H - 8, 96, 10)]


def stream_frame(k, color, powder=False):
    """40 x 140 (shown 1.5 times as tall), hanging from its top right corner."""
    length = {1: 50, 2: 100, 3: 136}[k]
    if powder:
        out = []
        for i in range(int(length / 8)):
            y = 6 + i * 8
            x = 30 - i * 0.4 + (3 if i % 2 else -3)
            out.append(circle(x, y, 3.2, PAPER, sw=1.5))
        return out
    pts = [(34, 2), (30, length * 0.4), (28, length)]
    d = smooth(pts)
    return [path(d, "none", INK, 12), path(d, "none", color, 7), path(d, "none", "#ffffff", 2, opacity=0.5)]


def plate(w=170, h=44):
    return [shadow(w / 2, h - 6, w / 2 - 6, 6), ellipse(w / 2, h / 2 + 2, w / 2 - 6, h / 2 - 6, PAPER),
            ellipse(w / 2, h / 2 - 2, w / 2 - 30, h / 2 - 14, lighten(SKY, 0.6), sw=2)]


CANDLE_W, CANDLE_H = 50, 116   # the wick's tip at the top (110 above the foot plus the wick)


def candle(lit):
    c = CANDLE_W / 2
    out = [rect(c - 16, 14, 32, CANDLE_H - 16, PAPER, r=6),
           path(f"M{c - 16} 26 Q{c - 10} 34 {c - 8} 24 Q{c - 4} 40 {c + 2} 26", "none", lighten(YELLOW, 0.4), 5),
           ellipse(c, 16, 16, 5, lighten(YELLOW, 0.7), sw=3),
           line(c, 16, c, 4, INK, 3), shine(c - 8, 60, 4, 30)]
    if lit:
        out.insert(0, glow(c, 10, 24, YELLOW, opacity=0.5))
    return out


def candle_shadow():
    return [path("M6 110 Q25 118 44 110 L44 60 Q30 52 22 60 Z", INK, stroke=None, sw=0, opacity=0.12)]


def candle_flame(k):
    """100 x 63: the flame on the right (x 85), standing on the bottom edge (the wick)."""
    return [glow(85, 36, 14, YELLOW, opacity=0.5), flame(85, 60, 22, 50 + (k % 2) * 4, phase=k - 1)]


def lighter_move():
    """100 x 100 lighter held near its foot; its nozzle is at the top left (about (18, 16)), just
    under where its flame burns."""
    return [at(60, 98, rect(-14, -70, 30, 70, RED, r=8), rect(-16, -84, 34, 16, METAL, r=4),
               rect(-10, -92, 12, 10, METAL_DARK, r=2), circle(10, -76, 5, METAL_DARK, sw=2),
               shine(-6, -40, 5, 22), rot=-27)]


def lighter_flame(k):
    """60 x 85, drawn 0.3 of its height above the finger: the flame at (14, 0..32)."""
    return [glow(14, 18, 16, YELLOW, opacity=0.5), flame(14, 34, 18, 32 + 2 * (k % 2), phase=k - 1)]


def vinegar_bottle(tipped):
    """Standing: 80 x 190 on its foot. Tipped: 260 x 250 whose bottom centre stands at (610, 365);
    the bottle lies mouth down with the mouth at (5, 115), which is (485, 500) on screen."""
    body = [rect(-28, -150, 56, 150, lighten(VINEGAR, 0.2), r=12, opacity=0.95),
            rect(-12, -186, 24, 40, lighten(VINEGAR, 0.2), r=6),
            rect(-14, -192, 28, 14, RED, r=4),
            rect(-26, -110, 52, 56, PAPER, r=6, sw=3), text(0, -76, "VINEGAR", 10, fill=RED),
            path("M-26 -40 L26 -40 L26 -8 Q26 0 18 0 L-18 0 Q-26 0 -26 -8 Z", VINEGAR, stroke=None, sw=0, opacity=0.9),
            shine(-16, -126, 5, 30)]
    if not tipped:
        return [shadow(40, 186, 34, 4), at(40, 188, *body, scale=0.96)]
    # the bottle's foot is at (185, 49); turned by -110 degrees its mouth (0, -192) lands on (5, 115)
    return [at(185, 49, *body, rot=-110)]


def baking_soda():
    """A packet of baking soda; 100 x 170 on its foot for the table and the pour."""
    w, h = 100, 170
    return [rect(10, 20, w - 20, h - 24, PAPER, r=6),
            path(f"M10 20 L30 4 L{w - 10} 4 L{w - 10} 20 Z", lighten(SKY, 0.3)),
            rect(10, 50, w - 20, 50, BLUE, r=4, sw=3),
            text(w / 2, 72, "BAKING", 15, fill=PAPER), text(w / 2, 92, "SODA", 18, fill=PAPER),
            circle(w / 2, 128, 16, lighten(SKY, 0.4), sw=3), shine(24, 120, 4, 30)]


def lighter_icon():
    return [at(5, 0, *lighter_move(), scale=1.0)]


PICTURES = declare(
    picture("glass.png", 100, 120, [tumbler(50, 114, 76, 60, 104, "whole")]),
    picture("plate.png", 130, 60, [at(0, 10, *plate(130, 40))]),
    picture("candle.png", 60, 120, [at(5, 0, *candle(False))]),
    picture("Glass-shadow.png", GLASS_W + 60, GLASS_H, [at(30, 0, *glass_shadow())]),
    picture("Empty-glass-Back-portion.png", GLASS_W, GLASS_H, glass_half("back")),
    picture("Empty-glass-front-portion.png", GLASS_W, GLASS_H, glass_half("front")),
    picture("vinegar-fill.png", GLASS_W, 95, vinegar_fill()),
    picture("vinegar-fill-after-adding-baking-soda.png", GLASS_W, 95, vinegar_fill(fizz=True)),
    picture("vinegar-fill-top-part.png", GLASS_W, 32, vinegar_surface()),
    [picture(f"vinegar-fall-step-{k}.png", 40, 140, stream_frame(k, VINEGAR)) for k in (1, 2, 3)],
    [picture(f"backing-fall-step-{k}.png", 40, 140, stream_frame(k, PAPER, powder=True)) for k in (1, 2, 3)],
    picture("plate on table.png", 170, 44, plate()),
    picture("candle-shadow.png", CANDLE_W, CANDLE_H, candle_shadow()),
    picture("off-candle.png", CANDLE_W, CANDLE_H, candle(False)),
    picture("on-candle.png", CANDLE_W, CANDLE_H, candle(True)),
    [picture(f"candle-flame-animation-{k}.png", 100, 63, candle_flame(k)) for k in (1, 2, 3)],
    picture("vinegar-bottle.png", 80, 110, [at(0, 0, *vinegar_bottle(False), scale=0.56)]),
    picture("baking-soda.png", 80, 110, [at(6, 4, *baking_soda(), scale=0.6)]),
    picture("lighter.png", 100, 100, lighter_icon()),
    picture("vinegar-bottle-straight.png", 80, 190, vinegar_bottle(False)),
    picture("vinegar-bottle-crossed.png", 260, 250, vinegar_bottle(True)),
    picture("baking-soda_012.png", 100, 170, baking_soda()),
    picture("lighter_move.png", 100, 100, lighter_move()),
    [picture(f"lighter flame animation_{k}.png", 60, 85, lighter_flame(k)) for k in (1, 2, 3)],
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


B = dict(anchor=(0.5, 0))
SCENES = [
    ("glass, dish, candle; second panel", bench([
        in_slot(665, "vinegar-bottle.png", lx=137.5), in_slot(500, "baking-soda.png", ly=83.3), in_slot(335, "lighter.png", ly=95.7),
        place("Glass-shadow.png", 480, 255, **B), place("Empty-glass-Back-portion.png", 480, 255, **B),
        place("Empty-glass-front-portion.png", 480, 255, **B),
        place("plate on table.png", 720, 255, **B), place("candle-shadow.png", 730, 280, **B),
        place("off-candle.png", 730, 280, **B)])),
    ("pouring vinegar", bench([
        place("Glass-shadow.png", 480, 255, **B), place("Empty-glass-Back-portion.png", 480, 255, **B),
        place("vinegar-fall-step-3.png", 485, 500, anchor=(1, 1), scale=(1, 1.5)),
        place("vinegar-fill.png", 480, 255, **B), place("vinegar-fill-top-part.png", 480, 340),
        place("Empty-glass-front-portion.png", 480, 255, **B),
        place("vinegar-bottle-crossed.png", 610, 365, **B),
        place("plate on table.png", 720, 255, **B), place("off-candle.png", 730, 280, **B)], slots=False)),
    ("soda fizzing, lighting the candle", bench([
        place("Glass-shadow.png", 480, 255, **B), place("Empty-glass-Back-portion.png", 480, 255, **B),
        place("backing-fall-step-3.png", 485, 500, anchor=(1, 1), scale=(1, 1.5)),
        place("vinegar-fill-after-adding-baking-soda.png", 480, 255, **B),
        place("Empty-glass-front-portion.png", 480, 255, **B),
        place("baking-soda_012.png", 675, 400, rot=-65, **B),
        place("plate on table.png", 720, 255, **B), place("on-candle.png", 730, 280, **B),
        place("candle-flame-animation-1.png", 730, 270, anchor=(0.85, -1.9)),
        place("lighter_move.png", 810, 320, **B), place("lighter flame animation_2.png", 810, 320, anchor=(0.9, -0.3)),
        place("_0001_pink-bubble.png", 770, 420)], slots=False)),
    ("the candle tipped over the glass", bench([
        place("Glass-shadow.png", 480, 255, **B), place("Empty-glass-Back-portion.png", 480, 255, **B),
        place("vinegar-fill-after-adding-baking-soda.png", 480, 255, **B),
        place("Empty-glass-front-portion.png", 480, 255, **B),
        place("plate on table.png", 720, 255, **B),
        place("on-candle.png", 605, 425, rot=-65, **B),
        place("candle-flame-animation-2.png", 605, 415, anchor=(0.85, -1.9), rot=-65)], slots=False)),
]
