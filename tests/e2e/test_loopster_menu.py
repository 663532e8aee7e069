"""The GIF windows' shared popup menu as a user meets it: a right press opens it beside the window with every
item, its enabled state and its check mark (compared on screen with a reference menu of the same items drawn
by the probe); "隠す" and "最前面に表示" report to Inkover (the probe listening as "設定-Inkover"); the copied
link is fetched from a loopback server into the AniFile folder as Copy.gif, then Copy1.gif, a link already
fetched is not fetched again and a 404 leaves no file; a topmost window under the pointer steps aside while a
menu is open and comes back after it; files dropped on a window from X (the XDND protocol, as a file manager
drops them, which Wine hands over as a drop from the Explorer) are taken only when their name ends in ".gif"
(exact case). Loopster runs from a copy of the install image, so its AniFile folder
is the test's own."""
import functools
import pathlib
import http.server
import shutil
import socket
import subprocess
import threading
import time
import urllib.parse

from harness import ENV, ID_OK, IMAGE, Session, background_probe, check, fail, wait_for, windows_path
from menu_reference import crop, differing_pixels

HERE = pathlib.Path(__file__).resolve().parent
RECEIVER = "設定-Inkover"
ONLY_GIF_DROPS = ("エクスプローラやデスクトップからのGIFファイルのドロップのみ受け入れます。\r\n"
                  "ブラウザなどで表示されているGIF画像のコピー方法はメニューの[使い方]を参照してください。")
DOWNLOAD_FAILED = "GIFファイルのダウンロードに失敗しました。"
# Position of "コピーされたリンク先アニメーションGIFを表示" for the arrow keys: separators are skipped.
COPIED_LINK_DOWNS = 5


def menu_lines(link_enabled, topmost):
    g = lambda enabled: "" if enabled else "g"
    return [
        ("", "隠す"),
        ("c" if topmost else "", "最前面に表示"),
        ("p", "透明色を変更"),
        ("", "背景を透明にする"),
        ("s", ""),
        (g(link_enabled), "コピーされたリンク先アニメーションGIFを表示"),
        ("g", "以前に表示したアニメーションGIFを表示/削除"),  # no shown-GIF history yet
        ("s", ""),
        ("g", "壁紙が変わったら関連付けられたアニメーションGIFを表示する"),  # no wallpaper set yet
        ("g", "壁紙と関連付けられたアニメーションGIFのみ表示する"),  # the option above is off
        ("", "壁紙と関連付けられたアニメーションGIFを表示するときは常に最前面にしない"),
        ("s", ""),
        ("", "現在の表示状態を表示中の壁紙と関連付ける"),
        ("", "現在の表示状態を表示中の壁紙と関連付けない"),
        ("s", ""),
        ("", "移動アニメーションをする"),
        ("", "現在の移動アニメーションの編集"),
        ("", "別の移動アニメーションを設定"),
        ("g", "移動アニメーション操作パネルを表示"),  # no moving animation runs
    ]


def send(s, text):
    s.probe("settext", "TLoopsterForm", text)


def notifications(out):
    return [line.split("\t", 3)[3].replace("\\\\", "\\") for line in out.read_bytes().decode("utf-8").splitlines()]




def open_menus(s):
    # (A menu window is shown a moment before it is sized.)
    return [w for w in s.find("#32768", visible=True) if w.rect[2] > w.rect[0] and w.rect[3] > w.rect[1]]


def centre(w):
    return (w.rect[0] + w.rect[2]) // 2, (w.rect[1] + w.rect[3]) // 2


def right_click(s, cls):
    w = s.find(cls, visible=True)[0]
    x, y = centre(w)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "3"], env=ENV, check=True)
    # A right click given just after the previous menu closed was once seen to open nothing under Wine: it is
    # given once more; a window that never opens its menu still fails.
    end = time.monotonic() + 6
    while time.monotonic() < end and not open_menus(s):
        time.sleep(0.2)
    if not open_menus(s):
        subprocess.run(["xdotool", "click", "3"], env=ENV, check=True)
    return wait_for(lambda: open_menus(s), what="popup menu")[0]


def keys(*names):
    for k in names:
        subprocess.run(["xdotool", "key", k], env=ENV, check=True)
        time.sleep(0.15)


def close_menu(s):
    keys("Escape")
    wait_for(lambda: not open_menus(s), what="menu closed")


def menu_matches(s, name, lines):
    """Opens window No2's menu, photographs it, and compares it with the probe's own menu of `lines` drawn at the
    same place. Returns the number of differing pixels."""
    menu = right_click(s, "TLoopsterForm2")
    time.sleep(0.5)
    shot = crop(s.screenshot(f"{name}-loopster"), menu.rect, s.dir / f"{name}-loopster-menu.png")
    close_menu(s)
    spec = s.dir / f"{name}.menu"
    spec.write_text("".join(f"{state}\t{text}\n" for state, text in lines), encoding="utf-8")
    ref, _ = background_probe(s, f"{name}-ref", "showmenu", menu.rect[0], menu.rect[1],
                              windows_path(spec), 4)
    other = wait_for(lambda: open_menus(s), what="reference menu")[0]
    time.sleep(0.5)
    if other.rect != menu.rect:
        fail(f"the reference menu has another size: {other.rect} against {menu.rect}")
    ref_shot = crop(s.screenshot(f"{name}-reference"), other.rect, s.dir / f"{name}-reference-menu.png")
    ref.wait(timeout=30)
    wait_for(lambda: not open_menus(s), what="reference menu closed")
    return differing_pixels(shot, ref_shot)


def make_gif(path, w, h):
    subprocess.run(["/usr/bin/convert", "-delay", "10", "-size", f"{w}x{h}", "xc:red", "xc:lime", "-loop", "0",
                    str(path)], check=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def drop(s, tool, cls, path):
    """Drops one file on the middle of a visible GIF window; true when Wine's drop target took it."""
    x, y = centre(s.find(cls, visible=True)[0])
    uri = "file://" + urllib.parse.quote(str(path))
    r = subprocess.run([str(tool), str(x), str(y), uri], env=ENV, capture_output=True, text=True, timeout=60)
    if r.returncode == 2:
        fail(f"the XDND drop did not complete: {r.stderr}")
    return r.returncode == 0


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


with Session("loopster_menu") as s:
    # Loopster keeps its downloads beside itself: run it from a copy of the image.
    image = s.dir / "image"
    shutil.copytree(IMAGE / "Data", image / "Data")
    anifile = image / "Data" / "AniFile"
    shutil.rmtree(anifile, ignore_errors=True)

    served = s.dir / "www"
    served.mkdir()
    make_gif(served / "cat.gif", 64, 48)
    port = free_port()
    handler = functools.partial(QuietHandler, directory=str(served))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    link = f"http://127.0.0.1:{port}/cat.gif"

    listener, heard = background_probe(s, "listener", "listen", RECEIVER, 400)
    s.wait_window(title=RECEIVER, visible=None)
    s.start(image / "Data" / "Loopster.exe")
    s.wait_window("TOperateMoveAnimeForm", visible=None)
    check(anifile.is_dir() and not any(anifile.iterdir()), "Loopster makes its empty AniFile folder beside itself")
    s.probe("setclip", "no link here")
    send(s, "Show2")
    no2 = s.wait_window("TLoopsterForm2")

    # The menu opens right of a window near the monitor's left edge, at the pointer's height.
    menu = right_click(s, "TLoopsterForm2")
    check(menu.rect[0] == no2.rect[2] and menu.rect[1] == centre(no2)[1],
          f"the menu opens at the window's right edge and the pointer's height: {menu.rect} beside {no2.rect}")
    close_menu(s)

    wrong = menu_matches(s, "plain", menu_lines(link_enabled=True, topmost=False))
    check(wrong > 0, f"the comparison sees an item's state: a reference with the copied-link item enabled differs "
                     f"by {wrong} pixels")
    same = menu_matches(s, "plain", menu_lines(link_enabled=False, topmost=False))
    check(same == 0, f"every item's text, order, separator, enabled state and check mark as expected without a "
                     f"link on the clipboard ({same} pixels differ)")

    # "最前面に表示" toggles the window's flag and tells Inkover.
    right_click(s, "TLoopsterForm2")
    keys("Down", "Down", "Return")
    wait_for(lambda: "TopMost=ON2" in notifications(heard), what="TopMost=ON2")
    check(True, "最前面に表示 sends TopMost=ON2")

    s.probe("setclip", link)
    same = menu_matches(s, "link", menu_lines(link_enabled=True, topmost=True))
    check(same == 0, f"with a link copied the copied-link item is enabled and 最前面に表示 is checked ({same} pixels "
                     f"differ)")

    # The copied link: Copy.gif, loaded at the GIF's size, reported with "DL".
    right_click(s, "TLoopsterForm2")
    keys(*["Down"] * COPIED_LINK_DOWNS, "Return")
    first = anifile / "Copy.gif"
    wait_for(lambda: any(n.startswith("DL") for n in notifications(heard)), what="DL notification")
    check(first.read_bytes() == (served / "cat.gif").read_bytes(), "the link's GIF lands whole as AniFile\\Copy.gif")
    dl = [n for n in notifications(heard) if n.startswith("DL")]
    check(len(dl) == 1 and dl[0].endswith("\\Data\\AniFile\\Copy.gif,2"), f"Inkover hears DL + file + ',2': {dl}")
    l, t, r, b = s.find("TLoopsterForm2")[0].rect
    check((r - l, b - t) == (64, 48), f"window No2 takes the downloaded GIF's size: {(r - l, b - t)}")

    # The same link again: the item is disabled and nothing is fetched.
    right_click(s, "TLoopsterForm2")
    keys(*["Down"] * COPIED_LINK_DOWNS, "Return")
    time.sleep(2)
    check(sorted(p.name for p in anifile.iterdir()) == ["Copy.gif"], "a link already fetched is not fetched again")

    # Another link text: the next name.
    s.probe("setclip", link + "?again")
    right_click(s, "TLoopsterForm2")
    keys(*["Down"] * COPIED_LINK_DOWNS, "Return")
    wait_for(lambda: len([n for n in notifications(heard) if n.startswith("DL")]) == 2, what="second DL")
    check(sorted(p.name for p in anifile.iterdir()) == ["Copy.gif", "Copy1.gif"], "the second download is Copy1.gif")

    # A 404: the message, and no file is left.
    s.probe("setclip", f"http://127.0.0.1:{port}/missing.gif")
    right_click(s, "TLoopsterForm2")
    keys(*["Down"] * COPIED_LINK_DOWNS, "Return")
    box, text = s.wait_message_box("Inkover")
    check(text == DOWNLOAD_FAILED, f"a 404 says the download failed: {text!r}")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="message closed")
    check(sorted(p.name for p in anifile.iterdir()) == ["Copy.gif", "Copy1.gif"], "a 404 leaves no file behind")
    check(len([n for n in notifications(heard) if n.startswith("DL")]) == 2, "and sends no DL")

    # A topmost window under the pointer steps aside while a menu is open, and comes back after it.
    send(s, "TopMostON5")
    send(s, "Show5")
    no5 = s.wait_window("TLoopsterForm5")
    menu = right_click(s, "TLoopsterForm2")
    x, y = no5.rect[2] - 10, no5.rect[1] + 10
    check(not (menu.rect[0] <= x < menu.rect[2] and menu.rect[1] <= y < menu.rect[3]), "the spot on No5 is off the menu")
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=ENV, check=True)
    wait_for(lambda: not s.find("TLoopsterForm5", visible=True), timeout=5, what="No5 stepping aside")
    check(True, "topmost No5 under the pointer is hidden while No2's menu is open")
    check(s.find("TLoopsterForm2", visible=True), "the window whose menu is open stays")
    close_menu(s)
    wait_for(lambda: s.find("TLoopsterForm5", visible=True), timeout=5, what="No5 back")
    check(True, "No5 comes back when the menu has closed")

    # Inkover's menu: reported by "PopupMenuShow"; the window stays aside until the 10 s have passed.
    send(s, "PopupMenuShow")
    reported = time.monotonic()
    wait_for(lambda: not s.find("TLoopsterForm5", visible=True), timeout=5, what="No5 stepping aside for Inkover")
    time.sleep(max(0.0, reported + 7 - time.monotonic()))
    check(not s.find("TLoopsterForm5", visible=True), "No5 stays aside while Inkover's menu may be open")
    wait_for(lambda: s.find("TLoopsterForm5", visible=True), timeout=10, what="No5 back after 10 s")
    check(time.monotonic() - reported >= 9.5, "No5 comes back once the 10 s have passed")

    # Far from the monitor's left edge the menu opens 450 pixels left of the window, and the window whose own
    # menu is open does not step aside although it is topmost and under the pointer.
    menu = right_click(s, "TLoopsterForm5")
    check(menu.rect[0] == no5.rect[0] - 450, f"No5's menu opens 450 pixels left of it: {menu.rect} for {no5.rect}")
    time.sleep(1)
    check(s.find("TLoopsterForm5", visible=True), "No5 stays while its own menu is open")
    close_menu(s)
    subprocess.run(["xdotool", "mousemove", "1900", "1060"], env=ENV, check=True)

    # Drops: anything whose name does not end in ".gif" (exact case) is refused with the message and changes
    # nothing; a GIF is loaded at its size and reported as file + "," + n.
    tool = s.dir / "xdnd_drop"
    subprocess.run(["cc", "-O1", "-o", str(tool), str(HERE / "xdnd_drop.c"), "-lX11"], check=True)
    make_gif(s.dir / "upper.GIF", 30, 20)
    (s.dir / "picture.png").write_bytes((served / "cat.gif").read_bytes())
    before = s.find("TLoopsterForm2")[0].rect
    heard_before = notifications(heard)
    for name in ["upper.GIF", "picture.png"]:
        check(drop(s, tool, "TLoopsterForm2", s.dir / name), f"the window takes the drop of {name} from X")
        box, text = s.wait_message_box("Inkover")
        check(text == ONLY_GIF_DROPS, f"a dropped {name} is refused with the drop message")
        s.press(box, ID_OK)
        wait_for(lambda: not s.message_boxes("Inkover"), what="message closed")
    check(s.find("TLoopsterForm2")[0].rect == before and notifications(heard) == heard_before,
          "refused drops leave the window as it was and tell Inkover nothing")
    dropped = s.dir / "ドロップ 猫.gif"
    make_gif(dropped, 50, 36)
    check(drop(s, tool, "TLoopsterForm2", dropped), "the window takes the drop of a GIF")
    expected = windows_path(dropped) + ",2"
    wait_for(lambda: expected in notifications(heard), what=f"notification {expected}")
    l, t, r, b = s.find("TLoopsterForm2")[0].rect
    check((r - l, b - t) == (50, 36), f"the dropped GIF with a Japanese name is loaded at its size, and Inkover "
                                      f"hears file + ',2': {expected}")

    # "隠す" hides the window and tells Inkover.
    right_click(s, "TLoopsterForm2")
    keys("Down", "Return")
    wait_for(lambda: not s.find("TLoopsterForm2", visible=True), what="No2 hidden")
    wait_for(lambda: "Hide2" in notifications(heard), what="Hide2")
    check(True, "隠す hides window No2 and sends Hide2")
    server.shutdown()
