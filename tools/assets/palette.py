"""The one palette every Quorvex picture is drawn from: a bright, friendly lab."""

INK = "#2b2d42"          # outlines
PAPER = "#fdfcf7"        # white objects (paper, labels)
WALL = "#cfe8f3"         # lab walls
WALL_DARK = "#9cc9de"
BENCH = "#c98b4f"        # wooden bench, wood
BENCH_DARK = "#8d5a2b"
GLASS = "#d9f2ff"        # glass (drawn semi-transparent)
WATER = "#4fa3e0"
METAL = "#aab4be"
METAL_DARK = "#6b7785"
COPPER = "#d9822b"
RED = "#e63946"
ORANGE = "#f4a261"
YELLOW = "#ffd166"
GREEN = "#06d6a0"
GREEN_DARK = "#118a5e"
BLUE = "#118ab2"
SKY = "#8ecae6"
PINK = "#ff8fab"
PURPLE = "#9b5de5"
BROWN = "#7f5539"
BLACK = "#1d1d1f"
GREY = "#d3d7dc"
FLAME = "#ff9f1c"
FLAME_CORE = "#fff3b0"
SMOKE = "#b8bcc2"
