"""Inkover's main popup menu on the screen: its items' positions found from the separators drawn, and a menu
compared pixel for pixel with a reference menu of the same items, check marks and greyed states drawn by the
probe."""
import subprocess
import time

from harness import ENV, PROBE, check, fail, wait_for, windows_path
from memo_helpers import xdo

WM_TRAY, WM_RBUTTONDOWN = 0x0401, 0x0204
# Item positions, separators not counted.
GIFANI, STANP, SETTING, STARTUP, VERSION, END = 3, 4, 5, 7, 11, 12
GIF_SHOW, GIF_TOPMOST = 0, 1
WHEEL_ITEM = "メモ書き時マウスホイール回転によるスクロール量の設定"


def top_lines(session=False, startup=False):
    g = lambda idle: "g" if (session if idle else not session) else ""
    return [
        ("", "メモ書き終了" if session else "メモ書き開始"),
        (g(True), "デスクトップボードに書く"),
        ("s", ""),
        ("p" + g(True), "デスクトップボード"),
        ("p" + g(True), "アニメーションGIF"),
        ("s", ""),
        (g(True), "スタンプの追加/削除"),
        ("p", "設定"),
        (g(False), "メインウィンドウ表示"),
        ("s", ""),
        (g(True) + ("c" if startup else ""), "スタートアップに登録"),
        ("", "タスクトレイアイコンを常に表示"),
        ("s", ""),
        ("", "このメニューを閉じる"),
        ("s", ""),
        ("", "使い方"),
        ("", "バージョン情報"),
        ("", "Inkoverの終了"),
    ]


def setting_lines(no_memo_clear=False, scroll=False, session=False):
    c = lambda on: "c" if on else ""
    return [
        ("", "メモ書き開始ホットキー: [F4]"),
        ("", "メモ保存先フォルダ: C:\\memo"),
        ("", "png/jpgで保存するときの圧縮率: 50"),
        ("c", "メモ書き開始時対象ウィンドウを移動しない"),  # from the settings file
        (c(no_memo_clear), "メモ書き時対象ウィンドウを操作してもメモはクリアしない"),
        (c(scroll), "メモ書き時マウスホイール回転で縦スクロールする(一部のアプリでは動作しません)"),
        ("" if scroll and session else "g", WHEEL_ITEM),  # measured on a session's target only
        ("", "アクティブウィンドウにアイコンを表示しない"),
    ]


def gif_lines():
    return [
        ("p", "表示"),
        ("p", "停止しているアニメーションGIFを最前面に表示"),
        ("g", "移動しているアニメーションGIFを最前面に表示"),  # nothing moves on the full-screen form
        ("pg", "移動アニメーションの停止"),
        ("", "常に背景を透明にする"),
        ("p", "エクスプローラから表示"),
        ("pg", "コピーされたリンク先アニメーションGIFを表示"),  # no link on the clipboard
        ("", "以前に表示したアニメーションGIFを表示/削除"),
        ("s", ""),
        ("", "壁紙が変わったら関連付けられたアニメーションGIFを表示する"),
        ("g", "壁紙と関連付けられたアニメーションGIFのみ表示する"),  # follows the item above
        ("", "壁紙と関連付けられたアニメーションGIFを表示するときは常に最前面にしない"),
        ("s", ""),
        ("g", "現在の表示状態を表示中の壁紙と関連付ける"),  # no GIF window is shown
        ("g", "現在の表示状態を表示中の壁紙と関連付けない"),
        ("s", ""),
        ("g", "移動アニメーション操作パネルを表示"),
    ]


def window_items(checked):
    """The "すべて" and No1..No5 items of a GIF submenu, checked where `checked` says."""
    return [("c" if on else "", text) for on, text in zip(checked, ["すべて", "No1", "No2", "No3", "No4", "No5"])]


def menus(s):
    return s.find("#32768", visible=True)


def placed_menus(s):
    """The shown menus that have their place already: a menu window is shown a moment before it is sized."""
    return [m for m in menus(s) if m.rect[2] > m.rect[0] and m.rect[3] > m.rect[1]]


def point_to_submenu(s, menu, x, y, seen):
    """Points at the submenu item at (x, y) of `menu`, coming along the item from the menu's left edge so no other
    item is crossed, and returns the submenu once it has its place. Wine opens a submenu on the pointer's motion
    over its item; motion that reaches the menu before it tracks the pointer is lost, so the pointer is moved
    again over the same item until the submenu opens."""
    for attempt in range(4):
        xdo("mousemove", menu.rect[0] + 20 + attempt, y, "mousemove", x - attempt, y)
        end = time.monotonic() + 4
        while time.monotonic() < end:
            opened = [m for m in placed_menus(s) if m.hwnd not in seen]
            if opened:
                return opened[0]
            time.sleep(0.2)
    fail("timed out waiting for the submenu")


def open_main_menu(s, main):
    # The menu opens at the pointer: it is put low at the left, clear of Loopster's windows, which step
    # aside (hide) when an open menu has the pointer over them.
    xdo("mousemove", 10, 679)
    s.probe("post", main.hwnd, WM_TRAY, 0, WM_RBUTTONDOWN)
    menu = wait_for(lambda: placed_menus(s), timeout=15, what="the main menu")[0]
    time.sleep(0.5)
    return menu


def close_menus(s):
    # The keyboard goes to whichever window Wine made the foreground one; a click beside the menus always
    # closes them. The menus open where the pointer was, so the click goes to a corner none of them covers.
    shown = menus(s)
    if shown:
        x, y = next((x, y) for x, y in ((1200, 300), (1850, 1000), (60, 1000), (1850, 60))
                    if not any(m.rect[0] <= x < m.rect[2] and m.rect[1] <= y < m.rect[3] for m in shown))
        xdo("mousemove", x, y, "click", 1)
    wait_for(lambda: not menus(s), what="the menus to close")


def item_centres(s, name, menu, lines):
    """Screen points of the menu's items (separators left out), from the separator lines on the screen: the rows
    between two separators are shared evenly by the items there."""
    left, top, right, bottom = menu.rect
    png = s.screenshot(name)
    out = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"1x{bottom - top}+{left + 4}+{top}", "+repage",
                          "-depth", "8", "txt:-"], capture_output=True, text=True, check=True).stdout
    colours = [line.split()[2] for line in out.splitlines()[1:]]
    lines_at = [y for y, c in enumerate(colours) if c == colours[0]]  # borders and separator lines
    groups, current = [], []
    for state, _ in lines:
        if "s" in state:
            groups.append(current)
            current = []
        else:
            current.append(None)
    groups.append(current)
    check(len(lines_at) == len(groups) + 1, f"{name}: {len(groups) - 1} separators on the screen ({lines_at})")
    centres = []
    for (y0, y1), items in zip(zip(lines_at, lines_at[1:]), groups):
        step = (y1 - y0) / len(items)
        centres += [((left + right) // 2, top + int(y0 + step * (i + 0.5))) for i in range(len(items))]
    return centres


def crop(png, rect, out):
    left, top, right, bottom = rect
    subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
                    str(out)], check=True)
    return out


def differing_pixels(a, b):
    r = subprocess.run(["/usr/bin/compare", "-metric", "AE", str(a), str(b), "null:"], capture_output=True, text=True)
    return int(float(r.stderr.split()[0]))


def reference_matches(s, name, rect, shot, lines):
    spec = s.dir / f"{name}.menu"
    spec.write_text("".join(f"{state}\t{text}\n" for state, text in lines), encoding="utf-8")
    out = open(s.dir / f"{name}-ref.out", "wb")
    ref = subprocess.Popen(["wine", str(PROBE), "showmenu", str(rect[0]), str(rect[1]),
                            windows_path(spec), "4"], env=ENV, stdout=out,
                           stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    s.procs.append(ref)
    other = wait_for(lambda: placed_menus(s), what="the reference menu")[0]
    time.sleep(0.5)
    if other.rect != rect:
        fail(f"{name}: the reference menu has another size: {other.rect} against {rect}")
    ref_shot = crop(s.screenshot(f"{name}-reference"), other.rect, s.dir / f"{name}-reference-menu.png")
    ref.wait(timeout=30)
    wait_for(lambda: not menus(s), what="the reference menu to close")
    return differing_pixels(shot, ref_shot)


def top_menu_matches(s, main, name, lines):
    menu = open_main_menu(s, main)
    shot = crop(s.screenshot(name), menu.rect, s.dir / f"{name}-menu.png")
    close_menus(s)
    return reference_matches(s, name, menu.rect, shot, lines)


def expect_menu(diff, what):
    check(diff == 0, f"{what} (differing pixels: {diff})")


def open_submenus(s, main, name, path):
    """Opens the main menu and points through `path` (pairs of an item's position and the lines of the menu that
    holds it), selecting nothing; returns the last submenu once it has its place on the screen."""
    menu = open_main_menu(s, main)
    seen = {menu.hwnd}
    for depth, (index, level_lines) in enumerate(path):
        x, y = item_centres(s, f"{name}-{depth}", menu, level_lines)[index]
        menu = point_to_submenu(s, menu, x, y, seen)
        seen.add(menu.hwnd)
        time.sleep(0.5)
    return menu


def submenu_matches(s, main, name, path, lines):
    """Opens the main menu and points through `path` (pairs of an item's position and the lines of the menu that
    holds it) without selecting anything in the last submenu, which is compared with a reference menu of `lines`."""
    menu = open_submenus(s, main, name, path)
    # The submenu as it settles on the screen: two looks in a row that agree (a busy machine may still be
    # painting it at the first).
    shot = crop(s.screenshot(name), menu.rect, s.dir / f"{name}-menu.png")
    for _ in range(5):
        time.sleep(0.3)
        again = crop(s.screenshot(name), menu.rect, s.dir / f"{name}-menu-again.png")
        if differing_pixels(shot, again) == 0:
            break
        shot = crop(again, (0, 0, menu.rect[2] - menu.rect[0], menu.rect[3] - menu.rect[1]), s.dir / f"{name}-menu.png")
    close_menus(s)
    return reference_matches(s, name, menu.rect, shot, lines)
