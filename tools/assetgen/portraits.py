"""Head-and-shoulders portraits and the side view, with the looks of each
character in one table."""
import math

from PIL import Image, ImageChops, ImageFilter

from .canvas import (Pen, darker, glow, lighter, mix, paint, seeded, shade,
                     smooth, vgradient)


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
