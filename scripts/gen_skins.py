#!/usr/bin/env python3
"""Writes the icon strips of the authored skins (dist/skin/*/menu.bmp and tab.bmp).

Each strip is a 24-bit BMP of square icons side by side; its top-left pixel holds the colour
that is transparent (magenta here, a colour no icon uses). The pictures are drawn on a 32-unit
grid from a few shapes, sampled 4 x 4 times per pixel: inside an icon the shapes blend, at its
edge a pixel is either the icon's or transparent, as a colour key needs.

  default  the editor's own pictures at 16 pixels
  sakura   round pastel badges with white signs, 24-pixel menu icons and 20-pixel tab icons
  yoru     the default pictures for a dark desktop ("夜"): light outlines, dark paper, the
           colours lifted so that they stand out on a dark toolbar

Each strip has a twin drawn at twice the size (menu@2x.bmp, tab@2x.bmp) for screens scaled by
two; a skin without one has its pictures scaled up smoothly.

Run it again after changing a picture: python3 scripts/gen_skins.py
"""
import math
import os
import struct

KEY = (255, 0, 255)
SAMPLES = 4


# ---------------------------------------------------------------------------------- shapes
# A shape is a function (x, y) -> bool on the 32-unit grid.

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rrect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def poly(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def line(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)
        t = min(max(t, 0), 1)
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2
    return inside


def polyline(points, width):
    parts = [line(*a, *b, width) for a, b in zip(points, points[1:])]
    return lambda x, y: any(p(x, y) for p in parts)


def arc(cx, cy, r, start, end, width, steps=24):
    points = [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
               cy + r * math.sin(math.radians(start + (end - start) * i / steps)))
              for i in range(steps + 1)]
    return polyline(points, width)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, cut):
    return lambda x, y: shape(x, y) and not cut(x, y)


# ------------------------------------------------------------------------------ rendering

def render(draw, size):
    """Draws one icon: draw() gives [(shape, colour)] in painting order."""
    layers = draw()
    scale = 32.0 / size
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            total, covered = [0, 0, 0], 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) * scale
                    y = (py + (sy + 0.5) / SAMPLES) * scale
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += colour[i]
            if covered * 2 >= SAMPLES * SAMPLES:
                c = tuple(round(t / covered) for t in total)
                row.append((254, 0, 254) if c == KEY else c)
            else:
                row.append(KEY)
        pixels.append(row)
    return pixels


def write_strips(path, icons, size):
    """The strip at `path` and its twin at twice the size beside it (name@2x.bmp)."""
    write_strip(path, icons, size)
    stem, extension = os.path.splitext(path)
    write_strip(stem + "@2x" + extension, icons, size * 2)


def write_strip(path, icons, size):
    """icons: drawing functions; the strip's top-left pixel must be the key colour."""
    images = [render(icon, size) for icon in icons]
    width, height = size * len(images), size
    images[0][0][0] = KEY
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for image in images:
            for (r, g, b) in image[y]:
                row += bytes((b, g, r))
        data += row + bytes(stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(header + info + data)


# ------------------------------------------------------------------ the default pictures

INK = (60, 60, 70)


def framed(shape_of, inset, fill, ink=INK):
    """A shape with a one-pixel dark outline: the shape in ink, the inset one in fill."""
    return [(shape_of(0), ink), (shape_of(inset), fill)]


def d_page(o, fill=(255, 255, 255)):
    fold = lambda i: poly([(7 + i, 3 + i), (18 - i / 2, 3 + i), (25 - i, 10), (25 - i, 29 - i),
                           (7 + i, 29 - i)])
    return framed(fold, o, fill) + [(line(18, 3, 18, 10, o), INK), (line(18, 10, 25, 10, o), INK)]


def default_menu(o):
    def new():
        return d_page(o) + [(line(22, 18, 30, 26, 2.4), (230, 160, 0)),
                            (line(30, 18, 22, 26, 2.4), (230, 160, 0))]

    def folder(colour, flap):
        return (framed(lambda i: rect(3 + i, 9 + i, 29 - i, 27 - i), o, colour) +
                framed(lambda i: rect(3 + i, 6 + i, 13 - i, 10 - i), o, colour) +
                framed(lambda i: poly([(7 + i, 14 + i), (31 - i, 14 + i), (27 - i, 27 - i),
                                       (3 + i, 27 - i)]), o, flap))

    def save():
        return (framed(lambda i: rrect(4 + i, 4 + i, 28 - i, 28 - i, 2), o, (60, 100, 170)) +
                framed(lambda i: rect(9 + i, 4 + i, 23 - i, 13 - i), o, (255, 255, 255)) +
                framed(lambda i: rect(8 + i, 18 + i, 24 - i, 28 - i), o, (200, 200, 210)))

    def undo():
        blue = (40, 110, 200)
        return [(arc(17, 18, 9, 200, 470, 3.4), blue),
                (poly([(3, 13), (13, 5), (13, 21)]), blue)]

    def cut():
        grey = (80, 80, 90)
        return [(line(10, 3, 20, 21, 2.6), grey), (line(22, 3, 12, 21, 2.6), grey),
                (minus(ellipse(10, 25, 5, 5), ellipse(10, 25, 2.6, 2.6)), (200, 50, 50)),
                (minus(ellipse(22, 25, 5, 5), ellipse(22, 25, 2.6, 2.6)), (200, 50, 50))]

    def copy():
        back = framed(lambda i: rect(4 + i, 3 + i, 19 - i, 22 - i), o, (235, 240, 250))
        front = framed(lambda i: rect(12 + i, 10 + i, 28 - i, 29 - i), o, (255, 255, 255))
        return back + front + [(rect(15, 15, 25, 16.4), (120, 120, 130)),
                               (rect(15, 20, 25, 21.4), (120, 120, 130))]

    def paste():
        return (framed(lambda i: rrect(5 + i, 5 + i, 27 - i, 30 - i, 2), o, (190, 140, 80)) +
                framed(lambda i: rect(11 + i, 2 + i, 21 - i, 8 - i), o, (210, 210, 215)) +
                framed(lambda i: rect(10 + i, 11 + i, 25 - i, 27 - i), o, (255, 255, 255)))

    def run():
        return framed(lambda i: poly([(8 + i, 4 + 1.6 * i), (28 - 1.6 * i, 16),
                                      (8 + i, 28 - 1.6 * i)]), o, (60, 170, 70))

    def stop():
        return framed(lambda i: rrect(6 + i, 6 + i, 26 - i, 26 - i, 2), o, (210, 60, 50))

    def pause():
        return (framed(lambda i: rect(8 + i, 6 + i, 14 - i, 26 - i), o, (60, 110, 190)) +
                framed(lambda i: rect(18 + i, 6 + i, 24 - i, 26 - i), o, (60, 110, 190)))

    return [new, lambda: folder((240, 200, 90), (250, 225, 130)), save, undo, cut, copy, paste,
            run, stop, pause]


def default_tab(o):
    def folder(colour, open_):
        dark = tuple(int(c * 0.85) for c in colour)
        body = framed(lambda i: rect(3 + i, 8 + i, 29 - i, 28 - i), o, dark)
        tab = framed(lambda i: rect(3 + i, 5 + i, 14 - i, 9 - i), o, dark)
        if open_:
            flap = framed(lambda i: poly([(8 + i, 14 + i), (31 - i, 14 + i), (26 - i, 28 - i),
                                          (3 + i, 28 - i)]), o, colour)
        else:
            flap = framed(lambda i: rect(3 + i, 12 + i, 29 - i, 28 - i), o, colour)
        return lambda: body + tab + flap

    def command():
        return (framed(lambda i: ellipse(16, 16, 13 - i, 13 - i), o, (60, 110, 190)) +
                [(poly([(12, 9), (23, 16), (12, 23)]), (255, 255, 255))])

    def variable():
        return (framed(lambda i: rrect(4 + i, 6 + i, 28 - i, 26 - i, 3), o, (220, 80, 70)) +
                [(line(11, 11, 21, 21, 2.8), (255, 255, 255)),
                 (line(21, 11, 11, 21, 2.8), (255, 255, 255))])

    def window(selected):
        paper = (255, 245, 200) if selected else (255, 255, 255)
        bar = (230, 120, 40) if selected else (60, 110, 190)
        return lambda: (framed(lambda i: rect(3 + i, 5 + i, 29 - i, 27 - i), o, paper) +
                        framed(lambda i: rect(3 + i, 5 + i, 29 - i, 11 - i), o, bar))

    def eye(scale=1.0, dx=0, dy=0):
        s = lambda v: v * scale
        lid = lambda i: union(ellipse(dx + s(16), dy + s(16), s(13) - i, s(7) - i))
        return (framed(lid, o, (255, 255, 255)) +
                [(ellipse(dx + s(16), dy + s(16), s(4.5), s(4.5)), (40, 90, 170))])

    def pencil(dx=0, dy=0, scale=1.0):
        s = lambda v: v * scale
        body = lambda i: poly([(dx + s(6) + i, dy + s(22)), (dx + s(22), dy + s(6) + i),
                               (dx + s(26) - i, dy + s(10)), (dx + s(10), dy + s(26) - i)])
        tip = poly([(dx + s(6), dy + s(22)), (dx + s(10), dy + s(26)), (dx + s(3), dy + s(29))])
        return framed(body, o, (240, 190, 60)) + [(tip, (90, 70, 50))]

    def read_write():
        return eye(0.7) + pencil(12, 12, 0.62)

    def entry():
        return d_page(o, (250, 250, 235))

    return [folder((240, 200, 90), False), folder((240, 200, 90), True),
            folder((150, 200, 120), False), folder((150, 200, 120), True), command, variable,
            window(False), window(True), read_write, eye, pencil, entry]


# -------------------------------------------------------------------- the sakura pictures

WHITE = (255, 255, 255)


def badge(colour, sign, round_=True):
    shape = ellipse(16, 16, 15, 15) if round_ else rrect(1, 1, 31, 31, 7)
    shadow = ellipse(16, 17, 15, 15) if round_ else rrect(1, 2, 31, 31.5, 7)
    dark = tuple(int(c * 0.75) for c in colour)
    return lambda: [(shadow, dark), (shape, colour)] + [(s, WHITE) for s in sign]


def sakura_menu():
    pink, rose, teal, mint = (240, 150, 175), (215, 95, 130), (80, 170, 170), (120, 190, 140)
    lilac, sky, peach, gold = (160, 130, 200), (110, 160, 220), (240, 160, 110), (215, 175, 70)
    page = poly([(10, 7), (18, 7), (23, 12), (23, 25), (10, 25)])
    return [
        badge(pink, [minus(page, poly([(18, 7), (23, 12), (18, 12)])),
                     line(14, 17, 19, 17, 0.1)]),
        badge(peach, [poly([(7, 11), (14, 11), (16, 13), (25, 13), (25, 24), (7, 24)])]),
        badge(sky, [minus(rrect(8, 8, 24, 24, 2), rect(12, 8, 20, 13)), rect(12, 18, 20, 24)]),
        badge(lilac, [arc(16, 17, 7, 200, 470, 3), poly([(6, 13), (13, 7), (13, 19)])]),
        badge(rose, [line(11, 8, 19, 20, 2.2), line(21, 8, 13, 20, 2.2),
                     minus(ellipse(11, 23, 3.5, 3.5), ellipse(11, 23, 1.6, 1.6)),
                     minus(ellipse(21, 23, 3.5, 3.5), ellipse(21, 23, 1.6, 1.6))]),
        badge(teal, [minus(rect(8, 7, 18, 20), rect(10, 9, 16, 18)), rect(13, 12, 24, 25)]),
        badge(gold, [minus(rrect(9, 8, 23, 26, 2), rect(11, 12, 21, 24)), rect(13, 6, 19, 10)]),
        badge(mint, [poly([(12, 8), (24, 16), (12, 24)])]),
        badge(rose, [rrect(10, 10, 22, 22, 2)]),
        badge(sky, [rect(10, 9, 14, 23), rect(18, 9, 22, 23)]),
    ]


def sakura_tab():
    pink, rose, teal, mint = (240, 150, 175), (215, 95, 130), (80, 170, 170), (120, 190, 140)
    lilac, sky, gold = (160, 130, 200), (110, 160, 220), (215, 175, 70)
    closed = [rect(7, 10, 25, 24), rect(7, 8, 14, 11)]
    opened = [minus(rect(7, 10, 25, 24), poly([(11, 15), (27, 15), (23, 24), (7, 24)])),
              rect(7, 8, 14, 11), poly([(11, 16), (26, 16), (23, 23), (8, 23)])]
    window = [minus(rect(7, 8, 25, 24), rect(9, 13, 23, 22))]
    eye = [minus(ellipse(16, 16, 10, 6), ellipse(16, 16, 3, 3))]
    pen = [poly([(8, 21), (20, 9), (23, 12), (11, 24)]), poly([(8, 21), (11, 24), (6, 26)])]
    return [
        badge(gold, closed), badge(gold, opened), badge(mint, closed), badge(mint, opened),
        badge(sky, [poly([(12, 9), (23, 16), (12, 23)])]),
        badge(rose, [line(11, 11, 21, 21, 3), line(21, 11, 11, 21, 3)]),
        badge(teal, window, False), badge(pink, window, False),
        badge(lilac, [minus(ellipse(13, 13, 7, 4.5), ellipse(13, 13, 2, 2)),
                      poly([(14, 24), (23, 15), (25, 17), (16, 26)])]),
        badge(sky, eye), badge(gold, pen),
        badge(pink, [minus(poly([(10, 7), (19, 7), (23, 11), (23, 25), (10, 25)]),
                           union(rect(12, 13, 21, 14.5), rect(12, 17, 21, 18.5),
                                 rect(12, 21, 18, 22.5)))], False),
    ]


# --------------------------------------------------------------------- the night pictures

NIGHT_INK = (214, 218, 228)
NIGHT_PAPER = (58, 62, 72)


def night_layers(layers):
    """The layers of a default picture as the night skin paints them: the outline light, the
    paper dark, a white sign drawn over a coloured shape kept white, and the colours lifted
    towards white by a third so that they still stand out on a dark toolbar."""
    out, over_colour = [], False
    for shape, colour in layers:
        if colour == INK:
            out.append((shape, NIGHT_INK))
        elif min(colour) >= 230:
            out.append((shape, WHITE if over_colour else NIGHT_PAPER))
        else:
            out.append((shape, tuple(round(c + (255 - c) / 3) for c in colour)))
            over_colour = True
    return out


def night_of(icons):
    return [lambda icon=icon: night_layers(icon()) for icon in icons]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dist", "skin")
    write_strips(os.path.join(root, "default", "menu.bmp"), default_menu(32 / 16), 16)
    write_strips(os.path.join(root, "default", "tab.bmp"), default_tab(32 / 16), 16)
    write_strips(os.path.join(root, "sakura", "menu.bmp"), sakura_menu(), 24)
    write_strips(os.path.join(root, "sakura", "tab.bmp"), sakura_tab(), 20)
    write_strips(os.path.join(root, "yoru", "menu.bmp"), night_of(default_menu(32 / 16)), 16)
    write_strips(os.path.join(root, "yoru", "tab.bmp"), night_of(default_tab(32 / 16)), 16)


if __name__ == "__main__":
    main()
