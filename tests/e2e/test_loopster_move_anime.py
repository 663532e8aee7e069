"""Moving animations as a user sees them: a GIF window whose file has a pattern (a step right and a bounce at a
drawn range) is started from its popup menu ("移動アニメーションをする"); the window goes and its GIF travels
over the desktop on the stage, seen on screenshots taken a few ticks apart, and turns back at the range's right
edge; a click on an empty part of the stage reaches the test window below it; the moving state is written at
exit and the GIF moves again after a restart; the control panel, shown with the first moving GIF, stops it
with its button "1", which puts the GIF back into its window at the window's last place and closes the stage
and the panel; the pointer on that button shows the label "No1" at the moving GIF's bottom-left and the GIF in the panel's
thumbnail. The panel
hides itself once the pointer has been elsewhere for 5 s and comes back when the pointer
is over its place; Inkover's commands close and show it and keep the moving GIFs on top (its box follows, and the
box clicked tells Inkover); "クリックした点の色に" then a click on the moving GIF makes the GIF's colour the
stage's transparent colour, so the GIF's body vanishes from the screen and Inkover hears the new colour."""
import itertools
import subprocess
import time

from harness import ENV, ID_OK, IMAGE, Session, background_probe, check, fail, wait_for, windows_path
from memo_helpers import clicks, near, rgb_rows, start_target, xdo
import move_anime_helpers
from move_anime_helpers import GIF_H, GIF_W, RECEIVER, controls, make_gif, notifications

START = (400, 400)
STEP = 40
RANGE = (300, 200, 1000, 700)  # left, top, right, bottom
MAGENTA = (255, 0, 255)
PICK_TEXT = ("このダイアログを閉じてから10秒以内に、移動しているGIF画像内の透明色にしたい色の点をクリックしてください。")
ID_CHECKBOX, ID_LABEL = 102, 101  # of the explanation's box
BM_CLICK = 0x00F5
NAVY = (0, 0, 128)


def write_config(s, gif):
    lines = ["[GIFAni]", f"Left1={START[0]}", f"Top1={START[1]}", f"Width1={GIF_W}", f"Height1={GIF_H}",
             f"FileName1={windows_path(gif)}", "Show1=1",
             "[MoveAnimeData]", "Count=1",
             "[MoveAnimeData0]", f"FileName={windows_path(gif)}", f"dx0={STEP}", "dy0=0", "ToEdgeModeX0=2",
             "ToEdgeModeY0=2", "IsMoveRect0=1", f"MoveRect_Left0={RANGE[0]}", f"MoveRect_Top0={RANGE[1]}",
             f"MoveRect_Right0={RANGE[2]}", f"MoveRect_Bottom0={RANGE[3]}"]
    s.data.mkdir(parents=True, exist_ok=True)
    (s.data / "Config.ini").write_bytes(b"\xff\xfe" + "\r\n".join(lines + [""]).encode("utf-16-le"))


BAND = (250, 350, 800, 160)  # the part of the screen the GIF travels through: left, top, width, height


def band_shot(s, name):
    return move_anime_helpers.band_shot(s, name, BAND)


def magenta_box(png):
    return move_anime_helpers.magenta_box(png, BAND)


def navy_share(s, name, rect):
    """Share of the panel's navy among the pixels of a screen rectangle (left, top, right, bottom)."""
    left, top, right, bottom = rect
    png = move_anime_helpers.band_shot(s, name, (left, top, right - left, bottom - top))
    pixels = [p for row in rgb_rows(png, (0, 0, right - left, bottom - top)) for p in row]
    return sum(near(p, NAVY, 24) for p in pixels) / len(pixels)


def magenta_in(s, name, rect):
    """Magenta pixels in a screen rectangle (left, top, right, bottom)."""
    left, top, right, bottom = rect
    png = move_anime_helpers.band_shot(s, name, (left, top, right - left, bottom - top))
    return sum(p == MAGENTA for row in rgb_rows(png, (0, 0, right - left, bottom - top)) for p in row)


def yellow_in_band(s, name):
    return len(yellow_points(band_shot(s, name)))


def yellow_points(png):
    """Screen places of the yellow pixels of a band shot."""
    rows = rgb_rows(png, (0, 0, BAND[2], BAND[3]))
    return [(BAND[0] + x, BAND[1] + y) for y, row in enumerate(rows) for x, p in enumerate(row)
            if near(p, (255, 255, 0), 40)]


def stage_and_window(s):
    ws = {w.cls: w for w in s.windows() if w.cls in ("TLoopsterForm", "TLoopsterFullScreenForm")}
    return ws.get("TLoopsterFullScreenForm"), ws.get("TLoopsterForm")


def furthest_right():
    """The furthest left edge the steps give the picture. On its way right, from its start or from the place a
    bounce at the left edge puts it (55 pixels inside), a step is taken from every place whose right edge is still
    short of 50 pixels inside the range's right edge, so the last one lands up to a step beyond that line; the next
    tick puts the picture 55 pixels inside and turns it."""
    def last_step(x):
        while x + GIF_W < RANGE[2] - 50:
            x += STEP
        return x
    return max(last_step(START[0]), last_step(RANGE[0] + 55))


def turned_back(lefts):
    return any(lefts[i] > lefts[i + 1] for i in range(len(lefts) - 1))


def on_step_lattice(box):
    """Whether the picture stands where a whole step puts it: START + k steps, or k steps from a bounce place
    (55 pixels inside either edge of the range). Wine's late mask may clip the strip on either side, so
    either edge may tell the picture's place."""
    places = (START[0], RANGE[2] - GIF_W - 55, RANGE[0] + 55)
    return any((x - p) % STEP == 0 for x in (box[0], box[2] - GIF_W) for p in places)


def watch_travel(s, name, shots=20, until=lambda lefts: False, boxes=None, seconds=0.0):
    """Left edges of the moving GIF on successive screenshots, until `until` holds, or once `shots` were taken
    and `seconds` have gone by (screenshots come slower or faster with the machine's load)."""
    lefts = []
    end = time.monotonic() + seconds
    for i in itertools.count():
        if until(lefts) or (i >= shots and time.monotonic() >= end):
            break
        box = magenta_box(band_shot(s, f"{name}-{i}"))
        if box:
            # Wine applies a colour-keyed window's mask one flush after its pixels: a screenshot taken in
            # between shows the strip the picture just left or misses the strip it just entered.
            check(box[3] - box[1] == GIF_H and abs(box[2] - box[0] - GIF_W) <= STEP, f"the GIF is seen: {box}")
            check(box[1] == START[1], f"the GIF keeps its height on the screen: {box}")
            # Neither the glide nor a step carries the picture past the last step before the bounce.
            check(box[0] <= furthest_right(), f"the GIF never passes its last step before the range's right edge "
                  f"({furthest_right()}): {box}")
            lefts.append(box[0])
            if boxes is not None:
                boxes.append(box)
    return lefts


with Session("loopster_move_anime") as s:
    gif = s.dir / "magenta.gif"
    make_gif(gif)
    write_config(s, gif)
    # The test window lies right of the range, where the stage shows nothing.
    start_target(s, 1100, 250, 400, 300)
    listener, heard = background_probe(s, "listener", "listen", RECEIVER, 300)
    s.wait_window(title=RECEIVER, visible=None)
    s.start(IMAGE / "Data" / "Loopster.exe")
    no1 = s.wait_window("TLoopsterForm")
    check(no1.rect[:2] == START, f"window No1 at its stored place: {no1.rect}")
    box = wait_for(lambda: magenta_box(band_shot(s, "before")), what="the GIF on the screen")
    check(box[:2] == START, f"the GIF shows in its window before it moves: {box}")

    # "移動アニメーションをする" is the fourth item from the bottom of the popup menu.
    xdo("mousemove", START[0] + GIF_W // 2, START[1] + GIF_H // 2, "click", "3")
    wait_for(lambda: [w for w in s.windows() if w.cls == "#32768" and w.visible], what="popup menu")
    for key in ["Up"] * 4 + ["Return"]:
        xdo("key", key)
    stage, window = wait_for(lambda: (lambda st, w: (st, w) if st and st.visible and not w.visible else None)(
        *stage_and_window(s)), what="the window hidden and the stage shown")
    check(True, "the menu item hides the window and shows the stage")
    check(stage.rect == (0, 0, 1920, 1080), f"the stage covers the desktop: {stage.rect}")
    check(stage.exstyle & 0x20 and stage.exstyle & 0x80000, f"the stage is layered and click-through: {stage.exstyle:#x}")

    boxes = []
    lefts = watch_travel(s, "travel", until=lambda lefts: len(lefts) >= 6 and turned_back(lefts), boxes=boxes,
                         seconds=30)
    check(len(lefts) >= 6, f"the GIF is seen on most screenshots: {lefts}")
    check(any(x > START[0] for x in lefts), f"the GIF travels right: {lefts}")
    check(turned_back(lefts), f"the GIF turns back at the range's right edge: {lefts}")
    check(any(not on_step_lattice(b) for b in boxes), f"the GIF glides between its steps (places between two steps are seen): {lefts}")

    # Clicks on the stage where no GIF is go to the window below.
    before = clicks(s)[0]
    xdo("mousemove", 1300, 400, "click", "1")
    wait_for(lambda: clicks(s)[0] == before + 1, what="the click reaching the test window")
    check(True, "a click on an empty part of the stage reaches the window below")

    # The moving state survives a restart.
    s.probe("settext", "TLoopsterForm", "Close")
    wait_for(lambda: not s.find("TLoopsterForm", visible=None), what="Loopster ended")
    ini = s.config()
    check(ini["GIFAni"].get("IsMove1") in ("1", "True", "true"), f"IsMove1 written at exit: {ini['GIFAni']}")
    s.start(IMAGE / "Data" / "Loopster.exe")
    wait_for(lambda: (lambda st, w: st and st.visible and w and not w.visible)(*stage_and_window(s)),
             what="the stage shown again after the restart")
    again = watch_travel(s, "restart", shots=3, until=lambda lefts: len(set(lefts)) > 1, seconds=10)
    check(len(set(again)) > 1, f"the GIF moves again after the restart: {again}")

    # The panel came with the first moving GIF. The pointer has been elsewhere since: 5 s after it was shown
    # the panel hides itself, and it comes back when the pointer is over its place.
    panel = s.wait_window("TOperateMoveAnimeForm", visible=None)
    prect = panel.rect
    wait_for(lambda: not s.find("TOperateMoveAnimeForm", visible=True), timeout=20,
             what="the panel hidden while the pointer is elsewhere")
    share = navy_share(s, "panel-hidden", prect)
    check(share < 0.05, f"the hidden panel is not seen on the screen (navy share {share:.2f})")

    def panel_back():
        xdo("mousemove", (prect[0] + prect[2]) // 2, prect[3] - 8)
        s.wait_window("TOperateMoveAnimeForm", timeout=10)
        return wait_for(lambda: (lambda v: v if v > 0.3 else None)(navy_share(s, "panel-back", prect)), timeout=10,
                        what="the panel seen on the screen again")
    share = panel_back()
    check(True, f"the panel comes back with the pointer over its place (navy share {share:.2f})")

    # Inkover's commands close and show it.
    s.probe("settext", "TLoopsterForm", "PanelSosaClose")
    wait_for(lambda: not s.find("TOperateMoveAnimeForm", visible=True), what="the panel closed by PanelSosaClose")
    s.probe("settext", "TLoopsterForm", "PanelSosaShow")
    s.wait_window("TOperateMoveAnimeForm", timeout=10)
    check(True, "PanelSosaClose closes the panel and PanelSosaShow shows it again")

    buttons = {t[3]: int(t[0]) for t in (line.split("\t") for line in s.probe("children", panel.hwnd).splitlines())
               if len(t) >= 4}

    # Kept on top by Inkover's command: the stage turns topmost and the panel's box is ticked; the box clicked
    # turns it back and tells Inkover.
    def topmost():
        stage = stage_and_window(s)[0]
        box = next(c for c in controls(s, panel.hwnd) if c.text == "移動しているアニメーションを最前面にする")
        return bool(stage.exstyle & 0x8), box
    s.probe("settext", "TLoopsterForm", "MovingAnimeTopMostChange")
    on, box = wait_for(lambda: (lambda t: t if t[0] else None)(topmost()), what="the stage topmost")
    check(box.checked, "the topmost box is ticked after Inkover's command")
    check("MovingAnimeTopMostChange" not in notifications(heard), "Inkover's own command is not echoed")
    xdo("mousemove", box.rect[0] + 8, (box.rect[1] + box.rect[3]) // 2, "click", "1")
    wait_for(lambda: "MovingAnimeTopMostChange" in notifications(heard), what="MovingAnimeTopMostChange heard")
    on, box = topmost()
    check(not on and not box.checked, f"the box clicked takes the stage off the top (topmost={on}, box={box.checked})")

    # "なめらかに動かす" off, the GIF moves by whole steps.
    glide = buttons["なめらかに動かす"]
    left, top, right, bottom = (int(v) for v in s.probe("rect", glide).split())

    def glide_caption_shown():
        """The box's yellow caption is on the screen (not hidden behind the stop group's frame)."""
        pixels = [p for row in rgb_rows(s.screenshot("panel"), (left, top, right, bottom)) for p in row]
        return sum(near(p, (255, 255, 0), 40) for p in pixels) >= 20
    wait_for(glide_caption_shown, timeout=10, what="the glide box's yellow caption on the panel")
    xdo("mousemove", left + 8, (top + bottom) // 2, "click", "1")
    # The box is unticked in the same handling that stops the glide: looks taken before may still show a glide.
    wait_for(lambda: any(f[0] == str(glide) and f[5] == "0" for f in
                         (line.split("\t") for line in s.probe("controls", panel.hwnd).splitlines())),
             what="the glide switched off")
    stepped = []
    watch_travel(s, "stepped", shots=5, boxes=stepped)
    check(stepped and all(on_step_lattice(b) for b in stepped), f"without the glide only whole steps: {stepped}")
    check({"すべて", "1", "2", "3", "4", "5"} <= set(buttons), f"the panel's stop buttons: {sorted(buttons)}")

    # In stop mode the pointer on "1" shows "No1" in yellow at the moving GIF's bottom-left, and leaving the
    # button hides it: the GIF's own yellow mark is 10 pixels wide and 10 high, the label far wider.
    def label_seen(name):
        png = band_shot(s, name)
        box, ys = magenta_box(png), yellow_points(png)
        if not box or not ys:
            return None
        xs = [p[0] for p in ys]
        return (min(xs), max(xs), max(p[1] for p in ys), box) if max(xs) - min(xs) >= 30 else None
    left, top, right, bottom = (int(v) for v in s.probe("rect", buttons["1"]).split())
    xdo("mousemove", (left + right) // 2, (top + bottom) // 2)
    x0, x1, y1, box = wait_for(lambda: label_seen("label"), timeout=10, what="the number label on the stage")
    check(box[3] - 10 <= y1 < box[3] and abs(x0 - box[0]) <= STEP, f"the label stands on the GIF's bottom-left: "
          f"yellow {x0}..{x1} down to {y1}, GIF {box}")
    # The panel's thumbnail shows the GIF (80 x 60 fitted into 88 x 87: 88 x 66).
    seen = wait_for(lambda: (lambda n: n if n > 3000 else None)(magenta_in(s, "thumbnail", prect)), timeout=10,
                    what="the GIF's thumbnail on the panel")
    check(seen <= 88 * 66, f"the thumbnail is the GIF fitted into 88 x 87 ({seen} magenta pixels)")
    xdo("mousemove", (left + right) // 2, bottom + 30)
    wait_for(lambda: not label_seen("label-gone"), timeout=10, what="the number label hidden again")
    check(True, "leaving the button hides the number label")
    wait_for(lambda: magenta_in(s, "thumbnail-gone", prect) == 0, timeout=10, what="the thumbnail hidden again")
    check(True, "leaving the button hides the thumbnail")

    # "マウスが載っているときだけこのパネルを表示する" unticked: the option is written to the settings file.
    hide_box = next(c for c in controls(s, panel.hwnd) if c.text == "マウスが載っているときだけこのパネルを表示する")
    check(hide_box.checked, "the hide-by-mouse box starts ticked (the option's default)")
    xdo("mousemove", hide_box.rect[0] + 8, (hide_box.rect[1] + hide_box.rect[3]) // 2, "click", "1")
    wait_for(lambda: (s.config().get("IsHideSosaPanelByMouse") or {}).get("Value", "").lower() in ("0", "false"),
             what="IsHideSosaPanelByMouse written off")
    hide_box = next(c for c in controls(s, panel.hwnd) if c.text == hide_box.text)
    check(not hide_box.checked, "the box unticked turns the option off and writes it")

    # "以前に表示したアニメーションGIFを表示/削除" asks Inkover for its list of shown GIFs.
    left, top, right, bottom = (int(v) for v in s.probe("rect", buttons["以前に表示したアニメーションGIFを表示/削除"]).split())
    xdo("mousemove", (left + right) // 2, (top + bottom) // 2, "click", "1")
    wait_for(lambda: "ShowShowedGIFAni" in notifications(heard), what="ShowShowedGIFAni heard")
    check(True, "the shown-GIF button asks Inkover for its list")

    # "指定色に": the colour dialog starts from the stage's colour (blue), and OK applies it and tells Inkover.
    left, top, right, bottom = (int(v) for v in s.probe("rect", buttons["指定色に"]).split())
    xdo("mousemove", (left + right) // 2, (top + bottom) // 2, "click", "1")
    dialog = wait_for(lambda: s.find("#32770", visible=True), what="colour dialog")[0]
    s.press(dialog, ID_OK)
    wait_for(lambda: "FullScreenFormColor,16711680" in notifications(heard), what="the dialog's colour heard")
    check(True, "the colour dialog starts from the stage's colour and OK applies it")

    # "クリックした点の色に": the explanation first; its box ticked is kept as the panel's own setting. Then presses
    # where the GIF passes: the stage takes a press only while the pointer is on the GIF, and the press makes the
    # GIF's magenta the stage's transparent colour.
    left, top, right, bottom = (int(v) for v in s.probe("rect", buttons["クリックした点の色に"]).split())
    xdo("mousemove", (left + right) // 2, (top + bottom) // 2, "click", "1")
    box = s.wait_window("TMsgBoxForm", timeout=10)
    fields = {int(f[1]): f for f in (line.split("\t") for line in s.probe("children", box.hwnd).splitlines())
              if len(f) >= 4}
    check(fields[ID_LABEL][3] == PICK_TEXT, f"the explanation's text: {fields[ID_LABEL][3]!r}")
    s.probe("message", fields[ID_CHECKBOX][0], BM_CLICK, 0, 0)
    s.press(box, ID_OK)
    wait_for(lambda: not s.find("TMsgBoxForm", visible=True), what="explanation closed")
    ini = s.config()
    value = ini.get("NoShowChangeFullScreenFormColorByClickPointMsg", {}).get("Value", "")
    check(value.lower() in ("1", "true"), f"the ticked box is remembered for the panel: {value!r}")
    check("NoShowChangeGIFFormColorByClickPointMsg" not in ini, "the GIF windows' own setting is left alone")
    pick = (700, START[1] + 20)
    xdo("mousemove", *pick)
    wanted = f"FullScreenFormColor,{MAGENTA[0] | MAGENTA[1] << 8 | MAGENTA[2] << 16}"
    end = time.monotonic() + 9
    while wanted not in notifications(heard) and time.monotonic() < end:
        xdo("click", "--repeat", "8", "--delay", "50", "1")
    check(wanted in notifications(heard), f"Inkover hears the stage's new colour: {notifications(heard)}")
    wait_for(lambda: not magenta_box(band_shot(s, "keyed")), timeout=10, what="the GIF's magenta keyed out")
    check(yellow_in_band(s, "keyed-mark") > 20, "the GIF's yellow mark still moves on the stage")
    check(True, "the GIF's body vanishes once its colour is the stage's transparent colour")
    panel_back()
    left, top, right, bottom = (int(v) for v in s.probe("rect", buttons["1"]).split())
    xdo("mousemove", (left + right) // 2, (top + bottom) // 2, "click", "1")
    window = wait_for(lambda: (lambda st, w: w if w and w.visible and not st.visible else None)(*stage_and_window(s)),
                      what="the window back and the stage closed")
    check(window.rect[:2] == START, f"the GIF is back in its window at the window's last place: {window.rect}")
    check(not s.find("TOperateMoveAnimeForm", visible=True), "the panel closes with the last moving GIF")
    box = wait_for(lambda: (lambda b: b if b and b[:2] == START else None)(magenta_box(band_shot(s, "stopped"))),
                   what="the GIF seen in its window again")
    check(True, f"the GIF is seen standing in its window: {box}")
