"""The notification-area icon comes back when the shell loses it and announces itself again with
"TaskbarCreated" (as after an Explorer restart)."""
import time

from harness import Session, check, wait_for
from memo_helpers import start_inkover, write_config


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
    s.probe("traydel", main.hwnd, 1)
    time.sleep(1.0)
    check(not s.find("__winex11_standalone_tray", visible=True) or tray_coloured(s, "tray_lost") < 0.01,
          "the shell has lost the icon")
    s.probe("broadcast", "TaskbarCreated")
    wait_for(lambda: s.find("__winex11_standalone_tray", visible=True) and tray_coloured(s, "tray_back") > 0.01,
             timeout=15, what="the icon to come back")
    check(True, "after \"TaskbarCreated\" the icon is back")
