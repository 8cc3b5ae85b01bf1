#!/usr/bin/env python3
"""How the block colours read for the common colour-vision deficiencies.

    scripts/colour-vision.py SHOT.png [OUT_PREFIX]

Writes OUT_PREFIX-deuteranopia.png and OUT_PREFIX-protanopia.png (the screenshot as a viewer
with that deficiency sees it, Machado, Oliveira and Fernandes 2009 at full severity) and prints,
for the block palette read from src/content/draw/BlockSprites.cpp, the closest pair of
colours in each vision (CIE76 colour difference; under about 10 two blocks are hard to tell
apart) and how the hues spread round the wheel."""
import colorsys
import math
import pathlib
import re
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
MATRICES = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
}


def to_linear(c):
    c /= 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    c = 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return int(round(c * 255))


def simulate(rgb, m):
    lin = [to_linear(c) for c in rgb]
    return tuple(to_srgb(sum(m[i][j] * lin[j] for j in range(3))) for i in range(3))


def lab(rgb):
    r, g, b = (to_linear(c) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def read_png(path):
    data = pathlib.Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and not interlace, "8-bit RGB(A) only"
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            p = (0, a, b, (a + b) // 2, None)[f] if f < 4 else None
            if f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                p = a if pa <= pb and pa <= pc else b if pb <= pc else c
            line[i] = (line[i] + p) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    chunk = lambda k, d: struct.pack(">I", len(d)) + k + d + struct.pack(">I", zlib.crc32(k + d))
    pathlib.Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(
        b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + chunk(
            b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def palette():
    text = (ROOT / "src/content/draw/BlockSprites.cpp").read_text()
    block = text[text.index("kFamilyHex"):]
    block = block[:block.index("};")]
    return [(m.group(2), tuple(int(m.group(1)[i:i + 2], 16) for i in (0, 2, 4)))
            for m in re.finditer(r"0x([0-9A-Fa-f]{6}),\s*// ([a-z ]+)", block)]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    shot, prefix = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else sys.argv[1][:-4]
    width, height, bpp, rows = read_png(shot)
    for name, m in MATRICES.items():
        cache, out = {}, []
        for r in rows:
            line = bytearray()
            for x in range(width):
                px = tuple(r[x * bpp:x * bpp + 3])
                if px not in cache:
                    cache[px] = simulate(px, m)
                line += bytes(cache[px])
            out.append(bytes(line))
        write_png(f"{prefix}-{name}.png", width, height, out)
        print(f"wrote {prefix}-{name}.png")
    colours = palette()
    hues = sorted(colorsys.rgb_to_hsv(*(c / 255 for c in rgb))[0] * 360
                  for _, rgb in colours if max(rgb) - min(rgb) > 40)
    gaps = [(hues[(i + 1) % len(hues)] - hues[i]) % 360 for i in range(len(hues))]
    print(f"hues: {', '.join(f'{h:.0f}' for h in hues)}; smallest gap {min(gaps):.0f} degrees")
    for vision in ("normal", *MATRICES):
        seen = [(n, rgb if vision == "normal" else simulate(rgb, MATRICES[vision]))
                for n, rgb in colours]
        best = min((math.dist(lab(a[1]), lab(b[1])), a[0], b[0])
                   for i, a in enumerate(seen) for b in seen[i + 1:])
        print(f"{vision}: closest pair {best[1]} / {best[2]}, difference {best[0]:.1f}")


if __name__ == "__main__":
    main()
