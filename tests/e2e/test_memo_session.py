"""A memo session as a user meets it: choosing the target within 5 seconds, the overlay laid exactly over
it, drawing on it, clicking through to the target with [無変換], the re-fit label laying the
overlay over a target whose move was not followed, a target bigger than the work area, a resize emptying the
memo, the end of the session, and a hidden or closed target ending it."""
import subprocess
import time

from harness import ENV, ID_OK, Session, check, fail, wait_for
from memo_helpers import (BLUE, CHOOSE, GREEN, NOT_SET, WM_LBUTTONDBLCLK, WM_TRAY, blue_pixels,
                          choose_target_by_tray, click_with_muhenkan, clicks, control, end_by_overlay_menu, gray_rows,
                          near, rgb, start_inkover, start_session, start_target, stroke, target, write_config, xdo)

SW_MAXIMIZE, SW_MINIMIZE, SW_RESTORE = 3, 6, 9


def session_order(s):
    """The session's windows as they lie, top first."""
    names = {"TInkoverMainForm": "palette", "TInkoverCanvasForm": "overlay", "InkMemoTarget": "target"}
    return [names[w.cls] for w in s.windows() if w.visible and w.cls in names]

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

    # The re-fit label shows on the palette during the session.
    label = [line.split("\t") for line in s.probe("controls", palette.hwnd).splitlines()]
    refit = [c for c in label if len(c) >= 11 and c[10].startswith("メモが書けなかったり")]
    if not refit:
        fail("the palette has the re-fit label")
    lrect = tuple(int(v) for v in refit[0][6:10])
    inked = sum(v < 128 for row in gray_rows(s.screenshot("refit_label"), lrect) for v in row)
    check(refit[0][4] == "1" and inked >= 40, f"the re-fit label is shown on the palette ({inked} dark pixels)")

    # The target moves while the overlay's menu is open: the menu's own loop swallows the move's notice, so the
    # overlay stays where it was and only the re-fit label lays it over the target again.
    before = s.find("TInkoverCanvasForm", visible=True)[0].rect
    xdo("mousemove", before[0] + 40, before[1] + 40, "click", 3)
    s.wait_window("#32768", visible=True, timeout=10)
    s.probe("move", win.hwnd, 760, 260)
    time.sleep(1.2)  # past the 500 ms after which a followed move re-fits
    xdo("key", "Escape")
    wait_for(lambda: not s.find("#32768", visible=True), timeout=10, what="the menu to close")
    time.sleep(1.2)
    moved = target(s).rect
    check(moved[:2] == (760, 260) and s.find("TInkoverCanvasForm", visible=True)[0].rect == before,
          f"the overlay stays where the target was until the label is clicked ({before} / {moved})")
    xdo("mousemove", (lrect[0] + lrect[2]) // 2, (lrect[1] + lrect[3]) // 2, "click", 1)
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
    main, win, overlay, palette = start_session(s, -20, -20, 2100, 1300, "[NoMemoClear]\r\nValue=1\r\n")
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

with Session("memo_session_move") as s:
    # No room left of the target: the target moves, without changing size, to the palette's right.
    main, win, overlay, palette = start_session(s, 30, 300, 500, 300)
    moved = target(s).rect
    check(palette.rect[0] == 5 and moved[0] == palette.rect[2] + 5 and moved[1] == palette.rect[1] and
          (moved[2] - moved[0], moved[3] - moved[1]) == (500, 300),
          f"the target moves beside the palette, keeping its size ({palette.rect} / {moved})")
    check(s.find("TInkoverCanvasForm", visible=True)[0].rect == moved, "the overlay lies over the moved target")

    # The palette's start button ends the session; pressed on the palette outside a session (the palette
    # is hidden then, so the test shows it) it starts the choice again.
    _, (l, t, r, b) = control(s, palette, "メモ書き開始")
    xdo("mousemove", (l + r) // 2, (t + b) // 2, "click", 1)
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True), what="the start button to end the session")
    check(not s.find("TInkoverMainForm", visible=True), "the start button ends the session and hides the palette")
    s.probe("show", palette.hwnd, 4)  # SW_SHOWNOACTIVATE
    _, (l, t, r, b) = control(s, palette, "メモ書き開始")
    xdo("mousemove", (l + r) // 2, (t + b) // 2, "click", 1)
    box, text = s.wait_message_box("Inkover")
    check(text == CHOOSE, "the start button starts the choice of the window to write on")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="the message box to close")
    win = target(s)
    xdo("mousemove", (win.rect[0] + win.rect[2]) // 2, (win.rect[1] + win.rect[3]) // 2, "click", 1)
    s.wait_window("TInkoverCanvasForm", visible=True, timeout=20)
    time.sleep(1.0)
    check(s.find("TInkoverCanvasForm", visible=True)[0].rect == target(s).rect,
          "a session started by the start button lies over the chosen window")

    # A resize of the target empties the memo: the overlay takes the new size with nothing drawn on it.
    win = target(s)
    y = win.rect[1] + 150
    stroke(win.rect[0] + 60, y, win.rect[0] + 400, y)
    drawn = blue_pixels(s, s.screenshot("before_resize"), y, win.rect[0] + 70, win.rect[0] + 390)
    check(drawn >= 75, f"a stroke shows before the resize ({drawn} of 80 samples)")
    s.probe("size", win.hwnd, 450, 260)
    wait_for(lambda: target(s).rect != win.rect and
             [o.rect for o in s.find("TInkoverCanvasForm", visible=True)] == [target(s).rect], timeout=10,
             what="the overlay to take the target's new size")
    time.sleep(0.5)
    left = blue_pixels(s, s.screenshot("after_resize"), y, win.rect[0] + 70, win.rect[0] + 390)
    check(left == 0, f"after the resize the overlay lies over the target with the memo emptied ({left} left)")

    def nothing_shows(name, rect):
        """Neither the green target nor any ink at points all over where the target was."""
        shot = s.screenshot(name)
        colours = [rgb(s, shot, x, y) for x in range(rect[0] + 20, rect[2] - 10, 60)
                   for y in range(rect[1] + 30, rect[3] - 10, 50)]
        return not any(near(c, GREEN, 30) or near(c, BLUE, 40) for c in colours), colours[:4]

    # Hiding the target ends the session: overlay and palette go with it.
    win = target(s)
    stroke(win.rect[0] + 60, y, win.rect[0] + 400, y)
    s.probe("show", win.hwnd, 0)  # SW_HIDE
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True) and not s.find("TInkoverMainForm", visible=True),
             timeout=10, what="the session to end with the hidden target")
    gone, seen = nothing_shows("target_hidden", win.rect)
    check(gone, f"a hidden target ends the session: neither the target nor the memo shows ({seen})")

    # Closing the target ends the session too.
    s.probe("show", win.hwnd, 1)
    wait_for(lambda: s.find("InkMemoTarget", visible=True), what="the target shown again")
    overlay = choose_target_by_tray(s, main, target(s))
    time.sleep(1.0)
    stroke(win.rect[0] + 60, y, win.rect[0] + 400, y)
    s.probe("post", win.hwnd, 0x0010, 0, 0)  # WM_CLOSE
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True) and not s.find("TInkoverMainForm", visible=True),
             timeout=10, what="the session to end with the closed target")
    gone, seen = nothing_shows("target_closed", win.rect)
    check(not s.find("InkMemoTarget", visible=None) and gone,
          f"a closed target ends the session: neither the target nor the memo shows ({seen})")


with Session("memo_session_restore") as s:
    # The user minimises and restores, or maximises and restores, the target from outside Inkover: the
    # overlay is laid over it again, a memo of unchanged size stays, the palette, the overlay and the
    # target lie in the session's order again, and the pointer draws on the memo instead of reaching the target.
    main, win, overlay, palette = start_session(s, 700, 200, 600, 400)
    win = target(s)
    y = win.rect[1] + 150
    stroke(win.rect[0] + 100, y, win.rect[0] + 500, y)
    check(blue_pixels(s, s.screenshot("restore_drawn"), y, win.rect[0] + 110, win.rect[0] + 490) >= 90,
          "the memo shows before the target is minimised")

    def back_over_target(shown, name):
        """Waits until the overlay lies over the target at `shown` in the session's order."""
        wait_for(lambda: target(s).rect == shown and s.find("TInkoverCanvasForm", visible=True)[0].rect == shown
                 and session_order(s) == ["palette", "overlay", "target"], timeout=10,
                 what=f"the overlay over the target in the session's order after {name}")
        check(True, f"after {name} the overlay lies over the target {shown}, below the palette, above the target")

    def draws_and_catches(name, y):
        """A click and a stroke after the restore go to the memo, not to the target."""
        l0 = clicks(s)[0]
        xdo("mousemove", win.rect[0] + 300, win.rect[1] + 330, "click", 1)
        stroke(win.rect[0] + 100, y, win.rect[0] + 500, y)
        wait_for(lambda: blue_pixels(s, s.screenshot(name), y, win.rect[0] + 110, win.rect[0] + 490) >= 90,
                 timeout=20, what=f"a stroke to show after {name}")
        check(clicks(s)[0] == l0, f"after {name} the stroke shows and a click does not reach the target "
              f"(clicks {l0} -> {clicks(s)[0]})")

    s.probe("show", win.hwnd, SW_MINIMIZE)
    wait_for(lambda: target(s).rect != win.rect, timeout=10, what="the target to be minimised")
    s.probe("show", win.hwnd, SW_RESTORE)
    back_over_target(win.rect, "a minimise and restore")
    kept = wait_for(lambda: blue_pixels(s, s.screenshot("restore_kept"), y, win.rect[0] + 110, win.rect[0] + 490),
                    timeout=20, what="the memo to show again")
    check(kept >= 90, f"the memo of unchanged size is still shown ({kept} of 95)")
    draws_and_catches("the restore", win.rect[1] + 250)

    s.probe("show", win.hwnd, SW_MAXIMIZE)
    wait_for(lambda: target(s).rect != win.rect, timeout=10, what="the target to be maximised")
    back_over_target(target(s).rect, "a maximise")
    s.probe("show", win.hwnd, SW_RESTORE)
    back_over_target(win.rect, "a maximise and restore")
    draws_and_catches("the restore from maximised", win.rect[1] + 300)
