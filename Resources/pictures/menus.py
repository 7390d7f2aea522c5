"""The splash, the animated title screen and the experiment selection screen.

Title layout (design units, y up): sticks fly to (293, 613) and (753, 613) above the ends of the
title at (512, 530); the lens lands at (222, 490); the lamp that starts the game stands with its
foot at (512, 100) and is shown at x-scale 0.8; the sound button sits at (222, 194); the hanging
light swings from (850, 772) by the point 0.7 across its top edge.
"""

import math

from svg import *

TITLE_BENCH = 508    # SVG y of the title screen's bench top (design y 260)
TITLE_FRONT = 678    # SVG y of its front edge (design y 90)


# ---------------------------------------------------------------------------------------------
# Splash
# ---------------------------------------------------------------------------------------------

def splash():
    parts = [rect(0, 0, 1024, 768, SKY, stroke=None, sw=0)]
    for i, (x, y, r, c) in enumerate([(120, 120, 90, PINK), (900, 140, 120, YELLOW), (860, 640, 100, GREEN),
                                      (150, 650, 130, PURPLE), (520, 60, 50, ORANGE)]):
        parts.append(circle(x, y, r, c, stroke=None, sw=0, opacity=0.35))
    # a round flask mascot with a happy face
    cx, cy = 512, 330
    parts += [shadow(cx, cy + 150, 130, 16),
              path(f"M{cx - 34} {cy - 150} L{cx - 34} {cy - 80} C{cx - 150} {cy - 50} {cx - 150} {cy + 140} {cx} {cy + 140} "
                   f"C{cx + 150} {cy + 140} {cx + 150} {cy - 50} {cx + 34} {cy - 80} L{cx + 34} {cy - 150} Z", GLASS),
              path(f"M{cx - 118} {cy + 10} Q{cx} {cy - 20} {cx + 118} {cy + 10} C{cx + 120} {cy + 110} {cx + 60} {cy + 132} "
                   f"{cx} {cy + 132} C{cx - 60} {cy + 132} {cx - 120} {cy + 110} {cx - 118} {cy + 10} Z", PINK, stroke=None, sw=0),
              ellipse(cx, cy - 150, 40, 10, GLASS),
              circle(cx - 42, cy + 40, 12, INK, stroke=None, sw=0), circle(cx + 42, cy + 40, 12, INK, stroke=None, sw=0),
              circle(cx - 38, cy + 36, 4, "#ffffff", stroke=None, sw=0), circle(cx + 46, cy + 36, 4, "#ffffff", stroke=None, sw=0),
              path(f"M{cx - 30} {cy + 78} Q{cx} {cy + 104} {cx + 30} {cy + 78}", "none", INK, 6),
              circle(cx - 74, cy + 70, 12, RED, stroke=None, sw=0, opacity=0.4),
              circle(cx + 74, cy + 70, 12, RED, stroke=None, sw=0, opacity=0.4),
              shine(cx - 80, cy - 20, 20, 50, rot=20),
              bubble(cx + 20, cy - 190, 14, PINK), bubble(cx - 16, cy - 232, 10, PINK), bubble(cx + 8, cy - 268, 7, PINK),
              text(cx, 620, "Pellatrix", 110, fill=PURPLE, outline=PAPER, outline_w=14),
              text(cx, 680, "games for curious kids", 40, fill=INK, weight="bold")]
    return parts


# ---------------------------------------------------------------------------------------------
# Title screen
# ---------------------------------------------------------------------------------------------

def jar(x, y, w, h, color):
    return [rect(x - w / 2, y - h, w, h, GLASS, r=10, opacity=0.9),
            rect(x - w / 2 + 4, y - h * 0.6, w - 8, h * 0.6 - 4, color, r=8, stroke=None, sw=0),
            rect(x - w / 2 - 3, y - h - 10, w + 6, 14, BROWN, r=4), shine(x - w / 4, y - h / 2, 5, h * 0.3)]


def title_background():
    parts = [rect(0, 0, 1024, TITLE_BENCH, WALL, stroke=None, sw=0)]
    for x in range(0, 1024, 64):
        parts.append(rect(x, 0, 32, TITLE_BENCH, WALL_DARK, stroke=None, sw=0, opacity=0.22))
    # big arched window behind the title
    parts += [path("M262 420 L262 200 A250 190 0 0 1 762 200 L762 420 Z", PAPER),
              path("M280 404 L280 204 A232 176 0 0 1 744 204 L744 404 Z", SKY),
              circle(640, 120, 46, YELLOW, stroke=None, sw=0), cloud(380, 130, 120, 50), cloud(600, 250, 90, 38),
              path("M280 404 Q400 330 520 360 T744 340 L744 404 Z", GREEN, sw=LINE / 2),
              line(512, 28, 512, 404, PAPER, 10), line(280, 250, 744, 250, PAPER, 10),
              path("M262 420 L262 200 A250 190 0 0 1 762 200 L762 420 Z", "none")]
    # shelves with jars on both sides
    for sx in (20, 800):
        parts += [rect(sx, 300, 204, 14, BENCH), rect(sx, 180, 204, 14, BENCH)]
    parts += jar(60, 300, 44, 60, GREEN) + jar(120, 300, 40, 78, ORANGE) + jar(180, 300, 36, 50, PURPLE)
    parts += jar(60, 180, 36, 50, BLUE) + jar(118, 180, 46, 70, PINK)
    parts += jar(850, 300, 42, 66, YELLOW) + jar(910, 300, 36, 48, RED) + jar(966, 300, 40, 74, SKY)
    parts += jar(880, 180, 44, 58, PURPLE) + jar(950, 180, 36, 44, GREEN)
    # bench
    parts += [rect(-10, TITLE_BENCH, 1044, TITLE_FRONT - TITLE_BENCH, BENCH),
              rect(-10, TITLE_BENCH, 1044, 10, darken(BENCH, 0.12), stroke=None, sw=0)]
    for y in range(TITLE_BENCH + 40, TITLE_FRONT, 40):
        parts.append(path(f"M-10 {y} Q300 {y - 8} 620 {y + 2} T1034 {y}", "none", BENCH_DARK, 2, opacity=0.35))
    parts += [rect(-10, TITLE_FRONT, 1044, 100, BENCH_DARK)]
    return parts


def title_stick(color, flip):
    """A glass dropper with coloured liquid, pointing at the title."""
    w, h = 220, 60
    p = [rect(18, 22, 150, 16, GLASS, r=8, opacity=0.95),
         rect(22, 25, 110, 10, color, r=5, stroke=None, sw=0),
         path("M168 22 L206 28 Q214 30 206 32 L168 38 Z", GLASS),
         circle(24, 30, 20, color), shine(16, 22, 10, 6, rot=-20), shine(90, 26, 50, 3),
         sparkle(206, 14, 9, YELLOW), sparkle(192, 50, 6, "#ffffff")]
    return mirror(w, *p) if flip else p


def yellow_lens():
    return [rect(18, 122, 22, 70, BROWN, r=10, extra='transform="rotate(40 29 157)"'),
            circle(108, 82, 70, YELLOW),
            circle(108, 82, 52, lighten(YELLOW, 0.6)),
            shine(88, 60, 30, 14, rot=-35), sparkle(138, 104, 10), sparkle(150, 40, 8, YELLOW)]


TITLE_COLOURS = (RED, ORANGE, YELLOW, GREEN, SKY, BLUE, PURPLE)


def title_english():
    """480 x 170: narrow enough that the sticks (flying to 293 and 753) stick out above its
    ends and the lens (at 222) overlaps only its left edge."""
    parts = []
    x0, base, step = 50, 104, 63
    for i, ch in enumerate("Quorvex"):
        parts.append(text(x0 + i * step, base + (5 if i % 2 else 0), ch, 104, fill=TITLE_COLOURS[i], outline=INK, outline_w=15))
    parts += [rect(120, 124, 240, 36, PAPER, r=18),
              text(240, 151, "Science Lab", 28, fill=BLUE),
              bubble(456, 30, 12, PINK), bubble(438, 12, 7, SKY)]
    return parts


def hanging_light():
    """200 x 220, hung by the cord at x 140 (anchor 0.7 of the width) from the top edge."""
    return [line(140, 0, 140, 96, INK, 5),
            glow(140, 190, 60, YELLOW, opacity=0.5),
            path("M100 150 L118 100 L162 100 L180 150 Z", GREEN),
            ellipse(140, 150, 40, 10, GREEN_DARK),
            circle(140, 160, 16, FLAME_CORE),
            rect(128, 90, 24, 14, METAL, r=4), shine(128, 118, 6, 16, rot=20)]


def title_test_tube():
    """140 x 220 at (106, 327): the tube's mouth 30 above the centre, where the smoke puffs start."""
    mx = 73
    return [shadow(70, 214, 60, 5),
            rect(8, 206, 120, 12, METAL_DARK, r=5), rect(16, 10, 8, 200, METAL),
            rect(20, 92, 54, 8, METAL_DARK, r=3), rect(62, 86, 22, 20, METAL_DARK, r=4),
            path(f"M{mx - 12} 80 L{mx - 12} 166 A12 12 0 0 0 {mx + 12} 166 L{mx + 12} 80", GLASS),
            path(f"M{mx - 10} 120 L{mx - 10} 166 A10 10 0 0 0 {mx + 10} 166 L{mx + 10} 120 Z", PURPLE, stroke=None, sw=0),
            ellipse(mx, 80, 13, 4, GLASS), bubble(mx - 2, 140, 4, lighten(PURPLE, 0.5)),
            bubble(mx + 3, 126, 3, lighten(PURPLE, 0.5)), shine(mx - 6, 130, 3, 20),
            rect(mx - 44, 190, 36, 18, METAL_DARK, r=4)]


def title_heat_tube():
    """160 x 340 at (964, 435): tilted over a burner, its mouth at (+22, +160) of the centre."""
    mouth = (102, 12)
    bottom = (52, 230)
    ang = math.degrees(math.atan2(bottom[1] - mouth[1], bottom[0] - mouth[0])) - 90
    tube = [path("M-16 0 L-16 200 A16 16 0 0 0 16 200 L16 0", GLASS),
            path("M-14 130 L-14 200 A14 14 0 0 0 14 200 L14 130 Z", RED, stroke=None, sw=0),
            ellipse(0, 0, 17, 5, GLASS), shine(-8, 90, 4, 40)]
    return [shadow(70, 334, 64, 5),
            rect(28, 292, 64, 40, METAL_DARK, r=6), rect(48, 266, 24, 28, METAL, r=4),
            flame(60, 266, 36, 46, phase=1),
            line(140, 334, 140, 60, METAL, 8), rect(100, 96, 44, 10, METAL_DARK, r=3),
            at(mouth[0], mouth[1], *tube, rot=ang),
            rect(82, 86, 26, 24, METAL_DARK, r=4)]


def play_lamp(on):
    """220 x 280, standing on its foot (anchor bottom centre); shown at x-scale 0.8."""
    cx = 110
    parts = []
    if on:
        parts += [glow(cx, 110, 106, YELLOW, opacity=0.55)]
        for i in range(10):
            a = math.radians(-180 + i * 20)
            parts.append(line(cx + math.cos(a) * 92, 104 + math.sin(a) * 92, cx + math.cos(a) * 106, 104 + math.sin(a) * 106,
                              ORANGE, 7))
    bulb = YELLOW if on else lighten(GREY, 0.3)
    parts += [path(f"M{cx - 36} 190 C{cx - 40} 168 {cx - 82} 148 {cx - 82} 104 A82 82 0 0 1 {cx + 82} 104 "
                   f"C{cx + 82} 148 {cx + 40} 168 {cx + 36} 190 Z", bulb),
              path(f"M{cx - 18} 186 L{cx - 14} 130 Q{cx} 110 {cx + 14} 130 L{cx + 18} 186", "none",
                   ORANGE if on else METAL_DARK, 4),
              poly([(cx - 22, 70), (cx - 22, 134), (cx + 30, 102)], GREEN if on else METAL, sw=LINE),
              shine(cx - 48, 80, 16, 34, rot=25),
              rect(cx - 40, 188, 80, 18, METAL, r=6), rect(cx - 36, 204, 72, 16, METAL_DARK, r=6),
              rect(cx - 40, 218, 80, 16, METAL, r=6), rect(cx - 16, 232, 32, 14, INK, r=6),
              rect(cx - 64, 244, 128, 32, RED, r=12), shine(cx - 20, 252, 60, 5),
              text(cx, 268, "PLAY", 24, fill=PAPER)]
    return parts


def title_sound_button():
    return [round_button(60, 58, 50, ORANGE, speaker_icon(50))]


# ---------------------------------------------------------------------------------------------
# Selection screen
# ---------------------------------------------------------------------------------------------

def level_background():
    parts = [rect(0, 0, 1024, 768, lighten(WALL, 0.2), stroke=None, sw=0)]
    for i in range(0, 1100, 110):
        parts.append(path(f"M{i - 60} 0 L{i} 0 L{i - 260} 768 L{i - 320} 768 Z", WALL, stroke=None, sw=0, opacity=0.7))
    parts += [rect(-10, 640, 1044, 140, WALL_DARK, stroke=None, sw=0),
              rect(-10, 640, 1044, 12, darken(WALL_DARK, 0.15), stroke=None, sw=0)]
    for x, y, r, c in [(70, 120, 26, PINK), (960, 90, 20, YELLOW), (110, 520, 16, GREEN), (930, 520, 24, PURPLE),
                       (60, 330, 12, ORANGE), (980, 330, 14, BLUE)]:
        parts.append(bubble(x, y, r, c))
    for x, y in [(180, 70), (840, 210), (200, 600), (860, 610)]:
        parts.append(star(x, y, 14, YELLOW))
    return parts


def choose_banner():
    """500 x 100 ribbon; the game writes "Choose Experiment" across its middle."""
    return [path("M10 34 L70 34 L70 90 L10 90 L32 62 Z", darken(PINK, 0.2)),
            path("M490 34 L430 34 L430 90 L490 90 L468 62 Z", darken(PINK, 0.2)),
            rect(50, 10, 400, 70, PINK, r=14),
            rect(62, 18, 376, 54, "none", r=10, stroke=PAPER, sw=3, opacity=0.8, extra='stroke-dasharray="10 8"'),
            shine(190, 22, 180, 6, opacity=0.45)]


# Mini pictures for the twelve experiment cards, drawn around (0, 0) within about 300 x 190.

def card_art(n):
    if n == 1:
        return [plastic_bottle(0, -10, 240, 42, fill=SKY),
                circle(-70, 40, 30, BLACK), circle(-70, 40, 12, METAL), circle(70, 40, 30, BLACK), circle(70, 40, 12, METAL),
                rect(-6, -70, 12, 30, METAL_DARK, r=3),
                at(0, -74, ellipse(-30, 0, 30, 9, RED), ellipse(30, 0, 30, 9, RED), circle(0, 0, 7, YELLOW))]
    if n == 2:
        return [rect(-110, -40, 220, 150, GREY, r=14), rect(-92, -24, 184, 112, BLUE, r=8),
                shine(-40, 0, 60, 10), rect(-70, -90, 34, 52, RED, r=6), rect(36, -90, 34, 52, GREEN, r=6),
                rect(-84, -98, 170, 10, ORANGE, r=4), line(2, -88, 2, -40, INK, 3), circle(2, -36, 10, YELLOW)]
    if n == 3:
        return [blob([(-140, 30), (-110, -20), (-50, -24), (-20, 20), (-60, 60), (-120, 60)], "#c8a165"),
                blob([(20, 30), (50, -20), (110, -24), (140, 20), (100, 60), (40, 60)], "#c8a165"),
                rect(-90, -50, 8, 50, METAL), circle(-50, -14, 16, COPPER), rect(70, -50, 8, 50, METAL),
                circle(110, -14, 16, COPPER), cable([(-50, -30), (-10, -90), (74, -50)], RED, 7),
                rect(-40, 70, 80, 60, GREY, r=8), rect(-30, 78, 60, 20, GREEN, r=3)]
    if n == 4:
        return [rect(-140, -40, 280, 130, PAPER, r=6), stroke_path([(-100, 20), (100, 20)], "#505860", 16),
                at(40, -40, rect(-6, -70, 12, 90, YELLOW, r=3), poly([(-6, 20), (6, 20), (0, 36)], "#f0c090"), rot=30),
                battery_cell(0, -80, 120, 22, label=None), glow(100, 14, 40, YELLOW, opacity=0.6),
                circle(100, 10, 14, RED)]
    if n == 5:
        return [circle(-30, 0, 90, "#e3e9ef"), circle(-30, 0, 60, lighten(SKY, 0.4), stroke=None, sw=0),
                circle(-30, 0, 18, PAPER), shine(-70, -40, 30, 12, rot=-30), rect(40, -30, 16, 80, BROWN, r=6),
                circle(48, -40, 12, RED), glow(110, -50, 40, YELLOW, opacity=0.6), circle(110, -50, 16, RED),
                rect(104, -36, 12, 20, METAL)]
    if n == 6:
        return [tumbler(0, 90, 150, 120, 180, "back"), water_column(0, 90, 150, 120, 180, 160),
                rect(-30, -88, 60, 26, BENCH, r=4), tumbler(0, 90, 150, 120, 180, "front")]
    if n == 7:
        return [glow(110, -10, 80, YELLOW, opacity=0.6), poly([(60, -10), (150, -70), (150, 50)], FLAME_CORE, stroke=None, sw=0, opacity=0.8),
                rect(-140, -34, 200, 64, PAPER, r=12), rect(40, -40, 30, 76, lighten(SKY, 0.3), r=8),
                rect(-100, -34, 16, 64, GREY, stroke=None, sw=0), rect(-20, -34, 16, 64, GREY, stroke=None, sw=0),
                circle(62, -2, 14, YELLOW)]
    if n == 8:
        return [circle(100, -70, 34, YELLOW), rect(-130, 0, 220, 80, "#c9924f", r=6),
                path("M-130 0 L-100 -80 L120 -80 L90 0 Z", "#deb070"), ellipse(-20, 40, 70, 26, "#f6c453"),
                circle(-40, 34, 8, RED), circle(0, 46, 8, RED), circle(-10, 26, 6, GREEN)]
    if n == 9:
        return [plastic_bottle(-30, 40, 200, 40, rot=-8, fill=SKY, cap=BLUE, label=False),
                ellipse(70, 26, 26, 36, RED), ellipse(80, -60, 32, 14, "none", SMOKE, 10),
                ellipse(40, -90, 22, 10, "none", SMOKE, 8), ellipse(110, -100, 16, 7, "none", SMOKE, 6)]
    if n == 10:
        return [tumbler(-90, 90, 70, 56, 120, "whole"), tumbler(90, 90, 70, 56, 120, "whole"),
                path("M-130 -30 L-110 -44 L-90 -30 L-70 -44 L-50 -30 L-30 -44 L-10 -30 L10 -44 L30 -30 L50 -44 L70 -30 L90 -44 L110 -30 L130 -44",
                     "none", GREEN_DARK, 8), tumbler(0, -44, 50, 40, 60, "whole")]
    if n == 11:
        return [rect(-28, -40, 56, 120, RED, r=10), rect(-28, 40, 56, 40, BLACK, r=10),
                rect(-12, -52, 24, 14, METAL), rect(-36, 80, 72, 24, METAL_DARK, r=6),
                path("M0 -56 L0 -80 L-70 -80 L-70 40 L-36 40", "none", COPPER, 6),
                path("M0 -80 L70 -80 L70 40 L36 40", "none", COPPER, 6), arrow([(-100, -100), (-60, -120), (-20, -110)], ORANGE, 8, 16)]
    if n == 12:
        return [tumbler(-60, 90, 120, 96, 150, "back"), water_column(-60, 90, 120, 96, 150, 70, color="#f3e5ab"),
                [bubble(-60 + dx, 40 + dy, 6, PAPER) for dx, dy in ((-20, 0), (10, -14), (26, 6), (-4, 20))],
                tumbler(-60, 90, 120, 96, 150, "front"),
                rect(70, -20, 30, 110, PAPER, r=6), flame(85, -22, 28, 50)]
    return []


LEVEL_TITLES = {1: "Bottle Car", 2: "Static Pendulum", 3: "Potato Battery", 4: "Pencil Circuit", 5: "DVD Generator",
                6: "Floating Wood", 7: "Paper Torch", 8: "Solar Oven", 9: "Smoke Rings", 10: "Paper Bridge",
                11: "Spinning Motor", 12: "Candle Out!"}
LEVEL_COLOURS = {1: BLUE, 2: PURPLE, 3: ORANGE, 4: GREEN_DARK, 5: RED, 6: SKY, 7: YELLOW, 8: ORANGE, 9: PURPLE,
                 10: GREEN, 11: RED, 12: PINK}

# 520 x 420: shown at 0.9 when centred, which fills the tap rectangle (276..758, 187..570) of the
# strip; its neighbours at 0.45 x 0.6 peek in at the screen edges.
CARD_W, CARD_H = 520, 420


def level_card(n):
    c = LEVEL_COLOURS[n]
    return [rect(10, 14, 500, 400, INK, r=36, stroke=None, sw=0, opacity=0.25),
            rect(10, 6, 500, 400, PAPER, r=36),
            rect(10, 6, 500, 84, c, r=36), rect(14, 60, 492, 30, c, stroke=None, sw=0),
            line(10, 90, 510, 90),
            circle(76, 48, 34, PAPER), text(76, 64, str(n), 46, fill=c),
            text(300, 66, LEVEL_TITLES[n], 44, fill=PAPER, outline=INK, outline_w=8),
            rect(40, 108, 440, 238, lighten(c, 0.75), r=20, sw=3),
            at(260, 228, card_art(n)),
            rect(150, 358, 220, 36, c, r=18), text(260, 385, "Tap to play", 24, fill=PAPER)]


PICTURES = declare(
    picture("splash_pellatrix.png", 1024, 768, splash()),
    picture("MainScreen_bg_ipad.png", 1024, 768, title_background()),
    picture("MainScreen_LeftTitleStick.png", 220, 60, title_stick(PINK, flip=False)),
    picture("MainScreen_RightTitleStick.png", 220, 60, title_stick(BLUE, flip=True)),
    picture("MainScreen_YelloLence.png", 190, 190, yellow_lens()),
    # the title's box is the tap area that makes it shake and speak
    picture("Title_English.png", 480, 170, title_english()),
    picture("MainScreen_Light.png", 200, 220, hanging_light()),
    picture("MainScreen_TestTube.png", 140, 220, title_test_tube()),
    picture("MainScreen_HeatTestTube.png", 160, 340, title_heat_tube()),
    # 220 x 280 lamp: at x-scale 0.8 a 176 x 280 play button, easy to hit
    picture("MainScreen_LampOn.png", 220, 280, play_lamp(True)),
    picture("MainScreen_LampOff.png", 220, 280, play_lamp(False)),
    picture("MainScreen_Sound.png", 120, 120, title_sound_button()),
    picture("LevelScreen_Bg_Ipad.png", 1024, 768, level_background()),
    picture("LevelScreen_ChooseLevel.png", 500, 100, choose_banner()),
    [picture(f"Level_{n}.png", CARD_W, CARD_H, level_card(n)) for n in range(1, 13)],
)

SCENES = [
    ("title screen", [place("MainScreen_bg_ipad.png", 512, 384),
                      place("MainScreen_LeftTitleStick.png", 293, 613), place("MainScreen_RightTitleStick.png", 753, 613),
                      place("MainScreen_YelloLence.png", 222, 490), place("Title_English.png", 512, 530),
                      place("MainScreen_Light.png", 850, 772, anchor=(0.7, 1.0), rot=6),
                      place("MainScreen_TestTube.png", 106, 327), place("MainScreen_HeatTestTube.png", 964, 435),
                      place("MainScreen_LampOn.png", 512, 100, anchor=(0.5, 0), scale=(0.8, 1.0)),
                      place("MainScreen_Sound.png", 222, 194, scale=(0.8, 1.0))]),
    ("selection screen", [place("LevelScreen_Bg_Ipad.png", 512, 384), place("Setting_Back.png", 875, 700, scale=(0.8, 1.0)),
                          place("LevelScreen_ChooseLevel.png", 512, 580),
                          place("Level_5.png", 0, 334, scale=(0.45, 0.6), opacity=150),
                          place("Level_6.png", 512, 334, scale=0.9),
                          place("Level_7.png", 1024, 334, scale=(0.45, 0.6), opacity=150),
                          place("MainScreen_Light.png", 512, 870, anchor=(0.7, 1.0), rot=-4)]),
]
