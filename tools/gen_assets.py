#!/usr/bin/python3
"""Draws every picture that is compiled into Vastrelo or installed with it,
and writes it to assets/ (or to the folder given as the only argument).

All art is drawn by the assetgen package from primitives, and the only
randomness comes from generators with fixed seeds, so running this twice
gives byte-identical files and a change to a picture always shows up as a
change to the code. Writing into a scratch folder and comparing it with
assets/ proves that the committed pictures are the ones the code draws.

Run with /usr/bin/python3 (it needs PIL).
"""
import sys
from pathlib import Path

from assetgen.flag import flag
from assetgen.icons import HICOLOR_SIZES, app_icon_art, close_art, hand_art
from assetgen.portraits import face_of, portrait, profile
from assetgen.scenes import bedroom, meadow, porch, roof, woodland
from assetgen.writers import (MONO, VGA16, jpeg_baseline, jpeg_progressive,
                              png, write_bmp, write_icon)

ASSETS = Path(__file__).resolve().parent.parent / "assets"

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
    *[(f"vastrelo-{n}.png", png, (lambda n=n: app_icon_art(n, soft=True)))
      for n in HICOLOR_SIZES],
]




def main(argv):
    if len(argv) > 2:
        sys.exit(f"usage: {argv[0]} [output folder]")
    out = Path(argv[1]) if len(argv) == 2 else ASSETS
    out.mkdir(parents=True, exist_ok=True)
    for name, write, draw in OUTPUTS:
        write(out / name, draw())
        print(f"{name:22s} {(out / name).stat().st_size:7d} bytes")


if __name__ == "__main__":
    main(sys.argv)
