"""Loopster's command channel driven the way Inkover drives it: commands as WM_SETTEXT to the receiver edit,
their effects seen in the window tree and in Config.ini at shutdown, and the notifications that come back
as WM_COPYDATA to a window titled "設定-Inkover" (the probe listening in Inkover's place)."""
import subprocess
import time

from harness import ENV, ID_OK, IMAGE, Session, background_probe, check, fail, wait_for, windows_path

RECEIVER = "設定-Inkover"
NOT_FOUND = "Inkoverが見つかりません。"
GIF_CLASSES = {1: "TLoopsterForm", 2: "TLoopsterForm2", 3: "TLoopsterForm3", 4: "TLoopsterForm4",
               5: "TLoopsterForm5"}




def notifications(out):
    """(dwData, cbData, wParam, text) of every WM_COPYDATA the listener printed."""
    rows = []
    for line in out.read_bytes().decode("utf-8").splitlines():
        d, cb, wp, text = line.split("\t", 3)
        rows.append((int(d), int(cb), int(wp), text.replace("\\t", "\t").replace("\\\\", "\\")))
    return rows


def send(s, text):
    s.probe("settext", "TLoopsterForm", text)


def shown(s):
    """The numbers of the GIF windows that are visible now."""
    vis = {w.cls for w in s.windows() if w.visible}
    return {n for n, cls in GIF_CLASSES.items() if cls in vis}


def alive(s, loopster):
    # A WM_NULL answered within the probe's time-out: Loopster's thread runs and is not stuck.
    return loopster.poll() is None and s.probe("message", main_hwnd(s), 0, 0, 0).strip() == "0"


def main_hwnd(s):
    return s.find("TLoopsterForm", visible=None)[0].hwnd


with Session("loopster_channel") as s:
    loopster = s.start(IMAGE / "Data" / "Loopster.exe")
    s.wait_window("TOperateMoveAnimeForm", visible=None)
    check(shown(s) == set(), "no GIF window is shown on a first start without settings")

    # Show and Hide with their window numbers; numbers outside 1..5 or missing change nothing.
    send(s, "Show3")
    wait_for(lambda: shown(s) == {3}, what="window 3 shown")
    check(True, "Show3 shows window No3 (no file yet: its built-in picture)")
    for text in ["Show0", "Show6", "Show", "Show3あ", "Hide", "Hide0", "Hide7", "Hide3x"]:
        send(s, text)
    check(shown(s) == {3}, "Show/Hide without a window number 1..5 change nothing")
    send(s, "Hide3")
    check(shown(s) == set(), "Hide3 hides window No3")
    # The same text twice in a row runs twice: between the two, the window is hidden or shown behind
    # Loopster's back, so only the second run can bring it back to what the command says.
    no3 = s.find(GIF_CLASSES[3], visible=None)[0].hwnd
    for text, flip, want in (("Show3", 0, {3}), ("Hide3", 4, set())):  # SW_HIDE, SW_SHOWNOACTIVATE
        send(s, text)
        check(shown(s) == want, f"{text} once: {sorted(want)} shown")
        s.probe("show", no3, flip)
        check(shown(s) != want, f"window No3 flipped from outside after {text}")
        send(s, text)
        check(shown(s) == want, f"{text} again, the same text, runs again: {sorted(want)} shown")

    # Topmost flags: only the flags change; showing a window applies its flag.
    send(s, "TopMostON")
    send(s, "Show2")
    send(s, "TopMostON3")
    send(s, "Show3")
    topmost = {w.cls: bool(w.exstyle & 0x8) for w in s.windows() if w.visible}
    check(topmost.get("TLoopsterForm2") is False,
          "TopMostON without a number sets no flag: No2 shows as a normal window")
    check(topmost.get("TLoopsterForm3") is True, "TopMostON3 makes No3 topmost when it is shown")
    send(s, "Hide2")
    send(s, "Hide3")

    # Malformed and hostile commands: nothing changes and Loopster keeps obeying. Among them "PopupMenuShow"
    # and "TopMostON0": together they make a topmost GIF window under the pointer step aside from the reported
    # menu, so the pointer is kept away from the windows (the previous test may have left it anywhere).
    subprocess.run(["xdotool", "mousemove", "1900", "1060"], env=ENV, check=True)
    send(s, "Show1")
    time.sleep(1.0)  # the window settles where it shows before it is looked at
    # Visibility and place: the topmost state of a shown GIF window is Inkover's to keep (its timer orders
    # the GIF windows by their topmost items every second).
    before = {w.cls: (w.visible, w.rect) for w in s.windows() if w.cls in GIF_CLASSES.values()}
    huge = s.dir / "huge.txt"
    huge.write_text("Z" * 100000 + ",1,9", encoding="utf-8")
    s.probe("settextfile", "TLoopsterForm", windows_path(huge))
    huge.write_text("TopMostON" + "9" * 100000, encoding="utf-8")
    s.probe("settextfile", "TLoopsterForm", windows_path(huge))
    for text in ["foo", "a,b,9", "StopMoveAnime,", "StopMoveAnime,7", "TopMostON", "TopMostOFFx", "DLx,1,0",
                 "closed", "CLOSE", " Close", "InkoveringStart", "InkoveringStop", "PopupMenuShow", "Delete",
                 "TopMostON0", "TopMostOFF3"]:
        send(s, text)
    after = {w.cls: (w.visible, w.rect) for w in s.windows() if w.cls in GIF_CLASSES.values()}
    check(after == before, "garbage, a 100 000-character command and the flag-only commands leave the windows as "
                           f"they were ({before} / {after})")
    check(alive(s, loopster), "Loopster keeps running and answering after them")
    huge.write_text("Show" + "x" * 100000 + "5", encoding="utf-8")
    s.probe("settextfile", "TLoopsterForm", windows_path(huge))
    check(shown(s) == {1, 5}, "a 100 000-character command is read whole: its last character names window No5")
    send(s, "Hide5")
    send(s, "Hide1")

    # Without Inkover's settings window a notification shows the not-found message and is dropped.
    send(s, "Show2")
    waiting, _ = background_probe(s, "settext-alone", "settext", "TLoopsterForm", "AllGIFTransparentOFF")
    box, text = s.wait_message_box("Inkover")
    check(text == NOT_FOUND, "with no window titled 設定-Inkover the notification shows 'Inkoverが見つかりません。'")
    s.press(box, ID_OK)
    waiting.wait(timeout=30)
    check(not s.message_boxes("Inkover"), "one visible window gives one message")

    # With the listener in Inkover's place: the file command, then AllGIFTransparentOFF reports one "CL" per
    # visible window, in window order, with the colour each window was given.
    gif = s.dir / "猫.gif"
    subprocess.run(["/usr/bin/convert", "-delay", "10", "-size", "40x30", "xc:red", "xc:lime", "-loop", "0",
                    str(gif)], check=True)
    listener, out = background_probe(s, "listener", "listen", RECEIVER, 40)
    s.wait_window(title=RECEIVER, visible=None)
    send(s, f"{windows_path(gif)},255,4")
    wait_for(lambda: shown(s) == {2, 4}, what="window 4 shown by the file command")
    left, top, right, bottom = s.find("TLoopsterForm4")[0].rect
    check((right - left, bottom - top) == (40, 30), "the file command loads the GIF into No4 at its size and shows it")
    # A comma inside the file name: the file is the part before it, it fails to load, the colour is the default.
    waiting, _ = background_probe(s, "settext-comma", "settext", "TLoopsterForm",
                                  f"{windows_path(s.dir)}\\a,b.gif,255,3")
    box, text = s.wait_message_box("Inkover")
    check(text == "GIFファイルではありません。", "a file command whose file cannot be loaded says it is not a GIF")
    s.press(box, ID_OK)
    waiting.wait(timeout=30)
    wait_for(lambda: shown(s) == {2, 3, 4}, what="window 3 shown after the failed load")
    check(True, "the window is still shown after the failed load")
    send(s, "AllGIFTransparentOFF")
    rows = wait_for(lambda: len(notifications(out)) >= 3 and notifications(out), what="three notifications")
    hwnd = main_hwnd(s)
    check([(d, t) for d, _, _, t in rows] == [(1234, "CL16711680,2"), (1234, "CL16711680,3"), (1234, "CL255,4")],
          f"AllGIFTransparentOFF reports each visible window's colour with dwData 1234: {rows}")
    check(all(cb == (len(t) + 1) * 2 for _, cb, _, t in rows), "cbData covers the UTF-16 text and its NUL")
    check(all(wp == hwnd for _, _, wp, _ in rows), "wParam is TLoopsterForm's window")
    check(not s.message_boxes("Inkover"), "no message while Inkover's window exists")
    listener.kill()
    listener.wait(timeout=30)
    wait_for(lambda: not s.find(title=RECEIVER, visible=None), what="listener window gone")

    # Inkover's window has gone: notifications are dropped silently, and a new settings window is followed.
    send(s, "AllGIFTransparentOFF")
    check(not s.message_boxes("Inkover") and alive(s, loopster),
          "after Inkover's window went away a notification is dropped without a message")
    listener, out = background_probe(s, "listener2", "listen", RECEIVER, 40)
    s.wait_window(title=RECEIVER, visible=None)
    send(s, "Hide2")
    send(s, "AllGIFTransparentOFF")
    rows = wait_for(lambda: len(notifications(out)) >= 2 and notifications(out), what="two notifications")
    check([t for *_, t in rows] == ["CL16711680,3", "CL255,4"],
          f"a new settings window receives the next notifications: {rows}")
    listener.kill()

    # Close saves the windows' bounds and files and ends Loopster.
    bounds = {n: s.find(cls, visible=None)[0].rect for n, cls in GIF_CLASSES.items()}
    send(s, "TopMostON0")
    send(s, "Close")
    loopster.wait(timeout=30)
    check(True, "Close ends Loopster")
    gifani = (s.config() or {}).get("GIFAni", {})
    for n, (left, top, right, bottom) in bounds.items():
        got = tuple(gifani.get(f"{k}{n}") for k in ("Left", "Top", "Width", "Height"))
        if got != (str(left), str(top), str(right - left), str(bottom - top)):
            fail(f"window {n} bounds written at Close: {got} for {bounds[n]}")
    check(True, "Close writes [GIFAni] Left/Top/Width/Height 1..5 as the windows' outer bounds")
    check(gifani.get("FileName4") == windows_path(gif),
          f"FileName4 is the file command's file: {gifani.get('FileName4')}")
    check(gifani.get("FileName3") == windows_path(s.dir) + "\\a",
          f"FileName3 is the part of the name before its comma: {gifani.get('FileName3')}")
    check(all(gifani.get(f"FileName{n}", "") == "" for n in (1, 2, 5)), "the other windows have no file")
print("e2e loopster_channel: passed")
