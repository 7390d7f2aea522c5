"""DVD generator: two DVDs and a green disc glued into one stack, set on a wooden stand, joined by a
rubber band to a toy motor whose wires light an LED while the child turns the stack by its handle.

Design geometry. The stand at (512, 385) is a platform (top face y 240..380) with a post at its
back left whose axle is at (355, 452). On the platform lie the DVDs at (541, 347) and (671, 350)
and the motor goes on its front right at (682, 283), its pulley at (628, 292). The glue ring on
the stack is drawn as two halves, each on the canvas of the progress timer that reveals it:
the left half at (659, 355) and the right half at (686, 355), both of one ring centred at
(672, 352). The glued stack seen face on ("Phase3_standCD.png") is 210 across, so on the axle
its rim is 105 from the centre: the handle, a child of the stack at (226, 124), sits 121 out,
on the rim, inside the turning area and outside the no-turn middle (see hit_areas.py). The
rubber band loops round the stack's hub and the motor's pulley; the wires run from the motor's
terminals (664, 323) and (694, 323) up to the LED's legs; the LED stands at (674, 466) and its
lit picture at (674, 448) keeps the bulb in the same place.
"""

import math

from svg import *

DVD = "#dfe6ee"


STAND = Canvas(512, 385, 480, 340)


def stand():
    c = STAND
    top = [c.p(290, 240), c.p(740, 240), c.p(720, 380), c.p(320, 380)]
    front = [c.p(290, 240), c.p(740, 240), c.p(740, 220), c.p(290, 220)]
    return [shadow(*c.p(515, 222), 230, 8),
            poly(top, BENCH), poly(front, BENCH_DARK),
            [line(*c.p(300 + k * 56, 242), *c.p(325 + k * 50, 378), BENCH_DARK, 2, opacity=0.35) for k in range(1, 8)],
            rect(*c.p(338, 476), 34, 476 - 360, BENCH_DARK),
            rect(*c.p(330, 372), 50, 16, BENCH_DARK, r=4),
            circle(*c.p(355, 452), 9, METAL_DARK, sw=3)]


def lying_disc(color, w=120, h=52, green=False):
    """A disc lying flat, seen at a slant."""
    out = [ellipse(w / 2, h / 2 + 3, w / 2 - 4, h / 2 - 6, darken(color, 0.2)),
           ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 6, color)]
    if not green:
        out += [path(f"M{w * 0.2} {h * 0.5} Q{w * 0.5} {h * 0.15} {w * 0.8} {h * 0.45}", "none", PINK, 4, opacity=0.5),
                path(f"M{w * 0.22} {h * 0.62} Q{w * 0.5} {h * 0.3} {w * 0.78} {h * 0.58}", "none", SKY, 4, opacity=0.5)]
    out += [ellipse(w / 2, h / 2, 12, 5, PAPER, sw=3), shine(w * 0.35, h * 0.35, w * 0.25, 4)]
    return out


def face_disc(w=110, green_band=False):
    """A disc seen face on: silver with a rainbow sheen, or the glued stack with its green rim."""
    c = w / 2
    r = c - 4
    out = [circle(c, c, r, GREEN if green_band else DVD)]
    if green_band:
        out.append(circle(c, c, r - 10, DVD, sw=3))
    out += [path(f"M{c - r * 0.7} {c - r * 0.1} A{r * 0.72} {r * 0.72} 0 0 1 {c + r * 0.3} {c - r * 0.66}", "none", PINK, 8, opacity=0.45),
            path(f"M{c - r * 0.55} {c + r * 0.1} A{r * 0.56} {r * 0.56} 0 0 1 {c + r * 0.2} {c - r * 0.5}", "none", SKY, 8, opacity=0.45),
            circle(c, c, r * 0.26, lighten(SKY, 0.5), sw=3), circle(c, c, r * 0.12, PAPER, sw=3),
            shine(c - r * 0.45, c - r * 0.5, r * 0.5, r * 0.14, rot=-35)]
    return out


GLUE_RING = (672, 352, 46, 18)   # centre x, y and radii of the ring of glue on the stack


def glue_half(side):
    cx = 659 if side == "left" else 686
    c = Canvas(cx, 355, 120, 60)
    gx, gy = c.p(GLUE_RING[0], GLUE_RING[1])
    rx, ry = GLUE_RING[2], GLUE_RING[3]
    sweep = (f"M{gx} {gy - ry} A{rx} {ry} 0 0 0 {gx} {gy + ry}" if side == "left"
             else f"M{gx} {gy - ry} A{rx} {ry} 0 0 1 {gx} {gy + ry}")
    return [path(sweep, "none", "#ffffff", 10, opacity=0.9), path(sweep, "none", lighten(SKY, 0.5), 5, opacity=0.9)]


def glue_on_stand():
    return [ellipse(45, 20, 40, 14, "#ffffff", stroke=INK, sw=2, opacity=0.85), shine(36, 16, 30, 4)]


def glue_bottle(nozzle_down=True):
    """50 x 100 glue bottle; nozzle down, so turned by 80 degrees it points left at the stack."""
    if nozzle_down:
        return [rect(5, 12, 40, 66, PAPER, r=10), rect(5, 34, 40, 24, ORANGE, r=4, sw=3), text(25, 51, "GLUE", 11, fill=PAPER),
                path("M17 78 L33 78 L28 94 L22 94 Z", ORANGE), shine(14, 22, 4, 8)]
    return [rect(5, 22, 40, 66, PAPER, r=10), rect(5, 40, 40, 24, ORANGE, r=4, sw=3), text(25, 57, "GLUE", 11, fill=PAPER),
            shine(14, 30, 4, 12), path("M17 22 L33 22 L28 6 L22 6 Z", ORANGE)]


def bolt():
    """56 x 56 wing nut seen from the front."""
    return [path("M8 20 Q2 28 8 36 L20 32 L20 24 Z", METAL), path("M48 20 Q54 28 48 36 L36 32 L36 24 Z", METAL),
            circle(28, 28, 12, METAL), circle(28, 28, 5, METAL_DARK, sw=2)]


def motor(w=130, h=80):
    """The toy motor lying on its side; pulley on the left at (11, 49) of the canvas."""
    return [shadow(72, 74, 56, 5), rect(26, 18, 90, 56, METAL, r=16), rect(26, 18, 22, 56, RED, r=8),
            rect(12, 40, 16, 18, METAL_DARK, r=3), circle(12, 49, 7, BLACK, sw=3),
            rect(60, 8, 8, 12, COPPER, r=2), rect(90, 8, 8, 12, COPPER, r=2), shine(80, 28, 50, 6)]


RUBBER = Canvas(470, 426, 420, 300)
HUB = (355, 452, 38)
PULLEY = (628, 292, 9)


def rubber_band(k):
    c = RUBBER
    hx, hy, hr = HUB
    px, py, pr = PULLEY
    wob = 3 if k == 2 else 0
    top_a, top_b = c.p(hx + 6, hy + hr), c.p(px, py + pr)
    bot_a, bot_b = c.p(hx - 6, hy - hr), c.p(px, py - pr)
    mid_t = c.p((hx + px) / 2, (hy + hr + py + pr) / 2 + wob)
    mid_b = c.p((hx + px) / 2, (hy - hr + py - pr) / 2 - wob)
    d = (f"M{top_a[0]:.1f} {top_a[1]:.1f} Q{mid_t[0]:.1f} {mid_t[1]:.1f} {top_b[0]:.1f} {top_b[1]:.1f} "
         f"A{pr} {pr} 0 0 1 {bot_b[0]:.1f} {bot_b[1]:.1f} Q{mid_b[0]:.1f} {mid_b[1]:.1f} {bot_a[0]:.1f} {bot_a[1]:.1f} "
         f"A{hr} {hr} 0 0 1 {top_a[0]:.1f} {top_a[1]:.1f} Z")
    return [path(d, "none", INK, 9), path(d, "none", YELLOW if k == 1 else ORANGE, 5)]


def handle():
    """50 x 60: a crank knob."""
    return [rect(18, 30, 14, 26, METAL_DARK, r=4), rect(10, 4, 30, 32, YELLOW, r=12), shine(19, 14, 5, 8)]


def wire(side):
    cx = 642 if side == "left" else 702
    c = Canvas(cx, 401, 60, 160)
    if side == "left":
        pts = [c.p(664, 330), c.p(632, 380), c.p(646, 424), c.p(666, 440)]
        color = RED
    else:
        pts = [c.p(694, 330), c.p(722, 380), c.p(700, 424), c.p(682, 440)]
        color = BLACK
    return [cable(pts, color, 6)]


def led(on):
    if not on:
        return [line(18, 46, 18, 88, METAL_DARK, 4), line(32, 46, 32, 84, METAL_DARK, 4),
                path("M8 48 L8 24 A17 17 0 0 1 42 24 L42 48 Z", lighten(RED, 0.45)), rect(4, 44, 42, 7, lighten(RED, 0.2), r=3),
                shine(18, 22, 4, 8)]
    # 100 x 126 at (674, 448): the bulb 20 down, where the unlit one is; legs below
    return [glow(50, 26, 46, YELLOW, opacity=0.8),
            line(43, 64, 43, 124, METAL_DARK, 4), line(57, 64, 57, 120, METAL_DARK, 4),
            path("M33 66 L33 42 A17 17 0 0 1 67 42 L67 66 Z", RED), rect(29, 62, 42, 7, RED, r=3),
            sparkle(72, 20, 9), shine(43, 40, 4, 8)]


def turn_arrow():
    """260 x 260 at (338, 438): a curved arrow round the disc."""
    pts = [(130 + 118 * math.cos(math.radians(a)), 130 + 118 * math.sin(math.radians(a))) for a in range(200, 340, 20)]
    return [arrow(pts, ORANGE, 14, 30)]


def wire_icon():
    return [cable([(14, 64), (40, 20), (76, 62), (100, 22)], RED, 8)]


PICTURES = declare(
    picture("Phase5_stand.png", STAND.w, STAND.h, stand()),
    picture("Phase5_c-d.png", 100, 100, face_disc(100)),
    picture("Phase3_cd on table.png", 120, 52, lying_disc(DVD)),
    picture("Phase5_ring-on-panel.png", 100, 100, [circle(50, 50, 46, GREEN), circle(50, 50, 14, PAPER, sw=3),
                                                   shine(32, 30, 20, 7, rot=-35)]),
    picture("Phase5_ring-on-table.png", 120, 52, lying_disc(GREEN, green=True)),
    picture("Phase5_glue-bottle.png", 60, 110, [at(5, 5, *glue_bottle(nozzle_down=False))]),
    picture("Phase3_glue-bottle.png", 50, 100, glue_bottle()),
    picture("glueRing1.png", 120, 60, glue_half("left")),
    picture("glueRing2.png", 120, 60, glue_half("right")),
    picture("Phase3_glue-on-stand.png", 90, 40, glue_on_stand()),
    picture("Phase5_bolt.png", 80, 80, [at(12, 12, *bolt())]),
    picture("Phase3_bolt-changed.png", 56, 56, bolt()),
    picture("Phase5_motor.png", 130, 90, [at(0, 6, *motor())]),
    picture("Phase3_motor-on-stand.png", 130, 80, motor()),
    picture("Phase5_ruber.png", 110, 90, [ellipse(55, 45, 44, 30, "none", INK, 10), ellipse(55, 45, 44, 30, "none", YELLOW, 6)]),
    picture("Phase3_rubber 1.png", RUBBER.w, RUBBER.h, rubber_band(1)),
    picture("Phase3_rubber 2.png", RUBBER.w, RUBBER.h, rubber_band(2)),
    picture("Phase5_machine_handle1.png", 70, 90, [at(10, 15, *handle())]),
    picture("Phase5_machine_handleNW.png", 50, 60, handle()),
    # the glued stack face on; 210 across (see above)
    picture("Phase3_standCD.png", 210, 210, face_disc(210, green_band=True)),
    picture("Phase5_wire.png", 110, 84, wire_icon()),
    picture("Phase3_left-wire.png", 60, 160, wire("left")),
    picture("Phase3_right-wire.png", 60, 160, wire("right")),
    picture("Phase3_led-off.png", 50, 90, led(False)),
    picture("Phase3_led-on.png", 100, 126, led(True)),
    picture("Phase3_arow-1.png", 260, 260, turn_arrow()),
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


SCENES = [
    ("discs on the stand, glue ring", bench([
        in_slot(665, "Phase5_c-d.png", lx=144.3, ly=82.5), in_slot(665, "Phase5_c-d.png", lx=122.1, ly=107.25),
        in_slot(500, "Phase5_ring-on-panel.png"), in_slot(335, "Phase5_glue-bottle.png"), in_slot(170, "Phase5_bolt.png"),
        place("Phase5_stand.png", 512, 385), place("Phase3_cd on table.png", 541, 347),
        place("Phase3_cd on table.png", 671, 350), place("Phase5_ring-on-table.png", 672, 352),
        place("glueRing1.png", 659, 355), place("glueRing2.png", 686, 355),
        place("Phase3_glue-bottle.png", 745, 305, rot=80)])),
    ("the generator turning", bench([
        place("Phase5_stand.png", 512, 385), place("Phase3_glue-on-stand.png", 675, 279),
        place("Phase3_motor-on-stand.png", 682, 283), place("Phase3_rubber 1.png", 470, 426),
        place("Phase3_standCD.png", 355, 452, rot=30), place("Phase5_machine_handleNW.png", 478, 472),
        place("Phase3_bolt-changed.png", 355, 453),
        place("Phase3_left-wire.png", 642, 401), place("Phase3_right-wire.png", 702, 401),
        place("Phase3_led-off.png", 674, 466), place("Phase3_led-on.png", 674, 448),
        place("Phase3_arow-1.png", 338, 438), place("Icon.png", 354, 454, scale=3.5, opacity=60),
        place("Icon.png", 354, 454, scale=6, opacity=40)], slots=False)),
]
