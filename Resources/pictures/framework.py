"""What surrounds every experiment: the settings buttons, the instruction and conclusion popup,
the hint hand and ring, the clock overlay and the touch-blocking veils."""

import math

from svg import *

# The three settings buttons stand 100 apart at y 700 in a layer shown at x-scale 0.9, so they
# sit 90 apart on screen: 88 x 88 keeps a gap between them and is a comfortable finger target.
BUTTON = 88


def gear(r, teeth=8, color=PAPER):
    pts = []
    for i in range(teeth * 2):
        a0 = math.pi * 2 * i / (teeth * 2)
        rr = r if i % 2 == 0 else r * 0.72
        for da in (-0.17, 0.17):
            pts.append((rr * math.cos(a0 + da), rr * math.sin(a0 + da)))
    return poly(pts, color) + circle(0, 0, r * 0.34, BLUE)


def menu_icon():
    out = ""
    for dx in (-13, 13):
        for dy in (-13, 13):
            out += rect(dx - 10, dy - 10, 20, 20, PAPER, r=5, sw=3)
    return out


def back_icon():
    return poly([(-24, 0), (0, -22), (0, -10), (22, -10), (22, 10), (0, 10), (0, 22)], PAPER)


def settings_button(color, *icon, size=BUTTON):
    c = size / 2
    return [round_button(c, c - 2, c - 6, color, *icon)]


def veil(opacity):
    """A dark see-through sheet; shown at x-scale 2 it covers the whole screen and swallows touches."""
    return [rect(0, 0, 512, 768, INK, stroke=None, sw=0, opacity=opacity)]


# The popup's text label is 70 narrower than the frame and as tall, centred at (520, 350) while
# the frame is centred at (512, 380.9): the label's box starts 43 in from the frame's left edge,
# ends 27 in from its right and starts 30.9 below its top (and the text is top-aligned). So the
# border is thin at the top and right, and 380 high is enough for the longest text (5 lines of
# 46 at size 40) with room below it for the corner pictures.
POPUP_W, POPUP_H = 900, 380
POPUP_BORDER = 14


def popup_frame():
    w, h, b = POPUP_W, POPUP_H, POPUP_BORDER
    return [rect(8, 12, w - 12, h - 14, INK, r=30, stroke=None, sw=0, opacity=0.25),
            rect(2, 2, w - 8, h - 10, BLUE, r=30),
            rect(b, b, w - 2 * b - 4, h - 2 * b - 8, PAPER, r=20),
            # a clip holding the sheet, above the writing area
            rect(390, 0, 120, 20, METAL, r=8), rect(420, 5, 60, 9, METAL_DARK, r=4),
            # a flask and bubbles in the bottom corners, below the longest text
            at(842, 320, path("M-10 -30 L-10 -12 L-26 15 Q-27 20 -22 20 L22 20 Q27 20 26 15 L10 -12 L10 -30 Z", GLASS),
               path("M-18 3 L-25 15 Q-26 18 -22 18 L22 18 Q26 18 25 15 L18 3 Z", GREEN, stroke=None, sw=0)),
            bubble(44, 336, 10, PINK), bubble(64, 318, 7, YELLOW)]


def hint_ring():
    """160 x 160 ring, pulsed between scale 0.3 and 0.8 around a drop place."""
    return [circle(80, 80, 70, "none", stroke=INK, sw=18, opacity=0.35),
            circle(80, 80, 70, "none", stroke=YELLOW, sw=12),
            circle(80, 80, 52, "none", stroke=ORANGE, sw=5, opacity=0.9, extra='stroke-dasharray="12 10"'),
            circle(80, 80, 14, PINK, stroke=INK, sw=3, opacity=0.8)]


def hint_hand():
    """100 x 120 hand pointing up and to the left: its fingertip is near the top left, about
    50 left of the centre, where the one-way hint (drawn 50 to the right) shows the place."""
    return [pointing_hand(22, 8, scale=0.8, rot=-22)]


# The clock: face and hands share one 260 x 290 canvas whose dial hub is 10 below the centre,
# because the second hand is placed 10 lower with its pivot at 0.48 of its height.
CLOCK_W, CLOCK_H = 260, 290
HUB = (130, 155)


def clock_face():
    parts = [circle(70, 36, 26, RED), circle(190, 36, 26, RED),
             rect(116, 12, 28, 20, METAL_DARK, r=6),
             line(56, 270, 76, 240, INK, 8), line(204, 270, 184, 240, INK, 8),
             circle(*HUB, 118, RED), circle(*HUB, 100, PAPER)]
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 84 if k % 3 else 76
        parts.append(line(HUB[0] + math.sin(a) * r0, HUB[1] - math.cos(a) * r0,
                          HUB[0] + math.sin(a) * 94, HUB[1] - math.cos(a) * 94, INK, 5 if k % 3 == 0 else 3))
    parts.append(shine(88, 86, 40, 14, rot=-35))
    return parts


def clock_hands():
    return [line(HUB[0], HUB[1], HUB[0] + 40, HUB[1] - 30, INK, 10),
            line(HUB[0], HUB[1], HUB[0] - 8, HUB[1] - 70, INK, 7),
            circle(*HUB, 10, INK)]


def second_hand():
    """24 x 200, pivot at 0.48 of the height from the bottom (y 104 from the top)."""
    return [line(12, 104, 12, 14, RED, 4), line(12, 104, 12, 126, RED, 6), circle(12, 104, 7, RED, sw=3)]


def caption_box():
    """720 x 84: the captions' dark rounded box, drawn under white words at the bottom of the screen."""
    w, h = 720, 84
    return [rect(3, 3, w - 6, h - 6, INK, r=24, stroke=PAPER, sw=3, opacity=0.86)]


PICTURES = declare(
    picture("Setting_Setting.png", BUTTON, BUTTON, settings_button(BLUE, gear(24))),
    picture("Setting_Menu.png", BUTTON, BUTTON, settings_button(GREEN, menu_icon())),
    picture("Setting_SoundOn.png", BUTTON, BUTTON, settings_button(ORANGE, speaker_icon(40, True))),
    picture("Setting_SoundOff.png", BUTTON, BUTTON, settings_button(METAL_DARK, speaker_icon(40, False))),
    # the selection screen's back button, shown at x-scale 0.8
    picture("Setting_Back.png", 100, 100, settings_button(RED, back_icon(), size=100)),
    picture("Transparent_ipad.png", 512, 768, veil(0.3)),
    picture("blockView.png", 512, 768, veil(0.45)),
    picture("ConclusionPopupFrame.png", POPUP_W, POPUP_H, popup_frame()),
    picture("Indication_Hand.png", 100, 120, hint_hand()),
    picture("Indication2.png", 160, 160, hint_ring()),
    picture("Phase2_clockBack.png", CLOCK_W, CLOCK_H, clock_face()),
    picture("Phase2_hourMnt.png", CLOCK_W, CLOCK_H, clock_hands()),
    picture("Phase2_Secontd.png", 24, 200, second_hand()),
    picture("Caption_Box.png", 720, 84, caption_box()),
)

SCENES = [
    ("settings panel open, popup and hints over the lab",
     [place("Main-BG.png", 512, 384),
      place("Setting_Setting.png", 928.7, 700, scale=(0.9, 1)), place("Setting_Menu.png", 838.7, 700, scale=(0.9, 1)),
      place("Setting_SoundOn.png", 748.7, 700, scale=(0.9, 1)),
      place("Indication2.png", 300, 250, scale=0.6), place("Indication_Hand.png", 350, 250),
      place("Transparent_ipad.png", 512, 384, scale=(2, 1), opacity=150),
      place("ConclusionPopupFrame.png", 512, 380.9)]),
    ("clock overlay", [place("Main-BG.png", 512, 384), place("blockView.png", 512, 384, scale=(2, 1), opacity=100),
                       place("Phase2_clockBack.png", 306, 284.4), place("Phase2_hourMnt.png", 306, 284.4),
                       place("Phase2_Secontd.png", 306, 274.4, anchor=(0.5, 0.48), rot=120)]),
]
