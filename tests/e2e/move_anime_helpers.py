"""What the moving-animation tests share: a magenta GIF that animates, screenshots of the band of the screen the
GIF travels through, where the magenta picture is on them, and a listener in Inkover's place for Loopster's
notifications."""
import subprocess

from harness import ENV, controls  # noqa: F401 (the moving-animation tests take it from here)

GIF_W, GIF_H = 80, 60
RECEIVER = "設定-Inkover"


def make_gif(path):
    """Two magenta frames (a small yellow mark moves), so the picture animates while it travels."""
    frames = []
    for i in range(2):
        frames += ["(", "-size", f"{GIF_W}x{GIF_H}", "xc:magenta", "-fill", "yellow", "-draw",
                   f"rectangle {10 + 40 * i},40 {19 + 40 * i},49", ")"]
    subprocess.run(["/usr/bin/convert", "-delay", "20", "-loop", "0", *frames, str(path)], check=True)


def band_shot(s, name, band):
    """A screenshot of the band (left, top, width, height) alone (a whole-screen one takes far longer on this
    machine)."""
    out = s.dir / f"{name}.png"
    left, top, width, height = band
    subprocess.run(["/usr/bin/import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                    str(out)], env=ENV, check=True)
    return out


def magenta_box(png, band):
    """(left, top, right, bottom) in screen coordinates of the magenta pixels of a band shot, or None."""
    r = subprocess.run(["/usr/bin/convert", str(png), "-fill", "black", "+opaque", "#FF00FF", "-fill", "white",
                        "-opaque", "#FF00FF", "-format", "%@", "info:-"], capture_output=True, text=True, check=True)
    geometry = r.stdout.strip()  # WxH+X+Y of the trimmed white area
    size, x, y = geometry.split("+")[0], int(geometry.split("+")[1]), int(geometry.split("+")[2])
    w, h = (int(v) for v in size.split("x"))
    if w <= 1 or h <= 1:
        return None
    return (band[0] + x, band[1] + y, band[0] + x + w, band[1] + y + h)




def notifications(out):
    """The texts of every WM_COPYDATA the listener printed, in order."""
    return [line.split("\t", 3)[3] for line in out.read_bytes().decode("utf-8").splitlines() if line.count("\t") >= 3]
