"""Pencil-line circuit: a battery beside a sheet of paper, a thick pencil line, two wires from the
battery and an LED whose legs the wires' clips are tapped onto.

Design geometry. The paper lies at (545, 280), 440 x 230. The pencil line is drawn at (622, 280);
its box (512..732, 250..310) is where the raised drawing point must be. The battery stands at
(765, 300) with its two snaps on top under the battery plugs (753, 370) and (775, 370). Each
lead's picture (at (725, 347) and (726, 355)) runs from its battery plug to its LED-end plug,
(698, 277) and (681, 307). The LED at (550, 258) is turned -110 degrees: its 260 tall picture
(bulb at the top, long legs below) then lies with the bulb to the left and the legs' ends near
(667, 301), where the two LED-end plugs reach them.
"""

from svg import *

GRAPHITE = "#4a4f57"


def paper():
    return [shadow(224, 224, 210, 8), rect(6, 6, 428, 214, PAPER, r=4, sw=3),
            [line(20, 40 + k * 30, 420, 40 + k * 30, SKY, 2, opacity=0.6) for k in range(6)],
            line(60, 8, 60, 218, PINK, 2, opacity=0.7)]


def pencil_line():
    """220 x 60: a thick rubbed pencil line; the game raises its opacity as the child draws."""
    out = []
    for k, dy in enumerate((-12, -6, 0, 6, 12)):
        out.append(path(f"M14 {30 + dy} Q60 {26 + dy + (k % 2) * 4} 110 {30 + dy} T206 {30 + dy}", "none", GRAPHITE,
                        8, opacity=0.85))
    out.append(path("M14 30 L206 30", "none", GRAPHITE, 28, opacity=0.5))
    return out


def battery9v(w=80, h=140):
    """A 9-volt battery standing, its snaps on top at x 28 and 50 of the canvas."""
    return [shadow(w / 2, h - 4, w / 2 - 4, 5),
            rect(6, 24, w - 12, h - 30, BLACK, r=8), rect(6, 70, w - 12, h - 76, ORANGE, r=6, sw=3),
            text(w / 2, 104, "9V", 24, fill=INK), rect(20, 12, 16, 14, METAL, r=3), rect(42, 10, 18, 16, METAL, r=8),
            text(28, 50, "+", 18, fill=PAPER), text(51, 50, "–", 18, fill=PAPER), shine(18, 90, 4, 30)]


def pencil(w=28, h=220):
    """Standing on its tip (bottom centre)."""
    c = w / 2
    return [rect(c - 11, 4, 22, 18, PINK, r=5), rect(c - 11, 20, 22, 10, METAL, r=2),
            rect(c - 11, 28, 22, h - 70, YELLOW), line(c - 4, 30, c - 4, h - 44, darken(YELLOW, 0.2), 2),
            poly([(c - 11, h - 42), (c + 11, h - 42), (c, h - 2)], "#f3cf9c"),
            poly([(c - 4, h - 16), (c + 4, h - 16), (c, h - 2)], GRAPHITE, sw=2)]


def p4_plug(color):
    """36 x 56 clip, jaws down."""
    return [rect(6, 4, 24, 30, color, r=7), path("M9 34 L27 34 L24 52 L20 52 L18 42 L16 52 L12 52 Z", METAL),
            shine(13, 16, 3, 8)]


LEADS = (140, 160)   # each lead's canvas, centred at its place


def lead(color, centre, start, bend, end):
    cx, cy = centre
    to = lambda x, y: (x - (cx - 70), 160 - (y - (cy - 80)))  # noqa: E731
    return [cable([to(*start), to(*bend[0]), to(*bend[1]), to(*end)], color, 8)]


def led(on):
    """60 x 260: the bulb at the top (y 0..60), two long legs to the bottom."""
    out = []
    if on:
        out += [glow(30, 32, 29, YELLOW, opacity=0.7)]
    out += [line(22, 56, 22, 252, METAL_DARK, 4), line(38, 56, 38, 240, METAL_DARK, 4),
            path("M12 58 L12 30 A18 18 0 0 1 48 30 L48 58 Z", RED if on else lighten(RED, 0.35), opacity=0.95),
            rect(8, 54, 44, 8, RED if on else lighten(RED, 0.2), r=3), shine(22, 28, 5, 10)]
    if on:
        out.append(sparkle(44, 12, 8))
    return out


def held_wire(color):
    return [cable([(30, 92), (52, 62), (76, 86), (92, 40)], color, 8), clip(92, 40, rot=-70, color=color, size=0.8),
            clip(30, 92, rot=120, color=color, size=0.8)]


PICTURES = declare(
    picture("P4_paper.png", 440, 230, paper()),
    picture("P4_brush.png", 220, 60, pencil_line()),
    picture("P4_btry.png", 80, 140, battery9v()),
    picture("P4_bttry.png", 80, 110, [at(8, 2, *battery9v(), scale=0.78)]),
    picture("P4_panciol.png", 28, 220, pencil()),
    picture("P4_pancie.png", 28, 150, [at(0, 0, *pencil(), sx=1, sy=150 / 220)]),
    picture("P4_plug.png", 36, 56, p4_plug(METAL_DARK)),
    picture("P4_plug-2.png", 36, 56, p4_plug(RED)),
    picture("P4_red2.png", *LEADS, lead(RED, (725, 347), (753, 368), ((744, 410), (690, 398)), (698, 290))),
    picture("P4_green2.png", *LEADS, lead(GREEN, (726, 355), (775, 368), ((780, 418), (670, 412)), (681, 318))),
    picture("P4_red.png", 120, 120, held_wire(RED)),
    picture("P4_green].png", 120, 120, held_wire(GREEN)),
    picture("P4_wier.png", 120, 120, held_wire(METAL_DARK)),
    picture("P4_light_off.png", 60, 260, led(False)),
    picture("P4_light_on.png", 60, 260, led(True)),
    picture("P4_light.png", 70, 110, [at(20, 4, *led(False), scale=0.42)]),
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


SCENES = [
    ("paper, line, battery, leads and the lit LED", bench([
        in_slot(665, "P4_bttry.png"), in_slot(500, "P4_pancie.png", rot=45), in_slot(335, "P4_wier.png"),
        in_slot(170, "P4_wier.png"),
        place("P4_paper.png", 545, 280), place("P4_brush.png", 622, 280),
        place("P4_btry.png", 765, 300), place("P4_green2.png", 726, 355), place("P4_red2.png", 725, 347),
        place("P4_plug-2.png", 753, 370), place("P4_plug.png", 775, 370),
        place("P4_plug.png", 683, 277, rot=90), place("P4_plug.png", 673, 307, rot=98),
        place("P4_light_on.png", 550, 258, rot=-110),
        place("P4_panciol.png", 660, 300, anchor=(0.5, 0), rot=45)])),
]
