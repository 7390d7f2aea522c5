"""Electric bottle car: a plastic bottle drilled, given straw axles with sticks, trimmed and glued,
fitted with four drilled tyres, a motor, a battery and a propeller, wired, and driven off.

On the bench the car is seen from above. The bottle at (512, 300) lies along the screen's y axis,
100 wide, so the drilled holes (473, 360), (552, 360), (468, 300), (557, 300) sit on its sides;
the straws (placed at (515, 360) and (515, 300)) cross it and the sticks inside them end at the
glue spots (445 and 585), where the tyres go, 15 further out. The bottle's label band (the
"top part", drawn over the straws) hides the middle of the straws, so they seem to pass through.
After the tyres, the motor stands at (512, 380), the battery at (512, 310), the propeller on the
motor at (512, 415) and the wires at (476, 300) and (544, 300).

The close-up slides in over the bench: a board, the bottle face up at (512, 387) with its hole
places (440, 460), (550, 460), (430, 385), (560, 385), the hand drill held at its chuck (anchor
(0.6, 0.92) of a 200 x 400 picture) whose bit tip is 105 left and 50 above the chuck when it faces
left (65 right when not flipped), a tyre whose hub is at (415, 390), the propeller at (500, 400)
with its glue at (510, 405), and for the drive a road behind the car at (270, 330), side on, with
its propeller 135 from its left edge and 70 up.
"""

import math

from svg import *


BOTTLE = Canvas(512, 300, 140, 320)
STRAW_W, STRAW_H = 180, 22


# ---------------------------------------------------------------------------------------------
# The bench: the car seen from above
# ---------------------------------------------------------------------------------------------

def bottle_top_view(top_part=False):
    c = BOTTLE
    x0, x1 = c.p(462, 0)[0], c.p(562, 0)[0]
    y_base, y_shoulder, y_neck, y_mouth = c.p(0, 452)[1], c.p(0, 200)[1], c.p(0, 170)[1], c.p(0, 146)[1]
    cx = c.p(512, 0)[0]
    if top_part:
        # the label band over the straws' middle, and the bottle's shine
        ly0, ly1 = c.p(0, 392)[1], c.p(0, 270)[1]
        return [rect(cx - 30, ly0, 60, ly1 - ly0, GREEN, r=6, sw=3, opacity=0.95),
                text(cx, (ly0 + ly1) / 2 + 6, "SODA", 15, fill=PAPER, extra=f'transform="rotate(-90 {cx} {(ly0 + ly1) / 2})"'),
                shine(cx - 34, (y_base + y_shoulder) / 2, 6, 90)]
    d = (f"M{x0 + 12} {y_base} L{x1 - 12} {y_base} Q{x1} {y_base} {x1} {y_base - 12} L{x1} {y_shoulder} "
         f"C{x1} {y_shoulder + 14} {cx + 16} {y_neck - 8} {cx + 16} {y_neck} L{cx + 16} {y_mouth} L{cx - 16} {y_mouth} "
         f"L{cx - 16} {y_neck} C{cx - 16} {y_neck - 8} {x0} {y_shoulder + 14} {x0} {y_shoulder} L{x0} {y_base - 12} "
         f"Q{x0} {y_base} {x0 + 12} {y_base} Z")
    return [shadow(cx + 8, (y_base + y_mouth) / 2 + 6, 56, 150, opacity=0.12), path(d, SKY, opacity=0.9),
            rect(cx - 20, y_mouth - 6, 40, 14, BLUE, r=4),
            [line(x0 + 4, y, x1 - 4, y, INK, 2, opacity=0.3) for y in (y_base - 30, y_base - 60)]]


def hole(r=10):
    return [circle(r + 2, r + 2, r, BLACK, sw=2), circle(r + 2 - r * 0.3, r + 2 - r * 0.3, r * 0.3, "#ffffff", stroke=None, sw=0, opacity=0.4)]


def straw(color, cut_left=False, cut_right=False):
    """180 x 22 straw across the bottle; a cut end is 30 shorter and shows its open end."""
    x0 = 34 if cut_left else 4
    x1 = STRAW_W - 34 if cut_right else STRAW_W - 4
    out = [rect(x0, 4, x1 - x0, 14, PAPER, r=7)]
    for k in range(int(x0) + 8, int(x1) - 4, 16):
        out.append(line(k, 5, k + 8, 17, color, 4))
    out.append(rect(x0, 4, x1 - x0, 14, "none", r=7))
    if cut_left:
        out.append(ellipse(x0 + 2, 11, 3, 7, lighten(color, 0.5), sw=2))
    if cut_right:
        out.append(ellipse(x1 - 2, 11, 3, 7, lighten(color, 0.5), sw=2))
    return out


def stick(w=200, h=14):
    return [rect(4, 3, w - 8, h - 6, BENCH, r=4), line(10, h / 2, w - 10, h / 2, BENCH_DARK, 1.5, opacity=0.6)]


def cutter(w=40, h=110):
    """A paper cutter held upright: its blade tip 25 above the centre (30 from the top)."""
    return [path("M14 52 L26 52 L26 40 L20 30 L14 40 Z", METAL), rect(10, 50, 20, 56, YELLOW, r=6),
            rect(15, 58, 10, 6, INK, r=2, stroke=None, sw=0), shine(16, 80, 3, 16)]


def glue_bottle(w=80, h=100):
    """Standing, its spout bent to the upper left, the tip 33 left of and 37 above the centre. On
    the bench it is turned -90, lying with the spout pointing down to the left: wherever it is put
    35 right of and 30-35 above a glue spot, the tip touches the spot."""
    return [rect(22, 34, 40, 62, PAPER, r=10), rect(22, 52, 40, 24, ORANGE, r=4, sw=3), text(42, 69, "GLUE", 11, fill=PAPER),
            path("M34 34 L50 34 L46 24 Q40 16 14 11 L7 15 Q30 22 36 28 Z", ORANGE), shine(31, 44, 4, 12)]


def tyre_top(w, h):
    """A tyre seen from above: tread lines across."""
    out = [rect(3, 3, w - 6, h - 6, BLACK, r=8)]
    for y in range(10, h - 6, 8):
        out.append(line(6, y, w - 6, y, METAL_DARK, 2))
    out.append(rect(w * 0.55, 8, w * 0.3, h - 16, METAL, r=4, sw=2))   # the hub on its outer side
    return out


def glue_spot():
    return [ellipse(14, 12, 11, 8, "#ffffff", stroke=INK, sw=2), shine(11, 9, 8, 3)]


def motor_top():
    """44 x 76 motor from above, shaft (for the propeller) at the top."""
    return [rect(6, 14, 32, 58, METAL, r=8), rect(6, 52, 32, 20, RED, r=6), rect(18, 2, 8, 14, METAL_DARK, r=2),
            shine(14, 32, 3, 12)]


def battery_top():
    return [battery_cell(20, 42, 78, 16, rot=-90, body=RED, label=None)]


def propeller_top(w=150, h=40):
    return [ellipse(w * 0.27, h / 2, w * 0.25, h * 0.3, ORANGE, sw=3), ellipse(w * 0.73, h / 2, w * 0.25, h * 0.3, ORANGE, sw=3),
            circle(w / 2, h / 2, 9, METAL_DARK, sw=3), shine(w * 0.22, h * 0.38, 14, 3)]


def wire_side(left):
    """50 x 140 wire from the battery's end round to the motor: wier_2 on the left at (476, 300),
    wier_1 on the right at (544, 300)."""
    if left:
        pts = [(40, 110), (12, 96), (10, 50), (40, 20)]
        color = BLACK
    else:
        pts = [(10, 110), (38, 96), (40, 50), (10, 20)]
        color = RED
    return [cable(pts, color, 6)]


# ---------------------------------------------------------------------------------------------
# The close-up
# ---------------------------------------------------------------------------------------------

CLOSE_BOTTLE = Canvas(512, 387, 260, 520)


def close_up_bottle():
    c = CLOSE_BOTTLE
    ax = c.p(495, 0)[0]
    y = lambda v: c.p(0, v)[1]  # noqa: E731
    d = (f"M{ax - 65} {y(150)} L{ax + 65} {y(150)} L{ax + 65} {y(400)} C{ax + 65} {y(430)} {ax + 55} {y(440)} {ax + 55} {y(470)} "
         f"C{ax + 55} {y(540)} {ax + 24} {y(560)} {ax + 24} {y(580)} L{ax + 24} {y(620)} L{ax - 24} {y(620)} L{ax - 24} {y(580)} "
         f"C{ax - 24} {y(560)} {ax - 55} {y(540)} {ax - 55} {y(470)} C{ax - 55} {y(440)} {ax - 65} {y(430)} {ax - 65} {y(400)} Z")
    return [path(d, SKY, opacity=0.95), rect(ax - 30, y(630), 60, 18, BLUE, r=5),
            rect(ax - 48, y(340), 96, 120, GREEN, r=6, sw=3, opacity=0.9),
            shine(ax - 40, y(300), 8, 120), [line(ax - 60, y(v), ax + 60, y(v), INK, 2, opacity=0.3) for v in (180, 205)]]


def close_up_board():
    return [rect(6, 8, 748, 544, BENCH, r=30), rect(26, 28, 708, 504, lighten(BENCH, 0.35), r=20),
            [circle(x, y, 7, METAL, sw=2) for x, y in ((46, 48), (714, 48), (46, 512), (714, 512))]]


def hand_drill():
    """200 x 400, not flipped: the bit points up and right, its tip at (185, 0); the chuck (where it
    is held, the anchor) at (120, 32)."""
    return [line(150, 40, 185, 4, METAL_DARK, 7), line(150, 40, 185, 4, METAL, 3),
            rect(128, 26, 34, 30, METAL_DARK, r=6, extra='transform="rotate(-45 145 41)"'),
            path("M120 60 L150 50 L90 300 L60 300 Z", YELLOW),
            rect(40, 290, 70, 100, ORANGE, r=18), rect(52, 310, 12, 64, darken(ORANGE, 0.2), r=5, stroke=None, sw=0),
            circle(150, 150, 26, METAL, sw=3), line(150, 150, 188, 128, METAL_DARK, 6), circle(190, 126, 8, RED, sw=3),
            shine(104, 150, 6, 60, rot=14)]


TYRE = Canvas(390, 390, 260, 220)


def close_up_tyre():
    cx, cy = TYRE.p(415, 390)
    out = [circle(cx, cy, 96, BLACK), circle(cx, cy, 60, METAL), circle(cx, cy, 30, METAL_DARK, sw=3)]
    for k in range(16):
        a = math.radians(k * 22.5)
        out.append(line(cx + 80 * math.cos(a), cy + 80 * math.sin(a), cx + 94 * math.cos(a), cy + 94 * math.sin(a),
                        METAL_DARK, 4))
    return out + [shine(cx - 40, cy - 46, 30, 10, rot=-40)]


def close_up_propeller():
    """340 x 120 at (500, 400): two blades and the hub."""
    return [ellipse(92, 60, 84, 30, ORANGE, sw=LINE), ellipse(248, 60, 84, 30, ORANGE, sw=LINE),
            circle(170, 60, 22, METAL_DARK), circle(170, 60, 8, METAL, sw=2), shine(70, 48, 40, 6), shine(230, 48, 40, 6)]


def glue_tube():
    """60 x 130 tube, nozzle down; turned 45 degrees it points down and left."""
    return [path("M10 10 L50 10 L46 92 L14 92 Z", PAPER), rect(8, 4, 44, 10, METAL, r=3),
            rect(14, 36, 32, 26, RED, r=4, sw=3), path("M22 92 L38 92 L33 124 L27 124 Z", RED), shine(20, 50, 3, 16)]


def glue_on_propeller():
    return [blob([(12, 40), (24, 14), (50, 8), (76, 18), (84, 42), (66, 60), (36, 62)], "#ffffff", opacity=0.9), shine(38, 24, 20, 5)]


ROAD_W, ROAD_H = 1000, 620   # at (510, 405): spans y 95..715; the road runs at y 200..300


def road_backdrop():
    road_top = ROAD_H - (300 - 95)
    road_bottom = ROAD_H - (200 - 95)
    return [rect(0, 0, ROAD_W, ROAD_H, SKY, r=30),
            circle(860, 110, 54, YELLOW, sw=LINE), cloud(220, 110, 170, 70), cloud(560, 80, 120, 50),
            path(f"M0 {road_top} Q250 {road_top - 160} 500 {road_top - 60} T1000 {road_top - 90} L1000 {road_top} Z", LEAF, sw=LINE / 2),
            rect(0, road_top, ROAD_W, road_bottom - road_top, "#5b6270", stroke=None, sw=0),
            [rect(x, (road_top + road_bottom) / 2 - 5, 60, 10, PAPER, r=4, stroke=None, sw=0) for x in range(30, ROAD_W, 120)],
            rect(0, road_bottom, ROAD_W, ROAD_H - road_bottom, LEAF, stroke=None, sw=0),
            rect(2, 2, ROAD_W - 4, ROAD_H - 4, "none", r=30)]


CAR_W, CAR_H = 320, 170


def bottle_car(on):
    """Side view facing right; the propeller (a separate picture) turns at (135, 70) from the
    bottom left, behind the bottle's base."""
    axis = CAR_H - 70
    out = []
    if on:
        out += [line(4, axis - 30 + k * 30, 60, axis - 30 + k * 30, "#ffffff", 5, opacity=0.8) for k in range(3)]
    out += [shadow(230, CAR_H - 6, 90, 6),
            plastic_bottle(228, axis - 4, 190, 38, fill=SKY, cap=BLUE, label=False),
            rect(196, axis - 60, 40, 18, RED, r=4), rect(140, axis - 54, 36, 26, METAL, r=8),
            rect(134, axis - 46, 14, 10, METAL_DARK, r=2)]
    for wx in (180, 290):
        out += [circle(wx, CAR_H - 26, 22, BLACK), circle(wx, CAR_H - 26, 9, METAL, sw=3)]
    out.append(line(180, CAR_H - 26, 290, CAR_H - 26, BENCH, 5))
    if on:
        out += [sparkle(300, 30, 12, YELLOW), sparkle(260, 16, 8, YELLOW)]
    return out


def car_fan(k):
    """40 x 120 propeller seen edge on; the two frames show the blades turned apart."""
    if k == 1:
        return [ellipse(20, 32, 9, 28, ORANGE, sw=3), ellipse(20, 88, 9, 28, ORANGE, sw=3), circle(20, 60, 7, METAL_DARK, sw=3)]
    return [ellipse(20, 60, 14, 52, ORANGE, sw=3, opacity=0.5), ellipse(20, 60, 6, 50, ORANGE, sw=3), circle(20, 60, 7, METAL_DARK, sw=3)]


PICTURES = declare(
    picture("bottale_p1.png", BOTTLE.w, BOTTLE.h, bottle_top_view()),
    picture("bottle-top-part_p1.png", BOTTLE.w, BOTTLE.h, bottle_top_view(top_part=True)),
    picture("penal_round_p1.png", 24, 24, hole()),
    picture("stare_1_p1.png", STRAW_W, STRAW_H, straw(PINK)),
    # both straws share the cut pictures, so they are striped alike
    picture("stare_2_p1.png", STRAW_W, STRAW_H, straw(PINK)),
    picture("stare_cut_left_p1.png", STRAW_W, STRAW_H, straw(PINK, cut_left=True)),
    picture("stare_cut_right_p1.png", STRAW_W, STRAW_H, straw(PINK, cut_right=True)),
    picture("stare-cut_p1.png", STRAW_W, STRAW_H, straw(PINK, cut_left=True, cut_right=True)),
    picture("stick_p1.png", 200, 14, stick()),
    picture("cutter_p1.png", 40, 110, cutter()),
    picture("btn_glue_p1.png", 80, 100, glue_bottle()),
    picture("rear-tyre_p1.png", 30, 64, tyre_top(30, 64)),
    picture("front-tyre_p1.png", 26, 50, tyre_top(26, 50)),
    picture("glue-on-straw-layer_p1.png", 28, 24, glue_spot()),
    picture("moter_p1.png", 44, 76, motor_top()),
    picture("btry_p1.png", 40, 86, battery_top()),
    # the propeller from above; it is also the propeller's panel icon
    picture("fen_p1.png", 150, 40, propeller_top()),
    picture("wier_1_p1.png", 50, 140, wire_side(left=False)),
    picture("wier_2_p1.png", 50, 140, wire_side(left=True)),
    picture("penal_black_p1.png", 1024, 768, [rect(0, 0, 1024, 768, INK, stroke=None, sw=0, opacity=0.55)]),
    picture("panel_p1.png", 760, 560, close_up_board()),
    picture("penal_bottale_p1.png", CLOSE_BOTTLE.w, CLOSE_BOTTLE.h, close_up_bottle()),
    picture("penal_driler_p1.png", 200, 400, hand_drill()),
    picture("tyre_p1.png", TYRE.w, TYRE.h, close_up_tyre()),
    picture("small-hole-in-tyre_p1.png", 30, 30, [circle(15, 15, 8, BLACK, sw=2)]),
    picture("big-hole-in-tyre_p1.png", 30, 30, [circle(15, 15, 13, BLACK, sw=3), circle(11, 11, 3, "#ffffff", stroke=None, sw=0, opacity=0.4)]),
    picture("penal_fen_p1.png", 340, 120, close_up_propeller()),
    picture("penal_glue_on_panel_p1.png", 60, 130, glue_tube()),
    picture("penal_glue-on-fen_p1.png", 90, 70, glue_on_propeller()),
    picture("bg_p1.png", ROAD_W, ROAD_H, road_backdrop()),
    picture("bottle-car-off_p1.png", CAR_W, CAR_H, bottle_car(False)),
    picture("bottle-car-on_p1.png", CAR_W, CAR_H, bottle_car(True)),
    picture("car-fan-1_p1.png", 40, 120, car_fan(1)),
    picture("car-fan-2_p1.png", 40, 120, car_fan(2)),
    # panel icons
    picture("btn_straw_p1.png", 130, 100, [at(65, 50, at(-90, -11, *straw(PINK)), rot=-30, scale=0.7)]),
    picture("btn_stick_p1.png", 130, 100, [at(65, 50, at(-100, -7, *stick()), rot=-30, scale=0.62)]),
    picture("btn_cutter_p1.png", 100, 110, [at(50, 55, at(-20, -55, *cutter()), rot=35)]),
    picture("tyre-in-panel_p1.png", 80, 80, [at(40, 40, at(-155, -110, *close_up_tyre()), scale=0.37)]),
    picture("btn_moter_p1.png", 120, 90, [at(60, 45, at(-22, -38, *motor_top()), rot=90, scale=1.1)]),
    picture("btn_bty_p1.png", 120, 80, [battery_cell(60, 40, 100, 22, body=RED, label="1.5V")]),
    picture("btn_wieer_p1.png", 100, 80, [cable([(10, 60), (36, 20), (64, 58), (90, 18)], RED, 7)]),
    picture("btn_wier_p1.png", 100, 80, [cable([(10, 60), (36, 20), (64, 58), (90, 18)], BLACK, 7)]),
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


SCENES = [
    ("the car on the bench, all parts", bench([
        place("bottale_p1.png", 512, 300),
        place("stick_p1.png", 515, 360), place("stick_p1.png", 515, 300),
        place("stare-cut_p1.png", 515, 360), place("stare-cut_p1.png", 515, 300),
        place("penal_round_p1.png", 473, 360), place("penal_round_p1.png", 552, 360),
        place("penal_round_p1.png", 468, 300), place("penal_round_p1.png", 557, 300),
        place("bottle-top-part_p1.png", 512, 300),
        place("rear-tyre_p1.png", 430, 360), place("rear-tyre_p1.png", 600, 360, flip=True),
        place("front-tyre_p1.png", 430, 300), place("front-tyre_p1.png", 600, 300, flip=True),
        place("moter_p1.png", 512, 380), place("btry_p1.png", 512, 310), place("fen_p1.png", 512, 415),
        place("wier_2_p1.png", 476, 300), place("wier_1_p1.png", 544, 300),
        in_slot(665, "btn_straw_p1.png", lx=135, ly=95), in_slot(500, "btn_glue_p1.png", lx=135, ly=95),
        in_slot(335, "tyre-in-panel_p1.png", lx=120, ly=110), in_slot(335, "tyre-in-panel_p1.png", lx=150, ly=80),
        in_slot(170, "fen_p1.png", lx=135, ly=95)])),
    ("close-up: drilling the bottle", bench([
        place("bottale_p1.png", 512, 300), place("penal_black_p1.png", 512, 387), place("panel_p1.png", 600, 387),
        place("penal_bottale_p1.png", 512, 387),
        place("penal_round_p1.png", 440, 460), place("penal_round_p1.png", 430, 385),
        place("penal_driler_p1.png", 655, 410, anchor=(0.6, 0.92), flip=True),
        place("Intersect.png", 550, 460)])),
    ("close-up: tyre and propeller", bench([
        place("penal_black_p1.png", 512, 387), place("panel_p1.png", 600, 387),
        place("tyre_p1.png", 390, 390), place("big-hole-in-tyre_p1.png", 415, 390),
        place("penal_fen_p1.png", 700, 520, scale=0.6), place("penal_glue-on-fen_p1.png", 706, 523, scale=0.6),
        place("penal_glue_on_panel_p1.png", 760, 240, rot=45),
        place("penal_driler_p1.png", 520, 340, anchor=(0.6, 0.92), flip=True)], slots=False)),
    ("the drive", bench([
        place("penal_black_p1.png", 512, 387), place("bg_p1.png", 510, 405),
        place("bottle-car-on_p1.png", 520, 330), place("car-fan-2_p1.png", 520 - 160 + 135, 330 - 85 + 70)], slots=False)),
]
