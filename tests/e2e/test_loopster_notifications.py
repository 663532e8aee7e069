"""What Inkover does with Loopster's notifications (WM_COPYDATA to "設定-Inkover"): the show and
topmost items follow them on the menu, the all item keeps its rule, and out-of-range window numbers change
nothing. The items' states are what Inkover writes at exit."""
import subprocess

from harness import Session, check, wait_for, windows_path
from memo_helpers import start_inkover, write_config, xdo
from menu_reference import (GIF_SHOW, GIF_TOPMOST, GIFANI, WM_RBUTTONDOWN, WM_TRAY, expect_menu, gif_lines,
                            submenu_matches, top_lines, window_items)

SHOWN = "".join(f"Show{n}=1\r\n" for n in range(6))


def notify(s, text):
    s.probe("copydata", "設定-Inkover", 0, text)


with Session("loopster_notifications") as s:
    # Every window has a file that exists: a show item whose file is gone is unchecked at start.
    gif = s.dir / "a.gif"
    subprocess.run(["/usr/bin/convert", "-size", "40x30", "xc:lime", str(gif)], check=True)
    files = "".join(f"FileName{n}={windows_path(gif)}\r\n" for n in range(1, 6))
    write_config(s, "[GIFAni]\r\n" + SHOWN + files)
    main = start_inkover(s)
    for text in ("Hide3", "Hide9", "TopMost2", "TopMost7", "Hide", "MenuNoTopMostOnConection_Changed"):
        notify(s, text)
    wait_for(lambda: s.config().get("GIFAni", {}).get("NoTopMostOnConection") == "1", timeout=10,
             what="the option Loopster changed written at once")
    # Every window shows: the wallpaper-link items are offered; the option Loopster changed is checked.
    lines = [("c" if "常に最前面にしない" in text else "" if "現在の表示状態" in text else state, text)
             for state, text in gif_lines()]
    expect_menu(submenu_matches(s, main, "gifani", [(GIFANI, top_lines())], lines),
                "the animated-GIF submenu shows the option Loopster changed checked")
    to = lambda item: [(GIFANI, top_lines()), (item, gif_lines())]
    expect_menu(submenu_matches(s, main, "show", to(GIF_SHOW), window_items([0, 1, 1, 0, 1, 1])),
                "the show items on the menu: No3 and the all item unchecked, the others still checked")
    expect_menu(submenu_matches(s, main, "topmost", to(GIF_TOPMOST), window_items([0, 0, 1, 0, 0, 0])),
                "the topmost items on the menu: No2 checked")
    s.probe("post", main.hwnd, WM_TRAY, 0, WM_RBUTTONDOWN)
    menu = s.wait_window("#32768", visible=True, timeout=15)
    xdo("mousemove", menu.rect[0] + 30, menu.rect[3] - 12, "click", 1)
    wait_for(lambda: not s.find("TInkoverMainForm", visible=None), timeout=30, what="Inkover to end")
    gif = s.config()["GIFAni"]
    shown = [gif.get(f"Show{n}") for n in range(6)]
    check(shown == ["0", "1", "1", "0", "1", "1"],
          f"\"Hide3\" unchecks No3 and the all item; \"Hide9\" and \"Hide\" without a number change nothing ({shown})")
    top = [gif.get(f"TopMost{n}") for n in range(6)]
    check(top[2] == "1" and top[1] == "0" and top[3] == "0",
          f"\"TopMost2\" turns the topmost item No2 on; \"TopMost7\" changes nothing ({top})")
