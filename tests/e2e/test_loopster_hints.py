"""The GIF windows' hint labels as a user sees them: resting the pointer on a picture shows "No" + n and, in a
window at least 200 pixels wide, the sizing hint broken into lines at the bottom of the window, with the colour
key off so the window's blue extent shows; 5 s later the timer hides them and keys the background out again.
A window narrower than 200 pixels shows only its number."""
import subprocess
import time

from harness import DRAG_TRAVEL, ENV, IMAGE, Session, check, drag_window, fail, wait_for, windows_path

HINT = ("クリックしてからマウスホイールを回転するとサイズ変更できます。\\r\\n[X]キーを押しながら回転すれば横サイズ、"
        "[Y]キーを押しながら回転すれば縦サイズを変更できます。")  # as the probe prints it
BOUNDS = {1: (100, 100, 300, 200), 2: (500, 100, 150, 100)}
LIME, BLUE, RED = (0, 255, 0), (0, 0, 255), (255, 0, 0)


def rgb_rows(png, rect):
    left, top, width, height = rect
    out = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                          "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return [[tuple(out[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def count(rows, colour):
    return sum(1 for row in rows for c in row if near(c, colour))


def labels(s, cls):
    w = s.find(cls)[0]
    return [line.split("\t")[3] for line in s.probe("children", w.hwnd).splitlines()
            if line.split("\t")[2] == "TBevelLabel"]


def hover(n):
    left, top, width, height = BOUNDS[n]
    subprocess.run(["xdotool", "mousemove", str(left + width // 2), str(top + 10)], env=ENV, check=True)


with Session("loopster_hints") as s:
    gif = s.dir / "half.gif"
    # Red top half, transparent bottom half: the bottom shows the desktop, or the window's blue with the key off.
    subprocess.run(["/usr/bin/convert", "-size", "150x100", "xc:none", "-fill", "red", "-draw",
                    "rectangle 0,0 149,49", "-loop", "0", str(gif)], check=True)
    lines = ["[GIFAni]"]
    for n, (left, top, width, height) in BOUNDS.items():
        lines += [f"Left{n}={left}", f"Top{n}={top}", f"Width{n}={width}", f"Height{n}={height}",
                  f"FileName{n}={windows_path(gif)}", f"Show{n}=1"]
    s.data.mkdir(parents=True, exist_ok=True)
    (s.data / "Config.ini").write_bytes(b"\xff\xfe" + "\r\n".join(lines + [""]).encode("utf-16-le"))
    subprocess.run(["xdotool", "mousemove", "1900", "1060"], env=ENV, check=True)
    s.start(IMAGE / "Data" / "Loopster.exe")
    s.wait_window("TLoopsterForm")
    s.wait_window("TLoopsterForm2")
    time.sleep(1.0)

    wide = labels(s, "TLoopsterForm")
    check(wide[0] == "No1" and len(wide) >= 3 and "".join(wide[1:]) == HINT,
          f"window 1 (300 wide) has 'No1' and the whole hint broken over several labels: {wide}")
    check(labels(s, "TLoopsterForm2") == ["No2"], "window 2 (150 wide) has only 'No2'")

    l1, t1, w1, h1 = BOUNDS[1]
    bottom = (l1, t1 + h1 // 2, w1, h1 // 2)
    before = rgb_rows(s.screenshot("before"), bottom)
    check(count(before, BLUE) == 0 and count(before, LIME) == 0, "no hint and no blue before the pointer comes")

    hover(1)
    time.sleep(0.2)
    early = rgb_rows(s.screenshot("early"), bottom)
    check(count(early, LIME) == 0, "the hint waits while the pointer has only just arrived")
    shown_at = time.monotonic()
    shot = wait_for(lambda: (lambda r: count(r, LIME) > 200 and r)(rgb_rows(s.screenshot("hint"), bottom)),
                    timeout=5, what="the hint labels")
    check(count(shot, BLUE) > 1000, "with the hint the key is off: the window's blue shows in the transparent half")
    lime_rows = [y for y, row in enumerate(shot) if any(near(c, LIME) for c in row)]
    check(max(lime_rows) >= h1 // 2 - 4, f"the labels are stacked down to the window's bottom: rows {lime_rows[-3:]}")
    lime_right = max(x for row in shot for x, c in enumerate(row) if near(c, LIME))
    check(lime_right > w1 // 2, f"the hint lines run across the window: rightmost lime at {lime_right}")

    # Window 2: only its number. Its showing starts the 5 s anew for every window's labels.
    hover(2)
    l2, t2, w2, h2 = BOUNDS[2]
    narrow = wait_for(lambda: (lambda r: count(r, LIME) > 10 and r)(
        rgb_rows(s.screenshot("narrow"), (l2, t2 + h2 // 2, w2, h2 // 2))), timeout=5, what="window 2's hint")
    shown_at = time.monotonic()
    lime_right = max(x for row in narrow for x, c in enumerate(row) if near(c, LIME))
    check(lime_right < 40, f"window 2 shows only its short 'No2' label: rightmost lime at {lime_right}")

    # 5 s after the labels were shown the timer hides all of them and switches every key on again.
    subprocess.run(["xdotool", "mousemove", "1900", "1060"], env=ENV, check=True)
    time.sleep(max(0.0, 4.0 - (time.monotonic() - shown_at)))
    check(count(rgb_rows(s.screenshot("still"), bottom), LIME) > 200, "the hint is still there before 5 s")
    wait_for(lambda: (lambda r: count(r, LIME) == 0 and count(r, BLUE) == 0)(
        rgb_rows(s.screenshot("gone"), bottom)), timeout=4, what="the hint hidden and the key back on")
    gone_after = time.monotonic() - shown_at
    check(gone_after < 7.5, f"the hint goes about 5 s after it came: {gone_after:.1f} s")
    check(count(rgb_rows(s.screenshot("gone2"), (l2, t2, w2, h2)), LIME) == 0, "window 2's label went too")

    # A hint label is pressed and dragged like the picture: the window follows the pointer.
    hover(1)
    wait_for(lambda: count(rgb_rows(s.screenshot("again"), bottom), LIME) > 200, timeout=5, what="the hint again")
    x, y = l1 + w1 - 20, t1 + h1 - 4  # on the lowest hint line, right of its text
    moved = drag_window(lambda: s.find("TLoopsterForm")[0], x, y, l1, t1)
    dx, dy = moved.rect[0] - l1, moved.rect[1] - t1
    check((dx, dy) == DRAG_TRAVEL, f"dragging a hint label moves window 1 by ({dx}, {dy}), as far as {DRAG_TRAVEL}")
print("e2e loopster_hints: passed")
