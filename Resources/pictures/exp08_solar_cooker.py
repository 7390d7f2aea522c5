"""Solar cooker: a pizza box lined with glue, foil and black paper, a flap cut into its lid and
covered with plastic, then the box cooking a pizza in the sun.

Everything here is authored in design coordinates (y up) and converted into each picture's
canvas, because the box frames, the glue marks, the cut line, the plastic sheet and the straw
are separate pictures that the game stacks at different positions and that must meet.

On the bench the box stands at (562, 449). Closed, its front face spans y 192..260 and its lid
y 260..540; the flap is the trapezoid cut along (460, 403) - (409, 304) - (823, 304) - (779, 403).
Open, the tray's inside spans y 262..398 and the lid's inside y 410..690: the glue, foil and
black paper markers (565, 302), (566, 309), (559, 547), (564, 555) and the lid-closing stroke at
(568, 664) fall on those faces. The glue bottle in the air leaves its glue 38 below its centre
and the cutter cuts 110 below its centre, which is how the game's gluing and cutting paths (the
centres' paths) trace the faces and the flap.

In the sun the box stands at (512, 400): its lid's window is centred near (512, 327), where the
cooking pizza is shown at (512, 317); open, the pizza lies in the tray at (512, 290). The open
tap is the box's front at (512, 274) and the close tap the lid's top at (512, 565).
"""

from svg import *


BOX = Canvas(562, 449, 640, 600)
SUN_BOX = Canvas(512, 400, 600, 560)

FLAP = [(460, 403), (409, 304), (823, 304), (779, 403)]   # back-left, front-left, front-right, back-right


# ---------------------------------------------------------------------------------------------
# The bench box
# ---------------------------------------------------------------------------------------------

def closed_box(c=BOX, flap=None, inside=BLACK, plastic=False):
    parts = [poly([c.p(330, 186), c.p(880, 186), c.p(880, 180), c.p(330, 180)], INK, stroke=None, sw=0, opacity=0.15),
             c.quad([(340, 260), (870, 260), (870, 192), (340, 192)], CARDBOARD_DARK),
             c.quad([(340, 260), (870, 260), (800, 540), (410, 540)], CARDBOARD),
             c.quad([(340, 260), (870, 260), (868, 272), (342, 272)], darken(CARDBOARD, 0.08), sw=LINE / 2)]
    parts += [circle(*c.p(605, 470), 34, RED, sw=3), text(*c.p(605, 460), "PIZZA", 22, fill=PAPER)]
    if flap == "open":
        parts += [c.quad(FLAP, inside),
                  c.quad([(460, 403), (779, 403), (804, 518), (438, 518)], FOIL),
                  [line(*c.p(470 + k * 60, 410), *c.p(458 + k * 64, 506), METAL, 2) for k in range(6)],
                  line(*c.p(460, 403), *c.p(779, 403), INK, LINE)]
    return parts


def open_box(bottom=CARDBOARD, lid=CARDBOARD, c=BOX):
    parts = [c.quad([(330, 186), (880, 186), (880, 180), (330, 180)], INK, stroke=None, sw=0, opacity=0.15),
             # the lid standing at the back, its inside towards us
             c.quad([(400, 410), (810, 410), (852, 690), (358, 690)], lid),
             c.quad([(358, 690), (852, 690), (848, 704), (362, 704)], CARDBOARD_DARK, sw=LINE / 2),
             # the tray: walls, then its inside bottom
             c.quad([(340, 255), (870, 255), (810, 410), (400, 410)], darken(CARDBOARD, 0.18)),
             c.quad([(362, 262), (848, 262), (795, 398), (415, 398)], bottom),
             c.quad([(340, 255), (870, 255), (870, 190), (340, 190)], CARDBOARD_DARK)]
    return parts


def foil_face(c, quad, density=6):
    out = [c.quad(quad, FOIL)]
    (x0, y0), (x1, _y1), (x2, y2), (x3, _y3) = quad
    for k in range(1, density):
        f = k / density
        a = (x0 + (x1 - x0) * f, y0)
        b = (x3 + (x2 - x3) * f, y2)
        out.append(line(*c.p(*a), *c.p(*b), METAL, 2, opacity=0.7))
    out.append(shine(*c.p((x0 + x1) / 2 - 60, (y0 + y2) / 2 + 20), 120, 14, opacity=0.7))
    return out


TRAY_IN = [(362, 262), (848, 262), (795, 398), (415, 398)]
LID_IN = [(400, 410), (810, 410), (852, 690), (358, 690)]


def open_box_lined(foil_bottom=False, foil_lid=False, black=False):
    parts = open_box()
    if foil_lid:
        parts += foil_face(BOX, LID_IN)
    if foil_bottom and not black:
        parts += foil_face(BOX, TRAY_IN)
    if black:
        parts += [BOX.quad(TRAY_IN, BLACK), shine(*BOX.p(520, 350), 140, 8, opacity=0.15)]
    parts.append(BOX.quad([(340, 255), (870, 255), (870, 190), (340, 190)], CARDBOARD_DARK))
    return parts


def half_open_box(lined=False):
    c = BOX
    parts = [c.quad([(330, 186), (880, 186), (880, 180), (330, 180)], INK, stroke=None, sw=0, opacity=0.15),
             c.quad([(340, 255), (870, 255), (810, 410), (400, 410)], darken(CARDBOARD, 0.18)),
             c.quad(TRAY_IN, BLACK if lined else CARDBOARD),
             c.quad([(340, 255), (870, 255), (870, 190), (340, 190)], CARDBOARD_DARK)]
    lid = [(400, 410), (810, 410), (860, 520), (350, 520)]
    parts += foil_face(c, lid, 5) if lined else [c.quad(lid, darken(CARDBOARD, 0.06))]
    parts.append(c.quad([(350, 520), (860, 520), (862, 532), (348, 532)], CARDBOARD_DARK, sw=LINE / 2))
    return parts


# glue marks: the guide ("-line") and the glue itself on the same canvas
GLUE2 = Canvas(559, 547, 420, 260)    # on the lid's inside
GLUE1 = Canvas(565, 302, 480, 140)    # on the tray's bottom
GLUE_ON = Canvas(561, 321, 560, 170)  # around the cut opening


def zigzag(c, x0, x1, y_top, y_bottom, rows):
    pts = []
    for k in range(rows + 1):
        y = y_top - (y_top - y_bottom) * k / rows
        pts.append((x0 if k % 2 == 0 else x1, y))
    return pts


def glue_marks(c, pts, guide, closed=False):
    d = smooth(c.pts(*pts), closed=True) if closed else c.curve(pts)
    if guide:
        return [path(d, "none", PAPER, 6, opacity=0.9, extra='stroke-dasharray="4 12"'),
                path(d, "none", BLUE, 3, opacity=0.7, extra='stroke-dasharray="4 12"')]
    return [path(d, "none", "#ffffff", 16, opacity=0.85), path(d, "none", lighten(SKY, 0.5), 8, opacity=0.8)]


LID_GLUE = zigzag(GLUE2, 414, 766, 655, 430, 6)
TRAY_GLUE = zigzag(GLUE1, 420, 770, 370, 272, 4)
OPENING_GLUE = [(455, 412), (396, 296), (616, 290), (836, 296), (788, 412), (622, 416)]

CUT = Canvas(554, 347, 564, 140)


def cut_line(dotted):
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in CUT.pts(*FLAP))
    if dotted:
        return [path(d, "none", PAPER, 7, opacity=0.9), path(d, "none", INK, 4, extra='stroke-dasharray="10 9"')]
    return [path(d, "none", INK, 6), path(d, "none", BLACK, 2)]


def plastic_sheet(c, quad):
    return [c.quad(quad, "#ffffff", opacity=0.35, sw=3),
            shine(*c.p((quad[0][0] + quad[3][0]) / 2 + 60, (quad[0][1] + quad[1][1]) / 2 + 10), 150, 10, rot=-8, opacity=0.7),
            shine(*c.p((quad[0][0] + quad[3][0]) / 2 + 200, (quad[0][1] + quad[1][1]) / 2 + 40), 80, 6, rot=-8, opacity=0.6)]


STRAW = Canvas(731, 439, 60, 170)


def straw_on_box():
    a, b = STRAW.p(712, 364), STRAW.p(752, 516)
    return [line(*a, *b, INK, 16), line(*a, *b, RED, 9), line(a[0] + 2, a[1], b[0] + 2, b[1], "#ffffff", 3, opacity=0.5)]


# ---------------------------------------------------------------------------------------------
# Things in hand and in the panel
# ---------------------------------------------------------------------------------------------

def glue_bottle(cx, cy, s=1.0, up=False):
    """A white glue bottle; nozzle down, its tip is 38 s below (cx, cy)."""
    nozzle = path("M-10 -52 L10 -52 L3 -70 L-3 -70 Z", ORANGE) if up else path("M-10 18 L10 18 L3 36 L-3 36 Z", ORANGE)
    return at(cx, cy, rect(-22, -52, 44, 70, PAPER, r=12), rect(-22, -30, 44, 26, ORANGE, r=4, sw=3),
              text(0, -11, "GLUE", 13, fill=PAPER), nozzle, shine(-12, -40, 6, 16), scale=s)


def foil_sheet(w, h, color=FOIL):
    pts = [(8, 14), (w * 0.3, 6), (w * 0.6, 12), (w - 8, 6), (w - 4, h * 0.5), (w - 10, h - 8), (w * 0.55, h - 4),
           (w * 0.25, h - 10), (6, h - 6), (10, h * 0.5)]
    out = [poly(pts, color)]
    for k in range(1, 5):
        out.append(line(w * k / 5, 12, w * k / 5 - 10, h - 10, METAL, 2, opacity=0.7))
    out.append(shine(w * 0.35, h * 0.3, w * 0.3, 8, rot=-6))
    return out


def plastic_in_air(w, h):
    return [rect(6, 6, w - 12, h - 12, "#ffffff", r=6, opacity=0.45, sw=3),
            shine(w * 0.4, h * 0.35, w * 0.45, 8, rot=-10), shine(w * 0.65, h * 0.65, w * 0.25, 5, rot=-10)]


def cutter(cx, cy, s=1.0, rot=0):
    """A paper cutter, blade down; the blade's tip 110 s below (cx, cy)."""
    return at(cx, cy, rect(-18, -110, 36, 150, YELLOW, r=12), rect(-10, -96, 20, 8, INK, r=4, stroke=None, sw=0),
              rect(-18, 30, 36, 16, METAL_DARK, r=3),
              path("M-12 46 L12 46 L12 86 L-2 110 L-12 98 Z", METAL), line(-4, 60, 6, 60, METAL_DARK, 2),
              shine(-8, -60, 5, 40), scale=s, rot=rot)


def straw_icon():
    return [line(18, 84, 104, 16, INK, 18), line(18, 84, 104, 16, RED, 11),
            line(28, 76, 48, 60, "#ffffff", 11, opacity=0.9), line(62, 48, 82, 32, "#ffffff", 11, opacity=0.9),
            line(22, 80, 100, 18, "#ffffff", 3, opacity=0.4)]


def cutter_icon():
    return [at(60, 52, cutter(0, 0, 0.55), rot=-55)]


def glue_icon():
    return [shadow(45, 104, 26, 4), glue_bottle(45, 80, 1.0, up=True)]


def foil_roll():
    return [rect(12, 26, 96, 44, FOIL, r=6), ellipse(12, 48, 10, 22, METAL), ellipse(12, 48, 4, 9, CARDBOARD),
            path("M108 70 L108 80 L70 88 L40 80 L40 70 Z", FOIL), shine(60, 36, 60, 6)]


def black_paper_icon():
    return [at(52, 46, rect(-40, -30, 80, 60, BLACK, r=4), rect(-34, -24, 80, 60, BLACK, r=4),
               shine(-8, -14, 36, 5, opacity=0.25), rot=-8)]


def plastic_icon():
    return [at(56, 45, rect(-42, -30, 84, 60, lighten(SKY, 0.6), r=6, opacity=0.7),
               rect(-36, -24, 84, 60, lighten(SKY, 0.7), r=6, opacity=0.6), shine(0, -10, 50, 6), rot=-8)]


# ---------------------------------------------------------------------------------------------
# Outdoors
# ---------------------------------------------------------------------------------------------

def outdoor_background():
    """854 x 768, shown at x-scale 1.2 to fill the screen."""
    return [rect(0, 0, 854, 768, SKY, stroke=None, sw=0),
            path("M0 470 Q150 400 300 440 T600 420 T854 430 L854 768 L0 768 Z", lighten(LEAF, 0.25), sw=LINE / 2),
            path("M0 540 Q200 490 420 520 T854 510 L854 768 L0 768 Z", LEAF, sw=LINE / 2),
            [at(x, 470, rect(-8, -10, 16, 60, BROWN, r=4), circle(0, -40, 40, GREEN_DARK), circle(-22, -20, 26, GREEN_DARK),
                circle(24, -22, 28, GREEN_DARK), scale=s) for x, s in ((70, 1.0), (780, 1.2))],
            [circle(x, y, 5, c, stroke=None, sw=0) for x, y, c in ((120, 620, YELLOW), (260, 700, PINK), (640, 640, YELLOW),
                                                                      (720, 720, PINK), (420, 690, "#ffffff"))]]


TABLE = Canvas(512, 300, 720, 400)   # its top spans y 182..390, so the box at (512, 400) stands on it


def garden_table():
    c = TABLE
    return [c.quad([(196, 390), (828, 390), (866, 182), (158, 182)], BENCH),
            [line(*c.p(196 + k * 79, 390), *c.p(158 + k * 88.5, 182), BENCH_DARK, 2, opacity=0.5) for k in range(1, 8)],
            c.quad([(158, 182), (866, 182), (866, 162), (158, 162)], BENCH_DARK),
            c.quad([(182, 162), (210, 162), (210, 104), (182, 104)], BENCH_DARK),
            c.quad([(814, 162), (842, 162), (842, 104), (814, 104)], BENCH_DARK)]


def sun_box(closed):
    c = SUN_BOX
    if closed:
        return [c.quad([(300, 196), (724, 196), (724, 190), (300, 190)], INK, stroke=None, sw=0, opacity=0.15),
                c.quad([(312, 245), (712, 245), (712, 195), (312, 195)], CARDBOARD_DARK),
                c.quad([(312, 245), (712, 245), (662, 430), (362, 430)], CARDBOARD),
                c.quad([(372, 275), (652, 275), (624, 380), (400, 380)], BLACK),
                c.quad([(400, 380), (624, 380), (640, 478), (388, 478)], FOIL),
                [line(*c.p(420 + k * 40, 384), *c.p(410 + k * 44, 472), METAL, 2) for k in range(6)],
                line(*c.p(600, 300), *c.p(630, 476), INK, 14), line(*c.p(600, 300), *c.p(630, 476), RED, 8),
                c.quad([(312, 245), (712, 245), (710, 256), (314, 256)], darken(CARDBOARD, 0.08), sw=LINE / 2)]
    tray = [(330, 252), (694, 252), (650, 360), (374, 360)]
    lid = [(374, 370), (650, 370), (690, 600), (334, 600)]
    return [c.quad([(300, 196), (724, 196), (724, 190), (300, 190)], INK, stroke=None, sw=0, opacity=0.15),
            c.quad(lid, CARDBOARD), foil_face(c, [(388, 380), (636, 380), (672, 590), (352, 590)], 5),
            c.quad([(334, 600), (690, 600), (686, 612), (338, 612)], CARDBOARD_DARK, sw=LINE / 2),
            c.quad([(312, 245), (712, 245), (650, 370), (374, 370)], darken(CARDBOARD, 0.18)),
            c.quad(tray, BLACK),
            c.quad([(312, 245), (712, 245), (712, 195), (312, 195)], CARDBOARD_DARK)]


def sun_window():
    return plastic_sheet(SUN_BOX, [(366, 270), (658, 270), (628, 386), (396, 386)])


def pizza(w, h, cooked):
    """A pizza seen at a slant; cooked means golden cheese and browned crust."""
    cx, cy = w / 2, h / 2
    rx, ry = w / 2 - 6, h / 2 - 6
    crust = darken(CRUST, 0.18) if cooked else CRUST
    cheese = darken(CHEESE, 0.05) if cooked else lighten(CHEESE, 0.35)
    out = [ellipse(cx, cy + 3, rx, ry, darken(crust, 0.2)), ellipse(cx, cy, rx, ry, crust),
           ellipse(cx, cy, rx * 0.84, ry * 0.78, RED, sw=LINE / 2), ellipse(cx, cy, rx * 0.78, ry * 0.7, cheese, stroke=None, sw=0)]
    for fx, fy in ((-0.45, -0.2), (0.1, -0.35), (0.45, 0.05), (-0.15, 0.3), (0.3, 0.4), (-0.55, 0.25)):
        out.append(ellipse(cx + fx * rx, cy + fy * ry, rx * 0.09, ry * 0.15, RED, sw=2))
    for fx, fy in ((-0.2, -0.05), (0.3, -0.15), (0.05, 0.25)):
        out.append(ellipse(cx + fx * rx, cy + fy * ry, rx * 0.06, ry * 0.1, LEAF, sw=2))
    if cooked:
        out += [path(f"M{cx - 20} {cy - ry - 6} q-6 -12 0 -22", "none", "#ffffff", 4, opacity=0.8),
                path(f"M{cx + 16} {cy - ry - 6} q6 -12 0 -22", "none", "#ffffff", 4, opacity=0.8)]
    return out


def pizza_stage(k):
    """Cooking frame k of 1..4: the cheese melts and the crust browns step by step."""
    w, h = 200, 90
    cx, cy, rx, ry = w / 2, h / 2, w / 2 - 8, h / 2 - 8
    f = (k - 1) / 3
    crust = darken(CRUST, 0.18 * f)
    cheese = lighten(CHEESE, 0.35 * (1 - f))
    out = [ellipse(cx, cy, rx, ry, crust), ellipse(cx, cy, rx * 0.84, ry * 0.78, RED, sw=LINE / 2),
           ellipse(cx, cy, rx * 0.78, ry * 0.7, cheese, stroke=None, sw=0)]
    for fx, fy in ((-0.45, -0.2), (0.1, -0.35), (0.45, 0.05), (-0.15, 0.3), (0.3, 0.4)):
        out.append(ellipse(cx + fx * rx, cy + fy * ry, rx * 0.09, ry * 0.15, RED, sw=2))
    if k >= 3:
        out.append(path(f"M{cx} {cy - 10} q-5 -10 0 -20", "none", "#ffffff", 3, opacity=0.7))
    if k == 4:
        out += [sparkle(cx + rx * 0.6, cy - ry * 0.4, 8), sparkle(cx - rx * 0.6, cy + ry * 0.3, 6)]
    return out


def sunlight():
    """560 x 480 at (650, 625): the sun high on the right, beams falling on the box at (512, 400)."""
    c = Canvas(650, 625, 560, 480)
    sx, sy = c.p(790, 735)
    out = []
    for k, (tx, ty) in enumerate([(430, 420), (520, 390), (610, 420), (470, 470), (580, 470)]):
        a, b = c.p(tx - 40, ty), c.p(tx + 40, ty)
        out.append(poly([(sx, sy), a, b], YELLOW, stroke=None, sw=0, opacity=0.28))
    out += [glow(sx, sy, 110, YELLOW, opacity=0.6), circle(sx, sy, 56, YELLOW, sw=LINE),
            circle(sx - 18, sy - 8, 6, INK, stroke=None, sw=0), circle(sx + 18, sy - 8, 6, INK, stroke=None, sw=0),
            path(f"M{sx - 20} {sy + 14} Q{sx} {sy + 30} {sx + 20} {sy + 14}", "none", INK, 4)]
    return out


def sun_cloud(w, h):
    return [cloud(w / 2, h / 2 + 6, w * 0.78, h * 0.62)]


PICTURES = declare(
    # the bench box and its frames, one canvas
    picture("Phase8_AREA_box close.png", BOX.w, BOX.h, closed_box()),
    picture("Phase8_AREA_box-half-open.png", BOX.w, BOX.h, half_open_box()),
    picture("Phase8_AREA_box-open_1.png", BOX.w, BOX.h, open_box_lined()),
    picture("Phase8_AREA_box-open-with-silver-foil-1.png", BOX.w, BOX.h, open_box_lined(foil_bottom=True)),
    picture("Phase8_AREA_box-open-with-silver-foil-2.png", BOX.w, BOX.h, open_box_lined(foil_bottom=True, foil_lid=True)),
    picture("Phase8_AREA_box-open-with-black-paper.png", BOX.w, BOX.h, open_box_lined(foil_lid=True, black=True)),
    picture("Phase8_AREA_box-close-with-black-paper.png", BOX.w, BOX.h, half_open_box(lined=True)),
    picture("Phase8_AREA_box-open-after-cutting.png", BOX.w, BOX.h, closed_box(flap="open")),
    picture("Phase8_AREA_Plastic_paper.png", BOX.w, BOX.h, plastic_sheet(BOX, [(386, 292), (846, 292), (792, 414), (446, 414)])),
    picture("Phase8_AREA_strow.png", STRAW.w, STRAW.h, straw_on_box()),
    picture("Phase8_AREA_glue-in-box-2-line.png", GLUE2.w, GLUE2.h, glue_marks(GLUE2, LID_GLUE, True)),
    picture("Phase8_AREA_glue-in-box-2.png", GLUE2.w, GLUE2.h, glue_marks(GLUE2, LID_GLUE, False)),
    picture("Phase8_AREA_glue-in-box-1-line.png", GLUE1.w, GLUE1.h, glue_marks(GLUE1, TRAY_GLUE, True)),
    picture("Phase8_AREA_glue-in-box-1.png", GLUE1.w, GLUE1.h, glue_marks(GLUE1, TRAY_GLUE, False)),
    picture("Phase8_AREA_glue-on-box-line.png", GLUE_ON.w, GLUE_ON.h, glue_marks(GLUE_ON, OPENING_GLUE, True, closed=True)),
    picture("Phase8_AREA_glue-on-box.png", GLUE_ON.w, GLUE_ON.h, glue_marks(GLUE_ON, OPENING_GLUE, False, closed=True)),
    picture("Phase8_AREA_cutter-dotted-line.png", CUT.w, CUT.h, cut_line(True)),
    picture("Phase8_AREA_cutter-line.png", CUT.w, CUT.h, cut_line(False)),
    # in the hand: the glue's tip is 38 below the centre, the cutter's blade 110 below
    picture("Phase8_AREA_glue-in-air.png", 80, 120, glue_bottle(40, 60)),
    picture("Phase8_AREA_cutter-in-air.png", 80, 240, cutter(40, 120)),
    picture("Phase8_AREA_silver-soil-paper-in-air.png", 260, 130, foil_sheet(260, 130)),
    picture("Phase8_AREA_black-paper.png", 240, 110, [rect(8, 8, 224, 94, BLACK, r=6), shine(90, 26, 100, 6, opacity=0.2)]),
    picture("Phase8_AREA_plastic-paper-in-air.png", 260, 130, plastic_in_air(260, 130)),
    # panel icons; their invisible copies over the slots are the pick-up areas
    picture("Phase8_PNL_glue.png", 90, 110, glue_icon()),
    picture("Phase8_PNL_silver-foil.png", 120, 100, foil_roll()),
    picture("Phase8_PNL_black-paper.png", 110, 90, black_paper_icon()),
    picture("Phase8_PNL_cutter.png", 120, 104, cutter_icon()),
    picture("Phase8_PNL_plastic-paper.png", 120, 90, plastic_icon()),
    picture("Phase8_PNL_strow.png", 120, 100, straw_icon()),
    # outdoors
    picture("Phase8_AREA_bg.png", 854, 768, outdoor_background()),
    picture("Phase8_AREA_table.png", TABLE.w, TABLE.h, garden_table()),
    picture("Phase8_AREA_box-open.png", SUN_BOX.w, SUN_BOX.h, sun_box(False)),
    picture("Phase8_AREA_box-close.png", SUN_BOX.w, SUN_BOX.h, sun_box(True)),
    picture("plastic-paper.png", SUN_BOX.w, SUN_BOX.h, sun_window()),
    picture("Phase8_AREA_pazza full 1.png", 240, 100, pizza(240, 100, False)),
    picture("Phase8_AREA_pazza full 2.png", 240, 100, pizza(240, 100, True)),
    [picture(f"Phase8_AREA_pizza {k}.png", 200, 90, pizza_stage(k)) for k in range(1, 5)],
    picture("Phase8_AREA_sun-light.png", 560, 480, sunlight()),
    picture("Phase8_AREA_Cloud 1.png", 220, 100, sun_cloud(220, 100)),
    picture("Phase8_AREA_Cloud-2.png", 180, 84, sun_cloud(180, 84)),
    picture("Phase8_AREA_Cloud-3.png", 250, 110, sun_cloud(250, 110)),
    picture("Phase8_AREA_Cloud-4.png", 160, 76, sun_cloud(160, 76)),
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


SLOT_ICONS = [in_slot(665, "Phase8_PNL_glue.png", ly=90.75), in_slot(500, "Phase8_PNL_silver-foil.png", ly=107.25),
              in_slot(335, "Phase8_PNL_black-paper.png", ly=90.75), in_slot(170, "Phase8_PNL_cutter.png", ly=90.75)]

SCENES = [
    ("closed box, panel", bench([place("Phase8_AREA_box close.png", 562, 449), place("Icon.png", 567, 277, scale=(1, 2))]
                                + SLOT_ICONS)),
    ("gluing the open box", bench([place("Phase8_AREA_box-open_1.png", 562, 449),
                                   place("Phase8_AREA_glue-in-box-2-line.png", 559, 547), place("Phase8_AREA_glue-in-box-2.png", 559, 547),
                                   place("Phase8_AREA_glue-in-box-1-line.png", 565, 302),
                                   place("Phase8_AREA_glue-in-air.png", 605, 645),
                                   place("Icon.png", 445, 665), place("Icon.png", 566, 309), place("Icon.png", 564, 555),
                                   place("Icon.png", 568, 664)] + SLOT_ICONS)),
    ("foil and black paper", bench([place("Phase8_AREA_box-open-with-black-paper.png", 562, 449),
                                    place("Phase8_AREA_black-paper.png", 400, 400)], slots=False)),
    ("cutting the lid", bench([place("Phase8_AREA_box close.png", 562, 449), place("Phase8_AREA_cutter-dotted-line.png", 554, 347),
                               place("Phase8_AREA_cutter-in-air.png", 823, 414), place("Icon.png", 391, 388)], slots=False)),
    ("flap open, glue, plastic and straw", bench([place("Phase8_AREA_box-open-after-cutting.png", 562, 449),
                                                  place("Phase8_AREA_cutter-line.png", 554, 347),
                                                  place("Phase8_AREA_glue-on-box.png", 561, 321),
                                                  place("Phase8_AREA_Plastic_paper.png", 562, 449),
                                                  place("Phase8_AREA_strow.png", 731, 439)], slots=False)),
    ("in the sun, open", [place("Phase8_AREA_bg.png", 512, 384, scale=(1.2, 1.0)), place("Phase8_AREA_table.png", 512, 300),
                          place("Phase8_AREA_box-open.png", 512, 400), place("Phase8_AREA_pazza full 1.png", 512, 290),
                          place("Phase8_AREA_Cloud 1.png", 200, 700), place("Phase8_AREA_Cloud-3.png", 520, 650),
                          place("Icon-72.png", 512, 565, opacity=120)]),
    ("in the sun, closed and cooking", [place("Phase8_AREA_bg.png", 512, 384, scale=(1.2, 1.0)), place("Phase8_AREA_table.png", 512, 300),
                                        place("Phase8_AREA_box-close.png", 512, 400), place("Phase8_AREA_pizza 3.png", 512, 317),
                                        place("plastic-paper.png", 512, 400), place("Phase8_AREA_sun-light.png", 650, 625),
                                        place("Phase8_AREA_Cloud-2.png", 300, 725), place("Icon-72.png", 512, 274, opacity=120)]),
]
