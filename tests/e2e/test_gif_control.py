"""Inkover driving Loopster from the "アニメーションGIF" submenu, against the real Loopster: a text file chosen
for window 3 is refused with its message; "表示" → "No3" with a GIF chosen in the file dialog shows that GIF in
window 3 (seen on screen) and adds it to the shown-GIF history in Config.ini; the topmost item puts window 3 topmost and Loopster's
"TopMost" notification takes it back; a colour changed in Loopster ("CL") is stored as the entry's colour and
handed back when the same file is shown in window 5 from "エクスプローラから表示" (its red turns transparent on
screen); the GIF behind a copied link, served on the loopback, is shown in window 2 as "Copy.gif" and the next as
"Copy1.gif", while a 404 and an HTML page leave no file and give their messages."""
import functools
import http.server
import shutil
import socket
import subprocess
import threading
import time

from harness import ID_OK, IMAGE, Session, check, wait_for, windows_path
from memo_helpers import rgb, write_config, xdo
from menu_reference import (GIF_SHOW, GIF_TOPMOST, GIFANI, gif_lines, item_centres, menus, open_submenus, top_lines,
                            window_items)

WS_EX_TOPMOST = 0x8
CHANGE_GIF, COPY_GIF = 5, 6  # "エクスプローラから表示", "コピーされたリンク先アニメーションGIFを表示"
NOT_GIF = "GIFファイルではありません。"
DOWNLOAD_FAILED = "GIFファイルのダウンロードに失敗しました。"
RED, LIME = (255, 0, 0), (0, 255, 0)


def near(a, b, tol=40):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def choose(s, main, path, last_lines, last):
    """Opens the main menu, points through `path` (pairs of an item's position and its menu's lines) and clicks
    item `last` of the last submenu, whose lines are `last_lines`."""
    menu = open_submenus(s, main, "choose", path)
    x, y = item_centres(s, "choose-last", menu, last_lines)[last]
    xdo("mousemove", menu.rect[0] + 20, y, "mousemove", x, y, "click", 1)
    wait_for(lambda: not menus(s), what="the menus to close")


FILE_NAME_ID = 0x47C  # the file dialog's file name box (cmb13); Wine gives its combo box and edit that id too


def file_name_field(s, dialog):
    """The file dialog's file name edit once it is shown (else its combo box, which passes text to its edit):
    (handle, text)."""
    fields = [f for f in (line.split("\t") for line in s.probe("controls", dialog.hwnd).splitlines())
              if len(f) >= 11 and f[1] == str(FILE_NAME_ID) and f[4] == "1"]
    for cls in ("Edit", "ComboBox"):
        for f in fields:
            if f[2] == cls:
                return int(f[0]), f[10].replace("\\\\", "\\")
    return None


def pick_file(s, path):
    """Puts the file's name into the file dialog that is open and presses its Open button. The name is set into
    the field, not typed: under a loaded machine keys typed into Wine's dialog were now and then not taken."""
    dialog = s.wait_window("#32770", visible=True, timeout=20)
    name = windows_path(path)
    field = wait_for(lambda: file_name_field(s, dialog), what="the file dialog's name field")[0]
    s.probe("settexthwnd", field, name)
    got = wait_for(lambda: file_name_field(s, dialog), what="the file dialog's name field")[1]
    check(got == name, f"the file dialog holds the file's name ({got!r})")
    s.press(dialog, ID_OK)
    wait_for(lambda: not s.find("#32770", title=dialog.title, visible=True), what="the file dialog to close")


def window(s, n):
    cls = "TLoopsterForm" if n == 1 else f"TLoopsterForm{n}"
    return s.find(cls, visible=None)[0]


def gif_ini(s):
    return s.config().get("GIFAni", {})


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    with socket.socket() as probe_socket:
        probe_socket.bind(("127.0.0.1", 0))
        port = probe_socket.getsockname()[1]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f"http://127.0.0.1:{port}/"


def expect_box(s, text, what):
    box, got = s.wait_message_box("Inkover")
    check(got == text, f"{what}: {got!r}")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="the message box to close")


with Session("gif_control") as s:
    gif = s.dir / "redlime.gif"
    # Left half red, right half lime, in both frames: any frame on screen shows both colours.
    subprocess.run(["/usr/bin/convert", "-delay", "20", "-size", "80x60", "xc:red", "-size", "40x60", "xc:lime",
                    "-geometry", "+40+0", "-composite", "(", "+clone", ")", "-loop", "0", str(gif)], check=True)
    text = s.dir / "notes.gif"
    text.write_text("not a picture\n")
    write_config(s, "[GIFAni]\r\nLeft2=900\r\nTop2=200\r\nLeft3=300\r\nTop3=200\r\nLeft5=600\r\nTop5=200\r\n")
    # A private copy of the install image: downloads land in its "Data\AniFile" folder.
    image = s.dir / "image"
    shutil.copytree(IMAGE, image)
    anifile = image / "Data" / "AniFile"
    shutil.rmtree(anifile, ignore_errors=True)
    www = s.dir / "www"
    www.mkdir()
    shutil.copy(gif, www / "a.gif")
    (www / "page.html").write_text("<html><body>not a picture</body></html>\n")
    site = serve(www)
    s.start(image / "Inkover.exe")
    s.wait_window("TLoopsterForm", visible=None)
    wait_for(lambda: s.find("TInkoverMainForm", visible=False), what="palette hidden after start-up")
    main = s.find("TInkoverMainForm", visible=None)[0]
    gif_menu = (GIFANI, top_lines())
    show_path = [gif_menu, (GIF_SHOW, gif_lines())]

    # A text file is refused with its message and nothing is shown.
    choose(s, main, [gif_menu, (CHANGE_GIF, gif_lines())], window_items([1] * 5), 2)
    pick_file(s, text)
    box, got = s.wait_message_box("Inkover")
    check(got == NOT_GIF, f"a text file is not taken: {got!r}")
    s.press(box, ID_OK)
    check(text.exists(), "a file of the user's outside the GIF folder is never deleted")
    check(not window(s, 3).visible, "window 3 stays hidden after the refused file")

    # "表示" → "No3" with a GIF: window 3 shows it, and the history holds it with the default colour.
    choose(s, main, show_path, window_items([0] * 6), 3)
    pick_file(s, gif)
    w3 = wait_for(lambda: window(s, 3).visible and window(s, 3), timeout=15, what="window 3 shown")
    left, top, right, bottom = w3.rect
    check((right - left, bottom - top) == (80, 60), f"window 3 has the GIF's size ({w3.rect})")
    shot = s.screenshot("no3")
    check(near(rgb(s, shot, left + 20, top + 30), RED) and near(rgb(s, shot, left + 60, top + 30), LIME),
          "the chosen GIF is drawn in window 3")
    ini = wait_for(lambda: gif_ini(s).get("ShowedCount") == "1" and gif_ini(s), timeout=10, what="the history entry")
    check(ini.get("Showed0") == windows_path(gif) and ini.get("ShowedTransparentColor0") == "16711680",
          f"the history holds the file with the default colour ({ini})")

    # Topmost: the item puts window 3 topmost; Loopster's "TopMost3" acts as a click on the item again.
    choose(s, main, [gif_menu, (GIF_TOPMOST, gif_lines())], window_items([0] * 6), 3)
    wait_for(lambda: window(s, 3).exstyle & WS_EX_TOPMOST, timeout=10, what="window 3 topmost")
    s.probe("copydata", "設定-Inkover", 0, "TopMost3")
    wait_for(lambda: not window(s, 3).exstyle & WS_EX_TOPMOST, timeout=10,
             what="window 3 no longer topmost after Loopster's notification")

    # A colour changed in Loopster for window 3 becomes the entry's colour ...
    s.probe("copydata", "設定-Inkover", 0, "CL255,3")
    wait_for(lambda: gif_ini(s).get("ShowedTransparentColor0") == "255", timeout=10,
             what="the entry's colour 255 (red) stored")
    # ... and is handed back when the same file goes to window 5: its red is now the window's key colour.
    choose(s, main, [gif_menu, (CHANGE_GIF, gif_lines())], window_items([1] * 5), 4)
    pick_file(s, gif)
    w5 = wait_for(lambda: window(s, 5).visible and window(s, 5), timeout=15, what="window 5 shown")
    left, top, _, _ = w5.rect
    time.sleep(0.5)
    shot = s.screenshot("no5")
    red_part, lime_part = rgb(s, shot, left + 20, top + 30), rgb(s, shot, left + 60, top + 30)
    check(not near(red_part, RED) and near(lime_part, LIME),
          f"window 5 keys out the red half with the stored colour ({red_part}, {lime_part})")
    check(gif_ini(s).get("ShowedCount") == "1", "the same file is not listed twice")

    # The GIF behind a copied link. A missing page and a page that is no GIF leave nothing behind.
    copy_path = [gif_menu, (COPY_GIF, gif_lines())]
    downloads = lambda: sorted(p.name for p in anifile.glob("*")) if anifile.exists() else []
    for link, message, what in ((site + "missing.gif", DOWNLOAD_FAILED, "a 404"),
                                (site + "page.html", NOT_GIF, "an HTML page")):
        s.probe("setclip", link)
        choose(s, main, copy_path, window_items([1] * 5), 1)
        expect_box(s, message, f"{what} gives its message")
        check(downloads() == [], f"{what} leaves no file in the AniFile folder ({downloads()})")
    s.probe("setclip", site + "a.gif")
    choose(s, main, copy_path, window_items([1] * 5), 1)
    w2 = wait_for(lambda: window(s, 2).visible and window(s, 2), timeout=15, what="window 2 shown")
    left, top, _, _ = w2.rect
    time.sleep(0.5)
    shot = s.screenshot("no2")
    check(near(rgb(s, shot, left + 20, top + 30), RED) and near(rgb(s, shot, left + 60, top + 30), LIME),
          "the downloaded GIF is drawn in window 2")
    check(downloads() == ["Copy.gif"], f"the download is kept as Copy.gif ({downloads()})")
    ini = wait_for(lambda: gif_ini(s).get("ShowedCount") == "2" and gif_ini(s), timeout=10, what="a second entry")
    check(ini.get("Showed1") == windows_path(anifile / "Copy.gif"), f"the download joins the history ({ini})")
    s.probe("setclip", site + "a.gif?again")
    choose(s, main, copy_path, window_items([1] * 5), 3)
    wait_for(lambda: downloads() == ["Copy.gif", "Copy1.gif"], timeout=15, what="the next download as Copy1.gif")
    wait_for(lambda: window(s, 4).visible, timeout=15, what="window 4 shown")
