"""A memo session as a user meets it: choosing the target within 5 seconds, the overlay laid exactly over
it, drawing on it, clicking through to the target with [無変換], re-fitting after the target moved, a
target bigger than the work area, and the end of the session."""
import subprocess
import time

from harness import ENV, ID_OK, IMAGE, PROBE, Session, check, fail, wait_for

TARGET = PROBE.parent / "memo_target.exe"
CHOOSE = "このダイアログを閉じてから5秒以内にメモを書くウィンドウをアクティブにしてください。"
NOT_SET = "メモを書くウィンドウを設定できませんでした。"
GREEN = (0x20, 0xA0, 0x40)
BLUE = (0x41, 0x69, 0xE1)  # the default pen colour
WM_TRAY, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN = 0x0401, 0x0203, 0x0204


def write_config(s, extra=""):
    s.data.mkdir(parents=True, exist_ok=True)
    text = "[IsSavedOnEnd]\r\nValue=1\r\n" + extra
    (s.data / "Config.ini").write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))


def start_inkover(s, log=None):
    if log:
        # Wine reports the system-cursor calls it cannot carry out (SPI_SETCURSORS is action 87); the log
        # shows that they were asked for.
        env = dict(ENV, WINEDEBUG="-all,fixme+cursor,trace+system")
        s.procs.append(subprocess.Popen(["wine", str(IMAGE / "Inkover.exe")], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(log, "wb"), stdin=subprocess.DEVNULL))
    else:
        s.start_inkover()
    s.wait_window("TLoopsterForm", visible=None)
    wait_for(lambda: s.find("TInkoverMainForm", visible=False), what="palette hidden after start-up")
    return s.find("TInkoverMainForm", visible=None)[0]


def start_target(s, x, y, w, h, *extra):
    s.start(TARGET, *[str(a) for a in (x, y, w, h, *extra)])
    return s.wait_window("InkMemoTarget")


def target(s):
    return s.find("InkMemoTarget")[0]


def clicks(s):
    title = target(s).title  # "MemoTarget L=<n> R=<m>"
    left, right = title.split()[1:3]
    return int(left[2:]), int(right[2:])


def xdo(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], env=ENV, check=True)


def rgb(s, png, x, y):
    v = s.pixel(png, x, y)  # "srgb(r,g,b)" or "srgba(...)"
    inner = v[v.index("(") + 1:v.index(")")]
    return tuple(int(float(c)) for c in inner.split(",")[:3])


def near(a, b, tol):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def choose_target_by_tray(s, main, win):
    """The tray icon's double click starts the choice; a click on the target activates it."""
    s.probe("post", main.hwnd, WM_TRAY, 0, WM_LBUTTONDBLCLK)
    box, text = s.wait_message_box("Inkover")
    check(text == CHOOSE, "the start asks to activate the target within 5 seconds")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="the message box to close")
    cx, cy = (win.rect[0] + win.rect[2]) // 2, (win.rect[1] + win.rect[3]) // 2
    xdo("mousemove", cx, cy, "click", 1)
    return s.wait_window("TInkoverCanvasForm", visible=True, timeout=20)


def end_by_overlay_menu(s, overlay):
    x, y = overlay.rect[0] + 40, overlay.rect[1] + 40
    xdo("mousemove", x, y, "click", 3)
    menu = s.wait_window("#32768", visible=True, timeout=10)
    xdo("mousemove", menu.rect[0] + 30, menu.rect[1] + 12, "click", 1)  # "メモ書き終了(&J)"
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True), what="the overlay to close")


def click_with_muhenkan(button):
    # Held the way a person holds it: down before the click and up after it.
    xdo("keydown", "Muhenkan")
    time.sleep(0.3)
    xdo("click", button)
    time.sleep(0.5)
    xdo("keyup", "Muhenkan")


def stroke(x0, y0, x1, y1):
    xdo("mousemove", x0, y0, "mousedown", 1)
    for i in range(1, 11):
        xdo("mousemove", x0 + (x1 - x0) * i // 10, y0 + (y1 - y0) * i // 10)
    xdo("mouseup", 1)
    time.sleep(0.3)


def blue_pixels(s, png, y, x0, x1):
    return sum(1 for x in range(x0, x1, 4) if near(rgb(s, png, x, y), BLUE, 40))


with Session("memo_session") as s:
    write_config(s)
    log = s.dir / "inkover.log"
    main = start_inkover(s, log)
    win = start_target(s, 700, 200, 600, 400)

    # Nothing activated within 5 seconds: the choice fails with its message and nothing else changes.
    s.probe("post", main.hwnd, WM_TRAY, 0, WM_LBUTTONDBLCLK)
    box, _ = s.wait_message_box("Inkover")
    s.press(box, ID_OK)
    box, text = s.wait_message_box("Inkover", timeout=15)
    check(text == NOT_SET, "without an activated window the start says the window was not set")
    s.press(box, ID_OK)
    check(not s.find("TInkoverCanvasForm", visible=True), "no overlay after a failed choice")

    # The 5-second choice: the target becomes the memo window.
    overlay = choose_target_by_tray(s, main, win)
    time.sleep(1.0)
    win = target(s)
    overlay = s.find("TInkoverCanvasForm", visible=True)[0]
    palette = s.wait_window("TInkoverMainForm", visible=True)
    check(overlay.rect == win.rect, f"the overlay lies exactly over the target ({overlay.rect} / {win.rect})")
    pw = palette.rect[2] - palette.rect[0]
    check(palette.rect[0] == win.rect[0] - pw - 5 and palette.rect[1] == 0,
          f"the palette sits at the work area's top, 5 pixels left of the target ({palette.rect})")

    before = clicks(s)
    shot = s.screenshot("after_show")
    samples = [(win.rect[0] + dx, win.rect[1] + dy) for dx in (8, 150, 300, 450, 590) for dy in (40, 150, 250, 390)]
    greens = [rgb(s, shot, x, y) for x, y in samples]
    check(all(near(c, GREEN, 2) for c in greens), f"after show the overlay adds nothing visible ({greens[:3]}...)")
    for x, y in samples[::3]:
        xdo("mousemove", x, y, "click", 1)
    time.sleep(0.5)
    check(clicks(s) == before, f"clicks anywhere on the overlay reach the overlay, not the target ({clicks(s)})")

    # A stroke drawn with the left button shows in the pen colour where the pointer went; the pen cursor
    # replaces the arrow while the button is down and the system's cursors come back at the release.
    y = win.rect[1] + 200
    mark = log.read_bytes().count(b"\n")
    stroke(win.rect[0] + 100, y, win.rect[0] + 500, y)

    def cursor_calls():
        return [line for line in log.read_bytes().decode(errors="replace").splitlines()[mark:]
                if "SetSystemCursor" in line or "SystemParametersInfo (87," in line]

    calls = wait_for(lambda: len(cursor_calls()) >= 2 and cursor_calls(), timeout=5, what="the cursor calls")
    check(len(calls) == 2 and "SetSystemCursor" in calls[0] and "00007f00" in calls[0] and "(87," in calls[1],
          f"the stroke swaps the arrow for the pen cursor and restores the cursors at the end ({calls})")
    shot = s.screenshot("stroke")
    drawn = blue_pixels(s, shot, y, win.rect[0] + 110, win.rect[0] + 490)
    check(drawn >= 90, f"the stroke shows in the pen colour along the drag ({drawn} of 95 samples)")
    check(near(rgb(s, shot, win.rect[0] + 300, y + 30), GREEN, 2), "the target shows beside the stroke")

    # [無変換] + click: two clicks reach the target and the memo is cleared.
    l0, r0 = clicks(s)
    xdo("mousemove", win.rect[0] + 300, win.rect[1] + 320)
    click_with_muhenkan(1)
    wait_for(lambda: clicks(s)[0] == l0 + 2, timeout=10, what="two clicks on the target")
    check(True, "[無変換] + left click reaches the target twice")
    time.sleep(0.8)
    shot = s.screenshot("after_pass_through")
    check(blue_pixels(s, shot, y, win.rect[0] + 110, win.rect[0] + 490) == 0, "the memo is cleared after operating the target")
    click_with_muhenkan(3)
    wait_for(lambda: clicks(s) == (l0 + 3, r0 + 1), timeout=10, what="a left then a right click on the target")
    check(True, "[無変換] + right click gives the target a left click, then a right click")
    overlay = s.find("TInkoverCanvasForm", visible=True)[0]
    check(overlay.rect == target(s).rect, "the overlay still lies over the target")

    # The target moves; the re-fit label lays the overlay over it again.
    s.probe("move", win.hwnd, 760, 260)
    time.sleep(0.5)
    label = [line.split("\t") for line in s.probe("children", palette.hwnd).splitlines()]
    refit = [int(c[0]) for c in label if len(c) >= 4 and c[3].startswith("メモが書けなかったり")]
    if not refit:
        fail("the palette shows the re-fit label")
    lx0, ly0, lx1, ly1 = (int(v) for v in s.probe("rect", refit[0]).split())
    xdo("mousemove", (lx0 + lx1) // 2, (ly0 + ly1) // 2, "click", 1)
    wait_for(lambda: s.find("TInkoverCanvasForm", visible=True)[0].rect == target(s).rect, timeout=10,
             what="the overlay to follow the target")
    check(True, f"after the re-fit the overlay lies over the moved target ({target(s).rect})")

    shot = s.screenshot("session_palette")
    end_by_overlay_menu(s, s.find("TInkoverCanvasForm", visible=True)[0])
    wait_for(lambda: not s.find("TInkoverMainForm", visible=True), what="the palette to hide")
    check(True, "the end hides the palette and the overlay")
    l1, _ = clicks(s)
    xdo("mousemove", win.rect[0] + 300 + 60, win.rect[1] + 320 + 60, "click", 1)
    wait_for(lambda: clicks(s)[0] == l1 + 1, timeout=10, what="a click on the target after the end")
    check(True, "after the end clicks reach the target again")

with Session("memo_session_big") as s:
    # A target larger than the work area gets an overlay of exactly the work area; the memo is kept
    # when the target is operated with NoMemoClear.
    write_config(s, "[NoMemoClear]\r\nValue=1\r\n")
    main = start_inkover(s)
    win = start_target(s, -20, -20, 2100, 1300)
    overlay = choose_target_by_tray(s, main, win)
    time.sleep(1.0)
    overlay = s.find("TInkoverCanvasForm", visible=True)[0]
    w, h = (int(v) for v in subprocess.run(["xdotool", "getdisplaygeometry"], env=ENV, capture_output=True,
                                            text=True, check=True).stdout.split())
    check(overlay.rect == (0, 0, w, h), f"a target bigger than the work area gives the work area ({overlay.rect})")
    y = 500
    stroke(600, y, 1000, y)
    l0, _ = clicks(s)
    xdo("mousemove", 800, 700)
    click_with_muhenkan(1)
    wait_for(lambda: clicks(s)[0] == l0 + 2, timeout=10, what="two clicks on the target")
    time.sleep(0.8)
    shot = s.screenshot("kept")
    kept = blue_pixels(s, shot, y, 610, 990)
    check(kept >= 90, f"with NoMemoClear the memo stays after operating the target ({kept} of 95)")
