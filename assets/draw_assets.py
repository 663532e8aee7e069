#!/usr/bin/env python3
"""Draws the install image's cursors, pictures, icons, glyphs and the sample GIF.

Usage: draw_assets.py <image_dir> <work_dir>

Every picture is drawn with ImageMagick's vector primitives on a canvas several times larger than the
result and then reduced with a box filter, which gives clean anti-aliased edges at small sizes.  Cursor
and icon files are assembled here from the reduced pixels (icofile.py).  Coordinates in the drawings are
in the units of the finished picture.
"""

import math
import os
import subprocess
import sys
import tempfile

import icofile

CONVERT = "/usr/bin/convert"  # Debian's ImageMagick, whatever else is earlier in PATH
SUPERSAMPLE = 8
PNG_OPTIONS = ["-strip", "-define", "png:exclude-chunks=date,time"]
FONT_CANDIDATES = [
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
]

# Cursor hotspots; check_assets.py verifies the written files against the same table.
HOTSPOTS = {
    "pen.cur": (1, 30),  # pencil tip
    "keshigomu.cur": (6, 25),  # centre of the 10 x 10 square the eraser clears
    "spoit.cur": (1, 30),  # dropper tip
    "Drag.cur": (16, 19),  # palm of the hand
}

ROYAL_BLUE = "#4169E1"  # the default pen colour, also the program's own colour


def q(colour):
    """Quotes a colour for MVG, where a bare '#' would start a comment."""
    return f"'{colour}'"


def points(pts):
    return " ".join(f"{x:.3f},{y:.3f}" for x, y in pts)


def bezier(p0, p1, p2, p3, n=24):
    """Points along a cubic Bezier curve.  Open curves are drawn as polylines: ImageMagick closes a
    stroked path that contains curves."""
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
        out.append(tuple(a * p0[k] + b * p1[k] + c * p2[k] + d * p3[k] for k in (0, 1)))
    return out


def arc(centre, radius, start_deg, end_deg, n=48):
    """Points along a circular arc, clockwise on screen from start_deg to end_deg."""
    return [(centre[0] + radius * math.cos(math.radians(start_deg + (end_deg - start_deg) * i / n)),
             centre[1] + radius * math.sin(math.radians(start_deg + (end_deg - start_deg) * i / n)))
            for i in range(n + 1)]


def run(args):
    subprocess.run([CONVERT, *args], check=True)


class Gradient:
    """A vertical gradient from top to bottom, shown through the shape drawn by `mask`."""

    def __init__(self, top, bottom, mask):
        self.top = top
        self.bottom = bottom
        self.mask = mask


def render(out, size, layers, background="none", supersample=SUPERSAMPLE, extra=()):
    """Draws `layers` (MVG strings or Gradients) at size * supersample and reduces the result."""
    w, h = size
    big_w, big_h = w * supersample, h * supersample
    scale = f"scale {supersample},{supersample} "
    args = ["-size", f"{big_w}x{big_h}", f"xc:{background}"]
    for layer in layers:
        if isinstance(layer, Gradient):
            args += ["(", "-size", f"{big_w}x{big_h}", f"gradient:{layer.top}-{layer.bottom}",
                     "-alpha", "set",
                     "(", "-size", f"{big_w}x{big_h}", "xc:none", "-draw", scale + "fill white " + layer.mask,
                     ")", "-compose", "DstIn", "-composite", ")", "-compose", "Over", "-composite"]
        else:
            args += ["-draw", scale + layer]
    args += ["-filter", "box", "-resize", f"{w}x{h}!", *extra]
    if out.endswith(".png"):
        args += [*PNG_OPTIONS, "PNG32:" + out]
    elif out.endswith(".bmp"):
        args.append("BMP3:" + out)  # the old BITMAPINFOHEADER layout every loader reads
    else:
        args.append(out)
    run(args)


def rgba_pixels(path):
    """The pixels of a picture as 8-bit RGBA bytes, decoded by ImageMagick."""
    return subprocess.run([CONVERT, path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout


# ---------------------------------------------------------------------------------------------------------
# Shapes shared by several pictures


def pencil(tip, angle, length, width, colours, outline=None, outline_width=0.0):
    """A pencil with its point at `tip`, lying along `angle` degrees (0 = pointing left, body to the right).

    The parts, from the point: graphite, sharpened wood, three-faceted body, metal ferrule, eraser.
    """
    hw = width / 2
    cone = width * 1.3
    lead = cone * 0.36
    ferrule = width * 0.45
    eraser = width * 0.6
    body_end = length - ferrule - eraser
    r = hw * 0.6
    parts = [f"push graphic-context translate {tip[0]},{tip[1]} rotate {angle} stroke-linejoin round"]
    if outline:
        parts.append(
            f"stroke {q(outline)} stroke-width {2 * outline_width} fill {q(outline)} "
            f"polygon 0,0 {cone},{-hw} {body_end + ferrule},{-hw} {body_end + ferrule},{hw} {cone},{hw} "
            f"roundrectangle {body_end},{-hw} {length},{hw} {r},{r}")
    third = hw / 3
    facet_top, facet_bottom = f"{cone},{-third} {body_end},{-third}", f"{body_end},{third} {cone},{third}"
    parts += [
        "stroke none",
        f"fill {q(colours['eraser'])} roundrectangle {body_end},{-hw} {length},{hw} {r},{r}",
        f"fill {q(colours['light'])} polygon {cone},{-hw} {body_end},{-hw} {body_end},{-third} {cone},{-third}",
        f"fill {q(colours['mid'])} polygon {facet_top} {facet_bottom}",
        f"fill {q(colours['dark'])} polygon {cone},{third} {body_end},{third} {body_end},{hw} {cone},{hw}",
        f"fill {q(colours['ferrule'])} rectangle {body_end},{-hw} {body_end + ferrule},{hw}",
        f"fill {q(colours['wood'])} polygon 0,0 {cone},{-hw} {cone},{hw}",
        f"fill {q(colours['lead'])} polygon 0,0 {lead},{-hw * lead / cone} {lead},{hw * lead / cone}",
    ]
    if colours.get("ferrule_line"):
        lw = width * 0.09
        for t in (0.33, 0.67):
            x = body_end + ferrule * t
            parts.append(f"stroke {q(colours['ferrule_line'])} stroke-width {lw} line {x},{-hw} {x},{hw}")
    parts.append("pop graphic-context")
    return " ".join(parts)


YELLOW_PENCIL = dict(light="#FFE68F", mid="#FBC935", dark="#DE9F10", wood="#F7DAB0", lead="#333333",
                     ferrule="#C8CDD5", ferrule_line="#8B929C", eraser="#F48FA5")


def roundel(size, top, bottom, rim):
    """The round button face of the active-window icon: a gradient disc with a soft highlight."""
    c = size / 2
    r = size / 2 - 0.6
    return [
        f"fill {q(rim)} circle {c},{c} {c},{c - r}",
        Gradient(top, bottom, f"circle {c},{c} {c},{c - r + size * 0.045}"),
        f"fill rgba(255,255,255,0.28) ellipse {c},{c - r * 0.48} {r * 0.66},{r * 0.38} 0,360",
    ]


def roundel_pen(size, stroke_colour):
    """A white pencil writing a short stroke, for the round buttons."""
    s = size / 25
    white = dict(light="#FFFFFF", mid="#F4F6FC", dark="#DCE2F2", wood="#FFFFFF", lead=stroke_colour,
                 ferrule="#C4CADB", eraser="#FFFFFF")
    squiggle = [
        f"stroke white stroke-width {1.3 * s} stroke-linecap round stroke-linejoin round fill none polyline "
        + points(bezier((3.8 * s, 20.4 * s), (5.4 * s, 18.2 * s), (6.4 * s, 21.8 * s), (8.2 * s, 19.6 * s),
                        12))]
    # The written line is lost in the blur at the button's 25 pixels; the larger tray sizes show it.
    return (squiggle if size >= 32 else []) + [pencil((8.6 * s, 16.6 * s), -45, 15.5 * s, 4.6 * s, white)]


# ---------------------------------------------------------------------------------------------------------
# Cursors (32 x 32, alpha)


def cursor_pen(out):
    render(out, (32, 32), [pencil((1.6, 30.4), -45, 36, 8.5, YELLOW_PENCIL, "#1B1B1B", 1.0)])


def cursor_eraser(out):
    # The eraser clears a 10 x 10 square centred on the pointer: the cursor shows that square and the
    # eraser resting on it.
    hx, hy = HOTSPOTS["keshigomu.cur"]
    x0, y0 = hx - 5, hy - 5
    square = (f"fill rgba(255,255,255,0.4) stroke white stroke-width 2.6 "
              f"rectangle {x0 + 0.5},{y0 + 0.5} {x0 + 9.5},{y0 + 9.5} "
              f"fill none stroke '#1B1B1B' stroke-width 1 "
              f"rectangle {x0 + 0.5},{y0 + 0.5} {x0 + 9.5},{y0 + 9.5}")
    length, width = 21, 10.5
    hw = width / 2
    sleeve = 8.5
    eraser = (f"push graphic-context translate {x0 + 9.0},{y0 + 2.0} rotate -45 stroke-linejoin round "
              f"stroke '#1B1B1B' stroke-width 2 fill '#1B1B1B' roundrectangle 0,{-hw} {length},{hw} 1.5,1.5 "
              f"stroke none fill '#FBFBF8' roundrectangle 0,{-hw} {length},{hw} 1.5,1.5 "
              f"fill '#E4E4DE' rectangle 0,{hw * 0.35} {length - sleeve},{hw} "
              f"fill '#2F5FD8' rectangle {length - sleeve},{-hw} {length},{hw} "
              f"fill '#FFFFFF' rectangle {length - sleeve + 2.2},{-hw} {length - sleeve + 4.2},{hw} "
              f"fill '#1B1B1B' rectangle {length - sleeve + 4.2},{-hw} {length - sleeve + 5.6},{hw} "
              f"stroke '#1B1B1B' stroke-width 1 line {length - sleeve},{-hw} {length - sleeve},{hw} "
              f"pop graphic-context")
    render(out, (32, 32), [square, eraser])


def cursor_dropper(out):
    tip = (1.6, 30.4)
    outline = "#1B1B1B"
    # Local coordinates: tip at the origin, the dropper lying along +x.
    parts = [
        f"push graphic-context translate {tip[0]},{tip[1]} rotate -45 stroke-linejoin round",
        # outline of the whole silhouette
        f"stroke {q(outline)} stroke-width 2 fill {q(outline)} "
        f"polygon 0,-0.9 7,-1.4 7,-3.2 20,-3.2 20,3.2 7,3.2 7,1.4 0,0.9 "
        f"roundrectangle 19.5,-4.3 22.5,4.3 0.8,0.8 roundrectangle 22,-4 36,4 4,4",
        "stroke none",
        # glass nozzle and barrel
        "fill '#E6F4FB' polygon 0,-0.9 7,-1.4 7,-3.2 20,-3.2 20,3.2 7,3.2 7,1.4 0,0.9",
        # liquid in the pen colour
        f"fill {q(ROYAL_BLUE)} polygon 0,-0.6 7,-1.1 7,-3.2 13,-3.2 13,3.2 7,3.2 7,1.1 0,0.6",
        "fill rgba(255,255,255,0.7) rectangle 8,-2.4 18.5,-1.5",
        # collar and rubber bulb
        "fill '#5E6670' roundrectangle 19.5,-4.3 22.5,4.3 0.8,0.8",
        "fill '#D8423A' roundrectangle 22,-4 36,4 4,4",
        "fill rgba(255,255,255,0.35) roundrectangle 24,-2.8 33,-1.4 0.7,0.7",
        "pop graphic-context",
    ]
    render(out, (32, 32), [" ".join(parts)])


def cursor_hand(out):
    fingers = [(8.5, 6.5, 12.5), (12.5, 3.5, 16.5), (16.5, 4.5, 20.5), (20.5, 7.5, 24.0)]
    shapes = [f"roundrectangle {x0},{top} {x1},20 2,2" for x0, top, x1 in fingers]
    shapes.append("roundrectangle 8.5,13 24,28.5 4.5,4.5")
    thumb = ("push graphic-context translate 10,23 rotate -38 "
             "roundrectangle -2.1,-11 2.1,1 2,2 pop graphic-context")
    shapes.append(thumb)
    body = " ".join(shapes)
    creases = " ".join(f"line {x0},{top + 2.5} {x0},15.5" for x0, top, _ in fingers[1:])
    creases += " line 11.2,19.5 13.3,22"
    render(out, (32, 32), [
        f"stroke '#1B1B1B' stroke-width 2 stroke-linejoin round fill '#1B1B1B' {body}",
        f"stroke none fill white {body}",
        f"stroke '#1B1B1B' stroke-width 0.9 stroke-linecap round fill none {creases}",
    ])


def write_cursor(png, out, hotspot):
    pixels = rgba_pixels(png)
    icofile.write(out, [(32, 32, pixels, None)], icofile.CURSOR_TYPE, hotspot)


# ---------------------------------------------------------------------------------------------------------
# Pictures


def active_window_icon(out, session):
    if session:
        top, bottom, rim, ink = "#FF9A5C", "#E0481E", "#B8360F", "#B8360F"
    else:
        top, bottom, rim, ink = "#6F93F5", "#2F55CC", "#2546A8", "#2546A8"
    render(out, (25, 25), [*roundel(25, top, bottom, rim), *roundel_pen(25, ink)])


def stop_roundel(c, r, extra_scale=1.0):
    """A red disc with a white square: the stop symbol."""
    s = r * 0.42 * extra_scale
    return [
        f"fill '#A61E1E' circle {c[0]},{c[1]} {c[0]},{c[1] - r}",
        Gradient("#F26B5B", "#C62828", f"circle {c[0]},{c[1]} {c[0]},{c[1] - r + 0.9}"),
        f"fill white roundrectangle {c[0] - s},{c[1] - s} {c[0] + s},{c[1] + s} {s * 0.3},{s * 0.3}",
    ]


def memo_start(out):
    # The blue roundel with the white pencil of the idle active-window icon, at the stop pictures' size.
    render(out, (24, 24), [*roundel(24, "#6F93F5", "#2F55CC", "#2546A8"), *roundel_pen(24, "#2546A8")])


def memo_stop(out):
    render(out, (24, 24), stop_roundel((12, 12), 11.2))


def edit_board_stop(out):
    # A desktop board (a picture pinned to the desktop) with the stop symbol over its corner.
    board = ("stroke '#3C4A63' stroke-width 1.2 fill '#FFFFFF' roundrectangle 1.6,3.6 18.4,16.4 1.5,1.5 "
             "stroke none fill '#CFE3FF' rectangle 3.2,5.2 16.8,14.8 "
             "fill '#7FB069' polygon 3.2,14.8 8,9.5 11.5,13 13.5,11 16.8,14.8 "
             "fill '#FFC23D' circle 13.6,7.8 13.6,6.4 "
             "fill '#E53935' circle 10,3.4 10,1.6")
    render(out, (24, 24), [board, *stop_roundel((17, 17), 6.6)])


def balloon(out):
    # Pure white inside, pure black outline, transparent outside: the overlay turns every drawn pixel of
    # this picture into the pen colour, so only the silhouette matters, and flat colours keep it exact.
    w, h = 200, 150
    shape = ("ellipse 104,64 92,56 0,360 "
             "path 'M 46,96 Q 38,126 10,144 Q 58,136 84,114 Z'")
    args = ["-size", f"{w}x{h}", "xc:none", "-draw",
            f"stroke black stroke-width 8 stroke-linejoin round fill black {shape}",
            # the fill edge lies on the outline, so it needs no smoothing: no grey seam between the two
            "+antialias", "-draw", f"stroke none fill white {shape}", *PNG_OPTIONS, "PNG32:" + out]
    run(args)


def no_file(out, font):
    w, h = 160, 90
    run(["-size", f"{w}x{h}", "xc:#EEF0F3",
         "-draw", "stroke '#A3A9B3' stroke-width 2 fill none rectangle 1,1 158,88",
         # a picture pictogram: frame, hills and sun, all grey
         "-draw", "stroke '#A3A9B3' stroke-width 2 stroke-linejoin round fill none "
                  "roundrectangle 63,14 97,42 3,3",
         "-draw", "stroke none fill '#B7BCC5' polygon 65,40 75,28 82,35 87,31 95,40",
         "-draw", "fill '#B7BCC5' circle 88,22 88,19",
         "-draw", "stroke '#C0392B' stroke-width 2.5 stroke-linecap round line 60,45 100,11",
         "-font", font, "-pointsize", "15", "-fill", "#59606B", "-gravity", "north",
         "-annotate", "+0+57", "画像がありません",
         *PNG_OPTIONS, "PNG32:" + out])


def check_glyph(out, checked):
    # Glyphs of the control panel's toggle buttons, which sit on a black panel: black background (the
    # bottom-left pixel, which button glyphs take as transparent), light box, yellow tick like the labels.
    layers = ["stroke '#D8DCE3' stroke-width 1.4 fill '#2A2E36' roundrectangle 2.2,2.2 13.8,13.8 2,2"]
    if checked:
        layers.append("stroke '#FFD400' stroke-width 2.2 stroke-linecap round stroke-linejoin round "
                      "fill none polyline 4.6,8.2 7.1,10.7 11.6,5.2")
    render(out, (16, 16), layers, background="black", extra=["-alpha", "off", "-type", "TrueColor"])


# ---------------------------------------------------------------------------------------------------------
# Icons


def write_icon(out, pngs):
    images = []
    for png in pngs:
        size = int(subprocess.run([CONVERT, png, "-format", "%w", "info:"], check=True,
                                  capture_output=True, text=True).stdout)
        if size >= 256:
            with open(png, "rb") as f:
                images.append((size, size, None, f.read()))
        else:
            images.append((size, size, rgba_pixels(png), None))
    icofile.write(out, images, icofile.ICON_TYPE)


def session_tray_icon(out, tmp):
    pngs = []
    for size in (16, 20, 24, 32, 48):
        png = os.path.join(tmp, f"pen6-{size}.png")
        layers = roundel(size, "#FF9A5C", "#E0481E", "#B8360F") + roundel_pen(size, "#B8360F")
        render(png, (size, size), layers)
        pngs.append(png)
    write_icon(out, pngs)


def inkover_icon_layers(u, bold):
    """Pen over a transparent sheet with a memo on it; `u` is the size of one unit (1/256 of the icon),
    `bold` thickens the lines for the small sizes."""
    def p(*xy):
        return " ".join(f"{x * u},{y * u}" for x, y in zip(xy[0::2], xy[1::2]))

    sheet = (f"stroke '#3F5E9E' stroke-width {9 * u * bold} stroke-linejoin round "
             f"fill rgba(214,229,255,0.72) "
             f"roundrectangle {p(18, 30, 200, 226)} {20 * u},{20 * u}")
    gloss = (f"stroke none fill rgba(255,255,255,0.55) "
             f"polygon {p(30, 42, 120, 42, 30, 132)}")
    loop = (bezier((60 * u, 110 * u), (48 * u, 66 * u), (150 * u, 52 * u), (160 * u, 96 * u))
            + bezier((160 * u, 96 * u), (168 * u, 132 * u), (96 * u, 150 * u), (66 * u, 122 * u))[1:])
    memo = (f"stroke '#E53935' stroke-width {13 * u * bold} stroke-linecap round stroke-linejoin round "
            f"fill none polyline {points(loop)}")
    underline = (f"stroke rgba(255,200,0,0.75) stroke-width {18 * u * bold} stroke-linecap round "
                 f"line {p(52, 184, 120, 184)}")
    pen = pencil((124 * u, 176 * u), -45, 168 * u, 46 * u, YELLOW_PENCIL, "#3A2A10", 4.5 * u)
    return [sheet, gloss, memo, underline, pen]


def inkover_icon(out, tmp):
    pngs = []
    for size in (16, 24, 32, 48, 256):
        png = os.path.join(tmp, f"inkover-{size}.png")
        bold = 2 if size <= 16 else 1.5 if size <= 24 else 1
        render(png, (size, size), inkover_icon_layers(size / 256, bold), supersample=8 if size < 256 else 2)
        pngs.append(png)
    write_icon(out, pngs)


def loopster_icon_layers(u, small):
    """A loop of film with an arrow head, around a play button; `small` drops the sprocket holes."""
    c, r = 128 * u, 86 * u
    band = 50 * u if small else 44 * u
    start, end = 25, 318  # degrees of the film arc, clockwise from the right; the gap is at the upper right
    film_colour = "#2B303B"

    def at(deg, radius):
        a = math.radians(deg)
        return c + radius * math.cos(a), c + radius * math.sin(a)

    def rotated_rect(deg, radius, half_w, half_h, corner):
        x, y = at(deg, radius)
        return (f"push graphic-context translate {x},{y} rotate {deg} "
                f"roundrectangle {-half_w},{-half_h} {half_w},{half_h} {corner},{corner} pop graphic-context")

    x1, y1 = at(end, r)
    ring = arc((c, c), r + band / 2, start, end) + arc((c, c), r - band / 2, end, start)
    film = f"stroke none fill {q(film_colour)} polygon {points(ring)}"
    step = 45 if small else 30
    frames = " ".join(rotated_rect(deg, r, band * 0.22, band * (0.3 if small else 0.2), 2 * u)
                      for deg in range(start + step // 2, end - 10, step))
    layers = [film, f"stroke none fill '#9DB2DA' {frames}"]
    if not small:
        holes = " ".join(rotated_rect(deg, radius, 3.2 * u, 3.2 * u, 1 * u)
                         for deg in range(start + 6, end - 3, 10)
                         for radius in (r - band * 0.39, r + band * 0.39))
        layers.append(f"stroke none fill '#F2F4F8' {holes}")
    # arrow head at the end of the arc, pointing on round the loop
    a = math.radians(end)
    nx, ny = math.cos(a), math.sin(a)
    half = band * 0.85
    tip = at(end + 28, r)
    arrow = (f"stroke {q(film_colour)} stroke-width {3 * u} stroke-linejoin round fill {q(film_colour)} "
             f"polygon {x1 + nx * half},{y1 + ny * half} {tip[0]},{tip[1]} {x1 - nx * half},{y1 - ny * half}")
    triangle = f"polygon {c - 20 * u},{c - 30 * u} {c + 32 * u},{c} {c - 20 * u},{c + 30 * u}"
    layers += [
        arrow,
        f"stroke none fill '#FFFFFF' circle {c},{c} {c},{c - 52 * u}",
        Gradient("#FFB36B", "#F0622D", triangle),
        f"stroke '#C8471A' stroke-width {(12 if small else 8) * u} stroke-linejoin round fill none "
        f"{triangle}",
    ]
    return layers


def loopster_icon(out, tmp):
    pngs = []
    for size in (16, 24, 32, 48, 256):
        png = os.path.join(tmp, f"loopster-{size}.png")
        layers = loopster_icon_layers(size / 256, small=size <= 32)
        render(png, (size, size), layers, supersample=8 if size < 256 else 2)
        pngs.append(png)
    write_icon(out, pngs)


# ---------------------------------------------------------------------------------------------------------
# Sample GIF


SAMPLE_SIZE = (188, 138)
SAMPLE_FRAMES = 12
SAMPLE_DELAY_CS = 10


def sample_frame(out, i):
    w, h = SAMPLE_SIZE
    floor_y = 112
    radius = 17
    t = i / SAMPLE_FRAMES  # one bounce per loop, the ball touching the floor at t = 0
    height = 70 * (1 - (2 * t - 1) ** 2)
    cx = 94
    if i == 0:
        rx, ry = radius * 1.22, radius * 0.8  # squashed on impact
    elif i in (1, SAMPLE_FRAMES - 1):
        rx, ry = radius * 0.94, radius * 1.08  # stretched while fast
    else:
        rx, ry = radius, radius
    cy = floor_y - ry - height
    shadow_k = 1 - height / 90
    layers = [
        "fill '#FFE9C7' rectangle 0,{0} 188,138".format(floor_y + 2),
        "stroke '#E9C99A' stroke-width 1.5 line 0,{0} 188,{0}".format(floor_y + 2),
        f"stroke none fill rgba(120,80,40,{0.28 * shadow_k:.3f}) "
        f"ellipse {cx},{floor_y + 3} {24 * shadow_k + 6},{4 * shadow_k + 1.5} 0,360",
        f"fill '#D8431F' ellipse {cx},{cy} {rx},{ry} 0,360",
        f"fill '#FF7043' ellipse {cx - rx * 0.08},{cy - ry * 0.08} {rx * 0.86},{ry * 0.86} 0,360",
        f"fill '#FF9E7A' ellipse {cx - rx * 0.22},{cy - ry * 0.25} {rx * 0.5},{ry * 0.46} 0,360",
        f"fill rgba(255,255,255,0.9) ellipse {cx - rx * 0.38},{cy - ry * 0.42} {rx * 0.16},{ry * 0.12} 0,360",
    ]
    render(out, SAMPLE_SIZE, layers, background="#FFF8EC", supersample=4)


def sample_gif(out, tmp):
    frames = []
    for i in range(SAMPLE_FRAMES):
        png = os.path.join(tmp, f"sample-{i:02d}.png")
        sample_frame(png, i)
        frames.append(png)
    run(["-delay", str(SAMPLE_DELAY_CS), "-dispose", "none", *frames, "-alpha", "off", "-dither", "None",
         "+remap", "-loop", "0", "GIF:" + out])


# ---------------------------------------------------------------------------------------------------------


def find_font():
    for path in FONT_CANDIDATES:
        if os.path.isfile(path):
            return path
    sys.exit("make-assets: the IPA Gothic font is missing (Debian package fonts-ipafont-gothic)")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: draw_assets.py <image_dir> <work_dir>")
    image_dir, work_dir = sys.argv[1], sys.argv[2]
    data = os.path.join(image_dir, "Data")
    os.makedirs(data, exist_ok=True)
    os.makedirs(work_dir, exist_ok=True)
    font = find_font()
    with tempfile.TemporaryDirectory(prefix="inkover-assets-") as tmp:
        for name, draw in (("pen.cur", cursor_pen), ("keshigomu.cur", cursor_eraser),
                           ("spoit.cur", cursor_dropper), ("Drag.cur", cursor_hand)):
            png = os.path.join(tmp, name + ".png")
            draw(png)
            write_cursor(png, os.path.join(data, name), HOTSPOTS[name])
        active_window_icon(os.path.join(data, "Pen4.png"), session=False)
        active_window_icon(os.path.join(data, "Pen5.png"), session=True)
        session_tray_icon(os.path.join(data, "Pen6.ico"), tmp)
        memo_start(os.path.join(data, "memoStart.png"))
        memo_stop(os.path.join(data, "memoStop.png"))
        edit_board_stop(os.path.join(data, "EditBoardStop.png"))
        balloon(os.path.join(data, "fukidashi.png"))
        no_file(os.path.join(data, "NoFile.png"), font)
        check_glyph(os.path.join(data, "CheckON.bmp"), True)
        check_glyph(os.path.join(data, "CheckOFF.bmp"), False)
        inkover_icon(os.path.join(work_dir, "Inkover.ico"), tmp)
        loopster_icon(os.path.join(work_dir, "Loopster.ico"), tmp)
        sample_gif(os.path.join(work_dir, "sample.gif"), tmp)


if __name__ == "__main__":
    main()
