#!/usr/bin/env python3
"""Makes the JPEG files the decoder tests read, in tests/fixtures/.

One drawn picture, encoded by cjpeg (Debian's libjpeg-turbo-progs) in the
layouts the decoder must cope with, plus copies cut off at chosen points of
their scans. Run from anywhere: python3 tools/make_jpeg_fixtures.py
"""

import math
import pathlib
import subprocess
import tempfile

WIDTH, HEIGHT = 157, 93  # not a whole number of blocks either way
OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures"

# Luma's DC arrives first on its own and one bit short, so the first scan
# lacks both chroma components and the DC needs a refinement scan; then the
# lowest AC band of every component at full precision, then the rest.
CUSTOM_SCANS = """\
0: 0 0 0 1;
1 2: 0 0 0 0;
0: 0 0 1 0;
0: 1 5 0 0;
1: 1 5 0 0;
2: 1 5 0 0;
0: 6 63 0 1;
1: 6 63 0 0;
2: 6 63 0 0;
0: 6 63 1 0;
"""

# Luma's low band is refined before either chroma component has its AC: a
# decode at 1/4 reads that refinement, which reads back rows of the blocks
# that the 2x2 transform never does.
EARLY_REFINEMENT_SCANS = """\
0 1 2: 0 0 0 0;
0: 1 5 0 1;
0: 1 5 1 0;
1: 1 63 0 0;
2: 1 63 0 0;
0: 6 63 0 0;
"""


def pixel(x, y):
    """Smooth shading with a sharp-edged disc and bar and a little fixed
    noise, as in a photograph rather than a test chart."""
    r = 128 + 100 * math.sin(x / 17.0) * math.cos(y / 11.0)
    g = 255 * x / (WIDTH - 1)
    b = 255 * y / (HEIGHT - 1)
    if (x - 50) ** 2 + (y - 45) ** 2 < 24 ** 2:
        r, g, b = 250, 240, 30
    if 100 <= x < 130 and 20 <= y < 70:
        r, g, b = 20, 20, 60
    noise = ((x * 7919 + y * 104729) % 7) - 3
    return tuple(max(0, min(255, int(v + noise))) for v in (r, g, b))


def write_ppm(path):
    rows = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            rows.extend(pixel(x, y))
    path.write_bytes(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + bytes(rows))


def scan_starts(data):
    """Byte offsets of the start-of-scan markers, in file order."""
    starts, pos = [], 2
    while pos + 4 <= len(data):
        marker = data[pos + 1]
        if marker == 0xD9:
            break
        length = data[pos + 2] << 8 | data[pos + 3]
        if marker != 0xDA:
            pos += 2 + length
            continue
        starts.append(pos)
        pos += 2 + length
        # Entropy-coded data runs to the next marker that is neither a
        # stuffed zero nor a restart marker.
        while not (data[pos] == 0xFF and data[pos + 1] != 0 and not 0xD0 <= data[pos + 1] <= 0xD7):
            pos += 1
    return starts


def cut_inside_scan(data, scan):
    """The file up to the middle of its scan number `scan` (from 1)."""
    starts = scan_starts(data) + [len(data)]
    return data[: (starts[scan - 1] + starts[scan]) // 2]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        source = work / "picture.ppm"
        write_ppm(source)
        scans = work / "scans.txt"
        scans.write_text(CUSTOM_SCANS)
        early_scans = work / "early_refinement_scans.txt"
        early_scans.write_text(EARLY_REFINEMENT_SCANS)

        def cjpeg(name, *options):
            subprocess.run(["cjpeg", "-quality", "85", *options, "-outfile", str(OUT / name), str(source)], check=True)
            return (OUT / name).read_bytes()

        cjpeg("baseline_420.jpg", "-sample", "2x2")
        standard = cjpeg("progressive_444.jpg", "-sample", "1x1", "-progressive")
        custom = cjpeg("progressive_custom.jpg", "-sample", "1x1", "-scans", str(scans))
        cjpeg("early_refinement.jpg", "-sample", "1x1", "-scans", str(early_scans))
        cjpeg("grey_progressive.jpg", "-grayscale", "-progressive")
        cjpeg("restart_420.jpg", "-sample", "2x2", "-progressive", "-restart", "1")

        (OUT / "cut_in_first_scan.jpg").write_bytes(cut_inside_scan(standard, 1))
        # Scan 3 refines luma's DC: without it not even the 1/8 scale is whole.
        (OUT / "cut_in_dc_refinement.jpg").write_bytes(cut_inside_scan(custom, 3))
        # After scan 3 the 1/8 scale is whole, after scan 6 the 1/4 scale.
        (OUT / "cut_after_dc.jpg").write_bytes(cut_inside_scan(custom, 4))
        (OUT / "cut_after_low_band.jpg").write_bytes(cut_inside_scan(custom, 7))
        # A marker in the middle of the first scan's data: damage the
        # decoder sees, where most flipped bits would decode unnoticed.
        damaged = bytearray(standard)
        middle = len(cut_inside_scan(standard, 1))
        damaged[middle : middle + 2] = b"\xff\xd5"
        (OUT / "damaged_first_scan.jpg").write_bytes(bytes(damaged))


if __name__ == "__main__":
    main()
