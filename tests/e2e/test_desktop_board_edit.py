"""Writing on the desktop board: the session laid over the desktop window, and at its end the drawn part
cut out with a small margin, the save question answered はい (a new board), いいえ (written over the shown
board) and キャンセル (nothing kept), the board picture file and the board keys."""
import subprocess
import time

from harness import ID_CANCEL, ID_NO, ID_YES, Session, check, wait_for
from memo_helpers import BLUE, TARGET, end_by_overlay_menu_at as end_by_overlay_menu, near, rgb, start_board_editing, \
    start_inkover, stroke, write_config

QUESTION = ("編集したデスクトップボードを新規に保存しますか?\r\n[はい]: 新規保存\u3000[いいえ]: 編集前のデスクトップボードに上書き保存"
            "\r\n[キャンセル]: 保存しない")


def identify(path):
    return subprocess.run(["/usr/bin/identify", "-format", "%w %h", str(path)], capture_output=True, text=True,
                          check=True).stdout.split()


with Session("desktop_board_edit") as s:
    write_config(s)
    main = start_inkover(s)
    s.start(TARGET, "desktop")
    desk = s.wait_window("Progman")

    # Nothing drawn: the end asks nothing and keeps nothing.
    overlay = start_board_editing(s, main)
    time.sleep(1.0)
    check(overlay.rect == desk.rect, f"the overlay lies over the desktop window ({overlay.rect})")
    end_by_overlay_menu(s, 900, 300)
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True), what="the overlay to close")
    time.sleep(0.5)
    check(not s.message_boxes("Inkover"), "an edit in which nothing was drawn asks nothing")
    check(not (s.data / "DeskTopBoard").exists() or not any((s.data / "DeskTopBoard").iterdir()),
          "and saves no board picture")

    # A stroke is cut out with a 3-pixel margin and kept as board 0.
    overlay = start_board_editing(s, main)
    time.sleep(1.0)
    stroke(600, 400, 1000, 400)
    end_by_overlay_menu(s, 900, 300)
    box, text = s.wait_message_box("Inkover")
    check(text == QUESTION, "the end asks whether to keep the board as a new one")
    s.press(box, ID_YES)
    png = s.data / "DeskTopBoard" / "DeskTopBoard0.png"
    wait_for(png.exists, what="the board picture")
    w, h = (int(v) for v in identify(png))
    check(400 + 6 <= w <= 400 + 6 + 8 and 3 + 6 <= h <= 3 + 6 + 8,
          f"the board picture is the stroke with its margin ({w} x {h})")
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True), what="the overlay to close")
    cfg = s.config()
    board = cfg.get("DeskTopBoard", {})
    check(board.get("IsExist") == "1" and board.get("Count") == "1", f"[DeskTopBoard] counts the new board ({board})")
    place = cfg.get("DeskTopBoard0", {})
    check(place.get("Width") == str(w) and place.get("Height") == str(h) and
          abs(int(place.get("Left", "-99")) - 597) <= 4 and place.get("RotationAngle") == "0",
          f"[DeskTopBoard0] holds where the board lies ({place})")
    time.sleep(0.5)
    shot = s.screenshot("board")
    check(near(rgb(s, shot, 800, 400), BLUE, 40), "the board shows the stroke on the desktop after the edit")

    # Edited again and answered いいえ: the shown board's picture is written over, no board is added.
    start_board_editing(s, main)
    time.sleep(1.0)
    stroke(300, 200, 300, 600)
    end_by_overlay_menu(s, 900, 300)
    box, text = s.wait_message_box("Inkover")
    first = png.read_bytes()
    s.press(box, ID_NO)
    wait_for(lambda: png.read_bytes() != first, what="the board picture to be written over")
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True), what="the overlay to close")
    w, h = (int(v) for v in identify(png))
    check(h >= 400 + 6 and not (s.data / "DeskTopBoard" / "DeskTopBoard1.png").exists() and
          s.config().get("DeskTopBoard", {}).get("Count") == "1",
          f"いいえ writes the edit over board 0 ({w} x {h}) and adds no board")
    time.sleep(0.5)
    shot = s.screenshot("board_overwritten")
    check(near(rgb(s, shot, 300, 400), BLUE, 40), "the board shows the new stroke on the desktop")

    # Answered キャンセル: nothing is written and the drawing goes with the overlay.
    start_board_editing(s, main)
    time.sleep(1.0)
    stroke(1300, 300, 1300, 700)
    end_by_overlay_menu(s, 900, 300)
    box, text = s.wait_message_box("Inkover")
    second = png.read_bytes()
    cfg = s.config()
    s.press(box, ID_CANCEL)
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True), what="the overlay to close")
    time.sleep(0.5)
    shot = s.screenshot("board_cancelled")
    check(png.read_bytes() == second and not (s.data / "DeskTopBoard" / "DeskTopBoard1.png").exists() and
          s.config() == cfg, "キャンセル saves nothing: the board picture and Config.ini stay as they were")
    left = [rgb(s, shot, 1300, y) for y in range(320, 700, 40)]
    check(not any(near(c, BLUE, 40) for c in left),
          f"after キャンセル the cancelled stroke is gone from the screen ({left})")
