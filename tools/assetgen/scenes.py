"""Landscapes and the three large photographs, with the trees and brickwork
they are built from."""
import math

from PIL import Image, ImageChops, ImageFilter

from .canvas import (Pen, darker, glow, mix, paint, seeded, shade, smooth,
                     soft_shadow, vgradient)
from . import raster
from .figures import figure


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
    raster.fill(vig, raster.ellipse_spans((-W * ss * 0.2, -H * ss * 0.3, W * ss * 1.2,
                                           H * ss * 1.3)), 255)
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
