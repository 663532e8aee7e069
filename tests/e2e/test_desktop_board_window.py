"""The desktop board window: a board drawn on the desktop lies there below other windows, is dragged to a
new place (the place written), turns with the wheel keeping its centre, and follows the wallpaper: each
board is tied to the wallpaper shown when it was made, and changing the "Wallpaper" registry value shows the
tied board, or no board when none is tied."""
import subprocess
import time

from harness import ENV, ID_YES, Session, check, wait_for, windows_path
from memo_helpers import (BLUE, TARGET, end_by_overlay_menu_at, near, rgb, start_board_editing, start_inkover,
                          start_target, stroke, write_config, xdo)

DESKTOP_KEY = r"HKCU\Control Panel\Desktop"


def set_wallpaper(path):
    # No pipes: Wine's helper processes started by reg.exe would hold them open.
    subprocess.run(["wine", "reg", "add", DESKTOP_KEY, "/v", "Wallpaper", "/t", "REG_SZ", "/d", path, "/f"],
                   env=ENV, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)


def board_window(s):
    found = s.find("TDeskTopBoardForm", visible=True)
    return found[0] if found else None


def blue(s, shot, x, y):
    return near(rgb(s, shot, x, y), BLUE, 40)


def move_board(x0, y0, x1, y1, x2, y2):
    xdo("mousemove", x0, y0, "mousedown", 1, "mousemove", x1, y1)
    time.sleep(0.4)
    for i in range(1, 6):
        xdo("mousemove", x1 + (x2 - x1) * i // 5, y1 + (y2 - y1) * i // 5)
    xdo("mouseup", 1)


def make_board(s, main, x0, y0, x1, y1):
    start_board_editing(s, main)
    time.sleep(1.0)
    stroke(x0, y0, x1, y1)
    end_by_overlay_menu_at(s, 900, 300)
    box, _ = s.wait_message_box("Inkover")
    s.press(box, ID_YES)
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True), what="the overlay to close")


with Session("desktop_board_window") as s:
    # Three wallpapers told apart by their sizes.
    papers = {}
    for name, size in (("a", 1000), ("b", 2000), ("c", 3000)):
        p = s.dir / f"wall_{name}.jpg"
        p.write_bytes(b"\x5a" * size)
        papers[name] = windows_path(p)
    try:
        set_wallpaper(papers["a"])
        write_config(s, "[DeskTopBoard]\r\nChangeByWallPaper=1\r\nHideOnNoConection=1\r\n")
        main = start_inkover(s)
        s.start(TARGET, "desktop")
        s.wait_window("Progman")

        # Board 0, made while wallpaper a is shown, is tied to it.
        make_board(s, main, 600, 400, 1000, 400)
        wait_for(lambda: s.config().get("DeskTopBoard0", {}).get("WallPaperFileName0") == papers["a"],
                 what="board 0 tied to wallpaper a")
        place = s.config()["DeskTopBoard0"]
        check(place.get("WallPaperFileSize0") == "1000" and place.get("WallPaperInfoCount") == "1",
              f"the tie records the wallpaper's size ({place})")
        board = wait_for(lambda: board_window(s), what="the board window")
        left0, top0 = board.rect[0], board.rect[1]

        # Below a window laid over part of it.
        start_target(s, 880, 340, 300, 150)
        time.sleep(0.5)
        shot = s.screenshot("board_below_window")
        check(blue(s, shot, 700, 400), "the board shows its stroke on the desktop")
        check(not blue(s, shot, 950, 400), "a window laid over the board hides that part of it")

        # A drag of the stroke moves the board and writes its place. The system's move starts after the first
        # pointer move 5 pixels or more from the press and follows the pointer from there (Wine's move loop
        # takes its starting point from the first move it sees), so the board travels the drag's direction,
        # by less than the whole drag.
        move_board(650, 400, 660, 415, 750, 550)
        wait_for(lambda: s.config().get("DeskTopBoard0", {}).get("Left") != str(left0),
                 what="the dragged place written")
        moved = s.config()["DeskTopBoard0"]
        dx, dy = int(moved["Left"]) - left0, int(moved["Top"]) - top0
        check(50 <= dx <= 100 and abs(dy * 2 - dx * 3) <= 6,
              f"the board moved with the pointer ({dx}, {dy})")
        board = board_window(s)
        check(board.rect[0] == int(moved["Left"]) and board.rect[1] == int(moved["Top"]),
              f"the written place is where the board lies ({board.rect})")
        cx, cy = (board.rect[0] + board.rect[2]) // 2, (board.rect[1] + board.rect[3]) // 2
        time.sleep(0.3)
        shot = s.screenshot("board_dragged")
        check(blue(s, shot, cx - 100, cy) and not blue(s, shot, 700, 400),
              "the stroke shows at the board's new place and no longer at the old one")

        # The wheel turns the board about its centre: the window grows to the turned box.
        before = board.rect
        xdo("mousemove", cx, cy, "click", 4)
        wait_for(lambda: board_window(s) and board_window(s).rect != before, what="the board to turn")
        after = board_window(s).rect
        cx1, cy1 = (after[0] + after[2]) / 2, (after[1] + after[3]) / 2
        check(abs(cx1 - (before[0] + before[2]) / 2) <= 1 and abs(cy1 - (before[1] + before[3]) / 2) <= 1 and
              after[3] - after[1] > before[3] - before[1] + 20,
              f"turned by one notch about its centre ({before} -> {after})")
        time.sleep(0.3)
        shot = s.screenshot("board_turned")
        rows = {}
        for x in (cx - 170, cx + 170):
            ys = [y for y in range(after[1], after[3]) if blue(s, shot, x, y)]
            rows[x] = sum(ys) / len(ys) if ys else None
        check(None not in rows.values() and rows[cx + 170] - rows[cx - 170] > 15,
              f"the stroke now slopes down to the right ({rows})")
        # The next move writes the turned size and the angle with the place.
        move_board(cx, cy, cx, cy + 6, cx, cy + 40)
        wait_for(lambda: s.config().get("DeskTopBoard0", {}).get("RotationAngle") == "5",
                 what="the angle written with the next move")
        turned = s.config()["DeskTopBoard0"]
        check(int(turned["Height"]) == after[3] - after[1], f"the turned size is written ({turned})")

        # Board 1, made while wallpaper b is shown, becomes the shown board.
        set_wallpaper(papers["b"])
        make_board(s, main, 300, 200, 500, 200)
        wait_for(lambda: s.config().get("DeskTopBoard1", {}).get("WallPaperFileName0") == papers["b"],
                 what="board 1 tied to wallpaper b")
        check(s.config()["DeskTopBoard"].get("ShowBoardNo") == "1", "the new board is the shown one")

        # Wallpaper a again: board 0 comes back within the 3-second check.
        set_wallpaper(papers["a"])
        place = s.config()["DeskTopBoard0"]
        wait_for(lambda: board_window(s) and board_window(s).rect[:2] == (int(place["Left"]), int(place["Top"])),
                 timeout=8, what="board 0 shown for wallpaper a")
        bx = int(place["Left"]) + int(place["Width"]) // 2
        by = int(place["Top"]) + int(place["Height"]) // 2
        time.sleep(0.3)
        shot = s.screenshot("wallpaper_a")
        check(blue(s, shot, bx, by) and not blue(s, shot, 400, 200), "wallpaper a shows board 0 and not board 1")

        # An untied wallpaper shows no board.
        set_wallpaper(papers["c"])
        wait_for(lambda: board_window(s) is None, timeout=8, what="the board hidden for an untied wallpaper")
        shot = s.screenshot("wallpaper_c")
        check(not blue(s, shot, bx, by) and not blue(s, shot, 400, 200), "no board shows for wallpaper c")

        # Wallpaper b: board 1 returns (made by editing board 0, it holds board 0's stroke too).
        set_wallpaper(papers["b"])
        place1 = s.config()["DeskTopBoard1"]
        wait_for(lambda: board_window(s) and board_window(s).rect[:2] == (int(place1["Left"]), int(place1["Top"])),
                 timeout=8, what="board 1 shown for wallpaper b")
        time.sleep(0.3)
        shot = s.screenshot("wallpaper_b")
        check(blue(s, shot, 400, 200), "wallpaper b shows board 1 again")
    finally:
        set_wallpaper("")
