"""Start-up and shutdown as a user meets them: the first-run advice, the tray icon, one instance only,
Loopster started and ended with Inkover, the clean-exit marker after the End command, after the end of
the Windows session and after a kill."""
import subprocess
import time

from harness import (ENV, ID_OK, Session, check, fail, wait_for)

ADVICE = ("このダイアログを閉じた後表示されるウィンドウで\r\nInkoverを[アイコンと通知を表示]に設定すれば\r\n"
          "タスクトレイアイコンを常に表示しておけます。")
ALREADY = "「Inkover」は既に起動しています。\rタスクトレイを確認してください。"
NOT_SAVED = "前回終了時に正しく保存されませんでした。\rメモの線の色などが前回終了時と違っている可能性があります。"


def marker(s):
    cfg = s.config() or {}
    return cfg.get("IsSavedOnEnd", {}).get("Value")


def wait_started(s):
    """Start-up is over when the palette is hidden again and Loopster's receiver exists."""
    s.wait_window("TLoopsterForm", visible=None)
    wait_for(lambda: s.find("TInkoverMainForm", visible=False), what="palette hidden after start-up")


def end_by_tray_menu(s, main):
    # A right click on the tray icon arrives at the owner window as the icon's callback message.
    s.probe("post", main.hwnd, 0x0401, 0, 0x0204)
    menu = s.wait_window("#32768", visible=True, timeout=15)
    left, top, right, bottom = menu.rect
    # The last item is "Inkoverの終了".
    subprocess.run(["xdotool", "mousemove", str(left + 30), str(bottom - 12), "click", "1"], env=ENV, check=True)


def inkover_running(s):
    return any(w.cls == "TInkoverMainForm" for w in s.windows())


with Session("startup") as s:
    t0 = time.monotonic()
    first = s.start_inkover()
    box, text = s.wait_message_box("Inkover")
    check(text == ADVICE, "first start shows the notification-area advice")
    s.press(box, ID_OK)
    wait_started(s)
    print(f"start-up took {time.monotonic() - t0:.1f} s (first run, one message box)")
    check(s.data.is_dir(), "the data folder is created under Documents")
    check(marker(s) == "0", "after start the file holds [IsSavedOnEnd] Value=0")
    check(s.find("TPrintForm", "設定-Inkover", visible=None), "the settings window exists for Loopster's notifications")
    for cls in ["TInkoverMainForm", "TInkoverCanvasForm", "TSetFontForm", "TPrintForm", "TIconForm", "TVersionForm",
                "TDeskTopBoardForm"]:
        check(s.find(cls, visible=None), f"form {cls} exists")
    for cls in ["TLoopsterForm", "TLoopsterForm2", "TLoopsterForm3", "TLoopsterForm4", "TLoopsterForm5",
                "TSetMoveAnimeForm", "TLoopsterFullScreenForm", "TMsgBoxForm", "TOperateMoveAnimeForm"]:
        check(s.find(cls, visible=None), f"Loopster form {cls} exists")

    main = s.find("TInkoverMainForm", visible=None)[0]
    second = s.start_inkover()
    box, text = s.wait_message_box("Inkover")
    check(text == ALREADY, "a second start shows the already-running message")
    s.press(box, ID_OK)
    second.wait(timeout=30)
    check([w.hwnd for w in s.find("TInkoverMainForm", visible=None)] == [main.hwnd],
          "the first instance is untouched")

    # Without a desktop shell, Wine shows notification-area icons in its own small tray window.
    tray = s.wait_window("__winex11_standalone_tray", visible=True)
    shot = s.screenshot("after-start")
    # Its client area, below the caption bar, holds the icons.
    icons = (tray.rect[0], tray.rect[1] + 20, tray.rect[0] + 40, tray.rect[3])
    colour = s.saturated_fraction(shot, icons)
    check(colour > 0.01, f"the tray icon is drawn in the notification area ({colour:.3f} of it coloured)")

    end_by_tray_menu(s, main)
    first.wait(timeout=60)
    gone = s.screenshot("after-end")
    trays = s.find("__winex11_standalone_tray", visible=True)
    check(not trays or s.saturated_fraction(gone, (trays[0].rect[0], trays[0].rect[1] + 20, trays[0].rect[0] + 40,
                                                   trays[0].rect[3])) < 0.01, "the tray icon is removed at exit")
    check(marker(s) == "1", "after the End command the file holds [IsSavedOnEnd] Value=1")
    wait_for(lambda: not s.find("TLoopsterForm", visible=None), timeout=20, what="Loopster to end")
    check(True, "Loopster is gone after Inkover's exit")
    cfg = s.config()
    check(cfg["Memo"]["Color"] == "-12490271" and cfg["Memo"]["Width"] == "3", "pen colour and width written at exit")
    check(cfg["GIFAni"].get("Left1") == "50", "Loopster wrote its window bounds at its shutdown")

    # The next start after a clean exit shows nothing.
    t0 = time.monotonic()
    third = s.start_inkover()
    s.wait_window("__winex11_standalone_tray", visible=True)
    t_tray = time.monotonic() - t0
    wait_started(s)
    print(f"start to tray icon: {t_tray:.2f} s; start-up done (Loopster up, palette hidden): "
          f"{time.monotonic() - t0:.2f} s")
    time.sleep(1)
    check(not s.message_boxes("Inkover"), "no message after a clean exit")

    # The end of the Windows session ends the program cleanly too.
    subprocess.run(["wine", "wineboot", "--end-session"], env=ENV, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=120)
    third.wait(timeout=60)
    check(marker(s) == "1", "after the end of the Windows session the file holds Value=1")

    # A kill leaves the marker at 0; the next start says so, once.
    fourth = s.start_inkover()
    wait_started(s)
    check(marker(s) == "0", "marker is 0 while running")
    s.kill_all()
    subprocess.run(["wineserver", "-p"], env=ENV, check=True, stdout=subprocess.DEVNULL)
    fifth = s.start_inkover()
    box, text = s.wait_message_box("Inkover")
    check(text == NOT_SAVED, "after a kill the next start shows the not-saved message")
    s.press(box, ID_OK)
    wait_started(s)
    main = s.find("TInkoverMainForm", visible=None)[0]
    end_by_tray_menu(s, main)
    fifth.wait(timeout=60)
    sixth = s.start_inkover()
    wait_started(s)
    time.sleep(1)
    check(not s.message_boxes("Inkover"), "the not-saved message is shown only once")
print("e2e startup: passed")
