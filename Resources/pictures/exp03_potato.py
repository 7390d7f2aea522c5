"""Potato battery: a nail and a coin pushed into each of two potatoes, wires joining them and a
calculator that lights up when both free clips are on its terminals.

Design geometry. The potatoes lie at (447, 330) and (647, 330). Nails stand on their points at
(410, 350) and (610, 350), coins at (462, 337) and (672, 337) (both anchored at the bottom edge,
half sunk in the potato). The red wire at (535, 430) arcs from coin 1's top to nail 2's head.
The blue wire hangs from its top left corner at (708, 400) down to its free clip (700, 270); the
green one from its top right corner at (395, 425) down to its clip (405, 290). The calculator at
(550, 250) has its terminals at its sides, (450, 260) and (650, 260), where the clips go.
"""

from svg import *


def potato():
    """170 x 112."""
    return [shadow(88, 104, 76, 6),
            blob([(14, 58), (34, 22), (84, 12), (136, 18), (162, 50), (150, 90), (98, 102), (40, 98)], POTATO),
            [ellipse(x, y, 5, 3, POTATO_DARK, stroke=None, sw=0) for x, y in ((50, 40), (108, 30), (130, 70), (70, 78), (96, 58))],
            shine(60, 30, 30, 8, rot=-15, opacity=0.4)]


def nail(w=30, h=100):
    """Standing on its point (bottom edge), head up."""
    c = w / 2
    return [rect(c - 13, 4, 26, 9, METAL, r=3), poly([(c - 5, 12), (c + 5, 12), (c + 5, h - 20), (c, h - 2), (c - 5, h - 20)], METAL),
            line(c - 1, 18, c - 1, h - 24, "#ffffff", 2, opacity=0.6)]


def nail_in_potato(w=30, h=100):
    """The placed nail: its lower third is inside the potato, so only a dimple shows there."""
    c = w / 2
    return [ellipse(c, h - 34, 10, 4, POTATO_DARK, sw=2),
            rect(c - 13, 4, 26, 9, METAL, r=3), poly([(c - 5, 12), (c + 5, 12), (c + 5, h - 34), (c - 5, h - 34)], METAL),
            line(c - 1, 18, c - 1, h - 38, "#ffffff", 2, opacity=0.6)]


def coin(w=54, h=54):
    out = [circle(w / 2, h / 2, w / 2 - 4, COPPER), circle(w / 2, h / 2, w / 2 - 12, lighten(COPPER, 0.3), sw=2),
           text(w / 2, h / 2 + 7, "1", 20, fill=darken(COPPER, 0.35)), shine(w / 2 - 8, h / 2 - 10, 10, 5, rot=-30)]
    return out


def wire_coil(color, clip_color=None):
    """Panel icon: a wire with a clip at each end."""
    return [cable([(24, 70), (50, 30), (80, 72), (106, 34)], color, 9),
            clip(24, 70, rot=110, color=clip_color or color, size=0.8), clip(106, 34, rot=-60, color=clip_color or color, size=0.8)]


def held_wire(color):
    """120 x 120, held at its bottom edge: the wire with a clip on top."""
    return [cable([(60, 112), (40, 82), (70, 56), (60, 36)], color, 9), clip(60, 36, rot=-90, color=color, size=0.9)]


RED_WIRE = (200, 120)   # at (535, 430): spans x 435..635, y 370..490


def red_wire():
    # from coin 1's top (462, 391) over to nail 2's head (610, 446): canvas = design - (435, 370)
    pts = [(462 - 435, 120 - (391 - 370)), (500 - 435, 120 - (478 - 370)), (570 - 435, 120 - (484 - 370)),
           (610 - 435, 120 - (446 - 370))]
    return [cable(pts, RED, 8), clip(pts[0][0], pts[0][1] + 2, rot=90, color=RED, size=0.8),
            clip(pts[-1][0], pts[-1][1] + 2, rot=90, color=RED, size=0.8)]


def blue_wire():
    """60 x 130 hanging from its top left corner (708, 400): from coin 2's side down to the
    free clip near (700, 280)."""
    return [cable([(10, 10), (40, 32), (44, 80), (16, 120)], BLUE, 8)]


def green_wire():
    """60 x 140 hanging from its top right corner (395, 425): from nail 1's head down to the
    free clip near (405, 290)."""
    return [cable([(50, 10), (20, 36), (16, 90), (46, 130)], GREEN, 8)]


def calculator(on):
    """210 x 124 at (550, 250); terminals at its left and right edges, half way up."""
    screen = lighten(GREEN, 0.55) if on else "#9aa89c"
    out = [shadow(105, 118, 96, 6), rect(12, 6, 186, 110, GREY, r=14),
           rect(0, 52, 18, 20, METAL_DARK, r=4), rect(192, 52, 18, 20, METAL_DARK, r=4),
           rect(30, 16, 150, 34, screen, r=6)]
    if on:
        out += [text(170, 43, "3.14", 26, fill=INK, anchor="end", family="DejaVu Sans Mono"),
                glow(105, 33, 70, GREEN, opacity=0.25)]
    for r in range(3):
        for col in range(5):
            out.append(rect(32 + col * 30, 58 + r * 17, 24, 12, PAPER if col < 4 else ORANGE, r=4, sw=2))
    return out


def calculator_icon():
    return [at(5, 8, *calculator(False), scale=0.55)]


PICTURES = declare(
    picture("potatto.png", 170, 112, potato()),
    picture("bolt_panel.png", 60, 110, [at(15, 5, *nail())]),
    picture("bolt2.png", 30, 100, nail()),
    picture("bolt.png", 30, 100, nail_in_potato()),
    picture("coin_panel.png", 70, 70, [at(8, 8, *coin())]),
    picture("coin_move.png", 54, 54, coin()),
    # stands on its lower edge at the coin's place, as if half pushed into the potato
    picture("coin_in_pottato.png", 54, 40, [at(0, 0, *coin())]),
    picture("red-wire-.png", 130, 100, wire_coil(RED)),
    picture("blue_wier.png", 130, 100, wire_coil(BLUE)),
    picture("green_wier.png", 130, 100, wire_coil(GREEN)),
    picture("red_on_hand.png", 120, 120, held_wire(RED)),
    picture("blue_on_hand.png", 120, 120, held_wire(BLUE)),
    picture("green_on-hand.png", 120, 120, held_wire(GREEN)),
    picture("redwier_on-pottato.png", *RED_WIRE, red_wire()),
    picture("blue.png", 60, 130, blue_wire()),
    picture("green.png", 60, 140, green_wire()),
    picture("calculater_new.png", 210, 124, calculator(False)),
    picture("calculator-on.png", 210, 124, calculator(True)),
    picture("caluctare.png", 128, 76, calculator_icon()),
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


B = dict(anchor=(0.5, 0))
SCENES = [
    ("potatoes with nails and coins", bench([
        in_slot(665, "bolt_panel.png"), in_slot(500, "bolt_panel.png", ly=83.3), in_slot(335, "coin_panel.png", ly=95.7),
        in_slot(170, "coin_panel.png", ly=94.4),
        place("potatto.png", 447, 330), place("potatto.png", 647, 330),
        place("bolt.png", 410, 350, **B), place("bolt.png", 610, 350, **B),
        place("coin_in_pottato.png", 462, 337, **B), place("coin_in_pottato.png", 672, 337, **B)])),
    ("wired to the calculator, lit", bench([
        in_slot(665, "red-wire-.png", lx=145), in_slot(500, "blue_wier.png", ly=83.3), in_slot(335, "green_wier.png", ly=95.7),
        in_slot(170, "caluctare.png", ly=94.4),
        place("potatto.png", 447, 330), place("potatto.png", 647, 330),
        place("bolt.png", 410, 350, **B), place("bolt.png", 610, 350, **B),
        place("coin_in_pottato.png", 462, 337, **B), place("coin_in_pottato.png", 672, 337, **B),
        place("redwier_on-pottato.png", 535, 430),
        place("blue.png", 708, 404, anchor=(0, 1), rot=15, scale=(1.2, 1.1)), place("plug.png", 700, 375, rot=40),
        place("plug.png", 650, 260, rot=75),
        place("green.png", 395, 435, anchor=(1, 1), rot=-15, scale=(1.2, 1.3)), place("plug.png", 385, 395, rot=-40),
        place("plug.png", 450, 260, rot=-75),
        place("calculator-on.png", 550, 250)])),
]
