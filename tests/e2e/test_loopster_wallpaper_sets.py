"""Wallpaper sets against the real Loopster and Inkover: three GIF windows shown on wallpaper A (the third one's
GIF moving on the stage) are tied to it by the control panel's button "現在の表示状態を表示中の壁紙と関連付ける"
(Loopster's message, and the set in Config.ini with only the shown windows' keys, the moving one with its
window's place from before it moved); with "show only tied GIFs" switched on from Inkover's menu (written by
Loopster), changing the "Wallpaper" registry value to B (another size) hides everything within the 3-second
check, and back to A shows the two windows again at the places they were tied at (one was moved since),
seen on screenshots, and the third GIF moves again; Inkover's show items follow the set ("Hide0", then
"WPChangeShow" for each window). The panel's other button unties: its message, and no set is left."""
import subprocess
import time

from harness import ENV, Session, check, wait_for, windows_path
from memo_helpers import near, rgb, start_inkover, write_config, xdo
from move_anime_helpers import band_shot
from menu_reference import (GIFANI, WM_RBUTTONDOWN, WM_TRAY, gif_lines, item_centres, menus, open_main_menu,
                            point_to_submenu, top_lines)

DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
TIED = "アニメーションGIFを表示中の壁紙と関連付けました。"
UNTIED = "アニメーションGIFと表示中の壁紙の関連付けをなくしました。"
HIDE_ON_NO_CONECTION = "壁紙と関連付けられたアニメーションGIFのみ表示する"
CONECT = "現在の表示状態を表示中の壁紙と関連付ける"
NOT_CONECT = "現在の表示状態を表示中の壁紙と関連付けない"
MAGENTA, LIME = (255, 0, 255), (0, 255, 0)
# Window number: (left, top, width, height, colour)
GIFS = {1: (300, 300, 80, 60, MAGENTA), 2: (600, 320, 60, 40, LIME)}
AREA = (250, 250, 500, 200)  # left, top, width, height of the screenshots
CLASSES = {1: "TLoopsterForm", 2: "TLoopsterForm2"}
# Window 3 moves right by 40 a tick and bounces in its range, below the other two.
MOVER = (300, 600, 60, 40)
RANGE = (250, 550, 950, 750)  # left, top, right, bottom
YELLOW = "#FFFF00"
# The check looks at the wallpaper every 3 s on a 200 ms tick; the screen is looked at about every 0.3 s.
CHECK_SECONDS = 3.5


def set_wallpaper(path):
    # No pipes: Wine's helper processes started by reg.exe would hold them open.
    subprocess.run(["wine", "reg", "add", DESKTOP_KEY, "/v", "Wallpaper", "/t", "REG_SZ", "/d", path, "/f"],
                   env=ENV, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)


def choose_gif_item(s, main, text):
    """Clicks the item `text` of the main menu's "アニメーションGIF" submenu."""
    menu = open_main_menu(s, main)
    x, y = item_centres(s, "top", menu, top_lines())[GIFANI]
    sub = point_to_submenu(s, menu, x, y, {menu.hwnd})
    time.sleep(0.5)
    items = [t for state, t in gif_lines() if "s" not in state]
    x, y = item_centres(s, "gifani", sub, gif_lines())[items.index(text)]
    xdo("mousemove", sub.rect[0] + 20, y, "mousemove", x, y, "click", 1)
    wait_for(lambda: not menus(s), what="the menus to close")


def click_button(s, hwnd):
    left, top, right, bottom = (int(v) for v in s.probe("rect", hwnd).split())
    xdo("mousemove", (left + right) // 2, (top + bottom) // 2, "click", "1")


def panel_at_pointer(s):
    """The control panel hides itself while the pointer is elsewhere: the pointer over its place keeps it shown
    or brings it back."""
    panel = s.wait_window("TOperateMoveAnimeForm", visible=None)
    xdo("mousemove", (panel.rect[0] + panel.rect[2]) // 2, panel.rect[1] + 40)
    return s.wait_window("TOperateMoveAnimeForm")


def gif_windows(s):
    found = {w.cls: w for w in s.windows() if w.cls in CLASSES.values()}
    return {n: found.get(c) for n, c in CLASSES.items()}


def shot(s, name):
    return band_shot(s, name, AREA)


def seen(s, name):
    """Window number -> whether its GIF's colour is on the screen at its window's centre."""
    png = shot(s, name)
    return {n: near(rgb(s, png, x + w // 2 - AREA[0], y + h // 2 - AREA[1]), colour, 40)
            for n, (x, y, w, h, colour) in GIFS.items()}


def mover_left(s, name):
    """The left edge of the yellow GIF in the range, or None when it is not seen."""
    left, top, right, bottom = RANGE
    out = band_shot(s, name, (left, top, right - left, bottom - top))
    r = subprocess.run(["/usr/bin/convert", str(out), "-fill", "black", "+opaque", YELLOW, "-fill", "white",
                        "-opaque", YELLOW, "-format", "%@", "info:-"], capture_output=True, text=True, check=True)
    size, x = r.stdout.strip().split("+")[:2]
    return left + int(x) if int(size.split("x")[0]) > 1 else None


def stage_and_mover(s):
    ws = {w.cls: w for w in s.windows() if w.cls in ("TLoopsterFullScreenForm", "TLoopsterForm3")}
    return ws.get("TLoopsterFullScreenForm"), ws.get("TLoopsterForm3")


def moving(s):
    stage, window = stage_and_mover(s)
    return stage and stage.visible and window and not window.visible


def travels(s, name):
    """Whether the yellow GIF is seen at two different places on screenshots taken one after another."""
    lefts = set()
    for i in range(12):
        x = mover_left(s, f"{name}-{i}")
        if x is not None:
            lefts.add(x)
        if len(lefts) > 1:
            return True
    return False


def make_gif(path, w, h, colour):
    subprocess.run(["/usr/bin/convert", "-size", f"{w}x{h}", f"xc:rgb{colour}", str(path)], check=True)


with Session("loopster_wallpaper_sets") as s:
    papers = {}
    for name, size in (("a", 1000), ("b", 2000)):
        p = s.dir / f"wall_{name}.jpg"
        p.write_bytes(b"\x5a" * size)
        papers[name] = windows_path(p)
    keys = ""
    for n, (x, y, w, h, colour) in GIFS.items():
        gif = s.dir / f"gif{n}.gif"
        make_gif(gif, w, h, colour)
        keys += (f"Left{n}={x}\r\nTop{n}={y}\r\nWidth{n}={w}\r\nHeight{n}={h}\r\nFileName{n}={windows_path(gif)}\r\n"
                 f"Show{n}=1\r\n")
    mover = s.dir / "gif3.gif"
    make_gif(mover, MOVER[2], MOVER[3], (255, 255, 0))
    keys += (f"Left3={MOVER[0]}\r\nTop3={MOVER[1]}\r\nWidth3={MOVER[2]}\r\nHeight3={MOVER[3]}\r\n"
             f"FileName3={windows_path(mover)}\r\nShow3=1\r\nIsMove3=1\r\n")
    pattern = (f"[MoveAnimeData]\r\nCount=1\r\n[MoveAnimeData0]\r\nFileName={windows_path(mover)}\r\ndx0=40\r\n"
               f"ToEdgeModeX0=2\r\nIsMoveRect0=1\r\nMoveRect_Left0={RANGE[0]}\r\nMoveRect_Top0={RANGE[1]}\r\n"
               f"MoveRect_Right0={RANGE[2]}\r\nMoveRect_Bottom0={RANGE[3]}\r\n")
    try:
        set_wallpaper(papers["a"])
        write_config(s, "[GIFAni]\r\n" + keys + "ChangeByWallPaper=1\r\n" + pattern)
        main = start_inkover(s)
        shown = wait_for(lambda: (lambda ws: ws if all(w and w.visible for w in ws.values()) else None)(
            gif_windows(s)), what="both GIF windows shown")
        places = {n: w.rect for n, w in shown.items()}
        check(places[1][:2] == GIFS[1][:2] and places[2][:2] == GIFS[2][:2], f"the windows at their places: {places}")
        check(all(wait_for(lambda: (lambda v: v if all(v.values()) else None)(seen(s, "start"))).values()),
              "both GIFs are seen on wallpaper A")
        wait_for(lambda: moving(s), what="window 3's GIF moving on the stage")
        check(travels(s, "moving-at-start"), "window 3's GIF travels on wallpaper A")

        # Tie: Loopster says so, and the set holds the two shown windows only.
        # Tied from the control panel, which came with the moving GIF.
        panel = panel_at_pointer(s)
        buttons = {t[3]: int(t[0]) for t in (line.split("\t") for line in s.probe("children", panel.hwnd).splitlines())
                   if len(t) >= 4}
        click_button(s, buttons[CONECT])
        box, text = s.wait_message_box("Inkover")
        check(text == TIED, f"the tie is confirmed: {text!r}")
        s.press(box)
        wait_for(lambda: not s.message_boxes("Inkover"), what="the message closed")
        ini = s.config()
        sets, first = ini.get("WPGIFAniData", {}), ini.get("WPGIFAniData0", {})
        check(sets.get("Count") == "1", f"one set: {sets}")
        check(first.get("WPFileName") == papers["a"] and first.get("WPFileSize") == "1000",
              f"the set is tied to wallpaper A: {first.get('WPFileName')}, {first.get('WPFileSize')}")
        check([first.get(f"IsShow{n}") for n in range(1, 6)] == ["1", "1", "1", "0", "0"],
              f"windows 1 to 3 shown in the set: {[first.get(f'IsShow{n}') for n in range(1, 6)]}")
        check([first.get(f"IsMoveAnime{n}") for n in range(1, 4)] == ["0", "0", "1"],
              f"window 3 moving in the set: {[first.get(f'IsMoveAnime{n}') for n in range(1, 4)]}")
        check((first.get("Left3"), first.get("Top3")) == (str(MOVER[0]), str(MOVER[1])),
              f"the moving GIF's window place from before it moved: {first.get('Left3')}, {first.get('Top3')}")
        check(first.get("Left2") == str(GIFS[2][0]) and "FileName4" not in first,
              f"shown windows' keys only: {sorted(first)}")

        # "Show only tied GIFs" on, from Inkover's menu: the set of A is applied (nothing changes on screen).
        choose_gif_item(s, main, HIDE_ON_NO_CONECTION)
        wait_for(lambda: s.config().get("GIFAni", {}).get("HideOnNoConection") == "1",
                 what="the option written by Loopster")
        # Window 1 goes elsewhere after the tie: the set puts it back where it was tied.
        s.probe("move", shown[1].hwnd, 900, 300)
        wait_for(lambda: gif_windows(s)[1].rect[:2] == (900, 300), what="window 1 moved away")

        set_wallpaper(papers["b"])
        changed = time.monotonic()
        wait_for(lambda: all(w and not w.visible for w in gif_windows(s).values()), timeout=10,
                 what="both windows hidden on wallpaper B")
        hidden_after = time.monotonic() - changed
        check(hidden_after <= CHECK_SECONDS, f"hidden {hidden_after:.1f} s after the wallpaper changed")
        check(not any(seen(s, "on-b").values()), "neither GIF is seen on wallpaper B")
        stage, window = wait_for(lambda: (lambda st, w: (st, w) if not st.visible else None)(*stage_and_mover(s)),
                                 what="the stage closed on wallpaper B")
        check(not window.visible and mover_left(s, "mover-on-b") is None, "window 3's GIF is gone on wallpaper B")

        set_wallpaper(papers["a"])
        changed = time.monotonic()
        back = wait_for(lambda: (lambda ws: ws if all(w and w.visible for w in ws.values()) else None)(
            gif_windows(s)), timeout=10, what="both windows back on wallpaper A")
        back_after = time.monotonic() - changed
        check(back_after <= CHECK_SECONDS, f"shown again {back_after:.1f} s after the wallpaper changed back")
        got = {n: w.rect for n, w in back.items()}
        check(got == places, f"back at the places they were tied at: {got} (tied at {places})")
        check(all(wait_for(lambda: (lambda v: v if all(v.values()) else None)(seen(s, "back-on-a"))).values()),
              "both GIFs are seen again on wallpaper A")
        wait_for(lambda: moving(s), what="window 3's GIF moving on the stage again")
        check(travels(s, "moving-again"), "window 3's GIF travels again on wallpaper A")
        wait_for(lambda: s.config()["WPGIFAniData"].get("ShowNo") == "0", what="the set shown written")

        # Untied by the panel's other button; the panel is back with the moving GIF.
        panel_at_pointer(s)
        click_button(s, buttons[NOT_CONECT])
        box, text = s.wait_message_box("Inkover")
        check(text == UNTIED, f"the untie is confirmed: {text!r}")
        s.press(box)
        wait_for(lambda: s.config()["WPGIFAniData"].get("Count") == "0", what="no set left in Config.ini")

        # Inkover followed the set: all hidden on B ("Hide0"), then each GIF of the set shown again on A
        # ("WPChangeShow"); its show items, written at its exit, say so.
        s.probe("post", main.hwnd, WM_TRAY, 0, WM_RBUTTONDOWN)
        menu = s.wait_window("#32768", visible=True, timeout=15)
        xdo("mousemove", menu.rect[0] + 30, menu.rect[3] - 12, "click", 1)
        wait_for(lambda: not s.find("TInkoverMainForm", visible=None), timeout=30, what="Inkover to end")
        items = [s.config()["GIFAni"].get(f"Show{n}") for n in range(6)]
        check(items == ["0", "1", "1", "1", "0", "0"], f"Inkover's show items: No1 to No3 shown again ({items})")
    finally:
        set_wallpaper("")
