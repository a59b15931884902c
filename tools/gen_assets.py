#!/usr/bin/python3
"""Draws every picture that is compiled into Vastrelo and writes it to assets/.

All art is drawn here from primitives, and the only randomness comes from
generators with fixed seeds, so running this twice gives byte-identical files
and a change to a picture always shows up as a change to this script.

Run with /usr/bin/python3 (it needs PIL); it takes no arguments.
"""
import math
import random
import struct
import zlib
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

ASSETS = Path(__file__).resolve().parent.parent / "assets"

# The classic 16-colour palette; the 4-bit icons are quantised to it because
# the index order is what old icon loaders expect.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
MONO = [(0, 0, 0), (255, 255, 255)]


def seeded(name):
    # str hashes are salted per process; crc32 is stable across runs.
    return random.Random(zlib.crc32(name.encode("ascii")))


# ---------------------------------------------------------------- colour

def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(c, f=0.7):
    return tuple(int(round(v * f)) for v in c[:3])


def lighter(c, t=0.3):
    return mix(c, (255, 255, 255), t)


def vgradient(size, stops):
    """Vertical gradient through (position 0..1, colour) stops."""
    w, h = size
    column = Image.new("RGB", (1, h))
    px = column.load()
    for y in range(h):
        t = y / max(h - 1, 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                px[0, y] = mix(c0, c1, (t - p0) / max(p1 - p0, 1e-9))
                break
    return column.resize((w, h), Image.NEAREST)


def paint(img, mask, colour, strength=1.0):
    """Lay colour through a greyscale mask, scaled by strength."""
    if strength != 1.0:
        mask = mask.point(lambda v: int(v * strength))
    if img.mode == "RGBA":
        src = Image.new("RGBA", img.size, tuple(colour[:3]) + (255,))
        src.putalpha(mask)
        img.alpha_composite(src)
    else:
        img.paste(tuple(colour[:3]), (0, 0) + img.size, mask)


def shifted(mask, dx, dy):
    out = Image.new("L", mask.size, 0)
    out.paste(mask, (int(round(dx)), int(round(dy))))
    return out


def shade(img, mask, colour, light=(-1.0, -1.0), depth=0.35, soft=0.14,
          gloss=0.25):
    """Fill a mask with colour, then darken the side away from the light and
    add a soft highlight towards it, so flat shapes read as rounded."""
    box = mask.getbbox()
    if box is None:
        return
    span = max(box[2] - box[0], box[3] - box[1])
    d = span * soft
    paint(img, mask, colour)
    lit = shifted(mask, light[0] * d, light[1] * d).filter(
        ImageFilter.GaussianBlur(d * 0.8))
    dark = ImageChops.multiply(mask, ImageChops.invert(lit))
    paint(img, dark, darker(colour, 0.62), depth / 0.35 * 0.55)
    if gloss:
        cx = (box[0] + box[2]) / 2 + light[0] * span * 0.18
        cy = (box[1] + box[3]) / 2 + light[1] * span * 0.2
        r = span * 0.22
        hi = Image.new("L", mask.size, 0)
        ImageDraw.Draw(hi).ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
        hi = ImageChops.multiply(hi.filter(ImageFilter.GaussianBlur(r * 0.6)),
                                 mask)
        paint(img, hi, lighter(colour, 0.35), gloss)


def smooth(points, closed=True, steps=8):
    """Catmull-Rom curve through the points, for organic outlines."""
    n = len(points)
    out = []
    for i in range(n if closed else n - 1):
        if closed:
            p0, p1, p2, p3 = (points[(i - 1) % n], points[i],
                              points[(i + 1) % n], points[(i + 2) % n])
        else:
            p0, p1 = points[max(i - 1, 0)], points[i]
            p2, p3 = points[i + 1], points[min(i + 2, n - 1)]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[j] + (p2[j] - p0[j]) * t
                       + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                       + (3 * p1[j] - p0[j] - 3 * p2[j] + p3[j]) * t3)
                for j in range(2)))
    if not closed:
        out.append(points[-1])
    return out


class Pen:
    """ImageDraw in a scaled coordinate system: shapes are written in
    final-picture (or design) units while the canvas is supersampled."""

    def __init__(self, img, scale, origin=(0.0, 0.0)):
        self.img = img
        self.s = scale
        self.ox, self.oy = origin
        self.d = ImageDraw.Draw(img)

    def p(self, x, y):
        return (self.ox + x * self.s, self.oy + y * self.s)

    def pts(self, pts):
        return [self.p(x, y) for x, y in pts]

    def box(self, x0, y0, x1, y1):
        a, b = self.p(x0, y0), self.p(x1, y1)
        return (min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]),
                max(a[1], b[1]))

    def mask(self):
        """A blank greyscale canvas drawn with the same coordinates."""
        return Pen(Image.new("L", self.img.size, 0), self.s,
                   (self.ox, self.oy))

    def ellipse(self, box, fill, outline=None, width=0):
        self.d.ellipse(self.box(*box), fill=fill, outline=outline,
                       width=int(round(width * self.s)))

    def circle(self, x, y, r, fill):
        self.ellipse((x - r, y - r, x + r, y + r), fill)

    def rect(self, box, fill, outline=None, width=0):
        self.d.rectangle(self.box(*box), fill=fill, outline=outline,
                         width=int(round(width * self.s)))

    def poly(self, pts, fill, outline=None, width=0):
        self.d.polygon(self.pts(pts), fill=fill)
        if outline is not None:
            self.line(list(pts) + [pts[0]], outline, width)

    def line(self, pts, fill, width):
        w = max(1, int(round(width * self.s)))
        self.d.line(self.pts(pts), fill=fill, width=w, joint="curve")
        if w > 2:  # round caps so thick strokes do not end square
            for x, y in (pts[0], pts[-1]):
                self.circle(x, y, width / 2, fill)

    def arc(self, box, start, end, fill, width):
        self.d.arc(self.box(*box), start, end, fill=fill,
                   width=max(1, int(round(width * self.s))))

    def chord(self, box, start, end, fill):
        self.d.chord(self.box(*box), start, end, fill=fill)


def glow(img, centre, radius, colour, strength):
    """Soft round light, e.g. behind a head or around the sun."""
    r = max(int(radius), 1)
    # radial_gradient reaches about 180 at the inscribed circle; rescale so
    # the light fades to nothing there instead of stopping at the square edge
    m = Image.radial_gradient("L").point(
        lambda v: int(255 * max(0.0, 1.0 - v / 180.0) ** 1.5))
    m = m.resize((2 * r, 2 * r), Image.BILINEAR)
    full = Image.new("L", img.size, 0)
    full.paste(m, (int(centre[0]) - r, int(centre[1]) - r))
    paint(img, full, colour, strength)


def soft_shadow(img, pen, box, strength=0.45, blur=0.3):
    m = pen.mask()
    m.ellipse(box, 255)
    b = m.img.getbbox()
    if b:
        m.img = m.img.filter(ImageFilter.GaussianBlur((b[3] - b[1]) * blur))
    paint(img, m.img, (20, 25, 15), strength)


# ---------------------------------------------------------------- portraits

def hair_strands(img, mask, pen, crown, colour, rng, count=140, length=9.0,
                 width=0.35):
    """Fine strokes radiating from the crown so hair does not look like a
    solid blob; clipped to the hair mask."""
    box = mask.getbbox()
    if box is None:
        return
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    lp = Pen(layer, pen.s, (pen.ox, pen.oy))
    x0, y0 = (box[0] - pen.ox) / pen.s, (box[1] - pen.oy) / pen.s
    x1, y1 = (box[2] - pen.ox) / pen.s, (box[3] - pen.oy) / pen.s
    for i in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        dx, dy = x - crown[0], y - crown[1]
        n = math.hypot(dx, dy) or 1.0
        dx, dy = dx / n, dy / n
        bend = rng.uniform(-0.35, 0.35)
        ln = length * rng.uniform(0.6, 1.3)
        mid = (x + dx * ln / 2 - dy * bend * ln / 3,
               y + dy * ln / 2 + dx * bend * ln / 3)
        c = lighter(colour, 0.35) if i % 3 == 0 else darker(colour, 0.6)
        lp.line([(x, y), mid, (x + dx * ln, y + dy * ln)], c + (110,), width)
    alpha = ImageChops.multiply(layer.getchannel("A"), mask)
    layer.putalpha(alpha)
    if img.mode == "RGBA":
        img.alpha_composite(layer)
    else:
        img.paste(layer.convert("RGB"), (0, 0), alpha)


def draw_eye(hp, head, ex, ey, who, side):
    """One eye: white, iris, pupil, catch-light, lid line and brow."""
    down = who.get("down", False)
    iris = who["eyes"]
    skin = who["skin"]
    lash = darker(who["hair"], 0.45) if sum(who["hair"]) > 200 else (40, 28, 24)
    lash = mix(lash, (40, 28, 24), 0.6)
    white = hp.mask()
    white.ellipse((ex - 4.3, ey - 2.3, ex + 4.3, ey + 2.3), 255)
    paint(head, white.img, (246, 242, 236))
    gx, gy = who.get("gaze", (0.0, 0.0))
    if down:
        gy = 1.1
    ir = hp.mask()
    ir.circle(ex + gx, ey + gy, 2.05, 255)
    ir_m = ImageChops.multiply(ir.img, white.img)
    paint(head, ir_m, iris)
    ring = hp.mask()
    ring.ellipse((ex + gx - 2.05, ey + gy - 2.05, ex + gx + 2.05,
                  ey + gy + 2.05), None, 255, 0.45)
    paint(head, ImageChops.multiply(ring.img, white.img), darker(iris, 0.5))
    pu = hp.mask()
    pu.circle(ex + gx, ey + gy, 0.95, 255)
    paint(head, ImageChops.multiply(pu.img, white.img), (12, 10, 10))
    if down:
        # Heavy upper lid: the eye is mostly covered when looking down.
        lid = hp.mask()
        lid.rect((ex - 5, ey - 3, ex + 5, ey + 0.4), 255)
        paint(head, ImageChops.multiply(lid.img, white.img), darker(skin, 0.88))
        hp.arc((ex - 4.4, ey - 2.0, ex + 4.4, ey + 2.8), 200, 340, lash, 0.7)
        hp.line([(ex - 4.3, ey + 0.4), (ex, ey + 0.9), (ex + 4.3, ey + 0.4)],
                lash, 0.55)
    else:
        hp.circle(ex + gx - 0.7, ey + gy - 0.7, 0.5, (255, 255, 255))
        hp.arc((ex - 4.4, ey - 2.5, ex + 4.4, ey + 2.5), 190, 350, lash, 0.75)
        # lid crease
        hp.arc((ex - 4.4, ey - 4.0, ex + 4.4, ey + 1.6), 205, 335,
               darker(skin, 0.78), 0.35)
    # brow
    bc = darker(who["hair"], 0.75) if who.get("brow") is None else who["brow"]
    inner = ex - 4.6 * side
    outer = ex + 4.8 * side
    if who.get("sad"):
        pts = [(inner, ey - 5.6), (ex, ey - 5.3), (outer, ey - 3.8)]
    else:
        pts = [(inner, ey - 4.4), (ex + 0.5 * side, ey - 5.6), (outer, ey - 4.6)]
    hp.line(pts, bc, who.get("brow_w", 1.15))


def portrait(size, who, ss=8):
    """Head-and-shoulders portrait. who is a dict of looks: skin, hair,
    style, eyes, bg (two colours), shirt, neck, tilt, glasses, beard,
    down (looking down), sad, seed."""
    W, H = size[0] * ss, size[1] * ss
    u = H / 100.0
    ox = W / 2 - 50 * u
    rng = seeded(who["seed"])
    skin, hair = who["skin"], who["hair"]
    style = who["style"]
    down = who.get("down", False)
    drop = 3.0 if down else 0.0  # looking down moves the features lower

    bg_top, bg_bottom = who["bg"]
    img = vgradient((W, H), [(0, bg_top), (1, bg_bottom)])
    base = Pen(img, u, (ox, 0))
    glow(img, base.p(50, 40), 48 * u, lighter(bg_top, 0.5), 0.5)

    # shoulders and clothes
    shirt = who["shirt"]
    body = base.mask()
    body.poly(smooth([(6, 104), (9, 90), (20, 82), (40, 77), (50, 78),
                      (60, 77), (80, 82), (91, 90), (94, 104)]), 255)
    shade(img, body.img, shirt, light=(-0.6, -1.0), soft=0.08, gloss=0.12)
    # neck, with the shadow the jaw throws on it
    neck = base.mask()
    neck.poly([(42.5, 56), (57.5, 56), (58.5, 80), (50, 84), (41.5, 80)], 255)
    shade(img, neck.img, skin, light=(-1.0, 0.0), soft=0.2, gloss=0)
    jaw = base.mask()
    jaw.ellipse((40, 55, 60, 71), 255)
    jaw.img = ImageChops.multiply(
        jaw.img.filter(ImageFilter.GaussianBlur(3 * u)), neck.img)
    paint(img, jaw.img, darker(skin, 0.7), 0.8)
    neckline = who.get("neckline", "v")
    if neckline == "crew":
        base.poly(smooth([(38, 79), (50, 83), (62, 79), (62, 84), (50, 88),
                          (38, 84)]), darker(shirt, 0.8))
    elif neckline == "collar":
        base.poly([(41, 76), (50, 86), (45, 90), (38, 80)], (240, 240, 236))
        base.poly([(59, 76), (50, 86), (55, 90), (62, 80)], (226, 226, 222))
    elif neckline == "hood":
        base.poly(smooth([(28, 86), (36, 76), (50, 86), (64, 76), (72, 86),
                          (50, 96)]), darker(shirt, 0.8))
        base.line([(46, 88), (45, 100)], (235, 235, 235), 0.8)
        base.line([(54, 88), (55, 100)], (235, 235, 235), 0.8)
    else:  # v-neck
        base.poly([(42, 78), (58, 78), (50, 90)], darker(shirt, 0.75))
        base.poly([(43.5, 78), (56.5, 78), (50, 87.5)], mix(skin, (0, 0, 0), 0.12))

    # everything above the neck goes on its own layer so it can be tilted
    head = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    hp = Pen(head, u, (ox, 0))
    hx0, hy0, hx1, hy1 = 29, 16, 71, 71
    crown = (50, 14)

    # hair that hangs behind the head
    back = hp.mask()
    if style == "long":
        back.poly(smooth([(26, 30), (50, 9), (74, 30), (76, 60), (76, 82),
                          (68, 86), (58, 80), (42, 80), (32, 86), (24, 82),
                          (24, 60)]), 255)
    elif style == "wavy":
        back.poly(smooth([(26, 30), (50, 9), (74, 30), (77, 52), (74, 70),
                          (50, 72), (26, 70), (23, 52)]), 255)
        for k in range(7):  # curls gathered at the ends
            back.circle(23 + k * 9, 72 + (k % 2) * 3 - abs(k - 3) * 1.5, 6, 255)
    elif style == "bob":
        back.poly(smooth([(25, 32), (50, 9), (75, 32), (77, 60), (72, 68),
                          (50, 66), (28, 68), (23, 60)]), 255)
    elif style == "curly":
        back.ellipse((22, 6, 78, 58), 255)
        for a in range(0, 360, 30):
            back.circle(50 + 27 * math.cos(math.radians(a)),
                        31 + 24 * math.sin(math.radians(a)), 6.5, 255)
    elif style != "bald":
        back.ellipse((hx0 - 1.5, hy0 - 3.5 + drop, hx1 + 1.5, 58 + drop), 255)
    if style == "bun":
        back.circle(50, 10 + drop, 8, 255)
    if back.img.getbbox():
        shade(head, back.img, hair, light=(-0.7, -1.0), soft=0.1,
              gloss=0.05 if down else 0.2)
        hair_strands(head, back.img, hp, crown, hair, rng, count=160)

    # ears
    for x0, x1 in ((26.2, 32.5), (67.5, 73.8)):
        e = hp.mask()
        e.ellipse((x0, 40 + drop, x1, 54 + drop), 255)
        shade(head, e.img, darker(skin, 0.95), light=(0, -1), soft=0.2, gloss=0)
        cx = (x0 + x1) / 2
        hp.arc((cx - 1.6, 43 + drop, cx + 1.6, 51 + drop),
               100 if x0 < 50 else -80, 260 if x0 < 50 else 80,
               darker(skin, 0.7), 0.5)

    # the head itself
    face = hp.mask()
    face.poly(smooth([(50, hy0), (64, 19), (70.5, 33), (70.5, 49), (66, 61),
                      (57.5, 69.5), (50, hy1), (42.5, 69.5), (34, 61),
                      (29.5, 49), (29.5, 33), (36, 19)]), 255)
    shade(head, face.img, skin, light=(-0.8, -0.7), soft=0.1, gloss=0.3)
    # cheeks
    for cx in (38.5, 61.5):
        c = hp.mask()
        c.ellipse((cx - 5, 52 + drop, cx + 5, 58.5 + drop), 255)
        paint(head, c.img.filter(ImageFilter.GaussianBlur(2.2 * u)),
              mix(skin, (220, 80, 80), 0.5), 0.22)
    for _ in range(who.get("freckles", 0)):
        fx = rng.uniform(37, 63)
        fy = rng.uniform(49, 56) + drop
        if abs(fx - 50) > 3:
            hp.circle(fx, fy, 0.35, darker(skin, 0.78))

    # eyes and brows
    ey = 44 + drop
    draw_eye(hp, head, 40.5, ey, who, -1)
    draw_eye(hp, head, 59.5, ey, who, 1)

    # nose: a shadow down one side and a soft tip
    ny = 56 + drop
    n = hp.mask()
    n.line([(51.6, 46 + drop), (52.6, 52 + drop), (53.4, ny - 0.6)], 255, 1.6)
    paint(head, n.img.filter(ImageFilter.GaussianBlur(0.9 * u)),
          darker(skin, 0.72), 0.55)
    t = hp.mask()
    t.ellipse((47.2, ny - 3.3, 52.8, ny + 0.6), 255)
    paint(head, t.img.filter(ImageFilter.GaussianBlur(0.8 * u)),
          lighter(skin, 0.25), 0.5)
    for sx in (-1, 1):
        hp.ellipse((50 + sx * 2.4 - 1.1, ny - 0.2, 50 + sx * 2.4 + 1.1,
                    ny + 1.0), darker(skin, 0.55))
    hp.arc((46, ny - 2.5, 54, ny + 1.3), 20, 160, darker(skin, 0.72), 0.45)

    # mouth
    my = 63 + drop * 0.9
    lip = mix(skin, who.get("lips", (176, 70, 72)), 0.55)
    if who.get("sad"):
        hp.poly(smooth([(44.5, my + 1.2), (50, my - 0.6), (55.5, my + 1.2),
                        (50, my + 0.4)]), darker(lip, 0.9))
        hp.ellipse((46.5, my + 0.6, 53.5, my + 2.6), lip)
        hp.arc((44, my - 1, 56, my + 4), 200, 340, darker(lip, 0.55), 0.6)
    else:
        hp.poly(smooth([(43.5, my), (47, my - 1.4), (50, my - 0.9), (53, my - 1.4),
                        (56.5, my), (50, my + 0.6)]), darker(lip, 0.88))
        hp.ellipse((45.5, my - 0.2, 54.5, my + 3.2), lip)
        hp.ellipse((48, my + 0.7, 51.8, my + 1.8), lighter(lip, 0.3))
        smile = who.get("smile", 0.5)
        hp.arc((43, my - 2 - smile * 2, 57, my + 0.6 + smile * 1.2), 15, 165,
               darker(lip, 0.5), 0.6)

    # beard
    beard = who.get("beard")
    if beard:
        b = hp.mask()
        if beard in ("full", "stubble"):
            b.poly(smooth([(30, 48), (34, 58), (42, 60.5), (50, 59.5 + drop),
                           (58, 60.5), (66, 58), (70, 48), (69, 58), (64, 66),
                           (56, 72.5), (50, 73.5), (44, 72.5), (36, 66),
                           (31, 58)]), 255)
        if beard in ("goatee", "full", "stubble"):
            b.ellipse((44, my + 1.5, 56, 74), 255)
        b.poly(smooth([(43, my - 0.3), (50, my - 3.0), (57, my - 0.3),
                       (50, my - 1.2)]), 255)
        b.img = ImageChops.multiply(b.img, face.img)
        mouth = hp.mask()
        mouth.ellipse((45.8, my - 0.4, 54.2, my + 3.0), 255)
        b.img = ImageChops.subtract(b.img, mouth.img)
        if beard == "stubble":
            paint(head, b.img.filter(ImageFilter.GaussianBlur(0.6 * u)),
                  darker(hair, 0.6), 0.45)
        else:
            shade(head, b.img, hair, light=(-0.5, -1), soft=0.12, gloss=0.15)
            hair_strands(head, b.img, hp, (50, 40), hair, rng, count=90,
                         length=4.0)

    # hair over the forehead
    front = hp.mask()
    big = (hx0 - 1.8, hy0 - 2.2, hx1 + 1.8, 66 + drop)
    d = drop
    cut = None
    if style == "short":
        cut = [(27, 46), (29.5, 34 + d), (36, 28 + d), (44, 27 + d), (52, 28.5 + d),
               (61, 27 + d), (68, 31 + d), (71, 46)]
    elif style == "parted":
        cut = [(27, 45), (29, 33 + d), (35, 31 + d), (44, 29.5 + d), (54, 23 + d),
               (62, 28 + d), (70, 35 + d), (73, 45)]
    elif style == "fringe" or style == "bob":
        cut = [(27, 52), (29, 38 + d), (36, 36.5 + d), (44, 37.5 + d), (52, 36.5 + d),
               (60, 37.5 + d), (68, 36.5 + d), (71, 52)]
    elif style in ("long", "wavy"):
        cut = [(28, 56), (30.5, 34 + d), (40, 26 + d), (49, 24 + d), (50, 26 + d),
               (51, 24 + d), (60, 26 + d), (69.5, 34 + d), (72, 56)]
    elif style == "bun":
        cut = [(28, 44), (31, 31 + d), (40, 25.5 + d), (50, 24.5 + d), (60, 25.5 + d),
               (69, 31 + d), (72, 44)]
    elif style == "spiky":
        cut = [(28, 42), (30, 30 + d), (40, 28 + d), (50, 29 + d), (60, 28 + d),
               (70, 30 + d), (72, 42)]
    elif style == "crew":
        cut = [(28.5, 40), (31, 30 + d), (40, 26.5 + d), (50, 26 + d), (60, 26.5 + d),
               (69, 30 + d), (71.5, 40)]
    elif style == "curly":
        cut = [(27, 46), (30, 32 + d), (38, 29 + d), (46, 30 + d), (54, 29 + d),
               (62, 30 + d), (70, 32 + d), (73, 46)]
    if cut:
        region = hp.mask()
        region.poly(smooth(cut, closed=False, steps=6) + [(100, 46), (100, -10),
                                                           (0, -10), (0, 46)], 255)
        front.ellipse(big, 255)
        front.img = ImageChops.multiply(front.img, region.img)
    if style in ("long", "wavy"):
        for sx in (-1, 1):  # locks framing the face
            front.poly(smooth([(50 + sx * 20, 30), (50 + sx * 18.5, 40),
                               (50 + sx * 19.5, 56), (50 + sx * 17.5, 70),
                               (50 + sx * 23, 76), (50 + sx * 24.5, 56),
                               (50 + sx * 24, 36)]), 255)
    if style == "bob":
        for sx in (-1, 1):
            front.poly(smooth([(50 + sx * 20.5, 34), (50 + sx * 19.5, 50),
                               (50 + sx * 19.5, 64), (50 + sx * 25, 66),
                               (50 + sx * 25, 40)]), 255)
    if style == "spiky":
        for i in range(9):
            x = 31 + i * 4.7
            front.poly([(x - 3.5, 24 + d), (x + rng.uniform(-2, 2), 9 + d
                                            + abs(i - 4) * 1.6), (x + 3.5, 24 + d)],
                       255)
    if style == "curly":
        for a in range(190, 352, 14):
            front.circle(50 + 22 * math.cos(math.radians(a)),
                         37 + d + 21 * math.sin(math.radians(a)), 4.8, 255)
    if style == "bald":
        for sx in (-1, 1):  # a fringe of hair around the back of the head
            front.poly(smooth([(50 + sx * 21.5, 33), (50 + sx * 20.5, 40),
                               (50 + sx * 20.3, 48), (50 + sx * 22.5, 50),
                               (50 + sx * 22.2, 38)]), 255)
        front.img = ImageChops.multiply(front.img, face.img.point(lambda v: 255))
    if front.img.getbbox():
        shade(head, front.img, hair, light=(-0.7, -1.0), soft=0.1, gloss=0.3)
        hair_strands(head, front.img, hp, crown, hair, rng, count=200)
    if style == "bald":
        top = hp.mask()
        top.ellipse((38, 17, 54, 28), 255)
        paint(head, top.img.filter(ImageFilter.GaussianBlur(2 * u)),
              lighter(skin, 0.5), 0.35)

    # glasses sit on top of everything on the face
    if who.get("glasses"):
        gc = who["glasses"]
        for ex in (40.5, 59.5):
            lens = hp.mask()
            lens.ellipse((ex - 6.2, ey - 4.6, ex + 6.2, ey + 4.4), 255)
            paint(head, lens.img, (235, 245, 255), 0.12)
            hp.ellipse((ex - 6.2, ey - 4.6, ex + 6.2, ey + 4.4), None, gc, 0.9)
        hp.arc((47, ey - 3, 53, ey + 1), 200, 340, gc, 0.9)
        hp.line([(34.3, ey - 1), (29.5, ey - 1.5)], gc, 0.9)
        hp.line([(65.7, ey - 1), (70.5, ey - 1.5)], gc, 0.9)

    tilt = who.get("tilt", 0.0)
    if tilt:
        head = head.rotate(tilt, resample=Image.BICUBIC,
                           center=hp.p(50, 72))
    img.paste(head.convert("RGB"), (0, 0), head.getchannel("A"))
    return img.resize(size, Image.LANCZOS)


def profile(size, ss=3):
    """A face in profile looking to the left."""
    W, H = size[0] * ss, size[1] * ss
    u = H / 100.0
    ox = W / 2 - 50 * u
    rng = seeded("profile")
    skin = (226, 178, 140)
    hair = (62, 40, 26)
    img = vgradient((W, H), [(0, (204, 219, 228)), (1, (120, 146, 168))])
    p = Pen(img, u, (ox, 0))
    glow(img, p.p(40, 38), 55 * u, (236, 240, 236), 0.6)

    # coat and shoulder, turned sideways
    coat = p.mask()
    coat.poly(smooth([(24, 104), (26, 92), (36, 84), (48, 81), (62, 80),
                      (78, 84), (90, 94), (94, 104)]), 255)
    shade(img, coat.img, (58, 82, 120), light=(-1, -0.6), soft=0.1, gloss=0.15)
    p.line([(46, 82), (52, 90), (54, 104)], (40, 58, 88), 0.8)
    neck = p.mask()
    neck.poly([(44, 62), (63, 60), (66, 84), (49, 87), (44, 80)], 255)
    shade(img, neck.img, skin, light=(-1, 0), soft=0.18, gloss=0)
    under = p.mask()
    under.ellipse((36, 56, 62, 74), 255)
    paint(img, ImageChops.multiply(under.img.filter(
        ImageFilter.GaussianBlur(3 * u)), neck.img), darker(skin, 0.65), 0.8)
    # collar
    p.poly(smooth([(43, 84), (50, 80), (66, 79), (68, 86), (50, 90)]),
           (66, 92, 132))

    outline = [
        (56, 13), (46, 15.5), (38.5, 21), (35, 28), (34, 34), (33.2, 38.5),
        (34.8, 41.5), (32.5, 45.5), (29.5, 50), (26.5, 54), (27.5, 55.8),
        (31, 56.8), (31.4, 58.8), (30, 60.4), (31.6, 62), (32.6, 63.4),
        (31.2, 65.3), (32, 67.5), (34.4, 68.9), (33.8, 72), (35, 76),
        (40, 77.8), (47, 76.5), (54, 71), (60, 66), (66, 62), (73, 56),
        (75, 44), (74, 30), (69, 19)]
    face = p.mask()
    face.poly(smooth(outline, steps=10), 255)
    shade(img, face.img, skin, light=(-1, -0.6), soft=0.07, gloss=0.25)
    cheek = p.mask()
    cheek.ellipse((38, 52, 50, 60), 255)
    paint(img, cheek.img.filter(ImageFilter.GaussianBlur(2.5 * u)),
          (214, 120, 110), 0.25)
    # jaw line shadow
    j = p.mask()
    j.line([(40, 77), (50, 74), (58, 68), (63, 60)], 255, 2.0)
    paint(img, ImageChops.multiply(j.img.filter(ImageFilter.GaussianBlur(1.5 * u)),
                                   face.img), darker(skin, 0.7), 0.5)

    # eye: seen from the side it is a small wedge with the iris at the front
    eye = p.mask()
    eye.poly(smooth([(36.2, 43.2), (38.8, 41.4), (41.4, 42.2), (39.2, 44.8)]),
             255)
    paint(img, eye.img, (244, 240, 234))
    iris = p.mask()
    iris.ellipse((35.8, 41.2, 38.8, 45.0), 255)
    paint(img, ImageChops.multiply(iris.img, eye.img), (70, 92, 60))
    pup = p.mask()
    pup.ellipse((35.8, 42.2, 37.4, 44.2), 255)
    paint(img, ImageChops.multiply(pup.img, eye.img), (14, 12, 12))
    p.line([(35.6, 42.9), (38.6, 41.1), (41.8, 42.1)], (50, 34, 28), 0.6)
    p.line([(37.5, 39.6), (40, 39.2), (42.2, 40.0)], darker(skin, 0.82), 0.35)
    p.line([(36.5, 45.0), (39.0, 45.1)], darker(skin, 0.8), 0.3)
    p.line([(34.2, 37.6), (37.5, 36.4), (42.5, 36.8)], darker(hair, 0.8), 1.1)
    # nostril and mouth
    p.poly(smooth([(30.2, 54.6), (32.2, 53.6), (33.2, 55.2), (31.4, 55.9)]),
           darker(skin, 0.6))
    p.arc((30.5, 50.5, 36.5, 56.8), 300, 80, darker(skin, 0.75), 0.4)
    lip = mix(skin, (176, 70, 72), 0.5)
    p.poly(smooth([(30.4, 60.4), (31.6, 59.6), (34.6, 61.4), (33.6, 62.2),
                   (31.2, 62)]), lip)
    p.poly(smooth([(31.4, 62.3), (33.8, 62.4), (32.8, 64.8), (31.4, 65.1)]),
           lighter(lip, 0.1))
    p.line([(31.4, 62.1), (34.9, 62.4)], darker(lip, 0.5), 0.45)
    p.line([(32.8, 66.4), (34.6, 67.6)], darker(skin, 0.78), 0.4)

    # ear
    ear = p.mask()
    ear.poly(smooth([(59.5, 42), (63, 39.5), (66, 41), (66.5, 47), (64.5, 53),
                     (61.5, 55.5), (59.6, 53)]), 255)
    shade(img, ear.img, darker(skin, 0.96), light=(-1, -0.5), soft=0.15, gloss=0)
    p.arc((59.8, 41.5, 65.2, 53), 280, 90, darker(skin, 0.62), 0.55)
    p.arc((60.8, 44, 63.6, 50), 250, 100, darker(skin, 0.72), 0.4)

    # hair: covers the crown and the back, leaves the ear and face free
    hm = p.mask()
    hm.poly(smooth([(37, 26), (40, 19), (48, 13.5), (57, 11.5), (67, 14),
                    (75, 21), (78.5, 32), (78.5, 46), (76.5, 57), (71, 63.5),
                    (66.5, 62), (68.5, 54), (67.5, 44), (64.5, 38.5),
                    (58, 38.5), (55.5, 31), (49, 27), (42, 28.5)]), 255)
    shade(img, hm.img, hair, light=(-1, -1), soft=0.09, gloss=0.35)
    hair_strands(img, hm.img, p, (46, 20), hair, rng, count=320, length=10,
                 width=0.4)
    # sideburn
    p.poly(smooth([(57, 38.5), (59.8, 38.8), (59.4, 46), (58, 46.5)]),
           darker(hair, 0.9))
    return img.resize(size, Image.LANCZOS)


# ---------------------------------------------------------------- people in scenes

def figure(pen, x, y, h, look, pose="stand", view="front", fore=1.0,
           facing=0.0, legs=True):
    """A small full-length person. (x, y) is where the feet meet the ground,
    or the seat when sitting; h is the standing height. fore < 1 squashes
    everything below the head, as when seen from above."""
    skin = look["skin"]
    hair = look["hair"]
    top = look["top"]
    bottom = look["bottom"]
    shoes = look.get("shoes", (40, 34, 30))
    style = look.get("style", "short")
    if pose == "sit":
        y0 = y - h * (0.14 + 0.36 * fore)
    else:
        y0 = y - h * (0.14 + 0.86 * fore)

    def Y(f):
        return y0 + h * (f if f <= 0.14 else 0.14 + (f - 0.14) * fore)

    def X(f):
        return x + h * f

    hx = X(facing * 0.01)
    # long hair falls behind the shoulders
    if style == "long":
        pen.poly(smooth([(X(-0.058), Y(0.04)), (hx, Y(-0.005)), (X(0.058), Y(0.04)),
                         (X(0.066), Y(0.2)), (hx, Y(0.215)), (X(-0.066), Y(0.2))]),
                 darker(hair, 0.85))

    # legs
    if pose == "sit":
        if legs is True:
            # lower legs hang down in front of the seat; thighs come later
            foot_y = Y(0.82)
            leg = skin if look.get("skirt") else bottom
            for sx in (-1, 1):
                pen.line([(X(sx * 0.052), Y(0.58)), (X(sx * 0.058), foot_y - 0.02 * h)],
                         leg, 0.058 * h)
                pen.ellipse((X(sx * 0.058 - 0.036), foot_y - 0.03 * h,
                             X(sx * 0.058 + 0.036), foot_y + 0.008 * h), shoes)
    else:
        stride = 0.03 if pose == "walk" else 0.0
        for sx in (-1, 1):
            lift = stride if sx == (1 if facing >= 0 else -1) else 0.0
            foot = (X(sx * 0.05), Y(0.97 - lift))
            knee = (X(sx * 0.048 + lift * 0.3 * sx), Y(0.73 - lift * 0.5))
            leg = skin if look.get("skirt") else bottom
            w = 0.05 if look.get("skirt") else 0.072
            pen.line([(X(sx * 0.045), Y(0.5)), knee, foot], leg, w * h)
            if not look.get("skirt"):
                pen.line([(X(sx * 0.045 + 0.012), Y(0.52)),
                          (knee[0] + 0.012 * h * sx, knee[1]),
                          (foot[0] + 0.01 * h * sx, foot[1] - 0.03 * h)],
                         darker(bottom, 0.8), 0.02 * h)
            pen.ellipse((foot[0] - 0.04 * h, foot[1] - 0.018 * h,
                         foot[0] + 0.04 * h, foot[1] + 0.028 * h * fore), shoes)

    # torso
    torso = [(X(-0.03), Y(0.145)), (X(-0.105), Y(0.17)), (X(-0.118), Y(0.21)),
             (X(-0.1), Y(0.32)), (X(-0.088), Y(0.52)), (X(0.088), Y(0.52)),
             (X(0.1), Y(0.32)), (X(0.118), Y(0.21)), (X(0.105), Y(0.17)),
             (X(0.03), Y(0.145))]
    if look.get("skirt") and pose != "sit":
        pen.poly([(X(-0.09), Y(0.46)), (X(0.09), Y(0.46)), (X(0.13), Y(0.7)),
                  (X(-0.13), Y(0.7))], bottom)
        pen.poly([(X(0.02), Y(0.47)), (X(0.09), Y(0.46)), (X(0.13), Y(0.7)),
                  (X(0.05), Y(0.7))], darker(bottom, 0.82))
    pen.poly(smooth(torso, steps=4), top)
    pen.poly([(X(0.035), Y(0.2)), (X(0.1), Y(0.19)), (X(0.1), Y(0.32)),
              (X(0.088), Y(0.52)), (X(0.045), Y(0.52))], darker(top, 0.84))
    if look.get("belt"):
        pen.rect((X(-0.09), Y(0.49), X(0.09), Y(0.515)), look["belt"])
    if view == "above":
        # from above the tops of the shoulders catch the light
        pen.ellipse((X(-0.118), Y(0.15), X(0.118), Y(0.25)), lighter(top, 0.18))
    if pose == "sit" and legs == "crossed":
        # sitting cross-legged: a wide lap with the feet tucked in front
        pen.ellipse((X(-0.2), Y(0.45), X(0.2), Y(0.6)), darker(bottom, 0.85))
        pen.ellipse((X(-0.19), Y(0.45), X(0.19), Y(0.57)), bottom)
        for sx in (-1, 1):  # bare feet tucked under the opposite knee
            pen.ellipse((X(sx * 0.06 - 0.045), Y(0.54), X(sx * 0.06 + 0.045),
                         Y(0.59)), darker(skin, 0.92))
    if pose == "sit" and legs is True:
        # thighs pointing at the viewer: a short, wide lap ending in knees
        lap = bottom
        pen.poly([(X(-0.092), Y(0.47)), (X(0.092), Y(0.47)), (X(0.118), Y(0.6)),
                  (X(-0.118), Y(0.6))], lap)
        for sx in (-1, 1):  # knees, nearest the viewer, catch the light
            pen.ellipse((X(sx * 0.06 - 0.055), Y(0.55), X(sx * 0.06 + 0.055),
                         Y(0.62)), lighter(lap, 0.12))
        pen.line([(X(0), Y(0.5)), (X(0), Y(0.61))], darker(lap, 0.6), 0.012 * h)

    # arms: sleeve, then hand
    swing = 0.04 if pose == "walk" else 0.0
    arms = look.get("arms", (0, 0))
    for sx in (-1, 1):
        lean = arms[0] if sx < 0 else arms[1]
        sh = (X(sx * 0.105), Y(0.2))
        if pose == "sit" and legs == "crossed":
            el = (X(sx * 0.14), Y(0.35))   # hands on the knees
            wr = (X(sx * 0.15), Y(0.49))
        elif pose == "sit":
            # leaning back a little, hands resting on the seat
            el = (X(sx * 0.14), Y(0.34))
            wr = (X(sx * 0.165), Y(0.5))
        else:
            s = swing * sx
            el = (X(sx * 0.13 + s * 0.3 + lean * 0.3), Y(0.34 - abs(s) * 0.3))
            wr = (X(sx * 0.125 + s + lean), Y(0.48 - abs(s) - abs(lean) * 0.3))
        pen.line([sh, el, wr], top if sx < 0 else darker(top, 0.9), 0.055 * h)
        pen.circle(wr[0], wr[1] + 0.012 * h, 0.027 * h, skin)

    # neck and head
    pen.rect((hx - 0.022 * h, Y(0.1), hx + 0.022 * h, Y(0.155)),
             darker(skin, 0.85))
    hr, hv = 0.05 * h, 0.064 * h
    hy = y0 + 0.068 * h
    if style == "bun":
        pen.circle(hx, hy - hv * 1.05, hr * 0.55, hair)
    pen.ellipse((hx - hr, hy - hv, hx + hr, hy + hv), skin)
    pen.ellipse((hx + hr * 0.1, hy - hv * 0.85, hx + hr, hy + hv * 0.9),
                darker(skin, 0.9))
    pen.ellipse((hx - hr * 0.95, hy - hv * 0.9, hx + hr * 0.55, hy + hv * 0.9),
                skin)
    above = view == "above"
    if view == "back":
        pen.ellipse((hx - hr * 1.06, hy - hv * 1.08, hx + hr * 1.06,
                     hy + hv * 0.9), hair)
    else:
        # seen from above, more of the crown shows and the face drops lower
        pen.chord((hx - hr * 1.08, hy - hv * 1.12, hx + hr * 1.08,
                   hy + hv * (1.0 if above else 0.6 if style != "bald" else -0.2)),
                  180 if style != "bald" else 200,
                  360 if style != "bald" else 340,
                  hair if style != "bald" else skin)
        if style == "long":
            for sx in (-1, 1):
                pen.poly([(hx + sx * hr * 1.06, hy - hv * 0.3),
                          (hx + sx * hr * 0.7, hy - hv * 0.4),
                          (hx + sx * hr * 0.8, hy + hv * 1.2),
                          (hx + sx * hr * 1.2, hy + hv * 1.5)], hair)
        if h >= 60:
            e = hr * 0.38
            ey = hy + hv * (0.4 if above else 0.05)
            for sx in (-1, 1):
                pen.circle(hx + sx * e + facing * hr * 0.2, ey,
                           max(0.05 * hr, 0.11 * hr), (30, 24, 22))
            my = hy + hv * (0.72 if above else 0.48)
            pen.line([(hx - hr * 0.25 + facing * hr * 0.2, my),
                      (hx + hr * 0.25 + facing * hr * 0.2, my)],
                     darker(skin, 0.6), max(hr * 0.09, 0.3))


# ---------------------------------------------------------------- scenery

def tree(pen, x, y, h, rng, greens, trunk=(92, 66, 44)):
    """Broadleaf tree: tapered trunk with a few branches and a crown built
    from clusters of leaves, dark below and lit on top."""
    tw = h * 0.07
    pen.poly([(x - tw, y), (x + tw, y), (x + tw * 0.5, y - h * 0.62),
              (x - tw * 0.5, y - h * 0.62)], trunk)
    pen.poly([(x + tw * 0.15, y), (x + tw, y), (x + tw * 0.5, y - h * 0.62),
              (x + tw * 0.1, y - h * 0.62)], darker(trunk, 0.7))
    for sx in (-1, 1):
        pen.line([(x, y - h * 0.45), (x + sx * h * 0.16, y - h * 0.66)],
                 trunk, tw * 0.5)
    cy = y - h * 0.68
    rx, ry = h * 0.3, h * 0.3
    layers = [(darker(greens[0], 0.75), 0.0, 1.0), (greens[0], -0.05, 0.9),
              (greens[1], -0.12, 0.75), (greens[2], -0.2, 0.5)]
    for colour, lift, spread in layers:
        for _ in range(int(14 * spread) + 4):
            a = rng.uniform(0, 2 * math.pi)
            dist = rng.uniform(0, 0.8) * spread
            bx = x + math.cos(a) * rx * dist - lift * rx * 0.6
            by = cy + math.sin(a) * ry * dist * 0.85 + lift * ry
            r = h * rng.uniform(0.08, 0.14) * (0.6 + spread * 0.4)
            pen.circle(bx, by, r, colour)


def pine_band(pen, y, x0, x1, rng, colour, height):
    """A far line of trees along the horizon."""
    x = x0
    while x < x1:
        hh = height * rng.uniform(0.6, 1.2)
        w = hh * rng.uniform(0.45, 0.7)
        pen.ellipse((x - w / 2, y - hh, x + w / 2, y + hh * 0.2), colour)
        x += w * rng.uniform(0.35, 0.6)


def meadow(size=(50, 50), ss=8):
    img = vgradient((size[0] * ss, size[1] * ss),
                    [(0, (116, 170, 228)), (0.45, (200, 226, 240)),
                     (0.46, (120, 176, 70)), (1, (78, 140, 44))])
    p = Pen(img, ss)
    rng = seeded("meadow")
    glow(img, p.p(42, 5), 24 * ss, (255, 248, 200), 0.9)
    p.circle(42, 5, 3.2, (255, 253, 226))
    pine_band(p, 23, -4, 56, rng, (60, 104, 64), 6)
    for tx, th in ((7, 16), (15, 13), (35, 14), (46, 17)):
        tree(p, tx, 23.5, th, rng, [(56, 112, 46), (84, 148, 56), (132, 186, 78)])
    # meadow: lighter band where the sun falls, flowers and grass blades
    sun = p.mask()
    sun.ellipse((5, 26, 60, 46), 255)
    paint(img, sun.img.filter(ImageFilter.GaussianBlur(5 * ss)),
          (214, 226, 96), 0.45)
    for _ in range(260):
        gx, gy = rng.uniform(0, 50), rng.uniform(24, 50)
        p.line([(gx, gy), (gx + rng.uniform(-0.4, 0.4), gy - rng.uniform(0.6, 1.6))],
               mix((60, 120, 40), (170, 210, 90), rng.random()), 0.18)
    for _ in range(70):
        gx, gy = rng.uniform(0, 50), rng.uniform(25, 50)
        col = rng.choice([(255, 255, 255), (250, 220, 60), (230, 110, 160)])
        p.circle(gx, gy, 0.25 + (gy - 25) * 0.012, col)
    soft_shadow(img, p, (23, 44, 33, 46.5), 0.5, 0.25)
    figure(p, 24, 45.5, 33, {"skin": (232, 184, 146), "hair": (120, 74, 34),
                              "top": (216, 52, 48), "bottom": (46, 70, 130),
                              "shoes": (60, 40, 30), "style": "short",
                              "belt": (60, 40, 30)})
    return img.resize(size, Image.LANCZOS)


def woodland(size=(950, 525), ss=2):
    W, H = size
    img = vgradient((W * ss, H * ss),
                    [(0, (214, 230, 222)), (0.45, (236, 238, 214)),
                     (0.5, (112, 134, 84)), (1, (64, 92, 42))])
    p = Pen(img, ss)
    rng = seeded("woodland")
    glow(img, p.p(480, 180), 260 * ss, (255, 250, 220), 0.8)
    pine_band(p, 262, -20, W + 20, rng, (150, 176, 150), 70)
    pine_band(p, 268, -20, W + 20, rng, (112, 146, 112), 50)
    # forest floor
    p.rect((0, 262, W, H), (96, 122, 62))
    floor_g = vgradient(img.size, [(0, (110, 132, 70)), (0.5, (110, 132, 70)),
                                   (1, (52, 80, 36))])
    fm = p.mask()
    fm.rect((0, 262, W, H), 255)
    img.paste(floor_g, (0, 0), fm.img)
    # the path, narrowing towards a far bend
    left = smooth([(170, 525), (300, 430), (405, 340), (458, 290), (472, 263)],
                  closed=False)
    right = smooth([(810, 525), (660, 430), (565, 340), (512, 290), (492, 263)],
                   closed=False)
    path = p.mask()
    path.poly(left + right[::-1], 255)
    pg = vgradient(img.size, [(0, (214, 196, 160)), (0.5, (206, 186, 146)),
                              (1, (168, 136, 96))])
    img.paste(pg, (0, 0), path.img)
    for _ in range(900):
        t = rng.random() ** 0.6
        yy = 263 + t * 262
        half = 12 + t * 330
        xx = 482 + rng.uniform(-half, half) * (0.85 if t > 0.5 else 0.9)
        r = 0.6 + t * 2.4
        p.ellipse((xx - r * 1.6, yy - r * 0.6, xx + r * 1.6, yy + r * 0.6),
                  mix((150, 122, 88), (226, 212, 180), rng.random()))
    # grass along the edges
    for edge in (left, right):
        for (x0, y0) in edge[:-1]:
            for _ in range(5):
                t = (y0 - 262) / 263
                gx = x0 + rng.uniform(-14, 14) * t
                gl = 4 + t * 14
                p.line([(gx, y0), (gx + rng.uniform(-3, 3), y0 - gl)],
                       mix((60, 100, 40), (140, 170, 80), rng.random()),
                       0.8 + t)
    # trees, far ones first
    trees = []
    for i in range(7):
        t = i / 6
        yy = 268 + t ** 1.6 * 200
        trees.append((yy, 380 - t * 360 - rng.uniform(0, 30)))
        trees.append((yy + rng.uniform(-5, 5), 580 + t * 360 + rng.uniform(0, 30)))
    for yy, xx in sorted(trees):
        th = 90 + (yy - 262) * 1.7
        tree(p, xx, yy, th, rng, [(52, 98, 44), (78, 132, 52), (130, 170, 70)],
             trunk=(84, 64, 44))
    # big trunks framing the picture, their crowns forming a canopy
    for xx, wdt in ((40, 46), (905, 52)):
        p.poly([(xx - wdt, 525), (xx + wdt, 525), (xx + wdt * 0.6, 0),
                (xx - wdt * 0.6, 0)], (74, 56, 40))
        p.poly([(xx + wdt * 0.2, 525), (xx + wdt, 525), (xx + wdt * 0.6, 0),
                (xx + wdt * 0.1, 0)], (52, 40, 30))
        for _ in range(40):  # bark
            by = rng.uniform(0, 520)
            p.line([(xx - wdt * 0.5 + rng.uniform(0, wdt), by),
                    (xx - wdt * 0.5 + rng.uniform(0, wdt), by + rng.uniform(10, 30))],
                   (60, 46, 34), 1.5)
    for _ in range(90):
        side = rng.choice((0, 1))
        cx = rng.uniform(-40, 330) if side == 0 else rng.uniform(620, 990)
        cy = rng.uniform(-40, 110)
        r = rng.uniform(30, 60)
        p.circle(cx, cy, r, mix((38, 74, 34), (110, 150, 60), rng.random()))
    # shafts of sunlight through the canopy
    shafts = p.mask()
    for sx, w in ((330, 40), (430, 26), (560, 50)):
        shafts.poly([(sx, 0), (sx + w, 0), (sx + w + 160, 525), (sx + 160, 525)], 255)
    paint(img, shafts.img.filter(ImageFilter.GaussianBlur(20 * ss)),
          (255, 246, 200), 0.28)
    # dappled light on the ground
    dapple = p.mask()
    for _ in range(70):
        dx, dy = rng.uniform(100, 850), rng.uniform(300, 520)
        r = rng.uniform(6, 18)
        dapple.ellipse((dx - r * 1.8, dy - r * 0.5, dx + r * 1.8, dy + r * 0.5), 255)
    paint(img, dapple.img.filter(ImageFilter.GaussianBlur(3 * ss)),
          (255, 240, 180), 0.3)

    people = [
        (395, {"skin": (236, 190, 156), "hair": (112, 66, 30), "style": "long",
               "top": (176, 44, 44), "bottom": (46, 62, 110)}, -0.5),
        (478, {"skin": (150, 100, 70), "hair": (24, 18, 16), "style": "short",
               "top": (58, 110, 70), "bottom": (110, 84, 60)}, 0.0),
        (560, {"skin": (244, 206, 176), "hair": (212, 170, 90), "style": "bun",
               "top": (232, 188, 52), "bottom": (60, 56, 70), "skirt": True}, 0.5),
    ]
    for xx, _, _ in people:
        soft_shadow(img, p, (xx - 40, 434, xx + 52, 450), 0.5, 0.3)
    for xx, look, facing in people:
        figure(p, xx, 442, 236, look, pose="walk", facing=facing)
    return img.resize(size, Image.LANCZOS)


def bricks(pen, box, rng, course=20.0, length=56.0, mortar=3.0,
           base=(152, 66, 46)):
    x0, y0, x1, y1 = box
    pen.rect(box, (196, 188, 174))
    row = 0
    y = y0
    while y < y1:
        off = (length / 2) * (row % 2)
        x = x0 - off
        while x < x1:
            c = mix(base, rng.choice([(120, 48, 36), (176, 88, 60), (140, 70, 56)]),
                    rng.uniform(0, 0.6))
            bx0, by0 = x + mortar / 2, y + mortar / 2
            bx1, by1 = x + length - mortar / 2, y + course - mortar / 2
            pen.rect((bx0, by0, bx1, by1), c)
            pen.rect((bx0, by1 - 3, bx1, by1), darker(c, 0.85))
            for _ in range(3):
                sx, sy = rng.uniform(bx0, bx1), rng.uniform(by0, by1)
                pen.circle(sx, sy, rng.uniform(0.6, 1.4), darker(c, 0.8))
            x += length
        y += course
        row += 1


def porch(size=(950, 525), ss=2):
    W, H = size
    img = Image.new("RGB", (W * ss, H * ss))
    p = Pen(img, ss)
    rng = seeded("porch")
    bricks(p, (0, 0, W, 410), rng)
    # window: white frame, four panes with a reflection
    p.rect((84, 80, 296, 300), (240, 240, 236))
    p.rect((96, 92, 284, 288), (80, 100, 120))
    glass = vgradient(img.size, [(0, (150, 180, 205)), (1, (70, 92, 116))])
    gm = p.mask()
    gm.rect((96, 92, 284, 288), 255)
    img.paste(glass, (0, 0), gm.img)
    refl = p.mask()
    refl.poly([(110, 288), (190, 92), (230, 92), (150, 288)], 255)
    paint(img, ImageChops.multiply(refl.img, gm.img), (255, 255, 255), 0.18)
    p.rect((186, 92, 194, 288), (240, 240, 236))
    p.rect((96, 186, 284, 194), (240, 240, 236))
    p.rect((74, 300, 306, 314), (210, 204, 196))
    p.rect((74, 310, 306, 314), (170, 164, 156))
    # door with panels
    p.rect((690, 96, 846, 410), (236, 236, 232))
    p.rect((702, 108, 834, 410), (40, 86, 72))
    for px0, py0, px1, py1 in ((716, 124, 762, 240), (774, 124, 820, 240),
                               (716, 258, 762, 392), (774, 258, 820, 392)):
        p.rect((px0, py0, px1, py1), (32, 70, 58))
        p.rect((px0 + 4, py0 + 4, px1 - 4, py1 - 4), (46, 98, 82))
    p.circle(818, 262, 6, (212, 176, 80))
    p.rect((868, 170, 884, 200), (40, 40, 40))
    glow(img, p.p(876, 178), 60 * ss, (255, 230, 160), 0.35)
    p.ellipse((866, 148, 886, 176), (255, 236, 170))
    # shade under the porch roof, and where the wall meets the floor
    top = p.mask()
    top.rect((0, 0, W, 60), 255)
    paint(img, top.img.filter(ImageFilter.GaussianBlur(30 * ss)), (30, 20, 20), 0.55)
    # porch roof beam
    p.rect((0, 0, W, 22), (232, 232, 228))
    p.rect((0, 18, W, 24), (180, 180, 176))
    # floor boards
    p.rect((0, 410, W, H), (146, 146, 150))
    yy, gap = 410.0, 8.0
    while yy < H:
        p.line([(0, yy), (W, yy)], (108, 108, 114), 1.5)
        yy += gap
        gap *= 1.22
    p.rect((0, 404, W, 412), (200, 200, 196))

    people = [
        (415, {"skin": (240, 200, 168), "hair": (44, 30, 22), "style": "long",
               "top": (70, 90, 150), "bottom": (40, 40, 48), "arms": (0, 0.06)},
         0.3),
        (530, {"skin": (196, 142, 100), "hair": (30, 24, 20), "style": "short",
               "top": (214, 214, 200), "bottom": (84, 70, 58), "belt": (50, 36, 28),
               "arms": (-0.06, 0)}, -0.3),
    ]
    for xx, _, _ in people:
        soft_shadow(img, p, (xx - 70, 470, xx + 70, 500), 0.45, 0.3)
    for xx, look, facing in people:
        figure(p, xx, 488, 370, look, facing=facing)

    # white railing in front of everyone
    white, grey = (246, 246, 242), (196, 198, 204)
    for bx in range(80, 880, 40):
        p.rect((bx, 344, bx + 13, 490), white)
        p.rect((bx + 9, 344, bx + 13, 490), grey)
        sm = p.mask()
        sm.poly([(bx + 4, 490), (bx + 17, 490), (bx + 36, 525), (bx + 23, 525)], 255)
        paint(img, sm.img, (40, 40, 50), 0.25)
    p.rect((36, 326, 914, 346), white)
    p.rect((36, 342, 914, 348), grey)
    p.rect((36, 486, 914, 500), white)
    p.rect((36, 496, 914, 502), grey)
    for px in (22, 888):
        p.rect((px, 300, px + 40, 525), white)
        p.rect((px + 30, 300, px + 40, 525), grey)
        p.rect((px - 6, 290, px + 46, 304), white)
        p.rect((px - 6, 300, px + 46, 304), grey)
    return img.resize(size, Image.LANCZOS)


def roof(size=(950, 525), ss=2):
    W, H = size
    rng = seeded("roof")
    img = vgradient((W * ss, H * ss), [(0, (104, 100, 110)), (1, (80, 80, 92))])
    p = Pen(img, ss)
    # gravel
    for _ in range(9000):
        gx, gy = rng.uniform(0, W), rng.uniform(60, H)
        p.circle(gx, gy, rng.uniform(0.6, 1.6),
                 mix((60, 60, 70), (150, 146, 150), rng.random()))
    # seams of the roofing felt, converging a little with height
    for i in range(-6, 16):
        p.line([(i * 90, H), (i * 90 * 0.9 + 40, 80)], (70, 70, 80), 2)
    # beyond the parapet: the street far below, lights coming on
    street = p.mask()
    street.poly([(0, 0), (W, 0), (W, 44), (0, 84)], 255)
    sg = vgradient(img.size, [(0, (28, 30, 52)), (0.2, (48, 44, 64)), (1, (48, 44, 64))])
    img.paste(sg, (0, 0), street.img)
    for _ in range(80):
        lx = rng.uniform(0, W)
        ly = rng.uniform(2, 80 - lx * 0.042)
        p.rect((lx, ly, lx + 3, ly + 2), rng.choice([(255, 214, 130), (255, 240, 200),
                                                      (240, 160, 90)]))
    p.line([(0, 30), (W, 5)], (90, 84, 90), 3)
    # parapet wall with a lit coping stone
    p.poly([(0, 84), (W, 44), (W, 70), (0, 112)], (122, 104, 100))
    p.poly([(0, 84), (W, 44), (W, 52), (0, 92)], (200, 168, 140))
    p.poly([(0, 104), (W, 62), (W, 70), (0, 112)], (86, 76, 78))
    # skylight and an air-conditioning box, both with long evening shadows
    for (bx, by, bw, bh, bd, col) in ((120, 220, 130, 80, 30, (150, 160, 176)),
                                      (760, 170, 110, 70, 46, (170, 170, 168))):
        sm = p.mask()
        sm.poly([(bx + bw, by), (bx + bw + 140, by + 80), (bx + bw + 140, by + bh + 80),
                 (bx + bw, by + bh + bd)], 255)
        paint(img, sm.img.filter(ImageFilter.GaussianBlur(6 * ss)), (20, 20, 30), 0.5)
        p.rect((bx, by + bh, bx + bw, by + bh + bd), darker(col, 0.6))
        p.rect((bx, by, bx + bw, by + bh), col)
    p.rect((132, 230, 238, 290), (70, 96, 130))
    p.line([(132, 230), (238, 290)], (150, 170, 200), 2)
    p.line([(238, 230), (132, 290)], (150, 170, 200), 2)
    for k in range(6):
        p.line([(770, 180 + k * 10), (860, 180 + k * 10)], (120, 120, 120), 2)
    p.circle(640, 420, 16, (120, 120, 126))
    p.circle(640, 420, 10, (60, 60, 64))

    # two people close together, seen from above: short bodies, long shadows
    people = [
        (440, {"skin": (234, 192, 160), "hair": (150, 60, 34), "style": "long",
               "top": (128, 40, 56), "bottom": (40, 36, 46), "skirt": True,
               "arms": (0, 0.05)}),
        (508, {"skin": (170, 118, 84), "hair": (26, 22, 20), "style": "short",
               "top": (56, 62, 84), "bottom": (46, 46, 56), "arms": (-0.05, 0)}),
    ]
    sm = p.mask()
    for xx, _ in people:
        sm.poly([(xx - 26, 384), (xx + 26, 384), (xx + 180, 500), (xx + 130, 520)], 255)
    paint(img, sm.img.filter(ImageFilter.GaussianBlur(8 * ss)), (16, 14, 24), 0.55)
    for xx, look in people:
        figure(p, xx, 390, 300, look, view="above", fore=0.5)

    # dim evening light: warm from the far side, falling off into blue dusk
    tone = vgradient(img.size, [(0, (255, 200, 160)), (0.5, (170, 150, 190)),
                                (1, (110, 110, 160))])
    img = ImageChops.multiply(img, tone)
    glow(img, (W * ss * 0.25, 0), 500 * ss, (255, 150, 80), 0.25)
    vig = Image.new("L", img.size, 0)
    ImageDraw.Draw(vig).ellipse((-W * ss * 0.2, -H * ss * 0.3, W * ss * 1.2,
                                 H * ss * 1.3), fill=255)
    vig = ImageChops.invert(vig.filter(ImageFilter.GaussianBlur(80 * ss)))
    paint(img, vig, (8, 8, 20), 0.6)
    return img.resize(size, Image.LANCZOS)


def bedroom(size=(350, 233), ss=4):
    W, H = size
    img = vgradient((W * ss, H * ss), [(0, (230, 214, 186)), (1, (206, 186, 156))])
    p = Pen(img, ss)
    # floor boards running back towards the wall
    p.poly([(0, 150), (W, 150), (W, H), (0, H)], (150, 104, 68))
    for i in range(-8, 9):
        p.line([(175 + i * 24, 150), (175 + i * 70, H)], (124, 84, 54), 0.6)
    p.rect((0, 146, W, 151), (240, 232, 216))
    # window with curtains and a picture on the wall
    p.rect((24, 22, 112, 100), (246, 244, 238))
    sky = vgradient(img.size, [(0, (150, 190, 230)), (1, (214, 232, 244))])
    sm = p.mask()
    sm.rect((29, 27, 107, 95), 255)
    img.paste(sky, (0, 0), sm.img)
    p.rect((66, 27, 70, 95), (246, 244, 238))
    p.rect((29, 59, 107, 63), (246, 244, 238))
    for cx in (18, 110):
        p.poly(smooth([(cx, 16), (cx + 14, 16), (cx + 12, 60), (cx + 16, 110),
                       (cx - 2, 110), (cx + 2, 60)]), (180, 70, 80))
    p.rect((14, 14, 130, 18), (120, 90, 60))
    p.rect((214, 28, 270, 64), (150, 110, 70))
    p.rect((218, 32, 266, 60), (120, 170, 200))
    p.poly([(218, 60), (236, 42), (250, 54), (258, 46), (266, 60)], (70, 120, 80))

    # back bed, against the wall
    p.rect((186, 74, 338, 124), (132, 90, 58))
    p.rect((190, 78, 334, 120), (150, 104, 68))
    p.poly([(182, 118), (342, 118), (348, 138), (176, 138)], (236, 236, 240))
    p.poly([(176, 138), (348, 138), (348, 152), (176, 152)], (110, 80, 54))
    p.ellipse((196, 104, 236, 122), (250, 250, 250))
    p.ellipse((198, 112, 236, 122), (226, 226, 232))
    p.ellipse((290, 104, 330, 122), (250, 250, 250))
    figure(p, 262, 131, 78, {"skin": (232, 186, 150), "hair": (190, 120, 50),
                             "style": "long", "top": (120, 170, 110),
                             "bottom": (60, 70, 110)}, pose="sit", legs=False)
    p.poly(smooth([(176, 138), (220, 128), (290, 128), (348, 136), (348, 152),
                   (176, 152)]), (70, 100, 160))
    for k in range(5):
        p.line([(200 + k * 30, 132), (196 + k * 30, 150)], (56, 84, 140), 0.8)
    # bedside table and lamp between the beds
    p.rect((150, 120, 176, 160), (126, 86, 54))
    p.rect((150, 132, 176, 134), (100, 68, 44))
    p.rect((161, 104, 165, 120), (200, 180, 120))
    p.poly([(152, 104), (174, 104), (170, 88), (156, 88)], (250, 236, 190))
    glow(img, p.p(163, 96), 40 * ss, (255, 240, 190), 0.35)

    # front bed, large and close
    p.rect((0, 132, 70, 186), (120, 80, 50))
    p.poly([(-4, 168), (300, 168), (318, 196), (-4, 196)], (240, 240, 244))
    p.poly([(-4, 196), (318, 196), (318, 222), (-4, 222)], (110, 76, 50))
    p.ellipse((4, 150, 64, 178), (250, 250, 252))
    p.ellipse((8, 164, 62, 178), (224, 224, 232))
    blanket = p.mask()
    blanket.poly([(66, 171), (300, 168), (318, 196), (318, 216), (250, 218),
                  (180, 215), (120, 218), (66, 216), (60, 196)], 255)
    shade(img, blanket.img, (196, 80, 60), light=(-1, -1), soft=0.08, gloss=0.15)
    for k in range(8):
        p.line([(80 + k * 30, 176), (74 + k * 30, 212)], (168, 64, 48), 1.0)
    people = [
        (112, {"skin": (186, 128, 92), "hair": (20, 16, 14), "style": "short",
               "top": (230, 230, 220), "bottom": (84, 116, 170)}),
        (196, {"skin": (242, 204, 176), "hair": (214, 176, 100), "style": "long",
               "top": (90, 60, 120), "bottom": (60, 140, 136), "skirt": True}),
    ]
    for xx, look in people:
        soft_shadow(img, p, (xx - 30, 180, xx + 30, 194), 0.35, 0.3)
        figure(p, xx, 184, 124, look, pose="sit", legs="crossed")
    return img.resize(size, Image.LANCZOS)


# ---------------------------------------------------------------- flag

def flag(size=(368, 210), ss=4):
    W, H = size
    img = Image.new("RGB", (W * ss, H * ss))
    p = Pen(img, ss)
    teal, cream, plum = (0, 122, 122), (246, 234, 200), (112, 40, 92)
    gold, dark_gold = (226, 176, 40), (160, 112, 20)
    third = W / 3
    p.rect((0, 0, third, H), teal)
    p.rect((third, 0, 2 * third, H), cream)
    p.rect((2 * third, 0, W, H), plum)
    # emblem: a golden film reel with a short strip of film unwinding
    cx, cy, r = W / 2, H / 2 - 6, 44
    p.poly([(cx + 8, cy + r - 8), (cx + 44, cy + r + 6), (cx + 40, cy + r + 22),
            (cx + 2, cy + r + 8)], dark_gold)
    for k in range(4):
        fx = cx + 12 + k * 8
        fy = cy + r + 2 + k * 3.2
        p.rect((fx, fy, fx + 4, fy + 3), cream)
    p.circle(cx, cy, r, dark_gold)
    p.circle(cx, cy, r - 3, gold)
    p.circle(cx, cy, r - 7, dark_gold)
    p.circle(cx, cy, r - 9, gold)
    for k in range(5):
        a = math.radians(-90 + k * 72)
        hx, hy = cx + math.cos(a) * r * 0.52, cy + math.sin(a) * r * 0.52
        p.circle(hx, hy, r * 0.22, cream)
        p.ellipse((hx - r * 0.22, hy - r * 0.22, hx + r * 0.22, hy + r * 0.22),
                  None, dark_gold, 1.5)
    p.circle(cx, cy, r * 0.13, dark_gold)
    p.circle(cx, cy, r * 0.06, cream)
    return img.resize(size, Image.LANCZOS)


# ---------------------------------------------------------------- icon art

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
    # thick enough that after shrinking each edge still lands on whole pixels
    edge = 1.7 if n >= 32 else 2.4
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
    d = ImageDraw.Draw(inside)
    d.rectangle((11, 2, 13, 16), fill=255)          # index finger
    d.rectangle((15, 10, 17, 16), fill=255)         # curled middle finger
    d.rectangle((19, 11, 21, 17), fill=255)         # ring finger
    d.rectangle((23, 13, 24, 18), fill=255)         # little finger
    d.rectangle((11, 17, 24, 24), fill=255)         # palm
    d.rectangle((12, 15, 23, 17), fill=255)
    d.polygon([(5, 15), (7, 14), (10, 18), (10, 24), (8, 22)], fill=255)  # thumb
    d.rectangle((10, 22, 12, 25), fill=255)
    d.rectangle((12, 25, 23, 26), fill=255)         # wrist
    cuff = Image.new("L", (32, 32), 0)
    ImageDraw.Draw(cuff).rectangle((11, 28, 24, 30), fill=255)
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


# ---------------------------------------------------------------- file writers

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


# ---------------------------------------------------------------- the cast

SKIN = {
    "fair": (244, 210, 186), "light": (232, 188, 152), "olive": (204, 158, 114),
    "tan": (190, 136, 96), "brown": (140, 94, 64), "deep": (98, 62, 44),
    "east": (238, 204, 166),
}

CAST = {
    "right2": dict(skin=SKIN["fair"], hair=(216, 178, 98), style="long",
                   eyes=(70, 120, 180), bg=((180, 206, 236), (110, 150, 200)),
                   shirt=(70, 110, 170), neckline="v", tilt=-4, smile=0.8),
    "right3": dict(skin=SKIN["deep"], hair=(26, 20, 18), style="curly",
                   eyes=(70, 44, 26), bg=((236, 206, 140), (196, 150, 80)),
                   shirt=(120, 40, 40), neckline="crew", beard="full", tilt=3),
    "right5": dict(skin=SKIN["olive"], hair=(170, 168, 164), style="bald",
                   eyes=(90, 70, 50), bg=((180, 214, 170), (110, 156, 100)),
                   shirt=(200, 200, 196), neckline="collar", glasses=(40, 40, 44),
                   beard="stubble", tilt=-2),
    "right6": dict(skin=SKIN["east"], hair=(20, 18, 22), style="bob",
                   eyes=(56, 36, 24), bg=((244, 200, 210), (210, 140, 160)),
                   shirt=(240, 232, 220), neckline="crew", tilt=5, smile=0.7),
    "right7": dict(skin=SKIN["fair"], hair=(176, 74, 30), style="parted",
                   eyes=(80, 130, 70), bg=((160, 210, 210), (80, 150, 150)),
                   shirt=(60, 70, 90), neckline="v", freckles=26, tilt=-6),
    "right8": dict(skin=SKIN["brown"], hair=(30, 22, 20), style="bun",
                   eyes=(60, 36, 20), bg=((210, 196, 236), (150, 130, 200)),
                   shirt=(230, 170, 40), neckline="v", glasses=(150, 40, 60),
                   lips=(150, 60, 70), tilt=2, smile=0.9),
    "right9": dict(skin=SKIN["tan"], hair=(92, 60, 32), style="spiky",
                   eyes=(100, 70, 40), bg=((250, 200, 150), (226, 130, 70)),
                   shirt=(40, 90, 60), neckline="crew", beard="goatee", tilt=-3),
    "right10": dict(skin=SKIN["light"], hair=(130, 60, 34), style="wavy",
                    eyes=(110, 120, 130), bg=((250, 236, 160), (220, 190, 90)),
                    shirt=(80, 140, 120), neckline="v", tilt=6, freckles=10),
    "right11": dict(skin=(236, 200, 178), hair=(236, 236, 236), style="bun",
                    eyes=(90, 110, 140), bg=((190, 236, 210), (120, 190, 160)),
                    shirt=(150, 70, 110), neckline="collar", glasses=(110, 80, 40),
                    brow=(170, 160, 150), tilt=-3, smile=0.6),
    "right12": dict(skin=SKIN["tan"], hair=(200, 160, 90), style="crew",
                    eyes=(60, 90, 120), bg=((196, 206, 220), (120, 134, 160)),
                    shirt=(200, 60, 50), neckline="hood", tilt=3),
    "wrong1": dict(skin=SKIN["light"], hair=(88, 56, 34), style="fringe",
                   eyes=(80, 60, 40), bg=((176, 180, 190), (110, 114, 126)),
                   shirt=(80, 80, 100), neckline="crew", down=True, sad=True,
                   tilt=8),
    "wrong2": dict(skin=SKIN["olive"], hair=(40, 26, 22), style="long",
                   eyes=(70, 50, 30), bg=((150, 160, 196), (84, 92, 134)),
                   shirt=(150, 110, 60), neckline="v", down=True, sad=True,
                   tilt=-7),
}


def face_of(name):
    who = dict(CAST[name])
    who["seed"] = name
    return who


# ---------------------------------------------------------------- outputs

def jpeg_baseline(path, img):
    img.convert("RGB").save(path, "JPEG", quality=90, subsampling=2,
                            progressive=False, optimize=False)


def jpeg_progressive(path, img):
    img.convert("RGB").save(path, "JPEG", quality=88, subsampling=0,
                            progressive=True)


def png(path, img):
    img.save(path, "PNG")


OUTPUTS = [
    ("right1.jpg", jpeg_baseline, lambda: profile((354, 353))),
    *[(f"right{i}.jpg", jpeg_baseline,
       (lambda i=i: portrait((50, 50), face_of(f"right{i}"))))
      for i in (2, 3, 5, 6, 7, 8, 9, 10, 11, 12)],
    ("right4.jpg", jpeg_baseline, lambda: meadow()),
    ("wrong1.jpg", jpeg_baseline, lambda: portrait((50, 50), face_of("wrong1"))),
    ("wrong2.bmp", write_bmp, lambda: portrait((63, 66), face_of("wrong2"))),
    ("photo_woodland.jpg", jpeg_progressive, woodland),
    ("photo_bedroom.jpg", jpeg_baseline, bedroom),
    ("photo_roof.jpg", jpeg_progressive, roof),
    ("photo_porch.jpg", jpeg_progressive, porch),
    ("flag.bmp", write_bmp, flag),
    ("close.ico", lambda path, imgs: write_icon(path, imgs),
     lambda: [(close_art(32), VGA16), (close_art(16), VGA16)]),
    ("hand.cur", lambda path, imgs: write_icon(path, imgs, hotspot=(12, 1)),
     lambda: [(hand_art(), VGA16)]),
    ("vastrelo.ico", lambda path, imgs: write_icon(path, imgs),
     lambda: [(app_icon_art(32, mono=True), MONO), (app_icon_art(32), VGA16),
              (app_icon_art(16), VGA16)]),
    ("vastrelo-16.png", png, lambda: app_icon_art(16, soft=True)),
    ("vastrelo-32.png", png, lambda: app_icon_art(32, soft=True)),
    ("vastrelo-48.png", png, lambda: app_icon_art(48, soft=True)),
]


def main():
    ASSETS.mkdir(parents=True, exist_ok=True)
    for name, write, draw in OUTPUTS:
        write(ASSETS / name, draw())
        print(f"{name:22s} {(ASSETS / name).stat().st_size:7d} bytes")


if __name__ == "__main__":
    main()
