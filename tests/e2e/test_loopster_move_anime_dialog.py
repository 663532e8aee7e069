"""The moving-animation settings dialog as a user meets it: "移動アニメーションをする" on a GIF whose file has no
movement opens "移動アニメーションの設定" with every caption, creates the file's record at once (only its random
bounds written) and tells Inkover "StartSetMoveAnime"; キャンセル removes the record again and tells
"StopSetMoveAnime"; "現在の移動アニメーションの編集" opens it again, a horizontal step is set on the track bar with
the keyboard, and OK saves the pattern's keys and starts the GIF moving right across the desktop. Stopped and
opened by "別の移動アニメーションを設定", the pattern selector is offered; the corners of a movement range are
taken by a click into each corner field and one on the screen; "テスト" runs the GIF by the dialog's values with the
range's red frame on the stage and the rest of the dialog disabled, "停止" puts it back; a corner field left
waiting tells of the time-over; closing the dialog by its close box asks whether to save "設定1", and No keeps the
saved pattern."""
import subprocess
import time

from harness import ID_NO, IMAGE, WM_CLOSE, Session, background_probe, check, fail, wait_for, windows_path
from memo_helpers import start_target, xdo
from move_anime_helpers import (GIF_H, GIF_W, RECEIVER, band_shot, controls, magenta_box,
                                make_gif, notifications)

START = (400, 300)
BAND = (0, 270, 1920, 120)  # the GIF's row across the whole desktop
STEP = 20
TARGET = (1300, 80, 560, 760)  # a window on the screen the corners are clicked on: left, top, width, height
CORNERS = ((1340, 140), (1800, 790))
TIME_OVER = "タイムオーバー!\r\n設定するにはもう一度[左上座標]欄をクリックしてからやり直してください。"
CAPTIONS = ["テスト", "OK", "キャンセル", "編集する設定", "設定1", "設定2", "設定3", "設定4", "設定5",
            "単位時間当たりの移動量(横):", "単位時間当たりの移動量(縦):", "左", "右", "上", "下", "ランダム", "範囲:",
            "移動範囲を設定する", "左上座標", "右下座標",
            "それぞれの枠内をクリックしてから10秒以内にデスクトップ上をクリックすれば、移動範囲を設定できます。",
            "移動範囲端へ行った時の動作", "左右端", "上下端", "移動範囲反対側へ移動", "逆方向へ戻る", "バウンド"]


def write_config(s, gif):
    lines = ["[GIFAni]", f"Left1={START[0]}", f"Top1={START[1]}", f"Width1={GIF_W}", f"Height1={GIF_H}",
             f"FileName1={windows_path(gif)}", "Show1=1", "ChangeByWallPaper=1"]
    s.data.mkdir(parents=True, exist_ok=True)
    (s.data / "Config.ini").write_bytes(b"\xff\xfe" + "\r\n".join(lines + [""]).encode("utf-16-le"))


def menu_item_from_bottom(s, k):
    """Chooses the k-th item from the bottom of the GIF window's popup menu."""
    xdo("mousemove", START[0] + GIF_W // 2, START[1] + GIF_H // 2, "click", "3")
    wait_for(lambda: [w for w in s.windows() if w.cls == "#32768" and w.visible], what="popup menu")
    for key in ["Up"] * k + ["Return"]:
        xdo("key", key)


def dialog_shown(s):
    return s.wait_window("TSetMoveAnimeForm")


def records(s):
    ini = s.config()
    return ini.get("MoveAnimeData", {}).get("Count"), ini.get("MoveAnimeData0")


with Session("loopster_move_anime_dialog") as s:
    gif = s.dir / "magenta.gif"
    make_gif(gif)
    write_config(s, gif)
    listener, heard = background_probe(s, "listener", "listen", RECEIVER, 120)
    s.wait_window(title=RECEIVER, visible=None)
    s.start(IMAGE / "Data" / "Loopster.exe")
    s.wait_window("TLoopsterForm")
    wait_for(lambda: magenta_box(band_shot(s, "before", BAND), BAND), what="the GIF on the screen")

    # A GIF without movement: "移動アニメーションをする" (fourth from the bottom) opens the dialog.
    menu_item_from_bottom(s, 4)
    dlg = dialog_shown(s)
    check(dlg.title == "移動アニメーションの設定", f"the dialog's caption: {dlg.title!r}")
    wait_for(lambda: "StartSetMoveAnime" in notifications(heard), what="StartSetMoveAnime")
    check(True, "the dialog tells Inkover it is shown")
    ctls = controls(s, dlg.hwnd)
    texts = [c.text for c in ctls]
    missing = [t for t in CAPTIONS if t not in texts]
    check(not missing, f"every caption of the dialog is there (missing: {missing})")
    by_text = {c.text: c for c in ctls}
    check(not by_text["設定1"].enabled and by_text["設定1"].checked,
          "a file without a record: the pattern selector is at 設定1 and disabled")
    edits = [c for c in ctls if c.cls == "Edit"]
    check([c.text for c in edits] == ["-50", "50", "-50", "50", "", ""] and not any(c.enabled for c in edits),
          f"random bounds at their defaults, corner fields empty, all disabled: {[(c.text, c.enabled) for c in edits]}")
    count, record = records(s)
    check(count == "1" and record and record.get("FileName") == windows_path(gif),
          f"the record is created at once: Count={count} {record}")
    check(record.get("RandomXMini0") == "-50" and record.get("RandomYMax4") == "50" and "dx0" not in record,
          f"only the random bounds are written for a new record: {sorted(record)}")
    s.screenshot("dialog")

    # キャンセル discards the new record.
    xdo("mousemove", *by_text["キャンセル"].centre(), "click", "1")
    wait_for(lambda: not s.find("TSetMoveAnimeForm", visible=True), what="the dialog closed by キャンセル")
    wait_for(lambda: "StopSetMoveAnime" in notifications(heard), what="StopSetMoveAnime")
    count, record = records(s)
    check(count == "0" and record is None, f"キャンセル removes the new record: Count={count} {record}")

    # "現在の移動アニメーションの編集": a step of 20 to the right by the keyboard on the horizontal track bar.
    menu_item_from_bottom(s, 3)
    dlg = dialog_shown(s)
    ctls = controls(s, dlg.hwnd)
    track = [c for c in ctls if c.cls == "msctls_trackbar32"][0]
    value = next(c for c in ctls if c.cls == "Static" and c.rect[1] < track.rect[3] and c.rect[3] > track.rect[1]
                 and c.rect[0] > track.rect[2] + 20)
    check(value.text == "0", f"the horizontal step starts at 0: {value.text!r}")
    x0, y0 = track.centre()
    xdo("mousemove", x0, y0, "click", "1")  # on the thumb: the focus, not a new position
    for _ in range(STEP):
        xdo("key", "Right")
    wait_for(lambda: next(c for c in controls(s, dlg.hwnd) if c.hwnd == value.hwnd).text == str(STEP),
             what=f"the value label reading {STEP}")
    check(True, f"the track bar's value shows beside it: {STEP}")
    ok = next(c for c in ctls if c.text == "OK")
    xdo("mousemove", *ok.centre(), "click", "1")
    wait_for(lambda: not s.find("TSetMoveAnimeForm", visible=True), what="the dialog closed by OK")
    # "壁紙が変わったら関連付けられたアニメーションGIFを表示する" is on: OK asks about the wallpaper; No ties nothing.
    box, body = s.wait_message_box("Inkover")
    check(body == "表示中の壁紙と関連付けますか?", f"OK asks whether to tie to the wallpaper: {body!r}")
    s.press(box, ID_NO)
    wait_for(lambda: s.find("TLoopsterFullScreenForm", visible=True) and not s.find("TLoopsterForm", visible=True),
             what="the window hidden and the stage shown")
    check(True, "OK with a step starts the moving animation")
    count, record = records(s)
    saved = {k: record.get(f"{k}0") for k in ("dx", "dy", "ToEdgeModeX", "ToEdgeModeY", "RandomX", "RandomY",
                                               "RandomXMini", "RandomXMax", "RandomYMini", "RandomYMax", "IsMoveRect",
                                               "MoveRect_Left", "MoveRect_Top", "MoveRect_Right", "MoveRect_Bottom")}
    check(count == "1" and saved == {"dx": str(STEP), "dy": "0", "ToEdgeModeX": "0", "ToEdgeModeY": "0",
                                     "RandomX": "0", "RandomY": "0", "RandomXMini": "-50", "RandomXMax": "50",
                                     "RandomYMini": "-50", "RandomYMax": "50", "IsMoveRect": "0",
                                     "MoveRect_Left": "0", "MoveRect_Top": "0", "MoveRect_Right": "0",
                                     "MoveRect_Bottom": "0"},
          f"OK writes the pattern's fifteen keys: {saved}")

    lefts = []
    for i in range(12):
        box = magenta_box(band_shot(s, f"moving-{i}", BAND), BAND)
        if box:
            check(box[1] == START[1], f"the GIF keeps its row: {box}")
            lefts.append(box[0])
        if len(lefts) >= 3 and lefts[-1] > lefts[0] + 2 * STEP:
            break
    check(len(lefts) >= 3 and lefts[-1] > lefts[0] and lefts[0] >= START[0],
          f"the GIF travels right from its window's place: {lefts}")

    # Stopped from the panel's channel command, the GIF is back in its window.
    s.probe("settext", "TLoopsterForm", "StopMoveAnime,1")
    wait_for(lambda: s.find("TLoopsterForm", visible=True) and not s.find("TLoopsterFullScreenForm", visible=True),
             what="the GIF back in its window")
    start_target(s, *TARGET)

    # "別の移動アニメーションを設定": the file has a record, so the selector is offered; the pattern is loaded.
    menu_item_from_bottom(s, 2)
    dlg = dialog_shown(s)
    ctls = controls(s, dlg.hwnd)
    by_text = {c.text: c for c in ctls}
    check(by_text["設定1"].enabled and by_text["設定1"].checked, "the selector is enabled at the pattern in use")
    check(str(STEP) in [c.text for c in ctls if c.cls == "Static"], "the saved step is loaded")
    xdo("mousemove", by_text["移動範囲を設定する"].rect[0] + 7, by_text["移動範囲を設定する"].centre()[1], "click", "1")
    edits = lambda: [c for c in controls(s, dlg.hwnd) if c.cls == "Edit"][4:]
    wait_for(lambda: all(c.enabled for c in edits()), what="the corner fields enabled by 移動範囲を設定する")
    check([c.text for c in edits()] == ["0,0", "0,0"], f"the stored range in the corner fields: {[c.text for c in edits()]}")
    for field, (x, y) in zip(edits(), CORNERS):
        xdo("mousemove", *field.centre(), "click", "1")
        # The press is held over a few ticks: the timer samples the button's state.
        xdo("mousemove", x, y, "mousedown", "1")
        wait_for(lambda: next(c for c in edits() if c.hwnd == field.hwnd).text == f"{x},{y}", timeout=5,
                 interval=0.1, what=f"the corner {x},{y} taken")
        xdo("mouseup", "1")
    check(True, f"a click into each corner field and then on the screen fills it: {[c.text for c in edits()]}")
    # The window clicked on goes: the stage, not topmost, would stay below it as the last window activated.
    s.probe("post", s.find("InkMemoTarget")[0].hwnd, WM_CLOSE, 0, 0)
    wait_for(lambda: not s.find("InkMemoTarget"), what="the clicked window closed")

    # "テスト": the GIF runs by the dialog's values, the range's frame is drawn, the rest is disabled.
    xdo("mousemove", *by_text["テスト"].centre(), "click", "1")
    wait_for(lambda: next(c for c in controls(s, dlg.hwnd) if c.id == by_text["テスト"].id).text == "停止",
             what="the test button reading 停止")
    wait_for(lambda: s.find("TLoopsterFullScreenForm", visible=True), what="the stage shown for the test")
    now = {c.id: c for c in controls(s, dlg.hwnd)}
    check(not now[by_text["OK"].id].enabled and not now[by_text["キャンセル"].id].enabled and
          not now[track.id].enabled and now[by_text["設定1"].id].enabled,
          "during the test OK, キャンセル and the pattern's controls are disabled, the selector is not")
    (l, t), (r, b) = CORNERS

    def frame_seen():
        png = s.screenshot("test-frame")
        rows = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"{r - l}x1+{l}+{t}", "+repage", "-fill", "white",
                               "-opaque", "#FF0000", "-fill", "black", "+opaque", "white", "-format", "%[fx:mean]",
                               "info:-"], capture_output=True, text=True, check=True)
        return float(rows.stdout) > 0.9
    wait_for(frame_seen, timeout=10, what="the red frame of the range along its top edge")
    check(True, "the test draws the range's red frame on the stage")
    xdo("mousemove", *by_text["テスト"].centre(), "click", "1")
    wait_for(lambda: s.find("TLoopsterForm", visible=True) and not s.find("TLoopsterFullScreenForm", visible=True),
             what="停止 puts the GIF back into its window and closes the stage")
    now = {c.id: c for c in controls(s, dlg.hwnd)}
    check(now[by_text["テスト"].id].text == "テスト" and now[by_text["OK"].id].enabled and now[track.id].enabled,
          "after 停止 the button reads テスト and the dialog is enabled again")

    # A corner field clicked and then nothing: the time-over after 10 s, and the field keeps its text.
    xdo("mousemove", *edits()[0].centre(), "click", "1")
    box, body = s.wait_message_box("Inkover", timeout=20)
    check(body == TIME_OVER, f"the time-over message: {body!r}")
    s.press(box)
    check(edits()[0].text == f"{l},{t}", "the field keeps its text")

    # A corner beyond any screen coordinate: the range is refused with a message.
    # Set as a program sets it; the message keeps the sender waiting, so it runs beside the test.
    background_probe(s, "settext", "settexthwnd", edits()[1].hwnd, "99999,5")
    box, body = s.wait_message_box("")
    check(body == "移動範囲が不正です。", f"an impossible corner is refused: {body!r}")
    s.press(box)
    wait_for(lambda: not s.message_boxes(""), what="the message closed")

    # Another pattern chosen: the one left is asked about by its number, even unchanged; No keeps it as saved.
    xdo("mousemove", by_text["設定2"].rect[0] + 7, by_text["設定2"].centre()[1], "click", "1")
    box, body = s.wait_message_box("Inkover")
    check(body == "設定1を保存しますか?", f"choosing 設定2 asks about 設定1: {body!r}")
    s.press(box, ID_NO)
    wait_for(lambda: next(c for c in controls(s, dlg.hwnd) if c.hwnd == value.hwnd).text == "0",
             what="設定2 loaded with no step")
    check(True, "設定2 is loaded")

    # The close box asks about the pattern shown; No keeps what was saved.
    s.probe("post", dlg.hwnd, WM_CLOSE, 0, 0)
    box, body = s.wait_message_box("Inkover")
    check(body == "設定2を保存しますか?", f"closing asks whether to save: {body!r}")
    s.press(box, ID_NO)
    wait_for(lambda: not s.find("TSetMoveAnimeForm", visible=True), what="the dialog closed")
    count, record = records(s)
    check(count == "1" and record.get("IsMoveRect0") == "0" and record.get("dx0") == str(STEP),
          f"No leaves the saved pattern: {record}")
