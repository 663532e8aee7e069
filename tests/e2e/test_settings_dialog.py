"""The settings dialog "設定-Inkover" as a user meets it: its pages and which of them can be used outside and
during a memo session, the sub key captured from a real key press (the clash with the main key, the new
key in every hot-key text and in Config.ini), the save-folder page's choices written to Config.ini at once,
and printing the memo screen on the PDF printer, checked in the printed file; and the about box."""
import glob
import os
import pathlib
import re
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from harness import ENV, ID_OK, ROOT, Session, check, fail, wait_for  # noqa: E402
import memo_helpers as mh  # noqa: E402

TITLE = "設定-Inkover"
WM_COMMAND, WM_CLOSE = 0x0111, 0x0010
TCM_GETCURSEL = 0x130B
# Page commands the settings window takes (+ page number; modal from 0x7110).
OPEN_PAGE, OPEN_PAGE_MODAL = 0x7100, 0x7110
# The palette's menu image and its menu: copy, save, save to folder, mail, print, clear | help, version | end.
PALETTE_MENU_IMAGE, PALETTE_MENU_GROUPS = 101, [6, 2, 1]
PRINT, HOTKEY, SAVE, STANP, BOARD, GIF = range(6)
TABS = ["印刷", "ホットキー", "メモの保存先", "スタンプ一覧", "デスクトップボード一覧", "表示したアニメーションGIF一覧"]
CLASH = re.compile(r"^\[(.+)\]はメインキーに使われています。\r他のキーを設定してください。$")
SENT = "メモ画面をプリンターポートへ送信しました。"


class Ctl:
    def __init__(self, f):
        self.hwnd, self.id, self.cls = int(f[0]), int(f[1]), f[2]
        self.enabled, self.visible, self.checked = f[3] == "1", f[4] == "1", f[5] == "1"
        self.rect = tuple(int(v) for v in f[6:10])
        self.text = re.sub(r"\\(.)", lambda m: {"r": "\r", "n": "\n", "t": "\t"}.get(m[1], m[1]), f[10])

    @property
    def centre(self):
        return ((self.rect[0] + self.rect[2]) // 2, (self.rect[1] + self.rect[3]) // 2)


def controls(s, w):
    return [Ctl(line.split("\t")) for line in s.probe("controls", w.hwnd).splitlines() if line.count("\t") >= 10]


def shown(s, w, text):
    """The visible control with this text (page controls of other pages are hidden)."""
    found = [c for c in controls(s, w) if c.text == text and c.visible]
    if not found:
        fail(f"no visible control {text!r} on the dialog")
    return found[0]


def visible_texts(s, w):
    return {c.text for c in controls(s, w) if c.visible and c.text}


def click(x, y):
    mh.xdo("mousemove", x, y, "click", 1)
    time.sleep(0.5)


def dialog(s):
    return s.find("TPrintForm", title=TITLE, visible=None)[0]


WM_TRAY, WM_RBUTTONDOWN = 0x0401, 0x0204
# "設定" is the second item of the main menu's third group.
MAIN_MENU_GROUPS, SETTING_GROUP, SETTING_ITEM = mh.MAIN_MENU_GROUPS, 2, 1
HOTKEY_ITEM, SAVE_FOLDER_ITEM, SETTING_ITEMS = 0, 1, 8


def open_by_main_menu(s, main, setting_item):
    """The tray icon's menu, its "設定" submenu and the item that opens the dialog on a page."""
    s.probe("post", main.hwnd, WM_TRAY, 0, WM_RBUTTONDOWN)
    menu = wait_for(lambda: s.find("#32768", visible=True), timeout=15, what="the main menu")[0]
    time.sleep(0.5)
    x = (menu.rect[0] + menu.rect[2]) // 2
    mh.xdo("mousemove", x, mh.item_y(s, menu, MAIN_MENU_GROUPS, SETTING_GROUP, SETTING_ITEM))
    sub = wait_for(lambda: [m for m in s.find("#32768", visible=True) if m.hwnd != menu.hwnd],
                   what="the settings submenu")[0]
    time.sleep(0.3)
    y = mh.item_y(s, sub, [SETTING_ITEMS], 0, setting_item)
    mh.xdo("mousemove", sub.rect[0] + 20, y, "mousemove", (sub.rect[0] + sub.rect[2]) // 2, y, "click", 1)
    return s.wait_window("TPrintForm", title=TITLE, visible=True)


def open_page(s, page, modal=False):
    s.probe("post", dialog(s).hwnd, WM_COMMAND, (OPEN_PAGE_MODAL if modal else OPEN_PAGE) + page, 0)
    return s.wait_window("TPrintForm", title=TITLE, visible=True)


def close_dialog(s, w):
    s.probe("post", w.hwnd, WM_CLOSE, 0, 0)
    wait_for(lambda: not s.find("TPrintForm", visible=True), what="the dialog to close")


def tab_centres(s, w):
    """The six tabs lie side by side along the top of the tab control."""
    tab = next(c for c in controls(s, w) if c.cls == "SysTabControl32")
    left, top, right, _ = tab.rect
    width = (right - left - 5) // 6
    return [(left + 2 + width * i + width // 2, top + 15) for i in range(6)]


def tab_control(s, w):
    return next(c.hwnd for c in controls(s, w) if c.cls == "SysTabControl32")


def tab_line_starts(s, shot, w, index):
    """The lines of a tab's text on the screen (runs of rows with dark pixels), each as the ink height of its
    first glyph: the long-vowel mark ー is a bar one or two pixels high, the other glyphs are many rows high."""
    tab = next(c for c in controls(s, w) if c.cls == "SysTabControl32")
    left, top, right, _ = tab.rect
    width = (right - left - 5) // 6
    rows = mh.gray_rows(shot, (left + 5 + width * index, top + 2, left - 1 + width * (index + 1), top + 30))
    ink = [[v < 120 for v in row] for row in rows]
    bands, start = [], None
    for y, marked in enumerate([any(row) for row in ink] + [False]):
        if marked and start is None:
            start = y
        elif not marked and start is not None:
            bands.append((start, y))
            start = None
    heights = []
    for y0, y1 in bands:
        cols = [any(ink[y][x] for y in range(y0, y1)) for x in range(len(ink[0]))]
        x0 = x1 = cols.index(True)
        gap = 0
        while x1 < len(cols) and gap < 2:  # the first glyph ends at two empty columns
            gap = 0 if cols[x1] else gap + 1
            x1 += 1
        inked = [y for y in range(y0, y1) if any(ink[y][x0:x1])]
        heights.append(max(inked) - min(inked) + 1)
    return heights


def hot_key_label_id(s, w):
    """The combination label: the one in the hot key's large font, right under the page heading."""
    heading = shown(s, w, "メモ書き開始のホットキー")
    below = [c for c in controls(s, w) if c.visible and c.cls == "Static" and c.rect[1] >= heading.rect[3]]
    return min(below, key=lambda c: c.rect[1]).id


def palette_help(s, main):
    return next(c.text for c in controls(s, main) if c.text.startswith("[メモ書き開始]をクリックするか"))


def pdf_folders():
    run = subprocess.run([str(ROOT / "scripts/cups.sh")], capture_output=True, text=True)
    if run.returncode != 0 or not run.stdout.strip():
        fail(f"the print system is not ready: {run.stderr.strip()}")
    folders = {run.stdout.strip().splitlines()[-1]}
    # Jobs cups-pdf cannot tie to a user land in its spool folder.
    folders.add("/var/spool/cups-pdf/ANONYMOUS")
    return folders


def new_pdf(folders, since):
    files = [f for d in folders for f in glob.glob(os.path.join(d, "*.pdf")) if os.path.getmtime(f) >= since]
    return max(files, key=os.path.getmtime) if files else None


def page_pixels(pdf):
    """The first page as RGB rows, at 30 dots per inch."""
    base = pathlib.Path(pdf).with_suffix("")
    out = pathlib.Path("/tmp") / (base.name + "-page")
    subprocess.run(["pdftoppm", "-r", "30", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, str(out)],
                   check=True)
    png = str(out) + ".png"
    raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True,
                          text=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    return w, h, [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]


def test_pages_hot_key_and_save_folder():
    with Session("settings_dialog") as s:
        # Main key [Ctrl] chosen in an earlier run.
        mh.write_config(s, "[MainKey]\r\nKey=1\r\n[Memo]\r\nCompressionValue=40\r\n")
        main = mh.start_inkover(s)
        hidden = s.find("TPrintForm", title=TITLE, visible=False)
        check(len(hidden) == 1, "the settings window exists hidden from the start, found by its title")
        check(palette_help(s, main) == "[メモ書き開始]をクリックするか\r\n[Ctrl] + [F4]キーを押せばメモが書けます。",
              "the palette's help names the hot key read from Config.ini")

        w = open_by_main_menu(s, main, HOTKEY_ITEM)
        time.sleep(0.5)
        texts = visible_texts(s, w)
        for t in ("メモ書き開始のホットキー", "[Ctrl] + [F4]", "メインキー:", "サブキー:", "[F4]", "変更",
                  "サブキーを変更するには[変更]ボタンを押してから５秒以内に設定したいキーを押してください。"):
            check(t in texts, f"the hot-key page shows {t!r}")
        combo = next(c for c in controls(s, w) if c.cls == "ComboBox" and c.visible)
        items = s.probe("comboitems", combo.hwnd).splitlines()
        check(items[0] == "17\t1" and items[1] == "なし" and items[2] == "[Ctrl]" and items[17] == "[Alt] + [Windows]",
              "the main-key list is なし and the 16 keys, [Ctrl] chosen")
        shot = s.screenshot("hotkey-page")
        # The tab texts wrapped by the Japanese rules: no line starts with ー (the GIF list's tab wraps).
        starts = [tab_line_starts(s, shot, w, i) for i in range(6)]
        check(len(starts[GIF]) >= 2 and all(h > 2 for lines in starts for h in lines[1:]),
              f"no wrapped line of a tab starts with ー (first-glyph heights per line: {starts})")

        # Outside a session the print tab takes no click; the save-folder tab does.
        tabs = tab_centres(s, w)
        click(*tabs[PRINT])
        check("使用するプリンター" not in visible_texts(s, w) and "[Ctrl] + [F4]" in visible_texts(s, w),
              "outside a session a click on the print tab changes nothing")
        click(*tabs[SAVE])
        check("保存ファイルの種類" in visible_texts(s, w), "a click on the save-folder tab shows its page")
        save_texts = [shown(s, w, t).rect for t in ("保存先フォルダ:", "png", "jpg")]
        save_shot = s.screenshot("save-page")
        click(*tabs[BOARD])
        texts = visible_texts(s, w)
        chosen = int(s.probe("message", tab_control(s, w), TCM_GETCURSEL, 0, 0).strip())
        board_shot = s.screenshot("board-page")
        inked = [sum(v < 128 for r in save_texts for row in mh.gray_rows(png, r) for v in row)
                 for png in (save_shot, board_shot)]
        check(chosen == BOARD and not texts & {"保存ファイルの種類", "[Ctrl] + [F4]"} and inked[0] >= 60 and
              inked[1] == 0, f"outside a session the desktop-board tab can be chosen: it becomes the selected tab "
              f"and the save-folder page's texts leave the screen (tab {chosen}, dark pixels {inked})")
        click(*tabs[HOTKEY])
        check("[Ctrl] + [F4]" in visible_texts(s, w), "and the hot-key tab brings its page back")
        w = s.find("TPrintForm", title=TITLE, visible=True)[0]
        check(w.exstyle & 0x8, "the shown dialog is topmost")

        # Ctrl as sub key clashes with the main key [Ctrl].
        x, y = shown(s, w, "変更").centre
        click(x, y)
        mh.xdo("key", "Control_L")
        box, text = s.wait_message_box("Inkover", timeout=10)
        check(CLASH.match(text) is not None, f"capturing Ctrl tells that the main key uses it ({text!r})")
        s.press(box, ID_OK)
        wait_for(lambda: not s.message_boxes("Inkover"), what="the clash message to close")
        check("[F4]" in visible_texts(s, w) and "[Ctrl] + [F4]" in visible_texts(s, w),
              "after the clash the sub key is still [F4]")

        # F7 pressed within five seconds becomes the sub key everywhere.
        click(x, y)
        time.sleep(1.0)
        mh.xdo("key", "F7")
        wait_for(lambda: "[Ctrl] + [F7]" in visible_texts(s, w), timeout=10, what="the hot-key text to show F7")
        check("[F7]" in visible_texts(s, w), "the sub-key label shows [F7]")
        check(palette_help(s, main) == "[メモ書き開始]をクリックするか\r\n[Ctrl] + [F7]キーを押せばメモが書けます。",
              "the palette's help follows the new hot key")
        s.screenshot("hotkey-captured")

        # A capture that sees no key ends after five seconds and keeps the key.
        click(x, y)
        time.sleep(6.0)
        mh.xdo("key", "F9")
        time.sleep(1.0)
        check("[Ctrl] + [F7]" in visible_texts(s, w), "a key pressed after the five seconds changes nothing")

        check(s.config().get("SubKey", {}).get("Key") != "118", "the new sub key waits for the dialog to close")

        # Main key "なし" chosen from the list: the sub key alone is the hot key.
        combo = next(c for c in controls(s, w) if c.cls == "ComboBox" and c.visible)
        click(*combo.centre)
        mh.xdo("key", "Home")
        mh.xdo("key", "Return")
        wait_for(lambda: "[F7]" in {c.text for c in controls(s, w) if c.id == hot_key_label_id(s, w)}, timeout=10,
                 what="the hot-key text to be the sub key alone")
        check(palette_help(s, main) == "[メモ書き開始]をクリックするか\r\n[F7]キーを押せばメモが書けます。",
              "without a main key the palette's help names the sub key alone")

        close_dialog(s, w)
        cfg = s.config()
        check(cfg["MainKey"]["Key"] == "0" and cfg["SubKey"]["Key"] == "118" and cfg["SubKey"]["Name"] == "[F7]",
              "closing writes main key 0, the sub key's code 118 and its name [F7] to Config.ini")

        # The save-folder page: the compression read from Config.ini, changed and written at once.
        w = open_by_main_menu(s, main, SAVE_FOLDER_ITEM)
        time.sleep(0.5)
        check("圧縮率: 40" in visible_texts(s, w), "the compression from Config.ini is shown")
        track = next(c for c in controls(s, w) if c.cls == "msctls_trackbar32" and c.visible)
        click(*track.centre)  # a page step towards the click
        for _ in range(3):
            mh.xdo("key", "Right")
            time.sleep(0.2)
        label = next(c.text for c in controls(s, w) if c.visible and c.text.startswith("圧縮率: "))
        value = int(label.split(": ")[1])
        check(value > 40, f"the track bar moved ({label})")
        wait_for(lambda: s.config().get("Memo", {}).get("CompressionValue") == str(value), timeout=5,
                 what="the compression to be written while the dialog is open")
        check(True, "the compression is in Config.ini at once")
        bmp = shown(s, w, "bmp")
        click(bmp.rect[0] + 7, bmp.centre[1])
        wait_for(lambda: s.config()["Memo"].get("SaveFileExt") == "2", timeout=5, what="SaveFileExt=2")
        track = next(c for c in controls(s, w) if c.cls == "msctls_trackbar32" and c.visible)
        check(shown(s, w, "bmp").checked and not track.enabled, "bmp is checked and turns the track bar off")
        number = shown(s, w, "連番　\"Memo_XXXX\"")
        click(number.rect[0] + 7, number.centre[1])
        wait_for(lambda: s.config()["Memo"].get("SaveFileNameMode") == "1", timeout=5, what="SaveFileNameMode=1")
        check(True, "the serial-number format is written at once")
        s.screenshot("save-folder-page")

        # The folder browser: cancelled, nothing changes; confirmed, its folder is shown and written at once.
        change = shown(s, w, "変更")
        click(*change.centre)
        browser = s.wait_window("#32770", visible=True, timeout=15)
        check("メモ保存先フォルダを指定してください。" in [c.text for c in controls(s, browser)],
              "the folder browser asks for the folder for memos")
        s.probe("click", browser.hwnd, 2)
        wait_for(lambda: not s.find("#32770", visible=True), what="the folder browser to close")
        check(s.config()["Memo"].get("SaveFolda", "") == "" and "なし" in visible_texts(s, w),
              "a cancelled folder browser leaves the save folder unchosen")
        click(*change.centre)
        browser = s.wait_window("#32770", visible=True, timeout=15)
        time.sleep(0.5)
        s.probe("click", browser.hwnd, ID_OK)  # the folder selected at the start, the desktop
        wait_for(lambda: s.config()["Memo"].get("SaveFolda", ""), timeout=10, what="SaveFolda to be written")
        folder = s.config()["Memo"]["SaveFolda"]
        check(folder.lower().endswith("\\desktop") and folder.startswith("C:\\"),
              f"the chosen folder is written without a trailing separator ({folder})")
        label = next(c for c in controls(s, w) if c.visible and c.rect[1] < change.rect[3] and c.rect[0] > change.rect[2])
        check(label.text == folder, f"and shown beside the button ({label.text})")
        close_dialog(s, w)

        # Closing leaves the hot-key page active: the dialog shown again without choosing a page shows it.
        s.probe("show", w.hwnd)
        time.sleep(0.5)
        check("メモ書き開始のホットキー" in visible_texts(s, w), "after closing, the hot-key page is the active one")
        close_dialog(s, w)


def test_print_during_session():
    folders = pdf_folders()  # the print system runs before Inkover asks it for printers
    with Session("settings_print") as s:
        mh.write_config(s)
        mh.start_inkover(s)
        main = s.find("TInkoverMainForm", visible=None)[0]
        target = mh.start_target(s, 200, 150, 480, 240)
        overlay = mh.choose_target_by_tray(s, main, target)
        time.sleep(1.0)
        overlay = s.find("TInkoverCanvasForm", visible=True)[0]

        # The palette menu's print item: the menu image, then "印刷" (fifth item of the first group).
        palette = s.wait_window("TInkoverMainForm", visible=True)
        menu_image = next(c for c in controls(s, palette) if c.id == PALETTE_MENU_IMAGE)
        click(*menu_image.centre)
        menu = wait_for(lambda: s.find("#32768", visible=True), timeout=10, what="the palette menu")[0]
        time.sleep(0.3)
        click((menu.rect[0] + menu.rect[2]) // 2, mh.item_y(s, menu, PALETTE_MENU_GROUPS, 0, 4))
        w = s.wait_window("TPrintForm", title=TITLE, visible=True)
        time.sleep(0.8)
        check("使用するプリンター" in visible_texts(s, w), "the palette menu's print item opens the print page")
        combo = next(c for c in controls(s, w) if c.cls == "ComboBox" and c.visible)
        items = s.probe("comboitems", combo.hwnd).splitlines()
        check(items[0].split("\t")[1] == "-1" and "PDF" in items[1:],
              f"the printer list holds the PDF printer and none is chosen ({items})")
        # During a session the hot-key tab takes no click.
        tabs = tab_centres(s, w)
        click(*tabs[HOTKEY])
        check("使用するプリンター" in visible_texts(s, w), "during a session a click on the hot-key tab changes nothing")
        click(*tabs[BOARD])
        click(*tabs[GIF])
        check("使用するプリンター" in visible_texts(s, w), "nor one on the desktop-board or GIF tab")
        s.screenshot("print-page")

        # Choose the PDF printer from the list with the keyboard, as a user would.
        click(*combo.centre)
        index = items[1:].index("PDF")
        mh.xdo("key", "Home")
        for _ in range(index):
            mh.xdo("key", "Down")
        mh.xdo("key", "Return")
        time.sleep(0.5)
        check(s.probe("comboitems", combo.hwnd).splitlines()[0] == f"{len(items) - 1}\t{index}",
              "the PDF printer is chosen")

        # The printer's own settings dialog comes from its driver; cancelled, it changes nothing.
        click(*shown(s, w, "設定").centre)
        sheet = wait_for(lambda: [x for x in s.find(visible=True) if x.cls == "#32770" and x.hwnd != w.hwnd],
                         timeout=20, what="the driver's settings dialog")[0]
        check(True, f"the driver's settings dialog opens ({sheet.title!r})")
        s.probe("click", sheet.hwnd, 2)
        wait_for(lambda: not [x for x in s.find(visible=True) if x.cls == "#32770"], timeout=10,
                 what="the driver's dialog to close")

        since = time.time() - 1
        click(*shown(s, w, "印刷").centre)
        box, text = s.wait_message_box("Inkover", timeout=30)
        check(text == SENT, "the print job reports that the memo screen was sent")
        s.press(box, ID_OK)
        wait_for(lambda: not s.find("TPrintForm", visible=True), timeout=15, what="the dialog to close after printing")
        pdf = wait_for(lambda: new_pdf(folders, since), timeout=60, what="the printed PDF")
        check(True, f"the job landed as {pdf}")

        pw, ph, rows = page_pixels(pdf)
        ink = [(x, y) for y in range(ph) for x in range(pw) if sum(rows[y][x]) < 600]
        left, right = min(x for x, _ in ink), max(x for x, _ in ink)
        top, bottom = min(y for _, y in ink), max(y for _, y in ink)
        ow, oh = overlay.rect[2] - overlay.rect[0], overlay.rect[3] - overlay.rect[1]
        bw, bh = right - left + 1, bottom - top + 1
        check(bw > pw * 0.8, f"the wide picture spans the page's width ({bw} of {pw} dots)")
        check(abs(bh / bw - oh / ow) < 0.04, f"its aspect ratio is kept ({bw}x{bh} for {ow}x{oh})")
        check(top < ph * 0.15, "it starts at the top of the page")
        centre = rows[(top + bottom) // 2][(left + right) // 2]
        check(mh.near(centre, mh.GREEN, 40), f"the target's green is printed in the middle ({centre})")
        check(all(sum(rows[y][(left + right) // 2]) > 720 for y in range(bottom + 3, ph)),
              "below the picture the page stays white")

        # The overlay menu's "選択部分を印刷" prints the selection alone: a 300 x 60 drag gives a 320 x 80
        # frame inside the target's green client area, so the page shows a green band of that shape.
        ox, oy = overlay.rect[0], overlay.rect[1]
        items, item = mh.OVERLAY_MENU_ITEMS, mh.OVERLAY_MENU_ITEM
        menu, rows = mh.open_menu(s, ox + 400, oy + 200, len(items), "menu_select_part")
        mh.choose(s, menu, rows, item["部分選択"])
        mh.drag(ox + 40, oy + 70, ox + 340, oy + 130)
        menu, rows = mh.open_menu(s, ox + 200, oy + 100, len(items), "menu_print_part")
        mh.choose(s, menu, rows, item["印刷"])
        w = s.wait_window("TPrintForm", title=TITLE, visible=True)
        time.sleep(0.8)
        check("使用するプリンター" in visible_texts(s, w), "the overlay menu's 選択部分を印刷 opens the print page")
        since = time.time() - 1
        click(*shown(s, w, "印刷").centre)
        box, text = s.wait_message_box("Inkover", timeout=30)
        check(text == SENT, "the selection's print job reports that it was sent")
        s.press(box, ID_OK)
        wait_for(lambda: not s.find("TPrintForm", visible=True), timeout=15, what="the dialog to close after printing")
        pdf = wait_for(lambda: new_pdf(folders, since), timeout=60, what="the printed selection")
        pw, ph, rows = page_pixels(pdf)
        ink = [(x, y) for y in range(ph) for x in range(pw) if sum(rows[y][x]) < 600]
        bw = max(x for x, _ in ink) - min(x for x, _ in ink) + 1
        bh = max(y for _, y in ink) - min(y for _, y in ink) + 1
        check(bw > pw * 0.8 and abs(bh / bw - 80 / 320) < 0.04,
              f"only the selection is printed, across the page ({bw}x{bh} dots for a 320x80 selection)")
        middle = rows[min(y for _, y in ink) + bh // 2][min(x for x, _ in ink) + bw // 2]
        check(mh.near(middle, mh.GREEN, 40), f"and it shows the target's green ({middle})")


def test_about_box():
    with Session("settings_about") as s:
        mh.write_config(s)
        main = mh.start_inkover(s)
        s.probe("show", main.hwnd)
        wait_for(lambda: s.find("TInkoverMainForm", visible=True), what="palette shown")
        # The palette's menu image opens its menu; "バージョン情報" is the item above the last separator.
        image = next(c for c in controls(s, main) if c.id == 101)
        mh.xdo("mousemove", *image.centre)
        time.sleep(0.3)
        click(*image.centre)
        s.wait_window("#32768", visible=True, timeout=10)
        mh.xdo("key", "Up")
        mh.xdo("key", "Up")
        mh.xdo("key", "Return")
        about = s.wait_window("TVersionForm", visible=True)
        check(about.title == "Inkoverのバージョン情報" and about.exstyle & 0x8, "the about box is topmost")
        texts = [c.text for c in controls(s, about)]
        check("Ver 2.16  " in texts, "the version label shows Ver 2.16")
        link = next(c for c in controls(s, about) if c.text.startswith("http"))
        shot = s.screenshot("about-box")
        x, y = link.rect[0] + 20, link.centre[1]
        violet = sum(1 for dx in range(0, 200, 2) for c in [mh.rgb(s, shot, link.rect[0] + dx, y)]
                     if mh.near(c, (0x8A, 0x2B, 0xE2), 60))
        mh.xdo("mousemove", x, y)
        time.sleep(0.8)
        shot2 = s.screenshot("about-box-hover")
        orange = sum(1 for dx in range(0, 200, 2) for c in [mh.rgb(s, shot2, link.rect[0] + dx, y)]
                     if mh.near(c, (0xFF, 0x45, 0x00), 60))
        check(violet > 3 and orange > 3, f"the link is blue-violet, orange-red under the pointer ({violet}, {orange})")
        mh.xdo("mousemove", x, y + 80)
        time.sleep(0.8)
        shot3 = s.screenshot("about-box-left")
        back = sum(1 for dx in range(0, 200, 2) for c in [mh.rgb(s, shot3, link.rect[0] + dx, y)]
                   if mh.near(c, (0x8A, 0x2B, 0xE2), 60))
        check(back > 3, "and blue-violet again when the pointer leaves")

        # A click opens the address; when no program takes it the user is told, and the box closes either way.
        click(x, y)
        wait_for(lambda: s.message_boxes("エラー") or not s.find("TVersionForm", visible=True), timeout=20,
                 what="the link to be opened or refused")
        for box, text in s.message_boxes("エラー"):
            check(text == "作者サイトへの接続にに失敗しました。", "a refused link is reported")
            s.press(box, ID_OK)
        wait_for(lambda: not s.find("TVersionForm", visible=True), timeout=20, what="the about box to close")
        check(True, "the about box closes after the click on its link")


if __name__ == "__main__":
    test_pages_hot_key_and_save_folder()
    test_print_during_session()
    test_about_box()
    print("PASS", flush=True)
