"""Two screens side by side (1920 x 1080, and 1280 x 1024 to its right, under Xinerama): a session on a
window of the second screen puts the palette on that screen and the overlay exactly over the window, and
Loopster's full-screen stage spans both screens."""
import os

os.environ["INKOVER_SCREENS"] = "2"

import time  # noqa: E402

import memo_helpers as mh  # noqa: E402  (the harness reads INKOVER_SCREENS when it is imported)
from harness import Session, check, fail, wait_for  # noqa: E402


def inside(r, area):
    return area[0] <= r[0] and area[1] <= r[1] and r[2] <= area[2] and r[3] <= area[3]


with Session("two-screens") as s:
    monitors = [tuple(int(v) for v in line.split()) for line in s.probe("monitors").splitlines() if line.strip()]
    if len(monitors) != 2:
        fail(f"the display should show two monitors to Wine, it shows {monitors}")
    second = max(monitors, key=lambda m: m[0])
    full, work = second[:4], second[4:]
    check(full[0] >= 1920, f"the second monitor lies right of the first ({monitors})")

    mh.write_config(s)
    main = mh.start_inkover(s)

    # The stage of the moving GIFs covers the whole virtual desktop.
    stage = s.wait_window("TLoopsterFullScreenForm", visible=None)
    desk = (min(m[0] for m in monitors), min(m[1] for m in monitors), max(m[2] for m in monitors),
            max(m[3] for m in monitors))
    check(stage.rect == desk, f"Loopster's stage spans every monitor ({stage.rect}, {desk})")

    win = mh.start_target(s, full[0] + 300, full[1] + 150, 700, 450)
    mh.choose_target_by_tray(s, main, win)
    palette = s.wait_window("TInkoverMainForm", visible=True)
    time.sleep(1.0)
    palette = s.find("TInkoverMainForm", visible=True)[0]
    win = mh.target(s)
    overlay = s.find("TInkoverCanvasForm", visible=True)[0]
    shot = s.screenshot("session-on-second-screen")
    check(inside(palette.rect, work), f"the palette opens on the target's screen ({palette.rect} in {work}; {shot})")
    check(inside(win.rect, full), f"the target stays on the second screen ({win.rect})")
    check(overlay.rect == win.rect, f"the overlay lies exactly over the target ({overlay.rect}, {win.rect})")

    # What is drawn shows on the second screen where it was drawn.
    l, t, r, b = overlay.rect
    y = (t + b) // 2
    mh.stroke(l + 100, y, l + 300, y)
    time.sleep(0.5)
    shot = s.screenshot("stroke-on-second-screen")
    check(mh.near(mh.rgb(s, shot, l + 200, y), mh.BLUE, 40), f"the stroke shows on the second screen ({shot})")
