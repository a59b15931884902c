"""Drawing primitives shared by every picture: colour arithmetic, gradients,
masks painted through, soft shading, smooth outlines and a pen that draws in
design units on a supersampled canvas."""
import random
import zlib

from PIL import Image, ImageChops, ImageFilter

from . import raster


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
        raster.fill(hi, raster.ellipse_spans((cx - r, cy - r, cx + r, cy + r)), 255)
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
    """Shapes in a scaled coordinate system: written in final-picture (or
    design) units while the canvas is supersampled, and turned into pixels
    by raster, whatever the imaging library's release."""

    def __init__(self, img, scale, origin=(0.0, 0.0)):
        self.img = img
        self.s = scale
        self.ox, self.oy = origin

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
        if fill is not None:
            raster.fill(self.img, raster.ellipse_spans(self.box(*box)), fill)
        if outline is not None:
            self.arc(box, 0, 360, outline, width)

    def circle(self, x, y, r, fill):
        self.ellipse((x - r, y - r, x + r, y + r), fill)

    def rect(self, box, fill):
        raster.fill(self.img, raster.rectangle_spans(self.box(*box)), fill)

    def poly(self, pts, fill, outline=None, width=0):
        if fill is not None:
            raster.fill(self.img, raster.polygon_spans(self.pts(pts)), fill)
        if outline is not None:
            self.line(list(pts) + [pts[0]], outline, width)

    def line(self, pts, fill, width):
        w = max(1, int(round(width * self.s)))
        raster.fill(self.img, raster.stroke_spans(self.pts(pts), w), fill)
        if w > 2:  # round caps so thick strokes do not end square
            for x, y in (pts[0], pts[-1]):
                self.circle(x, y, width / 2, fill)

    def arc(self, box, start, end, fill, width):
        raster.fill(self.img, raster.arc_spans(
            self.box(*box), start, end, max(1, int(round(width * self.s)))), fill)

    def chord(self, box, start, end, fill):
        raster.fill(self.img, raster.chord_spans(self.box(*box), start, end), fill)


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
