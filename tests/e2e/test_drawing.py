"""Drawing on the overlay as a user does it: shapes follow the drag and stay editable until Enter or a
click outside commits them; Delete discards; the wheel turns a frame; the paint bucket fills a closed
shape; an arrow's head sits where the drag began; on real lines the width bar and the dashed and dotted
styles, both arrows, the rounded rectangle, continuous straight lines, the eraser and a colour picked from
the screen."""
import subprocess
import time

from harness import Session, check, wait_for, windows_path
from memo_helpers import (BLUE, GREEN, OVERLAY_MENU_ITEM, OVERLAY_MENU_ITEMS, choose, click_control, clicks, drag,
                          ink_share, item_y, near, open_menu, rgb, start_session, xdo)

# The palette's controls without a text of their own, by identifier.
ID_TRACK, ID_COLOR_PANEL, ID_KESHIGOMU = 122, 123, 126
MAGENTA = (0xC0, 0x30, 0xC0)  # the target's mark


class PaletteControl:
    def __init__(self, f):
        self.id, self.checked, self.text = int(f[1]), f[5] == "1", f[10]
        self.rect = tuple(int(v) for v in f[6:10])


def palette_control(s, palette, key):
    """A control of the palette by its identifier or its text, with its check state and screen rectangle."""
    rows = [PaletteControl(line.split("\t")) for line in s.probe("controls", palette.hwnd).splitlines()
            if line.count("\t") >= 10]
    return next(c for c in rows if (c.id if isinstance(key, int) else c.text) == key)


def is_blue(s, shot, x, y):
    return near(rgb(s, shot, x, y), BLUE, 40)


def is_green(s, shot, x, y):
    return near(rgb(s, shot, x, y), GREEN, 3)


def hold_ctrl():
    # Held as a person presses it: long enough for the 200 ms timer to see it.
    xdo("keydown", "ctrl")
    time.sleep(0.4)
    xdo("keyup", "ctrl")
    time.sleep(0.3)


def key(name):
    xdo("key", name)
    time.sleep(0.4)


with Session("drawing") as s:
    saved = s.dir / "saved"
    saved.mkdir()
    config = "[Memo]\r\nSaveFolda=" + windows_path(saved) + "\r\nSaveFileExt=0\r\n"
    main, win, overlay, palette = start_session(s, 500, 150, 900, 700, config, "normal", "mark")
    ox, oy = win.rect[0], win.rect[1]

    # Ctrl pressed over the overlay starts drawing without a held button; Ctrl pressed again more than a
    # second later ends it.
    xdo("mousemove", ox + 450, oy + 620)
    hold_ctrl()
    for i in range(1, 11):
        xdo("mousemove", ox + 450 + 30 * i, oy + 620)
        time.sleep(0.03)
    time.sleep(0.8)
    hold_ctrl()
    xdo("mousemove", ox + 750, oy + 680)
    time.sleep(0.5)
    shot = s.screenshot("ctrl_stroke")
    drawn = sum(is_blue(s, shot, ox + x, oy + 620) for x in range(480, 740, 20))
    check(drawn >= 12, f"Ctrl mode draws along the pointer without a button ({drawn} of 13)")
    check(is_green(s, shot, ox + 750, oy + 660), "the second Ctrl press ends the stroke")

    # A rectangle: the frame follows the drag, Enter stamps it into the memo.
    click_control(s, palette, "四角形")
    drag(ox + 100, oy + 100, ox + 300, oy + 200)
    shot = s.screenshot("rect_frame")
    check(is_blue(s, shot, ox + 200, oy + 100) and is_blue(s, shot, ox + 100, oy + 150),
          "the rectangle shows on its edges while its frame is placed")
    check(is_green(s, shot, ox + 200, oy + 150), "the rectangle is an outline")
    key("Return")
    shot = s.screenshot("rect_committed")
    check(is_blue(s, shot, ox + 200, oy + 100) and is_blue(s, shot, ox + 300, oy + 150),
          "Enter commits the rectangle where it was dragged")
    check(is_green(s, shot, ox + 200, oy + 88), "the frame line is gone after the commit")

    # The bucket fills the inside of the rectangle exactly, once.
    click_control(s, palette, "塗りつぶし")
    xdo("mousemove", ox + 200, oy + 150, "click", 1)
    time.sleep(0.5)
    shot = s.screenshot("filled")
    check(is_blue(s, shot, ox + 200, oy + 150) and is_blue(s, shot, ox + 120, oy + 120),
          "the bucket fills the inside of the rectangle")
    check(is_green(s, shot, ox + 400, oy + 150) and is_green(s, shot, ox + 200, oy + 230),
          "the background outside stays untouched")

    # Delete discards a placed frame: nothing is drawn.
    drag(ox + 100, oy + 300, ox + 300, oy + 400)
    shot = s.screenshot("before_delete")
    check(is_blue(s, shot, ox + 200, oy + 300) and is_blue(s, shot, ox + 100, oy + 350),
          "the second rectangle shows while its frame is placed")
    key("Delete")
    shot = s.screenshot("deleted")
    check(is_green(s, shot, ox + 200, oy + 300) and is_green(s, shot, ox + 100, oy + 350),
          "Delete discards the rectangle")

    # A wide rectangle turned by 18 wheel notches (90 degrees) is committed tall about the same centre.
    drag(ox + 500, oy + 300, ox + 700, oy + 340)  # 200 x 40, centre (600, 320)
    xdo("mousemove", ox + 600, oy + 320)
    for _ in range(18):
        xdo("click", 4)
    time.sleep(0.4)
    xdo("mousemove", ox + 850, oy + 650, "click", 1)  # a click outside commits
    time.sleep(0.5)
    shot = s.screenshot("rotated")
    check(is_blue(s, shot, ox + 580, oy + 220) and is_blue(s, shot, ox + 600, oy + 420),
          "the turned rectangle stands upright about the frame's centre")
    check(is_green(s, shot, ox + 520, oy + 300) and is_green(s, shot, ox + 680, oy + 340),
          "nothing is left where the unturned rectangle was")

    # A single arrow dragged right to left: the head sits at the right end, where the drag began.
    click_control(s, palette, "片側矢印")
    drag(ox + 400, oy + 550, ox + 100, oy + 550)
    key("Return")
    shot = s.screenshot("arrow")
    check(is_blue(s, shot, ox + 250, oy + 550), "the arrow's shaft runs along the drag")
    head = sum(is_blue(s, shot, ox + 390, oy + 550 + dy) for dy in (-6, -5, 5, 6))
    tail = sum(is_blue(s, shot, ox + 110, oy + 550 + dy) for dy in (-6, -5, 5, 6))
    check(head >= 2 and tail == 0, f"the arrow head is at the start of the drag ({head} barb pixels, {tail} at the tail)")

    # A balloon takes the pen colour over its whole silhouette, tail included; an ellipse is an outline that
    # leaves the corners of its box empty.
    click_control(s, palette, "吹き出し")
    drag(ox + 660, oy + 200, ox + 860, oy + 350)  # the picture's own 200 x 150
    key("Return")
    click_control(s, palette, "楕円")
    drag(ox + 660, oy + 380, ox + 860, oy + 530)
    key("Return")
    shot = s.screenshot("balloon_ellipse")
    balloon = [(760, 260), (680, 260), (840, 260), (760, 210), (680, 340)]  # middle, sides, top, the tail's tip
    check(all(is_blue(s, shot, ox + x, oy + y) for x, y in balloon) and is_green(s, shot, ox + 850, oy + 340),
          f"the balloon is drawn in the pen colour, tail included ({[rgb(s, shot, ox + x, oy + y) for x, y in balloon]})")
    ring = [(760, 381), (760, 528), (661, 455), (858, 455)]
    check(sum(is_blue(s, shot, ox + x + dx, oy + y + dy) for x, y in ring for dx in (-1, 0, 1)
              for dy in (-1, 0, 1)) >= 4 * 3 and is_green(s, shot, ox + 760, oy + 455) and
          is_green(s, shot, ox + 666, oy + 386) and is_green(s, shot, ox + 854, oy + 524),
          "the ellipse is an outline touching its box's sides, with its middle and corners empty")

    # After the font dialog was open during the session, the overlay is back over the target: a drag still
    # draws and the target gets no click.
    click_control(s, palette, "フォント")
    font = s.wait_window("TSetFontForm", visible=True, timeout=10)
    click_control(s, font, "キャンセル")
    wait_for(lambda: not s.find("TSetFontForm", visible=True), timeout=10, what="the font dialog to close")
    click_control(s, palette, "フリー線")
    before = clicks(s)
    y = oy + 660
    drag(ox + 100, y, ox + 400, y)
    shot = s.screenshot("after_font_dialog")
    check(sum(is_blue(s, shot, ox + x, y) for x in range(120, 380, 20)) >= 12 and clicks(s) == before,
          "after the font dialog the overlay takes the drag and draws, the target gets nothing")

    # The memo saved through the palette menu ("指定フォルダへ画像ファイルで保存") holds what was drawn where it
    # was drawn: the filled rectangle and the arrow, read back by ImageMagick.
    menu_image = s.probe("controls", palette.hwnd).splitlines()
    image = next(line.split("\t") for line in menu_image if line.split("\t")[1] == "101")
    l, t, r, b = (int(v) for v in image[6:10])
    xdo("mousemove", (l + r) // 2, (t + b) // 2, "click", 1)
    menu = s.wait_window("#32768", visible=True, timeout=10)
    time.sleep(0.3)
    xdo("mousemove", (menu.rect[0] + menu.rect[2]) // 2, item_y(s, menu, [6, 2, 1], 0, 2), "click", 1)
    png = wait_for(lambda: sorted(saved.glob("*.png")), timeout=20, what="the saved memo picture")[0]
    time.sleep(1.0)
    for box in s.message_boxes("Inkover"):
        s.press(box[0], 1)
    check(all(is_blue(s, png, x, y) for x, y in ((200, 150), (120, 120), (250, 550))) and
          is_green(s, png, 400, 150), f"the saved picture holds the filled rectangle and the arrow ({png.name})")

    # ---- on a cleared memo: the pen's width and line styles on real lines, the other shapes, continuous
    # lines, the eraser and the colour pick ----------------------------------------------------------------
    for box in s.message_boxes("Inkover"):
        s.press(box[0], 1)
    menu, rows = open_menu(s, ox + 880, oy + 680, len(OVERLAY_MENU_ITEMS), "overlay_menu")
    choose(s, menu, rows, OVERLAY_MENU_ITEM["クリア"], sub=0, sub_count=3, name="clear_menu")  # "すべて"
    shot = s.screenshot("cleared")
    check(not any(is_blue(s, shot, ox + x, oy + y) for x, y in ((200, 150), (120, 120), (250, 550))),
          "クリア > すべて empties the memo")

    def line(x0, y0, x1, y1):
        drag(ox + x0, oy + y0, ox + x1, oy + y1)
        key("Return")

    def strip(shot, x, y, w, h):
        """The colours of a w x h block of the overlay at (x, y), row by row, read in one go."""
        raw = subprocess.run(["/usr/bin/convert", str(shot), "-crop", f"{w}x{h}+{ox + x}+{oy + y}", "+repage",
                              "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]

    def column_thickness(shot, x, y0, y1):
        """The pen's width across a line, by how much of each pixel it covers (its edges are smooth), and
        whether every pixel lies on the blend from the background to the pen colour."""
        shares = [ink_share(c) for c in strip(shot, x, y0, 1, y1 - y0)]
        return (round(sum(shares), 1) if None not in shares else None), sum(t == 1.0 for t in shares)

    def runs_along(shot, y, x0, x1):
        """Lengths of the blue runs along a row, the first and last (cut by the line's ends) left out."""
        lengths, run = [], 0
        for c in strip(shot, x0, y, x1 - x0, 1) + [GREEN]:
            if near(c, BLUE, 40):
                run += 1
            elif run:
                lengths.append(run)
                run = 0
        return lengths[1:-1]

    # Straight lines: 3 pixels (the default), then 20 from the width bar's far end; solid, dashed, dotted.
    click_control(s, palette, "直線")
    line(100, 60, 400, 60)
    track = palette_control(s, palette, ID_TRACK)
    xdo("mousemove", track.rect[0] + 20, (track.rect[1] + track.rect[3]) // 2, "click", 1)
    key("End")
    line(100, 130, 400, 130)
    xdo("mousemove", track.rect[0] + 20, (track.rect[1] + track.rect[3]) // 2, "click", 1)
    key("Home")
    key("Right")
    key("Right")
    click_control(s, palette, "破線")
    line(100, 200, 500, 200)
    click_control(s, palette, "点線")
    line(100, 260, 500, 260)
    click_control(s, palette, "実線")
    shot = s.screenshot("widths_styles")
    (thin, thin_whole), (thick, thick_whole) = column_thickness(shot, 250, 45, 75), column_thickness(shot, 250, 110, 150)
    check(thin is not None and thick is not None and abs(thin - 3) <= 0.2 and abs(thick - 20) <= 0.2 and
          thin_whole >= 2 and thick_whole >= 19,
          f"a straight line is as thick as the width bar says: 3 and 20 ({thin} and {thick} in pixels' shares, "
          f"{thin_whole} and {thick_whole} pixels of pure pen colour)")
    # The standard patterns, in line widths: a dash is 3 on and 1 off, a dot 1 on and 1 off.
    for name, y, on in (("破線", 200, 3 * 3), ("点線", 260, 3)):
        runs = runs_along(shot, y, 95, 505)
        check(len(runs) >= 300 // (on + 3) and set(runs) == {on},
              f"the {name} line is drawn in runs of {on} pixels ({runs})")

    # Both arrows: a head at each end. A rounded rectangle: its sides straight, its corners cut round.
    click_control(s, palette, "両側矢印")
    line(100, 340, 400, 340)
    click_control(s, palette, "角丸四角形")
    line(600, 60, 850, 200)
    shot = s.screenshot("arrows_roundrect")
    barbs = [sum(is_blue(s, shot, ox + x, oy + 340 + dy) for dy in (-6, -5, 5, 6)) for x in (110, 390)]
    check(is_blue(s, shot, ox + 250, oy + 340) and min(barbs) >= 2,
          f"the double arrow has its shaft and a head at both ends ({barbs} barb pixels)")
    sides = [(725, 60), (600, 130), (850, 130), (725, 200)]
    check(all(is_blue(s, shot, ox + x, oy + y) for x, y in sides) and
          not any(is_blue(s, shot, ox + x, oy + y) for x, y in ((600, 60), (850, 60), (600, 200), (850, 200))),
          "the rounded rectangle's sides are drawn and its corners are left out")

    # Continuous straight lines: each line is kept at the release, so the next drag may start on it.
    click_control(s, palette, "直線連続描画")
    click_control(s, palette, "直線")
    drag(ox + 100, oy + 420, ox + 400, oy + 420)
    drag(ox + 250, oy + 425, ox + 250, oy + 560)
    shot = s.screenshot("continuous")
    check(all(is_blue(s, shot, ox + x, oy + y) for x, y in ((150, 420), (350, 420), (250, 500))) and
          all(is_green(s, shot, ox + x, oy + 500) for x in (239, 240, 241)),
          "with 直線連続描画 both lines are kept where they were drawn, without a frame")
    click_control(s, palette, "直線連続描画")

    # The eraser takes the ink off a stroke where it passes, and nowhere else.
    click_control(s, palette, "フリー線")
    drag(ox + 100, oy + 620, ox + 500, oy + 620, steps=10)
    before = s.screenshot("before_erase")
    check(all(is_blue(s, before, ox + x, oy + 620) for x in (200, 300, 400)), "a stroke to erase from")
    eraser = palette_control(s, palette, ID_KESHIGOMU)
    xdo("mousemove", eraser.rect[0] + 6, (eraser.rect[1] + eraser.rect[3]) // 2, "click", 1)
    wait_for(lambda: palette_control(s, palette, ID_KESHIGOMU).checked, timeout=5, what="the eraser box checked")
    # Dragged across the stroke with a short rest at each step, so that every position reaches the overlay:
    # on a busy machine the system merges quick moves, and the eraser clears where the pointer was seen.
    xdo("mousemove", ox + 300, oy + 585, "mousedown", 1)
    for y in (595, 605, 615, 620, 625, 635, 645, 655):
        xdo("mousemove", ox + 300, oy + y)
        time.sleep(0.12)
    xdo("mouseup", 1)
    time.sleep(0.5)
    xdo("mousemove", eraser.rect[0] + 6, (eraser.rect[1] + eraser.rect[3]) // 2, "click", 1)
    wait_for(lambda: not palette_control(s, palette, ID_KESHIGOMU).checked, timeout=5, what="the eraser box off")
    after = s.screenshot("after_erase")
    check(is_green(s, after, ox + 300, oy + 620) and is_blue(s, after, ox + 200, oy + 620) and
          is_blue(s, after, ox + 400, oy + 620), "the eraser removes the stroke where it passed and keeps the rest")

    # 色取得: a press on the target's magenta mark (under the overlay, where nothing is drawn) makes its colour
    # the pen colour, on the palette's swatch and in the next stroke.
    shot = s.screenshot("before_pick")
    corner = strip(shot, 0, 0, 60, 60)
    marked = [(i % 60, i // 60) for i, c in enumerate(corner) if near(c, MAGENTA, 3)]
    check(len(marked) == 30 * 30, f"the target's mark shows under the overlay ({len(marked)} pixels)")
    spot = (ox + marked[0][0] + 15, oy + marked[0][1] + 15)
    seen = rgb(s, shot, *spot)
    click_control(s, palette, "色取得")
    wait_for(lambda: palette_control(s, palette, "色取得").checked, timeout=5, what="the colour-pick box checked")
    xdo("mousemove", *spot, "mousedown", 1)
    time.sleep(0.6)
    xdo("mouseup", 1)
    time.sleep(0.5)
    panel = palette_control(s, palette, ID_COLOR_PANEL)
    height = panel.rect[3] - panel.rect[1]
    drag(ox + 550, oy + 450, ox + 850, oy + 450, steps=10)
    shot = s.screenshot("picked")
    swatch = rgb(s, shot, panel.rect[0] + height // 2, panel.rect[1] + height // 2)
    inked = [rgb(s, shot, ox + x, oy + 450) for x in range(600, 820, 40)]
    check(near(swatch, seen, 4) and not palette_control(s, palette, "色取得").checked,
          f"the picked colour shows on the palette's swatch and the box unchecks ({swatch} / {seen})")
    check(all(near(c, seen, 4) for c in inked), f"the next stroke is drawn in the picked colour ({inked})")
