"""The settings dialog's desktop-board list: three boards as thumbnails two to a row (a picture that cannot be
read shown as the placeholder), the shown board framed in red and the others in black, the selected board's
tied wallpapers (a wallpaper whose file is gone shown as the placeholder) with the file name on hover, untying
a wallpaper from its menu, and deleting board 0 of three while board 2 is shown: the later pictures and
sections move down one number, the unreadable picture untouched, the list redrawn and the desktop still
showing the same board. Then 変更 shows the unreadable board as the placeholder on the desktop, an edit of it
answered いいえ is kept as a new board instead of being written over it and joins the list, and the board
count survives the program's end."""
import re
import subprocess
import time

from harness import ID_NO, ID_OK, ID_YES, Session, check, fail, wait_for, windows_path
from memo_helpers import TARGET, end_by_overlay_menu_at, near, start_board_editing, stroke, write_config, xdo

TITLE = "設定-Inkover"
WM_COMMAND, WM_CLOSE = 0x0111, 0x0010
OPEN_BOARD_PAGE = 0x7100 + 4
QUESTION = "選択したデスクトップボードを削除しますか?"
UNREADABLE = ("編集前のデスクトップボードの画像ファイルを読み込めないため、上書きせずに新しいデスクトップボードとして"
              "保存します。")

ORANGE, GREEN = (255, 165, 0), (0, 160, 0)
YELLOW, MAGENTA = (255, 255, 0), (255, 0, 255)
NO_FILE = (0xEE, 0xF0, 0xF3)  # the placeholder picture's ground
SKY_BLUE = (0x87, 0xCE, 0xEB)  # the list's fill
RED, BLACK = (255, 0, 0), (0, 0, 0)


def picture(path, w, h, colour):
    subprocess.run(["/usr/bin/convert", "-size", f"{w}x{h}", f"xc:rgb{colour}", "PNG32:" + str(path)], check=True)


def controls(s, w):
    out = []
    for line in s.probe("controls", w.hwnd).splitlines():
        f = line.split("\t")
        if len(f) >= 11:
            text = re.sub(r"\\(.)", lambda m: {"r": "\r", "n": "\n", "t": "\t"}.get(m[1], m[1]), f[10])
            out.append({"cls": f[2], "visible": f[4] == "1", "rect": tuple(int(v) for v in f[6:10]), "text": text})
    return out


def grids(shown):
    """The board list (the wide one) and the wallpaper list."""
    found = sorted((c for c in shown if c["cls"] == "InkoverThumbnailGrid"),
                   key=lambda c: c["rect"][2] - c["rect"][0], reverse=True)
    if len(found) != 2:
        fail(f"expected the two lists on the board page, found {found}")
    return found[0]["rect"], found[1]["rect"]


def board_cell(lists, n):
    left, top = lists[0][:2]
    return left + (n % 2) * 200, top + (n // 2) * 100


def wall_cell(lists, k):
    left, top = lists[1][:2]
    return left, top + k * 65


def pixels(shot, points):
    """The colours at several screen points, read in one pass over the screenshot."""
    fmt = "".join(f"%[pixel:p{{{x},{y}}}];" for x, y in points)
    out = subprocess.run(["/usr/bin/convert", str(shot), "-format", fmt, "info:-"], capture_output=True, text=True,
                         check=True).stdout
    colours = []
    for v in out.split(";")[:len(points)]:
        inner = v[v.index("(") + 1:v.index(")")]
        colours.append(tuple(int(float(c)) for c in inner.split(",")[:3]))
    return colours


def looks(shot, lists, boards, walls):
    """Colours of the list cells: each board cell's picture (left part and centre), its frame's left edge,
    and each wallpaper row's centre."""
    points = {}
    for n in range(boards):
        x, y = board_cell(lists, n)
        points[f"board{n}"] = (x + 100, y + 50)
        points[f"board{n}.left"] = (x + 20, y + 50)
        points[f"frame{n}"] = (x + 2, y + 5)
    for k in range(walls):
        x, y = wall_cell(lists, k)
        points[f"wall{k}"] = (x + 60, y + 30)
    return dict(zip(points, pixels(shot, list(points.values()))))


def open_board_page(s, dialog):
    """The dialog opened on the board page; its controls once the lists show."""
    s.probe("post", dialog.hwnd, WM_COMMAND, OPEN_BOARD_PAGE, 0)

    def page():
        shown = [c for c in controls(s, dialog) if c["visible"]]
        return shown if any(c["cls"] == "InkoverThumbnailGrid" for c in shown) else None

    return wait_for(page, what="the board page's lists")


def click_button(shown, text):
    button = next(c for c in shown if c["text"] == text)
    xdo("mousemove", (button["rect"][0] + button["rect"][2]) // 2, (button["rect"][1] + button["rect"][3]) // 2,
        "click", 1)


def like(seen, expected):
    return all(near(seen[k], v, 12) for k, v in expected.items())


with Session("desktop_board_list") as s:
    boards = s.data / "DeskTopBoard"
    boards.mkdir(parents=True)
    picture(boards / "DeskTopBoard0.png", 300, 120, ORANGE)
    (boards / "DeskTopBoard1.png").write_bytes(b"not a picture " * 40)
    picture(boards / "DeskTopBoard2.png", 300, 120, GREEN)
    unreadable = (boards / "DeskTopBoard1.png").read_bytes()
    green = (boards / "DeskTopBoard2.png").read_bytes()
    picture(s.dir / "wall_a.png", 400, 300, YELLOW)
    picture(s.dir / "wall_b.png", 400, 300, MAGENTA)
    wall_a, wall_b = windows_path(s.dir / "wall_a.png"), windows_path(s.dir / "wall_b.png")
    gone = windows_path(s.dir / "wall_gone.png")
    size_a, size_b = (s.dir / "wall_a.png").stat().st_size, (s.dir / "wall_b.png").stat().st_size

    def section(n, left, walls):
        text = f"[DeskTopBoard{n}]\r\nLeft={left}\r\nTop=500\r\nWidth=300\r\nHeight=120\r\nRotationAngle=0\r\n"
        text += f"WallPaperInfoCount={len(walls)}\r\n"
        for r, (path, size) in enumerate(walls):
            text += f"WallPaperFileName{r}={path}\r\nWallPaperFileDateTime{r}=2023/03/15 12:00:00\r\nWallPaperFileSize{r}={size}\r\n"
        return text

    write_config(s, "[DeskTopBoard]\r\nIsExist=1\r\nCount=3\r\nShowBoardNo=2\r\nShow=1\r\n" +
                 section(0, 100, [(wall_a, size_a)]) + section(1, 500, []) +
                 section(2, 900, [(wall_b, size_b), (gone, 777)]))
    # The test's desktop window first: the board window lies directly above it from its first show.
    s.start(TARGET, "desktop")
    s.wait_window("Progman")
    s.start_inkover()
    s.wait_window("TLoopsterForm", visible=None)
    wait_for(lambda: s.find("TInkoverMainForm", visible=False), what="palette hidden after start-up")
    main = s.find("TInkoverMainForm", visible=None)[0]
    board = wait_for(lambda: s.find("TDeskTopBoardForm", visible=True), what="the board window")[0]
    check(board.rect == (900, 500, 1200, 620), f"board 2 is the one on the desktop ({board.rect})")

    dialog = s.find("TPrintForm", title=TITLE, visible=None)[0]
    page = open_board_page(s, dialog)
    lists = grids(page)

    # Entering the page selects the shown board and shows its wallpapers.
    first = {"board0": ORANGE, "board1.left": NO_FILE, "board2": GREEN, "frame0": BLACK, "frame1": BLACK,
             "frame2": RED, "wall0": MAGENTA, "wall1": NO_FILE}
    seen = {}

    def shows(name, expected, boards_, walls_, what):
        """Waits until the lists look as expected; checked on the screen."""
        end = time.monotonic() + 10

        def looked():
            seen.clear()
            seen.update(looks(s.screenshot(name), lists, boards_, walls_))
            return like(seen, expected) or time.monotonic() > end

        wait_for(looked, timeout=15)
        check(like(seen, expected), f"{what} ({seen})")

    shows("list_entered", first, 3, 2, "the board list as entered")

    # The hovered wallpaper's file name.
    x, y = wall_cell(lists, 0)
    xdo("mousemove", x + 60, y + 30)
    name = wait_for(lambda: [c for c in controls(s, dialog) if c["visible"] and c["text"] == wall_b],
                    what="the wallpaper's file name on hover")[0]
    check(name["rect"][2] <= x + 2 and name["rect"][2] - name["rect"][0] == 345,
          f"the name box lies left of the wallpaper list ({name['rect']})")

    # Untying the first wallpaper of board 2 rewrites its section.
    xdo("click", 3)
    menu = s.wait_window("#32768", visible=True, timeout=15)
    time.sleep(0.3)
    xdo("mousemove", (menu.rect[0] + menu.rect[2]) // 2, (menu.rect[1] + menu.rect[3]) // 2, "click", 1)
    wait_for(lambda: s.config()["DeskTopBoard2"].get("WallPaperInfoCount") == "1", what="the untie written")
    sec2 = s.config()["DeskTopBoard2"]
    check(sec2.get("WallPaperFileName0") == gone and sec2.get("WallPaperFileSize0") == "777" and
          "WallPaperFileName1" not in sec2, f"the remaining wallpaper moved to record 0 ({sec2})")
    shows("untied", {"wall0": NO_FILE, "wall1": SKY_BLUE}, 3, 2, "the wallpaper list without the untied wallpaper")

    # Board 0 selected: the red frame moves and its wallpaper shows.
    x, y = board_cell(lists, 0)
    xdo("mousemove", x + 100, y + 50, "click", 1)
    shows("board0_selected", {"frame0": RED, "frame2": BLACK, "wall0": YELLOW}, 3, 1, "board 0 selected")

    # Deleted.
    click_button(page, "削除")
    box, text = s.wait_message_box("Inkover")
    check(text == QUESTION, f"the delete asks first ({text!r})")
    s.press(box, ID_YES)
    wait_for(lambda: s.config()["DeskTopBoard"].get("Count") == "2", what="the count written")
    cfg = s.config()
    check(cfg["DeskTopBoard"].get("ShowBoardNo") == "1" and cfg["DeskTopBoard"].get("IsExist") == "1",
          f"the shown board keeps its board under its new number ({cfg['DeskTopBoard']})")
    check((boards / "DeskTopBoard0.png").read_bytes() == unreadable and
          (boards / "DeskTopBoard1.png").read_bytes() == green and not (boards / "DeskTopBoard2.png").exists(),
          "pictures 1 and 2 became 0 and 1, the unreadable one untouched")
    check(sorted(p.name for p in boards.iterdir()) == ["DeskTopBoard0.png", "DeskTopBoard1.png"],
          f"nothing else is left in the board folder ({sorted(p.name for p in boards.iterdir())})")
    s0, s1 = cfg.get("DeskTopBoard0", {}), cfg.get("DeskTopBoard1", {})
    check(s0.get("Left") == "500" and s0.get("WallPaperInfoCount") == "0" and "WallPaperFileName0" not in s0,
          f"section 0 holds the former board 1 ({s0})")
    check(s1.get("Left") == "900" and s1.get("WallPaperInfoCount") == "1" and s1.get("WallPaperFileName0") == gone,
          f"section 1 holds the former board 2 ({s1})")
    check("DeskTopBoard2" not in cfg, "section 2 is erased")

    # The list redrawn: the unreadable board first, framed as selected, the green one next, no third cell.
    shows("deleted", {"board0.left": NO_FILE, "frame0": RED, "board1": GREEN, "frame1": BLACK,
                                       "board2": SKY_BLUE, "frame2": SKY_BLUE, "wall0": SKY_BLUE}, 3, 1, "the list redrawn after the delete")

    # The desktop, once the dialog is closed, still shows the green board where it was.
    s.probe("post", dialog.hwnd, WM_CLOSE, 0, 0)
    wait_for(lambda: not s.find("TPrintForm", visible=True), what="the dialog to close")
    board = s.find("TDeskTopBoardForm", visible=True)
    check(board and board[0].rect == (900, 500, 1200, 620), "the desktop still shows the same board")
    check(near(pixels(s.screenshot("desktop_after_delete"), [(1050, 560)])[0], GREEN, 12),
          "the green board is on the desktop")

    # 変更 on board 0: the desktop shows it at its place, its unreadable picture as the placeholder.
    open_board_page(s, dialog)
    x, y = board_cell(lists, 0)
    xdo("mousemove", x + 100, y + 50, "click", 1)
    click_button(page, "変更")
    wait_for(lambda: [w for w in s.find("TDeskTopBoardForm", visible=True) if w.rect == (500, 500, 800, 620)],
             what="board 0 on the desktop")
    check(not s.find("TPrintForm", visible=True), "変更 closes the dialog")
    placeholder, old_place = pixels(s.screenshot("board0_shown"), [(580, 560), (1050, 560)])
    check(near(placeholder, NO_FILE, 12) and not near(old_place, GREEN, 12),
          f"the desktop shows the placeholder for board 0 and no longer the green board ({placeholder}, {old_place})")

    # An edit of board 0 answered いいえ (write over it) is kept as a new board: the picture that cannot be read
    # is not written over.
    start_board_editing(s, main)
    time.sleep(1.0)
    stroke(300, 300, 600, 300)
    end_by_overlay_menu_at(s, 900, 250)
    box, text = s.wait_message_box("Inkover")
    s.press(box, ID_NO)
    box, text = wait_for(lambda: [b for b in s.message_boxes("Inkover") if b[1] == UNREADABLE], what="the notice")[0]
    s.press(box, ID_OK)
    new = boards / "DeskTopBoard2.png"
    wait_for(new.exists, what="the edit saved as board 2")
    wait_for(lambda: s.config()["DeskTopBoard"].get("Count") == "3", what="the count of three boards")
    check((boards / "DeskTopBoard0.png").read_bytes() == unreadable and
          s.config()["DeskTopBoard"].get("ShowBoardNo") == "2",
          "the unreadable picture is untouched and the edit is the new, shown board 2")
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True), what="the overlay to close")

    # The list takes the new board, framed as the shown one.
    open_board_page(s, dialog)
    shows("added", {"board0.left": NO_FILE, "frame0": BLACK, "board1": GREEN, "frame1": BLACK, "frame2": RED}, 3, 0,
          "the new board listed third and selected")
    s.probe("post", dialog.hwnd, WM_CLOSE, 0, 0)
    wait_for(lambda: not s.find("TPrintForm", visible=True), what="the dialog to close")

    # The count and the shown board are kept at the program's end.
    s.probe("post", main.hwnd, 0x0401, 0, 0x0204)
    menu = s.wait_window("#32768", visible=True, timeout=15)
    time.sleep(0.3)
    xdo("mousemove", menu.rect[0] + 30, menu.rect[3] - 12, "click", 1)
    wait_for(lambda: not s.find("TInkoverMainForm"), timeout=30, what="Inkover to end")
    end = s.config()["DeskTopBoard"]
    check(end.get("Count") == "3" and end.get("ShowBoardNo") == "2" and end.get("IsExist") == "1",
          f"the end writes the board count and the shown board as they are ({end})")
