"""The font dialog "フォントの設定" as the palette's font button opens it: its place, texts and family list,
vertical writing ruling out underline and strike-out, the size typed or dragged, Cancel and the close button
taking every change back, OK keeping them; the sample on screen, horizontal and vertical."""
import subprocess
import time

from harness import ENV, ID_OK, Session, check, controls, fail, wait_for

WM_CLOSE, WM_COMMAND, WM_HSCROLL = 0x0010, 0x0111, 0x0114
TBM_GETPOS, TBM_SETPOS, TB_ENDTRACK = 0x0400, 0x0405, 8
CB_SETCURSEL, CB_GETMINVISIBLE, CBN_SELCHANGE = 0x014E, 0x1702, 1
WS_EX_TOPMOST = 0x8
SKY_BLUE = "#87CEEB"
PEN = "#4169E1"  # the pen colour at start, the sample's text colour






def one(ctls, text=None, cls=None):
    found = [c for c in ctls if (text is None or c.text == text) and (cls is None or c.cls == cls)]
    if len(found) != 1:
        fail(f"expected one control {text!r} {cls!r}, found {found and [(c.cls, c.text) for c in found]}")
    return found[0]


def fold(name):
    # The list's order: Latin letters compared without case (ASCII and full-width), then code units.
    return ("".join(chr(ord(c) + 32) if "A" <= c <= "Z" or "\uff21" <= c <= "\uff3a" else c for c in name),
            name)


def combo_items(s, combo):
    lines = s.probe("comboitems", combo.hwnd).splitlines()
    count, selected = (int(v) for v in lines[0].split("\t"))
    return lines[1:1 + count], selected


def colour_fraction(png, rect, colour):
    left, top, right, bottom = rect
    r = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                        "+repage", "-fill", "black", "+opaque", colour, "-fill", "white", "-opaque", colour,
                        "-colorspace", "Gray", "-format", "%[fx:mean]", "info:-"],
                       capture_output=True, text=True, check=True)
    return float(r.stdout.strip())


def ink_box(png, rect, colour):
    """Width and height of the pixels near the colour inside the rectangle (0, 0 when there are none)."""
    left, top, right, bottom = rect
    r = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                        "+repage", "-fuzz", "20%", "-fill", "white", "-opaque", colour, "-fill", "black",
                        "+opaque", "white", "-format", "%@", "info:-"], capture_output=True, text=True, check=True)
    size = r.stdout.strip().split("+")[0]
    w, h = (int(v) for v in size.split("x"))
    return (0, 0) if (w, h) == (right - left, bottom - top) or w == 0 else (w, h)


with Session("font_dialog") as s:
    s.start_inkover()
    box, _ = s.wait_message_box("Inkover")  # the first-run advice
    s.press(box, ID_OK)
    s.wait_window("TLoopsterForm", visible=None)
    wait_for(lambda: s.find("TInkoverMainForm", visible=False), what="palette hidden after start-up")
    main = s.find("TInkoverMainForm", visible=None)[0]
    font_button = one(controls(s, main.hwnd), "フォント", "Button")

    def open_dialog():
        s.probe("click", main.hwnd, font_button.id)
        dlg = s.wait_window("TSetFontForm", visible=True)
        time.sleep(0.3)
        return dlg, controls(s, dlg.hwnd)

    def close_with(dlg, button_text):
        s.probe("click", dlg.hwnd, one(controls(s, dlg.hwnd), button_text, "Button").id)
        wait_for(lambda: s.find("TSetFontForm", visible=False), what=f"dialog closed by {button_text}")

    def click(dlg, text):
        s.probe("click", dlg.hwnd, one(controls(s, dlg.hwnd), text, "Button").id)
        time.sleep(0.2)

    def state(dlg):
        ctls = controls(s, dlg.hwnd)
        items, selected = combo_items(s, one(ctls, cls="ComboBox"))
        track = one(ctls, cls="msctls_trackbar32")
        pos = int(s.probe("message", track.hwnd, TBM_GETPOS, 0, 0).strip())
        boxes = {t: one(ctls, t, "Button") for t in ("太字", "斜体", "下線", "打消し線", "縦書き")}
        return {"family": items[selected] if selected >= 0 else None, "size": one(ctls, cls="Edit").text,
                "track": pos, "checked": {t: b.checked for t, b in boxes.items()},
                "enabled": {t: b.enabled for t, b in boxes.items()}}

    def type_size(dlg, text):
        edit = one(controls(s, dlg.hwnd), cls="Edit")
        left, top, right, bottom = edit.rect
        subprocess.run(["xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1",
                        "key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "type", text],
                       env=ENV, check=True)
        subprocess.run(["xdotool", "key", "Return"], env=ENV, check=True)
        time.sleep(0.3)

    def set_track(dlg, pos):
        track = one(controls(s, dlg.hwnd), cls="msctls_trackbar32")
        s.probe("message", track.hwnd, TBM_SETPOS, 1, pos)
        s.probe("message", dlg.hwnd, WM_HSCROLL, TB_ENDTRACK, track.hwnd)

    def choose_family(dlg, name):
        combo = one(controls(s, dlg.hwnd), cls="ComboBox")
        items, _ = combo_items(s, combo)
        s.probe("message", combo.hwnd, CB_SETCURSEL, items.index(name), 0)
        s.probe("message", dlg.hwnd, WM_COMMAND, (CBN_SELCHANGE << 16) | combo.id, combo.hwnd)

    # ---- the dialog as it opens ----------------------------------------------------------------
    dlg, ctls = open_dialog()
    check(dlg.title == "フォントの設定", "the dialog's caption")
    # The private screen has no taskbar: the work area is the whole screen.
    check(dlg.rect[:2] == (5, 5), f"opens 5 pixels inside the work area's top-left corner ({dlg.rect[:2]})")
    check(dlg.exstyle & WS_EX_TOPMOST, "the dialog is topmost while it is open")
    texts = {c.text for c in ctls}
    for t in ("フォント名:", "サイズ:", "スタイル", "太字", "斜体", "下線", "打消し線", "縦書き", "サンプル", "OK",
              "キャンセル"):
        check(t in texts, f"the dialog shows {t!r}")
    first = state(dlg)
    check(first["size"] == "18" and first["track"] == 5, f"the size starts at 18 ({first['size']}, {first['track']})")
    check(not any(first["checked"].values()) and all(first["enabled"].values()),
          "no style box is ticked and all are enabled at first")

    # ---- the family list -------------------------------------------------------------------------
    system = s.probe("fontfamilies").splitlines()
    check(any("@" in n for n in system) and len(system) > len(set(system)),
          "the system enumerates vertical '@' faces and repeats names (the list has something to leave out)")
    items, selected = combo_items(s, one(ctls, cls="ComboBox"))
    check(items and not any("@" in n for n in items), f"no '@' face in the list of {len(items)} families")
    check(len(items) == len(set(items)), "no family twice")
    check(items == sorted(items, key=fold), "the families are sorted without regard to case")
    check(set(items) == {n for n in system if n and "@" not in n}, "every other enumerated family is offered")
    rows = int(s.probe("message", one(ctls, cls="ComboBox").hwnd, CB_GETMINVISIBLE, 0, 0).strip())
    check(rows == 20, f"the open list shows 20 rows ({rows})")
    check(selected >= 0 and items[selected] == first["family"], f"the input box's family is selected "
          f"({first['family']!r})")

    client = (dlg.rect[0] + 3, dlg.rect[1] + 30, dlg.rect[2] - 3, dlg.rect[3] - 3)
    sample = one(ctls, "", "Static").rect
    shot = s.screenshot("font-dialog")
    blue = colour_fraction(shot, client, SKY_BLUE)
    check(blue > 0.4, f"the dialog is filled sky blue ({blue:.2f} of its client area)")
    w, h = ink_box(shot, sample, PEN)
    check(w > 2 * h > 0, f"the sample is written across in the pen colour ({w}x{h})")

    # ---- vertical writing and the two boxes it rules out -----------------------------------------
    click(dlg, "下線")
    click(dlg, "打消し線")
    st = state(dlg)
    check(st["checked"]["下線"] and st["checked"]["打消し線"], "underline and strike-out can be ticked")
    click(dlg, "縦書き")
    st = state(dlg)
    check(st["checked"]["縦書き"], "vertical writing ticked")
    check(not st["enabled"]["下線"] and not st["enabled"]["打消し線"], "vertical disables underline and strike-out")
    check(not st["checked"]["下線"] and not st["checked"]["打消し線"], "vertical unticks underline and strike-out")
    shot = s.screenshot("font-dialog-vertical")
    w, h = ink_box(shot, sample, PEN)
    check(h > 2 * w > 0, f"the vertical sample stands as a column ({w}x{h})")
    click(dlg, "縦書き")
    st = state(dlg)
    check(st["enabled"]["下線"] and st["enabled"]["打消し線"], "unticking vertical enables them again")
    check(not st["checked"]["下線"] and not st["checked"]["打消し線"], "... unticked")

    # ---- the size ------------------------------------------------------------------------------
    type_size(dlg, "40")
    st = state(dlg)
    check(st["size"] == "40" and st["track"] == 16, f"a typed 40 moves the track bar ({st['size']}, {st['track']})")
    type_size(dlg, "250")
    check(state(dlg)["size"] == "100", "a size above 100 becomes 100")
    type_size(dlg, "abc")
    check(state(dlg)["size"] == "100", "a size that is not a number leaves the size as it was")
    set_track(dlg, 3)
    st = state(dlg)
    check(st["size"] == "14", f"the track bar sets the size in steps of 2 ({st['size']})")
    other = next(n for n in items if n != first["family"])
    choose_family(dlg, other)
    check(state(dlg)["family"] == other, f"another family chosen ({other!r})")

    # ---- Cancel takes everything back ----------------------------------------------------------
    click(dlg, "太字")
    click(dlg, "縦書き")
    close_with(dlg, "キャンセル")
    dlg, _ = open_dialog()
    check(state(dlg) == first, "after Cancel the dialog opens on the font it had before")

    # ---- OK keeps the changes --------------------------------------------------------------------
    click(dlg, "太字")
    set_track(dlg, 16)
    choose_family(dlg, other)
    click(dlg, "縦書き")
    kept = state(dlg)
    close_with(dlg, "OK")
    dlg, _ = open_dialog()
    st = state(dlg)
    check(st == kept and st["size"] == "40" and st["family"] == other and st["checked"]["太字"],
          "after OK the dialog opens on the changed font")
    close_with(dlg, "キャンセル")
    dlg, _ = open_dialog()
    check(state(dlg) == kept, "Cancel without a change keeps what OK set")

    # ---- the close button takes changes back like Cancel -----------------------------------------
    click(dlg, "斜体")
    click(dlg, "縦書き")
    set_track(dlg, 46)
    s.probe("post", dlg.hwnd, WM_CLOSE, 0, 0)
    wait_for(lambda: s.find("TSetFontForm", visible=False), what="dialog closed by its close button")
    dlg, _ = open_dialog()
    check(state(dlg) == kept, "after the close button the dialog opens on the font OK had set")
    close_with(dlg, "キャンセル")
