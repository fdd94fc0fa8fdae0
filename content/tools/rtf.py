"""Writes Arabic rich text the way the Windows rich edit control does.

Every non-ASCII character goes out as \\'hh in Windows-1256, paragraphs end in
\\par, the document is right to left. A paragraph is a list of runs; a run is
a string or a tuple (text, style) where style holds any of "b" (bold),
"c1".."c5" (colour from the table: blue, maroon, green, red, violet), "i", "u".
"""

import binascii
import re
import struct
import zlib

HEADER = ("{\\rtf1\\ansi\\ansicpg1256\\deff0\\deflang1025"
          "{\\fonttbl{\\f0\\fnil\\fcharset178 Traditional Arabic;}}\n"
          "{\\colortbl ;\\red0\\green0\\blue255;\\red128\\green0\\blue0;\\red0\\green128\\blue0;\\red255\\green0\\blue0;\\red190\\green73\\blue235;}\n"
          "\\viewkind4\\uc1\\pard\\rtlpar\\qr\\lang1025\\f0\\fs32 ")

# Picture marker inside a paragraph list: ("picture", png_bytes, width_px, height_px)


def escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            if ch == "\n":
                out.append("\\par\n")
            else:
                out.append(ch)
        else:
            b = ch.encode("cp1256")  # raises for characters the code page lacks
            out.append("".join("\\'%02x" % x for x in b))
    return "".join(out)


def _run(run):
    if isinstance(run, str):
        return escape(run)
    text, style = run
    on, off = [], []
    if "b" in style:
        on.append("\\b"); off.append("\\b0")
    if "i" in style:
        on.append("\\i"); off.append("\\i0")
    if "u" in style:
        on.append("\\ul"); off.append("\\ulnone")
    m = re.search(r"c(\d)", style)
    if m:
        on.append("\\cf" + m.group(1)); off.append("\\cf0")
    if not on:
        return escape(text)
    return "".join(on) + " " + escape(text) + "".join(reversed(off)) + " "


def picture(png, width, height):
    """An embedded PNG; sizes in 0.01 mm and twips as rich edit writes them
    (96 dpi screen)."""
    hexdata = binascii.hexlify(png).decode("ascii")
    lines = "\n".join(hexdata[i:i + 128] for i in range(0, len(hexdata), 128))
    return ("{\\pict\\pngblip\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d \n%s}"
            % (round(width * 2540 / 96), round(height * 2540 / 96), width * 15, height * 15, lines))


def document(paragraphs, size=32):
    """paragraphs: list of paragraphs (each a list of runs, a plain string, or
    a picture tuple)."""
    body = []
    for p in paragraphs:
        if isinstance(p, tuple) and p and p[0] == "picture":
            body.append(picture(p[1], p[2], p[3]) + "\\par\n")
            continue
        if isinstance(p, str):
            p = [p]
        body.append("".join(_run(r) for r in p) + "\\par\n")
    return HEADER.replace("\\fs32", "\\fs%d" % size) + "".join(body) + "}\n"


def formatting_only():
    """A field with formatting and no letter: empty by the content test."""
    return HEADER + "\\b\\cf1 \\b0\\cf0 \\par\n}\n"


def png(width, height, pixel):
    """A small RGB PNG; pixel(x, y) -> (r, g, b)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


# --- reading back (used by the checker) ---------------------------------

_TOKEN = re.compile(r"\\'([0-9a-fA-F]{2})|\\([a-z]+)(-?\d+)? ?|\\([\\{}])|([{}])|(\r?\n)|([^\\{}\r\n]+)")


def to_text(rtf):
    """Plain text of a rich text field: enough of a reader to check that our
    own output decodes (groups with \\pict, \\fonttbl, \\colortbl and \\*
    skipped)."""
    out = []
    skip_depth = None
    depth = 0
    pending = bytearray()

    def flush():
        if pending:
            out.append(pending.decode("cp1256"))
            pending.clear()

    i = 0
    for m in _TOKEN.finditer(rtf):
        hexb, word, _num, esc, brace, _nl, text = m.groups()
        if brace == "{":
            depth += 1
            continue
        if brace == "}":
            if skip_depth is not None and depth == skip_depth:
                skip_depth = None
            depth -= 1
            continue
        if skip_depth is not None:
            continue
        if word in ("pict", "fonttbl", "colortbl"):
            skip_depth = depth
            continue
        if hexb:
            pending.append(int(hexb, 16))
            continue
        flush()
        if word == "par":
            out.append("\n")
        elif esc:
            out.append(esc)
        elif text:
            out.append(text)
    flush()
    return "".join(out)
