"""The tool palette as a user meets it: its Japanese texts and enabled states read from the window tree,
the pen controls' constraints under real clicks and keys, the colour panel and the system colour dialog,
the sample line and the sky-blue fill on screen, the menu image's hint and menu, the font dialog's modality,
the help expander's heights, and colour, width and marker kept in Config.ini across restarts."""
import shutil
import subprocess
import time

from harness import ENV, ID_OK, IMAGE, Session, check, fail, wait_for

TBM_GETPOS = 0x0400
WM_CLOSE = 0x0010
SKY_BLUE = (0x87, 0xCE, 0xEB)
ROYAL_BLUE = (0x41, 0x69, 0xE1)
WHITE = (255, 255, 255)

START_HELP = "[メモ書き開始]をクリックするか[F4]キーを押せばメモが書けます。"
TEXT_HELP = "画面上をクリックすれば入力枠が表示されます。"
SHOW_MEMO = "メモが書けなかったり見えなくなったらここをクリックしてください。"

# The palette's controls with text, as the user reads them.
TEXTS = ["メモ書き開始", SHOW_MEMO, "操作", "図形", "フリー線", "直線", "楕円", "四角形", "片側矢印", "両側矢印",
         "角丸四角形", "吹き出し", "NoStamp", "スタンプ変更", "線種", "実線", "破線", "点線", "線の太さ",
         "マーカー", "塗りつぶし", "色取得", "直線連続描画", "フォント", "文字挿入", "文字連続挿入",
         "文字の背景に色を付ける", "縦スクロール単位移動量: 0", "使い方", START_HELP, "メニューを開きます。"]

# Controls without a text of their own, by identifier.
ID_MENU_IMAGE, ID_STANP_RADIO, ID_SAMPLE, ID_TRACK, ID_COLOR_PANEL, ID_KESHIGOMU = 101, 113, 121, 122, 123, 126


class Control:
    def __init__(self, f):
        self.hwnd, self.id, self.cls = int(f[0]), int(f[1]), f[2]
        self.enabled, self.visible, self.checked = f[3] == "1", f[4] == "1", f[5] == "1"
        self.rect = tuple(int(v) for v in f[6:10])
        self.text = f[10].replace("\\r", "\r").replace("\\n", "\n").replace("\\\\", "\\")

    @property
    def centre(self):
        return ((self.rect[0] + self.rect[2]) // 2, (self.rect[1] + self.rect[3]) // 2)


def xdo(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], env=ENV, check=True)


def click_at(x, y):
    xdo("mousemove", x, y, "click", "1")
    time.sleep(0.4)


class Palette:
    def __init__(self, s):
        self.s = s
        self.main = wait_for(lambda: s.find("TInkoverMainForm", visible=False), what="palette hidden")[0]
        # The pointer is kept off the palette: over the menu image it would show the menu hint.
        xdo("mousemove", 900, 700)
        s.probe("show", self.main.hwnd)
        wait_for(lambda: s.find("TInkoverMainForm", visible=True), what="palette shown")

    def controls(self):
        lines = self.s.probe("controls", self.main.hwnd).splitlines()
        return [Control(line.split("\t")) for line in lines if line.count("\t") >= 10]

    def by_text(self, text):
        found = [c for c in self.controls() if c.text == text]
        if not found:
            fail(f"no control with the text {text!r}")
        return found[0]

    def by_id(self, cid):
        return next(c for c in self.controls() if c.id == cid)

    def click(self, text_or_id):
        c = self.by_text(text_or_id) if isinstance(text_or_id, str) else self.by_id(text_or_id)
        # Check boxes and radio buttons are clicked on their box, like a user would.
        x = c.rect[0] + 7 if c.cls == "Button" and c.rect[2] - c.rect[0] < 120 and c.text not in (
            "メモ書き開始", "スタンプ変更", "フォント") else c.centre[0]
        click_at(x, c.centre[1])

    def width(self):
        return int(self.s.probe("message", self.by_id(ID_TRACK).hwnd, TBM_GETPOS, 0, 0).strip())

    def window(self):
        return next(w for w in self.s.windows() if w.hwnd == self.main.hwnd)


def rgb(pixel):
    """'srgb(65,105,225)' or 'srgba(...)' -> (65, 105, 225)."""
    inside = pixel[pixel.index("(") + 1:pixel.index(")")]
    return tuple(int(round(float(v.rstrip("%")) * (2.55 if v.endswith("%") else 1))) for v in inside.split(",")[:3])


def crop_pixels(png, rect):
    """Every pixel of a screen rectangle, as rows of (r, g, b)."""
    left, top, right, bottom = rect
    raw = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                          "+repage", "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    w = right - left
    return [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(bottom - top)]


def sample_line(s, p, name):
    """The sample line as drawn on screen: its colour at the centre, its thickness at the centre column and
    the painted runs along its middle row."""
    shot = s.screenshot(name)
    box = p.by_id(ID_SAMPLE).rect
    rows = crop_pixels(shot, box)
    h, w = len(rows), len(rows[0])
    centre = rows[h // 2][w // 2]
    thickness = sum(1 for y in range(1, h - 1) if rows[y][w // 2] != WHITE)
    middle = [rows[h // 2][x] != WHITE for x in range(4, w - 4)]
    runs = sum(1 for i in range(len(middle)) if middle[i] and (i == 0 or not middle[i - 1]))
    return shot, centre, thickness, runs


def blend_on_white(colour, alpha):
    return tuple((c * alpha + 255 * (255 - alpha) + 127) // 255 for c in colour)


def int32(v):
    return v - (1 << 32) if v >= 1 << 31 else v


def start(s, first=False, exe=None):
    s.start(exe) if exe else s.start_inkover()
    if first:
        box, _ = s.wait_message_box("Inkover")
        s.press(box, ID_OK)
    s.wait_window("TLoopsterForm", visible=None)
    return Palette(s)


def end_by_tray_menu(s, p, process_count):
    s.probe("post", p.main.hwnd, 0x0401, 0, 0x0204)
    menu = s.wait_window("#32768", visible=True, timeout=15)
    left, top, right, bottom = menu.rect
    # The last item is "Inkoverの終了".
    click_at(left + 30, bottom - 12)
    wait_for(lambda: not s.find("TInkoverMainForm", visible=None), timeout=60, what="Inkover to end")
    wait_for(lambda: not s.find("TLoopsterForm", visible=None), timeout=30, what="Loopster to end")


def click_menu_item_after_first_separator(s, menu, index):
    """Clicks one of the two items between the menu's separators ("使い方", "バージョン情報"), found on the
    screen: the separators are the only marks in the menu's left margin."""
    shot = s.screenshot("palette-menu-open")
    left, top, right, bottom = menu.rect
    column = [row[0] for row in crop_pixels(shot, (left + 8, top + 2, left + 9, bottom - 2))]
    background = max(set(column), key=column.count)
    marks = [top + 2 + y for y, c in enumerate(column) if c != background]
    separators = [y for i, y in enumerate(marks) if i == 0 or marks[i - 1] != y - 1]
    if len(separators) != 2:
        fail(f"expected two separators in the palette menu, found {separators}")
    gap = separators[1] - separators[0]
    click_at(left + 40, separators[0] + (2 * index + 1) * gap // 4)


def choose_in_colour_dialog(s, red, green, blue):
    dlg = s.wait_window("#32770", visible=True, timeout=15)
    edits = {int(l.split("\t")[1]): Control(l.split("\t")) for l in s.probe("controls", dlg.hwnd).splitlines()
             if l.count("\t") >= 10}
    for cid, value in ((706, red), (707, green), (708, blue)):
        e = edits[cid]
        click_at(*e.centre)
        xdo("key", "End", "BackSpace", "BackSpace", "BackSpace")
        xdo("type", str(value))
        time.sleep(0.2)
    click_at(*edits[1].centre)  # OK
    wait_for(lambda: not s.find("#32770", visible=True), timeout=15, what="the colour dialog to close")


with Session("palette") as s:
    p = start(s, first=True)

    # ---- texts and states at start ----------------------------------------------------------------------
    ctls = p.controls()
    texts = [c.text for c in ctls]
    for t in TEXTS:
        check(t in texts, f"the palette shows {t!r}")
    state = {c.text: c for c in ctls if c.text}
    check(state["フリー線"].checked and state["実線"].checked, "free line and solid are chosen at start")
    check(all(not state[t].enabled for t in ("線種", "実線", "破線", "点線")), "the line-style row starts disabled")
    check(not state["NoStamp"].enabled and not state["スタンプ変更"].enabled, "the stamp picture and button start disabled")
    check(not state["縦スクロール単位移動量: 0"].enabled, "the scroll-amount box starts disabled")
    check(not state[SHOW_MEMO].visible, "the re-fit label is hidden outside a session")
    check(not state["メニューを開きます。"].visible, "the menu hint is hidden")
    check(state[START_HELP].visible, "the help expander starts open with the start help")
    check(p.width() == 3 and p.by_id(ID_TRACK).enabled, "the width bar starts at 3, enabled")
    unchecked = ["マーカー", "塗りつぶし", "色取得", "直線連続描画", "文字挿入", "文字連続挿入", "文字の背景に色を付ける"]
    check(all(not state[t].checked for t in unchecked) and not p.by_id(ID_KESHIGOMU).checked,
          "every check box starts unchecked")
    win = p.window()
    client_left = state["メモ書き開始"].rect[0] - 4
    client_top = state["メモ書き開始"].rect[1] - 4
    border = client_left - win.rect[0]
    check(win.rect[2] - border - client_left == 183, f"the client area is 183 pixels wide ({win.rect})")
    check(win.rect[3] - border - client_top == 453, f"the client area is 453 pixels high at start ({win.rect})")
    inside = [c for c in ctls if c.visible and c.id != 137]
    check(all(client_left <= c.rect[0] and c.rect[2] <= client_left + 183 for c in inside),
          "every control lies inside the palette's width")

    # ---- the screen: sky-blue fill, the sample line in the pen colour ------------------------------------
    gap = (client_left + 90, client_top + 45)  # where the re-fit label shows during a session
    # The tray's "started" balloon may lie over the palette's top for a while after the start.
    end = time.monotonic() + 20
    while True:
        shot, centre, thickness, runs = sample_line(s, p, "palette-start")
        if rgb(s.pixel(shot, *gap)) == SKY_BLUE or time.monotonic() > end:
            break
        time.sleep(0.5)
    check(rgb(s.pixel(shot, *gap)) == SKY_BLUE, f"the palette is filled sky blue ({s.pixel(shot, *gap)})")
    check(centre == ROYAL_BLUE and thickness == 3 and runs == 1,
          f"the sample line is solid royal blue, 3 pixels thick ({centre}, {thickness}, {runs} runs)")

    # ---- marker: width 15 and alpha 0x30, then back to 3 whatever the width was --------------------------
    track = p.by_id(ID_TRACK)
    click_at(track.rect[0] + 20, track.centre[1])
    xdo("key", "Home", "Right", "Right", "Right", "Right", "Right", "Right")
    time.sleep(0.3)
    check(p.width() == 7, f"the width bar follows the keys: 7 ({p.width()})")
    p.click("マーカー")
    check(p.by_text("マーカー").checked and p.width() == 15, f"marker on: width 15 ({p.width()})")
    _, centre, thickness, _ = sample_line(s, p, "palette-marker")
    check(centre == blend_on_white(ROYAL_BLUE, 0x30) and thickness == 15,
          f"the sample shows the marker's see-through colour, 15 pixels thick ({centre}, {thickness})")
    p.click("マーカー")
    check(not p.by_text("マーカー").checked and p.width() == 3, f"marker off: width 3, not 7 ({p.width()})")
    _, centre, _, _ = sample_line(s, p, "palette-marker-off")
    check(centre == ROYAL_BLUE, f"marker off: the colour is opaque again ({centre})")

    # ---- shapes: the balloon takes no width or line style, a free line is always solid -------------------
    p.click("直線")
    check(p.by_text("実線").enabled and p.by_text("点線").enabled, "a straight line enables the line styles")
    p.click("破線")
    _, _, _, runs = sample_line(s, p, "palette-dash")
    check(p.by_text("破線").checked and runs >= 5, f"dashes show as separate runs on the sample ({runs})")
    p.click("点線")
    p.click("吹き出し")
    check(not p.by_id(ID_TRACK).enabled and not p.by_text("点線").enabled and not p.by_text("線の太さ").enabled,
          "the balloon disables the width bar and the line styles")
    # Without stamps the stamp tool takes no click (with stamps it disables the same: test_stamps.py).
    p.click(ID_STANP_RADIO)
    check(not p.by_id(ID_STANP_RADIO).enabled and not p.by_id(ID_STANP_RADIO).checked and
          p.by_text("吹き出し").checked, "without stamps the stamp tool cannot be chosen")
    p.click("フリー線")
    ctls = {c.text: c for c in p.controls() if c.text}
    check(p.by_id(ID_TRACK).enabled, "free line enables the width bar again")
    check(not ctls["実線"].enabled and ctls["実線"].checked and not ctls["点線"].checked,
          "free line disables the line styles and checks solid")
    p.click("四角形")
    check(p.by_text("実線").enabled and p.by_text("実線").checked, "a rectangle keeps solid and enables the styles")
    p.click("フリー線")

    # ---- text insertion ------------------------------------------------------------------------------------
    p.click("文字連続挿入")
    check(p.by_text("文字連続挿入").checked and p.by_text("文字挿入").checked,
          "continuous text insertion checks text insertion too")
    check(any(c.text == TEXT_HELP and c.visible for c in p.controls()), "the help tells how to place a text")
    p.click("文字連続挿入")
    check(not p.by_text("文字連続挿入").checked and p.by_text("文字挿入").checked,
          "unchecking continuous insertion leaves text insertion checked")
    p.click("文字挿入")
    check(not p.by_text("文字挿入").checked and not any(c.text == TEXT_HELP for c in p.controls()),
          "unchecking text insertion replaces the text help")
    p.click(ID_KESHIGOMU)
    check(p.by_id(ID_KESHIGOMU).checked, "the eraser box checks")
    p.click(ID_KESHIGOMU)

    # ---- colour: a swatch, then any colour from the system dialog ------------------------------------------
    panel = p.by_id(ID_COLOR_PANEL)
    height = panel.rect[3] - panel.rect[1]
    cell = (height - 2) // 2
    red_swatch = (panel.rect[0] + height + 4 + 2 * (cell + 2) + cell // 2, panel.rect[1] + cell // 2)
    click_at(*red_swatch)
    _, centre, _, _ = sample_line(s, p, "palette-red")
    check(centre == (255, 0, 0), f"a click on the red swatch makes the pen red ({centre})")
    click_at(panel.rect[0] + height // 2, panel.rect[1] + height // 2)
    choose_in_colour_dialog(s, 12, 200, 34)
    _, centre, _, _ = sample_line(s, p, "palette-custom")
    check(centre == (12, 200, 34), f"the colour dialog gives any colour: 12, 200, 34 ({centre})")

    # ---- menu image: hint on hover, menu on click ------------------------------------------------------------
    menu_image = p.by_id(ID_MENU_IMAGE)
    xdo("mousemove", *menu_image.centre)
    hint = wait_for(lambda: [c for c in p.controls() if c.text == "メニューを開きます。" and c.visible], timeout=5,
                    what="the menu hint")[0]
    check(hint.rect[3] > menu_image.rect[3] - 4, "the hint shows by the menu image")
    xdo("mousemove", client_left + 60, client_top + 200)
    wait_for(lambda: not [c for c in p.controls() if c.text == "メニューを開きます。" and c.visible], timeout=5,
             what="the hint to hide")
    check(True, "the hint hides when the pointer leaves")
    click_at(*menu_image.centre)
    menu = s.wait_window("#32768", visible=True, timeout=10)
    check(menu.rect[0] >= menu_image.rect[0] - 2 and abs(menu.rect[1] - menu_image.centre[1]) <= 3,
          f"the palette menu opens at the pointer ({menu.rect})")
    click_menu_item_after_first_separator(s, menu, 1)
    version = s.wait_window("TVersionForm", visible=True, timeout=10)
    check(version is not None, "the menu's version item shows the about box")
    s.probe("post", version.hwnd, WM_CLOSE, 0, 0)
    wait_for(lambda: not s.find("TVersionForm", visible=True), timeout=10, what="about box closed")

    xdo("mousemove", *menu_image.centre, "click", "3")
    s.wait_window("#32768", visible=True, timeout=10)
    check(True, "a right press on the menu image opens the menu too")
    xdo("key", "Escape")
    wait_for(lambda: not s.find("#32768", visible=True), timeout=10, what="the menu to close")
    xdo("mousemove", client_left + 60, client_top + 200)
    time.sleep(0.3)
    xdo("mousemove", *menu_image.centre)
    wait_for(lambda: [c for c in p.controls() if c.text == "メニューを開きます。" and c.visible], timeout=5,
             what="the menu hint after the menu closed")
    check(True, "the hint shows again after the menu was used")
    xdo("mousemove", client_left + 60, client_top + 200)

    # ---- font button: the font dialog, modal, at the work area's corner ----------------------------------
    p.click("フォント")
    font = s.wait_window("TSetFontForm", visible=True, timeout=10)
    check(font.rect[0] == 5 and font.rect[1] == 5, f"the font dialog opens at the work area's corner ({font.rect})")
    p.click("塗りつぶし")
    check(not p.by_text("塗りつぶし").checked, "the palette takes no clicks while the font dialog is open")
    s.probe("post", font.hwnd, WM_CLOSE, 0, 0)
    wait_for(lambda: not s.find("TSetFontForm", visible=True), timeout=10, what="font dialog closed")
    p.click("塗りつぶし")
    check(p.by_text("塗りつぶし").checked, "after the font dialog the palette takes clicks again")

    # ---- help expander -------------------------------------------------------------------------------------
    expanded_bottom = p.window().rect[3]
    help_bottom = next(c for c in p.controls() if c.id == 136).rect[3]
    p.click("使い方")
    collapsed = p.window().rect[3]
    scroll_bottom = p.by_text("縦スクロール単位移動量: 0").rect[3]
    help_label = next(c for c in p.controls() if c.id == 136)
    check(not help_label.visible, "a click on the header closes the help expander")
    check(collapsed - border - scroll_bottom == 30,
          f"closed, the palette ends 30 pixels below the scroll-amount box ({collapsed}, {scroll_bottom})")
    p.click("使い方")
    check(next(c for c in p.controls() if c.id == 136).visible, "a second click opens it again")
    check(p.window().rect[3] == expanded_bottom and expanded_bottom - border - help_bottom == 5,
          "open, the palette ends 5 pixels below the help")

    # ---- colour, width and marker across an exit and a restart ---------------------------------------------
    click_at(track.rect[0] + 20, track.centre[1])
    xdo("key", "Home", *["Right"] * 8)
    time.sleep(0.3)
    check(p.width() == 9, f"width set to 9 ({p.width()})")
    end_by_tray_menu(s, p, 1)
    memo = s.config()["Memo"]
    check(memo["Color"] == str(int32(0xFF0CC822)) and memo["Width"] == "9" and memo["IsMarker"] in ("0", "False"),
          f"colour, width and marker written at exit ({memo})")

    p = start(s)
    check(p.width() == 9 and not p.by_text("マーカー").checked, "width 9 and no marker after the restart")
    _, centre, thickness, _ = sample_line(s, p, "palette-restored")
    check(centre == (12, 200, 34) and thickness == 9, f"the colour is restored ({centre}, {thickness})")
    p.click("マーカー")
    end_by_tray_menu(s, p, 2)
    memo = s.config()["Memo"]
    check(memo["Color"] == str(0x300CC822) and memo["Width"] == "15" and memo["IsMarker"] in ("1", "True"),
          f"the marker's colour, width and check written at exit ({memo})")

    p = start(s)
    check(p.by_text("マーカー").checked and p.width() == 15, "the marker is restored with its width")
    _, centre, _, _ = sample_line(s, p, "palette-marker-restored")
    check(centre == blend_on_white((12, 200, 34), 0x30), f"and with its see-through colour ({centre})")
    click_at(*red_swatch)
    _, centre, thickness, _ = sample_line(s, p, "palette-marker-red")
    check(centre == blend_on_white((255, 0, 0), 0x30) and thickness == 15,
          f"a colour chosen with the marker on keeps the marker's alpha and width ({centre}, {thickness})")
    p.click("マーカー")
    check(p.width() == 3, "unchecking the restored marker gives width 3")
    _, centre, _, _ = sample_line(s, p, "palette-marker-restored-off")
    check(centre == (255, 0, 0), f"and the opaque colour ({centre})")

# Without its help page, the menu's help item says that the help could not be opened.
with Session("palette-help") as s:
    image = s.dir / "image"
    shutil.copytree(IMAGE, image, ignore=shutil.ignore_patterns("Help", "*.pdb"))
    p = start(s, first=True, exe=image / "Inkover.exe")
    click_at(*p.by_id(ID_MENU_IMAGE).centre)
    click_menu_item_after_first_separator(s, s.wait_window("#32768", visible=True, timeout=10), 0)
    box, text = s.wait_message_box("エラー", timeout=15)
    check(text == "ヘルプの起動に失敗しました。", f"a missing help page is reported ({text!r})")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("エラー"), timeout=10, what="the error box to close")
    click_at(*p.by_id(ID_MENU_IMAGE).centre)
    click_menu_item_after_first_separator(s, s.wait_window("#32768", visible=True, timeout=10), 0)
    s.wait_message_box("エラー", timeout=15)
    check(True, "the help item can be used again after the error")
print("e2e palette: passed")
