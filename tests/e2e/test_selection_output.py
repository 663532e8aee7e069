"""The overlay's selection as a user works with it: a part selection shows its blue veil; copying puts the
screen picture (target and memo, none of our own windows, no veil) on the clipboard; memos copied alone
paste as a movable frame with nothing of the target; saving to the designated folder takes the next serial
name; the mail command leaves numbered attachments on the desktop; clearing all empties the memo. Then:
stamps with a keyed-out background and of memos only, clearing around a selection, lifting its memos,
used-up serial numbers, and a clipboard picture larger than the overlay pasted shrunk or not at all."""
import os
import re
import subprocess
import time

from harness import ID_NO, ID_YES, Session, check, fail, read_ini, wait_for, windows_path
from memo_helpers import (BLUE, GREEN, OVERLAY_MENU_ITEM, OVERLAY_MENU_ITEMS, choose, choose_target_by_tray, drag,
                          end_by_overlay_menu, menu_rows, near, open_menu, rgb, start_session, stroke, target, xdo)


def image_size(path):
    out = subprocess.run(["/usr/bin/identify", "-format", "%w %h", str(path)], capture_output=True, text=True,
                         check=True).stdout
    return tuple(int(v) for v in out.split())


def quality(path):
    return int(subprocess.run(["/usr/bin/identify", "-format", "%Q", str(path)], capture_output=True, text=True,
                              check=True).stdout)


def no_error_box(s):
    boxes = s.message_boxes("エラー")
    check(not boxes, f"no error is reported ({[b for _, b in boxes]})")


ITEMS, I = OVERLAY_MENU_ITEMS, OVERLAY_MENU_ITEM

with Session("selection_output") as s:
    saved = s.dir / "Saved"
    saved.mkdir()
    (saved / "Memo_0007.png").write_bytes(b"")
    (saved / "Memo_12.png").write_bytes(b"")  # "12.p" is not a number
    config = ("[Memo]\r\nSaveFolda=" + windows_path(saved) + "\r\nSaveFileExt=0\r\nCompressionValue=50\r\n"
              "SaveFileNameMode=1\r\n")
    main, win, overlay, palette = start_session(s, 500, 150, 900, 700, config)
    ox, oy = overlay.rect[0], overlay.rect[1]
    ow, oh = overlay.rect[2] - ox, overlay.rect[3] - oy

    stroke(ox + 150, oy + 200, ox + 450, oy + 200)
    shot = s.screenshot("stroke")
    check(near(rgb(s, shot, ox + 300, oy + 200), BLUE, 40), "a blue line is drawn")

    # The menu without a selection: selecting is offered, the selection commands are not.
    menu, rows = open_menu(s, ox + 600, oy + 500, len(ITEMS), "menu_no_selection")
    choose(s, menu, rows, I["部分選択"])
    drag(ox + 140, oy + 180, ox + 460, oy + 230)  # 320 x 50: the frame is 340 x 70 at (130, 170)
    shot = s.screenshot("part_selected")
    veil = rgb(s, shot, ox + 300, oy + 215)
    check(not near(veil, GREEN, 12) and veil[2] > GREEN[2] + 20, f"the selection shows the blue veil {veil}")
    check(near(rgb(s, shot, ox + 300, oy + 300), GREEN, 3), "outside the selection the target shows unveiled")

    # Copy: the clipboard holds the screen under the selection, target and memo, without the veil.
    menu, rows = open_menu(s, ox + 300, oy + 215, len(ITEMS), "menu_part_selection")
    choose(s, menu, rows, I["コピー"], 0, 2, "menu_copy")
    time.sleep(1.0)
    clip = s.dir / "clip_part.bmp"
    wait_for(lambda: s.probe("saveclip", windows_path(clip), check_rc=False) is not None and clip.exists(),
             what="a bitmap on the clipboard")
    check(image_size(clip) == (340, 70), f"the copied picture is the selection's 340 x 70 ({image_size(clip)})")
    check(near(rgb(s, clip, 170, 30), BLUE, 40), "the copied picture shows the memo line")
    check(near(rgb(s, clip, 170, 60), GREEN, 6) and near(rgb(s, clip, 5, 5), GREEN, 6),
          "the copied picture shows the target around it, without the veil")
    no_error_box(s)
    shot = s.screenshot("after_copy")
    check(near(rgb(s, shot, ox + 300, oy + 215), GREEN, 3), "the selection is gone after the copy")
    check(s.find("TInkoverMainForm", visible=True), "the palette shows again after the capture")

    # A whole copy with the palette laid over the target: the picture shows neither palette nor veil.
    s.probe("move", palette.hwnd, ox + 500, oy + 300)
    time.sleep(0.5)
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), "menu_before_all")
    choose(s, menu, rows, I["すべて選択"])
    shot = s.screenshot("all_selected")
    check(not near(rgb(s, shot, ox + 300, oy + 600), GREEN, 12), "the whole selection is veiled")
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), "menu_all_selection")
    choose(s, menu, rows, I["コピー"], 0, 2, "menu_copy_all")
    time.sleep(1.0)
    clip = s.dir / "clip_all.bmp"
    s.probe("saveclip", windows_path(clip))
    check(image_size(clip) == (ow, oh), f"the whole copy has the overlay's size {ow} x {oh} ({image_size(clip)})")
    check(near(rgb(s, clip, 300, 200), BLUE, 40), "the whole copy shows the memo line")
    check(all(near(rgb(s, clip, x, y), GREEN, 6) for x, y in ((560, 340), (600, 500), (300, 600))),
          "the whole copy shows the target where the palette lies over it, and no veil")
    s.probe("move", palette.hwnd, palette.rect[0], palette.rect[1])
    time.sleep(0.5)

    # Memos only: copied into the memo clipboard, pasted as a frame at the pointer with a clear background.
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), "menu_before_memo_copy")
    choose(s, menu, rows, I["部分選択"])
    drag(ox + 140, oy + 180, ox + 460, oy + 230)
    menu, rows = open_menu(s, ox + 300, oy + 215, len(ITEMS), "menu_memo_copy")
    choose(s, menu, rows, I["コピー"], 1, 2, "menu_copy_memo_only")
    menu, rows = open_menu(s, ox + 100, oy + 400, len(ITEMS), "menu_paste")
    px, py = choose(s, menu, rows, I["貼り付け"], 1, 2, "menu_paste_sub")
    time.sleep(0.5)
    fx, fy = px - ox, py - oy  # the frame's corner, client coordinates: at the pointer
    shot = s.screenshot("pasted_memo")
    check(near(rgb(s, shot, px + 170, py + 30), BLUE, 40), "the pasted memo shows at the pointer")
    xdo("key", "Return")
    time.sleep(0.5)
    shot = s.screenshot("pasted_committed")
    check(near(rgb(s, shot, px + 170, py + 30), BLUE, 40) and near(rgb(s, shot, px + 170, py + 50), GREEN, 3)
          and near(rgb(s, shot, px + 10, py + 10), GREEN, 3),
          "the committed memo lies over the target with nothing of a background around it")
    check(near(rgb(s, shot, ox + 300, oy + 200), BLUE, 40), "the copied memo stays where it was")

    # Save to the designated folder: the next serial name after Memo_0007, a PNG of the overlay.
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), "menu_before_save")
    choose(s, menu, rows, I["すべて選択"])
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), "menu_save")
    choose(s, menu, rows, I["画像ファイルで保存"], 1, 2, "menu_save_sub")
    first = saved / "Memo_0008.png"
    wait_for(first.exists, what="Memo_0008.png")
    time.sleep(0.5)
    check(image_size(first) == (ow, oh), "the saved picture has the overlay's size")
    check(near(rgb(s, first, 300, 200), BLUE, 40) and near(rgb(s, first, 300, 600), GREEN, 6),
          "the saved picture shows memo and target without the veil")
    no_error_box(s)

    # Mail twice: two attachments on the desktop, named in the help text and a message.
    desktop = s.dir / "Desktop"
    for n, name in enumerate(("Inkover_Memo.jpg", "Inkover_Memo1.jpg")):
        menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), f"menu_before_mail{n}")
        choose(s, menu, rows, I["すべて選択"])
        menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), f"menu_mail{n}")
        choose(s, menu, rows, I["メールで送信"])
        box, text = s.wait_message_box("Inkover")
        check(text == f"添付ファイル({name})をデスクトップに作成しました。", f"the attachment is announced: {text!r}")
        check((desktop / name).exists(), f"{name} is on the desktop")
        s.press(box)
        time.sleep(1.0)
        no_error_box(s)
    check(quality(desktop / "Inkover_Memo.jpg") == 50, "the attachment is a JPEG of quality 50 (compression 50)")
    check(image_size(desktop / "Inkover_Memo1.jpg") == (ow, oh), "the attachment shows the whole overlay")

    # The palette's menu copies the whole memo: the memo pasted since the last copy is in the picture.
    fields = next(f for f in (line.split("\t") for line in s.probe("controls", palette.hwnd).splitlines())
                  if len(f) >= 10 and f[1] == "101")
    l, t, r, b = (int(v) for v in fields[6:10])
    xdo("mousemove", (l + r) // 2, (t + b) // 2, "click", 1)
    pmenu = s.wait_window("#32768", visible=True, timeout=10)
    time.sleep(0.4)
    prows = menu_rows(s, pmenu, "palette_menu")
    check(len(prows) == 9, f"the palette menu has its nine items ({len(prows)})")
    choose(s, pmenu, prows, 0)
    time.sleep(1.0)
    clip = s.dir / "clip_palette.bmp"
    s.probe("saveclip", windows_path(clip))
    check(image_size(clip) == (ow, oh) and near(rgb(s, clip, fx + 170, fy + 30), BLUE, 40),
          "the palette's copy puts the whole memo on the clipboard")
    no_error_box(s)

    # Clear, all: the memo is gone.
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), "menu_clear")
    choose(s, menu, rows, I["クリア"], 0, 3, "menu_clear_sub")
    shot = s.screenshot("cleared")
    check(near(rgb(s, shot, ox + 300, oy + 200), GREEN, 3) and near(rgb(s, shot, px + 170, py + 30), GREEN, 3),
          "clearing all removes every memo")


def alpha(path, x, y):
    out = subprocess.run(["/usr/bin/convert", str(path), "-alpha", "extract", "-format", f"%[fx:p{{{x},{y}}}*255]",
                          "info:-"], capture_output=True, text=True, check=True).stdout
    return round(float(out))


def is_blue(s, png, x, y):
    return near(rgb(s, png, x, y), BLUE, 40)


def is_green(s, png, x, y):
    return near(rgb(s, png, x, y), GREEN, 3)


def select_part(s, ox, oy, x0, y0, x1, y1):
    menu, rows = open_menu(s, ox + 600, oy + 650, len(ITEMS), "menu_select_part")
    choose(s, menu, rows, I["部分選択"])
    drag(ox + x0, oy + y0, ox + x1, oy + y1)


with Session("selection_stamps") as s:
    saved = s.dir / "Saved"
    saved.mkdir()
    (saved / "Memo_9999.jpg").write_bytes(b"")
    config = "[Memo]\r\nSaveFolda=" + windows_path(saved) + "\r\nSaveFileNameMode=1\r\n"
    main, win, overlay, palette = start_session(s, 500, 150, 900, 700, config)
    ox, oy = overlay.rect[0], overlay.rect[1]
    ow, oh = overlay.rect[2] - ox, overlay.rect[3] - oy
    stroke(ox + 150, oy + 200, ox + 450, oy + 200)
    stroke(ox + 150, oy + 400, ox + 450, oy + 400)

    # A stamp of the selection with its background keyed out: the target's green goes, the memo stays.
    select_part(s, ox, oy, 140, 180, 460, 230)  # frame 340 x 70 at (130, 170)
    menu, rows = open_menu(s, ox + 300, oy + 215, len(ITEMS), "menu_stamp")
    choose(s, menu, rows, I["スタンプに追加"], 0, 2, "menu_stamp_sub")
    box, text = s.wait_message_box("Inkover")
    check(text == "スタンプの背景を透明にしますか?", "adding a stamp asks about its background")
    s.press(box, ID_YES)
    stamp0 = s.data / "Stanp" / "Stanp0.png"
    wait_for(stamp0.exists, what="Stanp0.png")
    time.sleep(0.5)
    check(image_size(stamp0) == (340, 70), "the stamp is the selection's size")
    check(alpha(stamp0, 5, 5) == 0 and alpha(stamp0, 170, 60) == 0, "the keyed background is transparent")
    check(alpha(stamp0, 170, 30) == 255 and is_blue(s, stamp0, 170, 30), "the memo line stays opaque in the stamp")
    # Memos only: the same selection without anything of the target.
    select_part(s, ox, oy, 140, 180, 460, 230)
    menu, rows = open_menu(s, ox + 300, oy + 215, len(ITEMS), "menu_stamp_memo")
    choose(s, menu, rows, I["スタンプに追加"], 1, 2, "menu_stamp_memo_sub")
    stamp1 = s.data / "Stanp" / "Stanp1.png"
    wait_for(stamp1.exists, what="Stanp1.png")
    time.sleep(0.5)
    check(alpha(stamp1, 5, 5) == 0 and alpha(stamp1, 170, 30) == 255 and is_blue(s, stamp1, 170, 30),
          "a memo-only stamp holds the line on a transparent background")
    check(read_ini(s.data / "Config.ini").get("Stanp", {}).get("Count") == "2", "the stamp count is written")

    # Used-up serial numbers: a message, nothing written, the selection kept.
    select_part(s, ox, oy, 140, 180, 460, 230)
    menu, rows = open_menu(s, ox + 300, oy + 215, len(ITEMS), "menu_save_exhausted")
    choose(s, menu, rows, I["画像ファイルで保存"], 1, 2, "menu_save_exhausted_sub")
    box, text = s.wait_message_box()
    check(text == "連番は9999までしか付けられません。", f"used-up serial numbers are reported ({text!r})")
    s.press(box)
    time.sleep(0.5)
    check(sorted(p.name for p in saved.iterdir()) == ["Memo_9999.jpg"], "nothing is saved")
    shot = s.screenshot("selection_kept")
    check(not is_green(s, shot, ox + 300, oy + 215), "the selection stays")

    # A file that cannot be written is reported, not passed over: the next serial name is taken by a folder.
    (saved / "Memo_9999.jpg").unlink()
    (saved / "Memo_0001.png").mkdir()
    menu, rows = open_menu(s, ox + 300, oy + 215, len(ITEMS), "menu_save_fails")
    choose(s, menu, rows, I["画像ファイルで保存"], 1, 2, "menu_save_fails_sub")
    box, text = s.wait_message_box("エラー")
    check(text.startswith("画像ファイルを保存できませんでした。"), f"a save that cannot write says so ({text!r})")
    s.press(box)
    time.sleep(0.5)
    check([p.name for p in saved.iterdir()] == ["Memo_0001.png"] and (saved / "Memo_0001.png").is_dir(),
          "nothing is written")

    # Clear all but the selection: the lower line goes, the selected one stays.
    select_part(s, ox, oy, 140, 180, 460, 230)
    menu, rows = open_menu(s, ox + 300, oy + 215, len(ITEMS), "menu_clear_others")
    choose(s, menu, rows, I["クリア"], 2, 3, "menu_clear_others_sub")
    shot = s.screenshot("cleared_others")
    check(is_blue(s, shot, ox + 300, oy + 200) and is_green(s, shot, ox + 300, oy + 400),
          "clearing around the selection keeps only the selected memo")

    # Lift the selected memo and drag it 150 pixels down.
    select_part(s, ox, oy, 140, 180, 460, 230)
    menu, rows = open_menu(s, ox + 300, oy + 215, len(ITEMS), "menu_lift")
    choose(s, menu, rows, I["選択部分のメモを編集"])
    shot = s.screenshot("lifted")
    check(is_blue(s, shot, ox + 300, oy + 200), "the lifted memo shows in its frame")
    drag(ox + 300, oy + 215, ox + 300, oy + 365)
    xdo("key", "Return")
    time.sleep(0.5)
    shot = s.screenshot("lifted_moved")
    check(is_blue(s, shot, ox + 300, oy + 350) and is_green(s, shot, ox + 300, oy + 200),
          "the lifted memo is committed where it was dragged, and gone from where it was")

    # A clipboard picture larger than the overlay: No pastes nothing, Yes pastes it shrunk into the
    # overlay, kept 5 pixels inside its right and bottom edges.
    big = s.dir / "big.bmp"
    subprocess.run(["/usr/bin/convert", "-size", "1200x500", "xc:#C03030", f"bmp3:{big}"], check=True)
    s.probe("putclip", windows_path(big))
    red = (0xC0, 0x30, 0x30)
    for answer in (ID_NO, ID_YES):
        menu, rows = open_menu(s, ox + 500, oy + 450, len(ITEMS), f"menu_paste_big{answer}")
        px, py = choose(s, menu, rows, I["貼り付け"], 0, 2, f"menu_paste_big_sub{answer}")
        box, text = s.wait_message_box("Inkover")
        check(text == "メモ書き画面よりサイズの大きい画像ですが、縮小して貼り付けますか?",
              "a picture larger than the overlay asks before shrinking")
        s.press(box, answer)
        time.sleep(1.0)
        if answer == ID_NO:
            shot = s.screenshot("paste_no")
            check(not any(near(rgb(s, shot, ox + x, oy + y), red, 30) for x, y in ((450, 500), (100, 650))),
                  "answering No pastes nothing")
    xdo("key", "Return")
    time.sleep(0.5)
    shot = s.screenshot("paste_yes")
    # 1200 x 500 into 890 x 690: 890 x 371, at x 5 (it ran past the right edge) and, when it ran past the
    # bottom, 5 pixels inside it.
    top = py - oy if py - oy + 371 <= oh - 10 else oh - 10 - 371 + 5
    inside = [(8, top + 3), (890, top + 368), (450, top + 185)]
    outside = [(450, top - 4), (450, top + 376), (897, top + 185)]
    check(all(near(rgb(s, shot, ox + x, oy + y), red, 30) for x, y in inside),
          f"the picture is pasted shrunk to 890 x 371 at (5, {top})")
    check(not any(near(rgb(s, shot, ox + x, oy + y), red, 30) for x, y in outside),
          "the shrunk picture ends where its size says")


def save_as(s, ox, oy, typed, name):
    """Select all, "名前を付けて保存", type the name into the save dialog and press Enter."""
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), f"menu_all_{name}")
    choose(s, menu, rows, I["すべて選択"])
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), f"menu_save_as_{name}")
    choose(s, menu, rows, I["画像ファイルで保存"], 0, 2, f"menu_save_as_sub_{name}")
    dialog = s.wait_window("#32770", visible=True, timeout=20)
    time.sleep(0.8)
    edits = [line.split("\t") for line in s.probe("controls", dialog.hwnd).splitlines()]
    edit = next(f for f in edits if len(f) >= 10 and f[2].lower() == "edit" and f[4] == "1")
    l, t, r, b = (int(v) for v in edit[6:10])
    xdo("mousemove", (l + r) // 2, (t + b) // 2, "click", 1)
    xdo("key", "ctrl+a")
    xdo("type", typed)
    time.sleep(0.3)
    xdo("key", "Return")
    wait_for(lambda: not s.find("#32770", title=dialog.title, visible=True), what="the save dialog to close")
    time.sleep(0.8)


with Session("selection_save_as") as s:
    dated = s.dir / "Dated"
    dated.mkdir(parents=True)
    config = ("[Memo]\r\nSaveFolda=" + windows_path(dated) + "\r\nSaveFileExt=1\r\nCompressionValue=99\r\n"
              "SaveFileNameMode=0\r\n")
    main, win, overlay, palette = start_session(s, 500, 150, 900, 700, config)
    ox, oy = overlay.rect[0], overlay.rect[1]
    stroke(ox + 150, oy + 200, ox + 450, oy + 200)
    folder = windows_path(s.dir) + "\\"
    # A bare name with the first filter gets ".jpg"; a typed extension is kept.
    save_as(s, ox, oy, folder + "note", "bare")
    check((s.dir / "note.jpg").exists(), "a bare name saved with the first filter becomes note.jpg")
    check(quality(s.dir / "note.jpg") == 1, "compression 99 writes JPEG quality 1")
    save_as(s, ox, oy, folder + "note.bmp", "bmp")
    check((s.dir / "note.bmp").exists() and near(rgb(s, s.dir / "note.bmp", 300, 200), BLUE, 40),
          "a typed .bmp writes a bitmap showing the memo")
    # Another extension writes nothing and says so, instead of passing for saved.
    save_as(s, ox, oy, folder + "note.jpeg", "jpeg")
    box, text = s.wait_message_box("エラー")
    check(text.startswith("画像ファイルを保存しませんでした。"), f"an unknown extension is reported ({text!r})")
    s.press(box)
    check(not (s.dir / "note.jpeg").exists(), "nothing is written for an unknown extension")

    # The designated folder in date-and-time mode, as JPEG at compression 99.
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), "menu_all_dated")
    choose(s, menu, rows, I["すべて選択"])
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), "menu_save_dated")
    choose(s, menu, rows, I["画像ファイルで保存"], 1, 2, "menu_save_dated_sub")
    wait_for(lambda: [f for f in dated.iterdir() if f.suffix == ".jpg"], what="a picture in the designated folder")
    time.sleep(0.5)
    files = list(dated.iterdir())
    check(len(files) == 1 and re.fullmatch(r"\d{4}_\d{1,2}_\d{1,2}_\d{1,2}_\d{2}_\d{2}\.jpg", files[0].name),
          f"the picture is named by date and time with the ticked type ({[f.name for f in files]})")
    check(quality(files[0]) == 1, "the folder's picture has the same quality")

    # A session ended while selecting part leaves no selection mode behind: the next drag draws.
    menu, rows = open_menu(s, ox + 300, oy + 600, len(ITEMS), "menu_part_then_end")
    choose(s, menu, rows, I["部分選択"])
    end_by_overlay_menu(s, overlay)
    wait_for(lambda: not s.find("TInkoverMainForm", visible=True), what="the palette to hide")
    time.sleep(1.0)
    overlay = choose_target_by_tray(s, main, target(s))
    time.sleep(1.0)
    stroke(ox + 150, oy + 450, ox + 450, oy + 450)
    shot = s.screenshot("next_session")
    check(near(rgb(s, shot, ox + 300, oy + 450), BLUE, 40) and near(rgb(s, shot, ox + 300, oy + 470), GREEN, 3),
          "the next session draws instead of selecting")
