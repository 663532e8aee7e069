"""Loopster's five GIF windows as a user sees them: started alone with a settings file naming five GIFs, every
window shows its GIF stretched over its stored bounds, the key-coloured background lets the desktop show
through, the animation plays, the wheel sizes a window and a drag moves it; a file that is not a GIF is
refused with the message and the window keeps the built-in sample."""
import pathlib
import subprocess
import time

from harness import DRAG_TRAVEL, ENV, ID_OK, IMAGE, Session, check, drag_window, fail, wait_for, windows_path

GIF_W, GIF_H = 60, 40
SCALE = 2
BOUNDS = {n: (100 + (n - 1) * 300, 120, GIF_W * SCALE, GIF_H * SCALE) for n in range(1, 6)}
FREE_SPOT = (1900, 1060)  # desktop, far from every window

RED, LIME = (255, 0, 0), (0, 255, 0)


def make_gif(path, transparent):
    """Five frames: a lime bar along the top that stays, and a red square that moves right 10 pixels per
    frame, over a blue background (the default colour key) or over transparent pixels."""
    background = "xc:none" if transparent else "xc:blue"
    frames = []
    for i in range(5):
        x = 4 + i * 10
        frames += ["(", "-size", f"{GIF_W}x{GIF_H}", background, "-fill", "lime", "-draw", "rectangle 0,0 59,5",
                   "-fill", "red", "-draw", f"rectangle {x},14 {x + 9},33", ")"]
    subprocess.run(["/usr/bin/convert", "-delay", "25", "-loop", "0", "-dispose", "background", *frames, str(path)],
                   check=True)


def write_config(s, lines):
    s.data.mkdir(parents=True, exist_ok=True)
    (s.data / "Config.ini").write_bytes(b"\xff\xfe" + "\r\n".join(lines + [""]).encode("utf-16-le"))


def screen_pixels(png, rect):
    """RGB rows of a screen rectangle (left, top, width, height)."""
    left, top, width, height = rect
    ppm = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                          "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    parts = ppm.split(maxsplit=4)  # P6, width, height, maxval, data
    data = parts[4]
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]


def near(colour, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def red_columns(png, rect):
    """Screen columns (relative to the rectangle) that hold red pixels."""
    rows = screen_pixels(png, rect)
    return sorted({x for row in rows for x, c in enumerate(row) if near(c, RED)})


def loopster_windows(s):
    return {w.cls: w for w in s.windows() if w.cls.startswith("TLoopsterForm") and w.cls != "TLoopsterFullScreenForm"}


def start_loopster(s):
    s.start(IMAGE / "Data" / "Loopster.exe")


with Session("loopster_windows") as s:
    gifs = {}
    for n in range(1, 6):
        gifs[n] = s.dir / f"anim{n}.gif"
        make_gif(gifs[n], transparent=(n % 2 == 0))
    lines = ["[GIFAni]"]
    for n, (left, top, width, height) in BOUNDS.items():
        lines += [f"Left{n}={left}", f"Top{n}={top}", f"Width{n}={width}", f"Height{n}={height}",
                  f"FileName{n}={windows_path(gifs[n])}", f"Show{n}=1"]
    write_config(s, lines)
    start_loopster(s)

    names = ["TLoopsterForm"] + [f"TLoopsterForm{n}" for n in range(2, 6)]
    found = wait_for(lambda: (lambda ws: ws if all(c in ws and ws[c].visible for c in names) else None)(
        loopster_windows(s)), timeout=30, what="five visible GIF windows")
    for n, cls in enumerate(names, start=1):
        left, top, width, height = BOUNDS[n]
        check(found[cls].rect == (left, top, left + width, top + height),
              f"window {n} keeps its stored bounds on the first load ({found[cls].rect})")

    time.sleep(0.5)
    shot = s.screenshot("five-windows")
    desktop = screen_pixels(shot, (*FREE_SPOT, 1, 1))[0][0]
    print("desktop colour:", desktop, flush=True)
    check(not near(desktop, (0, 0, 255)), "the desktop is not the key colour itself")
    for n in range(1, 6):
        left, top, width, height = BOUNDS[n]
        rows = screen_pixels(shot, (left, top, width, height))
        # GIF pixel (30, 2) lies in the lime bar; (2, 38) is background in every frame.
        bar = rows[2 * SCALE + 1][30 * SCALE + 1]
        background = rows[38 * SCALE + 1][2 * SCALE + 1]
        kind = "transparent" if n % 2 == 0 else "blue"
        check(near(bar, LIME), f"window {n}: the GIF's pixels are drawn, stretched ({bar})")
        check(near(background, desktop, 8), f"window {n}: its {kind} background shows the desktop ({background})")
        reds = red_columns(shot, (left, top, width, height))
        check(reds and len(reds) >= 10 * SCALE - 2, f"window {n}: the red square is drawn {SCALE}x wide")

    # The animation plays: the red square is seen at several places within a few seconds (a busy machine
    # takes its screenshots slowly, so they are taken until three places were seen).
    left, top, width, height = BOUNDS[1]
    seen = set()
    until = time.monotonic() + 6
    i = 0
    while len(seen) < 3 and time.monotonic() < until:
        reds = red_columns(s.screenshot(f"frame{i}"), (left, top, width, height))
        if reds:
            seen.add(reds[0])
        i += 1
        time.sleep(0.1 + 0.17 * (i % 3))  # uneven pauses: an even beat could keep meeting the same frames
    check(len(seen) >= 3, f"window 1 animates: the square was seen at {sorted(seen)}")

    # Key-coloured pixels let clicks through, so the mouse works on the lime bar (GIF rows 0..5).
    # Wheel sizing: a click makes the window active, then each notch towards the user adds 10 pixels of
    # width and keeps the ratio (120 x 80 -> 130 x 87: 0.6667 * 130 = 86.7).
    left, top, width, height = BOUNDS[3]
    cx, cy = left + width // 2, top + 5
    subprocess.run(["xdotool", "mousemove", str(cx), str(cy), "click", "1"], env=ENV, check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "click", "5"], env=ENV, check=True)  # button 5: wheel towards the user
    w3 = wait_for(lambda: (lambda w: w if w.rect[2] - w.rect[0] == width + 10 else None)(
        loopster_windows(s)["TLoopsterForm3"]), timeout=10, what="window 3 enlarged by the wheel")
    check(w3.rect == (left, top, left + width + 10, top + 87), f"the wheel enlarges window 3 keeping its ratio "
                                                               f"({w3.rect})")
    subprocess.run(["xdotool", "keydown", "x", "click", "4", "keyup", "x"], env=ENV, check=True)
    w3 = wait_for(lambda: (lambda w: w if w.rect[2] - w.rect[0] == width else None)(
        loopster_windows(s)["TLoopsterForm3"]), timeout=10, what="window 3 narrowed with X held")
    check(w3.rect == (left, top, left + width, top + 87), f"with X held the wheel changes only the width ({w3.rect})")

    # Dragging: a press that travels more than 5 pixels moves the window with the mouse.
    left, top, width, height = BOUNDS[5]
    x, y = left + 20, top + 5
    # 6 pixels start the drag; the window then follows the pointer with the grabbed point under it, so it
    # travels as far as the pointer did from the press.
    w5 = drag_window(lambda: loopster_windows(s)["TLoopsterForm5"], x, y, left, top)
    dx, dy = w5.rect[0] - left, w5.rect[1] - top
    check((dx, dy) == DRAG_TRAVEL, f"dragging moves window 5 with the pointer by ({dx}, {dy}), as far as {DRAG_TRAVEL}")

    # A press without travel does not move it.
    before = loopster_windows(s)["TLoopsterForm5"].rect
    subprocess.run(["xdotool", "mousemove", str(before[0] + 30), str(before[1] + 4), "mousedown", "1",
                    "mousemove", str(before[0] + 34), str(before[1] + 9), "mouseup", "1"], env=ENV, check=True)
    time.sleep(0.5)
    check(loopster_windows(s)["TLoopsterForm5"].rect == before, "travel of up to 5 pixels does not drag")

with Session("loopster_windows_not_gif") as s:
    bad = s.dir / "not-a-gif.gif"
    bad.write_bytes(b"GIF89a this is only text pretending")
    write_config(s, ["[GIFAni]", "Left1=200", "Top1=200", "Width1=300", "Height1=200",
                     f"FileName1={windows_path(bad)}", "Show1=1"])
    start_loopster(s)
    box, text = s.wait_message_box("Inkover")
    check(text == "GIFファイルではありません。", "a file that is not a GIF is refused with the message")
    s.press(box, ID_OK)
    w1 = s.wait_window("TLoopsterForm", visible=True)
    check(w1.rect == (200, 200, 500, 400), f"the window keeps its stored bounds ({w1.rect})")
    time.sleep(0.5)
    shot = s.screenshot("sample")
    rows = screen_pixels(shot, (200, 200, 300, 200))
    desktop = screen_pixels(shot, (*FREE_SPOT, 1, 1))[0][0]
    # The sample's still parts (its background and floor) appear stretched from 188 x 138 to 300 x 200.
    sample = IMAGE.parent / "assets" / "sample.gif"
    for gx, gy in ((10, 20), (10, 130), (180, 130)):
        expected = screen_pixels(f"{sample}[0]", (gx, gy, 1, 1))[0][0]
        got = rows[gy * 200 // 138][gx * 300 // 188]
        check(near(got, expected, 8) and not near(got, desktop, 8),
              f"the window shows the built-in sample GIF at its pixel ({gx}, {gy}): {got}")
    check(bad.exists(), "a refused file outside the download folder is left alone")
