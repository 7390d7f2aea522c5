"""Drawing library for Quorvex pictures: small functions that return SVG fragments.

Every picture is a list of fragments inside one <svg> of the picture's exact pixel size. The
coordinates here are SVG's (origin top left, y down); the game's design units have y up, so a
picture's "bottom" is y = height. Every shape is outlined with the one weight LINE in INK, which
keeps the whole game looking like one set of friendly stickers.

    from svg import *
    PICTURES = [picture("ball.png", 80, 80, circle(40, 40, 34, RED), shine(22, 18, 16, 10))]
"""

import math

from palette import *  # noqa: F401,F403  (re-exported: modules draw with "from svg import *")

LINE = 4  # the one outline weight
FONT = "Comic Neue"  # ships with Debian (fonts-comic-neue); rounded and easy to read


# ---------------------------------------------------------------------------------------------
# Document and basic shapes
# ---------------------------------------------------------------------------------------------

def num(v):
    """A compact number for SVG text: no trailing zeros, no '-0'."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _style(fill, stroke, sw, opacity=None, extra=""):
    parts = [f'fill="{fill}"']
    if stroke is not None and sw:
        parts.append(f'stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None:
        parts.append(f'opacity="{num(opacity)}"')
    if extra:
        parts.append(extra)
    return " ".join(parts)


def picture(name, width, height, *parts):
    """One declared picture: (file name, width, height, svg body)."""
    body = "".join(p for p in _flatten(parts))
    return (name, int(width), int(height), body)


def declare(*items):
    """The PICTURES list of a module from pictures and lists of pictures (frame families)."""
    out = []
    for it in items:
        if isinstance(it, list):
            out += declare(*it)
        else:
            out.append(it)
    return out


def _flatten(parts):
    for p in parts:
        if p is None:
            continue
        if isinstance(p, (list, tuple)):
            yield from _flatten(p)
        else:
            yield p


def document(width, height, body):
    """The complete SVG text of a picture."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def rect(x, y, w, h, fill, r=0, stroke=INK, sw=LINE, opacity=None, extra=""):
    rr = f' rx="{num(r)}" ry="{num(r)}"' if r else ""
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{rr} '
            f'{_style(fill, stroke, sw, opacity, extra)}/>')


def circle(cx, cy, r, fill, stroke=INK, sw=LINE, opacity=None, extra=""):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {_style(fill, stroke, sw, opacity, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=LINE, opacity=None, extra=""):
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
            f'{_style(fill, stroke, sw, opacity, extra)}/>')


def path(d, fill, stroke=INK, sw=LINE, opacity=None, extra=""):
    return f'<path d="{d}" {_style(fill, stroke, sw, opacity, extra)}/>'


def poly(points, fill, stroke=INK, sw=LINE, opacity=None, closed=True, extra=""):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    tag = "polygon" if closed else "polyline"
    return f'<{tag} points="{pts}" {_style(fill, stroke, sw, opacity, extra)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=LINE, opacity=None, extra=""):
    return (f'<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
            f'{_style("none", stroke, sw, opacity, extra)}/>')


def group(*parts, transform=None, opacity=None):
    attrs = ""
    if transform:
        attrs += f' transform="{transform}"'
    if opacity is not None:
        attrs += f' opacity="{num(opacity)}"'
    return f"<g{attrs}>" + "".join(_flatten(parts)) + "</g>"


def at(x, y, *parts, rot=0, scale=1, sx=None, sy=None):
    """Parts drawn around a local origin moved to (x, y), turned by rot degrees (clockwise)."""
    t = f"translate({num(x)} {num(y)})"
    if rot:
        t += f" rotate({num(rot)})"
    if sx is not None or sy is not None:
        t += f" scale({num(sx if sx is not None else 1)} {num(sy if sy is not None else 1)})"
    elif scale != 1:
        t += f" scale({num(scale)})"
    return group(*parts, transform=t)


def mirror(width, *parts):
    """Parts flipped left to right inside a picture of the given width."""
    return group(*parts, transform=f"translate({num(width)} 0) scale(-1 1)")


def text(x, y, s, size, fill=INK, weight="bold", anchor="middle", outline=None, family=FONT,
         outline_w=None, extra=""):
    """A label; y is the baseline. outline draws a halo behind the letters."""
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    base = (f'x="{num(x)}" y="{num(y)}" font-family="{family}" font-size="{num(size)}" '
            f'font-weight="{weight}" text-anchor="{anchor}" {extra}')
    out = ""
    if outline:
        ow = outline_w if outline_w else max(LINE, size / 7)
        out += (f'<text {base} fill="{outline}" stroke="{outline}" stroke-width="{num(ow)}" '
                f'stroke-linejoin="round">{s}</text>')
    return out + f'<text {base} fill="{fill}">{s}</text>'


# ---------------------------------------------------------------------------------------------
# Smooth curves
# ---------------------------------------------------------------------------------------------

def smooth(points, closed=False):
    """Path data of a Catmull-Rom curve through the points (a cable, a stream, a rope)."""
    pts = list(points)
    if len(pts) < 3:
        return "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts)
    if closed:
        pts = [pts[-1]] + pts + [pts[0], pts[1]]
    else:
        pts = [pts[0]] + pts + [pts[-1]]
    d = f"M{num(pts[1][0])} {num(pts[1][1])}"
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}"
    if closed:
        d += " Z"
    return d


def blob(points, fill, stroke=INK, sw=LINE, opacity=None):
    """A closed smooth shape through the points (a potato, a cloud, a puddle)."""
    return path(smooth(points, closed=True), fill, stroke, sw, opacity)


def cable(points, color, width=10, outline=True):
    """A soft cable through the points: an inked tube with a light stripe."""
    d = smooth(points)
    out = ""
    if outline:
        out += path(d, "none", INK, width + 2 * (LINE - 1))
    out += path(d, "none", color, width)
    out += path(d, "none", "#ffffff", max(2, width / 4), opacity=0.35)
    return out


def stroke_path(points, color, width, opacity=None):
    """A plain smooth stroke without an outline (a pencil line, a glue trail)."""
    return path(smooth(points), "none", color, width, opacity)


# ---------------------------------------------------------------------------------------------
# Decoration
# ---------------------------------------------------------------------------------------------

def shine(x, y, w, h, opacity=0.55, rot=0):
    """A glossy highlight: a white rounded streak."""
    e = ellipse(0, 0, w / 2, h / 2, "#ffffff", stroke=None, sw=0, opacity=opacity)
    return at(x, y, e, rot=rot)


def shadow(cx, cy, rx, ry, opacity=0.18):
    """A soft shadow on the table under an object."""
    return ellipse(cx, cy, rx, ry, INK, stroke=None, sw=0, opacity=opacity)


def star(cx, cy, r, fill=YELLOW, points=5, inner=0.45, rot=0, stroke=INK, sw=LINE):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot - 90 + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, stroke, sw)


def sparkle(cx, cy, r, fill="#ffffff", opacity=1.0):
    """A four-pointed twinkle."""
    d = (f"M{num(cx)} {num(cy - r)} Q{num(cx)} {num(cy)} {num(cx + r)} {num(cy)} "
         f"Q{num(cx)} {num(cy)} {num(cx)} {num(cy + r)} Q{num(cx)} {num(cy)} {num(cx - r)} {num(cy)} "
         f"Q{num(cx)} {num(cy)} {num(cx)} {num(cy - r)} Z")
    return path(d, fill, stroke=None, sw=0, opacity=opacity)


def bubble(cx, cy, r, color, opacity=0.85):
    """A soap-like bubble: a tinted ball with an outline and a shine."""
    return (circle(cx, cy, r, color, opacity=opacity)
            + shine(cx - r * 0.35, cy - r * 0.35, r * 0.55, r * 0.35, rot=-35)
            + circle(cx + r * 0.35, cy + r * 0.4, max(1.5, r * 0.12), "#ffffff", stroke=None, sw=0, opacity=0.6))


def cloud(cx, cy, w, h, fill=PAPER):
    """A fluffy cloud centred at (cx, cy), about w wide and h tall."""
    bumps = [(-0.30 * w, 0.12 * h, 0.34 * h), (-0.10 * w, -0.10 * h, 0.44 * h), (0.14 * w, -0.16 * h, 0.46 * h),
             (0.32 * w, 0.08 * h, 0.32 * h)]
    base = (0, 0.22 * h, 0.46 * w, 0.26 * h)
    # outlined shapes first, then the same shapes without outline on top: one clean silhouette
    out = ellipse(cx + base[0], cy + base[1], base[2], base[3], fill)
    for bx, by, br in bumps:
        out += circle(cx + bx, cy + by, br, fill)
    inset = LINE / 2 + 0.5
    out += ellipse(cx + base[0], cy + base[1], base[2] - inset, base[3] - inset, fill, stroke=None, sw=0)
    for bx, by, br in bumps:
        out += circle(cx + bx, cy + by, br - inset, fill, stroke=None, sw=0)
    out += shine(cx - 0.12 * w, cy - 0.2 * h, 0.28 * w, 0.12 * h, opacity=0.7)
    return out


def flame(cx, by, w, h, phase=0, core=True):
    """A candle-like flame standing on (cx, by); phase 0..2 leans it for flicker frames."""
    lean = (-0.18, 0.0, 0.18)[phase % 3] * w
    top = (cx + lean, by - h)
    d = (f"M{num(cx)} {num(by)} "
         f"C{num(cx - w * 0.62)} {num(by - h * 0.05)} {num(cx - w * 0.55)} {num(by - h * 0.55)} {num(top[0])} {num(top[1])} "
         f"C{num(cx + w * 0.55)} {num(by - h * 0.55)} {num(cx + w * 0.62)} {num(by - h * 0.05)} {num(cx)} {num(by)} Z")
    out = path(d, FLAME)
    if core:
        cw, ch = w * 0.5, h * 0.55
        d2 = (f"M{num(cx)} {num(by - 2)} "
              f"C{num(cx - cw * 0.6)} {num(by - ch * 0.1)} {num(cx - cw * 0.5)} {num(by - ch * 0.6)} {num(cx + lean * 0.5)} {num(by - ch)} "
              f"C{num(cx + cw * 0.5)} {num(by - ch * 0.6)} {num(cx + cw * 0.6)} {num(by - ch * 0.1)} {num(cx)} {num(by - 2)} Z")
        out += path(d2, FLAME_CORE, stroke=None, sw=0)
    return out


def glow(cx, cy, r, color=YELLOW, opacity=0.35, rings=3):
    """A soft halo of light made of faint discs."""
    out = ""
    for i in range(rings, 0, -1):
        out += circle(cx, cy, r * i / rings, color, stroke=None, sw=0, opacity=opacity / rings * 1.4)
    return out


def arrow(points, color=RED, width=12, head=22):
    """A bold curved arrow along the points, with its head at the last point."""
    (x1, y1), (x2, y2) = points[-2], points[-1]
    a = math.atan2(y2 - y1, x2 - x1)
    tip = (x2 + math.cos(a) * head * 0.6, y2 + math.sin(a) * head * 0.6)
    left = (x2 + math.cos(a + 2.3) * head, y2 + math.sin(a + 2.3) * head)
    right = (x2 + math.cos(a - 2.3) * head, y2 + math.sin(a - 2.3) * head)
    return (path(smooth(points), "none", INK, width + 2 * LINE)
            + path(smooth(points), "none", color, width)
            + poly([tip, left, right], color))


def dashes(points, color=INK, width=4, dash=12, gap=10):
    """A dotted guide line (cut here, fold here)."""
    return path(smooth(points), "none", color, width,
                extra=f'stroke-dasharray="{dash} {gap}"')


# ---------------------------------------------------------------------------------------------
# Recurring lab objects
# ---------------------------------------------------------------------------------------------

def tumbler(cx, bottom, top_w, bottom_w, h, part="whole", tint=GLASS):
    """A drinking glass. part 'back' is the far wall (drawn behind what is inside), 'front' the
    near wall with rim and shine (drawn in front); 'whole' is both."""
    rx, ry = top_w / 2, max(6, top_w * 0.1)
    brx, bry = bottom_w / 2, max(5, bottom_w * 0.1)
    top = bottom - h
    body = (f"M{num(cx - rx)} {num(top)} L{num(cx - brx)} {num(bottom - bry)} "
            f"A{num(brx)} {num(bry)} 0 0 0 {num(cx + brx)} {num(bottom - bry)} "
            f"L{num(cx + rx)} {num(top)} Z")
    back = (path(body, tint, stroke=None, sw=0, opacity=0.45)
            + ellipse(cx, top, rx, ry, tint, opacity=0.9)
            + ellipse(cx, bottom - bry, brx, bry, "#ffffff", stroke=None, sw=0, opacity=0.35))
    front_wall = (f"M{num(cx - rx)} {num(top)} L{num(cx - brx)} {num(bottom - bry)} "
                  f"A{num(brx)} {num(bry)} 0 0 0 {num(cx + brx)} {num(bottom - bry)} L{num(cx + rx)} {num(top)}")
    base = (f"M{num(cx - brx)} {num(bottom - bry)} A{num(brx)} {num(bry)} 0 0 0 {num(cx + brx)} {num(bottom - bry)} "
            f"L{num(cx + brx)} {num(bottom - bry + 6)} A{num(brx)} {num(bry)} 0 0 1 {num(cx - brx)} {num(bottom - bry + 6)} Z")
    rim_front = f"M{num(cx - rx)} {num(top)} A{num(rx)} {num(ry)} 0 0 0 {num(cx + rx)} {num(top)}"
    front = (path(base, tint, opacity=0.9)
             + path(front_wall, "none")
             + path(rim_front, "none")
             + shine(cx - rx * 0.55, top + h * 0.45, max(6, rx * 0.16), h * 0.55, opacity=0.6,
                     rot=math.degrees(math.atan2(rx - brx, h)) * 0.8)
             + shine(cx + rx * 0.5, top + h * 0.3, max(3, rx * 0.06), h * 0.25, opacity=0.45))
    if part == "back":
        return back
    if part == "front":
        return front
    return back + front


def water_column(cx, bottom, top_w, bottom_w, h, level, color=WATER, surface=True, opacity=0.8):
    """Water in a tumbler of the given shape, filled to `level` pixels above the inner bottom."""
    if level <= 0:
        return ""
    f = level / h
    wl = bottom_w + (top_w - bottom_w) * f
    rx, ry = wl / 2 - 3, max(5, wl * 0.1)
    brx, bry = bottom_w / 2 - 3, max(4, bottom_w * 0.1)
    y = bottom - level
    d = (f"M{num(cx - rx)} {num(y)} L{num(cx - brx)} {num(bottom - bry)} "
         f"A{num(brx)} {num(bry)} 0 0 0 {num(cx + brx)} {num(bottom - bry)} L{num(cx + rx)} {num(y)} Z")
    out = path(d, color, stroke=None, sw=0, opacity=opacity)
    if surface:
        out += ellipse(cx, y, rx, ry, SKY, stroke=INK, sw=LINE / 2, opacity=0.95)
    return out


def plastic_bottle(cx, cy, length, radius, rot=0, fill=SKY, cap=BLUE, label=True, cut=False):
    """A drinks bottle lying along +x from its base (cx - length/2) to its neck; rot turns it."""
    L, r = length, radius
    x0 = -L / 2
    body_end = L * 0.2
    neck_r = r * 0.38
    d = (f"M{num(x0 + r * 0.4)} {num(-r)} L{num(body_end)} {num(-r)} "
         f"C{num(body_end + L * 0.12)} {num(-r)} {num(L * 0.36)} {num(-neck_r)} {num(L * 0.38)} {num(-neck_r)} "
         f"L{num(L * 0.38)} {num(neck_r)} "
         f"C{num(L * 0.36)} {num(neck_r)} {num(body_end + L * 0.12)} {num(r)} {num(body_end)} {num(r)} "
         f"L{num(x0 + r * 0.4)} {num(r)} Q{num(x0)} {num(r)} {num(x0)} {num(r * 0.6)} L{num(x0)} {num(-r * 0.6)} "
         f"Q{num(x0)} {num(-r)} {num(x0 + r * 0.4)} {num(-r)} Z")
    parts = [path(d, fill, opacity=0.92)]
    for k in (0.12, 0.24):
        parts.append(line(x0 + L * k, -r + 3, x0 + L * k, r - 3, INK, LINE / 2, opacity=0.35))
    if label:
        parts.append(rect(x0 + L * 0.36, -r + 2, L * 0.3, 2 * r - 4, GREEN, r=4, sw=LINE / 2, opacity=0.9))
    parts.append(shine(x0 + L * 0.45, -r * 0.55, L * 0.3, r * 0.22, opacity=0.55))
    if not cut:
        parts.append(rect(L * 0.38, -neck_r - 3, L * 0.1, 2 * neck_r + 6, cap, r=3))
    return at(cx, cy, *parts, rot=rot)


def battery_cell(cx, cy, length, radius, rot=0, body=RED, band=BLACK, label="1.5V"):
    """A round pencil cell lying along +x with its + cap at the right end; rot turns it."""
    L, r = length, radius
    parts = [rect(-L / 2, -r, L, 2 * r, body, r=r * 0.35),
             rect(-L / 2, -r, L * 0.3, 2 * r, band, r=r * 0.35),
             rect(L / 2 - 1, -r * 0.38, r * 0.35, r * 0.76, METAL, r=2),
             shine(L * 0.1, -r * 0.5, L * 0.55, r * 0.25)]
    if label:
        parts.append(text(L * 0.12, r * 0.32, label, r * 0.9, fill=PAPER))
        parts.append(text(L / 2 - r * 0.5, r * 0.32, "+", r * 0.9, fill=PAPER))
        parts.append(text(-L / 2 + L * 0.15, r * 0.32, "–", r * 0.9, fill=PAPER))
    return at(cx, cy, *parts, rot=rot)


def clip(cx, cy, rot=0, color=RED, size=1.0):
    """A crocodile clip at the end of a cable, jaws pointing along +x from (cx, cy)."""
    s = size
    parts = [rect(-22 * s, -8 * s, 22 * s, 16 * s, color, r=5 * s),
             path(f"M0 {num(-8 * s)} L{num(26 * s)} {num(-3 * s)} L{num(26 * s)} {num(-1 * s)} L0 {num(0)} Z", METAL),
             path(f"M0 {num(8 * s)} L{num(26 * s)} {num(3 * s)} L{num(26 * s)} {num(1 * s)} L0 {num(0)} Z", METAL),
             shine(-12 * s, -4 * s, 12 * s, 3 * s)]
    return at(cx, cy, *parts, rot=rot)


def round_button(cx, cy, r, color, *icon):
    """A glossy round button with an icon drawn around (0, 0)."""
    return (circle(cx, cy + 4, r, INK, stroke=None, sw=0, opacity=0.25)
            + circle(cx, cy, r, color)
            + circle(cx, cy, r - 7, "#ffffff", stroke=None, sw=0, opacity=0.18)
            + shine(cx - r * 0.35, cy - r * 0.45, r * 0.6, r * 0.25, rot=-20)
            + at(cx, cy, *icon))


def speaker_icon(size, on=True, color=PAPER):
    """A loudspeaker with sound waves, or crossed out when off."""
    s = size / 60
    body = poly([(-22 * s, -9 * s), (-10 * s, -9 * s), (4 * s, -22 * s), (4 * s, 22 * s),
                 (-10 * s, 9 * s), (-22 * s, 9 * s)], color)
    if on:
        waves = (path(f"M{num(12 * s)} {num(-10 * s)} Q{num(20 * s)} 0 {num(12 * s)} {num(10 * s)}", "none", color, 5 * s)
                 + path(f"M{num(18 * s)} {num(-18 * s)} Q{num(32 * s)} 0 {num(18 * s)} {num(18 * s)}", "none", color, 5 * s))
    else:
        waves = (line(12 * s, -12 * s, 28 * s, 12 * s, RED, 7 * s) + line(28 * s, -12 * s, 12 * s, 12 * s, RED, 7 * s))
    return body + waves


def pointing_hand(x, y, scale=1.0, rot=0):
    """A friendly cartoon hand whose index fingertip is at (x, y), pointing up."""
    skin, cuff = SKIN, BLUE
    parts = [
        rect(-14, 44, 62, 62, skin, r=20),                      # back of the fist
        rect(8, 40, 16, 32, skin, r=8), rect(22, 44, 15, 30, skin, r=7.5), rect(35, 50, 14, 28, skin, r=7),
        rect(-11, 0, 22, 70, skin, r=11),                       # the index finger
        rect(-6, 6, 12, 10, "#fff3e6", r=5, stroke=None, sw=0, opacity=0.8),
        path("M-12 66 C-32 60 -40 74 -30 86 C-22 94 -4 90 6 84", skin),   # thumb folded in front
        rect(-12, 100, 58, 22, cuff, r=6),
    ]
    return at(x, y, *parts, rot=rot, scale=scale)


def checker(w, h, cell=16):
    """A light checkerboard that shows where a picture is transparent (contact sheet)."""
    out = rect(0, 0, w, h, "#ffffff", stroke=None, sw=0)
    for j in range(0, int(math.ceil(h / cell))):
        for i in range(0, int(math.ceil(w / cell))):
            if (i + j) % 2:
                out += rect(i * cell, j * cell, min(cell, w - i * cell), min(cell, h - j * cell), "#e9edf1",
                            stroke=None, sw=0)
    return out


def lighten(color, amount):
    """A colour mixed towards white by amount (0..1)."""
    c = color.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    r, g, b = (round(v + (255 - v) * amount) for v in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def darken(color, amount):
    """A colour mixed towards black by amount (0..1)."""
    c = color.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    r, g, b = (round(v * (1 - amount)) for v in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


class Canvas:
    """A picture whose centre the game places at design (cx, cy): converts design points (y up)
    into its SVG coordinates, so pictures that must meet can be drawn in screen terms.

        BOX = Canvas(562, 449, 640, 600)
        BOX.quad([(340, 260), (870, 260), (800, 540), (410, 540)], CARDBOARD)
    """

    def __init__(self, cx, cy, w, h):
        self.cx, self.cy, self.w, self.h = cx, cy, w, h

    def p(self, x, y):
        """The SVG point of a design point."""
        return (x - (self.cx - self.w / 2), self.h - (y - (self.cy - self.h / 2)))

    def pts(self, *points):
        return [self.p(x, y) for x, y in points]

    def quad(self, points, fill, **kw):
        """A polygon through design points."""
        return poly(self.pts(*points), fill, **kw)

    def curve(self, points):
        """Path data of a smooth curve through design points."""
        return smooth(self.pts(*points))


def place(name, x, y, anchor=(0.5, 0.5), scale=1.0, rot=0, opacity=255, flip=False):
    """A picture put on the 1024 x 768 design canvas the way the game puts a sprite there (y up,
    anchor in fractions of the picture, rotation clockwise): one entry of a module's SCENES,
    which the contact sheet draws so that pictures meant to line up can be checked together."""
    sx, sy = (scale, scale) if isinstance(scale, (int, float)) else scale
    return {"name": name, "x": x, "y": y, "anchor": anchor, "sx": sx, "sy": sy, "rot": rot,
            "opacity": opacity, "flip": flip}


def in_slot(slot_y, name, lx=133.3, ly=90.8, slot_x=105, **kw):
    """A panel icon at (lx, ly) of a 222 x 165 panel box standing at (slot_x, slot_y)."""
    return place(name, slot_x - 111 + lx, slot_y - 82.5 + ly, **kw)


SLOT_YS = (665, 500, 335, 170)  # the four panel boxes once slid in (x 105)

