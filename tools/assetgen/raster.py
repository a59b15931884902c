"""Shapes turned into pixels here rather than by the imaging library.

How a library fills a shape's edge pixels changes between its releases (a
polygon with fractional corners covers a few pixels more or fewer), and the
committed pictures must come out the same on every machine that checks them.
So every shape is cut into spans here, by one rule: a pixel belongs to a
shape when its centre lies inside it (edges included), with pixel centres at
whole coordinates, as the library counts them. The library then only lays a
colour through the mask of whole pixels that results, which is exact.
"""
import math

from PIL import Image


def polygon_spans(points):
    """Rows of (first, last) pixel columns inside a polygon, by the even-odd
    rule, as {row: [(first, last), ...]}."""
    ys = [y for _, y in points]
    rows = {}
    edges = list(zip(points, points[1:] + points[:1]))
    for y in range(math.ceil(min(ys)), math.floor(max(ys)) + 1):
        crossings = []
        for (x0, y0), (x1, y1) in edges:
            # Half-open in y, so that a corner is counted once.
            if (y0 <= y < y1) or (y1 <= y < y0):
                crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        crossings.sort()
        spans = [(math.ceil(a), math.floor(b))
                 for a, b in zip(crossings[0::2], crossings[1::2])]
        spans = [(a, b) for a, b in spans if a <= b]
        if spans:
            rows[y] = spans
    return rows


def ellipse_points(box, start=0.0, end=360.0, inset=0.0):
    """Points along the ellipse inscribed in box, the pixels of box's corner
    coordinates included, from angle start to end in degrees (clockwise from
    three o'clock), with the radii less inset."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    rx, ry = (x1 - x0 + 1) / 2 - inset, (y1 - y0 + 1) / 2 - inset
    while end < start:
        end += 360.0
    sweep = math.radians(end - start)
    # Steps no longer than about one pixel along the outline.
    n = max(8, math.ceil(sweep * max(rx, ry, 1.0)))
    return [(cx + rx * math.cos(math.radians(start) + sweep * k / n),
             cy + ry * math.sin(math.radians(start) + sweep * k / n))
            for k in range(n + 1)]


def ellipse_spans(box):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    rx, ry = (x1 - x0 + 1) / 2, (y1 - y0 + 1) / 2
    rows = {}
    if rx <= 0 or ry <= 0:
        return rows
    for y in range(math.ceil(cy - ry), math.floor(cy + ry) + 1):
        half = rx * math.sqrt(max(0.0, 1.0 - ((y - cy) / ry) ** 2))
        a, b = math.ceil(cx - half), math.floor(cx + half)
        if a <= b:
            rows[y] = [(a, b)]
    return rows


def rectangle_spans(box):
    x0, y0, x1, y1 = box
    a, b = math.ceil(x0), math.floor(x1)
    if a > b:
        return {}
    return {y: [(a, b)] for y in range(math.ceil(y0), math.floor(y1) + 1)}


def segment_quad(p, q, width):
    """The rectangle a straight stroke of the given width covers."""
    (x0, y0), (x1, y1) = p, q
    length = math.hypot(x1 - x0, y1 - y0)
    if length == 0:
        return None
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def merged(*parts):
    """The union of several shapes' rows."""
    rows = {}
    for part in parts:
        for y, spans in part.items():
            rows.setdefault(y, []).extend(spans)
    for y, spans in rows.items():
        spans.sort()
        joined = [spans[0]]
        for a, b in spans[1:]:
            if a <= joined[-1][1] + 1:
                joined[-1] = (joined[-1][0], max(joined[-1][1], b))
            else:
                joined.append((a, b))
        rows[y] = joined
    return rows


def stroke_spans(points, width):
    """A polyline of the given width, rounded where its segments meet."""
    parts = [polygon_spans(quad) for quad in
             (segment_quad(p, q, width) for p, q in zip(points, points[1:])) if quad]
    for x, y in points[1:-1]:
        r = width / 2
        parts.append(disc_spans(x, y, r))
    return merged(*parts)


def disc_spans(x, y, r):
    """A round joint: every pixel centre within r of (x, y)."""
    rows = {}
    for row in range(math.ceil(y - r), math.floor(y + r) + 1):
        half = math.sqrt(max(0.0, r * r - (row - y) ** 2))
        a, b = math.ceil(x - half), math.floor(x + half)
        if a <= b:
            rows[row] = [(a, b)]
    return rows


def arc_spans(box, start, end, width):
    """The band of the given width inside the ellipse of box, from start to
    end."""
    outer = ellipse_points(box, start, end)
    inner = ellipse_points(box, start, end, inset=width)
    return polygon_spans(outer + inner[::-1])


def chord_spans(box, start, end):
    return polygon_spans(ellipse_points(box, start, end))


def fill(img, rows, ink):
    """Sets every pixel of the rows, inside the picture, to ink, as a drawing
    call of the library would: the colour replaces what was there."""
    w, h = img.size
    rows = {y: [(max(a, 0), min(b, w - 1)) for a, b in spans if b >= 0 and a < w]
            for y, spans in rows.items() if 0 <= y < h}
    rows = {y: spans for y, spans in rows.items() if spans}
    if not rows:
        return
    top, bottom = min(rows), max(rows)
    left = min(a for spans in rows.values() for a, _ in spans)
    right = max(b for spans in rows.values() for _, b in spans)
    width = right - left + 1
    mask = bytearray(width * (bottom - top + 1))
    for y, spans in rows.items():
        at = (y - top) * width - left
        for a, b in spans:
            mask[at + a:at + b + 1] = b"\xff" * (b - a + 1)
    if img.mode == "RGBA" and isinstance(ink, tuple) and len(ink) == 3:
        ink = ink + (255,)
    elif img.mode == "RGB" and isinstance(ink, tuple):
        ink = ink[:3]
    img.paste(ink, (left, top, right + 1, bottom + 1),
              Image.frombytes("L", (width, bottom - top + 1), bytes(mask)))
