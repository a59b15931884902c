"""File writers for the formats the program decodes: 24-bit BMP, ICO and CUR
with palettes and masks, baseline and progressive JPEG, and PNG."""
import struct


# The classic 16-colour palette; the 4-bit icons are quantised to it because
# the index order is what old icon loaders expect.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
MONO = [(0, 0, 0), (255, 255, 255)]


def write_bmp(path, img):
    """24-bit bottom-up BMP with every header field set explicitly."""
    img = img.convert("RGB")
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    pad = b"\0" * (stride - w * 3)
    raw = img.tobytes()
    rows = []
    for y in range(h - 1, -1, -1):
        line = raw[y * w * 3:(y + 1) * w * 3]
        bgr = bytearray(line)
        bgr[0::3], bgr[2::3] = line[2::3], line[0::3]
        rows.append(bytes(bgr) + pad)
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels),
                       2835, 2835, 0, 0)
    path.write_bytes(header + info + pixels)


def quantise(img, palette):
    """Nearest palette index per pixel plus the 1-bit transparency mask."""
    w, h = img.size
    px = img.load()
    index, mask = [], []
    cache = {}
    for y in range(h):
        irow, mrow = [], []
        for x in range(w):
            r, g, b, a = px[x, y]
            if a < 128:
                irow.append(0)
                mrow.append(1)
                continue
            key = (r, g, b)
            if key not in cache:
                cache[key] = min(range(len(palette)), key=lambda i: (
                    (palette[i][0] - r) ** 2 + (palette[i][1] - g) ** 2
                    + (palette[i][2] - b) ** 2, i))
            irow.append(cache[key])
            mrow.append(0)
        index.append(irow)
        mask.append(mrow)
    return index, mask


def pack_rows(rows, bpp):
    """Bottom-up rows of packed pixels, each padded to 4 bytes."""
    out = bytearray()
    for row in reversed(rows):
        bits = 0
        nbits = 0
        line = bytearray()
        for v in row:
            bits = (bits << bpp) | v
            nbits += bpp
            if nbits == 8:
                line.append(bits)
                bits = nbits = 0
        if nbits:
            line.append(bits << (8 - nbits))
        while len(line) % 4:
            line.append(0)
        out += line
    return bytes(out)


def icon_image(img, palette):
    w, h = img.size
    bpp = 4 if len(palette) == 16 else 1
    index, mask = quantise(img, palette)
    xor = pack_rows(index, bpp)
    and_ = pack_rows(mask, 1)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, bpp, 0,
                         len(xor) + len(and_), 0, 0, 0, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return w, h, len(palette), bpp, header + pal + xor + and_


def write_icon(path, images, hotspot=None):
    """ICO (or CUR when a hot spot is given) with one entry per image."""
    kind = 2 if hotspot else 1
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    blobs = []
    for img, palette in images:
        w, h, colours, bpp, blob = icon_image(img, palette)
        f1, f2 = hotspot if hotspot else (1, bpp)
        out += struct.pack("<BBBBHHII", w % 256, h % 256, colours % 256, 0,
                           f1, f2, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    path.write_bytes(out + b"".join(blobs))


def jpeg_baseline(path, img):
    img.convert("RGB").save(path, "JPEG", quality=90, subsampling=2,
                            progressive=False, optimize=False)


def jpeg_progressive(path, img):
    img.convert("RGB").save(path, "JPEG", quality=88, subsampling=0,
                            progressive=True)


def png(path, img):
    img.save(path, "PNG")
