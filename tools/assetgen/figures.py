"""Small full-length people for the scenes."""
from .canvas import darker, lighter, smooth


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
