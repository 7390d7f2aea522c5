"""Floating wood: a glass set on the bench, water poured from a jug, a wooden piece that drifts to
the side of a half-full glass and floats to the middle once the glass is brim-full.

Geometry on the bench (design units, y up). The glass halves stand at (555, 225) with their
bottom edge there; the glass itself is drawn 33 left of its canvas centre, on the axis x 522 the
whole scene uses (the pushes are judged between x 480 and 562, the piece ends at 525, the brim
water sits at 520), and its shadow fills the canvas to the right. The rim is at y 459.
The water pictures share the glass's canvas width and axis and stand on y 220:
  - "water-fill-1.png" reaches y 400 (the half-full glass the piece drifts in),
  - "water-fill-2.png" reaches y 460 (brim-full; the second pour starts it at 75 %, which is 400),
  - "water-fill-top-1.png" is the surface: its ellipse is 60 above the sprite's centre, so at
    (555, 340) it lies on the first fill's top (400) and at (555, 400) on the brim (460);
  - "top-water-fill-3.png" is the domed brim seen at 96 %: at (520, 465) it bulges from the rim
    (459) up to 478 over the middle, where the piece ends (525, 470).
The wooden piece stands on its bottom edge, and the masked one shows its waterline 10 above it:
placed at (550, 400) it floats on the first water, at (525, 470) in the dome over the brim.
The jug is held by its handle (anchor 0.8 across, half way up): at (770, 500) the tilted jug's
spout is at (590, 540), over the glass, and the stream picture at (750, 485) starts there.
"""

from svg import *

GLASS_W, GLASS_H = 220, 250
AXIS = 77                        # glass axis in its canvas: 522 on screen
G_BOTTOM = 246                   # SVG y of the glass's foot in its canvas (design 229)
G_TOP_W, G_BOTTOM_W, G_HEIGHT = 144, 116, 230   # rim at SVG y 16 (design 459)


def glass_half(part):
    out = []
    if part == "back":
        out.append(shadow(AXIS + 66, G_BOTTOM - 2, 74, 9))
    out.append(tumbler(AXIS, G_BOTTOM, G_TOP_W, G_BOTTOM_W, G_HEIGHT, part))
    return out


def inner_half_width(design_y):
    """Half the glass's inside width at a design height."""
    f = (design_y - 229) / G_HEIGHT
    return G_BOTTOM_W / 2 + (G_TOP_W - G_BOTTOM_W) / 2 * f - 4


def water_fill(top_design):
    """The water column from the inside bottom (design 235) up to top_design, in a canvas that
    stands on design y 220."""
    h = top_design - 220
    bottom_y = h - (235 - 220)          # SVG y of the inside bottom
    top_hw, bot_hw = inner_half_width(top_design), inner_half_width(235)
    d = (f"M{AXIS - top_hw} 0 L{AXIS + top_hw} 0 L{AXIS + bot_hw} {bottom_y - 6} "
         f"Q{AXIS + bot_hw} {bottom_y + 5} {AXIS} {bottom_y + 5} Q{AXIS - bot_hw} {bottom_y + 5} {AXIS - bot_hw} {bottom_y - 6} Z")
    return [path(d, WATER, stroke=None, sw=0, opacity=0.75),
            path(f"M{AXIS - top_hw + 10} 6 L{AXIS - bot_hw + 10} {bottom_y - 10}", "none", "#ffffff", 6, opacity=0.3)]


def water_surface():
    """220 x 156: the surface ellipse 60 above the centre, nothing below it."""
    hw = inner_half_width(400)
    return [ellipse(AXIS, 18, hw, 12, lighten(WATER, 0.45), stroke=INK, sw=LINE / 2, opacity=0.95),
            path(f"M{AXIS - 36} 16 Q{AXIS - 20} 12 {AXIS - 4} 16", "none", "#ffffff", 3, opacity=0.8),
            path(f"M{AXIS + 10} 22 Q{AXIS + 24} 18 {AXIS + 38} 22", "none", "#ffffff", 3, opacity=0.8)]


def brim_water():
    """160 x 44 at (520, 465): the water domed over the rim, from the rim's ellipse (SVG y 28,
    design 459) up to SVG y 9 (design 478) over the middle, where the floating piece rides."""
    hw = inner_half_width(459) + 2
    return [path(f"M{80 - hw} 28 Q80 -10 {80 + hw} 28 Q80 38 {80 - hw} 28 Z", lighten(WATER, 0.45), sw=LINE / 2),
            path("M50 20 Q64 13 78 13", "none", "#ffffff", 3, opacity=0.9)]


# ---------------------------------------------------------------------------------------------
# Wooden piece
# ---------------------------------------------------------------------------------------------

WOOD_W, WOOD_H = 72, 32   # narrow enough to drift against the glass wall at x 550


def wooden_piece(masked=False):
    out = [rect(4, 4, 64, 24, BENCH, r=5),
           path("M10 12 Q30 8 50 13 T64 12", "none", BENCH_DARK, 2),
           path("M10 20 Q28 17 44 21 T64 20", "none", BENCH_DARK, 2),
           ellipse(52, 16, 5, 3, "none", BENCH_DARK, 2),
           rect(8, 6, 40, 4, "#ffffff", r=2, stroke=None, sw=0, opacity=0.3)]
    if masked:
        # the part under the water, seen through it: the waterline is 10 above the bottom
        out += [rect(4, 22, 64, 6, WATER, r=3, stroke=None, sw=0, opacity=0.55),
                line(4, 22, 68, 22, lighten(WATER, 0.5), 2)]
    return out


# ---------------------------------------------------------------------------------------------
# Jug
# ---------------------------------------------------------------------------------------------

JUG_W, JUG_H = 260, 240
JUG_PIVOT = (208, 120)   # the anchor (0.8, 0.5): the hand holds the handle here
JUG_SPOUT = (60, 34)     # the spout's lip, upright
JUG_BODY = ("M60 34 L84 42 L186 42 L190 50 C206 96 206 160 188 214 Q184 226 170 226 L104 226 "
            "Q90 226 86 214 C68 160 66 100 80 60 Z")
JUG_TILT = 40            # degrees the last pouring frame leans towards the glass
JUG_SHIFT = (-11.5, -69)  # and how far it has moved, so the spout lands at (28, 80): (590, 540)


def jug_parts(k, water_level_y, uid):
    """The jug turned by the tilt of frame k (0 = upright) with horizontal water inside."""
    f = k / 4.0
    ang = -JUG_TILT * f
    tx, ty = JUG_SHIFT[0] * f, JUG_SHIFT[1] * f
    px, py = JUG_PIVOT
    t = f"translate({tx + px:.2f} {ty + py:.2f}) rotate({ang:.2f}) translate({-px} {-py})"
    clip = (f'<clipPath id="jug{uid}"><path d="{JUG_BODY}" transform="{t}"/></clipPath>')
    water = (f'<rect x="0" y="{water_level_y:.1f}" width="{JUG_W}" height="{JUG_H}" fill="{WATER}" opacity="0.8" '
             f'clip-path="url(#jug{uid})"/>')
    handle = path("M190 70 C236 64 246 112 236 150 C230 176 208 186 194 180", "none", INK, 22) + \
        path("M190 70 C236 64 246 112 236 150 C230 176 208 186 194 180", "none", GLASS, 13)
    body = path(JUG_BODY, GLASS, opacity=0.55)
    outline = path(JUG_BODY, "none") + line(84, 42, 186, 42, INK, LINE / 2)
    marks = [line(170, y, 184, y, INK, 3) for y in (100, 130, 160)]
    shines = shine(100, 130, 10, 60, rot=8)
    return [clip, group(handle, body, transform=t), water,
            group(outline, marks, shines, transform=t)]


def jug_upright(full=True, uid="u"):
    return [shadow(137, 230, 64, 7)] + jug_parts(0, 70 if full else 150, uid)


def jug_frame(k):
    """Pouring frame k of 1..5: the jug leans towards the glass and the water runs to the spout."""
    f = (k - 1) / 4.0
    level = 70 + (92 - 70) * f
    return jug_parts(k - 1, level, f"c{k}")


# ---------------------------------------------------------------------------------------------
# Water stream
# ---------------------------------------------------------------------------------------------

FALL_W, FALL_H = 280, 500   # at (750, 485), anchor (0.8, 0.5): spans x 526..806, y 235..735
FALL_SPOUT = (64, 195)      # (590, 540) on screen, the tilted jug's spout


def stream(points, width=16):
    d = smooth(points)
    return [path(d, "none", INK, width + 2 * LINE - 2), path(d, "none", WATER, width),
            path(d, "none", "#ffffff", 4, opacity=0.5)]


def fall_frame(k):
    sx, sy = FALL_SPOUT
    if k == 1:
        pts = [(sx, sy), (sx - 16, sy + 30), (sx - 28, sy + 80), (sx - 32, sy + 130)]
        return stream(pts, 14) + [bubble(sx - 32, sy + 150, 7, WATER, opacity=0.9)]
    pts = [(sx, sy), (sx - 18, sy + 34), (sx - 30, sy + 100), (sx - 34, sy + 200), (sx - 34, FALL_H - 12)]
    out = stream(pts, 16)
    if k == 3:
        out += [bubble(sx - 50, sy + 140, 5, lighten(WATER, 0.4)), bubble(sx - 14, sy + 180, 4, lighten(WATER, 0.4)),
                bubble(sx - 52, sy + 240, 4, lighten(WATER, 0.4)), bubble(sx - 12, sy + 270, 5, lighten(WATER, 0.4))]
    return out


# ---------------------------------------------------------------------------------------------
# Panel icons
# ---------------------------------------------------------------------------------------------

def glass_icon():
    return [shadow(50, 114, 40, 5), tumbler(50, 112, 80, 64, 100, "whole")]


def jug_icon():
    """140 x 120: the full jug, small."""
    return [at(0, -4, *jug_upright(True, "i"), scale=0.5)]


PICTURES = declare(
    picture("glass_on_panel.png", 100, 120, glass_icon()),
    picture("jug.png", 140, 120, jug_icon()),
    picture("wooden-piece.png", WOOD_W, WOOD_H, wooden_piece()),
    picture("wooden-piece-with-mask.png", WOOD_W, WOOD_H, wooden_piece(masked=True)),
    picture("glass-back.png", GLASS_W, GLASS_H, glass_half("back")),
    picture("glass-front.png", GLASS_W, GLASS_H, glass_half("front")),
    picture("water-fill-1.png", GLASS_W, 180, water_fill(400)),
    picture("water-fill-2.png", GLASS_W, 240, water_fill(460)),
    picture("water-fill-top-1.png", GLASS_W, 156, water_surface()),
    picture("top-water-fill-3.png", 160, 44, brim_water()),
    picture("on-table.png", JUG_W, JUG_H, jug_upright(True)),
    picture("on-table2.png", JUG_W, JUG_H, jug_upright(False)),
    [picture(f"jug-crossed{k}.png", JUG_W, JUG_H, jug_frame(k)) for k in range(1, 6)],
    [picture(f"fall-{k}.png", FALL_W, FALL_H, fall_frame(k)) for k in range(1, 4)],
)


def bench(extra, slots=True):
    from lab import lab_scene  # the play area behind the experiment
    return lab_scene(slots_in=slots, animated=False) + extra


SCENES = [
    ("panel icons waiting", bench([in_slot(665, "glass_on_panel.png"), in_slot(500, "jug.png", ly=83.3),
                                   in_slot(335, "wooden-piece.png", ly=95.7)])),
    ("first pour, jug tilted over the glass", bench([
        place("glass-back.png", 555, 225, anchor=(0.5, 0)),
        place("fall-3.png", 750, 485, anchor=(0.8, 0.5)),
        place("water-fill-1.png", 555, 220, anchor=(0.5, 0)),
        place("water-fill-top-1.png", 555, 340),
        place("glass-front.png", 555, 225, anchor=(0.5, 0)),
        place("jug-crossed5.png", 770, 500, anchor=(0.8, 0.5)),
        place("_0001_pink-bubble.png", 650, 500, scale=0.5)])),
    ("piece at the side, jug on the table", bench([
        place("glass-back.png", 555, 225, anchor=(0.5, 0)),
        place("water-fill-1.png", 555, 220, anchor=(0.5, 0)),
        place("water-fill-top-1.png", 555, 340),
        place("wooden-piece-with-mask.png", 550, 400, anchor=(0.5, 0)),
        place("glass-front.png", 555, 225, anchor=(0.5, 0)),
        place("on-table2.png", 850, 452, anchor=(0.8, 0.5), scale=0.7),
        place("_0001_pink-bubble.png", 524, 320, scale=0.5)], slots=False)),
    ("brim-full, the piece in the middle", bench([
        place("glass-back.png", 555, 225, anchor=(0.5, 0)),
        place("water-fill-1.png", 555, 220, anchor=(0.5, 0)),
        place("water-fill-2.png", 555, 220, anchor=(0.5, 0)),
        place("water-fill-top-1.png", 555, 400),
        place("top-water-fill-3.png", 520, 465),
        place("wooden-piece-with-mask.png", 525, 470, anchor=(0.5, 0)),
        place("glass-front.png", 555, 225, anchor=(0.5, 0))], slots=False)),
]
