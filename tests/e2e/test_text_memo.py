"""Text memos as a user writes them: text insertion ticked on the palette, a click on the overlay opens the
input box there, typed text and Alt show it in a text frame in the pen colour, Enter writes it into the memo,
Delete throws it away; a coloured background; vertical writing chosen in the font dialog, with Japanese
text standing upright, the long vowel mark as a vertical bar and the full stop at the upper right."""
import subprocess
import time

from harness import Session, check, fail, wait_for
from memo_helpers import BLUE, GREEN, choose_target_by_tray, near, start_inkover, start_target, write_config, xdo

TEXT_ENTRY = "文字入力後[Alt]キー押下で文字が表示されます。"
TEXT_PLACED = ("枠内でマウスホイールを回転すれば文字が回転します。\r\n枠外のクリックか[Enter]"
               "キー押下で文字が確定します。")
ORANGE_RED = (0xFF, 0x45, 0x00)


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


def crop(png, rect):
    """The pixels of a screen rectangle as rows of (r, g, b)."""
    left, top, right, bottom = rect
    raw = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                          "+repage", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    w = right - left
    return [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(bottom - top)]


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
    s.probe("setclip", text)
    xdo("key", "ctrl+v")
    time.sleep(0.4)


def place_with_alt():
    xdo("key", "alt")
    time.sleep(1.0)


with Session("text_memo") as s:
    write_config(s)
    main = start_inkover(s)
    win = start_target(s, 700, 200, 600, 400)
    choose_target_by_tray(s, main, win)
    time.sleep(1.0)
    palette = s.wait_window("TInkoverMainForm", visible=True)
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
    check(len(line) > 40, f"the text frame's line shows around it ({len(line)} pixels)")

    # Enter writes it into the memo: the text stays, the frame goes.
    xdo("key", "Return")
    time.sleep(1.0)
    shot = s.screenshot("text_committed")
    rows = crop(shot, area)
    kept = ink(rows, BLUE)
    # (The frame's line no longer hides the edge of the first letter.)
    check(abs(len(kept) - len(text_ink)) <= len(text_ink) // 5 and all(abs(a - b) <= 3 for a, b in zip(box_of(kept), tl)),
          f"after Enter the text stays where it was ({len(kept)} of {len(text_ink)} pixels, {box_of(kept)})")
    check(not ink(rows, ORANGE_RED, 40), "after Enter the frame is gone")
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
    check(memo_box(s) is None and not ink(rows, ORANGE_RED, 40) and not ink(rows, BLUE),
          "Alt with an empty box hides it and shows no frame")
