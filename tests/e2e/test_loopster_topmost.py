"""Loopster alone, driven over its command channel: a GIF window whose topmost flag is on is topmost each time it
is shown, without Inkover re-ordering it afterwards. Window No1, the only one with a taskbar button, is checked
against No3 through the same sequence: the first show, a show after a file command and one after "Hide"."""
import subprocess

from harness import IMAGE, Session, check, windows_path

WS_EX_TOPMOST = 0x8
GIF_CLASSES = {1: "TLoopsterForm", 3: "TLoopsterForm3"}


def send(s, text):
    s.probe("settext", "TLoopsterForm", text)


def topmost_when_shown(s, n):
    w = s.find(GIF_CLASSES[n], visible=True)
    return bool(w) and bool(w[0].exstyle & WS_EX_TOPMOST)


with Session("loopster_topmost") as s:
    gif = s.dir / "lime.gif"
    subprocess.run(["/usr/bin/convert", "-size", "40x30", "xc:lime", str(gif)], check=True)
    s.start(IMAGE / "Data" / "Loopster.exe")
    s.wait_window("TOperateMoveAnimeForm", visible=None)
    for n in (1, 3):
        send(s, f"TopMostON{n}")
        send(s, f"Show{n}")
        check(topmost_when_shown(s, n), f"No{n} is topmost at its first show after TopMostON{n}")
        send(s, f"Hide{n}")
        send(s, f"{windows_path(gif)},16711680,{n}")
        check(topmost_when_shown(s, n), f"No{n} is topmost when a file command shows it")
        send(s, f"Hide{n}")
        send(s, f"Show{n}")
        check(topmost_when_shown(s, n), f"No{n} is topmost when shown again after Hide{n}")
        send(s, f"Hide{n}")
