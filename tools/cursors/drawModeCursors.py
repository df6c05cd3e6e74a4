#!/usr/bin/env python3
"""Draws the extrude and bevel mode's waiting cursors (ids 270 to 276 of VorlundMaya.rc) as 32 x 32
monochrome .cur files with the hot spot at the top-left corner. Usage: drawModeCursors.py OUT_DIR"""
import struct
import sys

POINTER = [
    "#", "##", "#o#", "#oo#", "#ooo#", "#oooo#", "#ooooo#", "#oooooo#", "#ooooooo#", "#oooo#####",
    "#oo#o#", "#o# #o#", "##  #o#", "#    #o#", "     ##",
]
DOUBLE_ARROW = [  # drawn at row 18, column 10
    "   #          #   ", "  ##          ##  ", " #o############o# ", "#oooooooooooooooo#",
    " #o############o# ", "  ##          ##  ", "   #          #   ",
]
MARKS = {
    "chequer": ["########", "#oo##oo#", "#oo##oo#", "##oo##o#", "##oo##o#", "#oo##oo#", "#oo##oo#", "########"],
    "ring": ["  ####  ", " #oooo# ", "#oo##oo#", "#o#  #o#", "#o#  #o#", "#oo##oo#", " #oooo# ", "  ####  "],
    "bar": [" ###### ", "#oooooo#", "#oooooo#", " ###### "],
}
FOUR_WAY = [  # drawn at row 14, column 12
    "       #       ", "      #o#      ", "     #ooo#     ", "      #o#      ", "   #  #o#  #   ",
    "  ##  #o#  ##  ", " #o####o####o# ", "#ooooooooooooo#", " #o####o####o# ", "  ##  #o#  ##  ",
    "   #  #o#  #   ", "      #o#      ", "     #ooo#     ", "      #o#      ", "       #       ",
]


def blank():
    return [["." for _ in range(32)] for _ in range(32)]


def stamp(image, rows, top, left):
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch != " " and 0 <= top + r < 32 and 0 <= left + c < 32:
                image[top + r][left + c] = ch


def cursor_bytes(image):
    xor_rows, and_rows = [], []
    for row in reversed(image):  # bottom-up
        x = a = 0
        for c, ch in enumerate(row):
            bit = 1 << (31 - c)
            if ch == "o":
                x |= bit
            elif ch == ".":
                a |= bit
        xor_rows.append(struct.pack(">I", x))
        and_rows.append(struct.pack(">I", a))
    bitmap = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 256, 0, 0, 0, 0)
    bitmap += struct.pack("<II", 0x00000000, 0x00FFFFFF) + b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 0, 0, len(bitmap), 22)
    return header + bitmap


def main(out):
    pictures = {
        "extrude_waiting_face.cur": ("chequer", True),
        "extrude_waiting_offset.cur": ("ring", True),
        "bevel_waiting.cur": ("bar", True),
        "extrude_waiting_edge.cur": (None, False),
        "extrude_waiting_vertex.cur": (None, True),
    }
    for name, (mark, arrow) in pictures.items():
        image = blank()
        stamp(image, POINTER, 0, 0)
        if arrow:
            stamp(image, DOUBLE_ARROW, 18, 10)
        else:
            stamp(image, FOUR_WAY, 14, 12)
        if mark:
            stamp(image, MARKS[mark], 8, 20)
        with open(f"{out}/{name}", "wb") as f:
            f.write(cursor_bytes(image))


if __name__ == "__main__":
    main(sys.argv[1])
