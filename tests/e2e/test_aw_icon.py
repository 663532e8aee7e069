"""The start hot key and the icon on the active window's title bar, as a user meets them: the hot key
chosen in the settings (F7 here) held down starts one attempt, a quick tap starts one too, and the key is
kept at exit; activating a window puts the icon left of its caption buttons; a click on the icon
starts a session on that window; a sideways drag of the icon is kept as its offset at exit."""
import time

from harness import ID_OK, Session, check, wait_for
from memo_helpers import (CHOOSE, NOT_SET, TARGET, end_by_overlay_menu, rgb, start_inkover, start_target, target,
                          write_config, xdo)

WM_TRAY, WM_RBUTTONDOWN = 0x0401, 0x0204
SM_CXSIZE = 30
ICON_FORM_WIDTH = 140  # the hint balloon's width and 5


def caption_buttons(states):
    return 4 - sum(1 for s in states if s in (0x8000, 0x10000, 0x18000))


with Session("aw_icon") as s:
    write_config(s, "[MainKey]\r\nKey=0\r\n[SubKey]\r\nKey=118\r\nName=[F7]\r\n")
    main = start_inkover(s)
    win = start_target(s, 600, 300, 500, 300)

    # F4 is not the chosen key; holding F7 down starts exactly one attempt.
    xdo("mousemove", 900, 700)
    xdo("keydown", "F4")
    time.sleep(0.8)
    xdo("keyup", "F4")
    check(not s.message_boxes("Inkover"), "F4 does nothing when F7 is the hot key")
    # With the settings dialog open (its hot-key page) the hot key does nothing.
    settings = s.find("TPrintForm", "設定-Inkover", visible=None)[0]
    s.probe("post", settings.hwnd, 0x0111, 0x7100 + 1, 0)
    s.wait_window("TPrintForm", "設定-Inkover", visible=True)
    xdo("mousemove", 900, 700)
    xdo("keydown", "F7")
    time.sleep(0.8)
    xdo("keyup", "F7")
    time.sleep(0.5)
    check(not s.message_boxes("Inkover"), "with the settings dialog open the hot key does nothing")
    s.probe("post", settings.hwnd, 0x0010, 0, 0)
    wait_for(lambda: not s.find("TPrintForm", visible=True), what="the settings dialog to close")
    xdo("keydown", "F7")
    box, text = s.wait_message_box("Inkover", timeout=10)
    check(text == CHOOSE, "F7 starts the choice of the window to write on")
    time.sleep(1.5)
    check(len(s.message_boxes("Inkover")) == 1, "holding F7 down starts one attempt only")
    xdo("keyup", "F7")
    s.press(box, ID_OK)
    box, _ = s.wait_message_box("Inkover", timeout=15)  # nothing activated: the attempt ends
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="the attempt to end")

    # Quick taps, shorter than the 200 ms between two looks at the keys, start an attempt each; the keys go
    # to a window of another program, as when the user works in it.
    for tap in range(3):
        xdo("mousemove", 850, 450, "click", 1)
        time.sleep(0.5)
        xdo("keydown", "F7", "sleep", "0.03", "keyup", "F7")
        box, text = s.wait_message_box("Inkover", timeout=3)
        check(text == CHOOSE, f"a tap of F7 starts the choice of the window to write on (tap {tap + 1})")
        s.press(box, ID_OK)
        box, text = s.wait_message_box("Inkover", timeout=15)
        check(text == NOT_SET, "nothing activated: the attempt ends")
        s.press(box, ID_OK)
        wait_for(lambda: not s.message_boxes("Inkover"), what="the attempt to end")

    # Activating a window puts the icon on its title bar, left of the caption buttons.
    xdo("mousemove", 850, 450, "click", 1)
    icon = s.wait_window("TIconForm", visible=True, timeout=10)
    time.sleep(0.5)
    icon = s.find("TIconForm", visible=True)[0]
    fields = [int(v) for v in s.probe("titlebar", target(s).hwnd).split()]
    bar_right, bar_top, buttons = fields[2], fields[1], caption_buttons(fields[4:8])
    button_width = int(s.probe("metric", SM_CXSIZE))  # the system's caption-button width
    width = icon.rect[2] - icon.rect[0]
    check(width == ICON_FORM_WIDTH, f"the icon form is {ICON_FORM_WIDTH} pixels wide ({icon.rect})")
    check(buttons == 3 and button_width > 0 and icon.rect[1] == bar_top and
          icon.rect[0] == bar_right - button_width * buttons - width,
          f"the icon sits on the title bar, {buttons} caption buttons of {button_width} pixels from its right end "
          f"({icon.rect}, bar top {bar_top}, right {bar_right})")
    shot = s.screenshot("icon")
    button = (icon.rect[2] - 2 - 25, icon.rect[1], icon.rect[2] - 2, icon.rect[1] + 25)
    check(s.saturated_fraction(shot, button) > 0.05, "the icon's picture shows on the title bar")

    # A sideways drag of 40 pixels to the left is kept as the offset.
    bx, by = icon.rect[2] - 2 - 12, icon.rect[1] + 12
    xdo("mousemove", bx, by, "mousedown", 1)
    for dx in range(5, 45, 5):
        xdo("mousemove", bx - dx, by)
        time.sleep(0.05)
    xdo("mouseup", 1)
    time.sleep(1.0)

    # The next placement uses the offset: the window moves 20 pixels right and the icon follows it, 40
    # pixels further left than before. A click on the icon then starts a session on the window at once.
    xdo("mousemove", 850, 450, "click", 1)
    time.sleep(1.0)
    s.probe("move", target(s).hwnd, 620, 300)
    wait_for(lambda: s.find("TIconForm", visible=True) and
             s.find("TIconForm", visible=True)[0].rect[0] == bar_right + 20 - button_width * buttons - width - 40,
             timeout=10, what="the icon to follow the moved window")
    icon = s.find("TIconForm", visible=True)[0]
    check(True, f"after the drag the icon sits 40 pixels further left on the moved window ({icon.rect})")
    xdo("mousemove", icon.rect[2] - 14, icon.rect[1] + 12, "click", 1)
    overlay = s.wait_window("TInkoverCanvasForm", visible=True, timeout=15)
    check(not s.message_boxes("Inkover"), "a click on the icon starts the session without asking")
    time.sleep(1.0)
    check(s.find("TInkoverCanvasForm", visible=True)[0].rect == target(s).rect,
          "the session lies over the window under the icon")

    # A session chosen with the hot key on another window than the one the icon sat on takes the icon to the
    # chosen window's title bar, though that window neither moved nor was followed during the choice.
    on_first = icon.rect
    end_by_overlay_menu(s, overlay)
    first = target(s)
    s.start(TARGET, "300", "40", "420", "220")
    second = wait_for(lambda: [w for w in s.find("InkMemoTarget") if w.hwnd != first.hwnd], what="a second window")[0]
    time.sleep(1.0)
    xdo("mousemove", 850, 450, "click", 1)  # the first window active again: the icon goes back to it
    wait_for(lambda: [w.rect for w in s.find("TIconForm", visible=True)] == [on_first], timeout=10,
             what="the icon on the first window")
    xdo("keydown", "F7")
    box, _ = s.wait_message_box("Inkover", timeout=10)
    xdo("keyup", "F7")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="the message box to close")
    xdo("mousemove", 500, 150, "click", 1)
    overlay = s.wait_window("TInkoverCanvasForm", visible=True, timeout=20)
    time.sleep(1.0)
    second = next(w for w in s.find("InkMemoTarget") if w.hwnd == second.hwnd)
    fields = [int(v) for v in s.probe("titlebar", second.hwnd).split()]
    icon = s.find("TIconForm", visible=True)[0]
    expected = fields[2] - button_width * caption_buttons(fields[4:8]) - width - 40
    check(s.find("TInkoverCanvasForm", visible=True)[0].rect == second.rect and
          (icon.rect[0], icon.rect[1]) == (expected, fields[1]),
          f"the session on the chosen window carries the icon on its title bar ({icon.rect}, expected left "
          f"{expected}, top {fields[1]})")
    # On the screen: the session's red icon where the formula puts it on the chosen window's grey title bar.
    shot = s.screenshot("icon_on_chosen")
    cx, cy = expected + width - 2 - 12, fields[1] + 12
    red = [rgb(s, shot, cx + dx, cy + dy) for dx, dy in ((-8, 0), (0, 8), (-5, 5))]
    check(all(r > 150 and g < 120 and b < 90 for r, g, b in red),
          f"the session's red icon shows on the chosen window's title bar ({red})")

    # End the program from the tray menu: the offset is written.
    s.probe("post", main.hwnd, WM_TRAY, 0, WM_RBUTTONDOWN)
    menu = s.wait_window("#32768", visible=True, timeout=15)
    xdo("mousemove", menu.rect[0] + 30, menu.rect[3] - 12, "click", 1)
    wait_for(lambda: not s.find("TInkoverMainForm", visible=None), timeout=30, what="Inkover to end")
    cfg = s.config()
    check(cfg.get("AWIconFormPosX", {}).get("Value") == "40", f"[AWIconFormPosX] holds 40 ({cfg.get('AWIconFormPosX')})")
    check(cfg.get("SubKey", {}).get("Key") == "118" and cfg.get("SubKey", {}).get("Name") == "[F7]",
          f"the chosen hot key is written back at exit ({cfg.get('SubKey')})")
