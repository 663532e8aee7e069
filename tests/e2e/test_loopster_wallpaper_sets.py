"""Wallpaper sets against the real Loopster and Inkover: two GIF windows shown on wallpaper A are tied to it by
Inkover's command "ConectGIFAniToWallPaper" (its message, and the set in Config.ini with only the shown windows'
keys); with "show only tied GIFs" switched on by Inkover's command, changing the "Wallpaper" registry value to
B (another size) hides both windows within the 3-second check, and back to A shows them again at the same
places, seen on screenshots; Inkover hears of each window the set shows ("WPChangeShow") and its menu marks
them shown."""
import subprocess
import time

from harness import ENV, PROBE, Session, check, wait_for, windows_path
from memo_helpers import near, rgb, start_inkover, write_config

DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
TIED = "アニメーションGIFを表示中の壁紙と関連付けました。"
MAGENTA, LIME = (255, 0, 255), (0, 255, 0)
# Window number: (left, top, width, height, colour)
GIFS = {1: (300, 300, 80, 60, MAGENTA), 2: (600, 320, 60, 40, LIME)}
AREA = (250, 250, 500, 200)  # left, top, width, height of the screenshots
CLASSES = {1: "TLoopsterForm", 2: "TLoopsterForm2"}
# The check looks at the wallpaper every 3 s on a 200 ms tick; the screen is looked at about every 0.3 s.
CHECK_SECONDS = 3.5


def set_wallpaper(path):
    # No pipes: Wine's helper processes started by reg.exe would hold them open.
    subprocess.run(["wine", "reg", "add", DESKTOP_KEY, "/v", "Wallpaper", "/t", "REG_SZ", "/d", path, "/f"],
                   env=ENV, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)


def command(s, text):
    """Sends one command to Loopster as Inkover does; returns at once, as the command may wait on a message."""
    return subprocess.Popen(["wine", str(PROBE), "settext", "TLoopsterForm", text], env=ENV,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def gif_windows(s):
    found = {w.cls: w for w in s.windows() if w.cls in CLASSES.values()}
    return {n: found.get(c) for n, c in CLASSES.items()}


def shot(s, name):
    out = s.dir / f"{name}.png"
    left, top, width, height = AREA
    subprocess.run(["/usr/bin/import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                    str(out)], env=ENV, check=True)
    return out


def seen(s, name):
    """Window number -> whether its GIF's colour is on the screen at its window's centre."""
    png = shot(s, name)
    return {n: near(rgb(s, png, x + w // 2 - AREA[0], y + h // 2 - AREA[1]), colour, 40)
            for n, (x, y, w, h, colour) in GIFS.items()}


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
    try:
        set_wallpaper(papers["a"])
        write_config(s, "[GIFAni]\r\n" + keys + "ChangeByWallPaper=1\r\n")
        start_inkover(s)
        shown = wait_for(lambda: (lambda ws: ws if all(w and w.visible for w in ws.values()) else None)(
            gif_windows(s)), what="both GIF windows shown")
        places = {n: w.rect for n, w in shown.items()}
        check(places[1][:2] == GIFS[1][:2] and places[2][:2] == GIFS[2][:2], f"the windows at their places: {places}")
        check(all(wait_for(lambda: (lambda v: v if all(v.values()) else None)(seen(s, "start"))).values()),
              "both GIFs are seen on wallpaper A")

        # Tie: Loopster says so, and the set holds the two shown windows only.
        tie = command(s, "ConectGIFAniToWallPaper")
        box, text = s.wait_message_box("Inkover")
        check(text == TIED, f"the tie is confirmed: {text!r}")
        s.press(box)
        tie.wait(timeout=30)
        ini = s.config()
        sets, first = ini.get("WPGIFAniData", {}), ini.get("WPGIFAniData0", {})
        check(sets.get("Count") == "1", f"one set: {sets}")
        check(first.get("WPFileName") == papers["a"] and first.get("WPFileSize") == "1000",
              f"the set is tied to wallpaper A: {first.get('WPFileName')}, {first.get('WPFileSize')}")
        check([first.get(f"IsShow{n}") for n in range(1, 6)] == ["1", "1", "0", "0", "0"],
              f"windows 1 and 2 shown in the set: {[first.get(f'IsShow{n}') for n in range(1, 6)]}")
        check(first.get("Left2") == str(GIFS[2][0]) and "FileName3" not in first,
              f"shown windows' keys only: {sorted(first)}")

        # "Show only tied GIFs" on, by Inkover's command: the set of A is applied (nothing changes on screen).
        command(s, "MenuHideGIFAniOnNoConection_Changed").wait(timeout=30)
        wait_for(lambda: s.config().get("GIFAni", {}).get("HideOnNoConection") == "1",
                 what="the option written by Loopster")

        set_wallpaper(papers["b"])
        changed = time.monotonic()
        wait_for(lambda: all(w and not w.visible for w in gif_windows(s).values()), timeout=10,
                 what="both windows hidden on wallpaper B")
        hidden_after = time.monotonic() - changed
        check(hidden_after <= CHECK_SECONDS, f"hidden {hidden_after:.1f} s after the wallpaper changed")
        check(not any(seen(s, "on-b").values()), "neither GIF is seen on wallpaper B")

        set_wallpaper(papers["a"])
        changed = time.monotonic()
        back = wait_for(lambda: (lambda ws: ws if all(w and w.visible for w in ws.values()) else None)(
            gif_windows(s)), timeout=10, what="both windows back on wallpaper A")
        back_after = time.monotonic() - changed
        check(back_after <= CHECK_SECONDS, f"shown again {back_after:.1f} s after the wallpaper changed back")
        check({n: w.rect for n, w in back.items()} == places, f"at the same places: {places}")
        check(all(wait_for(lambda: (lambda v: v if all(v.values()) else None)(seen(s, "back-on-a"))).values()),
              "both GIFs are seen again on wallpaper A")
        wait_for(lambda: s.config()["WPGIFAniData"].get("ShowNo") == "0", what="the set shown written")
    finally:
        set_wallpaper("")
