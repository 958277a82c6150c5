#!/usr/bin/env python3
"""Draws the load list window's button pictures into resources/ (20 x 20, 24-bit BMP).

Run from anywhere: python3 scripts/make_load_list_pictures.py
The pictures are committed; run this again only to change them.
"""
import math
import os
import struct

SIZE = 20
FACE = (240, 240, 240)  # the button face the pictures sit on


class Canvas:
    def __init__(self):
        self.px = [[FACE for _ in range(SIZE)] for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, c)
            self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, c)
            self.dot(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            for dx in range(width):
                for dy in range(width):
                    self.dot(round(x) + dx - width // 2, round(y) + dy - width // 2, c)

    def polygon(self, points, c):
        ys = [p[1] for p in points]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            n = len(points)
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if ya == yb:
                    continue
                if min(ya, yb) <= y + 0.5 < max(ya, yb):
                    xs.append(xa + (y + 0.5 - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(math.ceil(a - 0.5), math.floor(b - 0.5) + 1):
                    self.dot(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, c)

    def ring(self, cx, cy, r, c, width=1.2):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x - cx, y - cy)
                if r - width / 2 <= d <= r + width / 2:
                    self.dot(x, y, c)

    def save(self, path):
        row = SIZE * 3
        pad = (4 - row % 4) % 4
        data = b""
        for y in range(SIZE - 1, -1, -1):
            for (r, g, b) in self.px[y]:
                data += bytes((b, g, r))
            data += b"\0" * pad
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 3780, 3780, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + data)


BLACK = (40, 40, 40)
WHITE = (255, 255, 255)
NAVY = (30, 60, 140)
BLUE = (70, 120, 210)
GREY = (150, 150, 150)
DARK = (90, 90, 90)
SILVER = (200, 200, 205)
YELLOW = (240, 200, 60)
OCHRE = (190, 140, 30)
RED = (210, 40, 40)
GREEN = (40, 160, 60)
DARKGREEN = (20, 110, 40)
PAPER = (250, 250, 245)
LINES = (120, 140, 170)


def save_picture():
    c = Canvas()
    c.rect(2, 2, 17, 17, NAVY)
    c.rect(5, 2, 14, 7, SILVER)
    c.rect(11, 3, 13, 6, NAVY)
    c.rect(4, 10, 15, 17, WHITE)
    for y in (12, 14):
        c.line(5, y, 14, y, LINES)
    c.frame(2, 2, 17, 17, BLACK)
    return c


def open_picture():
    c = Canvas()
    c.polygon([(1, 4), (7, 4), (9, 6), (16, 6), (16, 16), (1, 16)], OCHRE)
    c.rect(3, 7, 15, 9, PAPER)
    c.polygon([(4, 9), (19, 9), (16, 17), (1, 17)], YELLOW)
    c.line(1, 17, 16, 17, BLACK)
    c.line(4, 9, 19, 9, BLACK)
    c.line(19, 9, 16, 17, BLACK)
    c.line(1, 4, 1, 17, BLACK)
    c.line(1, 4, 7, 4, BLACK)
    c.line(7, 4, 9, 6, BLACK)
    c.line(9, 6, 16, 6, BLACK)
    return c


def printer(c):
    c.rect(5, 1, 14, 7, PAPER)
    c.frame(5, 1, 14, 7, DARK)
    c.rect(1, 7, 18, 14, GREY)
    c.frame(1, 7, 18, 14, BLACK)
    c.rect(4, 12, 15, 18, PAPER)
    c.frame(4, 12, 15, 18, DARK)
    c.line(6, 15, 13, 15, LINES)
    c.dot(16, 9, GREEN)
    c.dot(15, 9, GREEN)


def print_picture():
    c = Canvas()
    printer(c)
    return c


def print_preview_picture():
    c = Canvas()
    c.rect(2, 1, 13, 18, PAPER)
    c.frame(2, 1, 13, 18, DARK)
    for y in (4, 6, 8, 10):
        c.line(4, y, 11, y, LINES)
    c.disc(12, 11, 4, (215, 235, 250))
    c.ring(12, 11, 4, BLACK, 1.4)
    c.line(15, 14, 18, 18, BLACK, 2)
    return c


def list_rows(c, rows=(3, 7, 11, 15)):
    c.rect(1, 1, 15, 18, PAPER)
    c.frame(1, 1, 15, 18, DARK)
    for y in rows:
        c.rect(3, y, 13, y + 1, LINES)


def delete_line_picture():
    c = Canvas()
    list_rows(c)
    c.rect(2, 7, 14, 9, (250, 200, 200))
    c.rect(3, 7, 13, 8, RED)
    c.rect(9, 11, 18, 14, RED)
    c.frame(9, 11, 18, 14, (140, 20, 20))
    return c


def clear_list_picture():
    c = Canvas()
    list_rows(c)
    c.line(4, 5, 17, 18, RED, 3)
    c.line(17, 5, 4, 18, RED, 3)
    return c


def add_picture():
    c = Canvas()
    c.disc(9.5, 9.5, 8.4, GREEN)
    c.ring(9.5, 9.5, 8.4, DARKGREEN, 1.2)
    c.rect(8, 4, 11, 15, WHITE)
    c.rect(4, 8, 15, 11, WHITE)
    return c


def balance_picture():
    c = Canvas()
    c.rect(9, 3, 10, 16, DARK)
    c.rect(5, 16, 14, 18, DARK)
    c.line(2, 5, 17, 5, BLACK, 2)
    c.disc(9.5, 3, 1.5, OCHRE)
    for x in (3, 16):
        c.line(x, 6, x - 2, 11, GREY)
        c.line(x, 6, x + 2, 11, GREY)
        c.polygon([(x - 3, 11), (x + 4, 11), (x + 2, 14), (x - 1, 14)], OCHRE)
    return c


PICTURES = {
    "Save.bmp": save_picture,
    "Open.bmp": open_picture,
    "Print.bmp": print_picture,
    "PrintPreview.bmp": print_preview_picture,
    "DeleteLine.bmp": delete_line_picture,
    "ClearList.bmp": clear_list_picture,
    "Add.bmp": add_picture,
    "balance.bmp": balance_picture,
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    for name, draw in PICTURES.items():
        draw().save(os.path.join(folder, name))
        print(name)


if __name__ == "__main__":
    main()
