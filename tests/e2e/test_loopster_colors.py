"""The GIF windows' colour keys as a user and Inkover see them: "AllGIFTransparentON" rewrites a GIF whose
background is opaque (frames, delays and loop count kept, the bottom-left colour made transparent, checked
with ImageMagick), the window's key becomes that colour so the desktop shows where the background was, and
Inkover hears "CL"; a file that cannot be replaced is reported and left as it was, with its window; holding
the left button next to a window shows its background until the button is released; with the option on, a
GIF loaded later is rewritten as it loads."""
import subprocess
import time

from harness import ENV, ID_OK, IMAGE, Session, background_probe, check, fail, wait_for, windows_path

RECEIVER = "設定-Inkover"
GIF_W, GIF_H = 60, 40
SCALE = 2
# Window 2 lies directly right of window 1: under Wine a press is seen only when it lands on one of Wine's
# windows, so the press "beside window 1" lands on window 2's opaque picture.
BOUNDS = {1: (100, 100), 2: (100 + GIF_W * SCALE, 100)}
YELLOW, RED = (255, 255, 0), (255, 0, 0)
YELLOW_COLORREF = 0x00FFFF
FREE_SPOT = (1900, 1060)
CANNOT_REWRITE = "GIFファイルの背景を透明にできませんでした。"


def make_gif(path):
    """Two frames, 30 and 70 hundredths, loop count 3: a red square moving over an opaque yellow background."""
    subprocess.run(["/usr/bin/convert",
                    "-delay", "30", "-size", f"{GIF_W}x{GIF_H}", "xc:yellow", "-fill", "red",
                    "-draw", "rectangle 10,10 29,29",
                    "-delay", "70", "(", "-size", f"{GIF_W}x{GIF_H}", "xc:yellow", "-fill", "red",
                    "-draw", "rectangle 30,10 49,29", ")",
                    "-loop", "3", str(path)], check=True)


def gif_facts(path):
    """(size and delay of every frame, loop count, alpha per frame, bottom-left pixel per frame)."""
    frames = subprocess.run(["/usr/bin/identify", "-format", "%g %T %A\n", str(path)], check=True,
                            capture_output=True, text=True).stdout.split("\n")[:-1]
    verbose = subprocess.run(["/usr/bin/identify", "-verbose", str(path)], check=True, capture_output=True,
                             text=True).stdout
    loops = sorted({line.split(":")[1].strip() for line in verbose.splitlines() if "Iterations:" in line})
    corners = []
    for i in range(len(frames)):
        corners.append(subprocess.run(["/usr/bin/convert", f"{path}[{i}]", "-format",
                                       f"%[fx:int(255*p{{0,{GIF_H - 1}}}.a)]", "info:-"],
                                      check=True, capture_output=True, text=True).stdout.strip())
    return ([f.rsplit(" ", 1)[0] for f in frames], loops, [f.rsplit(" ", 1)[1] for f in frames], corners)


def pixel(png, x, y):
    out = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"1x1+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    return tuple(out[:3])


def near(colour, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def red_in(png, rect):
    left, top, width, height = rect
    out = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                          "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return any(near(tuple(out[i:i + 3]), RED) for i in range(0, len(out), 3))




def notifications(out):
    return [line.split("\t", 3)[3] for line in out.read_bytes().decode("utf-8").splitlines()]


def background_spot(n):
    """A screen point over the yellow background of window n in both frames (GIF pixel 5, 35)."""
    left, top = BOUNDS[n]
    return left + 5 * SCALE, top + 35 * SCALE


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], env=ENV, check=True)


with Session("loopster_colors") as s:
    folder = s.dir / "gifs"
    folder.mkdir()
    gifs = {n: folder / f"opaque{n}.gif" for n in BOUNDS}
    for g in gifs.values():
        make_gif(g)
    original = {n: g.read_bytes() for n, g in gifs.items()}
    before = gif_facts(gifs[1])
    check(before[2] == ["False", "False"] and before[3] == ["255", "255"],
          f"the prepared GIF has an opaque background: {before}")

    lines = ["[GIFAni]"]
    for n, (left, top) in BOUNDS.items():
        lines += [f"Left{n}={left}", f"Top{n}={top}", f"Width{n}={GIF_W * SCALE}", f"Height{n}={GIF_H * SCALE}",
                  f"FileName{n}={windows_path(gifs[n])}", f"Show{n}=1"]
    s.data.mkdir(parents=True, exist_ok=True)
    (s.data / "Config.ini").write_bytes(b"\xff\xfe" + "\r\n".join(lines + [""]).encode("utf-16-le"))

    # The pointer away from the windows: over one of them it shows the window's number in a hint.
    xdotool("mousemove", *FREE_SPOT)
    loopster = s.start(IMAGE / "Data" / "Loopster.exe")
    s.wait_window("TLoopsterForm2")
    s.wait_window("TLoopsterForm")
    time.sleep(1.0)
    shot = s.screenshot("opaque")
    for n in BOUNDS:
        check(near(pixel(shot, *background_spot(n)), YELLOW),
              f"window {n} first shows its GIF's opaque yellow background: {pixel(shot, *background_spot(n))}")
    desktop = pixel(shot, *FREE_SPOT)

    listener, out = background_probe(s, "listener", "listen", RECEIVER, 120)
    s.wait_window(title=RECEIVER, visible=None)
    # Window 2's file cannot be replaced: another program keeps it open (readable, not replaceable).
    _, held = background_probe(s, "hold", "hold", windows_path(gifs[2]), 60)
    wait_for(lambda: held.read_bytes().startswith(b"held"), what="the GIF of window 2 to be held open")
    waiting, _ = background_probe(s, "settext-on", "settext", "TLoopsterForm", "AllGIFTransparentON")
    box, text = s.wait_message_box("Inkover")
    check(text.startswith(CANNOT_REWRITE) and "opaque2.gif" in text,
          f"a GIF file that cannot be replaced is reported with its name: {text!r}")
    s.press(box, ID_OK)
    waiting.wait(timeout=30)

    # Window 1: its file rewritten, its key the former background colour, Inkover told.
    after = gif_facts(gifs[1])
    check(after[0] == before[0] and after[1] == before[1] == ["3"],
          f"frames, sizes, delays and the loop count survive the rewrite: {before[:2]} -> {after[:2]}")
    check(after[3] == ["0", "0"], f"every frame's bottom-left colour is transparent now: {after[3]}")
    check(gifs[1].read_bytes() != original[1], "the file itself was replaced")
    rows = wait_for(lambda: notifications(out), what="the CL notification")
    time.sleep(0.5)
    rows = notifications(out)
    check(rows == [f"CL{YELLOW_COLORREF},1"], f"Inkover hears window 1's new key colour only: {rows}")
    time.sleep(0.5)
    shot = s.screenshot("transparent")
    spot = pixel(shot, *background_spot(1))
    check(near(spot, desktop, 8) and not near(spot, YELLOW),
          f"the former background of window 1 shows the desktop: {spot} (desktop {desktop})")
    check(red_in(shot, (*BOUNDS[1], GIF_W * SCALE, GIF_H * SCALE)), "the picture itself is still drawn")

    # Window 2: its file untouched, its background still yellow, nothing reported.
    check(gifs[2].read_bytes() == original[2], "the file that could not be replaced is unchanged")
    check(near(pixel(shot, *background_spot(2)), YELLOW), "window 2 is left as it was")
    left_over = sorted(p.name for p in folder.iterdir())
    check(left_over == ["opaque1.gif", "opaque2.gif"], f"no other file is left beside the GIFs ({left_over})")

    # Every background kept transparent: the left button held 5 pixels right of window 1 (on window 2) shows
    # window 1's extent in its colour, and releasing it hides the colour again.
    left, top = BOUNDS[1]
    xdotool("mousemove", left + GIF_W * SCALE + 4, top + 30, "mousedown", "1")
    try:
        wait_for(lambda: near(pixel(s.screenshot("pressed"), *background_spot(1)), YELLOW), timeout=5,
                 what="window 1's colour while the button is held beside it")
        check(True, "holding the button 5 pixels beside the window shows its background colour")
    finally:
        xdotool("mouseup", "1")
    # The pointer rested on window 2, whose hint labels (shown on a move over a window) keep every key off
    # for 5 s: it leaves, and the key may come back as late as the labels go.
    xdotool("mousemove", *FREE_SPOT)
    wait_for(lambda: near(pixel(s.screenshot("released"), *background_spot(1)), desktop, 8), timeout=8,
             what="the desktop again after the release")
    check(True, "releasing the button keys the background out again")
    # A press on window 2's far side, more than 10 pixels from window 1.
    xdotool("mousemove", left + 2 * GIF_W * SCALE - 10, top + 30, "mousedown", "1")
    time.sleep(1.0)
    held_far = pixel(s.screenshot("far"), *background_spot(1))
    xdotool("mouseup", "1")
    check(near(held_far, desktop, 8), f"a press far from window 1 leaves its background keyed out: {held_far}")

    # With every background kept transparent, a GIF loaded later is rewritten as it loads.
    third = folder / "opaque3.gif"
    make_gif(third)
    s.probe("settext", "TLoopsterForm", f"{windows_path(third)},255,3")
    wait_for(lambda: len(notifications(out)) == 2, what="CL for the loaded GIF")
    check(notifications(out)[1] == f"CL{YELLOW_COLORREF},3",
          f"the loaded GIF's background colour becomes window 3's key: {notifications(out)}")
    loaded = gif_facts(third)
    check(loaded[:2] == before[:2] and loaded[3] == ["0", "0"],
          f"the loaded file is rewritten with its frames kept and its background transparent: {loaded}")
    left_over = sorted(p.name for p in folder.iterdir())
    check(left_over == ["opaque1.gif", "opaque2.gif", "opaque3.gif"],
          f"the rewrite as it loads leaves no other file beside the GIFs ({left_over})")
    listener.kill()
print("e2e loopster_colors: passed")
