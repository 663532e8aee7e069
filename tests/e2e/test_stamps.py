"""The stamp library as a user meets it: picture files dropped from the file manager onto the settings dialog's
stamp page (a file that is not a picture refused with a message), a copied picture added with [追加] with its
corner colour made transparent, a stamp deleted and the rest renumbered (files, [Stanp] Count and the page on
screen), the chosen stamp on the palette and drawn by the stamp tool on the overlay."""
import pathlib
import subprocess
import sys
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from harness import ENV, ID_OK, ID_YES, Session, check, fail, read_ini, wait_for  # noqa: E402
import memo_helpers as mh  # noqa: E402
from test_settings_dialog import STANP, TITLE, click, controls, open_page, shown, visible_texts  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
HINT = ("エクスプローラから画像ファイルをドラッグ・ドロップすればスタンプを追加できます。\r\n"
        "画像がコピーされていれば[追加]ボタンをクリックしてスタンプを追加できます。")
REFUSED = "次のファイルは画像として読み込めないか、大きすぎるため、スタンプに追加できませんでした。"
ASK_DELETE = "選択したスタンプを削除しますか?"
ID_STANP_RADIO, ID_STANP_IMAGE, ID_TRACK = 113, 114, 122
SKY_BLUE = (0x87, 0xCE, 0xEB)
RED, PURPLE, BLUE, YELLOW, ORANGE = (255, 0, 0), (128, 0, 128), (0, 0, 255), (255, 255, 0), (255, 128, 0)
CELL_W, CELL_H, COLUMNS = 80, 60, 5


def hexcolour(c):
    return "#%02x%02x%02x" % c


def make_picture(path, w, h, colour):
    subprocess.run(["/usr/bin/convert", "-size", f"{w}x{h}", f"xc:{hexcolour(colour)}", str(path)], check=True)


def stanp(s, n):
    return s.data / "Stanp" / f"Stanp{n}.png"


def centre_colour(path):
    out = subprocess.run(["/usr/bin/convert", str(path), "-gravity", "center", "-crop", "1x1+0+0", "+repage",
                          "-format", "%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)],%[fx:round(255*a)]",
                          "info:-"], capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.split(","))


def corner_alpha(path):
    out = subprocess.run(["/usr/bin/convert", str(path), "-alpha", "extract", "-format", "%[fx:p{1,1}*255]",
                          "info:-"], capture_output=True, text=True, check=True).stdout
    return round(float(out))


def stamp_count(s):
    return read_ini(s.data / "Config.ini").get("Stanp", {}).get("Count")


def grid(s, w):
    return next(c for c in controls(s, w) if c.cls == "InkoverThumbnailGrid" and c.visible)


def cell_centre(g, n):
    return (g.rect[0] + (n % COLUMNS) * CELL_W + CELL_W // 2, g.rect[1] + (n // COLUMNS) * CELL_H + CELL_H // 2)


def page_colours(s, w, name, cells):
    shot = s.screenshot(name)
    g = grid(s, w)
    return shot, g, [mh.rgb(s, shot, *cell_centre(g, n)) for n in range(cells)]


def drop(tool, x, y, paths):
    uris = ["file://" + urllib.parse.quote(str(p)) for p in paths]
    r = subprocess.run([str(tool), str(x), str(y), *uris], env=ENV, capture_output=True, text=True, timeout=60)
    if r.returncode == 2:
        fail(f"the XDND drop did not complete: {r.stderr}")
    return r.returncode == 0


def palette_state(s, main):
    ctls = controls(s, main)
    radio = next(c for c in ctls if c.id == ID_STANP_RADIO)
    change = next(c for c in ctls if c.text == "スタンプ変更")
    no_stamp = [c for c in ctls if c.text == "NoStamp"]
    return radio, change, no_stamp


with Session("stamps") as s:
    # One stamp from an earlier run: orange, twice as wide as high.
    (s.data / "Stanp").mkdir(parents=True)
    make_picture(stanp(s, 0), 40, 20, ORANGE)
    mh.write_config(s, "[Stanp]\r\nCount=1\r\n")
    main = mh.start_inkover(s)
    s.probe("show", main.hwnd)
    wait_for(lambda: s.find("TInkoverMainForm", visible=True), what="palette shown")
    radio, change, no_stamp = palette_state(s, main)
    check(radio.enabled and not no_stamp and not change.enabled,
          "with the one stamp of the library the palette's stamp tool is enabled without NoStamp, and スタンプ変更 "
          "waits for a second stamp")
    image = next(c for c in controls(s, main) if c.id == ID_STANP_IMAGE)
    shot = s.screenshot("palette-start")
    colour = mh.rgb(s, shot, *image.centre)
    check(mh.near(colour, ORANGE, 40), f"the palette shows stamp 0 from the start ({colour})")

    # The pictures to drop, a file that is not one, and a copied picture: yellow on a white background.
    tool = s.dir / "xdnd_drop"
    subprocess.run(["cc", "-O1", "-o", str(tool), str(HERE / "xdnd_drop.c"), "-lX11"], check=True)
    make_picture(s.dir / "red.png", 40, 20, RED)
    make_picture(s.dir / "purple.png", 30, 40, PURPLE)
    make_picture(s.dir / "blue.png", 60, 20, BLUE)
    (s.dir / "note.txt").write_text("not a picture\n")
    subprocess.run(["/usr/bin/convert", "-size", "50x40", "xc:white", "-fill", hexcolour(YELLOW), "-draw",
                    "rectangle 10,10 39,29", "BMP3:" + str(s.dir / "yellow.bmp")], check=True)
    s.probe("putclip", s.dir / "yellow.bmp")

    w = open_page(s, STANP)
    wait_for(lambda: HINT in visible_texts(s, w), what="the stamp page")
    buttons = {t: shown(s, w, t) for t in ("変更", "追加", "削除")}
    g = grid(s, w)
    check(g.rect[2] - g.rect[0] == 430 and g.rect[3] - g.rect[1] == 337,
          f"the stamp list is 430 x 337 ({g.rect})")
    check(buttons["追加"].enabled and not buttons["変更"].enabled and buttons["削除"].enabled,
          "with a copied picture and one stamp [追加] and [削除] can be used, [変更] cannot")

    # Four files dropped at once: the three pictures become stamps 1..3 in drop order, the text file is refused.
    check(drop(tool, *cell_centre(g, 6), [s.dir / n for n in ("red.png", "note.txt", "purple.png", "blue.png")]),
          "the dialog takes the drop")
    box, text = s.wait_message_box("Inkover")
    check(text.startswith(REFUSED) and "note.txt" in text and "png" not in text,
          f"the file that is not a picture is named in the refusal ({text!r})")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="the refusal to close")
    wait_for(lambda: stamp_count(s) == "4", what="[Stanp] Count 4")
    check([centre_colour(stanp(s, n))[:3] for n in range(4)] == [ORANGE, RED, PURPLE, BLUE]
          and not stanp(s, 4).exists(), "the dropped pictures are Stanp1..3.png in drop order")

    # The copied picture: its white background is transparent in the stamp, and [追加] is spent for this visit.
    click(*buttons["追加"].centre)
    wait_for(lambda: stamp_count(s) == "5", what="[Stanp] Count 5")
    check(centre_colour(stanp(s, 4)) == YELLOW + (255,) and corner_alpha(stanp(s, 4)) == 0,
          "the clipboard picture is Stanp4.png with its corner colour made transparent")
    check(not shown(s, w, "追加").enabled, "[追加] is disabled after adding the copied picture")
    _, g, colours = page_colours(s, w, "stamps-added", 6)
    check(all(mh.near(c, e, 30) for c, e in zip(colours, [ORANGE, RED, PURPLE, BLUE, YELLOW, SKY_BLUE])),
          f"the page shows the five stamps in order on the first row and nothing on the second "
          f"({colours})")
    radio, change, no_stamp = palette_state(s, main)
    check(radio.enabled and change.enabled, "with two stamps or more スタンプ変更 is enabled")

    # Stamp 2 deleted: 3 and 4 move down to 2 and 3, the count follows and the page shows it.
    click(*cell_centre(g, 2))
    click(*shown(s, w, "削除").centre)
    box, text = s.wait_message_box("Inkover")
    check(text == ASK_DELETE, "deleting asks first")
    s.press(box, ID_YES)
    wait_for(lambda: stamp_count(s) == "4", what="[Stanp] Count 4 after the deletion")
    check([centre_colour(stanp(s, n))[:3] for n in range(4)] == [ORANGE, RED, BLUE, YELLOW]
          and not stanp(s, 4).exists() and not list((s.data / "Stanp").glob("*.deleting")),
          "the later stamps are renamed down: Stanp0..3.png are orange, red, blue, yellow and nothing else is left")
    shot, g, colours = wait_for(
        lambda: (lambda r: r if mh.near(r[2][4], SKY_BLUE, 30) else None)(page_colours(s, w, "stamp-deleted", 5)),
        what="the page redrawn after the deletion")
    check(all(mh.near(c, e, 30) for c, e in zip(colours, [ORANGE, RED, BLUE, YELLOW, SKY_BLUE])),
          f"the page shows orange, red, blue, yellow and an empty fifth cell ({colours})")
    # The first stamp (2:1) leaves the top of its cell empty: red there is the selection frame, 2 pixels inset
    # by 1, and the next stamp's cell has none.
    frame = [mh.rgb(s, shot, g.rect[0] + CELL_W // 2 + CELL_W * n, g.rect[1] + dy) for n in (0, 1) for dy in (0, 2, 5)]
    check([mh.near(c, RED, 30) for c in frame] == [False, True, False, False, False, False] and
          mh.near(frame[2], SKY_BLUE, 30) and mh.near(frame[5], SKY_BLUE, 30),
          f"the first stamp is selected with a red frame inside its cell ({frame})")

    # A double click on the yellow stamp makes it the palette's stamp and closes the dialog.
    x, y = cell_centre(g, 3)
    mh.xdo("mousemove", x, y, "click", "--repeat", 2, "--delay", 80, 1)
    wait_for(lambda: not s.find("TPrintForm", title=TITLE, visible=True), what="the dialog to close")
    shot = s.screenshot("palette-stamp")
    colour = mh.rgb(s, shot, *image.centre)
    check(mh.near(colour, YELLOW, 40), f"the palette shows the chosen stamp ({colour})")

    # The stamp tool draws the chosen picture on the overlay: yellow in the middle, the target's green where
    # the stamp is transparent.
    win = mh.start_target(s, 200, 150, 700, 500)
    overlay = mh.choose_target_by_tray(s, main, win)
    palette = s.wait_window("TInkoverMainForm", visible=True)
    radio = next(c for c in controls(s, palette) if c.id == ID_STANP_RADIO)
    click(radio.rect[0] + 7, (radio.rect[1] + radio.rect[3]) // 2)
    ctls = {c.id: c for c in controls(s, palette)}
    check(ctls[ID_STANP_RADIO].checked and not ctls[ID_TRACK].enabled,
          "the stamp tool is chosen, and like the balloon it takes no line width")
    ox, oy = overlay.rect[0], overlay.rect[1]
    mh.drag(ox + 100, oy + 100, ox + 300, oy + 200)
    shot = s.screenshot("stamp-placed")
    middle, edge = mh.rgb(s, shot, ox + 200, oy + 150), mh.rgb(s, shot, ox + 115, oy + 110)
    check(mh.near(middle, YELLOW, 40) and mh.near(edge, mh.GREEN, 40),
          f"the stamp tool draws the chosen stamp: yellow inside, the target through its transparent edge "
          f"({middle}, {edge})")

    # The palette's スタンプ変更 opens the stamp page on the palette's stamp; during a session stamps are not
    # added or deleted. Choosing another stamp there redraws the stamp being placed.
    click(*next(c for c in controls(s, palette) if c.text == "スタンプ変更").centre)
    w = s.wait_window("TPrintForm", title=TITLE, visible=True)
    wait_for(lambda: HINT in visible_texts(s, w), what="the stamp page from the palette")
    check(not shown(s, w, "追加").enabled and not shown(s, w, "削除").enabled and shown(s, w, "変更").enabled,
          "during a session only [変更] can be used on the stamp page")
    shot = s.screenshot("palette-change")
    g = grid(s, w)
    top = [mh.rgb(s, shot, g.rect[0] + CELL_W // 2 + CELL_W * n, g.rect[1] + 2) for n in range(4)]
    check([mh.near(c, RED, 30) for c in top] == [False, False, False, True],
          f"the palette's stamp (the yellow one) is the selected one ({top})")
    click(*cell_centre(g, 1))
    click(*shown(s, w, "変更").centre)
    wait_for(lambda: not s.find("TPrintForm", title=TITLE, visible=True), what="the dialog to close")
    shot = s.screenshot("stamp-changed")
    middle = mh.rgb(s, shot, ox + 200, oy + 150)
    check(mh.near(middle, RED, 40), f"the stamp being placed shows the newly chosen stamp ({middle})")
    print("PASS", flush=True)
