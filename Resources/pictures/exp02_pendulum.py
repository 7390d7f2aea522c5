"""Electrostatic pendulum: a television switched on, two soda cans on it, a plastic pan across the
cans, a bottle cap hanging between them, wires to foil on the screen and to an earthing rod.

Design geometry. The TV's three pictures share a 440 x 340 canvas at (573, 390): the cabinet's
top is at y 494, so the cans placed at (502, 534) and (617, 534), 84 tall, stand on it; their
tops at 576 carry the pan at (548, 584); the cap hangs from (554, 593) on a thread 100 long, and
swinging 13 degrees it just touches the cans' inner sides (537 and 582). The screen is centred
near (556, 382), where the foil lands at (555, 378). The switch box stands on the bench at
(545, 200) below the TV, its cable rising to the cabinet. Wires are drawn for the rotations the
game gives them when they are set: the green one hangs from (637, 668) at -15 degrees from can 2's
clip (619, 607) to the foil's clip (686, 468); the blue one from (432, 666) runs from can 1's clip
(469, 606) to the earthing clip (420, 469), and is later stretched down to the rod at (321, 299).
"""

from svg import *

CAN = RED
TVC = Canvas(573, 390, 440, 340)


def tv_body():
    c = TVC
    x0, y0 = c.p(395, 494)
    x1, y1 = c.p(750, 290)
    return [shadow(*c.p(575, 224), 170, 8),
            rect(*c.p(420, 292), 16, 70, BROWN), rect(*c.p(715, 292), 16, 70, BROWN),
            rect(x0, y0, x1 - x0, y1 - y0, PURPLE, r=26),
            rect(x0 + 8, y0 + 6, x1 - x0 - 16, 10, lighten(PURPLE, 0.3), r=5, stroke=None, sw=0),
            rect(*c.p(412, 478), 292, 176, INK, r=18),
            circle(*c.p(728, 440), 10, METAL, sw=3), circle(*c.p(728, 410), 10, METAL, sw=3),
            line(*c.p(600, 494), *c.p(560, 560), METAL_DARK, 4), line(*c.p(600, 494), *c.p(650, 556), METAL_DARK, 4),
            circle(*c.p(560, 560), 5, METAL), circle(*c.p(650, 556), 5, METAL)]


def tv_screen(state):
    c = TVC
    x, y = c.p(420, 470)
    w, h = 278, 162
    if state == "off":
        return [rect(x, y, w, h, "#3a4150", r=14), shine(x + 70, y + 30, 90, 12, rot=-10, opacity=0.25)]
    colours = (SKY, PINK, YELLOW, GREEN) if state == "on" else (YELLOW, SKY, GREEN, PINK)
    out = [rect(x, y, w, h, colours[0], r=14)]
    for i, col in enumerate(colours[1:]):
        out.append(rect(x + 10 + i * 90, y + 20 + (i % 2) * 30, 80, 60, col, r=10, stroke=None, sw=0, opacity=0.7))
    out += [circle(x + w * 0.5, y + h * 0.55, 30, PAPER, sw=3), star(x + w * 0.5, y + h * 0.55, 18, YELLOW, sw=2),
            shine(x + 70, y + 28, 90, 10, rot=-10, opacity=0.5)]
    for k in range(0, int(h), 14):
        out.append(line(x + 6, y + k + (4 if state == "on" else 11), x + w - 6, y + k + (4 if state == "on" else 11),
                        "#ffffff", 2, opacity=0.18))
    return out


def tv_woofer():
    c = TVC
    cx, cy = c.p(728, 340)
    return [circle(cx, cy, 20, darken(PURPLE, 0.3), sw=3)] + \
        [circle(cx, cy, r, "none", INK, 2, opacity=0.5) for r in (12, 6)]


def tv_switch(on):
    """80 x 60 switch box on the bench, standing on its bottom edge; a cable runs up to the TV."""
    lamp = GREEN if on else METAL
    return [rect(6, 16, 68, 42, PAPER, r=10),
            rect(26, 22, 28, 30, RED if on else METAL, r=6),
            path("M34 31 A7 7 0 1 0 46 31", "none", PAPER, 3), line(40, 27, 40, 35, PAPER, 3),
            circle(64, 26, 4, lamp, sw=2),
            path("M70 20 Q76 10 74 0", "none", INK, 5)]


def can(shadowed=False, w=70, h=84, color=CAN):
    out = []
    if shadowed:
        out.append(shadow(w / 2 + 6, h - 4, w / 2 - 2, 5, opacity=0.25))
    out += [rect(6, 8, w - 12, h - 14, color, r=8),
            ellipse(w / 2, 10, w / 2 - 6, 6, METAL),
            ellipse(w / 2, 10, 8, 2.5, METAL_DARK, sw=2),
            rect(6, h * 0.42, w - 12, 16, PAPER, sw=2, opacity=0.9),
            text(w / 2, h * 0.42 + 13, "FIZZ", 12, fill=color),
            shine(18, h * 0.55, 5, 20)]
    return out


def pan(w=230, h=30):
    """The plastic pan: a long translucent plastic strip with a handle hole."""
    return [rect(4, 4, w - 8, h - 8, lighten(BLUE, 0.45), r=(h - 8) / 2, opacity=0.95),
            circle(w - 24, h / 2, 6, PAPER, sw=2), shine(w * 0.4, h * 0.35, w * 0.5, 3)]


def pendulum():
    """40 x 110 hanging from its top centre: a thread and a bottle cap."""
    return [line(20, 2, 20, 82, INK, 2), rect(4, 80, 32, 24, YELLOW, r=5), rect(4, 80, 32, 7, darken(YELLOW, 0.2), r=3),
            [line(8 + i * 6, 88, 8 + i * 6, 102, darken(YELLOW, 0.25), 1.5) for i in range(5)]]


def wire_icon(color):
    return [cable([(14, 60), (38, 24), (70, 62), (94, 34)], color, 9), clip(94, 34, rot=-40, color=color, size=0.9)]


def set_wire(pts, color):
    return [cable(pts, color, 9)]


GREEN_SET = Canvas(637, 668 - 130, 140, 260)   # anchor (0.5, 1): hangs from (637, 668)
BLUE_SET = Canvas(432, 666 - 130, 140, 260)


def green_set():
    c = GREEN_SET
    return set_wire([c.p(619, 630), c.p(636, 662), c.p(668, 640), c.p(690, 560), c.p(690, 490)], GREEN)


def blue_set():
    c = BLUE_SET
    return set_wire([c.p(469, 628), c.p(452, 662), c.p(420, 636), c.p(405, 560), c.p(418, 492)], BLUE)


def held_wire(color):
    """120 x 160: the wire with its clips, while it is carried."""
    return [cable([(40, 34), (60, 64), (50, 100), (72, 126)], color, 9),
            clip(40, 34, rot=-110, color=color), clip(72, 126, rot=70, color=color)]


def plug():
    """40 x 70: a clip on the end of a wire, jaws down; big enough to tap."""
    return [rect(8, 4, 24, 34, RED, r=7), rect(11, 10, 18, 5, darken(RED, 0.3), r=2, stroke=None, sw=0),
            path("M10 38 L30 38 L26 66 L22 66 L20 48 L18 66 L14 66 Z", METAL),
            shine(16, 20, 3, 10)]


def foil_sheet(w=160, h=110):
    pts = [(6, 10), (w * 0.35, 4), (w * 0.7, 8), (w - 6, 6), (w - 4, h * 0.5), (w - 8, h - 6), (w * 0.6, h - 4),
           (w * 0.3, h - 8), (6, h - 6), (4, h * 0.5)]
    out = [poly(pts, FOIL)]
    for k in range(1, 5):
        out.append(line(w * k / 5, 10, w * k / 5 - 8, h - 10, METAL, 2, opacity=0.7))
    return out + [shine(w * 0.4, h * 0.3, w * 0.35, 6)]


def earthing(panel=False):
    """An earthing rod in a pot of soil with its EARTH tag."""
    w, h = (100, 110) if panel else (90, 120)
    cx = w / 2
    return [path(f"M{cx - 34} {h - 40} L{cx + 34} {h - 40} L{cx + 26} {h - 4} L{cx - 26} {h - 4} Z", ORANGE),
            ellipse(cx, h - 40, 34, 7, BROWN),
            rect(cx - 5, 8, 10, h - 46, METAL),
            rect(cx - 12, 20, 24, 10, METAL_DARK, r=3),
            rect(cx + 8, 36, 34 if panel else 30, 18, GREEN, r=4, sw=3),
            text(cx + (25 if panel else 23), 49, "EARTH", 8 if not panel else 9, fill=PAPER),
            shine(cx - 2, 40, 2, 20)]


PICTURES = declare(
    picture("TVBody.png", TVC.w, TVC.h, tv_body()),
    picture("TVscreen_off.png", TVC.w, TVC.h, tv_screen("off")),
    picture("TVscreen_on.png", TVC.w, TVC.h, tv_screen("on")),
    picture("TVscreen_on1.png", TVC.w, TVC.h, tv_screen("on1")),
    picture("TVWoffer.png", TVC.w, TVC.h, tv_woofer()),
    # the switch is tapped twice and pulses: 80 x 60 is a good finger target
    picture("TvSwitchoff.png", 80, 60, tv_switch(False)),
    picture("TvSwitchon.png", 80, 60, tv_switch(True)),
    picture("can.png", 80, 96, [at(5, 6, *can())]),
    picture("canMoveNW.png", 70, 84, can()),
    picture("canShadowNW.png", 80, 84, can(shadowed=True)),
    picture("pen.png", 130, 40, [at(0, 5, *pan(130, 28))]),
    picture("penMove.png", 230, 30, pan()),
    picture("thread_cap.png", 50, 120, [at(5, 5, *pendulum())]),
    picture("threadcapMove.png", 40, 110, pendulum()),
    picture("greenBtn.png", 130, 90, wire_icon(GREEN)),
    picture("greenMove.png", 120, 160, held_wire(GREEN)),
    picture("greenSet.png", GREEN_SET.w, GREEN_SET.h, green_set()),
    picture("blueBtn.png", 130, 90, wire_icon(BLUE)),
    picture("blueMove.png", 120, 160, held_wire(BLUE)),
    picture("blueSet1.png", BLUE_SET.w, BLUE_SET.h, blue_set()),
    picture("foil.png", 120, 90, foil_sheet(120, 90)),
    picture("foilMove.png", 160, 110, foil_sheet()),
    picture("plug.png", 40, 70, plug()),
    picture("Arthing_Objact_On_Panle.png", 100, 110, earthing(panel=True)),
    picture("Arthing_Objact.png", 90, 120, earthing()),
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


SCENES = [
    ("TV on, cans, pan, pendulum and wires", bench([
        place("TVBody.png", 573, 390), place("TVscreen_on.png", 573, 390), place("TVWoffer.png", 573, 390),
        place("TvSwitchon.png", 545, 200, anchor=(0.5, 0)),
        place("canShadowNW.png", 502, 534), place("canShadowNW.png", 617, 534),
        place("penMove.png", 548, 584), place("threadcapMove.png", 554, 593, anchor=(0.5, 1), rot=13),
        place("foilMove.png", 555, 378),
        place("greenSet.png", 637, 668, anchor=(0.5, 1), rot=-15),
        place("plug.png", 619, 607, rot=24), place("plug.png", 686, 468),
        place("blueSet1.png", 432, 666, anchor=(0.5, 1)),
        place("plug.png", 469, 606), place("plug.png", 420, 469, rot=-15),
        place("Arthing_Objact.png", 321, 299)], slots=False)),
    ("panel loads", bench([in_slot(665, "can.png", ly=90.75), in_slot(500, "can.png", ly=90.75),
                           in_slot(335, "pen.png", ly=90.75, rot=-20), in_slot(170, "thread_cap.png", ly=90.75, rot=-30),
                           place("TVBody.png", 573, 390), place("TVscreen_off.png", 573, 390), place("TVWoffer.png", 573, 390),
                           place("TvSwitchoff.png", 545, 200, anchor=(0.5, 0)),
                           place("greenMove.png", 700, 600), place("Arthing_Objact_On_Panle.png", 300, 300)])),
]
