"""What the display-scale tests share: Inkover under a Wine prefix set to another DPI (the test module sets
INKOVER_DPI before it imports the harness), its forms measured against the rectangles they are designed
with at 96 dpi, their texts looked at on the screen, and a session's overlay and stroke."""
import time

import memo_helpers as mh
from harness import ENV, Session, check, fail, wait_for

WM_CLOSE, WM_COMMAND, WM_DPICHANGED = 0x0010, 0x0111, 0x02E0
OPEN_PAGE = 0x7100

# Designed rectangles (left, top, right, bottom) at 96 dpi, in the client area, of controls known by text.
PALETTE = {
    "メモ書き開始": (4, 4, 150, 30),
    "操作": (3, 70, 180, 363),
    "図形": (7, 84, 176, 184),
    "フリー線": (13, 100, 91, 115),
    "直線": (93, 100, 172, 115),
    "角丸四角形": (13, 145, 91, 160),
    "スタンプ変更": (85, 160, 171, 180),
    "実線": (39, 187, 83, 202),
    "点線": (129, 187, 173, 202),
    "線の太さ": (9, 209, 61, 224),
    "マーカー": (9, 282, 89, 297),
    "直線連続描画": (9, 314, 105, 329),
    "フォント": (113, 312, 174, 332),
    "文字の背景に色を付ける": (9, 345, 174, 360),
    "縦スクロール単位移動量: 0": (4, 365, 179, 383),
    "使い方": (4, 387, 179, 405),
}
# With the help closed: open, the palette is as tall as its help text wraps, which may take a line more or
# less at another scale.
PALETTE_SIZE = (183, 413)

FONT_DIALOG = {
    "フォント名:": (12, 16, 78, 32),
    "サイズ:": (12, 48, 78, 64),
    "スタイル": (12, 102, 222, 178),
    "縦書き": (24, 188, 114, 208),
    "サンプル": (234, 6, 415, 268),
    "OK": (42, 240, 128, 266),
    "キャンセル": (136, 240, 222, 266),
}
FONT_DIALOG_SIZE = (427, 276)

SETTINGS_TAB_ID, SETTINGS_TAB = 100, (8, 8, 585, 385)
SETTINGS_SIZE = (594, 390)

# Texts looked at on the screen: the height of their ink must grow with the scale (12-pixel UI font).
LOOKED_AT = ["線の太さ", "文字の背景に色を付ける", "直線連続描画", "マーカー"]
UI_FONT_PIXELS = 12


def scaled(v, dpi):
    """A designed length at dpi: v * dpi / 96, halves away from zero."""
    q, r = divmod(abs(v) * dpi, 96)
    q += 1 if 2 * r >= 96 else 0
    return q if v >= 0 else -q


def scaled_rect(r, dpi):
    return tuple(scaled(v, dpi) for v in r)


class Ctl:
    def __init__(self, f):
        self.hwnd, self.id, self.cls = int(f[0]), int(f[1]), f[2]
        self.visible = f[4] == "1"
        self.rect = tuple(int(v) for v in f[6:10])
        self.text = f[10]


def controls(s, hwnd):
    return [Ctl(l.split("\t")) for l in s.probe("controls", hwnd).splitlines() if l.count("\t") >= 10]


def client(s, hwnd):
    left, top, w, h = (int(v) for v in s.probe("client", hwnd).split())
    return left, top, w, h


def relative(rect, origin):
    return (rect[0] - origin[0], rect[1] - origin[1], rect[2] - origin[0], rect[3] - origin[1])


def check_layout(s, hwnd, designed, size, dpi, what):
    """The client area and each named control are their designed rectangles scaled to dpi."""
    left, top, w, h = client(s, hwnd)
    want = (scaled(size[0], dpi), scaled(size[1], dpi))
    check((w, h) == want, f"{what}: the client area is {want} at {dpi} dpi (is {(w, h)})")
    by_text = {}
    for c in controls(s, hwnd):
        by_text.setdefault(c.text, c)
    wrong = []
    for text, r in designed.items():
        c = by_text.get(text)
        if c is None:
            fail(f"{what}: no control {text!r}")
        got, expected = relative(c.rect, (left, top)), scaled_rect(r, dpi)
        if got != expected:
            wrong.append((text, got, expected))
    check(not wrong, f"{what}: every control lies on its designed rectangle scaled to {dpi} dpi {wrong}")
    return (left, top), by_text


crop = mh.rgb_rows


def ink(rows):
    """Rows and columns holding dark text pixels."""
    dark = [[sum(p) < 3 * 110 for p in row] for row in rows]
    ys = [y for y, row in enumerate(dark) if any(row)]
    xs = [x for x in range(len(dark[0])) if any(row[x] for row in dark)]
    return ys, xs


def check_texts(s, by_text, texts, dpi, name):
    """Each text is drawn in a font made for the scale (its ink about as tall as the scaled font) and whole
    inside its control (its ink ends before the control's right and bottom edges)."""
    shot = s.screenshot(name)
    for text in texts:
        c = by_text[text]
        rows = crop(shot, c.rect)
        ys, xs = ink(rows)
        if not ys:
            fail(f"no text seen in {text!r} at {c.rect} ({shot})")
        height = ys[-1] - ys[0] + 1
        font = scaled(UI_FONT_PIXELS, dpi)
        check(height >= font * 6 // 10, f"{text!r}: ink {height} px tall for a {font}-px font at {dpi} dpi")
        check(xs[-1] < len(rows[0]) - 1 and ys[-1] < len(rows) - 1, f"{text!r} is not clipped ({shot})")
    return shot


def ink_across(shot, x, y0, y1):
    """Across a line, down a column between y0 and y1: the pixels' worth of the pen's ink (its edges are
    smooth) and how many pixels show the pen's colour exactly; None for the first when a pixel there is no
    blend of the pen into the background."""
    shares = [mh.ink_share(row[0]) for row in crop(shot, (x, y0, x + 1, y1))]
    return (round(sum(shares), 1) if None not in shares else None), sum(t == 1.0 for t in shares)


def run(dpi, dpi_changed_to=None):
    with Session(f"dpi-{dpi}") as s:
        mh.write_config(s)
        main = mh.start_inkover(s)
        mh.xdo("mousemove", 1700, 1000)  # off the palette: over the menu image it shows a hint
        s.probe("show", main.hwnd)
        wait_for(lambda: s.find("TInkoverMainForm", visible=True), what="palette shown")
        time.sleep(0.5)

        # ---- the palette --------------------------------------------------------------------------------
        expander = next(c for c in controls(s, main.hwnd) if c.text == "使い方")
        s.probe("click", main.hwnd, expander.id)
        time.sleep(0.5)
        _, by_text = check_layout(s, main.hwnd, PALETTE, PALETTE_SIZE, dpi, "palette")
        check_texts(s, by_text, LOOKED_AT, dpi, "palette")

        if dpi_changed_to:
            # Dragged to a monitor of another scale: Windows sends WM_DPICHANGED; here it comes from another
            # program without a rectangle, and the palette grows about its top-left corner.
            s.probe("message", main.hwnd, WM_DPICHANGED, dpi_changed_to * 0x10001, 0)
            time.sleep(0.5)
            _, moved = check_layout(s, main.hwnd, PALETTE, PALETTE_SIZE, dpi_changed_to,
                                    f"palette after WM_DPICHANGED to {dpi_changed_to}")
            check_texts(s, moved, LOOKED_AT, dpi_changed_to, f"palette-{dpi_changed_to}")
            s.probe("message", main.hwnd, WM_DPICHANGED, dpi * 0x10001, 0)
            time.sleep(0.5)
            check_layout(s, main.hwnd, PALETTE, PALETTE_SIZE, dpi, "palette back at its own scale")

        # ---- the font dialog ----------------------------------------------------------------------------
        font_button = by_text["フォント"]
        s.probe("click", main.hwnd, font_button.id)
        dlg = s.wait_window("TSetFontForm", visible=True)
        time.sleep(0.5)
        _, in_dialog = check_layout(s, dlg.hwnd, FONT_DIALOG, FONT_DIALOG_SIZE, dpi, "font dialog")
        check_texts(s, in_dialog, ["フォント名:", "サイズ:"], dpi, "font-dialog")
        s.probe("click", dlg.hwnd, in_dialog["キャンセル"].id)
        wait_for(lambda: s.find("TSetFontForm", visible=False), what="the font dialog to close")

        # ---- the settings dialog ------------------------------------------------------------------------
        settings = s.find("TPrintForm", visible=None)[0]
        s.probe("post", settings.hwnd, WM_COMMAND, OPEN_PAGE + 1, 0)  # the hot-key page
        settings = s.wait_window("TPrintForm", visible=True)
        time.sleep(0.5)
        origin, in_settings = check_layout(s, settings.hwnd, {}, SETTINGS_SIZE, dpi, "settings dialog")
        tab = next(c for c in controls(s, settings.hwnd) if c.id == SETTINGS_TAB_ID)
        check(relative(tab.rect, origin) == scaled_rect(SETTINGS_TAB, dpi),
              f"the settings tabs lie on their designed rectangle scaled ({relative(tab.rect, origin)})")
        shown = {c.text: c for c in controls(s, settings.hwnd) if c.visible and c.text}
        check_texts(s, shown, ["メモ書き開始のホットキー", "メインキー:"], dpi, "settings")
        s.probe("post", settings.hwnd, WM_CLOSE, 0, 0)
        wait_for(lambda: not s.find("TPrintForm", visible=True), what="the settings dialog to close")
        s.probe("show", main.hwnd, 0)

        # ---- a session: the overlay stays in screen pixels, the pen scales ------------------------------
        win = mh.start_target(s, 700, 200, 800, 500)
        overlay = mh.choose_target_by_tray(s, main, win)
        wait_for(lambda: s.find("TInkoverMainForm", visible=True), what="the palette in the session")
        time.sleep(1.0)
        win = mh.target(s)
        overlay = s.find("TInkoverCanvasForm", visible=True)[0]
        check(overlay.rect == win.rect, f"the overlay lies exactly over the target ({overlay.rect} {win.rect})")
        l, t, r, b = overlay.rect
        y = (t + b) // 2
        mh.stroke(l + 100, y, l + 400, y)
        time.sleep(0.5)
        shot = s.screenshot("stroke")
        width = scaled(3, dpi)
        # A horizontal line centred on a pixel row: an odd width covers whole rows, an even one half a row
        # more at either side.
        got = [ink_across(shot, x, y - 20, y + 20) for x in (l + 200, l + 250, l + 300)]
        check(all(ink is not None and abs(ink - width) <= 0.2 and whole == width - 1 + width % 2 for ink, whole in got),
              f"a width-3 stroke is {width} px wide at {dpi} dpi (pixels' worth of ink, whole pixels: {got})")
        return s
