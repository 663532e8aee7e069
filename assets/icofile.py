"""Windows icon (.ico) and cursor (.cur) files: writing from RGBA pixels and reading back.

Small entries are stored as 32-bit DIBs with an AND mask, which every Windows version loads; entries of
256 pixels are stored as PNG, as Windows Vista and later expect.  A cursor file is an icon file of type 2
whose directory entries carry the hotspot where an icon carries planes and bit count.
"""

import struct

ICON_TYPE = 1
CURSOR_TYPE = 2


def _dib_entry(width, height, rgba):
    """32-bit bottom-up DIB (colour plus AND mask) for one icon or cursor image."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    mask_stride = ((width + 31) // 32) * 4
    mask_rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        mask = bytearray(mask_stride)
        for x in range(width):
            r, g, b, a = rgba[(y * width + x) * 4:(y * width + x) * 4 + 4]
            row += bytes((b, g, r, a))
            if a == 0:
                mask[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    return header + b"".join(rows) + b"".join(mask_rows)


def write(path, images, file_type=ICON_TYPE, hotspot=(0, 0)):
    """Writes an icon or cursor file.

    images: list of (width, height, rgba_bytes, png_bytes_or_None); an entry with PNG bytes is stored as PNG.
    hotspot: (x, y) for cursors, the same for every entry.
    """
    count = len(images)
    offset = 6 + 16 * count
    directory = bytearray(struct.pack("<HHH", 0, file_type, count))
    blobs = []
    for width, height, rgba, png in images:
        blob = png if png is not None else _dib_entry(width, height, rgba)
        if file_type == CURSOR_TYPE:
            field1, field2 = hotspot
        else:
            field1, field2 = 1, 32
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, field1, field2, len(blob),
                                 offset)
        offset += len(blob)
        blobs.append(blob)
    with open(path, "wb") as out:
        out.write(bytes(directory))
        for blob in blobs:
            out.write(blob)


class Entry:
    def __init__(self, width, height, field1, field2, is_png, bit_count, data):
        self.width = width
        self.height = height
        self.field1 = field1  # planes (icon) or hotspot x (cursor)
        self.field2 = field2  # bit count (icon) or hotspot y (cursor)
        self.is_png = is_png
        self.bit_count = bit_count
        self.data = data

    def alpha_at(self, x, y):
        """Alpha of pixel (x, y) counted from the top, for 32-bit DIB entries."""
        stride = self.width * 4
        row = self.height - 1 - y
        return self.data[40 + row * stride + x * 4 + 3]


def read(path):
    """Reads an icon or cursor file; raises ValueError on any inconsistency."""
    with open(path, "rb") as f:
        blob = f.read()
    if len(blob) < 6:
        raise ValueError(f"{path}: too short")
    reserved, file_type, count = struct.unpack_from("<HHH", blob, 0)
    if reserved != 0 or file_type not in (ICON_TYPE, CURSOR_TYPE) or count == 0:
        raise ValueError(f"{path}: bad header {reserved} {file_type} {count}")
    if len(blob) < 6 + 16 * count:
        raise ValueError(f"{path}: directory cut short")
    entries = []
    for i in range(count):
        w, h, _colors, _res, f1, f2, size, offset = struct.unpack_from("<BBBBHHII", blob, 6 + 16 * i)
        w = w or 256
        h = h or 256
        if offset + size > len(blob):
            raise ValueError(f"{path}: entry {i} lies past the end of the file")
        data = blob[offset:offset + size]
        if data[:8] == b"\x89PNG\r\n\x1a\n":
            pw, ph = struct.unpack_from(">II", data, 16)
            if (pw, ph) != (w, h):
                raise ValueError(f"{path}: entry {i} PNG is {pw}x{ph}, directory says {w}x{h}")
            entries.append(Entry(w, h, f1, f2, True, 32, data))
            continue
        hsize, dw, dh, planes, bits = struct.unpack_from("<IiiHH", data, 0)
        if hsize != 40 or dw != w or dh != 2 * h or planes != 1:
            raise ValueError(f"{path}: entry {i} has a bad DIB header ({hsize} {dw}x{dh} planes {planes})")
        need = 40 + w * h * bits // 8 + ((w + 31) // 32) * 4 * h
        if bits != 32 or size < need:
            raise ValueError(f"{path}: entry {i} is {bits}-bit with {size} bytes, expected 32-bit {need}")
        entries.append(Entry(w, h, f1, f2, False, bits, data))
    return file_type, entries
