"""Smooth ink on the overlay as a user sees it: a diagonal free line and an ellipse have soft edges, whose
pixels blend the pen colour into what lies under in the share the ink covers, and keep the exact pen colour
where they are wholly inked; a marker stroke that goes back over itself is no darker where it does; undo takes
the smooth stroke off to the last pixel."""
import math
import time

from harness import Session, check, wait_for
from memo_helpers import BLUE, GREEN, click_control, drag, ink_share, near, rgb_rows, start_session, xdo

ID_UNDO = 138  # the palette's undo button

with Session("smooth_ink") as s:
    main, win, overlay, palette = start_session(s, 500, 150, 700, 500)
    ox, oy = win.rect[0], win.rect[1]

    def rows(shot, x0, y0, x1, y1):
        return rgb_rows(shot, (ox + x0, oy + y0, ox + x1, oy + y1))

    # A free line 3 pixels wide (the default pen) down to the right, 20 across for every 14 down: along each
    # row it covers 3 / sin(35 degrees) = 5.23 pixels' worth, spread over whole and partly covered pixels.
    drag(ox + 60, oy + 60, ox + 260, oy + 200, steps=10)
    shot = s.screenshot("diagonal_stroke")
    expected = 3 * math.hypot(20, 14) / 14
    widths, soft, whole, off_blend = [], 0, 0, []
    for i, row in enumerate(rows(shot, 40, 80, 290, 180)):
        shares = [ink_share(c) for c in row]
        off_blend += [(40 + x, 80 + i, c) for x, (c, t) in enumerate(zip(row, shares)) if t is None]
        shares = [t for t in shares if t is not None]
        widths.append(sum(shares))
        soft += sum(0.1 < t < 0.9 for t in shares)
        whole += sum(near(c, BLUE, 2) for c in row)
    check(not off_blend, f"every pixel of the diagonal line blends the pen colour into the background ({off_blend[:5]})")
    check(soft >= 2 * 100, f"the diagonal line's edges are soft: {soft} partly covered pixels over 100 rows")
    check(whole >= 3 * 100, f"its middle keeps the exact pen colour: {whole} pixels over 100 rows")
    check(all(abs(w - expected) <= 0.35 for w in widths),
          f"each row holds the ink of a pen 3 wide, {expected:.2f} pixels' worth "
          f"({min(widths):.2f} to {max(widths):.2f})")

    # An ellipse on the rectangle dragged from (330, 180) to (580, 380): its left side on the line 330 covers
    # half of column 328, all of 329 and 330, half of 331; round its curve the edges are soft. (It keeps clear
    # of the top-right corner, where the active-window icon and its hint may show.)
    click_control(s, palette, "楕円")
    drag(ox + 330, oy + 180, ox + 580, oy + 380)
    xdo("key", "Return")
    time.sleep(0.5)
    click_control(s, palette, "フリー線")
    shot = s.screenshot("ellipse")
    box = rows(shot, 310, 160, 600, 400)
    shares = [[ink_share(c) for c in row] for row in box]
    off_blend = [(310 + x, 160 + y) for y, r in enumerate(shares) for x, t in enumerate(r) if t is None]
    soft = sum(0.1 < t < 0.9 for r in shares for t in r if t is not None)
    whole = sum(near(c, BLUE, 2) for row in box for c in row)
    side = [round(t, 1) for t in shares[280 - 160][327 - 310:333 - 310]]
    inside = [near(c, GREEN, 3) for c in box[280 - 160][340 - 310:570 - 310]]
    check(not off_blend, f"every pixel of the ellipse blends the pen colour into the background ({off_blend[:5]})")
    check(soft >= 600, f"the ellipse's edges are soft all round: {soft} partly covered pixels")
    check(whole >= 1000, f"its ring keeps the exact pen colour where wholly inked: {whole} pixels")
    check(side == [0.0, 0.5, 1.0, 1.0, 0.5, 0.0] and all(inside),
          f"its left side covers half, whole, whole, half a pixel on the dragged rectangle's edge ({side}), "
          "and its inside stays empty")

    # The marker (15 wide, see-through) right along y = 430, then 6 lower back left over its own path: where
    # the two passes overlap the colour is the same as where one passed.
    before = s.screenshot("before_marker")
    click_control(s, palette, "マーカー")
    xdo("mousemove", ox + 60, oy + 430, "mousedown", 1)
    for x in range(90, 331, 30):
        xdo("mousemove", ox + x, oy + 430)
    for x in range(330, 149, -30):
        xdo("mousemove", ox + x, oy + 436)
    xdo("mouseup", 1)
    time.sleep(0.5)
    click_control(s, palette, "マーカー")
    shot = s.screenshot("marker")
    once, twice = rows(shot, 100, 430, 101, 431)[0][0], rows(shot, 250, 433, 251, 434)[0][0]
    band = rows(shot, 40, 410, 350, 455)
    darker = [(40 + x, 410 + y, c) for y, row in enumerate(band) for x, c in enumerate(row)
              if ink_share(c, ink=once) is None]
    check(not near(once, GREEN, 10) and near(twice, once, 2),
          f"the marker over its own path shows as where it passed once ({twice} / {once})")
    check(not darker, f"no pixel of the marker stroke is darker than one pass makes it ({darker[:5]})")

    # Undo (the palette's button) takes the marker stroke off: the screen there is as it was before, pixel for
    # pixel.
    undo = next(line.split("\t") for line in s.probe("controls", palette.hwnd).splitlines()
                if line.count("\t") >= 10 and line.split("\t")[1] == str(ID_UNDO))
    l, t, r, b = (int(v) for v in undo[6:10])
    xdo("mousemove", (l + r) // 2, (t + b) // 2, "click", 1)
    area = (40, 410, 350, 455)
    wait_for(lambda: rows(s.screenshot("marker_undone"), *area) == rows(before, *area), timeout=10,
             what="the marker stroke undone to the last pixel")
    check(True, "undo takes the smooth marker stroke off to the last pixel")
