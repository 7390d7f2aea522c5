"""Homopolar motor: a battery and a disc magnet laid on the bench, the battery stood upright on
the magnet and a bent copper wire set on top, which spins faster and faster.

The lying battery ends at (750, 350), 200 long, so the magnet dropped at (620, 350) touches its
left end. The standing battery, the magnet under it and the eight spinning-wire frames share one
200 x 300 canvas at (520, 450): battery from y 330 to 560 (its + cap on top), magnet below it.
Each frame shows the wire loop turned by another 22.5 degrees about the battery's axis.
"""

import math

from svg import *

MAGNET = "#8a94a6"
STAND_W, STAND_H = 200, 300
AX = 100                   # the battery's axis in the standing canvas
CELL_TOP, CELL_BOTTOM = 40, 236
MAG_TOP, MAG_BOTTOM = 236, 270


def lying_cell():
    """200 x 70: the 1.5-volt cell on its side, + to the right."""
    return [shadow(100, 66, 90, 4), battery_cell(96, 34, 176, 28, body=RED, label="1.5V")]


def disc_magnet(w=62, h=76):
    """A disc magnet seen from the side (stands on its rim): N on one face, S on the other."""
    return [rect(6, 4, w - 12, h - 8, MAGNET, r=8), rect(6, 4, (w - 12) / 2, h - 8, RED, r=8, opacity=0.85),
            text(w * 0.3, h / 2 + 7, "N", 18, fill=PAPER), text(w * 0.7, h / 2 + 7, "S", 18, fill=PAPER),
            shine(w / 2, 14, w * 0.5, 5)]


def standing_cell(with_wire_angle=None):
    out = [shadow(AX, MAG_BOTTOM + 2, 62, 7),
           rect(AX - 44, MAG_TOP, 88, MAG_BOTTOM - MAG_TOP, MAGNET, r=8),
           shine(AX - 10, MAG_TOP + 8, 50, 4),
           at(AX, (CELL_TOP + CELL_BOTTOM) / 2, battery_cell(0, 0, CELL_BOTTOM - CELL_TOP, 30, rot=-90, body=RED, label=None)),
           text(AX, CELL_TOP + 30, "+", 26, fill=PAPER), text(AX, CELL_BOTTOM - 18, "–", 26, fill=PAPER),
           text(AX + 9, 128, "1.5V", 24, fill=PAPER, extra=f'transform="rotate(-90 {AX + 9} 128)"')]
    if with_wire_angle is not None:
        out += wire_loop(with_wire_angle)
    return out


def wire_loop(angle):
    """The copper wire sitting on the + cap, its two legs brushing the magnet; `angle` turns the
    loop about the battery's axis (its width shrinks as it turns edge-on)."""
    a = math.radians(angle)
    half = 70 * math.cos(a)
    depth = 14 * math.sin(a)
    top = CELL_TOP - 14
    pts_r = [(AX, top), (AX + half * 0.5, top - 6 - depth * 0.3), (AX + half, top + 20), (AX + half * 1.02, 150 + depth),
             (AX + half * 0.8, MAG_TOP + 6)]
    pts_l = [(AX, top), (AX - half * 0.5, top - 6 + depth * 0.3), (AX - half, top + 20), (AX - half * 1.02, 150 - depth),
             (AX - half * 0.8, MAG_TOP + 6)]
    out = []
    for pts in (pts_l, pts_r):
        d = smooth(pts)
        out += [path(d, "none", INK, 9), path(d, "none", COPPER, 5), path(d, "none", lighten(COPPER, 0.5), 1.5)]
    out.append(circle(AX, top, 6, COPPER, sw=3))
    if angle % 45 == 0:
        out += [path(f"M{AX - 84} 120 q-10 20 0 40", "none", ORANGE, 3, opacity=0.6),
                path(f"M{AX + 84} 120 q10 20 0 40", "none", ORANGE, 3, opacity=0.6)]
    return out


def copper_wire_in_hand():
    """140 x 230: the bent wire on its own."""
    pts_r = [(70, 14), (105, 10), (132, 36), (134, 120), (116, 216)]
    pts_l = [(70, 14), (35, 10), (8, 36), (6, 120), (24, 216)]
    out = []
    for pts in (pts_l, pts_r):
        d = smooth(pts)
        out += [path(d, "none", INK, 9), path(d, "none", COPPER, 5), path(d, "none", lighten(COPPER, 0.5), 1.5)]
    return out + [circle(70, 14, 6, COPPER, sw=3)]


def cell_icon():
    return [battery_cell(62, 40, 108, 26, body=RED, label="1.5V")]


def magnet_icon():
    return [at(21, 10, *disc_magnet(70, 86))]


def wire_icon():
    return [at(30, 6, *copper_wire_in_hand(), scale=0.5)]


PICTURES = declare(
    picture("1.5-volt Cell_p11.png", 130, 80, cell_icon()),
    picture("Vector-Smart-Object-copy-11_p11.png", 110, 106, magnet_icon()),
    picture("wire_0001-copy_p11.png", 130, 128, wire_icon()),
    picture("cell-horizontal_p11.png", 200, 70, lying_cell()),
    picture("Magnet-horizontal_p11.png", 62, 76, disc_magnet()),
    picture("copper-wire-on-use_p11.png", 140, 230, copper_wire_in_hand()),
    picture("cell-and-magnet-on-use_p11.png", STAND_W, STAND_H, standing_cell()),
    [picture(f"0{k}_p11.png", STAND_W, STAND_H, standing_cell(with_wire_angle=(k - 1) * 22.5)) for k in range(1, 9)],
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


SCENES = [
    ("battery and magnet on the bench", bench([
        in_slot(665, "1.5-volt Cell_p11.png", lx=135, ly=95), in_slot(500, "Vector-Smart-Object-copy-11_p11.png", lx=135, ly=95),
        in_slot(335, "wire_0001-copy_p11.png", lx=135, ly=95),
        place("cell-horizontal_p11.png", 750, 350), place("Magnet-horizontal_p11.png", 620, 350),
        place("Intersect.png", 490, 460)])),
    ("the wire spinning", bench([place("03_p11.png", 520, 450)], slots=False)),
]
