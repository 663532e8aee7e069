"""The colour pick of the GIF windows as a user meets it: "透明色を変更" - "クリックした点の色に" in a window's menu
explains the pick in the message box; after its OK a click on another GIF window's picture makes the colour
under the pointer that window's key (the background vanishes, Inkover hears "CL"); ticking the box's check
box keeps the explanation away from then on; no click within 10 s gives the time-over message and changes
nothing."""
import subprocess
import time

from harness import ENV, ID_CANCEL, ID_OK, IMAGE, Session, background_probe, check, fail, wait_for, windows_path

RECEIVER = "設定-Inkover"
GIF_W, GIF_H = 60, 40
SCALE = 2
BOUNDS = {1: (100, 100), 2: (400, 100)}
YELLOW = (255, 255, 0)
YELLOW_COLORREF = 0x00FFFF
PICK_TEXT = "このダイアログを閉じてから10秒以内に、この画像内の透明色にしたい色の点をクリックしてください。"
TIME_OVER = ("タイムオーバー!\r\n設定するにはもう一度[透明色を変更]-[クリックした点の色に]をクリックしてから変更したい色の"
             "点をクリックしてください。")
ID_CHECKBOX, ID_LABEL = 102, 101
BM_CLICK = 0x00F5


def make_gif(path):
    subprocess.run(["/usr/bin/convert", "-delay", "20", "-size", f"{GIF_W}x{GIF_H}", "xc:yellow", "-fill", "red",
                    "-draw", "rectangle 20,10 39,29", "-loop", "0", str(path)], check=True)


def pixel(png, x, y):
    out = subprocess.run(["/usr/bin/convert", str(png), "-crop", f"1x1+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    return tuple(out[:3])


def near(colour, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))




def notifications(out):
    return [line.split("\t", 3)[3] for line in out.read_bytes().decode("utf-8").splitlines()]


def spot(n):
    """A screen point over window n's yellow background (GIF pixel 5, 5), clear of the hint label at the
    window's bottom."""
    left, top = BOUNDS[n]
    return left + 5 * SCALE, top + 5 * SCALE


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], env=ENV, check=True)


def keys(*names):
    for k in names:
        xdotool("key", k)
        time.sleep(0.15)


def start_pick_from_menu(s, n):
    """Right press on window n, then "透明色を変更" - "クリックした点の色に"."""
    xdotool("mousemove", *spot(n), "click", "3")
    wait_for(lambda: s.find("#32768", visible=True), what="popup menu")
    keys("Down", "Down", "Down", "Right", "Down", "Return")
    wait_for(lambda: not s.find("#32768", visible=True), what="menu closed")


def msg_box(s):
    return s.wait_window("TMsgBoxForm")


def child(s, hwnd, control_id):
    for line in s.probe("children", hwnd).splitlines():
        fields = line.split("\t")
        if len(fields) >= 3 and int(fields[1]) == control_id:
            return fields
    fail(f"no child {control_id} in {hwnd}")


with Session("loopster_color_pick") as s:
    gifs = {n: s.dir / f"pick{n}.gif" for n in BOUNDS}
    lines = ["[GIFAni]"]
    for n, (left, top) in BOUNDS.items():
        make_gif(gifs[n])
        lines += [f"Left{n}={left}", f"Top{n}={top}", f"Width{n}={GIF_W * SCALE}", f"Height{n}={GIF_H * SCALE}",
                  f"FileName{n}={windows_path(gifs[n])}", f"Show{n}=1"]
    s.data.mkdir(parents=True, exist_ok=True)
    (s.data / "Config.ini").write_bytes(b"\xff\xfe" + "\r\n".join(lines + [""]).encode("utf-16-le"))
    s.start(IMAGE / "Data" / "Loopster.exe")
    s.wait_window("TLoopsterForm2")
    s.wait_window("TLoopsterForm")
    time.sleep(1.0)
    listener, out = background_probe(s, "listener", "listen", RECEIVER, 120)
    s.wait_window(title=RECEIVER, visible=None)
    shot = s.screenshot("start")
    desktop = pixel(shot, 1900, 1060)
    check(all(near(pixel(shot, *spot(n)), YELLOW) for n in BOUNDS), "both windows show their yellow background")

    # A pick from window 1's menu, ended by a click on window 2: window 2 takes the colour.
    start_pick_from_menu(s, 1)
    box = msg_box(s)
    label = child(s, box.hwnd, ID_LABEL)
    check(label[3] == PICK_TEXT, f"the explanation comes first: {label[3]!r}")
    s.press(box, ID_OK)
    wait_for(lambda: not s.find("TMsgBoxForm", visible=True), what="explanation closed")
    xdotool("mousemove", *spot(2), "click", "1")
    wait_for(lambda: notifications(out), what="CL notification")
    check(notifications(out) == [f"CL{YELLOW_COLORREF},2"], f"the clicked window's colour is reported: {notifications(out)}")
    # The pointer rested on window 2, so its hint came with the key off; once the hint has gone:
    xdotool("mousemove", 1900, 1060)
    wait_for(lambda: near(pixel(s.screenshot("picked"), *spot(2)), desktop, 8), timeout=10,
             what="window 2's background keyed out")
    check(True, "window 2's yellow background now shows the desktop")
    check(near(pixel(s.screenshot("picked"), *spot(1)), YELLOW), "window 1, whose menu started the pick, keeps its colour")

    # A second pick with the check box ticked, then no click: the time-over message after 10 s.
    start_pick_from_menu(s, 1)
    box = msg_box(s)
    checkbox = child(s, box.hwnd, ID_CHECKBOX)
    check(s.probe("message", checkbox[0], 0x00F0, 0, 0).strip() == "0", "the check box starts unticked")
    s.probe("message", checkbox[0], BM_CLICK, 0, 0)
    s.press(box, ID_OK)
    started = time.monotonic()
    wait_for(lambda: not s.find("TMsgBoxForm", visible=True), what="explanation closed")
    value = (s.config() or {}).get("NoShowChangeGIFFormColorByClickPointMsg", {}).get("Value", "")
    check(value.lower() in ("1", "true"), f"the ticked box is remembered in the settings file: {value!r}")
    xdotool("mousemove", 1900, 1060)
    time.sleep(8.0)
    check(not s.message_boxes("Inkover"), "no time-over before the 10 s")
    box, text = s.wait_message_box("Inkover", timeout=10)
    waited = time.monotonic() - started
    check(text == TIME_OVER, f"the time-over message: {text!r}")
    check(9.5 < waited < 14, f"it comes once the 10 s have passed: {waited:.1f} s")
    s.press(box, ID_OK)
    wait_for(lambda: not s.message_boxes("Inkover"), what="time-over closed")
    time.sleep(0.5)
    check(notifications(out) == [f"CL{YELLOW_COLORREF},2"], "a timed-out pick reports nothing")
    xdotool("mousemove", *spot(1), "click", "1")
    time.sleep(1.0)
    check(notifications(out) == [f"CL{YELLOW_COLORREF},2"] and near(pixel(s.screenshot("after-timeout"), *spot(1)),
                                                                    YELLOW),
          "a click after the time-over changes nothing")

    # The explanation is not shown again: the pick starts at once.
    start_pick_from_menu(s, 1)
    time.sleep(1.0)
    check(not s.find("TMsgBoxForm", visible=True), "with the box ticked the pick starts without the explanation")
    xdotool("mousemove", *spot(1), "click", "1")
    wait_for(lambda: len(notifications(out)) == 2, what="second CL notification")
    check(notifications(out)[1] == f"CL{YELLOW_COLORREF},1", f"window 1 takes the picked colour: {notifications(out)}")
    xdotool("mousemove", 1900, 1060)
    wait_for(lambda: near(pixel(s.screenshot("picked-1"), *spot(1)), desktop, 8), timeout=10,
             what="window 1's background keyed out")
    check(True, "window 1's background now shows the desktop")

    # "指定色に": the colour dialog opens on the window's colour; Cancel changes nothing, OK applies and reports it.
    def open_colour_dialog():
        # Window 2's yellow is its key now and lets clicks through: the press goes on the red square.
        xdotool("mousemove", BOUNDS[2][0] + 30 * SCALE, BOUNDS[2][1] + 20 * SCALE, "click", "3")
        wait_for(lambda: s.find("#32768", visible=True), what="popup menu")
        keys("Down", "Down", "Down", "Right", "Return")
        return wait_for(lambda: s.find("#32770", visible=True), what="colour dialog")[0]

    dialog = open_colour_dialog()
    s.press(dialog, ID_CANCEL)
    wait_for(lambda: not s.find("#32770", visible=True), what="colour dialog closed")
    time.sleep(0.5)
    check(len(notifications(out)) == 2, f"a cancelled colour dialog reports nothing: {notifications(out)}")
    dialog = open_colour_dialog()
    s.press(dialog, ID_OK)
    wait_for(lambda: len(notifications(out)) == 3, what="CL from the colour dialog")
    check(notifications(out)[2] == f"CL{YELLOW_COLORREF},2",
          f"the dialog starts from the window's colour and OK applies it: {notifications(out)}")
    listener.kill()
print("e2e loopster_color_pick: passed")
