"""The settings dialog's list of shown GIFs against the real Loopster: the history from Config.ini listed as
first-frame thumbnails with the selected one framed in red and its path below; a target button sends the
selected entry to window 1 with the entry's colour (its red keyed out on screen) and closes the dialog, and the
submenu "エクスプローラから表示" shows that GIF's first frame on "No1へ"; the pointer on target button 1
previews window 1's GIF; the page, entered again, selects the file of the first shown window, which goes to window 4 too; deleting that
entry with its file asks once more, naming the file, since the file was neither downloaded nor chosen in this
run: "No" changes nothing, "Yes" hides windows 1 and 4 first, deletes the file and the entry, and the list
and Config.ini follow; a file Loopster reports shown from its own menu joins the open list at once; the GIF
behind a copied link, added with the list's own button, becomes the last entry, selected, and the button goes
grey."""
import functools
import http.server
import pathlib
import shutil
import socket
import subprocess
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from harness import ID_NO, ID_YES, IMAGE, Session, check, wait_for, windows_path  # noqa: E402
import memo_helpers as mh  # noqa: E402
from menu_reference import (GIFANI, close_menus, gif_lines, item_centres, open_main_menu,  # noqa: E402
                            point_to_submenu, top_lines)
from test_settings_dialog import GIF, click, controls, open_page, shown  # noqa: E402

RED, LIME, YELLOW, BLUE = (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255)
ASK_WITH_FILE = "選択したアニメーションGIFをファイルも削除して登録削除しますか?"
CELL_W, CELL_H = 70, 60
CHANGE_GIF = 5  # "エクスプローラから表示"


def near(a, b, tol=40):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def make_gif(path, left, right):
    """An 80 x 60 GIF of two frames, each with its left half `left` and its right half `right`."""
    subprocess.run(["/usr/bin/convert", "-delay", "20", "-size", "80x60", f"xc:{left}", "-size", "40x60",
                    f"xc:{right}", "-geometry", "+40+0", "-composite", "(", "+clone", ")", "-loop", "0",
                    str(path)], check=True)


def window(s, n):
    cls = "TLoopsterForm" if n == 1 else f"TLoopsterForm{n}"
    return s.find(cls, visible=None)[0]


def gif_ini(s):
    return s.config().get("GIFAni", {})


def grid(s, w):
    return next(c for c in controls(s, w) if c.cls == "InkoverThumbnailGrid" and c.visible
                and c.rect[2] - c.rect[0] > 300)


def cell(g, i):
    """Cell i of the list's 70 x 60 grid, six to a row, as a screen rectangle."""
    left, top = g.rect[0] + (i % 6) * CELL_W, g.rect[1] + (i // 6) * CELL_H
    return left, top, left + CELL_W, top + CELL_H


def file_label(s, w, g):
    """The label right under the list shows the selected entry's path."""
    below = [c for c in controls(s, w) if c.cls.lower() == "static" and c.visible and 0 <= c.rect[1] - g.rect[3] < 12]
    return below[0].text if below else None


def answer(s, text_start, button):
    box, got = s.wait_message_box("Inkover")
    check(got.startswith(text_start), f"the question {got!r} begins with {text_start!r}")
    s.press(box, button)
    wait_for(lambda: not [b for b, _ in s.message_boxes("Inkover") if b.hwnd == box.hwnd],
             what="the question to close")
    return got


def as_read_from_box(text):
    """A text as Session.message_boxes gives it back: the probe escapes backslashes, and the unescaping turns a
    backslash before an "r" or an "n" of a path into a line break."""
    escaped = text.replace("\\", "\\\\")
    return escaped.replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """A loopback web server for the files of a folder; its address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f"http://127.0.0.1:{server.server_address[1]}/"


def open_change_submenu(s, main):
    """The main menu, "アニメーションGIF" and its "エクスプローラから表示" submenu, left open."""
    menu = open_main_menu(s, main)
    seen = {menu.hwnd}
    for depth, (index, lines) in enumerate([(GIFANI, top_lines()), (CHANGE_GIF, gif_lines())]):
        x, y = item_centres(s, f"to-change-{depth}", menu, lines)[index]
        menu = point_to_submenu(s, menu, x, y, seen)
        seen.add(menu.hwnd)
        time.sleep(0.5)
    return menu


def frame_is_red(s, shot, rect):
    l, t, r, b = rect
    # The frame: 2 pixels thick, one pixel inside the cell.
    return all(near(mh.rgb(s, shot, x, y), RED, 60) for x, y in ((l + 2, (t + b) // 2), (r - 3, (t + b) // 2),
                                                                   ((l + r) // 2, t + 2), ((l + r) // 2, b - 3)))


with Session("gif_list") as s:
    a = s.dir / "redlime.gif"
    b = s.dir / "redyellow.gif"
    make_gif(a, "red", "lime")
    make_gif(b, "red", "yellow")
    # Entry 1 keeps red (255) as its transparent colour.
    mh.write_config(s, "[GIFAni]\r\nShowedCount=2\r\n"
                       f"Showed0={windows_path(a)}\r\nShowedTransparentColor0=16711680\r\n"
                       f"Showed1={windows_path(b)}\r\nShowedTransparentColor1=255\r\n"
                       "Left1=100\r\nTop1=120\r\nLeft4=1500\r\nTop4=120\r\n")
    # A private copy of the install image: downloads land in its "Data\AniFile" folder.
    image = s.dir / "image"
    shutil.copytree(IMAGE, image)
    anifile = image / "Data" / "AniFile"
    shutil.rmtree(anifile, ignore_errors=True)
    s.start(image / "Inkover.exe")
    s.wait_window("TLoopsterForm", visible=None)
    wait_for(lambda: s.find("TInkoverMainForm", visible=False), what="palette hidden after start-up")
    main = s.find("TInkoverMainForm", visible=None)[0]

    # The list: both entries as thumbnails; entry 0 selected, since no window shows anything.
    w = open_page(s, GIF)
    g = grid(s, w)
    shot = s.screenshot("list")
    c0, c1 = cell(g, 0), cell(g, 1)
    check(near(mh.rgb(s, shot, c0[0] + 20, c0[1] + 30), RED) and near(mh.rgb(s, shot, c0[0] + 50, c0[1] + 30), LIME),
          "entry 0's first frame is drawn in cell 0")
    check(near(mh.rgb(s, shot, c1[0] + 20, c1[1] + 30), RED) and near(mh.rgb(s, shot, c1[0] + 50, c1[1] + 30), YELLOW),
          "entry 1's first frame is drawn in cell 1")
    check(frame_is_red(s, shot, c0) and not frame_is_red(s, shot, c1), "entry 0 is framed in red")
    check(file_label(s, w, g) == windows_path(a), f"the selected path is shown ({file_label(s, w, g)!r})")

    # Entry 1 to window 1: the dialog closes and window 1 shows it, its red keyed out by the entry's colour.
    click((c1[0] + c1[2]) // 2, (c1[1] + c1[3]) // 2)
    check(file_label(s, w, g) == windows_path(b), "a click selects entry 1 and shows its path")
    click(*shown(s, w, "1").centre)
    wait_for(lambda: not s.find("TPrintForm", visible=True), what="the dialog to close")
    w1 = wait_for(lambda: window(s, 1).visible and window(s, 1), timeout=15, what="window 1 shown")
    l1, t1 = w1.rect[:2]
    shot = s.screenshot("window1")
    check(near(mh.rgb(s, shot, l1 + 60, t1 + 30), YELLOW) and not near(mh.rgb(s, shot, l1 + 20, t1 + 30), RED),
          "window 1 shows entry 1 with its red keyed out")

    # The submenu's "No1へ" shows window 1's first frame (red, yellow); the other items show nothing.
    menu = open_change_submenu(s, main)
    rows = mh.rgb_rows(s.screenshot("change_submenu"), menu.rect)
    yellow = [y for y, row in enumerate(rows) if any(near(p, YELLOW) for p in row)]
    red = [y for y, row in enumerate(rows) if any(near(p, RED) for p in row)]
    check(yellow and red and max(yellow + red) < len(rows) * 0.35,
          f"the first item alone has window 1's picture (rows {yellow[:1]}..{yellow[-1:]} of {len(rows)})")
    close_menus(s)

    # Entered again, the page selects window 1's file; it goes to window 4 as well.
    w = open_page(s, GIF)
    check(file_label(s, w, g) == windows_path(b), "the page selects the file of the first shown window")
    # The pointer on target button 1 previews window 1's GIF; on button 2 (nothing shown there) it goes.
    preview = lambda: [c for c in controls(s, w) if c.cls == "InkoverThumbnailGrid" and c.visible
                       and c.rect[2] - c.rect[0] < 200]
    mh.xdo("mousemove", *shown(s, w, "1").centre)
    p = wait_for(preview, timeout=10, what="the preview beside the target buttons")[0]
    rows = mh.rgb_rows(s.screenshot("preview"), p.rect)
    check(any(near(px, YELLOW) for row in rows for px in row) and any(near(px, RED) for row in rows for px in row),
          "the preview shows window 1's GIF")
    mh.xdo("mousemove", *shown(s, w, "2").centre)
    wait_for(lambda: not preview(), timeout=10, what="the preview to go on button 2")
    click(*shown(s, w, "4").centre)
    wait_for(lambda: not s.find("TPrintForm", visible=True), what="the dialog to close")
    w4 = wait_for(lambda: window(s, 4).visible and window(s, 4), timeout=15, what="window 4 shown")

    # Delete with the file: the file was named only by Config.ini, so a second question names it.
    w = open_page(s, GIF)
    delete = shown(s, w, "ファイルも削除して登録削除")
    click(*delete.centre)
    answer(s, ASK_WITH_FILE, ID_YES)
    second = answer(s, "", ID_NO)
    check(as_read_from_box(windows_path(b)) in second, f"the second question names the file ({second!r})")
    check(b.exists() and window(s, 1).visible and window(s, 4).visible and gif_ini(s).get("ShowedCount") == "2",
          "\"No\" keeps the file, the entry and both windows")
    click(*delete.centre)
    answer(s, ASK_WITH_FILE, ID_YES)
    answer(s, "", ID_YES)
    wait_for(lambda: not window(s, 1).visible and not window(s, 4).visible, timeout=15,
             what="windows 1 and 4 hidden")
    wait_for(lambda: not b.exists(), timeout=10, what="the file deleted")
    ini = wait_for(lambda: gif_ini(s).get("ShowedCount") == "1" and gif_ini(s), timeout=10, what="one entry left")
    check(ini.get("Showed0") == windows_path(a) and "Showed1" not in ini and "ShowedTransparentColor1" not in ini,
          f"Config.ini keeps entry 0 alone ({ini})")
    check(a.exists(), "the other entry's file stays")
    shot = s.screenshot("after_delete")
    check(not near(mh.rgb(s, shot, c1[0] + 50, c1[1] + 30), YELLOW), "cell 1 is empty")
    check(frame_is_red(s, shot, c0), "entry 0 is selected again")
    check(file_label(s, w, g) == windows_path(a), "its path is shown")
    for n, (left, top) in ((1, (l1, t1)), (4, w4.rect[:2])):
        check(not near(mh.rgb(s, shot, left + 60, top + 30), YELLOW), f"window {n}'s GIF is gone from the desktop")

    # Loopster reports a file it showed in window 5 from its own menu: the open list follows the history.
    c = s.dir / "blue.gif"
    make_gif(c, "blue", "white")
    s.probe("copydata", "設定-Inkover", 0, windows_path(c) + ",5")
    ini = wait_for(lambda: gif_ini(s).get("ShowedCount") == "2" and gif_ini(s), timeout=10, what="the new entry")
    check(ini.get("Showed1") == windows_path(c), f"the reported file is entry 1 ({ini})")
    wait_for(lambda: near(mh.rgb(s, s.screenshot("followed"), c1[0] + 20, c1[1] + 30), BLUE), timeout=10,
             what="the new entry's thumbnail in cell 1")

    # The GIF behind a copied link, from the list's button: the page entered with the link on the clipboard
    # offers it; the download becomes the last entry, selected, and the button goes grey.
    s.probe("setclip", serve(s.dir) + "redlime.gif")
    w = open_page(s, GIF)
    check(shown(s, w, "コピーされたリンク先GIFを追加").enabled, "a copied link enables the add button")
    click(*shown(s, w, "コピーされたリンク先GIFを追加").centre)
    copy = anifile / "Copy.gif"
    ini = wait_for(lambda: gif_ini(s).get("ShowedCount") == "3" and gif_ini(s), timeout=20, what="the download listed")
    check(ini.get("Showed2") == windows_path(copy) and copy.exists(), f"the download is entry 2 ({ini})")
    check(file_label(s, w, g) == windows_path(copy), "the new entry is selected")
    check(not shown(s, w, "コピーされたリンク先GIFを追加").enabled, "the add button is grey after the download")
    c2 = cell(g, 2)
    shot = s.screenshot("added")
    check(near(mh.rgb(s, shot, c2[0] + 20, c2[1] + 30), RED) and near(mh.rgb(s, shot, c2[0] + 50, c2[1] + 30), LIME)
          and frame_is_red(s, shot, c2), "the download's thumbnail is drawn in cell 2, framed")
