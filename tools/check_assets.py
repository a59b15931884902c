#!/usr/bin/python3
"""Reopens everything in assets/ and checks the properties the program's
image loaders rely on: sizes, JPEG coding mode and chroma sampling, exact
BMP headers, and the icon/cursor directory layout. Exits non-zero on the
first mismatch."""
import struct
import sys
from pathlib import Path

from PIL import Image

ASSETS = Path(__file__).resolve().parent.parent / "assets"

BASELINE_420 = (0xC0, [(2, 2), (1, 1), (1, 1)])
PROGRESSIVE_444 = (0xC2, [(1, 1), (1, 1), (1, 1)])

JPEGS = {
    "right1.jpg": ((354, 353), BASELINE_420),
    **{f"right{i}.jpg": ((50, 50), BASELINE_420) for i in range(2, 13)},
    "wrong1.jpg": ((50, 50), BASELINE_420),
    "photo_woodland.jpg": ((950, 525), PROGRESSIVE_444),
    "photo_bedroom.jpg": ((350, 233), BASELINE_420),
    "photo_roof.jpg": ((950, 525), PROGRESSIVE_444),
    "photo_porch.jpg": ((950, 525), PROGRESSIVE_444),
}
BMPS = {"wrong2.bmp": (63, 66, 12726), "flag.bmp": (368, 210, 231894)}
# name: (type, file size, [(w, h, colours, field1, field2, bytes)])
# field1/field2 are planes/bit count for icons and the hot spot for cursors.
ICONS = {
    "close.ico": (1, 1078, [(32, 32, 16, 1, 4, 744), (16, 16, 16, 1, 4, 296)]),
    "hand.cur": (2, 766, [(32, 32, 16, 12, 1, 744)]),
    "vastrelo.ico": (1, 1398, [(32, 32, 2, 1, 1, 304), (32, 32, 16, 1, 4, 744),
                               (16, 16, 16, 1, 4, 296)]),
}
# the program icon at every size of the desktop's icon theme
PNGS = {f"vastrelo-{n}.png": n for n in (16, 22, 24, 32, 48, 64, 128, 256)}


def fail(msg):
    sys.exit(f"FAIL {msg}")


def expect(name, what, got, want):
    if got != want:
        fail(f"{name}: {what} is {got!r}, expected {want!r}")


def jpeg_frame(data, name):
    """Walk the marker segments up to the frame header."""
    expect(name, "start marker", data[:2], b"\xff\xd8")
    pos = 2
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            fail(f"{name}: lost marker sync at {pos}")
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        seg = data[pos + 4:pos + 2 + length]
        if marker in (0xE1, 0xE2):
            fail(f"{name}: carries an APP{marker - 0xE0} (EXIF/ICC) segment")
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            precision, h, w, n = struct.unpack(">BHHB", seg[:6])
            comps = [(seg[6 + 3 * i + 1] >> 4, seg[6 + 3 * i + 1] & 15)
                     for i in range(n)]
            return marker, precision, (w, h), comps
        pos += 2 + length
    fail(f"{name}: no frame header")


def check_jpeg(name, size, mode):
    data = (ASSETS / name).read_bytes()
    marker, precision, dims, comps = jpeg_frame(data, name)
    expect(name, "SOF marker", hex(marker), hex(mode[0]))
    expect(name, "precision", precision, 8)
    expect(name, "frame size", dims, size)
    expect(name, "sampling factors", comps, mode[1])
    with Image.open(ASSETS / name) as im:
        expect(name, "decoded size", im.size, size)
        expect(name, "mode", im.mode, "RGB")


def check_bmp(name, w, h, total):
    data = (ASSETS / name).read_bytes()
    stride = (w * 3 + 3) & ~3
    expect(name, "file size", len(data), total)
    magic, fsize, r1, r2, off = struct.unpack_from("<2sIHHI", data, 0)
    expect(name, "file header", (magic, fsize, r1, r2, off),
           (b"BM", total, 0, 0, 54))
    info = struct.unpack_from("<IiiHHIIiiII", data, 14)
    expect(name, "info header", info[:7] + info[9:],
           (40, w, h, 1, 24, 0, stride * h, 0, 0))
    if info[7] != info[8] or info[7] not in (0, 2835):
        fail(f"{name}: resolution {info[7:9]}")
    with Image.open(ASSETS / name) as im:
        expect(name, "decoded size", im.size, (w, h))


def check_icon(name, kind, total, entries):
    data = (ASSETS / name).read_bytes()
    expect(name, "file size", len(data), total)
    expect(name, "directory", struct.unpack_from("<HHH", data, 0),
           (0, kind, len(entries)))
    offset = 6 + 16 * len(entries)
    for i, (w, h, colours, f1, f2, size) in enumerate(entries):
        got = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        expect(name, f"entry {i}", got, (w, h, colours, 0, f1, f2, size, offset))
        bpp = 1 if colours == 2 else 4
        stride = ((w * bpp + 31) // 32) * 4
        mask_stride = ((w + 31) // 32) * 4
        image_bytes = stride * h + mask_stride * h
        hdr = struct.unpack_from("<IiiHHIIiiII", data, offset)
        expect(name, f"image {i} header", hdr,
               (40, w, 2 * h, 1, bpp, 0, image_bytes, 0, 0, 0, 0))
        expect(name, f"image {i} length", 40 + 4 * colours + image_bytes, size)
        offset += size
    expect(name, "end of last image", offset, total)


# The program icon's design, checked at every size: points in its 32-unit
# design space and what each must show.
ICON_DESIGN = [
    ((16.5, 16.6), "white window"),
    ((12.3, 9.7), "cyan title bar"),
    ((20.4, 24.6), "shadow to the lower right"),
    ((1.0, 1.0), "clear"),
    ((31.0, 1.0), "clear"),
    ((1.0, 31.0), "clear"),
]


def looks(pixel):
    r, g, b, a = pixel
    if a == 0:
        return "clear"
    if a == 255 and min(r, g, b) >= 230:
        return "white window"
    # the smallest size blends the bar with its outline into a darker cyan
    if a == 255 and r < 60 and g == b and g >= 128:
        return "cyan title bar"
    if 40 <= a <= 200 and max(r, g, b) < 80:
        return "shadow to the lower right"
    return f"something else {pixel}"


def outline_across(im, n):
    """Widest run of dark pixels going down from the middle of the window
    through its lower edge."""
    x = int(16.5 * n / 32)
    widest = run = 0
    for y in range(int(16.6 * n / 32), int(24.6 * n / 32) + 1):
        r, g, b, a = im.getpixel((x, y))
        run = run + 1 if a >= 200 and max(r, g, b) < 128 else 0
        widest = max(widest, run)
    return widest


def check_png(name, n):
    with Image.open(ASSETS / name) as im:
        expect(name, "format", im.format, "PNG")
        expect(name, "size", im.size, (n, n))
        expect(name, "mode", im.mode, "RGBA")
        alpha = im.getchannel("A").getextrema()
        expect(name, "alpha range", alpha, (0, 255))
        for (x, y), want in ICON_DESIGN:
            at = (int(x * n / 32), int(y * n / 32))
            expect(name, f"pixel {at}", looks(im.getpixel(at)), want)
        # A picture blown up from a smaller one has an outline that grows
        # with it; one drawn at its own size keeps it a few pixels wide.
        outline = outline_across(im, n)
        if not 1 <= outline <= 1 + 0.4 * n ** 0.5:
            fail(f"{name}: outline {outline} pixels wide, not drawn at {n} px")


def main():
    for name, (size, mode) in JPEGS.items():
        check_jpeg(name, size, mode)
    for name, (w, h, total) in BMPS.items():
        check_bmp(name, w, h, total)
    for name, (kind, total, entries) in ICONS.items():
        check_icon(name, kind, total, entries)
    for name, n in PNGS.items():
        check_png(name, n)
    # the cursor's hot spot has to sit on an opaque finger-tip pixel
    cur = (ASSETS / "hand.cur").read_bytes()
    and_row = 31 - 1  # rows are stored bottom-up
    mask_off = 22 + 40 + 64 + 16 * 32 + and_row * 4
    if (cur[mask_off + 12 // 8] >> (7 - 12 % 8)) & 1:
        fail("hand.cur: hot spot pixel (12, 1) is transparent")
    if not all((cur[22 + 40 + 64 + 16 * 32 + 31 * 4 + b] == 0xFF) for b in range(4)):
        fail("hand.cur: row 0 above the finger tip should be transparent")
    expected = set(JPEGS) | set(BMPS) | set(ICONS) | set(PNGS)
    present = {p.name for p in ASSETS.iterdir()}
    expect("assets", "file set", sorted(present), sorted(expected))
    print(f"ok: {len(expected)} files checked")


if __name__ == "__main__":
    main()
