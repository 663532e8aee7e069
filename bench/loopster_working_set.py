"""Loopster under Wine with five windows each playing a 480 x 360, 200-frame GIF: its working set (resident
set of the Wine process) and its CPU time per displayed frame, painting included.

Run from the repository with the Wine environment of the end-to-end tests (DISPLAY, WINEPREFIX_OVERRIDE,
INKOVER_IMAGE_DIR, INKOVER_PROBE as for ctest):  python3 bench/loopster_working_set.py [seconds]

Two pictures are measured: "typical" (a disc moving over a smooth gradient, as most animated GIFs are) and
"heavy" (the same dithered, every pixel changing, so the file is many times larger). Loopster keeps each
file's bytes in memory besides two picture buffers per window, so the working set follows the file sizes."""
import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests/e2e"))
from harness import IMAGE, Session, wait_for  # noqa: E402

WIDTH, HEIGHT, FRAMES, DELAY_CS = 480, 360, 200, 5
SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 25.0


def make_gif(path, dither):
    frames = []
    for i in range(FRAMES):
        x, y = 40 + (i * 2) % 400, 140 + (i % 9) * 10
        frames += ["(", "mpr:bg", "-fill", "yellow", "-draw", f"circle {x},{y} {x + 40},{y}", ")"]
    subprocess.run(["/usr/bin/convert", "-size", f"{WIDTH}x{HEIGHT}", "gradient:navy-orange", "-write", "mpr:bg",
                    "+delete", *frames, "-dither" if dither else "+dither",
                    *(["FloydSteinberg"] if dither else []), "-delay", str(DELAY_CS), "-loop", "0", str(path)],
                   check=True)


def loopster_pid():
    out = subprocess.run(["pgrep", "-f", r"Loopster\.exe"], capture_output=True, text=True).stdout.split()
    pids = [int(p) for p in out if pathlib.Path(f"/proc/{p}/status").exists()]
    # The process that holds the program's memory is the one with the largest resident set.
    return max(pids, key=rss_kib) if pids else None


def rss_kib(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(kind, dither=None):
    """dither None: no files, every window shows the built-in sample stretched to the same size."""
    with Session(f"loopster_working_set_{kind}") as s:
        gif = s.dir / "anim.gif"
        if dither is not None:
            make_gif(gif, dither)
        lines = ["[GIFAni]"]
        for n in range(1, 6):
            lines += [f"Left{n}={(n - 1) * 370}", f"Top{n}={100 + (n % 2) * 380}", f"Width{n}={WIDTH}",
                      f"Height{n}={HEIGHT}", f"Show{n}=1"]
            if dither is not None:
                copy = s.dir / f"anim{n}.gif"
                copy.write_bytes(gif.read_bytes())
                lines.append("FileName%d=Z:%s" % (n, str(copy).replace("/", "\\")))
        s.data.mkdir(parents=True, exist_ok=True)
        (s.data / "Config.ini").write_bytes(b"\xff\xfe" + "\r\n".join(lines + [""]).encode("utf-16-le"))
        s.start(IMAGE / "Data" / "Loopster.exe")
        wait_for(lambda: len([w for w in s.windows() if w.cls.startswith("TLoopsterForm") and w.visible]) >= 5,
                 timeout=60, what="five GIF windows")
        pid = wait_for(loopster_pid, what="Loopster's process")
        time.sleep(2)
        cpu0, t0, peak = cpu_seconds(pid), time.monotonic(), 0
        while time.monotonic() - t0 < SECONDS:
            peak = max(peak, rss_kib(pid))
            time.sleep(0.5)
        cpu, elapsed = cpu_seconds(pid) - cpu0, time.monotonic() - t0
        frames = 5 * elapsed / (DELAY_CS / 100)
        size = gif.stat().st_size if gif.exists() else 0
        if not size:
            print(f"{kind}: working set peak {peak / 1024:.1f} MiB; CPU {100 * cpu / elapsed:.1f}% of one core",
                  flush=True)
            return
        print(f"{kind}: file {size / 1e6:.2f} MB x 5; working set peak {peak / 1024:.1f} MiB; "
              f"CPU {cpu:.2f} s in {elapsed:.1f} s for ~{frames:.0f} frames shown = "
              f"{cpu / frames * 1e6:.0f} us per displayed frame ({100 * cpu / elapsed:.1f}% of one core)", flush=True)


if __name__ == "__main__":
    measure("sample-only")
    measure("typical", dither=False)
    measure("heavy", dither=True)
