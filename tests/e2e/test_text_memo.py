"""Text memos as a user writes them: text insertion ticked on the palette, a click on the overlay opens the
input box there, typed text and Alt show it in a text frame in the pen colour, Enter writes it into the memo,
Delete throws it away; a coloured background; vertical writing chosen in the font dialog, with Japanese
text standing upright, the long vowel mark as a vertical bar and the full stop at the upper right."""
import subprocess
import time

from harness import Session, check, fail, wait_for
from memo_helpers import (BLUE, GREEN, choose_target_by_tray, near, rgb, start_inkover, start_session, start_target,
                          rgb_rows, write_config, xdo)

TEXT_ENTRY = "文字入力後[Alt]キー押下で文字が表示されます。"
TEXT_PLACED = ("枠内でマウスホイールを回転すれば文字が回転します。\r\n枠外のクリックか[Enter]"
               "キー押下で文字が確定します。")
ORANGE_RED = (0xFF, 0x45, 0x00)
# The edge of the frame's grips: the frame's own line alternates colours as it moves, its grips do not.
GRIP_EDGE = (0x1E, 0x5A, 0xA8)


class Ctl:
    def __init__(self, f):
        self.hwnd, self.id, self.cls = int(f[0]), int(f[1]), f[2]
        self.enabled, self.visible, self.checked = f[3] == "1", f[4] == "1", f[5] == "1"
        self.rect = tuple(int(v) for v in f[6:10])
        self.text = f[10].replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\") if len(f) > 10 else ""


def controls(s, hwnd):
    return [Ctl(line.split("\t")) for line in s.probe("controls", hwnd).splitlines() if line.count("\t") >= 9]


def control(s, hwnd, text):
    found = [c for c in controls(s, hwnd) if c.text == text]
    if len(found) != 1:
        fail(f"expected one control {text!r}, found {len(found)}")
    return found[0]


def tick_on_palette(s, palette, text):
    """A real click on the box of a palette check box."""
    c = control(s, palette.hwnd, text)
    xdo("mousemove", c.rect[0] + 7, (c.rect[1] + c.rect[3]) // 2, "click", 1)
    time.sleep(0.4)


def help_text(s, palette):
    return [c.text for c in controls(s, palette.hwnd)]  # the help label, whether expanded or not


crop = rgb_rows


def ink(rows, colour, tol=30):
    """The points of the rows near the colour, as (x, y)."""
    return [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if near(c, colour, tol)]


def box_of(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def memo_box(s):
    found = s.find("TInkoverMemoTextBox", visible=True)
    return found[0] if found else None


def open_box_at(s, x, y):
    xdo("mousemove", x, y, "click", 1)
    return wait_for(lambda: memo_box(s), timeout=10, what="the input box")


def paste(s, text):
    # Ctrl held as a person holds it, over more than one tick of the palette's timer, which looks at Ctrl for
    # its drawing mode: pasting into the input box must not switch that mode on.
    s.probe("setclip", text)
    xdo("keydown", "ctrl")
    time.sleep(0.5)
    xdo("key", "v")
    time.sleep(0.1)
    xdo("keyup", "ctrl")
    time.sleep(0.4)


def place_with_alt():
    xdo("key", "alt")
    time.sleep(1.0)


def press_enter(frame_shown):
    """Enter, as the user confirms a placed text; waits up to 10 s while `frame_shown()` says the text frame is
    still on the screen (the key is taken a moment later under load)."""
    xdo("key", "Return")
    end = time.monotonic() + 10
    while frame_shown() and time.monotonic() < end:
        time.sleep(0.3)


with Session("text_memo") as s:
    main, win, overlay, palette = start_session(s, 700, 200, 600, 400)
    x0, y0 = win.rect[0], win.rect[1]

    # Text insertion ticked: a click on the overlay opens the input box with its corner at the pointer.
    tick_on_palette(s, palette, "文字挿入")
    check(control(s, palette.hwnd, "文字挿入").checked, "a click ticks text insertion")
    box = open_box_at(s, x0 + 100, y0 + 80)
    check(box.rect[:2] == (x0 + 100, y0 + 80), f"the input box opens at the pointer ({box.rect})")
    check(TEXT_ENTRY in help_text(s, palette), "the help tells to press Alt after typing")

    # A further click moves the open box; the typed text goes with it.
    xdo("type", "--delay", "60", "Inkover")
    time.sleep(0.3)
    box = open_box_at(s, x0 + 60, y0 + 60)
    wait_for(lambda: memo_box(s).rect[:2] == (x0 + 60, y0 + 60), timeout=5, what="the box to move")
    check(True, "a second click moves the input box to the new point")
    edit = [c for c in controls(s, box.hwnd) if c.cls == "Edit"][0]
    check(edit.text == "Inkover", f"the typed text stays in the moved box ({edit.text!r})")
    xdo("type", "--delay", "60", " memo")
    time.sleep(0.3)

    # Alt: the box goes, the text shows in a frame in the pen colour at the box's place.
    place_with_alt()
    check(memo_box(s) is None, "Alt hides the input box")
    check(not control(s, palette.hwnd, "文字挿入").checked, "placing the text ends text insertion")
    check(TEXT_PLACED in help_text(s, palette), "the help tells how to turn and confirm the text")
    shot = s.screenshot("text_frame")
    area = (x0 + 50, y0 + 50, x0 + 300, y0 + 120)
    rows = crop(shot, area)
    text_ink = ink(rows, BLUE)
    check(len(text_ink) > 60, f"the text shows in the pen colour ({len(text_ink)} pixels)")
    tl = box_of(text_ink)
    check(10 <= tl[0] <= 16 and 10 <= tl[1] <= 18, f"the text begins at the box's corner ({tl})")
    line = ink(rows, ORANGE_RED, 40) + ink(rows, (255, 255, 255), 10)
    check(len(line) > 40 and ink(rows, GRIP_EDGE, 12),
          f"the text frame's line and grips show around it ({len(line)} pixels)")

    # Enter writes it into the memo: the text stays, the frame goes.
    press_enter(lambda: ink(crop(s.screenshot("text_entered"), area), GRIP_EDGE, 12))
    time.sleep(1.0)
    shot = s.screenshot("text_committed")
    rows = crop(shot, area)
    kept = ink(rows, BLUE)
    # (The frame's line no longer hides the edge of the first letter.)
    check(abs(len(kept) - len(text_ink)) <= len(text_ink) // 5 and all(abs(a - b) <= 3 for a, b in zip(box_of(kept), tl)),
          f"after Enter the text stays where it was ({len(kept)} of {len(text_ink)} pixels, {box_of(kept)})")
    check(not ink(rows, ORANGE_RED, 40) and not ink(rows, GRIP_EDGE, 12), "after Enter the frame is gone")
    check(all(near(c, GREEN, 2) for c in (rows[5][5], rows[60][240])), "around the text the target shows")

    # Delete throws a placed text away.
    tick_on_palette(s, palette, "文字挿入")
    open_box_at(s, x0 + 100, y0 + 250)
    xdo("key", "ctrl+a")
    xdo("type", "--delay", "60", "Gone")
    place_with_alt()
    gone_area = (x0 + 90, y0 + 240, x0 + 350, y0 + 310)
    check(len(ink(crop(s.screenshot("text_to_delete"), gone_area), BLUE)) > 30, "the second text shows")
    xdo("key", "Delete")
    time.sleep(0.8)
    rows = crop(s.screenshot("text_deleted"), gone_area)
    check(not ink(rows, BLUE) and not ink(rows, ORANGE_RED, 40), "Delete discards the text: nothing is drawn")

    # Alt on an empty box shows nothing and leaves the memo as it was.
    tick_on_palette(s, palette, "文字挿入")
    open_box_at(s, x0 + 100, y0 + 250)
    xdo("key", "ctrl+a", "BackSpace")
    place_with_alt()
    rows = crop(s.screenshot("empty_text"), gone_area)
    check(memo_box(s) is None and not ink(rows, GRIP_EDGE, 12) and not ink(rows, BLUE),
          "Alt with an empty box hides it and shows no frame")

TBM_SETPOS, WM_HSCROLL, TB_ENDTRACK = 0x0405, 0x0114, 8


def set_font(s, palette, size, tategaki):
    """The palette's font button opens the dialog; the size and vertical writing are set there, then OK."""
    button = control(s, palette.hwnd, "フォント")
    xdo("mousemove", (button.rect[0] + button.rect[2]) // 2, (button.rect[1] + button.rect[3]) // 2, "click", 1)
    dlg = s.wait_window("TSetFontForm", visible=True)
    time.sleep(0.3)
    ctls = controls(s, dlg.hwnd)
    track = next(c for c in ctls if c.cls == "msctls_trackbar32")
    s.probe("message", track.hwnd, TBM_SETPOS, 1, (size - 8) // 2)
    s.probe("message", dlg.hwnd, WM_HSCROLL, TB_ENDTRACK, track.hwnd)
    if control(s, dlg.hwnd, "縦書き").checked != tategaki:
        s.probe("click", dlg.hwnd, control(s, dlg.hwnd, "縦書き").id)
        time.sleep(0.3)
    s.probe("click", dlg.hwnd, control(s, dlg.hwnd, "OK").id)
    wait_for(lambda: not s.find("TSetFontForm", visible=True), what="the font dialog to close")
    time.sleep(0.5)


with Session("text_memo_vertical") as s:
    write_config(s)
    main = start_inkover(s)
    win = start_target(s, 700, 150, 600, 500)
    # The font is chosen before the session: the palette's font button works at any time.
    s.probe("show", main.hwnd)
    palette = s.wait_window("TInkoverMainForm", visible=True)
    set_font(s, palette, 40, True)
    choose_target_by_tray(s, main, win)
    time.sleep(1.0)
    palette = s.wait_window("TInkoverMainForm", visible=True)
    x0, y0 = win.rect[0], win.rect[1]
    tick_on_palette(s, palette, "文字挿入")
    open_box_at(s, x0 + 150, y0 + 200)
    paste(s, "ラーメン。")
    edit = [c for c in controls(s, memo_box(s).hwnd) if c.cls == "Edit"][0]
    check(edit.text == "ラーメン。", f"Japanese text reaches the input box ({edit.text!r})")
    # The box takes the chosen font; without a text background only the typed text shows, at 0.7 over the
    # target.
    box = memo_box(s)
    rows = crop(s.screenshot("vertical_box"), box.rect)
    typed = ink(rows, (55, 121, 177), 25)
    check(typed and box_of(typed)[3] - box_of(typed)[1] >= 25,
          f"the input box shows the text in the chosen size ({typed and box_of(typed)})")
    check(near(rows[-10][-10], GREEN, 3), f"the box is see-through around the text ({rows[-10][-10]})")
    place_with_alt()
    area = (x0, y0, x0 + 600, y0 + 500)
    shot = s.screenshot("vertical_frame")
    subprocess.run(["/usr/bin/convert", str(shot), "-crop", "600x500+%d+%d" % (x0, y0), "+repage",
                    str(s.dir / "vertical_frame_crop.png")], check=True)
    rows = crop(shot, area)
    grips = ink(rows, GRIP_EDGE, 12)
    if not grips:
        fail("the vertical text frame shows with its grips")
    g = box_of(grips)
    frame = (g[0] + 4, g[1] + 4, g[2] - 4, g[3] - 4)  # the grips stand on the frame's corners
    fw, fh = frame[2] - frame[0], frame[3] - frame[1]
    check(fh > 3 * fw, f"vertical text shows as one tall column ({fw} x {fh})")
    # The frame was made at the box's corner, picture + 10 in both directions, and turned about its centre.
    cx, cy = (frame[0] + frame[2]) / 2, (frame[1] + frame[3]) / 2
    check(abs(cx - (150 + fh / 2)) <= 3 and abs(cy - (200 + fw / 2)) <= 3,
          f"the frame is turned a quarter about the centre of the frame made at the box ({frame})")
    pic = (frame[0] + 5, frame[1] + 5, frame[2] - 5, frame[3] - 5)
    cell = (pic[3] - pic[1]) / 5
    text_ink = [p for p in ink(rows, BLUE, 60) if pic[0] <= p[0] < pic[2] and pic[1] <= p[1] < pic[3]]

    def cell_ink(i):
        top = pic[1] + i * cell
        return [p for p in text_ink if top <= p[1] < top + cell]

    check(all(cell_ink(i) for i in range(5)), "every character has its own cell down the column")
    bar = box_of(cell_ink(1))
    check(bar[3] - bar[1] >= 0.6 * cell and bar[2] - bar[0] <= 0.3 * (pic[2] - pic[0]),
          f"the long vowel mark stands as a vertical bar ({bar}, cell {cell:.0f} tall)")
    stop = cell_ink(4)
    mx = sum(p[0] for p in stop) / len(stop)
    my = sum(p[1] for p in stop) / len(stop)
    check(mx > (pic[0] + pic[2]) / 2 and my < pic[1] + 4.5 * cell,
          f"the full stop sits at the upper right of its cell ({mx:.0f}, {my:.0f} in {pic}, cell {cell:.0f})")

    # Enter writes the column into the memo where it was shown.
    press_enter(lambda: ink(crop(s.screenshot("vertical_entered"), area), GRIP_EDGE, 12))
    # Looked at until the frame's grips are gone (the key is taken a moment later under load), for up to 10 s.
    rows = wait_for(lambda: (lambda r: r if not ink(r, GRIP_EDGE, 12) else None)(
        crop(s.screenshot("vertical_committed"), area)), timeout=10, what="the frame gone after Enter")
    kept = [p for p in ink(rows, BLUE, 60) if pic[0] <= p[0] < pic[2] and pic[1] <= p[1] < pic[3]]
    check(abs(len(kept) - len(text_ink)) <= len(text_ink) // 5 and not ink(rows, GRIP_EDGE, 12),
          f"the vertical text stays after Enter and the frame goes ({len(kept)} of {len(text_ink)} pixels)")

    # One wheel notch forward inside the frame turns it 5 degrees further, and the commit keeps the turn: the
    # column leans, its top to the right of its foot.
    def lean(points):
        mid = (min(p[1] for p in points) + max(p[1] for p in points)) / 2
        top = [p[0] for p in points if p[1] < mid]
        foot = [p[0] for p in points if p[1] >= mid]
        return sum(top) / len(top) - sum(foot) / len(foot)

    upright = lean(kept)
    tick_on_palette(s, palette, "文字挿入")
    open_box_at(s, x0 + 350, y0 + 200)
    place_with_alt()
    xdo("mousemove", x0 + 350 + (cx - 150), y0 + cy, "click", 4)
    time.sleep(0.5)
    press_enter(lambda: ink(crop(s.screenshot("turned_entered"), area), GRIP_EDGE, 12))
    time.sleep(1.0)
    rows = crop(s.screenshot("vertical_turned"), area)
    turned = [p for p in ink(rows, BLUE, 60) if p[0] >= 300]
    check(turned and 6 <= lean(turned) - upright <= 22,
          f"a wheel notch turns the column 5 degrees clockwise into the memo (lean {upright:.1f} -> "
          f"{lean(turned) if turned else 0:.1f})")

    # Vertical writing turned off while a text frame shows: the frame turns back and holds the text in a line.
    # (The box high enough that the turned frame does not reach past the overlay's bottom.)
    tick_on_palette(s, palette, "文字挿入")
    open_box_at(s, x0 + 60, y0 + 360)
    place_with_alt()
    set_font(s, palette, 40, False)
    rows = crop(s.screenshot("vertical_off"), area)
    g = box_of(ink(rows, GRIP_EDGE, 12))
    check(g[2] - g[0] > 2 * (g[3] - g[1]) and abs(g[0] + 4 - 60) <= 2 and abs(g[1] + 4 - 360) <= 2,
          f"unticking vertical writing shows the frame unturned, a line wide, at its place ({g})")

    # Near the overlay's right edge the frame, turned about its centre, would reach past the edge: it shows
    # moved just inside, and the next click outside it commits it (the font dialog had the keyboard last).
    xdo("mousemove", x0 + 400, y0 + 60, "click", 1)  # commits the line above
    time.sleep(0.5)
    set_font(s, palette, 24, True)
    tick_on_palette(s, palette, "文字挿入")
    open_box_at(s, x0 + 600 - 90, y0 + 200)
    xdo("key", "ctrl+a")  # the box still holds the last text
    paste(s, "Memo ABC 日本語メモ\r\n二行目縦書きメモ\r\nAB12")
    place_with_alt()
    grips = ink(crop(s.screenshot("vertical_edge"), area), GRIP_EDGE, 12)
    g = box_of(grips) if grips else None
    check(g is not None and g[0] >= 0 and g[1] >= 0 and 590 <= g[2] <= 600 and g[3] <= 500 and
          g[3] - g[1] > 2 * (g[2] - g[0]),
          f"a vertical frame that would stick out over the right edge shows inside the overlay ({g})")
    xdo("mousemove", x0 + 100, y0 + 460, "click", 1)
    # (Looked at in the frame's lower half: near the title bar a translucent band beside the active-window
    # icon darkens the committed text to the grips' colour.)
    lower = (x0 + g[0], y0 + (g[1] + g[3]) // 2, x0 + g[2], y0 + g[3])
    end = time.monotonic() + 10
    while True:
        left = ink(crop(s.screenshot("vertical_edge_committed"), lower), GRIP_EDGE, 12)
        if not left or time.monotonic() > end:
            break
        time.sleep(0.3)
    check(not left, f"a click outside commits the frame moved inside ({left[:5]})")

with Session("text_memo_background") as s:
    main, win, overlay, palette = start_session(s, 700, 200, 600, 400)
    x0, y0 = win.rect[0], win.rect[1]
    area = (x0, y0, x0 + 600, y0 + 400)

    # Continuous insertion keeps text insertion on after a text is placed.
    tick_on_palette(s, palette, "文字の背景に色を付ける")
    tick_on_palette(s, palette, "文字連続挿入")
    check(control(s, palette.hwnd, "文字挿入").checked, "continuous insertion ticks text insertion too")
    box = open_box_at(s, x0 + 100, y0 + 100)
    xdo("type", "--delay", "60", "Back")
    time.sleep(0.3)
    shot = s.screenshot("box_background")
    # The complement of the pen colour, the box seen at 0.7 over the target.
    inside = rgb(s, shot, box.rect[2] - 20, box.rect[3] - 20)
    check(near(inside, (143, 153, 40), 12), f"the input box is filled with the text background colour ({inside})")
    place_with_alt()
    check(control(s, palette.hwnd, "文字挿入").checked, "with continuous insertion text insertion stays ticked")
    shot = s.screenshot("frame_background")
    rows = crop(shot, area)
    before = box_of(ink(rows, BLUE))
    fill = rows[before[3] - 2][before[2] + 3]
    # 0xC8BE961E over the target's green.
    check(near(fill, (156, 152, 37), 12), f"the text frame is filled with the background colour ({fill})")

    # The marker changes the pen colour: the shown text follows it at once.
    tick_on_palette(s, palette, "マーカー")
    rows = crop(s.screenshot("frame_marker"), area)
    # The pen colour at alpha 0x30 over the text background.
    check(len(ink(rows, BLUE)) == 0 and ink(rows, (139, 143, 72), 12),
          "a colour change redraws the shown text in the new, translucent colour")
    tick_on_palette(s, palette, "マーカー")

    # Committed (by a click outside the frame: the palette has the keyboard now) on its background the text
    # stands in the middle of the frame, a little right of where the frame showed it.
    xdo("mousemove", x0 + 400, y0 + 300, "click", 1)
    time.sleep(1.0)
    rows = crop(s.screenshot("background_committed"), area)
    after = box_of(ink(rows, BLUE))
    # (Right edges: the frame's line hid the left edge of the first letter.)
    check(3 <= after[2] - before[2] <= 7 and abs(after[1] - before[1]) <= 2,
          f"the committed text is centred on its background ({before} -> {after})")
    check(near(rows[after[3] - 2][after[2] + 3], (156, 152, 37), 12), "the background is committed with it")
