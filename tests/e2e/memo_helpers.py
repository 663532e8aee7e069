"""What the memo-session tests share: the test target window, starting Inkover and a session, clicks
and strokes made with xdotool, the overlay's and the main menu's items, and looking at screenshot pixels."""
import subprocess
import time

from harness import ENV, ID_OK, IMAGE, PROBE, check, fail, wait_for

TARGET = PROBE.parent / "memo_target.exe"
CHOOSE = "このダイアログを閉じてから5秒以内にメモを書くウィンドウをアクティブにしてください。"
NOT_SET = "メモを書くウィンドウを設定できませんでした。"
GREEN = (0x20, 0xA0, 0x40)
BLUE = (0x41, 0x69, 0xE1)  # the default pen colour
WM_TRAY, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN = 0x0401, 0x0203, 0x0204


def write_config(s, extra=""):
    s.data.mkdir(parents=True, exist_ok=True)
    text = "[IsSavedOnEnd]\r\nValue=1\r\n" + extra
    (s.data / "Config.ini").write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))


def start_inkover(s, log=None):
    if log:
        # Wine reports the system-cursor calls it cannot carry out (SPI_SETCURSORS is action 87); the log
        # shows that they were asked for.
        env = dict(ENV, WINEDEBUG="-all,fixme+cursor,trace+system")
        s.procs.append(subprocess.Popen(["wine", str(IMAGE / "Inkover.exe")], env=env, stdout=subprocess.DEVNULL,
                                        stderr=open(log, "wb"), stdin=subprocess.DEVNULL))
    else:
        s.start_inkover()
    s.wait_window("TLoopsterForm", visible=None)
    wait_for(lambda: s.find("TInkoverMainForm", visible=False), what="palette hidden after start-up")
    return s.find("TInkoverMainForm", visible=None)[0]


def start_target(s, x, y, w, h, *extra):
    s.start(TARGET, *[str(a) for a in (x, y, w, h, *extra)])
    return s.wait_window("InkMemoTarget")


def target(s):
    return s.find("InkMemoTarget")[0]


def clicks(s):
    title = target(s).title  # "MemoTarget L=<n> R=<m>"
    left, right = title.split()[1:3]
    return int(left[2:]), int(right[2:])


def xdo(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], env=ENV, check=True)


def rgb(s, png, x, y):
    v = s.pixel(png, x, y)  # "srgb(r,g,b)" or "srgba(...)"
    inner = v[v.index("(") + 1:v.index(")")]
    return tuple(int(float(c)) for c in inner.split(",")[:3])


def near(a, b, tol):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def ink_share(c, ink=BLUE, ground=GREEN, tol=6):
    """How much of a pixel the ink covers, 0 to 1, for a colour that lies on the blend from `ground` to `ink`
    (a smooth edge); None for a colour off that blend. Within 2 of either end it is that end: the overlay's
    empty layer tints what lies under it by a hair."""
    if near(c, ground, 2):
        return 0.0
    if near(c, ink, 2):
        return 1.0
    i = max(range(3), key=lambda k: abs(ink[k] - ground[k]))
    t = min(1.0, max(0.0, (c[i] - ground[i]) / (ink[i] - ground[i])))
    on_blend = all(abs(c[k] - (ground[k] + t * (ink[k] - ground[k]))) <= tol for k in range(3))
    return t if on_blend else None


def start_session(s, x, y, w, h, config="", *extra):
    """Inkover started with `config`, a target window at (x, y) of w x h (with memo_target's `extra` options)
    chosen as the memo window by the tray icon's double click: (main window, target, overlay, palette) once
    the session has settled."""
    write_config(s, config)
    main = start_inkover(s)
    win = start_target(s, x, y, w, h, *extra)
    overlay = choose_target_by_tray(s, main, win)
    time.sleep(1.0)
    palette = s.wait_window("TInkoverMainForm", visible=True)
    return main, win, overlay, palette


def choose_target_by_tray(s, main, win):
    """The tray icon's double click starts the choice; a click on the target activates it."""
    s.probe("post", main.hwnd, WM_TRAY, 0, WM_LBUTTONDBLCLK)
    box, text = s.wait_message_box("Inkover")
    check(text == CHOOSE, "the start asks to activate the target within 5 seconds")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="the message box to close")
    cx, cy = (win.rect[0] + win.rect[2]) // 2, (win.rect[1] + win.rect[3]) // 2
    xdo("mousemove", cx, cy, "click", 1)
    return s.wait_window("TInkoverCanvasForm", visible=True, timeout=20)


def end_by_overlay_menu(s, overlay):
    x, y = overlay.rect[0] + 40, overlay.rect[1] + 40
    xdo("mousemove", x, y, "click", 3)
    menu = s.wait_window("#32768", visible=True, timeout=10)
    choose_session_end(s, menu)
    wait_for(lambda: not s.find("TInkoverCanvasForm", visible=True), what="the overlay to close")


def choose_session_end(s, menu):
    """Clicks the overlay menu's "メモ書き終了" (or "デスクトップボード編集終了"), below undo and redo."""
    def drawn():
        rows = menu_rows(s, menu, "overlay_menu_end")
        return rows if len(rows) == len(OVERLAY_MENU_ITEMS) else None
    rows = wait_for(drawn, timeout=10, what="the overlay menu drawn")
    xdo("mousemove", menu.rect[0] + 30, rows[OVERLAY_MENU_ITEM["メモ書き終了"]], "click", 1)


def click_with_muhenkan(button):
    # Held the way a person holds it: down before the click and up after it.
    xdo("keydown", "Muhenkan")
    time.sleep(0.3)
    xdo("click", button)
    time.sleep(0.5)
    xdo("keyup", "Muhenkan")


def drag(x0, y0, x1, y1, steps=8, settle=0.5):
    """A left-button drag from (x0, y0) to (x1, y1) in `steps` moves, then time for the overlay to draw it."""
    xdo("mousemove", x0, y0, "mousedown", 1)
    for i in range(1, steps + 1):
        xdo("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
    xdo("mouseup", 1)
    time.sleep(settle)


def stroke(x0, y0, x1, y1):
    """A free line: a drag in ten moves."""
    drag(x0, y0, x1, y1, steps=10, settle=0.3)


def blue_pixels(s, png, y, x0, x1):
    return sum(1 for x in range(x0, x1, 4) if near(rgb(s, png, x, y), BLUE, 40))


def control(s, parent, text):
    """A child control of a window found by its text, with its screen rectangle."""
    for line in s.probe("children", parent.hwnd).splitlines():
        fields = line.split("\t")
        if len(fields) >= 4 and fields[3] == text:
            rect = tuple(int(v) for v in s.probe("rect", fields[0]).split())
            return int(fields[0]), rect
    raise AssertionError(f"no control {text!r}")


def click_control(s, parent, text):
    _, (l, t, r, b) = control(s, parent, text)
    # Check boxes and radio buttons take the click on their box at the left.
    xdo("mousemove", l + 6, (t + b) // 2, "click", 1)
    time.sleep(0.3)


def item_y(s, menu, groups, group, index):
    """A menu item's screen row: the separator lines (and the borders) are the rows of the border colour in
    the menu's left margin; the items between two of them share the rows evenly."""
    left, top, right, bottom = menu.rect
    png = s.screenshot("menu")
    out = subprocess.run(["convert", str(png), "-crop", f"1x{bottom - top}+{left + 4}+{top}", "+repage",
                          "-depth", "8", "txt:-"], capture_output=True, text=True, check=True).stdout
    colours = [line.split()[2] for line in out.splitlines()[1:]]
    lines = [y for y, c in enumerate(colours) if c == colours[0]]
    if len(lines) != len(groups) + 1:
        fail(f"expected {len(groups) - 1} separators in the menu, found rows {lines}")
    y0, y1 = lines[group], lines[group + 1]
    return top + int(y0 + (y1 - y0) / groups[group] * (index + 0.5))


# The main menu outside a session: the items between its separators (start, desktop board | ...).
MAIN_MENU_GROUPS = [2, 2, 3, 2, 1, 3]


# The overlay menu's items, top to bottom, without separators.
OVERLAY_MENU_ITEMS = ["元に戻す", "やり直し", "メモ書き終了", "メインウィンドウ表示", "部分選択", "すべて選択", "クリア", "選択解除",
                      "選択部分のメモを編集", "貼り付け", "コピー", "画像ファイルで保存", "メールで送信", "印刷",
                      "スタンプに追加"]
OVERLAY_MENU_ITEM = {name: i for i, name in enumerate(OVERLAY_MENU_ITEMS)}


def gray_rows(png, rect):
    """Mean darkness per row of a screen rectangle, from ImageMagick's raw grey output."""
    left, top, right, bottom = rect
    w, h = right - left, bottom - top
    raw = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{w}x{h}+{left}+{top}", "+repage",
                          "-colorspace", "Gray", "-depth", "8", "gray:-"], capture_output=True, check=True).stdout
    return [raw[y * w:(y + 1) * w] for y in range(h)]


def rgb_rows(png, rect):
    """The pixels of a screen rectangle as rows of (r, g, b), read in one go."""
    left, top, right, bottom = rect
    w = right - left
    raw = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{w}x{bottom - top}+{left}+{top}", "+repage",
                          "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(bottom - top)]


def menu_rows(s, menu, name):
    """The centres (screen y) of a popup menu's item texts, top to bottom: runs of rows with dark text
    pixels in the text column; separators are single lines and fall out by their height."""
    shot = s.screenshot(name)
    l, t, r, b = menu.rect
    rows = gray_rows(shot, (l + 22, t + 2, min(r - 20, l + 160), b - 2))
    marked = [sum(1 for v in row if v < 150) >= 2 for row in rows]
    bands, start = [], None
    for y, m in enumerate(marked + [False]):
        if m and start is None:
            start = y
        elif not m and start is not None:
            if y - start >= 5:
                bands.append(t + 2 + (start + y) // 2)
            start = None
    return bands


def open_menu(s, x, y, count, name):
    xdo("mousemove", x, y, "click", 3)
    # A right click was once seen to open nothing under Wine: it is given once more; an overlay that never
    # opens its menu still fails.
    end = time.monotonic() + 6
    while time.monotonic() < end and not s.find("#32768", visible=True):
        time.sleep(0.2)
    if not s.find("#32768", visible=True):
        xdo("click", 3)
    menu = s.wait_window("#32768", visible=True, timeout=10)
    time.sleep(0.4)
    rows = menu_rows(s, menu, name)
    if len(rows) != count:
        fail(f"expected {count} items in the menu {name}, found {len(rows)} at {rows}")
    return menu, rows


def choose(s, menu, rows, index, sub=None, sub_count=None, name="sub"):
    """Clicks an item; for a submenu, clicks its item `sub` in the submenu that opens. Returns the point."""
    x, y = menu.rect[0] + 60, rows[index]
    xdo("mousemove", x, y, "click", 1)
    if sub is None:
        time.sleep(0.5)
        return x, y
    subm = wait_for(lambda: [w for w in s.find("#32768", visible=True) if w.hwnd != menu.hwnd],
                    timeout=10, what="the submenu")[0]
    time.sleep(0.4)
    srows = menu_rows(s, subm, name)
    if sub_count is not None and len(srows) != sub_count:
        fail(f"expected {sub_count} items in the submenu {name}, found {srows}")
    # Along the parent item first, so the pointer does not pass over other items of the menu.
    sx, sy = subm.rect[0] + 50, srows[sub]
    xdo("mousemove", sx, y, "mousemove", sx, sy, "click", 1)
    time.sleep(0.5)
    return sx, sy


WM_TRAY, WM_RBUTTONDOWN = 0x0401, 0x0204


def start_board_editing(s, main):
    """The tray icon's menu, second item: "デスクトップボードに書く"."""
    s.probe("post", main.hwnd, WM_TRAY, 0, WM_RBUTTONDOWN)
    menu = s.wait_window("#32768", visible=True, timeout=15)
    time.sleep(0.3)
    xdo("mousemove", (menu.rect[0] + menu.rect[2]) // 2, item_y(s, menu, MAIN_MENU_GROUPS, 0, 1), "click", 1)
    return s.wait_window("TInkoverCanvasForm", visible=True, timeout=20)


def end_by_overlay_menu_at(s, x, y):
    """The overlay's menu opened at (x, y): the end of the session."""
    xdo("mousemove", x, y, "click", 3)
    menu = s.wait_window("#32768", visible=True, timeout=10)
    choose_session_end(s, menu)
