"""What Inkover and Loopster cost while they wait in the notification area, against the floor: a bare program
of our own with a window, a tray icon and a 200 ms timer that does nothing (bench/win32/idle_bare.cpp, built
with the same toolchain). Each runs in a fresh Wine prefix on a private display, settles, and then the CPU
clock ticks (user + system, /proc/<pid>/stat) of every process of the prefix are counted over a while: the
programs, the Wine server, explorer's tray. Also: the time from starting Inkover until its start-up is done
(the palette, shown while it starts, hidden again).

Run from the repository after `scripts/build.sh win32`:  python3 bench/idle_cost.py [settle_s] [measure_s]"""
import os
import pathlib
import shutil
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
PREFIX = ROOT / "build/bench-idle/wineprefix"
SETTLE = float(sys.argv[1]) if len(sys.argv) > 1 else 15.0
MEASURE = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0

# A fresh prefix, made before the harness makes sure of it.
shutil.rmtree(PREFIX.parent, ignore_errors=True)
os.environ["WINEPREFIX_OVERRIDE"] = str(PREFIX)
sys.path.insert(0, str(ROOT / "tests/e2e"))
from harness import ENV, IMAGE, Session, wait_for  # noqa: E402
import memo_helpers as mh  # noqa: E402

BARE = ROOT / "build/win32/bench/idle_bare.exe"
TICK = os.sysconf("SC_CLK_TCK")


def prefix_pids():
    """Wine's processes of the prefix (programs, server, explorer): not the display's, which were started
    from the same environment."""
    pids = []
    for d in pathlib.Path("/proc").iterdir():
        if not d.name.isdigit():
            continue
        try:
            env = (d / "environ").read_bytes().split(b"\0")
            exe = os.readlink(d / "exe")
        except OSError:
            continue
        if f"WINEPREFIX={PREFIX}".encode() in env and "wine" in exe:
            pids.append(int(d.name))
    return pids


def ticks(pid):
    try:
        fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except OSError:
        return None


def name(pid):
    try:
        cmd = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
    except OSError:
        return "?"
    return pathlib.PureWindowsPath(cmd).name or pathlib.Path(cmd).name


def measure(label):
    time.sleep(SETTLE)
    pids = prefix_pids()
    before = {p: ticks(p) for p in pids}
    time.sleep(MEASURE)
    used = {}
    for p in pids:
        t0, t1 = before[p], ticks(p)
        if t0 is not None and t1 is not None:
            used[p] = t1 - t0
    total = sum(used.values())
    parts = ", ".join(f"{name(p)} {n}" for p, n in sorted(used.items(), key=lambda kv: -kv[1]) if n)
    print(f"{label}: {total} ticks in {MEASURE:.0f} s ({TICK}/s) — {parts}", flush=True)
    return total


def visible(title):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], env=ENV,
                       capture_output=True, text=True)
    return bool(r.stdout.strip())


def shown_or_made(title):
    # The bare program's window is never shown: its X window exists (unmapped) once Wine has made it.
    r = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], env=ENV, capture_output=True, text=True)
    return bool(r.stdout.strip())


def visible_palette():
    return visible("Inkover")


with Session("idle-bare") as s:
    start = time.monotonic()
    s.start(BARE)
    # The floor for start-up in the same prefix: how long Wine takes to start a program and make its window.
    while not shown_or_made("IdleBare") and time.monotonic() - start < 60:
        time.sleep(0.02)
    print(f"bare program's window seen after {time.monotonic() - start:.2f} s", flush=True)
    wait_for(lambda: s.find(title="IdleBare", visible=None), what="the bare program's window")
    bare = measure("bare program")

with Session("idle-inkover") as s:
    mh.write_config(s)
    start = time.monotonic()
    s.start_inkover()
    shown = None
    while time.monotonic() - start < 60:
        if visible_palette():
            shown = shown or time.monotonic()
        elif shown:
            break
        time.sleep(0.02)
    done = time.monotonic() - start
    wait_for(lambda: s.find("TLoopsterForm", visible=None), what="Loopster")
    print(f"start-up done after {done:.2f} s (palette seen from {shown - start:.2f} s)" if shown else
          "start-up: the palette was never seen", flush=True)
    inkover = measure("Inkover + Loopster")

print(f"idle ratio (Inkover + Loopster) / bare = {inkover / max(bare, 1):.2f}")
