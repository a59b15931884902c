"""The close icon, the hand cursor and the program icon."""
from PIL import Image, ImageFilter

from . import raster
from .canvas import Pen

# The desktop's icon theme looks for these sizes; each is drawn at its own
# size so none is a blown-up smaller picture.
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def close_art(n, ss=4):
    """Red disc with a white cross and a grey shadow, n x n, RGBA."""
    img = Image.new("RGBA", (n * ss, n * ss), (0, 0, 0, 0))
    p = Pen(img, n * ss / 32.0)
    p.circle(17.5, 17.5, 13.5, (128, 128, 128, 255))
    p.circle(15, 15, 13.5, (128, 0, 0, 255))
    p.circle(15, 15, 12, (255, 0, 0, 255))
    a, b = 9.5, 20.5
    p.line([(a, a), (b, b)], (255, 255, 255, 255), 4.0)
    p.line([(b, a), (a, b)], (255, 255, 255, 255), 4.0)
    return img.resize((n, n), Image.BOX)


def window_corners(t0, t1, s0, s1):
    """Point on the tilted window: t along the top edge, s down the side."""
    tl, tr, bl = (4.0, 10.0), (23.0, 4.0), (9.0, 26.0)
    ex = (tr[0] - tl[0], tr[1] - tl[1])
    ey = (bl[0] - tl[0], bl[1] - tl[1])
    return [(tl[0] + ex[0] * t + ey[0] * s, tl[1] + ex[1] * t + ey[1] * s)
            for t, s in ((t0, s0), (t1, s0), (t1, s1), (t0, s1))]


def outline_width(n):
    """Width of the window's black outline in design units (32 to the side)
    for an icon of n pixels."""
    if n < 32:
        # thick enough that after shrinking each edge still lands on whole
        # pixels
        return 2.4
    if n <= 48:
        return 1.7
    # large icons keep a line a few pixels wide instead of one that grows with
    # the picture into a heavy frame
    return 1.7 * (48 / n) ** 0.5


def app_icon_art(n, mono=False, soft=False, ss=4):
    """The program icon: a white window with a cyan title bar seen at an
    angle, with a shadow to the lower right."""
    img = Image.new("RGBA", (n * ss, n * ss), (0, 0, 0, 0))
    p = Pen(img, n * ss / 32.0)
    body = window_corners(0, 1, 0, 1)
    shadow = [(x + 2.6, y + 2.6) for x, y in body]
    black, white = (0, 0, 0, 255), (255, 255, 255, 255)
    if soft:
        layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
        Pen(layer, p.s).poly(shadow, (0, 0, 0, 120))
        img.alpha_composite(layer.filter(ImageFilter.GaussianBlur(p.s * 0.6)))
    elif not mono:
        p.poly(shadow, (128, 128, 128, 255))
    p.poly(body, white)
    p.poly(window_corners(0, 1, 0, 0.26), black if mono else (0, 255, 255, 255))
    edge = outline_width(n)
    p.poly(body, None, black, edge)
    p.line([window_corners(0, 1, 0.26, 0.26)[0],
            window_corners(0, 1, 0.26, 0.26)[1]], black, edge * 0.7)
    if n >= 32 and not mono:
        bx = window_corners(0.84, 0.95, 0.06, 0.2)
        p.poly(bx, (255, 0, 0, 255))
    out = img.resize((n, n), Image.BOX)
    if mono:
        # no grey in two colours: a checker of black reads as the shadow
        px = out.load()
        sh = Image.new("L", img.size, 0)
        Pen(sh, p.s).poly(shadow, 255)
        sh = sh.resize((n, n), Image.BOX).load()
        for y in range(n):
            for x in range(n):
                if px[x, y][3] < 128 and sh[x, y] >= 128 and (x + y) % 2 == 0:
                    px[x, y] = (0, 0, 0, 255)
    return out


def hand_art():
    """32x32 pointing hand, drawn pixel by pixel so the finger tip lands
    exactly on the hot spot at (12, 1)."""
    inside = Image.new("L", (32, 32), 0)
    for box in [
        (11, 2, 13, 16),   # index finger
        (15, 10, 17, 16),  # curled middle finger
        (19, 11, 21, 17),  # ring finger
        (23, 13, 24, 18),  # little finger
        (11, 17, 24, 24),  # palm
        (12, 15, 23, 17),
        # the thumb, a row at a time
        (7, 14, 7, 14), (5, 15, 8, 16), (6, 17, 9, 17), (6, 18, 10, 18),
        (7, 19, 10, 20), (8, 21, 10, 22), (9, 23, 10, 23), (10, 24, 10, 24),
        (10, 22, 12, 25),
        (12, 25, 23, 26),  # wrist
    ]:
        raster.fill(inside, raster.rectangle_spans(box), 255)
    cuff = Image.new("L", (32, 32), 0)
    raster.fill(cuff, raster.rectangle_spans((11, 28, 24, 30)), 255)
    ins, cf = inside.load(), cuff.load()
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    px = img.load()

    def solid(x, y):
        return 0 <= x < 32 and 0 <= y < 32 and (ins[x, y] or cf[x, y])

    for y in range(32):
        for x in range(32):
            if ins[x, y]:
                px[x, y] = (255, 255, 255, 255)
            elif cf[x, y]:
                px[x, y] = (0, 0, 255, 255)
            elif any(solid(x + dx, y + dy) for dx, dy in
                     ((1, 0), (-1, 0), (0, 1), (0, -1))):
                px[x, y] = (0, 0, 0, 255)
    # finger separations, knuckle creases and cuff band
    for x, y0, y1 in ((14, 10, 15), (18, 11, 16), (22, 13, 17)):
        for y in range(y0, y1 + 1):
            px[x, y] = (0, 0, 0, 255)
    for x, y in ((9, 19), (9, 20), (10, 21)):
        px[x, y] = (128, 128, 128, 255)
    for x in range(11, 25):
        px[x, 30] = (0, 0, 128, 255)
    return img
