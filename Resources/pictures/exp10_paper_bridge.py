"""Paper bridge: a banknote laid across two glasses bends and drops a small glass; folded like a
fan it holds the glass up.

Design geometry: the two glasses stand at (424, 337) and (702, 337), 170 tall, so their rims are
at y 417 and their feet at 252; the note lies on the rims at (564, 423). The small glass stands on
the note at (565, 465) with its foot at 427; it falls 175 to (565, 290), foot on the table at
252. While the note sags, its sprite moves down 125 in three frames and each frame keeps the
note's ends on the rims (the canvas is tall enough for that). The shadows lie behind the objects,
up and to the right, as light from the front left throws them.
"""

from svg import *

NOTE_GREEN = lighten(GREEN_DARK, 0.25)

BIG_W, BIG_H = 130, 180
SMALL_W, SMALL_H = 110, 84


def big_glass():
    return [tumbler(65, 175, 110, 90, 158, "whole")]


def small_glass(tilt=0, fallen=False):
    """The small glass standing on the canvas floor (y 80); tipping or lying, it is turned about
    its middle so that it stays inside the canvas while it falls."""
    if not tilt and not fallen:
        return [tumbler(55, 80, 58, 46, 66, "whole")]
    angle = -90 if fallen else tilt
    return [at(55, 50 if fallen else 46, tumbler(0, 33, 58, 46, 66, "whole"), rot=angle, scale=1 if fallen else 0.9)]


def banknote(w, h, folds=0):
    """A friendly toy banknote (not any real money), optionally pleated like a fan."""
    if folds == 0:
        return [rect(4, 4, w - 8, h - 8, NOTE_GREEN, r=6),
                rect(14, 14, w - 28, h - 28, lighten(NOTE_GREEN, 0.35), r=4, sw=2),
                circle(w * 0.3, h / 2, h * 0.28, lighten(NOTE_GREEN, 0.6), sw=3),
                star(w * 0.3, h / 2, h * 0.18, YELLOW, sw=2),
                text(w * 0.68, h / 2 + h * 0.13, "10", h * 0.42, fill=GREEN_DARK, outline=PAPER, outline_w=4),
                text(w - 30, 34, "10", 20, fill=GREEN_DARK), text(30, h - 18, "10", 20, fill=GREEN_DARK)]
    # pleats: alternating light and dark strips in a zig-zag
    n = folds
    width = w - 8
    out = []
    for i in range(n):
        x0 = 4 + width * i / n
        x1 = 4 + width * (i + 1) / n
        up = i % 2 == 0
        pts = [(x0, 14 if up else 4), (x1, 4 if up else 14), (x1, h - 14 if up else h - 4), (x0, h - 4 if up else h - 14)]
        out.append(poly(pts, lighten(NOTE_GREEN, 0.35) if up else NOTE_GREEN, sw=3))
    return out


# The note across the glasses: a 400 x 280 canvas whose centre is the note sprite's place.
NOTE_W, NOTE_H = 400, 280
GLASS_L, GLASS_R = 424, 702


def note_on_glasses(sag_d=0, mid_y=None, folded=False):
    """The note lying across the rims, seen a little from above: its top face spans 26 in height
    over the rims (design y 404..430) when flat; the sprite's centre is `sag_d` below 423 and a
    sagging note's middle dips to design `mid_y`."""
    X = lambda x: x - (564 - NOTE_W / 2)  # noqa: E731
    Y = lambda y: NOTE_H / 2 - (y - (423 - sag_d))  # noqa: E731
    left, right, top, bottom = 382, 746, 430, 404
    if folded:
        out, n = [], 14
        for i in range(n):
            x0, x1 = left + (right - left) * i / n, left + (right - left) * (i + 1) / n
            y0, y1 = (top - 2, top - 16) if i % 2 == 0 else (top - 16, top - 2)
            pts = [(X(x0), Y(y0)), (X(x1), Y(y1)), (X(x1), Y(y1 - 24)), (X(x0), Y(y0 - 24))]
            out.append(poly(pts, lighten(NOTE_GREEN, 0.3) if i % 2 == 0 else NOTE_GREEN, sw=3))
        return out
    if mid_y is None:
        return [at(X(left), Y(top), *banknote(right - left, 100), sx=1, sy=(top - bottom) / 100),
                rect(X(left) + 2, Y(bottom), right - left - 4, 5, darken(NOTE_GREEN, 0.2), r=2, sw=2)]
    out = []
    top -= 4   # the bent note's raised ends stay inside the canvas at the deepest sag
    dip = top - mid_y
    for (xa, ya), (xb, yb) in (((left, top), (564, top - dip)), ((564, top - dip), (right, top))):
        pts = [(X(xa), Y(ya)), (X(xb), Y(yb)), (X(xb), Y(yb - 26)), (X(xa), Y(ya - 26))]
        out.append(poly(pts, NOTE_GREEN, sw=3))
        inner = [(X(xa + 10), Y(ya - 6)), (X(xb - 10), Y(yb - 6)), (X(xb - 10), Y(yb - 20)), (X(xa + 10), Y(ya - 20))]
        out.append(poly(inner, lighten(NOTE_GREEN, 0.35), sw=2))
    return out


def sag_frame(k):
    d = {2: 42, 3: 83, 4: 125}[k]
    mid = {2: 400, 3: 370, 4: 335}[k]
    return note_on_glasses(sag_d=d, mid_y=mid)


# shadows behind the objects, up and right
def glass_shadow():
    """160 x 100 at (458, 288): from the glass's foot (canvas (46, 86)) back and right."""
    return [path("M16 84 Q46 98 84 86 L150 30 Q128 12 100 22 Z", INK, stroke=None, sw=0, opacity=0.12)]


def note_shadow(sag=0):
    """380 x 90 at (615, 340), moved down 50 by the time the note has sagged."""
    if not sag:
        return [path("M14 60 L360 30 L366 44 L20 74 Z", INK, stroke=None, sw=0, opacity=0.2)]
    depth = {2: 12, 3: 22, 4: 32}[sag]
    return [path(f"M14 {40 - sag * 4} L190 {60 + depth} L366 {24 - sag * 4} L366 {38 - sag * 4} L190 {74 + depth} "
                 f"L20 {54 - sag * 4} Z", INK, stroke=None, sw=0, opacity=0.2)]


# the close-up fold view
FOLD_W, FOLD_H = 720, 360


def fold_frame(k):
    """Frame k of 1..5: the note, then folded into more and more pleats, narrower each time."""
    if k == 1:
        return [at(20, 30, *banknote(680, 300))]
    folds = {2: 4, 3: 8, 4: 12, 5: 16}[k]
    w = {2: 620, 3: 560, 4: 500, 5: 440}[k]
    return [at((FOLD_W - w) / 2, 30, *banknote(w, 300, folds))]


def panel_note():
    return [at(8, 26, *banknote(120, 60), rot=-8)]


PICTURES = declare(
    picture("P10_Panel_glass.png", 90, 120, [tumbler(45, 114, 72, 58, 106, "whole")]),
    picture("P10_Panel_note.png", 140, 110, panel_note()),
    picture("P10_Panel_glass-2.png", 80, 90, [tumbler(40, 84, 56, 44, 64, "whole")]),
    picture("P10_T_glass-1.png", BIG_W, BIG_H, big_glass()),
    picture("P10_T_glass-1-shadow.png", 160, 100, glass_shadow()),
    picture("P10_M_glass-2-in-air.png", BIG_W, BIG_H, [at(65, 90, at(-65, -90, *big_glass()), rot=-5, scale=0.94)]),
    picture("P10_T_note-1.png", NOTE_W, NOTE_H, note_on_glasses()),
    [picture(f"P10_T_note-{k}.png", NOTE_W, NOTE_H, sag_frame(k)) for k in (2, 3, 4)],
    picture("P10_note_shadow.png", 380, 90, note_shadow()),
    [picture(f"P10_T_note-{k}-shadow.png", 380, 90, note_shadow(k)) for k in (2, 3, 4)],
    picture("P10_T_flolded-note.png", NOTE_W, NOTE_H, note_on_glasses(folded=True)),
    picture("P10_M_note-in-air.png", 320, 110, [at(10, 10, *banknote(300, 90))]),
    picture("P10_T_glass-2-on-note.png", SMALL_W, SMALL_H, small_glass()),
    picture("P10_T_glass-2-(2).png", SMALL_W, SMALL_H, small_glass(tilt=-25)),
    picture("P10_T_glass-2-(3).png", SMALL_W, SMALL_H, small_glass(tilt=-60)),
    picture("P10_T_glass-2-(4).png", SMALL_W, SMALL_H, small_glass(fallen=True)),
    picture("P10_T_glass-2 on table.png", SMALL_W, SMALL_H, [shadow(70, 78, 36, 5)] + small_glass()),
    picture("P10_M_glass-1-in-air.png", SMALL_W, SMALL_H, [at(55, 44, tumbler(0, 33, 58, 46, 66, "whole"), rot=-8, scale=0.95)]),
    # shown at 3 times its size over the whole screen while the note is folded
    picture("P10_anim_black-layer.png", 342, 256, [rect(0, 0, 342, 256, INK, stroke=None, sw=0, opacity=0.6)]),
    [picture(f"P10_anim_note-{k}.png", FOLD_W, FOLD_H, fold_frame(k)) for k in range(1, 6)],
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


SCENES = [
    ("glasses, flat note, small glass on it", bench([
        in_slot(665, "P10_Panel_glass.png"), in_slot(500, "P10_Panel_glass.png"), in_slot(335, "P10_Panel_note.png"),
        in_slot(170, "P10_Panel_glass-2.png"),
        place("P10_T_glass-1-shadow.png", 458, 288), place("P10_T_glass-1-shadow.png", 736, 288),
        place("P10_note_shadow.png", 615, 340),
        place("P10_T_glass-1.png", 424, 337), place("P10_T_glass-1.png", 702, 337),
        place("P10_T_note-1.png", 564, 423), place("P10_T_glass-2-on-note.png", 565, 465)])),
    ("the note sagged, the glass fallen", bench([
        place("P10_T_glass-1-shadow.png", 458, 288), place("P10_T_glass-1-shadow.png", 736, 288),
        place("P10_T_note-4-shadow.png", 615, 290),
        place("P10_T_glass-1.png", 424, 337), place("P10_T_glass-1.png", 702, 337),
        place("P10_T_note-4.png", 564, 298), place("P10_T_glass-2-(4).png", 565, 290)], slots=False)),
    ("folding in the close-up", bench([place("P10_anim_black-layer.png", 512, 384, scale=3.0),
                                       place("P10_anim_note-3.png", 512, 384)], slots=False)),
    ("the folded bridge holds", bench([
        place("P10_T_glass-1-shadow.png", 458, 288), place("P10_T_glass-1-shadow.png", 736, 288),
        place("P10_T_flolded-note.png", 615, 340, opacity=50),
        place("P10_T_glass-1.png", 424, 337), place("P10_T_glass-1.png", 702, 337),
        place("P10_T_flolded-note.png", 564, 423), place("P10_T_glass-2-on-note.png", 565, 465)], slots=False)),
]
