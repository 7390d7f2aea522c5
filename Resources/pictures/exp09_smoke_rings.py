"""Smoke rings: a bottle laid on the table, its end cut off, a balloon cut and fitted over the cut
end, the bottle filled with smoke and tapped so that rings float out of its mouth.

The lying bottle pictures all stand on their bottom edge (anchor (0.5, 0)) and share one 360 x 110
canvas; they are authored in design x so that they meet when the game swaps them:
  - the whole bottle at (555, 255): mouth at x 390, cut line at 595, base at 700;
  - the cut-off base at (565, 255), the cut bottle and the ballooned bottle at (545, 255);
  - the bottle's axis is 45 above the table, so the mouth is 155 left of and 45 above the
    anchor; tilted by 25 degrees at (743, 245) it is at (622, 351), where the rings start (635, 355);
  - the balloon sleeve over the cut end covers x 570..640, the tap zone of the last step both
    before and after the tilt.
The smoke inside ("on_bottle_step-*") stands at (490, 260) at scale 0.9 over the bottle's body.
The balloon hangs from its top (anchor (0.8, 1)) at (795, 395), neck down towards (780, 270);
the cut at (810, 342) halves it. The cutter is held by its top-right corner and cuts with the
blade tip 240 left of and 100 below it. The smoke gun's grip is its anchor (0.2, 0.3); its
nozzle, 135 right and 50 above, is where the smoke leaves it at (370, 350).
"""

from svg import *

LB_W, LB_H = 360, 110
AXIS_Y = LB_H - 45          # SVG y of the bottle's axis
R = 44                      # body radius
MOUTH, CUT, BASE = 390, 595, 700


def cx_of(anchor_x):
    """Converts a design x into the lying-bottle canvas of a picture anchored at anchor_x."""
    return lambda x: x - (anchor_x - LB_W / 2)


def bottle_body(X, x0, x1, with_neck=True, with_base=True, fill=SKY):
    """The bottle between design x0 and x1 of the canvas mapping X; neck on the left."""
    y0, y1 = AXIS_Y - R, AXIS_Y + R
    neck_r = 15
    m, sh, b0, end = X(MOUTH), X(MOUTH + 60), X(MOUTH + 110), X(x1)
    parts = []
    if with_neck:
        d = (f"M{m + 4} {AXIS_Y - neck_r} L{sh} {AXIS_Y - neck_r} C{sh + 28} {AXIS_Y - neck_r} {b0 - 20} {y0} {b0} {y0} "
             f"L{end - (10 if with_base else 0)} {y0} " +
             (f"Q{end} {y0} {end} {y0 + 12} L{end} {y1 - 12} Q{end} {y1} {end - 10} {y1} " if with_base else f"L{end} {y1} ") +
             f"L{b0} {y1} C{b0 - 20} {y1} {sh + 28} {AXIS_Y + neck_r} {sh} {AXIS_Y + neck_r} L{m + 4} {AXIS_Y + neck_r} Z")
        parts.append(path(d, fill, opacity=0.9))
        parts += [rect(m - 6, AXIS_Y - neck_r - 5, 14, 2 * neck_r + 10, BLUE, r=3),
                  line(X(MOUTH + 40), AXIS_Y - neck_r + 2, X(MOUTH + 40), AXIS_Y + neck_r - 2, INK, 2, opacity=0.4)]
    else:
        start = X(x0)
        d = (f"M{start} {y0} L{end - 10} {y0} Q{end} {y0} {end} {y0 + 12} L{end} {y1 - 12} Q{end} {y1} {end - 10} {y1} "
             f"L{start} {y1} Z")
        parts.append(path(d, fill, opacity=0.9))
        parts.append(ellipse(start, AXIS_Y, 10, R, lighten(fill, 0.4), sw=3))
    return parts


def body_details(X, x0, x1):
    return [rect(X(max(x0, 530)), AXIS_Y - R + 10, max(0, X(min(x1, 566)) - X(max(x0, 530))), 2 * R - 20, GREEN, r=4,
                 sw=LINE / 2, opacity=0.9) if x1 > 530 else "",
            shine(X((max(x0, 500) + min(x1, 600)) / 2), AXIS_Y - R * 0.6, 60, 6, opacity=0.6)]


def lying_bottle():
    X = cx_of(555)
    # the whole bottle is drawn 10 further left than the others' anchors suggest, so that the
    # cut bottle that replaces it does not jump
    return [shadow(X(545), LB_H - 4, 160, 6)] + bottle_body(X, MOUTH, BASE) + body_details(X, MOUTH, BASE) + \
        [dashes([(X(CUT), AXIS_Y - R - 2), (X(CUT), AXIS_Y + R + 2)], INK, 2, 6, 6)]


def cut_bottle(balloon=False):
    X = cx_of(545)
    out = [shadow(X(500), LB_H - 4, 120, 6)]
    d = (f"M{X(MOUTH) + 4} {AXIS_Y - 15} L{X(MOUTH + 60)} {AXIS_Y - 15} C{X(MOUTH + 88)} {AXIS_Y - 15} "
         f"{X(MOUTH + 90)} {AXIS_Y - R} {X(MOUTH + 110)} {AXIS_Y - R} L{X(CUT)} {AXIS_Y - R} L{X(CUT)} {AXIS_Y + R} "
         f"L{X(MOUTH + 110)} {AXIS_Y + R} C{X(MOUTH + 90)} {AXIS_Y + R} {X(MOUTH + 88)} {AXIS_Y + 15} {X(MOUTH + 60)} {AXIS_Y + 15} "
         f"L{X(MOUTH) + 4} {AXIS_Y + 15} Z")
    out += [path(d, SKY, opacity=0.9),
            rect(X(MOUTH) - 6, AXIS_Y - 20, 14, 40, BLUE, r=3),
            rect(X(530), AXIS_Y - R + 10, X(566) - X(530), 2 * R - 20, GREEN, r=4, sw=LINE / 2, opacity=0.9),
            shine(X(545), AXIS_Y - R * 0.6, 60, 6)]
    if balloon:
        out += [path(f"M{X(568)} {AXIS_Y - R - 6} L{X(600)} {AXIS_Y - R - 6} C{X(650)} {AXIS_Y - R} {X(650)} {AXIS_Y + R} "
                     f"{X(600)} {AXIS_Y + R + 6} L{X(568)} {AXIS_Y + R + 6} Z", RED),
                line(X(572), AXIS_Y - R - 4, X(572), AXIS_Y + R + 4, darken(RED, 0.25), 6),
                shine(X(612), AXIS_Y - 16, 12, 8, rot=30)]
    else:
        out.append(ellipse(X(CUT), AXIS_Y, 8, R, lighten(SKY, 0.4), sw=3))
    return out


def bottle_end():
    X = cx_of(565)
    d = (f"M{X(CUT)} {AXIS_Y - R} L{X(BASE) - 10} {AXIS_Y - R} Q{X(BASE)} {AXIS_Y - R} {X(BASE)} {AXIS_Y - R + 12} "
         f"L{X(BASE)} {AXIS_Y + R - 12} Q{X(BASE)} {AXIS_Y + R} {X(BASE) - 10} {AXIS_Y + R} L{X(CUT)} {AXIS_Y + R} Z")
    return [path(d, SKY, opacity=0.9), ellipse(X(CUT), AXIS_Y, 8, R, lighten(SKY, 0.4), sw=3),
            shine(X(650), AXIS_Y - R * 0.6, 30, 6)]


def standing_bottle():
    """100 x 310: the same bottle standing on its base, neck up."""
    w, h = 100, 310
    c = w / 2
    d = (f"M{c - 15} 10 L{c - 15} 70 C{c - 15} 98 {c - R} 100 {c - R} 120 L{c - R} {h - 14} Q{c - R} {h - 4} {c - R + 12} {h - 4} "
         f"L{c + R - 12} {h - 4} Q{c + R} {h - 4} {c + R} {h - 14} L{c + R} 120 C{c + R} 100 {c + 15} 98 {c + 15} 70 L{c + 15} 10 Z")
    return [path(d, SKY, opacity=0.9), rect(c - 20, 2, 40, 16, BLUE, r=3),
            rect(c - R + 10, 160, 2 * R - 20, 40, GREEN, r=4, sw=LINE / 2, opacity=0.9),
            shine(c - 24, 200, 6, 70)]


def smoke_inside(k):
    """210 x 100 (shown at 0.9 over the bottle's body); the smoke swirls in three frames."""
    blobs = {1: [(40, 60, 26), (80, 48, 30), (126, 58, 28), (168, 50, 24)],
             2: [(36, 52, 24), (76, 60, 32), (122, 46, 30), (170, 58, 26)],
             3: [(44, 56, 30), (90, 44, 28), (134, 60, 32), (176, 52, 22)]}[k]
    out = [circle(x, y, r, SMOKE, stroke=None, sw=0, opacity=0.55) for x, y, r in blobs]
    out += [path(f"M{x - r * 0.6} {y} q{r * 0.3} {-r * 0.4} {r * 0.6} 0", "none", "#ffffff", 3, opacity=0.6) for x, y, r in blobs]
    return out


def smoke_ring():
    """240 x 130 at full size: a fat ring of smoke seen a little from below."""
    return [ellipse(120, 65, 98, 46, "none", INK, 34, opacity=0.18),
            ellipse(120, 65, 98, 46, "none", SMOKE, 28, opacity=0.9),
            path("M44 50 Q120 6 196 50", "none", "#ffffff", 8, opacity=0.6)]


def balloon(part="whole"):
    """150 x 140, hung from (120, 0): round body up, neck down to (105, 125)."""
    out = []
    body = "M105 20 C150 20 150 92 112 104 L98 104 C60 92 60 20 105 20 Z"
    if part == "whole":
        out += [path(body, RED), path("M98 104 L112 104 L110 116 L100 116 Z", darken(RED, 0.2)),
                path("M100 116 L110 116 L113 132 L97 132 Z", darken(RED, 0.25)),
                shine(88, 42, 12, 20, rot=30)]
    elif part == "upper":
        out += [path("M105 20 C150 20 150 52 144 62 L66 62 C60 52 60 20 105 20 Z", RED),
                ellipse(105, 62, 39, 6, darken(RED, 0.35)), shine(88, 40, 12, 14, rot=30)]
    else:  # the lower part: the cut rim and the neck
        out += [path("M66 62 L144 62 C146 80 134 98 112 104 L98 104 C76 98 64 80 66 62 Z", RED),
                ellipse(105, 62, 39, 6, darken(RED, 0.35)),
                path("M98 104 L112 104 L110 116 L100 116 Z", darken(RED, 0.2)),
                path("M100 116 L110 116 L113 132 L97 132 Z", darken(RED, 0.25))]
    return out


def cutter_in_use(w=260, h=130):
    """Held at its top-right corner; the blade's tip is 240 left and 100 down (canvas (20, 100))."""
    return [line(238, 20, 110, 66, INK, 34), line(238, 20, 110, 66, YELLOW, 26),
            line(226, 24, 150, 50, "#ffffff", 5, opacity=0.5),
            poly([(112, 52), (120, 78), (22, 102), (18, 98)], METAL),
            line(110, 52, 118, 78, METAL_DARK, 6), circle(226, 25, 5, INK, stroke=None, sw=0)]


def smoke_gun(on):
    """180 x 140 smoke machine: grip at the anchor (36, 98); the nozzle opens at (171, 48)."""
    out = [rect(20, 80, 34, 56, ORANGE, r=10),
           rect(20, 26, 130, 58, PURPLE, r=22), rect(146, 38, 26, 20, METAL_DARK, r=5),
           rect(56, 80, 18, 24, METAL, r=4),
           cloud(98, 54, 50, 26, PAPER), shine(60, 36, 40, 6)]
    if on:
        out += [circle(174, 46, 9, SMOKE, stroke=None, sw=0, opacity=0.8), circle(168, 30, 7, SMOKE, stroke=None, sw=0, opacity=0.7),
                circle(34, 50, 7, RED, sw=2), glow(34, 50, 14, RED, opacity=0.5)]
    else:
        out.append(circle(34, 50, 7, METAL, sw=2))
    return out


# panel icons (about 130 x 110)

def cutter_icon():
    return [at(6, 10, *cutter_in_use(), scale=0.46)]


def balloon_icon():
    return [at(-26, 2, *balloon("whole"), scale=0.82)]


def gun_icon():
    return [at(4, 2, *smoke_gun(False), scale=0.66)]


PICTURES = declare(
    picture("plastic-bottle-on-panel.png", 80, 110, [at(40, 55, at(-50, -155, standing_bottle()), scale=0.34)]),
    picture("cutter-on-panel.png", 130, 70, cutter_icon()),
    picture("balloon-on-panel.png", 120, 120, balloon_icon()),
    picture("smoke-gun-on-panel.png", 130, 100, gun_icon()),
    picture("00 vertical-bottle-on-table.png", 100, 310, standing_bottle()),
    picture("01 horizontal-bottle-on-table.png", LB_W, LB_H, lying_bottle()),
    picture("02 horizontal-bottle-on-table-lower-cut-portion.png", LB_W, LB_H, bottle_end()),
    picture("03 horizontal-bottle-on-table-after-cut.png", LB_W, LB_H, cut_bottle()),
    picture("04 horizontal-bottle-on-table-after-attaching-balloon.png", LB_W, LB_H, cut_bottle(balloon=True)),
    [picture(f"on_bottle_step-{k}.png", 210, 100, smoke_inside(k)) for k in (1, 2, 3)],
    picture("smoke-ring.png", 240, 130, smoke_ring()),
    picture("01 uncut-balloon.png", 150, 140, balloon("whole")),
    picture("03 cut-balloon.png", 150, 140, balloon("upper")),
    picture("02 cut-balloon-lower-portion.png", 150, 140, balloon("lower")),
    picture("_0000_cutter-on-use.png", 260, 130, cutter_in_use()),
    picture("_0000_smoke-gun-on-table.png", 180, 140, smoke_gun(False)),
    picture("_0001_smoke-gun-on-use.png", 180, 140, smoke_gun(True)),
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


SCENES = [
    ("panel, bottle standing", bench([in_slot(665, "plastic-bottle-on-panel.png"), in_slot(500, "cutter-on-panel.png", ly=83.3),
                                      in_slot(335, "balloon-on-panel.png", ly=95.7), in_slot(170, "smoke-gun-on-panel.png", ly=94.4),
                                      place("00 vertical-bottle-on-table.png", 555, 225, anchor=(0.5, 0))])),
    ("cutting the bottle, balloon waiting", bench([
        place("01 horizontal-bottle-on-table.png", 555, 255, anchor=(0.5, 0)),
        place("01 uncut-balloon.png", 795, 395, anchor=(0.8, 1)),
        place("_0000_cutter-on-use.png", 815, 455, anchor=(1, 1)),
        place("_0001_pink-bubble.png", 575, 355), place("_0001_pink-bubble.png", 575, 355)], slots=False)),
    ("cut bottle, end and cut balloon", bench([
        place("03 horizontal-bottle-on-table-after-cut.png", 545, 255, anchor=(0.5, 0)),
        place("02 horizontal-bottle-on-table-lower-cut-portion.png", 565, 255, anchor=(0.5, 0), rot=10),
        place("03 cut-balloon.png", 795, 395, anchor=(0.8, 1)),
        place("02 cut-balloon-lower-portion.png", 795, 385, anchor=(0.8, 1)),
        place("_0000_cutter-on-use.png", 570, 442, anchor=(0, 1), flip=True)], slots=False)),
    ("smoke gun filling the bottle", bench([
        place("on_bottle_step-2.png", 490, 260, anchor=(0.5, 0), scale=0.9),
        place("04 horizontal-bottle-on-table-after-attaching-balloon.png", 545, 255, anchor=(0.5, 0)),
        place("_0001_smoke-gun-on-use.png", 235, 300, anchor=(0.2, 0.3)),
        place("_0001_pink-bubble.png", 270, 330)], slots=False)),
    ("tilted, rings flying", bench([
        place("on_bottle_step-1.png", 688, 270, anchor=(0.5, 0), scale=0.9, rot=25),
        place("04 horizontal-bottle-on-table-after-attaching-balloon.png", 743, 245, anchor=(0.5, 0), rot=25),
        place("_0000_smoke-gun-on-table.png", 150, 295, anchor=(0.2, 0.3)),
        place("smoke-ring.png", 635, 355, scale=0.1), place("smoke-ring.png", 420, 520, scale=0.45),
        place("smoke-ring.png", 150, 700, scale=0.85), place("_0001_pink-bubble.png", 794, 285)], slots=False)),
]
