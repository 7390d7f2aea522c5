"""Paper flashlight: two pencil cells stacked end to end on a sheet of paper, taped, an LED on the
end, two wires, the paper rolled round them and taped three times; tapped, the torch shines.

Everything placed on the paper shares one 520 x 160 canvas at (530, 300), because the game puts
each part's picture at that one place and lets it show its own piece: the torch lies along
y 315 with the first cell at x 330..480 (its drop zone 400, 315), the second at 485..635
(570, 315), the tape over the joint at 485, the LED at the right end (bulb 690..740, drop 700, 315),
the paper roll from 320 to 720 and its tapes at 350, 550 and 705. The close-up torch at (450, 300)
shines from its bulb at x ~700 into the beam picture at (940, 350), whose cone starts at its left.
"""

from svg import *

ASM = (520, 160)
AX, AY = 530 - 260, 300 - 80   # design origin of the assembly canvas's bottom-left


def P(x, y):
    return (x - AX, ASM[1] - (y - AY))


TORCH_Y = 315
CELL_R = 24


def cell_at(x0, x1):
    cx, cy = P((x0 + x1) / 2, TORCH_Y)
    return [battery_cell(cx, cy, x1 - x0, CELL_R, body=BLUE, band=BLACK, label="1.5V")]


def tape_band(x, w=30, h=64, color=None):
    cx, cy = P(x, TORCH_Y)
    return [rect(cx - w / 2, cy - h / 2, w, h, color or lighten(SKY, 0.55), r=4, opacity=0.9, sw=3),
            line(cx - w / 2 + 6, cy - h / 2 + 6, cx - w / 2 + 6, cy + h / 2 - 6, "#ffffff", 3, opacity=0.7)]


def led_on_torch(lit=False):
    lx, ly = P(690, TORCH_Y)
    out = [line(*P(640, TORCH_Y + 8), lx, ly + -8, METAL_DARK, 4), line(*P(640, TORCH_Y - 8), lx, ly + 8, METAL_DARK, 4),
           path(f"M{lx} {ly - 22} L{lx + 30} {ly - 22} A22 22 0 0 1 {lx + 30} {ly + 22} L{lx} {ly + 22} Z",
                YELLOW if lit else lighten(YELLOW, 0.45)),
           rect(lx - 6, ly - 26, 10, 52, lighten(YELLOW, 0.2), r=3)]
    return out


def anode_wire():
    return [cable([P(694, TORCH_Y + 24), P(640, TORCH_Y + 44), P(480, TORCH_Y + 40), P(330, TORCH_Y + 34)], RED, 6)]


def cathode_wire():
    return [cable([P(694, TORCH_Y - 24), P(664, TORCH_Y - 40), P(640, TORCH_Y - 26)], BLACK, 6)]


def paper_roll():
    x0, y0 = P(320, TORCH_Y + 44)
    x1, y1 = P(720, TORCH_Y - 44)
    return [rect(x0, y0, x1 - x0, y1 - y0, PAPER, r=10),
            [line(x0 + 10, y0 + 12 + k * 16, x1 - 10, y0 + 12 + k * 16, SKY, 2, opacity=0.5) for k in range(5)],
            ellipse(x0, (y0 + y1) / 2, 10, (y1 - y0) / 2, lighten(GREY, 0.3)),
            shine((x0 + x1) / 2, y0 + 12, (x1 - x0) * 0.6, 6)]


# things carried in the hand
def one_cell():
    return [battery_cell(76, 30, 136, CELL_R, body=BLUE, band=BLACK, label="1.5V")]


def tape_piece():
    return [rect(10, 10, 90, 40, lighten(SKY, 0.55), r=4, opacity=0.9, sw=3),
            path("M10 10 L4 18 L10 26 L4 34 L10 42 L10 50", "none", INK, 3),
            shine(50, 20, 60, 4)]


def led_move():
    return [line(40, 70, 40, 110, METAL_DARK, 4), line(52, 70, 52, 104, METAL_DARK, 4),
            path("M26 72 L26 38 A20 20 0 0 1 66 38 L66 72 Z", lighten(YELLOW, 0.45)), rect(22, 68, 48, 8, YELLOW, r=3),
            shine(38, 36, 5, 10)]


def small_wire():
    return [cable([(10, 40), (40, 14), (70, 40), (100, 20)], BLACK, 6)]


def tape_roll():
    return [circle(60, 52, 40, lighten(SKY, 0.5)), circle(60, 52, 18, PAPER), path("M60 12 L110 30 L108 44 L62 28", lighten(SKY, 0.5)),
            shine(44, 30, 16, 6, rot=-30)]


def two_cells():
    return [battery_cell(68, 36, 108, 20, body=BLUE, band=BLACK, label=None),
            battery_cell(68, 78, 108, 20, body=BLUE, band=BLACK, label=None)]


# the finished torch, close up
def torch_popup(on):
    """520 x 200 at (450, 300): the rolled torch with its tapes, the bulb on the right (x 480 of
    the picture, 690 on screen)."""
    out = []
    if on:
        out.append(glow(476, 100, 40, YELLOW, opacity=0.8))
    out += [rect(20, 40, 440, 120, PAPER, r=18),
            [line(36, 60 + k * 20, 444, 60 + k * 20, SKY, 2, opacity=0.5) for k in range(5)],
            ellipse(20, 100, 14, 60, lighten(GREY, 0.3))]
    for x in (70, 270, 430):
        out += [rect(x - 18, 34, 36, 132, lighten(SKY, 0.55), r=4, opacity=0.9, sw=3)]
    out += [path("M460 68 L480 68 A32 32 0 0 1 480 132 L460 132 Z", YELLOW if on else lighten(YELLOW, 0.5)),
            rect(452, 60, 14, 80, lighten(YELLOW, 0.2), r=3), shine(482, 86, 8, 14)]
    if on:
        out += [sparkle(496, 74, 10), sparkle(470, 142, 8)]
    return out


def torch_beam():
    """520 x 420 at (940, 350): a cone of light from its left edge."""
    return [poly([(0, 230), (520, 0), (520, 420)], YELLOW, stroke=None, sw=0, opacity=0.35),
            poly([(0, 230), (520, 90), (520, 330)], FLAME_CORE, stroke=None, sw=0, opacity=0.5),
            [sparkle(x, y, r, "#ffffff", 0.9) for x, y, r in ((200, 200, 10), (330, 150, 8), (420, 280, 12), (280, 260, 6))]]


def night_screen():
    out = [rect(0, 0, 1024, 768, "#1b1f3b", stroke=None, sw=0, opacity=0.92)]
    for x, y, r in ((80, 90, 6), (230, 160, 4), (400, 60, 5), (620, 120, 4), (880, 70, 6), (960, 220, 4), (140, 300, 3),
                    (760, 260, 3), (520, 200, 3)):
        out.append(star(x, y, r * 2, YELLOW, sw=1.5))
    out += [circle(860, 150, 50, lighten(YELLOW, 0.5), sw=3), circle(884, 136, 46, "#1b1f3b", stroke=None, sw=0)]
    return out


PICTURES = declare(
    picture("white_paper_p7.png", 460, 240, [shadow(232, 234, 220, 6),
                                             path("M6 6 L454 6 L454 196 L418 232 L6 232 Z", PAPER, sw=3),
                                             path("M454 196 L424 202 L418 232 Z", GREY, sw=3)]),
    picture("cell-1_p7.png", *ASM, cell_at(330, 480)),
    picture("cell-2_p7.png", *ASM, cell_at(485, 635)),
    picture("tape-on-cell_p7.png", *ASM, tape_band(483)),
    picture("led_p7.png", *ASM, led_on_torch()),
    picture("wire-2_p7.png", *ASM, anode_wire()),
    picture("wire-1_p7.png", *ASM, cathode_wire()),
    picture("paper-roll_p7.png", *ASM, paper_roll()),
    picture("tape-1_p7.png", *ASM, tape_band(350, 34, 100)),
    picture("tape-2_p7.png", *ASM, tape_band(550, 34, 100)),
    picture("tape-3_p7.png", *ASM, tape_band(705, 34, 100)),
    picture("cell_p7.png", 160, 60, one_cell()),
    picture("piece-of-tape_p7.png", 110, 60, tape_piece()),
    picture("led_move.png", 90, 120, led_move()),
    picture("Small_wire.png", 110, 56, small_wire()),
    picture("btn_cell_p7.png", 140, 110, two_cells()),
    picture("btn_duct-tape_p7.png", 120, 100, tape_roll()),
    picture("btn_LED_p7.png", 90, 120, led_move()),
    picture("btn_wire_p7.png", 120, 90, [cable([(14, 70), (40, 24), (80, 66), (106, 20)], RED, 8)]),
    # the finished torch is tapped and held: a 520 x 200 target
    picture("popup_off_p7.png", 520, 200, torch_popup(False)),
    picture("popup_on_p7.png", 520, 200, torch_popup(True)),
    picture("popup_flair_p7.png", 520, 420, torch_beam()),
    picture("popup_night-screen_p7.png", 1024, 768, night_screen()),
)


def bench(extra, slots=True):
    from lab import lab_scene
    return lab_scene(slots_in=slots, animated=False) + extra


SCENES = [
    ("cells, tape, LED and wires on the paper", bench([
        in_slot(665, "btn_cell_p7.png", lx=135, ly=95), in_slot(500, "btn_cell_p7.png", lx=135, ly=95),
        in_slot(335, "btn_duct-tape_p7.png", lx=135, ly=95), in_slot(170, "btn_LED_p7.png", lx=135, ly=95),
        place("white_paper_p7.png", 540, 300), place("cell-1_p7.png", 530, 300), place("cell-2_p7.png", 530, 300),
        place("tape-on-cell_p7.png", 530, 300), place("led_p7.png", 530, 300), place("wire-2_p7.png", 530, 300),
        place("wire-1_p7.png", 530, 300)])),
    ("rolled and taped", bench([place("white_paper_p7.png", 540, 300, scale=0), place("paper-roll_p7.png", 530, 300),
                                place("led_p7.png", 530, 300), place("tape-1_p7.png", 530, 300), place("tape-2_p7.png", 530, 300),
                                place("tape-3_p7.png", 530, 300)], slots=False)),
    ("the torch shines in the dark", bench([place("popup_night-screen_p7.png", 512, 384), place("popup_on_p7.png", 450, 300),
                                            place("popup_flair_p7.png", 940, 350)], slots=False)),
]
