"""The flag shown on the About window."""
import math

from PIL import Image

from .canvas import Pen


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
