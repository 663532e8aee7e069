"""Undo and redo on the overlay as a user does them: three strokes, Ctrl+Z twice leaves one on screen, Ctrl+Y
and Ctrl+Shift+Z bring them back; a filled rectangle undone is empty inside again; the overlay menu's
"元に戻す" / "やり直し" and the palette's two buttons act the same and are enabled only when there is something to
undo or redo, as the screen shows them; the buttons' tooltips; a wheel notch that scrolls the target clears the
memo, and undo brings it back."""
import time

from harness import Session, check, wait_for
from memo_helpers import (BLUE, GREEN, OVERLAY_MENU_ITEM, OVERLAY_MENU_ITEMS, choose, click_control, drag, gray_rows,
                          near, open_menu, rgb_rows, start_session, stroke, xdo)

ID_UNDO, ID_REDO = 138, 139
INK, GREY = (0x20, 0x50, 0xA0), (0xA0, 0xA0, 0xA0)  # the buttons' arrow, enabled and disabled
STROKE_Y = (100, 200, 300)


class Control:
    def __init__(self, f):
        self.hwnd, self.id, self.enabled = int(f[0]), int(f[1]), f[3] == "1"
        self.rect = tuple(int(v) for v in f[6:10])


def buttons(s, palette):
    rows = [Control(line.split("\t")) for line in s.probe("controls", palette.hwnd).splitlines()
            if line.count("\t") >= 10]
    return next(c for c in rows if c.id == ID_UNDO), next(c for c in rows if c.id == ID_REDO)


def arrow_colour(shot, button):
    """'ink' or 'grey' as the button's arrow is drawn on screen, or None when neither shows."""
    l, t, r, b = button.rect
    pixels = [p for row in rgb_rows(shot, (l + 3, t + 3, r - 3, b - 3)) for p in row]  # inside the raised edge
    ink = sum(near(p, INK, 8) for p in pixels)
    grey = sum(near(p, GREY, 8) for p in pixels)
    return "ink" if ink >= 15 and grey < 5 else "grey" if grey >= 15 and ink < 5 else None


with Session("undo_redo") as s:
    # The wheel scrolls the target (the memos are not kept when it does).
    main, win, overlay, palette = start_session(s, 500, 150, 900, 700, "[EnableScrooll]\r\nValue=1\r\n", "normal")
    ox, oy = win.rect[0], win.rect[1]

    def on_screen(name):
        """For each stroke row: is the stroke there (blue in its middle), absent (green), or neither."""
        shot = s.screenshot(name)
        found = []
        for y in STROKE_Y:
            row = rgb_rows(shot, (ox + 150, oy + y, ox + 350, oy + y + 1))[0]
            blue, green = sum(near(p, BLUE, 40) for p in row), sum(near(p, GREEN, 3) for p in row)
            found.append(blue >= 190 if blue >= 190 or green >= 190 else None)
        return found

    def screen_becomes(expected, name):
        return wait_for(lambda: on_screen(name) == expected, timeout=10, what=f"strokes {expected} on screen ({name})")

    def buttons_show(undo, redo, name):
        """Waits until the palette shows the undo and redo buttons enabled as given, in the window tree and on
        screen."""
        def seen():
            u, r = buttons(s, palette)
            shot = s.screenshot(name)
            return (u.enabled, r.enabled) == (undo, redo) and \
                (arrow_colour(shot, u), arrow_colour(shot, r)) == ("ink" if undo else "grey", "ink" if redo else "grey")
        wait_for(seen, timeout=10, what=f"undo {undo} / redo {redo} on the palette ({name})")

    # A fresh session has nothing to undo or redo.
    buttons_show(False, False, "fresh")

    for y in STROKE_Y:
        stroke(ox + 100, oy + y, ox + 400, oy + y)
    screen_becomes([True, True, True], "three_strokes")
    buttons_show(True, False, "after_strokes")

    # Ctrl held as a person holds it for a shortcut, over more than one tick of the palette's timer (which
    # reads Ctrl alone as the switch to drawing without a held button): the shortcut undoes, and the pointer
    # moved over the overlay afterwards draws nothing.
    xdo("mousemove", ox + 100, oy + 450)
    xdo("keydown", "ctrl")
    time.sleep(0.5)
    xdo("key", "z")
    time.sleep(0.1)
    xdo("key", "z")
    time.sleep(0.3)
    xdo("keyup", "ctrl")
    screen_becomes([True, False, False], "undone_twice")
    time.sleep(0.5)
    for i in range(1, 11):
        xdo("mousemove", ox + 100 + 30 * i, oy + 450)
        time.sleep(0.03)
    time.sleep(0.5)
    strip = rgb_rows(s.screenshot("moved_after_undo"), (ox + 110, oy + 440, ox + 400, oy + 460))
    check(all(near(p, GREEN, 3) for row in strip for p in row),
          "after Ctrl+Z the pointer moved over the overlay draws nothing")
    xdo("key", "ctrl+y")
    screen_becomes([True, True, False], "redone_once")
    xdo("key", "ctrl+shift+z")
    screen_becomes([True, True, True], "redone_twice")

    # A rectangle filled by the bucket: undone, its inside is empty again and its outline stays.
    click_control(s, palette, "四角形")
    drag(ox + 500, oy + 400, ox + 800, oy + 600)
    xdo("key", "Return")
    click_control(s, palette, "塗りつぶし")
    xdo("mousemove", ox + 650, oy + 500, "click", 1)

    def inside(name):
        shot = s.screenshot(name)
        (centre,), (edge,) = rgb_rows(shot, (ox + 650, oy + 500, ox + 651, oy + 501)), \
            rgb_rows(shot, (ox + 650, oy + 400, ox + 651, oy + 401))
        return ("blue" if near(centre[0], BLUE, 40) else "green" if near(centre[0], GREEN, 3) else None,
                near(edge[0], BLUE, 40))

    wait_for(lambda: inside("filled") == ("blue", True), timeout=10, what="the rectangle filled")
    xdo("mousemove", ox + 850, oy + 650)
    xdo("key", "ctrl+z")
    wait_for(lambda: inside("fill_undone") == ("green", True), timeout=10,
             what="the fill undone: the rectangle empty inside, its outline kept")

    # The overlay menu: both items enabled now (the rectangle to undo, the fill to redo); "やり直し" fills it
    # again, after which only "元に戻す" is enabled, and it empties the rectangle once more.
    def item_darkness(menu, rows, shot_name):
        """The darkest grey of each undo / redo item's text: black when enabled, grey when not."""
        shot = s.screenshot(shot_name)
        l, t, r, b = menu.rect
        out = []
        for name in ("元に戻す", "やり直し"):
            y = rows[OVERLAY_MENU_ITEM[name]]
            out.append(min(min(row) for row in gray_rows(shot, (l + 22, y - 5, min(r - 20, l + 160), y + 5))))
        return out

    # Opened high on the overlay, so the whole menu lies below the pointer and the button's release lands on
    # no item; left of the corner where the active-window icon and its hint may show.
    menu, rows = open_menu(s, ox + 600, oy + 120, len(OVERLAY_MENU_ITEMS), "menu_both")
    undo_dark, redo_dark = item_darkness(menu, rows, "menu_both_items")
    check(undo_dark < 60 and redo_dark < 60, f"with steps either way both items are enabled ({undo_dark}, {redo_dark})")
    choose(s, menu, rows, OVERLAY_MENU_ITEM["やり直し"])
    wait_for(lambda: inside("menu_redone") == ("blue", True), timeout=10, what="やり直し fills the rectangle again")
    menu, rows = open_menu(s, ox + 600, oy + 120, len(OVERLAY_MENU_ITEMS), "menu_undo_only")
    undo_dark, redo_dark = item_darkness(menu, rows, "menu_undo_only_items")
    check(undo_dark < 60 and redo_dark > 90, f"with nothing to redo only 元に戻す is enabled ({undo_dark}, {redo_dark})")
    choose(s, menu, rows, OVERLAY_MENU_ITEM["元に戻す"])
    wait_for(lambda: inside("menu_undone") == ("green", True), timeout=10, what="元に戻す empties the rectangle")

    # The palette's buttons: undo takes the rectangle away, redo brings it back; each button's tooltip.
    undo, redo = buttons(s, palette)
    xdo("mousemove", (undo.rect[0] + undo.rect[2]) // 2, (undo.rect[1] + undo.rect[3]) // 2, "click", 1)
    wait_for(lambda: inside("button_undone") == ("green", False), timeout=10,
             what="the undo button takes the rectangle away")
    def tooltip_shows(text, name):
        """Waits for a shown tooltip whose current tool reads `text`."""
        seen = []

        def shows():
            seen[:] = [s.probe("tooltip", w.hwnd, check_rc=False).strip()
                       for w in s.find("tooltips_class32", visible=True)]
            return text in seen
        wait_for(shows, timeout=10, what=f"the {name} button's tooltip to read {text}")
        check(text in seen, f"the {name} button's tooltip reads {text} ({seen})")

    tooltip_shows("元に戻す (Ctrl+Z)", "undo")
    xdo("mousemove", (redo.rect[0] + redo.rect[2]) // 2, (redo.rect[1] + redo.rect[3]) // 2, "click", 1)
    wait_for(lambda: inside("button_redone") == ("green", True), timeout=10,
             what="the redo button brings the rectangle back")
    tooltip_shows("やり直し (Ctrl+Y)", "redo")
    buttons_show(True, True, "buttons_end")

    # A wheel notch scrolls the target, and the memo, no longer on what it marked, goes; undo brings it back.
    xdo("mousemove", ox + 850, oy + 650, "click", 1)  # the keyboard and the wheel to the overlay
    xdo("click", 5)
    screen_becomes([False, False, False], "wheel_cleared")
    xdo("key", "ctrl+z")
    screen_becomes([True, True, True], "wheel_undone")
