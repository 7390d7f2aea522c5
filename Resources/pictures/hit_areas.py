"""Pictures that experiments use only for their boxes: invisible drop zones, tap areas and probes.

The game never shows them, so their size is what matters; each is still drawn as a recognisable
thing (the app icon, a target cross) so that a contact sheet or a debug view reads well.

- "Icon.png" 57 x 57: the markers of the solar cooker, the pendulum and the DVD generator at
  scale 1 (lid, glue, foil, can and pan targets, all 100 or more apart). The DVD generator also
  scales it: 3.5 times is the disc's no-turn middle (199 wide) and 6 times the turning area
  (342 wide), so the handle on the disc's rim, 124 from its centre, lies between the two; 0.2,
  0.3, 0.5 and 0.7 times make the small handle, LED, stand and wire targets.
- "Icon-72.png" 72 x 72: the two taps on the pizza box in the sun.
- "Icon-Small-50.png" 50 x 50: the potato battery's wire and calculator drop zone.
- "Intersect.png" 40 x 40: drop zones and the drill bit of the bottle car, homopolar motor,
  potato battery and paper torch. The bottle car's straw ends lie 60 apart vertically and 120
  across, the close-up's holes 75 apart, so a 40 box never touches two at once.
"""

from svg import *


def app_icon(size):
    s = size / 57
    return [rect(1.5, 1.5, size - 3, size - 3, SKY, r=12 * s, sw=max(2, 3 * s)),
            at(size / 2, size / 2 + 2 * s,
               path("M-7 -20 L-7 -8 L-18 12 Q-20 17 -14 17 L14 17 Q20 17 18 12 L7 -8 L7 -20 Z", GLASS, sw=3),
               path("M-12 2 L-17 12 Q-18 15 -14 15 L14 15 Q18 15 17 12 L12 2 Z", PINK, stroke=None, sw=0),
               rect(-9, -23, 18, 5, BROWN, r=2, sw=2), circle(6, -25, 2.5, PINK, sw=1.5), scale=s)]


def target_cross():
    return [circle(20, 20, 16, "none", stroke=RED, sw=3, extra='stroke-dasharray="6 4"'),
            line(20, 6, 20, 34, RED, 2.5), line(6, 20, 34, 20, RED, 2.5), circle(20, 20, 4, RED, stroke=None, sw=0)]


PICTURES = declare(
    picture("Icon.png", 57, 57, app_icon(57)),
    picture("Icon..png", 57, 57, app_icon(57)),  # the selected state of an invisible button
    picture("Icon-72.png", 72, 72, app_icon(72)),
    picture("Icon-Small-50.png", 50, 50, app_icon(50)),
    picture("Intersect.png", 40, 40, target_cross()),
)
