#!/usr/bin/env python3
"""Generates the demonstration content set under content/ (see content/README.md).

Run from anywhere: python3 content/tools/make_demo.py [path/to/qurantext-simple.def]
The output is deterministic, so re-running it gives the committed files back.
Every text here other than the Quran and the sura facts is sample content.
"""

import csv
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import facts  # noqa: E402
import help_text  # noqa: E402
import quran_text  # noqa: E402
import rtf  # noqa: E402

CONTENT = os.path.dirname(HERE)
DEMO = os.path.join(CONTENT, "demo")
DATA = os.path.join(DEMO, "data")

SAMPLE = "نص تجريبي لعرض خصائص البرنامج"
FROM_PUBLISHER = "المحتوى الحقيقي يأتي من ناشره عبر أداة الاستيراد."

ORDINALS = ["الأول", "الثاني", "الثالث", "الرابع", "الخامس", "السادس", "السابع", "الثامن",
            "التاسع", "العاشر", "الحادي عشر", "الثاني عشر", "الثالث عشر"]

QURAN = None  # {(sura, aya): text}, loaded in main()
AYA_ID = {}   # {(sura, aya): global aya id}


def plain_name(sura):
    return quran_text.plain(facts.NAMES[sura - 1])


# --- output helpers --------------------------------------------------------

def write_tsv(path, header, rows):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, dialect="excel-tab", lineterminator="\n")
        w.writerow(header)
        for row in rows:
            if isinstance(row, dict):
                row = [row.get(h, "") for h in header]
            w.writerow(["" if v is None else str(v) for v in row])


def write_rtf(name, paragraphs, size=32):
    """Writes data/rtf/<name>.rtf and returns the @file cell for data/*.tsv."""
    return write_raw_rtf(name, rtf.document(paragraphs, size))


def write_raw_rtf(name, text):
    path = os.path.join(DATA, "rtf", name + ".rtf")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write(text)
    return "@file:rtf/" + name + ".rtf"


# --- the facts table -------------------------------------------------------

def make_suras():
    rows = []
    for s in range(1, 115):
        name = facts.NAMES[s - 1]
        plain = quran_text.plain(name)
        assert plain == "".join(c for c in name if not (0x064B <= ord(c) <= 0x0652))
        assert len(plain) <= 10, plain
        rows.append([s, name, plain, facts.AYAS[s - 1], facts.place(s), facts.order(s)])
    write_tsv(os.path.join(CONTENT, "suras.tsv"),
              ["SouraNum", "Name", "PlainName", "Ayas", "Place", "Order"], rows)


def make_aims():
    rows = []
    for s in range(1, 115):
        text = "%s: أغراض سورة %s تعرض هنا. %s" % (SAMPLE, plain_name(s), FROM_PUBLISHER)
        if s in (1, 2):
            text = ("%s.\nهذا نص أطول لأغراض سورة %s، يتألف من عدة أسطر ليظهر التمرير في لوحة "
                    "معلومات السورة.\nالغرض الأول: سطر تجريبي.\nالغرض الثاني: سطر تجريبي.\n"
                    "الغرض الثالث: سطر تجريبي.\n%s") % (SAMPLE, plain_name(s), FROM_PUBLISHER)
        rows.append([s, text])
    write_tsv(os.path.join(DATA, "SourAims.tsv"), ["SouraNum", "Soura_aims"], rows)


# --- marked words ----------------------------------------------------------

def aya_word(ref, bare):
    """The word of the aya, with its marks as the text writes them, whose form
    without marks is bare."""
    found = [w for w in QURAN[ref].split(" ") if quran_text.plain(w) == bare]
    assert found, (ref, bare)
    return found[0]


def check_word(ref, word, occurrence):
    text = QURAN[ref]
    words = text.split(" ")
    assert quran_text.count_occurrences(text, word) == words.count(word), (ref, word)
    assert words.count(word) >= occurrence, (ref, word, occurrence)


def make_links():
    kinds = {1: "قراءة", 2: "معنى", 3: "وجه", 4: "تنبيه"}

    def explain(ref, word, typ):
        return "%s: %s في كلمة «%s» من الآية %d من سورة %s، بلون الصنف %d." % (
            SAMPLE, kinds[typ], quran_text.plain(word), ref[1], plain_name(ref[0]), typ)

    rows = []

    def word_link(ref, bare, typ, occurrence=1, note=""):
        word = aya_word(ref, quran_text.plain(bare))
        check_word(ref, word, occurrence)
        rows.append({"Ref": "%d:%d" % ref, "Word": word,
                     "Occurrence": occurrence if occurrence != 1 else "",
                     "Type": typ, "Explains": explain(ref, word, typ) + note})

    def raw_link(ref, start, length, typ, text):
        rows.append({"Ref": "%d:%d" % ref, "LStart": start, "LLength": length, "Type": typ,
                     "Explains": text})

    # Sura 1: every aya has marks.
    raw_link((1, 1), 0, 5, 2, "%s: علامة معطاة بموضعها (من 0 بطول 5) تلون الكلمة الأولى بالأحمر." % SAMPLE)
    word_link((1, 1), "الرَّحيمِ", 1)
    word_link((1, 2), "الحَمدُ", 1)
    word_link((1, 2), "العالَمينَ", 3)
    word_link((1, 3), "الرَّحمنِ", 2)
    word_link((1, 4), "مالِكِ", 1)
    # Two links over one range: the colour is the second's, the hint the first's.
    word_link((1, 4), "يَومِ", 1, note=" (علامتان على الكلمة نفسها: هذه الأولى)")
    word_link((1, 4), "يَومِ", 2, note=" (علامتان على الكلمة نفسها: هذه الثانية)")
    word_link((1, 5), "وَإِيّاكَ", 3)
    word_link((1, 5), "نَستَعينُ", 4, note=" صنف بلا لون، يظهر تلميحه فقط.")
    word_link((1, 6), "الصِّراطَ", 1)
    # A link with no start: never coloured from its own range, never hinted.
    rows.append({"Ref": "1:6", "LStart": "", "LLength": 4, "Type": 2,
                 "Explains": "%s: علامة بلا موضع بداية، لا يظهر لها تلميح." % SAMPLE})
    word_link((1, 7), "عَلَيهِم", 2, occurrence=2)
    word_link((1, 7), "المَغضوبِ", 3)
    # A wider range that overlaps the previous mark: two words at once.
    text = QURAN[(1, 7)]
    two = aya_word((1, 7), "المغضوب") + " " + aya_word((1, 7), "عليهم")
    start = quran_text.position(text, two)
    span = len(two)
    assert start > 0
    raw_link((1, 7), start, span, 1,
             "%s: علامة معطاة بموضعها تغطي كلمتين وتتداخل مع العلامة السابقة." % SAMPLE)
    word_link((1, 7), "الضّالّينَ", 1)

    # Sura 2, ayas 1 to 10.
    picks = {
        1: [("الم", 3)],
        2: [("الكِتابُ", 1), ("لِلمُتَّقينَ", 2)],
        3: [("بِالغَيبِ", 1), ("يُنفِقونَ", 4)],
        4: [("يوقِنونَ", 2)],
        5: [("المُفلِحونَ", 3), ("هُدًى", 1)],
        6: [("أَأَنذَرتَهُم", 1)],
        7: [("غِشاوَةٌ", 2)],
        8: [("بِمُؤمِنينَ", 3)],
        9: [("يُخادِعونَ", 1), ("يَشعُرونَ", 2)],
        10: [("مَرَضٌ", 1), ("يَكذِبونَ", 2)],
    }
    for aya, items in picks.items():
        for word, typ in items:
            word_link((2, aya), word, typ)

    write_tsv(os.path.join(DATA, "Links.tsv"),
              ["Ref", "Word", "Occurrence", "LStart", "LLength", "Type", "Explains"], rows)


# --- poems -----------------------------------------------------------------

POEMS = {
    # code: (poem name, verse numbers, line format)
    "100": ("الشاطبية", [101, 102, 103, 104, 105], "{n} - {text}"),
    "200": ("الطيبة", [10, 11, 12, 13, 14], "[{n}] {text}"),
    "300": ("الدرة", [21, 22, 23, 24, 25], "{n}ـ {text}"),
}


def verse_text(code, n):
    name, numbers, _ = POEMS[code]
    i = numbers.index(n)
    return "بيت تجريبي %s من متن %s لعرض خاصية الاستماع إلى الأبيات" % (ORDINALS[i], name)


def verse_lines(code, numbers):
    fmt = POEMS[code][2]
    return [fmt.format(n=n, text=verse_text(code, n)) for n in numbers]


def make_poem_tables(first_use):
    for code, (name, numbers, _) in POEMS.items():
        folder = os.path.join(DEMO, "sound", code)
        rows, verses = [], []
        for n in numbers:
            s, a = first_use[(code, n)]
            rows.append({"SouraNum": s, "Soura": plain_name(s), "AyaNum": a, "Keraa Title": name,
                         "StartPos": 0, "EndPos": 0, "FileName": code + ".mp3", "LineNum": n})
            verses.append([n, verse_text(code, n)])
        write_tsv(os.path.join(folder, "MRead.tsv"),
                  ["SouraNum", "Soura", "AyaNum", "Keraa Title", "StartPos", "EndPos", "FileName",
                   "LineNum"], rows)
        write_tsv(os.path.join(folder, "verses.tsv"), ["LineNum", "Text"], verses)


# --- linked knowledge ------------------------------------------------------

INFO_FIELDS = [
    # display field, what it holds
    ("Had_", "الأحاديث ذات الصلة"),
    ("Ahkam_", "الأحكام"),
    ("Fawaed_", "الفوائد"),
    ("Nasekh_", "الناسخ والمنسوخ"),
    ("Sientific_", "الإعجاز العلمي"),
    ("Shatbia_", "أبيات الشاطبية"),
    ("Tayppa_", "أبيات الطيبة"),
    ("Dorra_", "أبيات الدرة"),
    ("Shaz_", "القراءات الشاذة"),
    ("QR_Stories_", "القصص"),
    ("Causes_", "أسباب النزول"),
    ("Athar_", "الآثار"),
    ("Erab_", "الإعراب"),
    ("Tfseer_", "التفسير"),
]
KIND = dict(INFO_FIELDS)


def sample_plain(kind, ref, extra=""):
    s, a = ref
    return "%s: %s للآية %d من سورة %s. %s%s" % (SAMPLE, kind, a, plain_name(s), FROM_PUBLISHER, extra)


def sample_rtf(name, kind, ref, lines=3):
    s, a = ref
    paras = [[(kind + " (" + SAMPLE + ")", "b c1")],
             ["هذه فقرة أولى تجريبية عن الآية %d من سورة %s، فيها " % (a, plain_name(s)),
              ("كلمة بالخط العريض", "b"), " و", ("كلمة ملونة", "c2"), "."]]
    for i in range(lines - 2):
        paras.append(["فقرة %s تجريبية تظهر أن النص المنسق يعرض عدة فقرات." % ORDINALS[i + 1]])
    paras.append([(FROM_PUBLISHER, "i")])
    return write_rtf(name, paras)


def poem_field(code, numbers, heading=None, as_rtf=None):
    lines = verse_lines(code, numbers)
    if heading:
        lines = [heading] + lines
    if as_rtf:
        paras = []
        for i, line in enumerate(lines):
            paras.append([(line, "b")] if i == 0 and heading else [line])
        return write_rtf(as_rtf, paras, size=36)
    return "\n".join(lines)


def make_info_and_quraat():
    first_use = {}
    info = {}

    def put(ref, field, value):
        info.setdefault(ref, {})[field] = value

    def poem(ref, field, code, numbers, **kw):
        for n in numbers:
            first_use.setdefault((code, n), ref)
        put(ref, field, poem_field(code, numbers, **kw))

    def tag(ref, field):
        return "info_%d_%d_%s" % (ref[0], ref[1], field.rstrip("_").lower())

    # 1:1 holds every field, plain and rich text mixed.
    r = (1, 1)
    for field, kind in INFO_FIELDS:
        if field in ("Shatbia_", "Tayppa_", "Dorra_"):
            continue
        if field in ("Had_", "Erab_", "Causes_", "Tfseer_"):
            put(r, field, sample_rtf(tag(r, field), kind, r))
        else:
            put(r, field, sample_plain(kind, r))
    poem(r, "Shatbia_", "100", [101, 102], as_rtf=tag(r, "Shatbia_"))
    poem(r, "Tayppa_", "200", [10, 11])
    poem(r, "Dorra_", "300", [21])

    # 1:2: rulings hold formatting only (tab stays disabled); the Shatibiya
    # text opens with a heading line that has no verse number.
    r = (1, 2)
    put(r, "Had_", sample_rtf(tag(r, "Had_"), KIND["Had_"], r, lines=4))
    put(r, "Ahkam_", write_raw_rtf(tag(r, "Ahkam_"), rtf.formatting_only()))
    put(r, "Fawaed_", sample_plain(KIND["Fawaed_"], r))
    put(r, "Erab_", sample_plain(KIND["Erab_"], r))
    poem(r, "Shatbia_", "100", [103], heading="باب سورة أم القرآن (عنوان تجريبي)")
    poem(r, "Tayppa_", "200", [12])

    # 1:3: only the Durra among the poems.
    r = (1, 3)
    put(r, "Erab_", sample_rtf(tag(r, "Erab_"), KIND["Erab_"], r))
    put(r, "Fawaed_", sample_plain(KIND["Fawaed_"], r))
    poem(r, "Dorra_", "300", [22, 23])

    # 1:4: abrogation holds blanks and line breaks only (empty by the content test).
    r = (1, 4)
    put(r, "Had_", sample_plain(KIND["Had_"], r))
    put(r, "Ahkam_", sample_rtf(tag(r, "Ahkam_"), KIND["Ahkam_"], r))
    put(r, "Shaz_", sample_plain(KIND["Shaz_"], r))
    put(r, "Sientific_", sample_plain(KIND["Sientific_"], r))
    put(r, "Nasekh_", "   \n  \n ")

    r = (1, 5)
    put(r, "Causes_", sample_plain(KIND["Causes_"], r))
    put(r, "Erab_", sample_plain(KIND["Erab_"], r))
    poem(r, "Tayppa_", "200", [13])
    poem(r, "Dorra_", "300", [24])

    r = (1, 6)
    put(r, "Had_", sample_plain(KIND["Had_"], r))
    put(r, "Fawaed_", sample_rtf(tag(r, "Fawaed_"), KIND["Fawaed_"], r))

    r = (1, 7)
    put(r, "Had_", sample_plain(KIND["Had_"], r))
    put(r, "Erab_", sample_plain(KIND["Erab_"], r))
    put(r, "Shaz_", sample_rtf(tag(r, "Shaz_"), KIND["Shaz_"], r))
    put(r, "Athar_", sample_plain(KIND["Athar_"], r))
    poem(r, "Shatbia_", "100", [104, 105])
    poem(r, "Tayppa_", "200", [14])
    poem(r, "Dorra_", "300", [25])

    plan2 = {
        1: ["Erab_", "Shatbia_"],
        2: ["Had_", "Fawaed_", "Ahkam_", "QR_Stories_"],
        3: ["Ahkam_", "Fawaed_", "Tfseer_"],
        4: ["Erab_", "Sientific_"],
        # 5: no record at all
        6: ["Causes_", "Nasekh_", "Had_"],
        7: ["Erab_", "Sientific_", "Tayppa_"],
        8: ["Causes_", "Athar_"],
        9: ["Had_", "Dorra_"],
        10: ["Shaz_", "Erab_", "Nasekh_"],
        11: ["Fawaed_"],
        12: ["Had_"],
        13: ["Erab_", "Causes_"],
    }
    rich2 = {(2, "Had_"), (6, "Causes_"), (10, "Shaz_"), (13, "Erab_"), (3, "Ahkam_")}
    for aya, fields in plan2.items():
        r = (2, aya)
        for field in fields:
            if field == "Shatbia_":
                poem(r, field, "100", [101])
            elif field == "Tayppa_":
                poem(r, field, "200", [12, 13])
            elif field == "Dorra_":
                poem(r, field, "300", [23])
            elif (aya, field) in rich2:
                put(r, field, sample_rtf(tag(r, field), KIND[field], r))
            else:
                put(r, field, sample_plain(KIND[field], r))

    header = ["Ref"] + [f for f, _ in INFO_FIELDS]
    rows = []
    for ref in sorted(info):
        row = {"Ref": "%d:%d" % ref}
        row.update(info[ref])
        rows.append(row)
    write_tsv(os.path.join(DATA, "InfoLink.tsv"), header, rows)

    # Readings in detail.
    quraat = []
    for a in range(1, 8):
        r = (1, a)
        if a == 6:
            continue  # no record: the readings tab is disabled on 1:6
        if a in (1, 3, 7):
            quraat.append(["1:%d" % a, sample_rtf("quraat_1_%d" % a, "تفصيل القراءات", r, lines=4)])
        else:
            quraat.append(["1:%d" % a, sample_plain("تفصيل القراءات", r)])
    for a in range(1, 11):
        r = (2, a)
        if a == 3:
            # formatting only: its search copy is empty, so the tab stays disabled
            quraat.append(["2:3", write_raw_rtf("quraat_2_3", rtf.formatting_only())])
        elif a in (2, 8):
            quraat.append(["2:%d" % a, sample_rtf("quraat_2_%d" % a, "تفصيل القراءات", r)])
        else:
            quraat.append(["2:%d" % a, sample_plain("تفصيل القراءات", r)])
    write_tsv(os.path.join(DATA, "Quraat.tsv"), ["Ref", "Quraat_"], quraat)

    return first_use


# --- stories ---------------------------------------------------------------

STORIES = [
    # id, title, ayas told (sura, from, to), ayas with passage markers, rich text
    (1, "قصة آدم عليه السلام", (2, 30, 39), {30, 34, 37}, False),
    (2, "قصة البقرة", (2, 67, 73), {67, 72}, True),
    (3, "قصة إبراهيم وإسماعيل وبناء البيت", (2, 124, 129), {127}, False),
    (4, "قصة طالوت وجالوت", (2, 246, 251), set(), False),
    (5, "قصة الذي مر على قرية", (2, 259, 259), {259}, False),
    (6, "قصة أصحاب الفيل", (105, 1, 5), {1}, False),
]


def passage(title, s, a):
    return "فقرة تجريبية تحكي ما تذكره الآية %d من سورة %s في %s." % (a, plain_name(s), title)


def make_stories():
    kasas, links = [], []
    for sid, title, (s, a0, a1), marked, rich in STORIES:
        paras = ["%s: هذا نص %s كما يعرضه البرنامج. %s" % (SAMPLE, title, FROM_PUBLISHER)]
        for a in range(a0, a1 + 1):
            p = passage(title, s, a)
            if a in marked:
                p = "<<ب-%d/%d>> %s <<ن-%d/%d>>" % (s, a, p, s, a)
            paras.append(p)
        paras.append("خاتمة تجريبية للقصة.")
        if rich:
            body = [[(paras[0], "b c2")]] + [[p] for p in paras[1:]]
            details = write_rtf("kasas_%d" % sid, body, size=36)
        else:
            details = "\n".join(paras)
        kasas.append([sid, title, details])
        for a in range(a0, a1 + 1):
            times = 3 if (sid, a) == (1, 30) else 1
            for _ in range(times):
                links.append({"KasasId": sid, "QrId": AYA_ID[(s, a)], "SouraNum": s, "AyaNum": a,
                              "SouraName": plain_name(s), "Aya": passage(title, s, a)})
    # Records that belong to no story stay hidden behind the filter.
    for s, a in [(2, 31), (2, 40)]:
        links.append({"KasasId": 0, "QrId": AYA_ID[(s, a)], "SouraNum": s, "AyaNum": a,
                      "SouraName": plain_name(s), "Aya": "سجل تجريبي غير مرتبط بقصة"})
    write_tsv(os.path.join(DATA, "Kasas.tsv"), ["Id", "KasasName", "Details"], kasas)
    write_tsv(os.path.join(DATA, "KasasAyaLink.tsv"),
              ["KasasId", "QrId", "SouraNum", "AyaNum", "SouraName", "Aya"], links)

    relations = []
    for sid, s, a in [(1, 2, 30), (1, 7, 11), (1, 7, 19), (1, 20, 115), (3, 14, 37), (3, 22, 26),
                      (0, 7, 20)]:
        relations.append({"KasasId": sid, "QrId": AYA_ID[(s, a)], "SouraNum": s, "AyaNum": a,
                          "SouraName": plain_name(s)})
    write_tsv(os.path.join(DATA, "KasasRelations.tsv"),
              ["KasasId", "QrId", "SouraNum", "AyaNum", "SouraName"], relations)


# --- help texts ------------------------------------------------------------

def make_help():
    shear = write_rtf("tovanel_shear", [
        [("توفانيل علوم القرآن", "b c2")],
        ["رفيق لدراسة القرآن الكريم وعلومه: القراءات والتفسير والإعراب والأحكام وغيرها."],
    ], size=36)
    about = write_rtf("tovanel_about", help_text.about())
    about2 = write_rtf("tovanel_about2", help_text.participations())
    guide = write_rtf("tovanel_help", help_text.guide(), size=30)
    keys = write_rtf("tovanel_keys", help_text.keys(), size=30)
    # The second record is the page of keyboard shortcuts; the first is the help window's own.
    write_tsv(os.path.join(DATA, "Tovanel.tsv"), ["Shear", "About", "About2", "Help"],
              [[shear, about, about2, guide], [shear, "", "", keys]])


# --- introductions ---------------------------------------------------------

INTRO = [
    # Code_loc, Code_parent, Name_loc, Type, ImageIndex
    (1, -1, "مقدمة البرنامج", "مقدمة", 0),
    (2, 1, "التعريف بالبرنامج", "فصل", 1),
    (3, 1, "طريقة الاستعمال", "باب", 0),
    (4, 3, "التنقل بين الآيات", "فصل", 1),
    (5, 12, "تعريف علم القراءات", "فصل", 1),  # listed before its parent
    (6, 3, "البحث في المحتوى", "فصل", 1),
    (10, -1, "مقدمة في علوم القرآن", "مقدمة", 0),
    (11, 10, "نزول القرآن", "باب", 1),
    (12, 10, "علم القراءات", "باب", 0),
    (13, 12, "أركان القراءة الصحيحة", "فصل", 1),
    (14, 12, "القراء العشرة ورواتهم", "فصل", 1),
    (20, -1, "مقدمة في التفسير", "مقدمة", 0),
    (21, 20, "مناهج المفسرين", "باب", 0),
    (22, 21, "التفسير بالمأثور", "فصل", 1),
    (23, 21, "التفسير بالرأي", "فصل", 1),
]


def make_intro():
    rows = []
    for code, parent, name, typ, image in INTRO:
        doc = write_rtf("moqdemat_%d" % code, [
            [(name, "b c2")],
            ["%s: هذا نص المقدمة «%s» كما يعرض في نافذة المقدمات." % (SAMPLE, name)],
            ["فقرة ثانية تجريبية، فيها ", ("عبارة بارزة", "b"), " و", ("عبارة ملونة", "c1"),
             " ليظهر التنسيق والبحث داخل النص."],
            [(FROM_PUBLISHER, "i")],
        ])
        rows.append({"Code_loc": code, "Code_parent": parent, "Name_loc": name, "Type": typ,
                     "ImageIndex": image, "MainDoc": doc})
    rows.sort(key=lambda r: r["Code_loc"])
    write_tsv(os.path.join(DATA, "Moqdemat.tsv"),
              ["Code_loc", "Code_parent", "Name_loc", "Type", "Positions", "ImageIndex", "MainDoc"],
              rows)


# --- books -----------------------------------------------------------------

BOOK_NAMES = [
    " إتحَافُ فُضَلاَءِ الْبَشَرْ بالقِراءَاتِ الأربَعَةَ عَشَرْ",
    "النَّشْر فِي الْقِرَاءَاتِ الْعَشْر",
    "شرح طيبة النشر في القراءات العشر، لابن الجزري",
    "متن الطيبة",
    "متن الشاطبية",
    "متن الدرة",
    "إبراز المعاني من حرز الأماني",
]

# Outline of every book: (depth from 1, heading). Books 1 and 3 start their
# Tree with one tab on the first line, which still makes a top-level item.
OUTLINE_PROSE = [
    (1, "مقدمة المصنف"),
    (1, "باب الاستعاذة"),
    (2, "فصل في لفظ الاستعاذة"),
    (2, "فصل في الجهر بها والإخفاء"),
    (1, "باب البسملة"),
    (2, "فصل في البسملة بين السورتين"),
    (3, "مسألة الوصل والسكت"),
    (1, "سورة أم القرآن"),
    (2, "فصل في مالك يوم الدين"),
    (1, "باب الإدغام الكبير"),
]
OUTLINE_POEM = [
    (1, "مقدمة الناظم"),
    (1, "باب الاستعاذة"),
    (1, "باب البسملة"),
    (1, "سورة أم القرآن"),
    (2, "أبيات في مالك يوم الدين"),
    (2, "أبيات في الصراط"),
    (1, "باب الإدغام الكبير"),
    (2, "فصل في إدغام الحرفين المتقاربين"),
]


def make_books():
    books, chapters = [], []
    code = 0
    for book_id in range(1, 8):
        name = BOOK_NAMES[book_id - 1].strip()
        outline = OUTLINE_POEM if book_id in (4, 5, 6) else OUTLINE_PROSE
        tree_lines, codes = [], []
        path = {}
        for i, (depth, heading) in enumerate(outline):
            code += 1
            tabs = "\t" * (depth - 1)
            if i == 0 and book_id in (1, 3):
                tabs = "\t"
            tree_lines.append(tabs + heading)
            codes.append(str(code))
            path[depth] = heading
            for d in list(path):
                if d > depth:
                    del path[d]
            kitab = path.get(1, "")
            bab = path.get(2, "")
            klass = path.get(3, "")
            text = chapter_text(book_id, name, heading, i)
            chapters.append({"Code": code, "BookId": book_id, "Kitab": kitab, "Bab": bab,
                             "Class": klass, "MainText": text, "Part": 1 + i // 5,
                             "Page": 3 + 7 * i + book_id})
        info = "%s: بطاقة تعريف بكتاب «%s». %s" % (SAMPLE, name, FROM_PUBLISHER)
        books.append({"BookId": book_id, "BookName": name, "Tree": "\n".join(tree_lines),
                      "TreeCodes": "\n".join(codes), "BookInfo": info})
    write_tsv(os.path.join(DATA, "QBooks.tsv"), ["BookId", "BookName", "Tree", "TreeCodes", "BookInfo"],
              books)
    write_tsv(os.path.join(DATA, "NewBooks.tsv"),
              ["Code", "BookId", "Kitab", "Bab", "Class", "MainText", "Part", "Page"], chapters)


def chapter_text(book_id, name, heading, i):
    # Vowelled sentence: a search typed without marks still finds it, since
    # the search copy holds the text without them.
    voweled = "هَذَا نَصٌّ تَجْرِيبِيٌّ مَشْكُولٌ لِعَرْضِ البَحْثِ فِي المُصَنَّفَاتِ بِغَيْرِ تَشْكِيلٍ."
    lines = ["%s: موضع «%s» من كتاب «%s»." % (SAMPLE, heading, name), voweled,
             "سطر تجريبي ثالث يذكر القراءات ليجد البحث في جميع المصنفات نتائج كثيرة.",
             FROM_PUBLISHER]
    if i in (0, 3):
        return write_rtf("book_%d_%d" % (book_id, i),
                         [[(lines[0], "b c2")], [lines[1]], [("سطر تجريبي ثالث يذكر ", ""),
                                                             ("القراءات", "b c1"),
                                                             " ليجد البحث في جميع المصنفات نتائج كثيرة."],
                          [(lines[3], "i")]], size=34)
    return "\n".join(lines)


# --- tafseer ---------------------------------------------------------------

WORKS = [
    "تفسير القرآن العظيم لابن كثير", "تفسير الطبري", "تفسير القرطبي", "تفسير البغوي",
    "تفسير أبي السعود", "روح المعاني للألوسي", "زاد المسير لابن الجوزي", "تفسير البيضاوي",
    "تفسير السعدي", "تفسير النسفي", "تفسير الجلالين", "فتح القدير للشوكاني", "تفسير الثعالبي",
    "مختصر تفسير ابن كثير", "البحر المحيط لأبي حيان", "تفسير الرازي", "الكشاف للزمخشري",
    "أضواء البيان للشنقيطي", "النكت والعيون للماوردي", "غرائب القرآن ورغائب الفرقان للنيسابوري",
    "تيسير الكريم الرحمن للسعدي", "التحرير والتنوير لابن عاشور",
]

# Passage layouts (sura, from, to), in the work table's stored order.
SINGLE = [(1, a, a) for a in range(1, 8)] + [(2, a, a) for a in range(1, 11)]
PAIRS = [(1, 1, 4), (1, 5, 7), (2, 1, 5), (2, 6, 10)]
MIXED = [(1, 1, 1), (1, 2, 4), (1, 5, 5), (1, 6, 7), (2, 1, 1), (2, 2, 5), (2, 6, 7), (2, 8, 10)]
OVERLAP = [(1, 1, 7), (2, 1, 10), (2, 5, 7)]
NO_SURA2 = [(1, 1, 1), (1, 2, 4), (1, 5, 7)]
LAYOUTS = {1: SINGLE, 2: PAIRS, 3: OVERLAP, 4: NO_SURA2}


def make_tafseer():
    for n in range(1, 23):
        layout = LAYOUTS.get(n, [SINGLE, PAIRS, MIXED][n % 3])
        rows = []
        for i, (s, a0, a1) in enumerate(layout):
            span = "الآية %d" % a0 if a0 == a1 else "الآيات من %d إلى %d" % (a0, a1)
            text = ("%s: هذا موضع تفسير %s من سورة %s في «%s».\nسطر تجريبي ثان لعرض التمرير في "
                    "شريط التفسير.\n%s") % (SAMPLE, span, plain_name(s), WORKS[n - 1], FROM_PUBLISHER)
            rows.append({"AFrom": a0, "ATo": a1, "Tfsseer": text, "SouraName": plain_name(s),
                         "SouraNum": s, "Part": 1, "Page": 2 + i})
        write_tsv(os.path.join(DEMO, "Tfsseer", "Data", str(n), "TFSSEER.tsv"),
                  ["AFrom", "ATo", "Tfsseer", "SouraName", "SouraNum", "Part", "Page"], rows)

    collect = []
    refs = [(1, a) for a in range(1, 8)] + [(2, a) for a in range(1, 11)]
    for s, a in refs:
        a0, a1 = (a, a) if s == 1 else ((1, 5) if a <= 5 else (6, 10))
        text = ("%s: التفسير المجمع للآية %d من سورة %s، وهي من مقطع الآيات %d-%d.\n%s"
                % (SAMPLE, a, plain_name(s), a0, a1, FROM_PUBLISHER))
        collect.append({"Ref": "%d:%d" % (s, a), "AFrom": a0, "ATo": a1, "SouraNum": s,
                        "SouraName": plain_name(s), "Tfsseer": text})
    write_tsv(os.path.join(DATA, "TfsseerCollect.tsv"),
              ["Ref", "AFrom", "ATo", "SouraNum", "SouraName", "Tfsseer"], collect)


# ---------------------------------------------------------------------------

def main():
    global QURAN
    path = sys.argv[1] if len(sys.argv) > 1 else quran_text.DEFAULT_DEF
    QURAN = quran_text.load(path)
    for i, ref in enumerate(sorted(QURAN), start=1):
        AYA_ID[ref] = i
    if os.path.isdir(DEMO):
        shutil.rmtree(DEMO)
    make_suras()
    make_aims()
    make_links()
    first_use = make_info_and_quraat()
    make_poem_tables(first_use)
    make_stories()
    make_help()
    make_intro()
    make_books()
    make_tafseer()
    print("demo content written to", DEMO)


if __name__ == "__main__":
    main()
