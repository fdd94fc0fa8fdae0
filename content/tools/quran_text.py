"""Reads the Quran text of the TeX `quran` package (qurantext-simple.def).

The importer builds AlAyat.DAT from the same file with the same cleaning, so
the demo generator and the checker use this module to pick marked words and
to validate references against exactly the text the aya view will show.
"""

import os
import re

DEFAULT_DEF = os.path.expanduser("~/.cache/tovanel/quran-sources/qurantext-simple.def")

_LINE = re.compile(r"^\\qt@newcmd\\qurantext@([ivxlcdm]+)\{(.*)\\qt@no\{\uFD3F([\u0660-\u0669]+)\uFD3E\}\}\s*$")
_PAUSES = "\u06D6\u06D7\u06D8\u06D9\u06DA\u06DB\u06DC\u06DE\u06E9"
_PAUSE_RE = re.compile(" ?[" + _PAUSES + "]")

DIACRITICS = "".join(chr(c) for c in range(0x064B, 0x0653))


def plain(text):
    """Text without the eight vowel marks U+064B..U+0652."""
    return "".join(ch for ch in text if ch not in DIACRITICS)


def clean_aya(raw):
    """The aya as the aya view shows it: no basmalah macro, no U+0670, no
    pause or hizb signs (each taken together with the blank before it),
    trimmed."""
    text = raw
    if text.startswith("\\basmalah"):
        text = text[len("\\basmalah"):]
    text = text.replace("\u0670", "")
    text = _PAUSE_RE.sub("", text)
    return text.strip()


def _arabic_int(digits):
    return int("".join(str(ord(d) - 0x0660) for d in digits))


def load(path=DEFAULT_DEF):
    """Returns {(sura, aya): cleaned text} for all 6236 ayas."""
    ayas = {}
    sura = 0
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = _LINE.match(line)
            if not m:
                continue
            num = _arabic_int(m.group(3))
            if num == 1:
                sura += 1
            ayas[(sura, num)] = clean_aya(m.group(2))
    return ayas


def count_occurrences(text, word):
    """Number of (possibly overlapping) substring occurrences of word."""
    n, start = 0, 0
    while True:
        i = text.find(word, start)
        if i < 0:
            return n
        n += 1
        start = i + 1


def position(text, word, occurrence=1):
    """0-based position of the given occurrence of word, or -1."""
    start = -1
    for _ in range(occurrence):
        start = text.find(word, start + 1)
        if start < 0:
            return -1
    return start
