"""Memos that scroll with the target, as a user sets it up: the palette's scroll-amount box asks how to
measure, the banner shows at the overlay's corner, a click on a landmark, one wheel notch, a click on where
the landmark went gives "縦スクロール単位移動量: 0.42" (the target moves its content 50 rows per notch) in a
message and on the palette; then a stroke moves down with the content on a notch forward and comes back on a
notch back, also after it was scrolled out of view; two screens further the capacity message comes."""
import subprocess

from harness import Session, check, wait_for
from memo_helpers import BLUE, control, near, rgb_rows, start_session, stroke, xdo

BLACK, ORANGE = (0, 0, 0), (0xFF, 0x8C, 0x00)
HOW_TO = ("移動量を設定するにはメモ書き対象ウィンドウ上の目印になる任意の点をクリックしてください。\r\n"
          "その後マウスホイールを回転してウィンドウがスクロールしたら、移動した先ほどクリックした点をクリックしてください。\r\n"
          "現在書かれているメモはクリアされます。")
CAPACITY = ("表示されていないメモを保持している容量がなくなったため、次にスクロールしたときにはメモが不正になります。\r\n"
            "メモを保存する必要があれば保存してからメモをクリアしてください。")
CONFIG = "[EnableScrooll]\r\nValue=1\r\n[NoMemoClear]\r\nValue=1\r\n"
STEP = 50  # rows the target's content moves per notch

with Session("memo_scroll") as s:
    main, win, overlay, palette = start_session(s, 300, 80, 800, 760, CONFIG, "normal", "-", "scroll")
    ox, oy = overlay.rect[0], overlay.rect[1]
    column = ox + 600

    def column_rows(name, colour, tol):
        shot = s.screenshot(name)
        col = rgb_rows(shot, (column, oy, column + 1, overlay.rect[3]))
        return [oy + i for i, row in enumerate(col) if near(row[0], colour, tol)]

    def band_top(name):
        rows = column_rows(name, BLACK, 10)
        return rows[0] if rows else None

    def offset():
        return int(s.find("InkMemoTarget")[0].title.split("S=")[1])

    def wheel(button, notches=1):
        """Turns the wheel one notch over the overlay (4 forward, 5 back) and waits until the target scrolled."""
        expected = offset() + (STEP if button == 4 else -STEP)
        xdo("mousemove", ox + 400, oy + 500, "click", button)
        wait_for(lambda: offset() == expected, timeout=10, what=f"the target scrolled to {expected}")

    band = wait_for(lambda: band_top("start"), timeout=10, what="the target's band on screen")

    # The measurement from the palette's scroll-amount box.
    _, (l, t, r, b) = control(s, palette, "縦スクロール単位移動量: 0")
    xdo("mousemove", (l + r) // 2, (t + b) // 2, "click", 1)
    box, text = s.wait_message_box("Inkover")
    check(text == HOW_TO, f"the measurement is explained first: {text!r}")
    s.press(box)

    def banner_shown(name):
        shot = s.screenshot(name)
        pixels = [p for row in rgb_rows(shot, (ox + 3, oy + 3, ox + 150, oy + 20)) for p in row]
        return sum(near(p, ORANGE, 12) for p in pixels) > len(pixels) // 2
    wait_for(lambda: banner_shown("banner"), timeout=10, what="the orange banner at the overlay's corner")

    xdo("mousemove", ox + 400, band + 5, "click", 1)
    wheel(4, 1)
    wait_for(lambda: band_top("measure_wheel") == band + STEP, timeout=10, what="the band 50 rows lower")
    xdo("mousemove", ox + 400, band + STEP + 5, "click", 1)
    box, text = wait_for(lambda: next(iter(s.message_boxes("")), None), timeout=10, what="the measured amount")
    check(text == "縦スクロール単位移動量: 0.42", f"50 rows per notch of 120 is 0.42: {text!r}")
    s.press(box)
    wait_for(lambda: not banner_shown("banner_gone"), timeout=10, what="the banner to go")
    control(s, palette, "縦スクロール単位移動量: 0.42")  # the palette shows it too

    # A stroke moves with the content and comes back.
    stroke(ox + 500, oy + 300, ox + 700, oy + 300)

    def stroke_rows(name):
        return column_rows(name, BLUE, 40)
    drawn = wait_for(lambda: stroke_rows("stroke"), timeout=10, what="the stroke on screen")
    wheel(4, 1)
    wait_for(lambda: stroke_rows("forward") == [y + STEP for y in drawn], timeout=10,
             what="a notch forward moves the memo down with the content")
    wheel(5, 1)
    wait_for(lambda: stroke_rows("back") == drawn, timeout=10, what="a notch back brings the memo back")
    # Out of view at the top, and back again.
    for _ in range(7):
        wheel(5, 1)
    wait_for(lambda: stroke_rows("out_of_view") == [], timeout=10, what="seven notches back take the memo out of view")
    for _ in range(7):
        wheel(4, 1)
    wait_for(lambda: stroke_rows("returned") == drawn, timeout=10, what="the memo kept above the view comes back")

    # The room runs out: measured again with the second click 500 rows below the first, each notch moves the
    # memo 500 rows, and the store keeps two screen heights above the view: the notch after which less than
    # a notch of room is left says so.
    screen_h = int(subprocess.run(["identify", "-format", "%h", str(s.screenshot("screen"))], capture_output=True,
                                  text=True, check=True).stdout)
    far = 500
    xdo("mousemove", (l + r) // 2, (t + b) // 2, "click", 1)
    box, _ = s.wait_message_box("Inkover")
    s.press(box)
    wait_for(lambda: banner_shown("banner_again"), timeout=10, what="the banner again")
    xdo("mousemove", ox + 400, oy + 150, "click", 1)
    wheel(4)
    xdo("mousemove", ox + 400, oy + 150 + far, "click", 1)
    box, text = wait_for(lambda: next(iter(s.message_boxes("")), None), timeout=10, what="the second amount")
    check(text == "縦スクロール単位移動量: 4.17", f"500 rows per notch of 120 is 4.17: {text!r}")
    s.press(box)
    stroke(ox + 500, oy + 300, ox + 700, oy + 300)
    wait_for(lambda: stroke_rows("stroke_again"), timeout=10, what="a new stroke on screen")
    room = 2 * screen_h
    notches = -(-(room - far) // far)  # the first after which |move| >= room left
    for i in range(1, notches + 1):
        wheel(4)
        if i < notches:
            check(not s.message_boxes("Inkover"), f"no message while there is room (notch {i})")
    box, text = s.wait_message_box("Inkover", timeout=10)
    check(text == CAPACITY, f"the notch that used up the room says so: {text!r}")
    s.press(box)
