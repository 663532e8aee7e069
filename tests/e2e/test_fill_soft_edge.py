"""The paint bucket inside a rectangle with soft edges (turned a little, so every side runs between pixels)
leaves no light ring: from the middle of the rectangle out to the target window around it, the colour moves
from the pen's blue towards the window's green only once, with no band of the window's colour just inside
the outline."""
import math

from harness import Session, check, wait_for
from memo_helpers import BLUE, GREEN, click_control, drag, near, rgb, rgb_rows, start_session, xdo


def greenness(p):
    """Where p lies between the pen's blue (0) and the window's green (1)."""
    d = [g - b for g, b in zip(GREEN, BLUE)]
    e = [c - b for c, b in zip(p, BLUE)]
    return sum(x * y for x, y in zip(d, e)) / sum(x * x for x in d)


with Session("fill_soft_edge") as s:
    main, win, overlay, palette = start_session(s, 500, 150, 900, 700)
    ox, oy = win.rect[0], win.rect[1]
    cx, cy = ox + 250, oy + 220

    def blue_near(shot, x, y):
        return any(near(p, BLUE, 40) for row in rgb_rows(shot, (x - 3, y - 3, x + 4, y + 4)) for p in row)

    # A 200 x 120 rectangle turned by three wheel notches (15 degrees) and committed by a click outside.
    click_control(s, palette, "四角形")
    drag(cx - 100, cy - 60, cx + 100, cy + 60)
    xdo("mousemove", cx, cy)
    for _ in range(3):
        xdo("click", 4)
    xdo("mousemove", ox + 560, oy + 420, "click", 1)
    # The middle of the right side, turned either way by 15 degrees about the centre.
    wait_for(lambda: (lambda p: blue_near(p, cx + 97, cy + 26) or blue_near(p, cx + 97, cy - 26))(
        s.screenshot("turned")), what="the turned rectangle committed")

    # The bucket inside it.
    click_control(s, palette, "塗りつぶし")
    xdo("mousemove", cx, cy, "click", 1)
    shot = wait_for(lambda: (lambda p: near(rgb(s, p, cx, cy), BLUE, 8) and p)(s.screenshot("filled")),
                    what="the inside filled with the pen's blue")

    # Rays from the middle out past the corners. Along each, once the colour has gone a third of the way to the
    # window's green it must not come back to the blue: a light ring just inside the outline would be met
    # first, and the outline's blue after it. (The soft outer edge goes to and fro a little where the ray's
    # pixels step sideways along it, but stays well away from the blue.)
    reach = 150
    rows = rgb_rows(shot, (cx - reach, cy - reach, cx + reach + 1, cy + reach + 1))
    rings, rays = [], 0
    for k in range(72):
        a = 2 * math.pi * k / 72
        seen = []
        for r in range(reach):
            x, y = round(r * math.cos(a)), round(r * math.sin(a))
            seen.append((greenness(rows[y + reach][x + reach]), x, y))
        if seen[-1][0] < 0.9:
            continue  # a ray that ends on something other than the window
        rays += 1
        lit = None
        for g, x, y in seen:
            if lit is None and g >= 1 / 3:
                lit = (cx + x, cy + y, round(g, 2))
            elif lit is not None and g <= 0.1:
                rings.append((lit, (cx + x, cy + y)))
                break
    check(rays >= 60, f"the rays end on the target window around the rectangle ({rays} of 72)")
    check(not rings, f"no light ring inside the outline: no ray comes back to the blue after the window's "
                     f"green shows ({len(rings)} rays do, e.g. {rings[:2]}; {shot.name})")
