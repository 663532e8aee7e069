"""The notification-area icon: its right-click opens the main menu where the user clicked when there is no
taskbar to open it beside (Wine's own tray), and the icon comes back when the shell loses it and announces
itself again with "TaskbarCreated" (as after an Explorer restart)."""
import time
from types import SimpleNamespace

from harness import Session, check, wait_for
from memo_helpers import MAIN_MENU_GROUPS, menu_rows, start_inkover, write_config, xdo


def tray_coloured(s, name):
    tray = s.wait_window("__winex11_standalone_tray", visible=None)
    shot = s.screenshot(name)
    return s.saturated_fraction(shot, (tray.rect[0], tray.rect[1] + 20, tray.rect[0] + 40, tray.rect[3]))


with Session("tray_icon") as s:
    write_config(s)
    main = start_inkover(s)
    s.wait_window("__winex11_standalone_tray", visible=True)
    time.sleep(1.0)
    check(tray_coloured(s, "tray_start") > 0.01, "the icon shows in the notification area")

    # A right click on the icon, in a tray window of its own with no taskbar: the menu opens at the pointer.
    tray = s.find("__winex11_standalone_tray", visible=True)[0]
    x, y = tray.rect[0] + 12, (tray.rect[1] + 22 + tray.rect[3]) // 2
    check(not [w for w in s.find("Shell_TrayWnd") if w.visible], "there is no visible taskbar")
    xdo("mousemove", x, y, "click", 3)
    menu = s.wait_window("#32768", visible=True, timeout=10)
    time.sleep(0.4)
    check((menu.rect[0], menu.rect[1]) == (x, y), f"the main menu opens at the pointer {(x, y)} ({menu.rect})")
    # On the screen Wine keeps its tray window above the menu, over the menu's first item: the items below
    # the tray window show.
    below = SimpleNamespace(rect=(menu.rect[0], max(menu.rect[1], tray.rect[3]), menu.rect[2], menu.rect[3]))
    rows = menu_rows(s, below, "tray_menu")
    check(len(rows) >= sum(MAIN_MENU_GROUPS) - 1,
          f"the menu's items show on the screen below the pointer ({len(rows)} item rows)")
    xdo("mousemove", 1500, 900, "click", 1)  # a click elsewhere closes the menu
    wait_for(lambda: not s.find("#32768", visible=True), what="the menu to close")

    s.probe("traydel", main.hwnd, 1)
    time.sleep(1.0)
    check(not s.find("__winex11_standalone_tray", visible=True) or tray_coloured(s, "tray_lost") < 0.01,
          "the shell has lost the icon")
    s.probe("broadcast", "TaskbarCreated")
    wait_for(lambda: s.find("__winex11_standalone_tray", visible=True) and tray_coloured(s, "tray_back") > 0.01,
             timeout=15, what="the icon to come back")
    check(True, "after \"TaskbarCreated\" the icon is back")
