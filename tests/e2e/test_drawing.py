"""Drawing on the overlay as a user does it: shapes follow the drag and stay editable until Enter or a
click outside commits them; Delete discards; the wheel turns a frame; the paint bucket fills a closed
shape; an arrow's head sits where the drag began."""
import time

from harness import Session, check, wait_for, windows_path
from memo_helpers import (BLUE, GREEN, click_control, clicks, drag, item_y, near, rgb, start_session, xdo)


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
    main, win, overlay, palette = start_session(s, 500, 150, 900, 700, config)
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
