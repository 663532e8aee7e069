"""What Inkover does with Loopster's notifications (WM_COPYDATA to "設定-Inkover"): the show and
topmost items follow them, the all item keeps its rule, and out-of-range window numbers change nothing.
The items' states are what Inkover writes at exit."""
from harness import Session, check, wait_for
from memo_helpers import start_inkover, write_config, xdo

WM_TRAY, WM_RBUTTONDOWN = 0x0401, 0x0204
SHOWN = "".join(f"Show{n}=1\r\n" for n in range(6))


def notify(s, text):
    s.probe("copydata", "設定-Inkover", 0, text)


with Session("loopster_notifications") as s:
    write_config(s, "[GIFAni]\r\n" + SHOWN)
    main = start_inkover(s)
    for text in ("Hide3", "Hide9", "TopMost2", "TopMost7", "Hide"):
        notify(s, text)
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
