"""The moving-animation settings dialog as a user meets it: "移動アニメーションをする" on a GIF whose file has no
movement opens "移動アニメーションの設定" with every caption, creates the file's record at once (only its random
bounds written) and tells Inkover "StartSetMoveAnime"; キャンセル removes the record again and tells
"StopSetMoveAnime"; "現在の移動アニメーションの編集" opens it again, a horizontal step is set on the track bar with
the keyboard, and OK saves the pattern's keys and starts the GIF moving right across the desktop."""
import time

from harness import IMAGE, Session, check, fail, wait_for, windows_path
from memo_helpers import xdo
from move_anime_helpers import (GIF_H, GIF_W, RECEIVER, background_probe, band_shot, controls, magenta_box,
                                make_gif, notifications)

START = (400, 300)
BAND = (0, 270, 1920, 120)  # the GIF's row across the whole desktop
STEP = 20
CAPTIONS = ["テスト", "OK", "キャンセル", "編集する設定", "設定1", "設定2", "設定3", "設定4", "設定5",
            "単位時間当たりの移動量(横):", "単位時間当たりの移動量(縦):", "左", "右", "上", "下", "ランダム", "範囲:",
            "移動範囲を設定する", "左上座標", "右下座標",
            "それぞれの枠内をクリックしてから10秒以内にデスクトップ上をクリックすれば、移動範囲を設定できます。",
            "移動範囲端へ行った時の動作", "左右端", "上下端", "移動範囲反対側へ移動", "逆方向へ戻る", "バウンド"]


def write_config(s, gif):
    lines = ["[GIFAni]", f"Left1={START[0]}", f"Top1={START[1]}", f"Width1={GIF_W}", f"Height1={GIF_H}",
             f"FileName1={windows_path(gif)}", "Show1=1"]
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
