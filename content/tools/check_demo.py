#!/usr/bin/env python3
"""Validates the demonstration content set against the table schemas and the
Quran text. Prints one line per problem and exits non-zero if there is any.

python3 content/tools/check_demo.py [path/to/qurantext-simple.def]
"""

import csv
import os
import re
import sys
import zlib
import binascii

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import facts  # noqa: E402
import quran_text  # noqa: E402
import rtf  # noqa: E402

CONTENT = os.path.dirname(HERE)
DEMO = os.path.join(CONTENT, "demo")

INFO = ["Had", "Ahkam", "Fawaed", "Nasekh", "Sientific", "Shatbia", "Tayppa", "Dorra", "Shaz",
        "QR_Stories", "Causes", "Athar", "Erab", "Tfseer"]
QRREAD = ["id", "SouraNum", "Soura", "AyaNum", "Keraa Title", "StartPos", "EndPos", "FileName"]
KASAS_LINK = ["Id", "KasasId", "QrId", "SouraNum", "AyaNum", "SouraName"]

# Table fields in stored order, and the pseudo-columns the importer accepts.
SCHEMA = {
    "InfoLink": (["id"] + INFO + [f + "_" for f in INFO], ["Ref"]),
    "Quraat": (["Id", "Quraat", "Quraat_"], ["Ref"]),
    "Links": (["id", "LStart", "LLength", "Type", "Explains", "Qraat"], ["Ref", "Word", "Occurrence"]),
    "Kasas": (["Id", "KasasName", "Details"], []),
    "KasasAyaLink": (KASAS_LINK + ["Aya"], []),
    "KasasRelations": (KASAS_LINK, []),
    "Tovanel": (["Shear", "About", "About2", "Help"], []),
    "Moqdemat": (["Code_loc", "Code_parent", "Name_loc", "Type", "Positions", "ImageIndex", "MainDoc",
                  "For_Search"], []),
    "QBooks": (["Code", "BookId", "BookName", "Tree", "TreeCodes", "BookInfo"], []),
    "NewBooks": (["Code", "BookId", "Kitab", "Bab", "Class", "MainText", "SearchText", "Part", "Page"], []),
    "TfsseerCollect": (["id", "AFrom", "ATo", "SouraNum", "SouraName", "Tfsseer", "Tfsseerforsrch"], ["Ref"]),
    "SourAims": (["SouraNum", "Soura_aims"], []),
    "TFSSEER": (["id", "AFrom", "ATo", "Tfsseer", "SouraName", "SouraNum", "Part", "Page"], []),
    "MRead": (QRREAD + ["LineNum"], []),
    "verses": (["LineNum", "Text"], []),
}
# Search copies are the importer's to compute.
SEARCH_COPIES = {"InfoLink": INFO, "Quraat": ["Quraat"], "NewBooks": ["SearchText"],
                 "Moqdemat": ["For_Search"], "TfsseerCollect": ["Tfsseerforsrch"]}
STRING_SIZES = {("Kasas", "KasasName"): 100, ("KasasAyaLink", "SouraName"): 30,
                ("KasasRelations", "SouraName"): 30, ("Moqdemat", "Name_loc"): 100,
                ("Moqdemat", "Type"): 20, ("QBooks", "BookName"): 200, ("NewBooks", "Kitab"): 100,
                ("NewBooks", "Bab"): 100, ("NewBooks", "Class"): 100, ("TFSSEER", "SouraName"): 15,
                ("TfsseerCollect", "SouraName"): 10, ("MRead", "Soura"): 20, ("MRead", "FileName"): 20,
                ("MRead", "Keraa Title"): 40}

problems = []


def problem(where, text):
    problems.append("%s: %s" % (os.path.relpath(where, CONTENT), text))


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f, dialect="excel-tab"))
    header, body = rows[0], rows[1:]
    for i, row in enumerate(body):
        if len(row) != len(header):
            problem(path, "row %d has %d cells, header has %d" % (i + 2, len(row), len(header)))
    return header, [dict(zip(header, row)) for row in body]


def resolve(path, value):
    if value.startswith("@file:"):
        target = os.path.join(os.path.dirname(path), value[len("@file:"):])
        if not os.path.isfile(target):
            problem(path, "missing file " + value)
            return ""
        with open(target, encoding="utf-8") as f:
            return f.read()
    return value


def check_png(path, data):
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        problem(path, "embedded picture is not a PNG")
        return
    pos = 8
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        crc = int.from_bytes(data[pos + 8 + length:pos + 12 + length], "big")
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            problem(path, "PNG chunk %r has a bad checksum" % kind)
        if kind == b"IDAT":
            zlib.decompress(body)
        pos += 12 + length


def shown_text(path, value):
    """The text a view shows for a field; checks rich text on the way."""
    if "\\rtf1\\" not in value:
        try:
            value.encode("cp1256")
        except UnicodeEncodeError as e:
            problem(path, "text outside Windows-1256: %r" % value[e.start:e.end])
        return value
    if value.count("{") - value.count("\\{") != value.count("}") - value.count("\\}"):
        problem(path, "unbalanced braces in rich text")
    if re.search(r"[^\x00-\x7f]", value):
        problem(path, "rich text holds raw non-ASCII characters")
    for m in re.finditer(r"\\pngblip[^ ]* \s*([0-9a-fA-F\s]+)\}", value):
        check_png(path, binascii.unhexlify(re.sub(r"\s", "", m.group(1))))
    try:
        return rtf.to_text(value)
    except UnicodeDecodeError:
        problem(path, "rich text does not decode as Windows-1256")
        return ""


def has_content(value):
    if "\\rtf1\\" in value:
        return "\\'" in value
    return value.strip("".join(chr(c) for c in range(33))) != ""


def parse_ref(path, quran, ref):
    m = re.fullmatch(r"(\d+):(\d+)", ref)
    if not m or (int(m.group(1)), int(m.group(2))) not in quran:
        problem(path, "not an aya: %r" % ref)
        return None
    return int(m.group(1)), int(m.group(2))


def verse_number(code, line):
    mark = {"100": "-", "200": "]", "300": "\u0640"}[code]
    if mark not in line:
        return None
    head = line.split(mark, 1)[0].strip()
    if code == "200":
        head = head.replace("[", "").strip()
    return int(head) if head.isdigit() else None


def check_tree(path, book, tree, codes):
    lines = tree.split("\n")
    level_before = 0
    for i, line in enumerate(lines):
        t = len(line) - len(line.lstrip("\t "))
        if i == 0:
            if t > 1:
                problem(path, "book %s: first Tree line too deep" % book)
            level = 1
        elif t in (level_before, level_before + 1):
            level = level_before + 1
        elif t < level_before:
            level = t + 1
        else:
            problem(path, "book %s: Tree line %d goes two levels deeper" % (book, i + 1))
            return
        level_before = level
    if len(codes) != len(lines):
        problem(path, "book %s: %d Tree lines but %d TreeCodes" % (book, len(lines), len(codes)))
    for c in codes:
        if not re.fullmatch(r"\d+", c):
            problem(path, "book %s: TreeCodes line %r is not a bare number" % (book, c))


def main():
    quran = quran_text.load(sys.argv[1] if len(sys.argv) > 1 else quran_text.DEFAULT_DEF)
    counts = {}
    for s, _ in quran:
        counts[s] = counts.get(s, 0) + 1
    plain_names = {s: quran_text.plain(facts.NAMES[s - 1]) for s in range(1, 115)}

    # The facts table.
    path = os.path.join(CONTENT, "suras.tsv")
    _, rows = read_tsv(path)
    if len(rows) != 114:
        problem(path, "%d rows, not 114" % len(rows))
    orders = set()
    for r in rows:
        s = int(r["SouraNum"])
        stripped = "".join(c for c in r["Name"] if not (0x064B <= ord(c) <= 0x0652))
        if r["Name"] != facts.NAMES[s - 1]:
            problem(path, "sura %d: name differs from the sura list" % s)
        if r["PlainName"] != stripped or len(stripped) > 10:
            problem(path, "sura %d: PlainName %r" % (s, r["PlainName"]))
        if int(r["Ayas"]) != counts.get(s):
            problem(path, "sura %d: %s ayas, the Quran text has %s" % (s, r["Ayas"], counts.get(s)))
        if r["Place"] not in (facts.MAKKI, facts.MADANI_WORD):
            problem(path, "sura %d: place %r" % (s, r["Place"]))
        orders.add(int(r["Order"]))
    if orders != set(range(1, 115)):
        problem(path, "Order is not a permutation of 1..114")

    tables = {}
    for folder, _, files in os.walk(DEMO):
        for name in sorted(files):
            if not name.endswith(".tsv"):
                continue
            path = os.path.join(folder, name)
            stem = name[:-4]
            if stem == "TFSSEER" or stem == "MRead" or stem == "verses":
                key = stem
            else:
                key = stem
            if key not in SCHEMA:
                problem(path, "no such table")
                continue
            fields, pseudo = SCHEMA[key]
            header, rows = read_tsv(path)
            lower = {f.lower() for f in fields} | {p.lower() for p in pseudo}
            for h in header:
                if h.lower() not in lower:
                    problem(path, "unknown column %r" % h)
                if h in SEARCH_COPIES.get(key, []):
                    problem(path, "search copy %r should be left to the importer" % h)
            for i, row in enumerate(rows):
                for h in header:
                    row[h] = resolve(path, row[h])
                    row[h + "#shown"] = shown_text(path, row[h])
                    size = STRING_SIZES.get((key, h))
                    if size and len(row[h]) > size:
                        problem(path, "row %d: %s longer than %d" % (i + 2, h, size))
                if "Ref" in row:
                    row["#ref"] = parse_ref(path, quran, row["Ref"])
                for f in ("SouraNum", "AyaNum"):
                    if f in row and row[f] and not row[f].isdigit():
                        problem(path, "row %d: %s not a number" % (i + 2, f))
                if row.get("SouraNum") and row.get("AyaNum") and key != "MRead":
                    if (int(row["SouraNum"]), int(row["AyaNum"])) not in quran:
                        problem(path, "row %d: no aya %s:%s" % (i + 2, row["SouraNum"], row["AyaNum"]))
                if row.get("SouraName") and row.get("SouraNum"):
                    if row["SouraName"] != plain_names[int(row["SouraNum"])]:
                        problem(path, "row %d: SouraName %r is not the plain name" % (i + 2, row["SouraName"]))
            tables.setdefault(key, []).append((path, rows))

    def one(key):
        return tables[key][0]

    # Marked words.
    path, rows = one("Links")
    types = set()
    for r in rows:
        ref = r["#ref"]
        types.add(r["Type"])
        if not ref:
            continue
        text = quran[ref]
        if r["Word"]:
            n = int(r["Occurrence"] or 1)
            found = quran_text.count_occurrences(text, r["Word"])
            if found < n or found != text.split(" ").count(r["Word"]):
                problem(path, "%s: word %r occurs %d times as text, %d as a word, wanted #%d"
                        % (r["Ref"], r["Word"], found, text.split(" ").count(r["Word"]), n))
        elif r["LStart"]:
            if int(r["LStart"]) + int(r["LLength"]) > len(text):
                problem(path, "%s: range past the aya's end" % r["Ref"])
    if not {"1", "2", "3"} <= types or not types - {"1", "2", "3", ""}:
        problem(path, "types 1, 2, 3 and one other are not all used")
    if not any(not r["Word"] and not r["LStart"] for r in rows):
        problem(path, "no link with an empty LStart")
    linked = {r["#ref"] for r in rows}
    for a in range(1, 8):
        if (1, a) not in linked:
            problem(path, "aya 1:%d has no marked word" % a)

    # Poem verses and their segment tables.
    path, rows = one("InfoLink")
    used = {f: False for f in INFO}
    mread = {}
    for key_path, mrows in tables["MRead"]:
        code = os.path.basename(os.path.dirname(key_path))
        mread[code] = {int(r["LineNum"]) for r in mrows}
    for key_path, vrows in tables["verses"]:
        code = os.path.basename(os.path.dirname(key_path))
        if not 3 <= len(vrows) <= 5:
            problem(key_path, "%d verses, want 3 to 5" % len(vrows))
        for r in vrows:
            if int(r["LineNum"]) not in mread.get(code, set()):
                problem(key_path, "verse %s has no MRead row" % r["LineNum"])
    for r in rows:
        for f in INFO:
            if has_content(r.get(f + "_", "")):
                used[f] = True
        for field, code in (("Shatbia_", "100"), ("Tayppa_", "200"), ("Dorra_", "300")):
            shown = r.get(field + "#shown", "")
            for line in shown.split("\n"):
                n = verse_number(code, line)
                if n is not None and n not in mread.get(code, set()):
                    problem(path, "%s %s: verse %d not in sound/%s/MRead.tsv" % (r["Ref"], field, n, code))
    for f, u in used.items():
        if not u:
            problem(path, "display field %s_ never has content" % f)

    # Stories: passages found by their markers or by their Aya text.
    path, stories = one("Kasas")
    details = {int(r["Id"]): r["Details#shown"] for r in stories}
    lpath, links = one("KasasAyaLink")
    for r in links:
        sid = int(r["KasasId"])
        if sid <= 0:
            continue
        text = details.get(sid)
        if text is None:
            problem(lpath, "story %d does not exist" % sid)
            continue
        start = "<<ب-%s/%s>>" % (r["SouraNum"], r["AyaNum"])
        end = "<<ن-%s/%s>>" % (r["SouraNum"], r["AyaNum"])
        if not (text.find(start) >= 1 and text.find(end) >= 1) and text.find(r["Aya"]) < 1:
            problem(lpath, "%s:%s passage of story %d not found" % (r["SouraNum"], r["AyaNum"], sid))

    # Help texts.
    path, rows = one("Tovanel")
    if len(rows) != 2:
        problem(path, "not the help record and the keys record")
    elif "\\pict\\pngblip" not in rows[0]["Help"]:
        problem(path, "Help has no embedded picture")

    # Introductions.
    path, rows = one("Moqdemat")
    codes = [int(r["Code_loc"]) for r in rows]
    parent = {int(r["Code_loc"]): int(r["Code_parent"]) for r in rows}
    if len(set(codes)) != len(codes):
        problem(path, "Code_loc repeats")
    for c, p in parent.items():
        if p != -1 and p not in parent:
            problem(path, "heading %d names a missing parent %d" % (c, p))

    def depth(c):
        return 1 if parent[c] == -1 else 1 + depth(parent[c])
    if max(depth(c) for c in parent) < 3:
        problem(path, "tree is not three levels deep")
    if not any(p != -1 and c < p for c, p in parent.items()):
        problem(path, "no heading comes before its parent")

    # Books.
    path, books = one("QBooks")
    _, chapters = one("NewBooks")
    chapter_book = {int(r["Code"]): int(r["BookId"]) for r in chapters}
    if sorted(int(b["BookId"]) for b in books) != list(range(1, 8)):
        problem(path, "BookIds are not 1..7")
    for b in books:
        codes = b["TreeCodes"].split("\n")
        check_tree(path, b["BookId"], b["Tree"], codes)
        for c in codes:
            if c.isdigit() and chapter_book.get(int(c)) != int(b["BookId"]):
                problem(path, "book %s: code %s is not one of its chapters" % (b["BookId"], c))

    # Tafseer works.
    works = tables["TFSSEER"]
    if len(works) != 22:
        problem(DEMO, "%d tafseer works, not 22" % len(works))
    for wpath, rows in works:
        for r in rows:
            s, a0, a1 = int(r["SouraNum"]), int(r["AFrom"]), int(r["ATo"])
            if not 1 <= a0 <= a1 <= counts[s]:
                problem(wpath, "passage %d:%d-%d out of range" % (s, a0, a1))
    path, rows = one("TfsseerCollect")
    for r in rows:
        if r["#ref"] and not int(r["AFrom"]) <= r["#ref"][1] <= int(r["ATo"]):
            problem(path, "%s outside its passage" % r["Ref"])

    for line in problems:
        print(line)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
