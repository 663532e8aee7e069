"""Inkover's main popup menu as a user meets it from the tray icon: every item in order with its check mark from
the settings file and its enabled state (compared on screen with a reference menu of the same items drawn by the
probe, the "設定" submenu too); an option toggled from the menu is in Config.ini at once and the wheel option
opens the scroll-amount item and the palette's scroll-amount box; "スタートアップに登録" writes a real shortcut
to Inkover.exe into the start-up folder and removes it again, a shortcut of any name found at start-up checks the
item and is the one removed, and a shortcut deleted by hand is reported as not removed; during a memo session the
items that need no session are greyed and "メインウィンドウ表示" is offered."""
import time

from harness import ID_OK, IMAGE, Session, check, lnk_target, read_ini, wait_for, windows_path
from memo_helpers import choose_target_by_tray, start_inkover, start_target, write_config, xdo
from menu_reference import (END, GIFANI, SETTING, STANP, STARTUP, VERSION, expect_menu, gif_lines, item_centres,
                            menus, open_main_menu, point_to_submenu, setting_lines, submenu_matches, top_lines,
                            top_menu_matches)

WM_CLOSE, TCM_GETCURSEL = 0x0010, 0x130B
REGISTERED = "「Inkover」をスタートアップに登録しました。"
REMOVED = "「Inkover」をスタートアップから削除しました。"
NOT_REMOVED = "「Inkover」をスタートアップから削除できませんでした。"
NO_MEMO_CLEAR, ENABLE_SCROOLL, AW_ICON_NO_SHOW = 4, 5, 7


def help_text(s, main):
    labels = [line.split("\t")[-1] for line in s.probe("controls", main.hwnd).splitlines()]
    return next((t for t in labels if t.startswith("図形はマウス左ボタンを押しながら")), None)


def choose(s, main, *path):
    """Opens the main menu and clicks an item by its position (separators not counted), through submenus."""
    menu = open_main_menu(s, main)
    x, y = item_centres(s, "choose", menu, top_lines())[path[0]]
    if len(path) == 1:
        xdo("mousemove", x, y, "click", 1)
        return
    sub = point_to_submenu(s, menu, x, y, {menu.hwnd})
    time.sleep(0.3)
    x, y = item_centres(s, "choose-sub", sub, setting_lines())[path[1]]
    xdo("mousemove", sub.rect[0] + 20, y, "mousemove", x, y, "click", 1)


def setting_menu_matches(s, main, name, lines, index=None):
    return submenu_matches(s, main, name, [(SETTING if index is None else index, top_lines())], lines)


def expect_box(s, text, what):
    box, got = s.wait_message_box("Inkover")
    check(got == text, f"{what}: {got!r}")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="the message box to close")


def ini_value(s, section, key):
    return read_ini(s.data / "Config.ini").get(section, {}).get(key)


def startup_links(s):
    programs = s.user_dirs / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    folder = next((p for p in programs.iterdir() if p.name.lower() == "startup"), None)
    check(folder is not None, "the prefix has a start-up folder")
    return folder, sorted(folder.glob("*.lnk"))


def remove_startup_links(s):
    _, links = startup_links(s)
    for link in links:
        link.unlink()


def restart(s, main):
    """Ends Inkover with its own end command (so that the next start finds a clean exit) and starts it again."""
    choose(s, main, END)
    wait_for(lambda: not s.find("TInkoverMainForm", visible=None), timeout=30, what="Inkover to end")
    wait_for(lambda: not s.find("TLoopsterForm", visible=None), timeout=30, what="Loopster to end")
    return start_inkover(s)


with Session("main_menu") as s:
    remove_startup_links(s)
    try:
        write_config(s, "[NoMoveWindow]\r\nValue=1\r\n[Memo]\r\nSaveFolda=C:\\memo\r\n")
        main = start_inkover(s)

        expect_menu(top_menu_matches(s, main, "idle", top_lines()),
                    "outside a session every item is offered except メインウィンドウ表示")
        expect_menu(setting_menu_matches(s, main, "gifani", gif_lines(), index=GIFANI),
                    "the animated-GIF submenu holds its items, greyed where Loopster shows nothing to act on")
        expect_menu(setting_menu_matches(s, main, "setting", setting_lines()),
                    "the settings submenu shows the hot key, folder, compression and the option read from the file")

        # Options are written at once.
        choose(s, main, SETTING, NO_MEMO_CLEAR)
        wait_for(lambda: ini_value(s, "NoMemoClear", "Value") == "1", timeout=10,
                 what="[NoMemoClear] Value=1 written at once")
        choose(s, main, SETTING, ENABLE_SCROOLL)
        wait_for(lambda: ini_value(s, "EnableScrooll", "Value") == "1", timeout=10,
                 what="[EnableScrooll] Value=1 written at once")
        boxes = [line.split("\t") for line in s.probe("controls", main.hwnd).splitlines()]
        scroll_box = [b for b in boxes if b[-1].startswith("縦スクロール単位移動量")]
        check(scroll_box and scroll_box[0][3] == "1", "the palette's scroll-amount box is enabled with the option")
        expect_menu(setting_menu_matches(s, main, "setting-after", setting_lines(no_memo_clear=True, scroll=True)),
                    "both options show checked; outside a session the scroll-amount item stays greyed")
        choose(s, main, SETTING, NO_MEMO_CLEAR)
        wait_for(lambda: ini_value(s, "NoMemoClear", "Value") == "0", timeout=10,
                 what="[NoMemoClear] Value=0 written at once")

        choose(s, main, SETTING, AW_ICON_NO_SHOW)
        wait_for(lambda: ini_value(s, "AWIconNoShow", "Value") == "1", timeout=10,
                 what="[AWIconNoShow] Value=1 written at once")
        choose(s, main, SETTING, AW_ICON_NO_SHOW)
        wait_for(lambda: ini_value(s, "AWIconNoShow", "Value") == "0", timeout=10,
                 what="[AWIconNoShow] Value=0 written at once")

        # The stamp item opens the settings dialog on its stamp page; the version item the about box.
        choose(s, main, STANP)
        dialog = s.wait_window("TPrintForm", title="設定-Inkover", visible=True)
        tab = next(line.split("\t") for line in s.probe("children", dialog.hwnd).splitlines()
                   if line.split("\t")[2] == "SysTabControl32")
        page = s.probe("message", tab[0], TCM_GETCURSEL, 0, 0).strip()
        check(page == "3", f"the dialog shows its stamp page (tab {page})")
        s.probe("post", dialog.hwnd, WM_CLOSE, 0, 0)
        wait_for(lambda: not s.find("TPrintForm", visible=True), what="the dialog to close")
        choose(s, main, VERSION)
        about = s.wait_window("TVersionForm", visible=True)
        s.probe("post", about.hwnd, WM_CLOSE, 0, 0)
        wait_for(lambda: not s.find("TVersionForm", visible=True), what="the about box to close")

        # Start-up registration: a real shortcut to the program.
        folder, links = startup_links(s)
        check(links == [], "no shortcut in the start-up folder at first")
        choose(s, main, STARTUP)
        expect_box(s, REGISTERED, "registering shows its message")
        folder, links = startup_links(s)
        check([p.name for p in links] == ["Inkover.lnk"], f"Inkover.lnk is in the start-up folder: {links}")
        target = lnk_target(links[0])
        exe = windows_path((IMAGE / "Inkover.exe").resolve())
        check(target.upper() == exe.upper(), f"the shortcut starts the running Inkover.exe: {target}")
        expect_menu(top_menu_matches(s, main, "registered", top_lines(startup=True)), "the item shows checked")
        choose(s, main, STARTUP)
        expect_box(s, REMOVED, "removing shows its message")
        check(startup_links(s)[1] == [], "the shortcut is removed")

        # A shortcut of another name is found at start-up and is the one removed.
        choose(s, main, STARTUP)
        expect_box(s, REGISTERED, "registering again")
        renamed = folder / "別名のショートカット.lnk"
        links[0].rename(renamed)
        main = restart(s, main)
        expect_menu(top_menu_matches(s, main, "found", top_lines(startup=True)),
                    "a shortcut to the program under any name checks the item at start-up")
        choose(s, main, STARTUP)
        expect_box(s, REMOVED, "removing the found shortcut")
        check(not renamed.exists() and startup_links(s)[1] == [], "the found shortcut itself is removed")

        # A shortcut deleted by hand cannot be removed: the item stays checked.
        choose(s, main, STARTUP)
        expect_box(s, REGISTERED, "registering once more")
        for link in startup_links(s)[1]:
            link.unlink()
        choose(s, main, STARTUP)
        expect_box(s, NOT_REMOVED, "a shortcut deleted by hand is reported as not removed")
        expect_menu(top_menu_matches(s, main, "kept", top_lines(startup=True)), "the item stays checked")

        # During a session.
        win = start_target(s, 300, 200, 500, 400)
        choose_target_by_tray(s, main, win)
        expect_menu(top_menu_matches(s, main, "session", top_lines(session=True, startup=True)),
                    "during a session the no-session items are greyed and メインウィンドウ表示 is offered")
        # The hot key, the window-move option and the icon option wait for the session's end.
        greyed = [("g" + state if i in (0, 3, 7) else state, text)
                  for i, (state, text) in enumerate(setting_lines(scroll=True, session=True))]
        expect_menu(setting_menu_matches(s, main, "session-setting", greyed),
                    "during a session three settings are greyed and the scroll-amount item is offered")

        # The memo-clearing warning at the end of the session's help follows the option at once.
        warning = "(メモはクリアされます)"
        check((help_text(s, main) or "").endswith(warning), "the session's help warns that memos get cleared")
        choose(s, main, SETTING, NO_MEMO_CLEAR)
        wait_for(lambda: ini_value(s, "NoMemoClear", "Value") == "1", timeout=10, what="[NoMemoClear] Value=1")
        text = help_text(s, main) or ""
        check(text and not text.endswith(warning) and warning not in text, "checking the option removes the warning")
        choose(s, main, SETTING, NO_MEMO_CLEAR)
        wait_for(lambda: ini_value(s, "NoMemoClear", "Value") == "0", timeout=10, what="[NoMemoClear] Value=0")
        text = help_text(s, main) or ""
        check(text.endswith(warning) and text.count(warning) == 1, "unchecking puts the warning back once")
    finally:
        remove_startup_links(s)

print("main menu: ok")
