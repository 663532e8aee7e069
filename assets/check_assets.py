#!/usr/bin/env python3
"""Checks the made assets: file formats, sizes, cursor hotspots, the balloon's colours, the sample GIF's
frames and loop, and the help page.  Usage: check_assets.py <image_dir> <work_dir>

Pictures are read back through ImageMagick and the file headers are parsed here, so a wrong format, size
or hotspot stops the build instead of reaching the install image.
"""

import os
import struct
import subprocess
import sys

import icofile
from draw_assets import CONVERT, HOTSPOTS, SAMPLE_SIZE

IDENTIFY = "/usr/bin/identify"
errors = []


def fail(message):
    errors.append(message)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def pixels(path):
    """RGBA bytes and size as ImageMagick decodes the file."""
    size = subprocess.run([CONVERT, path + "[0]", "-format", "%w %h", "info:"], check=True,
                          capture_output=True, text=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    raw = subprocess.run([CONVERT, path + "[0]", "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    return w, h, raw


def px(raw, w, x, y):
    i = (y * w + x) * 4
    return tuple(raw[i:i + 4])


def check_cursor(path, hotspot):
    try:
        file_type, entries = icofile.read(path)
    except ValueError as e:
        return fail(str(e))
    name = os.path.basename(path)
    if file_type != icofile.CURSOR_TYPE:
        fail(f"{name}: type {file_type}, a cursor file has type 2")
    if len(entries) != 1 or entries[0].is_png or (entries[0].width, entries[0].height) != (32, 32):
        return fail(f"{name}: expected one 32 x 32 32-bit image")
    entry = entries[0]
    if (entry.field1, entry.field2) != hotspot:
        fail(f"{name}: hotspot {(entry.field1, entry.field2)}, expected {hotspot}")
    hx, hy = hotspot
    near = [entry.alpha_at(x, y) for x in range(max(0, hx - 1), min(32, hx + 2))
            for y in range(max(0, hy - 1), min(32, hy + 2))]
    if max(near) < 64:
        fail(f"{name}: the hotspot {hotspot} is not on the drawing")
    alphas = [entry.alpha_at(x, y) for x in range(32) for y in range(32)]
    if alphas.count(0) < 200 or alphas.count(255) < 60:
        fail(f"{name}: expected a drawing on a transparent background")


def check_icon(path, sizes):
    try:
        file_type, entries = icofile.read(path)
    except ValueError as e:
        return fail(str(e))
    name = os.path.basename(path)
    if file_type != icofile.ICON_TYPE:
        fail(f"{name}: type {file_type}, an icon file has type 1")
    got = sorted(e.width for e in entries)
    if got != sorted(sizes):
        fail(f"{name}: sizes {got}, expected {sorted(sizes)}")
    for e in entries:
        if e.width != e.height:
            fail(f"{name}: entry {e.width} x {e.height} is not square")
        if e.is_png != (e.width >= 256):
            fail(f"{name}: the {e.width} entry should be stored as {'PNG' if e.width >= 256 else 'DIB'}")
        if not e.is_png:
            alphas = [e.alpha_at(x, y) for x in range(e.width) for y in range(e.height)]
            if max(alphas) != 255:
                fail(f"{name}: the {e.width} entry has no opaque pixel")
    # A program nobody here wrote must read every size too.
    out = subprocess.run([IDENTIFY, "-format", "%w ", path], capture_output=True, text=True)
    if out.returncode != 0 or sorted(int(v) for v in out.stdout.split()) != sorted(sizes):
        fail(f"{name}: ImageMagick reads {out.stdout.strip()!r} ({out.stderr.strip()})")


def check_png(path, size):
    blob = read(path)
    name = os.path.basename(path)
    if blob[:8] != b"\x89PNG\r\n\x1a\n" or blob[12:16] != b"IHDR":
        return fail(f"{name}: not a PNG file")
    w, h, depth, colour_type = struct.unpack_from(">IIBB", blob, 16)
    if (w, h) != size:
        fail(f"{name}: {w} x {h}, expected {size[0]} x {size[1]}")
    if colour_type != 6 or depth != 8:
        fail(f"{name}: expected 8-bit RGBA, found colour type {colour_type} depth {depth}")


def check_balloon(path):
    w, h, raw = pixels(path)
    name = os.path.basename(path)
    corners = [px(raw, w, x, y)[3] for x, y in ((0, 0), (w - 1, 0), (w - 1, h - 1), (0, h // 2))]
    if any(corners):
        fail(f"{name}: the outside must be transparent")
    if px(raw, w, w // 2, h * 2 // 5) != (255, 255, 255, 255):
        fail(f"{name}: the inside must be pure opaque white")
    counts = {"white": 0, "black": 0, "other": 0}
    for i in range(0, len(raw), 4):
        p = tuple(raw[i:i + 4])
        if p[3] == 0:
            continue
        if p == (255, 255, 255, 255):
            counts["white"] += 1
        elif p == (0, 0, 0, 255):
            counts["black"] += 1
        else:
            counts["other"] += 1
    drawn = sum(counts.values())
    if counts["black"] < 400 or counts["other"] > drawn * 0.05:
        fail(f"{name}: expected a pure black outline with little anti-aliasing, found {counts}")


def check_no_file(path):
    w, h, raw = pixels(path)
    if any(raw[i + 3] != 255 for i in range(0, len(raw), 4)):
        fail("NoFile.png: must be opaque")
    dark = sum(1 for y in range(55, h - 5) for x in range(w) if max(px(raw, w, x, y)[:3]) < 128)
    if dark < 150:
        fail(f"NoFile.png: the text is missing ({dark} dark pixels)")


def check_glyph(path, checked):
    blob = read(path)
    name = os.path.basename(path)
    if blob[:2] != b"BM":
        return fail(f"{name}: not a BMP file")
    header, w, h, planes, bits, compression = struct.unpack_from("<IiiHHI", blob, 14)
    if (header, w, h, bits, compression) != (40, 16, 16, 24, 0):
        return fail(f"{name}: expected a 16 x 16 24-bit BMP with a 40-byte header, found "
                    f"{header} {w}x{h} {bits}-bit compression {compression}")
    w, h, raw = pixels(path)
    if px(raw, w, 0, h - 1)[:3] != (0, 0, 0):
        fail(f"{name}: the bottom-left pixel (the glyph's transparent colour) must be black")
    yellow = sum(1 for x in range(w) for y in range(h)
                 if (lambda p: p[0] > 180 and p[1] > 160 and p[2] < 90)(px(raw, w, x, y)))
    if checked != (yellow >= 6):
        fail(f"{name}: {'missing' if checked else 'unexpected'} tick ({yellow} yellow pixels)")


def gif_structure(blob):
    """(width, height, loop count or None, frame delays in 1/100 s) from a GIF file's blocks."""
    if blob[:6] != b"GIF89a":
        raise ValueError("not a GIF89a file")
    w, h, flags = struct.unpack_from("<HHB", blob, 6)
    pos = 13
    if flags & 0x80:
        pos += 3 << ((flags & 7) + 1)
    loop = None
    delays = []
    pending_delay = None
    while True:
        if pos >= len(blob):
            raise ValueError("no trailer")
        block = blob[pos]
        if block == 0x3B:
            return w, h, loop, delays
        if block == 0x21:
            label = blob[pos + 1]
            pos += 2
            first = True
            while blob[pos] != 0:
                n = blob[pos]
                sub = blob[pos + 1:pos + 1 + n]
                if label == 0xF9 and first:
                    pending_delay = struct.unpack_from("<H", sub, 1)[0]
                if label == 0xFF and first and sub == b"NETSCAPE2.0":
                    nxt = blob[pos + 1 + n:pos + 1 + n + 1 + blob[pos + 1 + n]]
                    loop = struct.unpack_from("<H", nxt, 2)[0]
                first = False
                pos += 1 + n
            pos += 1
        elif block == 0x2C:
            lflags = blob[pos + 9]
            pos += 10
            if lflags & 0x80:
                pos += 3 << ((lflags & 7) + 1)
            pos += 1  # LZW minimum code size
            while blob[pos] != 0:
                pos += 1 + blob[pos]
            pos += 1
            delays.append(pending_delay)
            pending_delay = None
        else:
            raise ValueError(f"unknown block 0x{block:02x} at {pos}")


def check_sample_gif(path):
    try:
        w, h, loop, delays = gif_structure(read(path))
    except (ValueError, IndexError, struct.error) as e:
        return fail(f"sample.gif: {e}")
    if (w, h) != SAMPLE_SIZE:
        fail(f"sample.gif: {w} x {h}, expected {SAMPLE_SIZE[0]} x {SAMPLE_SIZE[1]}")
    if loop != 0:
        fail(f"sample.gif: loop count {loop}, expected 0 (for ever)")
    if not 8 <= len(delays) <= 12 or any(d is None or not 8 <= d <= 12 for d in delays):
        fail(f"sample.gif: frames and delays {delays}, expected 8 to 12 frames of about 100 ms")
    out = subprocess.run([IDENTIFY, "-format", "%wx%h,", path], capture_output=True, text=True, check=True)
    frames = out.stdout.rstrip(",").split(",")
    if len(frames) != len(delays) or set(frames) != {f"{SAMPLE_SIZE[0]}x{SAMPLE_SIZE[1]}"}:
        fail(f"sample.gif: ImageMagick reads the frames as {frames}")


HELP_MUST_HAVE = [
    '<meta charset="utf-8">', "メモ書き開始", "F4", "メモ書き終了", "デスクトップボードに書く", "アニメーションGIF",
    "Inkoverの終了", "吹き出し", "スタンプ", "無変換", "設定-Inkover", "移動アニメーション操作パネルを表示",
]


def check_help(path):
    try:
        text = read(path).decode("utf-8")
    except UnicodeDecodeError:
        return fail("Help.html: not UTF-8")
    for phrase in HELP_MUST_HAVE:
        if phrase not in text:
            fail(f"Help.html: missing {phrase!r}")
    for word in ("spec", "仕様書"):
        if word in text.lower():
            fail(f"Help.html: must not mention {word!r}")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_assets.py <image_dir> <work_dir>")
    image_dir, work_dir = sys.argv[1], sys.argv[2]
    data = os.path.join(image_dir, "Data")
    for name, hotspot in HOTSPOTS.items():
        check_cursor(os.path.join(data, name), hotspot)
    pictures = (("Pen4.png", (25, 25)), ("Pen5.png", (25, 25)), ("memoStart.png", (24, 24)),
                ("memoStop.png", (24, 24)), ("EditBoardStop.png", (24, 24)), ("fukidashi.png", (200, 150)),
                ("NoFile.png", (160, 90)))
    for name, size in pictures:
        check_png(os.path.join(data, name), size)
    check_balloon(os.path.join(data, "fukidashi.png"))
    check_no_file(os.path.join(data, "NoFile.png"))
    check_glyph(os.path.join(data, "CheckON.bmp"), True)
    check_glyph(os.path.join(data, "CheckOFF.bmp"), False)
    check_icon(os.path.join(data, "Pen6.ico"), [16, 20, 24, 32, 48])
    check_icon(os.path.join(work_dir, "Inkover.ico"), [16, 24, 32, 48, 256])
    check_icon(os.path.join(work_dir, "Loopster.ico"), [16, 24, 32, 48, 256])
    check_sample_gif(os.path.join(work_dir, "sample.gif"))
    check_help(os.path.join(image_dir, "Help", "Help.html"))
    if errors:
        for e in errors:
            print("make-assets: " + e, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
