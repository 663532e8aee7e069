"""Drives the real programs under Wine the way a user would, and looks at what they did.

Each test runs in a Session: a fresh wineserver, a fresh Documents folder (so a fresh data folder),
the private X display of the test run, and at the end every Wine process is ended."""
import atexit
import os
import pathlib
import shutil
import re
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
IMAGE = pathlib.Path(os.environ.get("INKOVER_IMAGE_DIR", ROOT / "build/win32/image"))
PROBE = pathlib.Path(os.environ.get("INKOVER_PROBE", ROOT / "build/win32/tests/e2e/probe.exe"))

ID_OK, ID_CANCEL, ID_YES, ID_NO = 1, 2, 6, 7
WM_CLOSE, WM_QUERYENDSESSION, WM_ENDSESSION = 0x0010, 0x0011, 0x0016


def _lane():
    """The test lane ctest gave this test when tests run side by side (its resource "lanes"), else 1."""
    for g in range(int(os.environ.get("CTEST_RESOURCE_GROUP_COUNT", "0"))):
        if os.environ.get(f"CTEST_RESOURCE_GROUP_{g}") == "lanes":
            fields = dict(f.split(":", 1) for f in os.environ[f"CTEST_RESOURCE_GROUP_{g}_LANES"].split(","))
            return fields["id"]
    return os.environ.get("INKOVER_LANE", "1")


def _wine_env():
    """The environment of the Wine programs. INKOVER_DPI set before this module is imported gives a prefix
    at that display scale; INKOVER_SCREENS=2 a display of its own with two screens side by side;
    INKOVER_PREFIX_NAME a prefix of its own by that name, made anew when INKOVER_PREFIX_FRESH=1. A test lane
    other than the first has a prefix and a display of its own."""
    lane = _lane()
    os.environ["INKOVER_LANE"] = lane
    out = subprocess.run(["bash", "-c", f'source "{ROOT}/scripts/env.sh" >/dev/null 2>&1; env -0'],
                         check=True, capture_output=True).stdout
    env = dict(item.split("=", 1) for item in out.decode().split("\0") if "=" in item)
    screens = os.environ.get("INKOVER_SCREENS", "1")
    if screens != "1" or lane != "1" or "DISPLAY" not in env or not env["DISPLAY"]:
        disp = subprocess.run([str(ROOT / "scripts/display.sh")], env=env, check=True, capture_output=True,
                              text=True)
        env["DISPLAY"] = disp.stdout.strip().split("=", 1)[1]
        if screens != "1":
            atexit.register(lambda: subprocess.run([str(ROOT / "scripts/display.sh"), "stop"], env=env,
                                                   capture_output=True))
    return env


ENV = _wine_env()
if os.environ.get("INKOVER_PREFIX_FRESH") == "1" and ENV["INKOVER_PREFIX_VARIANT"]:
    # A test that changes the machine (installs, uninstalls) starts from a new copy of the usual prefix.
    subprocess.run(["wineserver", "-k"], env=ENV, capture_output=True)
    subprocess.run(["wineserver", "-w"], env=ENV, capture_output=True)
    (pathlib.Path(ENV["WINEPREFIX"]) / ".inkover-ready").unlink(missing_ok=True)
subprocess.run([str(ROOT / "scripts/wineprefix.sh")], env=ENV, check=True)


class Win:
    def __init__(self, fields):
        self.hwnd = int(fields[0])
        self.pid = int(fields[1])
        self.visible = fields[2] == "1"
        self.cls = fields[3]
        self.title = fields[4].replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\")
        self.rect = tuple(int(v) for v in fields[5:9])
        self.exstyle = int(fields[9])

    def __repr__(self):
        return f"Win({self.hwnd:#x} {self.cls!r} {self.title!r} visible={self.visible} {self.rect})"


def fail(message):
    print("FAIL:", message, flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok:", message, flush=True)


def wait_for(predicate, timeout=20.0, interval=0.2, what="condition"):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            fail(f"timed out waiting for {what}")
        time.sleep(interval)


class Ctl:
    """A child control as the probe lists it (the probe writes a backslash before "r", "n", "t" and itself in
    texts)."""
    def __init__(self, fields):
        self.hwnd, self.id = int(fields[0]), int(fields[1])
        self.cls = fields[2]
        self.enabled, self.visible, self.checked = fields[3] == "1", fields[4] == "1", fields[5] == "1"
        self.rect = tuple(int(v) for v in fields[6:10])
        self.text = re.sub(r"\\(.)", lambda m: {"r": "\r", "n": "\n", "t": "\t"}.get(m[1], m[1]),
                           fields[10]) if len(fields) > 10 else ""

    def centre(self):
        return (self.rect[0] + self.rect[2]) // 2, (self.rect[1] + self.rect[3]) // 2


def controls(s, hwnd):
    """The child controls of window `hwnd`."""
    return [Ctl(line.split("\t")) for line in s.probe("controls", hwnd).splitlines() if line.count("\t") >= 9]


def background_probe(s, name, *args):
    """Starts the probe with `args` without waiting for it (a listener, or a command that opens a message box
    and so blocks until it is answered); its output lands in the session's file `name`.out. Returns the process
    and that file."""
    out = s.dir / f"{name}.out"
    f = open(out, "wb")
    p = subprocess.Popen(["wine", str(PROBE), *[str(a) for a in args]], env=ENV, stdout=f,
                         stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    s.procs.append(p)
    return p, out


def windows_path(path):
    """How Wine's programs name a file of this machine: on drive Z:, with backslashes."""
    return "Z:" + str(path).replace("/", "\\")


def read_ini(path):
    """Reads Config.ini the way a person would look at it: {section: {key: value}}, case kept."""
    data = pathlib.Path(path).read_bytes()
    if data.startswith(b"\xff\xfe"):
        text = data[2:].decode("utf-16-le")
    elif data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8")
    else:
        text = data.decode("utf-8", errors="replace")
    sections, current = {}, None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif current is not None and "=" in line:
            k, v = line.split("=", 1)
            current.setdefault(k.strip(), v.strip())
    return sections


def lnk_target(path):
    """The local path a shortcut file points at, read from its LinkInfo (MS-SHLLINK), not through Windows."""
    data = path.read_bytes()
    check(data[:4] == b"\x4c\x00\x00\x00", f"{path.name} is a shell link file")
    flags = int.from_bytes(data[20:24], "little")
    at = 76
    if flags & 1:  # HasLinkTargetIDList
        at += 2 + int.from_bytes(data[at:at + 2], "little")
    check(flags & 2, f"{path.name} has link information")  # HasLinkInfo
    info = data[at:]
    local = int.from_bytes(info[16:20], "little")
    header = int.from_bytes(info[4:8], "little")
    if header >= 0x24:
        wide = int.from_bytes(info[28:32], "little")
        if wide:
            raw = info[wide:]
            end = next(i for i in range(0, len(raw), 2) if raw[i:i + 2] == b"\0\0")
            return raw[:end].decode("utf-16-le")
    return info[local:info.index(b"\0", local)].decode("cp932")


class Session:
    def __init__(self, name):
        self.name = name
        # One folder per Wine prefix and test, so runs on different prefixes never share files.
        self.dir = ROOT / "build/e2e" / pathlib.Path(ENV["WINEPREFIX"]).name / name
        self.docs = self.dir / "Documents"
        self.data = self.docs / "Quillhaven/InkoverData"
        self.procs = []
        user_dirs = pathlib.Path(ENV["WINEPREFIX"]) / "drive_c/users" / os.environ.get("USER", "root")
        if not user_dirs.exists():
            user_dirs = next((pathlib.Path(ENV["WINEPREFIX"]) / "drive_c/users").glob("*/Documents")).parent
        self.user_dirs = user_dirs

    # -- lifetime ---------------------------------------------------------------------------------
    def __enter__(self):
        self.kill_all()
        shutil.rmtree(self.dir, ignore_errors=True)
        self.docs.mkdir(parents=True)
        (self.dir / "Desktop").mkdir()
        for link, target in (("Documents", self.docs), ("Desktop", self.dir / "Desktop")):
            p = self.user_dirs / link
            if p.is_symlink() or p.is_file():
                p.unlink()
            elif p.exists():
                shutil.rmtree(p)
            p.symlink_to(target)
        subprocess.run(["wineserver", "-p"], env=ENV, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        return self

    def __exit__(self, *exc):
        self.kill_all()
        return False

    def kill_all(self):
        subprocess.run(["wineserver", "-k"], env=ENV, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=ENV, capture_output=True)
        for p in self.procs:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
        self.procs = []

    # -- programs ---------------------------------------------------------------------------------
    def start(self, exe, *args):
        p = subprocess.Popen(["wine", str(exe), *args], env=ENV, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        self.procs.append(p)
        return p

    def start_inkover(self):
        return self.start(IMAGE / "Inkover.exe")

    def probe(self, *args, check_rc=True):
        # Output goes through a file: Wine's long-lived helper processes (explorer, services) may be
        # started by the probe and would hold a pipe open after it exits.
        out = self.dir / "probe.out"
        with open(out, "wb") as f:
            p = subprocess.Popen(["wine", str(PROBE), *[str(a) for a in args]], env=ENV, stdout=f,
                                 stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
            rc = p.wait(timeout=60)
        if check_rc and rc != 0:
            fail(f"probe {args} exited {rc}")
        return out.read_bytes().decode("utf-8", errors="replace")

    def windows(self):
        return [Win(line.split("\t")) for line in self.probe("windows").splitlines() if line.count("\t") >= 9]

    def find(self, cls=None, title=None, visible=None):
        return [w for w in self.windows() if (cls is None or w.cls == cls) and (title is None or w.title == title)
                and (visible is None or w.visible == visible)]

    def wait_window(self, cls=None, title=None, visible=True, timeout=30.0):
        return wait_for(lambda: self.find(cls, title, visible), timeout, what=f"window {cls!r} {title!r}")[0]

    def message_boxes(self, caption=None):
        boxes = []
        for w in self.find("#32770", caption, visible=True):
            texts = [line.split("\t") for line in self.probe("children", w.hwnd).splitlines()]
            static = [t[3] for t in texts if len(t) >= 4 and t[2].lower() == "static" and t[3]]
            body = static[-1].replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\") if static else ""
            boxes.append((w, body))
        return boxes

    def wait_message_box(self, caption=None, timeout=30.0):
        return wait_for(lambda: self.message_boxes(caption), timeout, what=f"message box {caption!r}")[0]

    def press(self, box, button_id=ID_OK):
        self.probe("click", box.hwnd, button_id)

    def config(self):
        path = self.data / "Config.ini"
        return read_ini(path) if path.exists() else None

    def screenshot(self, name):
        out = self.dir / f"{name}.png"
        subprocess.run(["/usr/bin/import", "-window", "root", str(out)], env=ENV, check=True)
        return out

    def saturated_fraction(self, png, rect):
        """Share of strongly coloured pixels in a screen rectangle (icons are colourful, window chrome
        and text are not)."""
        left, top, right, bottom = rect
        r = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                            "+repage", "-colorspace", "HSL", "-channel", "G", "-separate", "-threshold", "45%",
                            "-format", "%[fx:mean]", "info:-"], capture_output=True, text=True, check=True)
        return float(r.stdout.strip())

    def pixel(self, png, x, y):
        r = subprocess.run(["/usr/bin/convert", str(png), "-format", f"%[pixel:p{{{x},{y}}}]", "info:-"],
                           capture_output=True, text=True, check=True)
        return r.stdout.strip()


DRAG_TRAVEL = (86, 40)


def drag_window(find, x, y, left, top):
    """Presses at (x, y) on a window that moves when dragged, travels 6 pixels (a drag starts past 5) and then 80
    right and 40 down in steps (DRAG_TRAVEL in all), and lets go once the window has followed the pointer there,
    or after 10 s. Under Wine the move loop ends on the button's release without looking at where it happened,
    so a release sent before the last move was taken would leave the window short. Returns the window found
    after the release."""
    xdo = lambda *a: subprocess.run(["xdotool", *[str(v) for v in a]], env=ENV, check=True)
    xdo("mousemove", x, y, "mousedown", 1)
    xdo("mousemove", x + 6, y)
    time.sleep(0.3)
    for step in range(1, 9):
        xdo("mousemove", x + 6 + step * 10, y + step * 5)
        time.sleep(0.05)
    # Under load Wine's move loop now and then misses the last motion and stops a step short; a person nudges
    # the mouse then, and so does this: a pixel aside and back to the end point every second.
    fx, fy = x + DRAG_TRAVEL[0], y + DRAG_TRAVEL[1]
    end = time.monotonic() + 10
    nudge = time.monotonic() + 1
    while time.monotonic() < end and find().rect[:2] != (left + DRAG_TRAVEL[0], top + DRAG_TRAVEL[1]):
        if time.monotonic() >= nudge:
            xdo("mousemove", fx - 1, fy, "mousemove", fx, fy)
            nudge = time.monotonic() + 1
        time.sleep(0.1)
    xdo("mouseup", 1)
    return wait_for(lambda: (lambda w: w if w.rect[0] != left else None)(find()), timeout=10,
                    what="the window moved by dragging")

