"""Loopster under Wine with five 480 x 360 GIFs moving on the 1920 x 1080 stage (each bouncing over the whole
desktop): CPU time per second and working set of Loopster's process, and the pixels the stage paints per second
against its size, with the glide between steps on and off.

Run from the repository with the Wine environment of the end-to-end tests (DISPLAY, WINEPREFIX_OVERRIDE,
INKOVER_IMAGE_DIR, INKOVER_PROBE as for ctest):  python3 bench/loopster_move_anime.py [seconds]"""
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests/e2e"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from harness import ENV, IMAGE, Session, wait_for  # noqa: E402
from loopster_working_set import HEIGHT, WIDTH, cpu_seconds, loopster_pid, make_gif, rss_kib  # noqa: E402

SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 12.0
# Five places that do not overlap, so every picture starts at once.
PLACES = [(0, 0), (600, 0), (1200, 0), (200, 520), (900, 520)]
STEPS = [(7, 5), (-6, 4), (5, -7), (-8, -3), (4, 6)]


def painted(s, stage):
    """The stage's count of painted pixels (its low 32 bits, kept as the window property "PaintedPixels")."""
    return int(s.probe("prop", stage.hwnd, "PaintedPixels").strip() or 0)


def measure(s, stage, pid, seconds):
    cpu0, px0, t0, peak = cpu_seconds(pid), painted(s, stage), time.monotonic(), 0
    while time.monotonic() - t0 < seconds:
        peak = max(peak, rss_kib(pid))
        time.sleep(0.5)
    # The count is published once a second: a second more lets the last one in.
    elapsed = time.monotonic() - t0
    cpu = (cpu_seconds(pid) - cpu0) / elapsed
    time.sleep(1.1)
    px = (painted(s, stage) - px0) % (1 << 32) / (time.monotonic() - t0)
    return cpu, peak, px


def report(label, cpu, peak, px, stage_px):
    print(f"{label} CPU {100 * cpu:.1f}% of one core; working set peak {peak / 1024:.1f} MiB; "
          f"painted {px / 1e6:.2f} Mpx/s = {px / stage_px:.2f} stages per second", flush=True)


with Session("loopster_move_anime_bench") as s:
    lines = ["[GIFAni]"]
    records = ["[MoveAnimeData]", "Count=5"]
    first = s.dir / "anim.gif"
    make_gif(first, dither=False)
    for n in range(1, 6):
        gif = s.dir / f"anim{n}.gif"
        gif.write_bytes(first.read_bytes())
        name = "Z:" + str(gif).replace("/", "\\")
        x, y = PLACES[n - 1]
        lines += [f"Left{n}={x}", f"Top{n}={y}", f"Width{n}={WIDTH}", f"Height{n}={HEIGHT}", f"Show{n}=1",
                  f"FileName{n}={name}", f"IsMove{n}=1"]
        dx, dy = STEPS[n - 1]
        records += [f"[MoveAnimeData{n - 1}]", f"FileName={name}", f"dx0={dx}", f"dy0={dy}", "ToEdgeModeX0=2",
                    "ToEdgeModeY0=2"]
    s.data.mkdir(parents=True, exist_ok=True)
    (s.data / "Config.ini").write_bytes(b"\xff\xfe" + "\r\n".join(lines + records + [""]).encode("utf-16-le"))
    s.start(IMAGE / "Data" / "Loopster.exe")
    panel = s.wait_window("TOperateMoveAnimeForm", timeout=60)
    pid = wait_for(loopster_pid, what="Loopster's process")
    stage = next(w for w in s.windows() if w.cls == "TLoopsterFullScreenForm")
    stage_px = (stage.rect[2] - stage.rect[0]) * (stage.rect[3] - stage.rect[1])
    time.sleep(2)
    report("glide on: ", *measure(s, stage, pid, SECONDS), stage_px)
    glide = next(int(line.split("\t")[0]) for line in s.probe("children", panel.hwnd).splitlines()
                 if line.split("\t")[3:4] == ["なめらかに動かす"])
    # The panel has hidden itself by now: the pointer on its place brings it back, then the box is unticked.
    prect = panel.rect
    subprocess.run(["xdotool", "mousemove", str((prect[0] + prect[2]) // 2), str(prect[3] - 8)], env=ENV, check=True)
    s.wait_window("TOperateMoveAnimeForm", timeout=10)
    time.sleep(0.5)
    left, top, right, bottom = (int(v) for v in s.probe("rect", glide).split())
    subprocess.run(["xdotool", "mousemove", str(left + 8), str((top + bottom) // 2), "click", "1"], env=ENV,
                   check=True)
    wait_for(lambda: any(f[0] == str(glide) and f[5] == "0" for f in
                         (line.split("\t") for line in s.probe("controls", panel.hwnd).splitlines())),
             what="the glide switched off")
    subprocess.run(["xdotool", "mousemove", "1900", "1060"], env=ENV, check=True)
    time.sleep(1)
    report("glide off:", *measure(s, stage, pid, SECONDS), stage_px)
