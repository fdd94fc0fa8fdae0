// Writes the full-size content of a data root for the benchmarks: every aya with linked
// material of realistic length, 22 complete tafseer works, seven long books with outlines, a
// collected tafseer per aya and the stories. The text is cut from the Quran text of the root
// itself, so the generator needs a root that already holds the Quran tables, and the same
// root always gives the same content.
//
//     bench_fullsize ROOT
//
// The tables are written with the store's own writer; each search copy is made by the
// importer's rule from its display field, as imported content would have it.

#include "cli/TableImporter.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableWriter.h"
#include "search/TextRoutines.h"
#include "search/Windows1256.h"
#include "store/ContentSchemas.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// splitmix64: small, fast and the same on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    { }
    // The state moves on by a fixed step and only the result is mixed, so the mixing does not feed
    // back into the state. Unsigned wrap-around is part of the method.
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. For n of 0 or less it gives 0 without drawing a number, so the sequence
    // does not advance.
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }
    // Both ends are included: range(4, 14) is 4 + below(11).
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // A length around `mean`, from half of it to one and a half times it.
    int around(int mean) { return range(mean / 2, mean + mean / 2); }

private:
    std::uint64_t m_state;
};

// Packs three numbers into separate bit fields, which do not overlap while b and c are not
// negative and stay below 1048576. The writers pass a first number of their own and then the aya,
// sura, book or story, so a text does not depend on which thread writes it or when.
std::uint64_t seedOf(int a, int b = 0, int c = 0)
{
    return (std::uint64_t(a) << 40) ^ (std::uint64_t(b) << 20) ^ std::uint64_t(c);
}

struct Aya {
    int id = 0;
    int sura = 0;
    int aya = 0;
    QString suraName;
    QString shown; // the aya text as the aya view shows it (trimmed)
};

// The Quran text as a pool of words: with their marks and without, word for word.
struct Pool {
    // Both lists have the same length, and one index gives the same word in each; prose() relies
    // on this to cut a stretch from either.
    QStringList marked;
    QStringList bare;
    QList<Aya> ayas;
    QList<int> suraFirst; // index into ayas of each sura's first aya, by sura number
    QList<int> suraCount;
};

// Reads the ayas in the order of the S_A index. Places in pool.ayas follow that order, and
// suraFirst holds such places, not aya ids.
Pool readPool(const QString& dataDir)
{
    Pool pool;
    Table t;
    t.setFolder(dataDir);
    t.setTableName(u"AlAyat.DAT"_s);
    t.setIndexName(u"S_A"_s);
    t.open();
    const int cId = t.fieldIndex(u"id"), cSura = t.fieldIndex(u"SouraNum"), cAya = t.fieldIndex(u"AyaNum"),
              cName = t.fieldIndex(u"SouraName"), cText = t.fieldIndex(u"Ayat"),
              cBare = t.fieldIndex(u"Ayatforsrch");
    // There are 115 entries so that the sura number itself is the index; entry 0 is unused, and -1
    // marks a sura with no ayas.
    pool.suraFirst = QList<int>(115, -1);
    pool.suraCount = QList<int>(115, 0);
    for (int row = 0; row < t.recordCount(); ++row) {
        Aya a;
        a.id = t.valueAt(row, cId).toInt();
        a.sura = t.valueAt(row, cSura).toInt();
        a.aya = t.valueAt(row, cAya).toInt();
        a.suraName = t.valueAt(row, cName).toString();
        a.shown = TextRoutines::trimmedText(t.valueAt(row, cText).toString());
        const QStringList marked = a.shown.split(u' ', Qt::SkipEmptyParts);
        const QStringList bare = TextRoutines::trimmedText(t.valueAt(row, cBare).toString())
                                     .split(u' ', Qt::SkipEmptyParts);
        // An aya whose two forms split into different numbers of words is kept out of the word
        // lists, since one extra word would shift every later pair. It still goes into pool.ayas
        // below.
        if (marked.size() == bare.size()) {
            pool.marked << marked;
            pool.bare << bare;
        }
        if (a.sura >= 1 && a.sura <= 114) {
            if (pool.suraFirst[a.sura] < 0)
                pool.suraFirst[a.sura] = int(pool.ayas.size());
            ++pool.suraCount[a.sura];
        }
        pool.ayas << a;
    }
    // prose() takes up to 14 words from a random start, so the word lists must be well longer than
    // that.
    if (pool.ayas.isEmpty() || pool.marked.size() < 100)
        throw std::runtime_error("the root holds no Quran text to cut the content from");
    return pool;
}

// Running prose of about `target` characters: stretches of the Quran text, some with their
// marks and some without, joined into sentences that end in "،", ":" or ".", now and then an
// aya quoted in braces or a remark in brackets.
QString prose(Rng& rng, const Pool& pool, int target, const QString& lead = {})
{
    // The lead counts towards the target: if it is already long enough, no prose is added. The
    // length is tested only between stretches, so the result can run past the target.
    QString out = lead;
    out.reserve(target + 200);
    const int words = int(pool.marked.size());
    while (out.size() < target) {
        const int n = rng.range(4, 14);
        // The stretch stays inside the list: with 100 words and n = 14 the start is at most 85 and
        // the last word read is 98.
        const int start = rng.below(words - n);
        const QStringList& source = rng.below(2) ? pool.marked : pool.bare;
        // One stretch in twelve on average is put in braces and one in twelve in brackets.
        const int shape = rng.below(12);
        if (shape == 0)
            out += u"{ "_s;
        else if (shape == 1)
            out += u"( "_s;
        for (int i = 0; i < n; ++i) {
            out += source[start + i];
            out += u' ';
        }
        if (shape == 0)
            out += u"} "_s;
        else if (shape == 1)
            out += u") "_s;
        // Of ten equally likely draws, 0 to 3 give a comma, 4 and 5 a colon, 6 to 8 a full stop,
        // and 9 a number from 1 to 286.
        const int end = rng.below(10);
        if (end < 4)
            out += u"\u060C "_s;
        else if (end < 6)
            out += u": "_s;
        else if (end < 9)
            out += u". "_s;
        else
            out += u"%1 "_s.arg(rng.range(1, 286));
    }
    return TextRoutines::trimmedText(out);
}

// The text as the rich edit control writes Arabic: every letter an escaped code-page byte.
QString richText(const QString& plain)
{
    // The header declares code page 1256 and the Arabic font charset 178, which a reader needs to
    // turn the escaped bytes below back into letters.
    QString rtf = u"{\\rtf1\\ansi\\ansicpg1256\\deff0\\deflang1025{\\fonttbl{\\f0\\fnil\\fcharset178 "
                  "Traditional Arabic;}}{\\colortbl ;\\red0\\green0\\blue128;}\\viewkind4\\uc1"
                  "\\pard\\rtlpar\\qr\\cf1\\f0\\rtlch\\fs32 "_s;
    // An escaped letter takes four characters: a backslash, an apostrophe and two hex digits.
    rtf.reserve(rtf.size() + plain.size() * 4 + 16);
    static const char* const hex = "0123456789abcdef";
    for (const QChar ch : plain) {
        const char16_t u = ch.unicode();
        if (u == u'\n') {
            rtf += u"\\par "_s;
        } else if (u == u'\\' || u == u'{' || u == u'}') {
            // These three characters are RTF syntax and would open a control word or a group if
            // written bare.
            rtf += u'\\';
            rtf += ch;
        } else if (u >= 32 && u < 128) {
            rtf += ch;
        } else {
            const int byte = Windows1256::toByte(ch);
            // A character that has no byte in the code page becomes an escaped question mark.
            const int b = byte < 0 ? '?' : byte;
            rtf += u"\\'"_s;
            // The high half of the byte comes first: alef is 0xC7 in Windows-1256, so its digits
            // are c and 7.
            rtf += QLatin1Char(hex[b >> 4]);
            rtf += QLatin1Char(hex[b & 15]);
        }
    }
    rtf += u"\\par\r\n}"_s;
    return rtf;
}

// More than a join of names: it creates the folder and deletes an existing file of that name, so a
// run does not add to an earlier run's table.
QString filePath(const QString& root, const QString& folder, const QString& file)
{
    const QString dir = QDir(root).filePath(folder);
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(file);
    QFile::remove(path);
    return path;
}

// --- the tables --------------------------------------------------------------------------

// Field name and mean length in characters of each kind held per aya.
struct InfoKind {
    const char* name;
    int mean;
};
// writeInfoLink() lays out its columns in this order and also seeds each text with the position
// here, so moving an entry changes both.
const InfoKind kInfoKinds[] = { { "Had", 1200 }, { "Ahkam", 700 }, { "Fawaed", 700 }, { "Nasekh", 300 },
    { "Sientific", 500 }, { "Shatbia", 180 }, { "Tayppa", 180 }, { "Dorra", 150 }, { "Shaz", 400 },
    { "QR_Stories", 300 }, { "Causes", 500 }, { "Athar", 400 }, { "Erab", 900 }, { "Tfseer", 900 } };

// Makes numbered verses, one to a line, with numbers running on from a random start. richText()
// turns the line breaks into paragraphs.
QString verses(Rng& rng, const Pool& pool, int target)
{
    QString out;
    int number = rng.range(1, 1200);
    while (out.size() < target) {
        if (!out.isEmpty())
            out += u'\n';
        out += u"[%1] "_s.arg(number++) + prose(rng, pool, rng.range(50, 90));
    }
    return out;
}

void writeInfoLink(const QString& root, const Pool& pool)
{
    const TableSchema& schema = contentSchema(u"InfoLink.DAT");
    TableWriter w(filePath(root, u"data"_s, schema.fileName()), schema);
    const int kinds = int(std::size(kInfoKinds));
    for (const Aya& a : pool.ayas) {
        QVariantList row;
        row.reserve(1 + 2 * kinds);
        row << double(a.id);
        // The rich texts are collected first because a row holds all the search copies before the
        // display fields they are made from. With 14 kinds a row has 1 + 14 + 14 = 29 values.
        QStringList shown;
        for (int k = 0; k < kinds; ++k) {
            Rng rng(seedOf(1, a.id, k));
            const QString name = QString::fromLatin1(kInfoKinds[k].name);
            const int target = rng.around(kInfoKinds[k].mean);
            const bool poem = name == u"Shatbia"_s || name == u"Tayppa"_s || name == u"Dorra"_s;
            // The quoted aya is cut to half the target, so a long aya still leaves room for prose:
            // a target of 300 allows 150 characters of quotation.
            const QString plain = poem ? verses(rng, pool, target)
                                       : prose(rng, pool, target, u"{ %1 } "_s.arg(a.shown).left(target / 2));
            shown << richText(plain);
        }
        for (int k = 0; k < kinds; ++k)
            row << TableImporter::searchCopy(shown[k]);
        for (int k = 0; k < kinds; ++k)
            row << shown[k];
        w.append(row);
    }
    w.commit();
}

void writeQuraat(const QString& root, const Pool& pool)
{
    const TableSchema& schema = contentSchema(u"Quraat.DAT");
    TableWriter w(filePath(root, u"data"_s, schema.fileName()), schema);
    for (const Aya& a : pool.ayas) {
        Rng rng(seedOf(2, a.id));
        const QString shown = richText(prose(rng, pool, rng.around(800)));
        w.append(QVariantList { double(a.id), TableImporter::searchCopy(shown), shown });
    }
    w.commit();
}

// Several marked words per aya, at the words' places in the shown text.
void writeLinks(const QString& root, const Pool& pool)
{
    const TableSchema& schema = contentSchema(u"Links.DAT");
    TableWriter w(filePath(root, u"data"_s, schema.fileName()), schema);
    for (const Aya& a : pool.ayas) {
        Rng rng(seedOf(3, a.id));
        // The words are found by hand, not with split(), because the table needs each one's offset
        // and length in the shown text.
        QList<int> starts;
        QList<int> lengths;
        int p = 0;
        while (p < a.shown.size()) {
            const int e = int(a.shown.indexOf(u' ', p));
            const int end = e < 0 ? int(a.shown.size()) : e;
            // Two spaces in a row give an empty word, which is passed over.
            if (end > p) {
                starts << p;
                lengths << end - p;
            }
            p = end + 1;
        }
        if (starts.isEmpty())
            continue;
        const int marks = std::min(int(starts.size()), rng.range(2, 6));
        // The words are divided into equal stretches and one word is drawn from each, so no word
        // is marked twice and the places rise. With 10 words and 4 marks the step is 2, and the
        // draws come from words 0-1, 2-3, 4-5 and 6-7.
        const int step = std::max(1, int(starts.size()) / marks);
        for (int m = 0; m < marks; ++m) {
            const int word = std::min(int(starts.size()) - 1, m * step + rng.below(step));
            // The explanation opens with the marked word itself, cut out by the same offset and
            // length that go into the row.
            const QString explains = prose(rng, pool, rng.around(220),
                u"%1: "_s.arg(a.shown.mid(starts[word], lengths[word])));
            w.append(
                QVariantList { a.id, starts[word], lengths[word], rng.range(1, 3), explains, QVariant() });
        }
    }
    w.commit();
}

void writeSourInfo(const QString& root, const Pool& pool)
{
    const TableSchema& schema = contentSchema(u"SourInfo.DAT");
    TableWriter w(filePath(root, u"data"_s, schema.fileName()), schema);
    for (int s = 1; s <= 114; ++s) {
        // A sura with no ayas in the root gets no row; its -1 must not be used as an index below.
        if (pool.suraFirst[s] < 0)
            continue;
        const Aya& first = pool.ayas[pool.suraFirst[s]];
        Rng rng(seedOf(4, s));
        const QString info = prose(rng, pool, rng.around(3000),
            u"سورة %1، آياتها %2. "_s.arg(first.suraName).arg(pool.suraCount[s]));
        const QString aims = prose(rng, pool, rng.around(1500));
        w.append(QVariantList { first.suraName, s, info, QVariant(), QVariant(), aims });
    }
    w.commit();
}

void writeTafseer(const QString& root, const Pool& pool, int work)
{
    const TableSchema& schema = contentSchema(u"TFSSEER.DAT");
    TableWriter w(filePath(root, u"Tfsseer/Data/%1"_s.arg(work), schema.fileName()), schema);
    for (const Aya& a : pool.ayas) {
        // Works 1 to 22 take the first seed numbers 6 to 27. Work 35 would reach 40, the number
        // writeCollect() uses.
        Rng rng(seedOf(5 + work, a.id));
        const QString text = prose(rng, pool, rng.around(600), u"{ %1 } "_s.arg(a.shown));
        // The value before the last spreads the ids evenly over 1 to 30: with 6236 ayas, id 1
        // gives 1 and id 6236 gives 30. The last value rises by one every ten ids, so ids 1 to 9
        // give 1 and id 10 gives 2.
        w.append(QVariantList { QVariant(), a.aya, a.aya, text, a.suraName, a.sura,
            1 + (a.id - 1) * 30 / int(pool.ayas.size()), 1 + a.id / 10 });
    }
    w.commit();
}

void writeCollect(const QString& root, const Pool& pool)
{
    const TableSchema& schema = contentSchema(u"TfsseerCollect.DAT");
    TableWriter w(filePath(root, u"data"_s, schema.fileName()), schema);
    for (const Aya& a : pool.ayas) {
        Rng rng(seedOf(40, a.id));
        // This text stays plain, unlike that of writeInfoLink() and writeQuraat(), and its search
        // copy is made from the plain form.
        const QString text = prose(rng, pool, rng.around(1000), u"{ %1 } "_s.arg(a.shown));
        w.append(
            QVariantList { a.id, a.aya, a.aya, a.sura, a.suraName, text, TableImporter::searchCopy(text) });
    }
    w.commit();
}

// Seven books of kitab / bab / class sections; each outline item is one section record.
void writeBooks(const QString& root, const Pool& pool)
{
    const TableSchema& books = contentSchema(u"QBooks.DAT");
    const TableSchema& sections = contentSchema(u"NewBooks.DAT");
    TableWriter wb(filePath(root, u"data"_s, books.fileName()), books);
    TableWriter ws(filePath(root, u"data"_s, sections.fileName()), sections);
    // The code runs on through all seven books, so it identifies a section across the whole table,
    // while the page number starts again at 1 in each book.
    int code = 0;
    auto title = [&](Rng& rng, const QString& head) {
        return (head + u' ' + prose(rng, pool, 30)).left(90).trimmed();
    };
    for (int book = 1; book <= 7; ++book) {
        Rng rng(seedOf(50, book));
        QStringList tree, codes;
        int page = 1;
        // Adds the section record, its outline line and its code together, so line i of the
        // outline belongs to line i of the codes. It must be called for a parent before its
        // children, as the tabs alone show the nesting.
        auto section = [&](const QString& kitab, const QString& bab, const QString& cls, int depth,
                           const QString& item) {
            ++code;
            const QString text = prose(rng, pool, rng.around(depth == 2 ? 4000 : 1500));
            ws.append(QVariantList { code, book, kitab, bab, cls, text, TableImporter::bookSearchCopy(text),
                1 + code % 4, page });
            // The next section begins at least one page later: a text of 4000 characters moves the
            // page on by 1 + 4000 / 1800 = 3.
            page += 1 + text.size() / 1800;
            tree << QString(depth, u'\t') + item;
            codes << QString::number(code);
        };
        // The ranges give a book between 10 * (1 + 4 * (1 + 2)) = 130 and 14 * (1 + 8 * (1 + 6)) =
        // 798 sections.
        const int kitabs = rng.range(10, 14);
        for (int k = 0; k < kitabs; ++k) {
            const QString kitab = title(rng, u"كتاب"_s);
            section(kitab, {}, {}, 0, kitab);
            const int babs = rng.range(4, 8);
            for (int b = 0; b < babs; ++b) {
                const QString bab = title(rng, u"باب"_s);
                section(kitab, bab, {}, 1, bab);
                const int classes = rng.range(2, 6);
                for (int c = 0; c < classes; ++c) {
                    const QString cls = title(rng, u"فصل"_s);
                    section(kitab, bab, cls, 2, cls);
                }
            }
        }
        const QString name = u"كتاب تجريبي للقياس %1: "_s.arg(book) + prose(rng, pool, 40).left(60);
        // The book's row has to wait until here, when its outline and code list are complete.
        wb.append(QVariantList { QVariant(), book, name.trimmed(), tree.join(u'\n'), codes.join(u'\n'),
            prose(rng, pool, 600) });
    }
    wb.commit();
    ws.commit();
}

// Stories over runs of consecutive ayas, each run's ayas quoted in the story's text.
void writeStories(const QString& root, const Pool& pool)
{
    const TableSchema& kasas = contentSchema(u"Kasas.DAT");
    const TableSchema& links = contentSchema(u"KasasAyaLink.DAT");
    const TableSchema& relations = contentSchema(u"KasasRelations.DAT");
    TableWriter wk(filePath(root, u"data"_s, kasas.fileName()), kasas);
    TableWriter wl(filePath(root, u"data"_s, links.fileName()), links);
    TableWriter wr(filePath(root, u"data"_s, relations.fileName()), relations);
    const int total = int(pool.ayas.size());
    for (int story = 1; story <= 80; ++story) {
        Rng rng(seedOf(60, story));
        const int run = rng.range(8, 30);
        // The run must fit in the pool, which takes at least as many ayas as the longest run, 30.
        // It follows the pool's order and may cross from one sura into the next.
        const int start = rng.below(total - run);
        QString details;
        for (int i = start; i < start + run; ++i) {
            const Aya& a = pool.ayas[i];
            const QString passage = prose(rng, pool, rng.around(300), u"{ %1 } "_s.arg(a.shown));
            // The same passage goes into the story and into the aya's link row, so the linked text
            // occurs word for word in the story.
            details += passage + u'\n';
            wl.append(QVariantList { QVariant(), story, a.id, a.sura, a.aya, a.suraName, passage });
        }
        const int related = rng.range(3, 10);
        for (int r = 0; r < related; ++r) {
            // These are drawn from the whole pool, so an aya may come up twice or belong to the
            // story's own run.
            const Aya& a = pool.ayas[rng.below(total)];
            wr.append(QVariantList { QVariant(), story, a.id, a.sura, a.aya, a.suraName });
        }
        const QString name = (u"قصة %1: "_s.arg(story) + prose(rng, pool, 40)).left(90).trimmed();
        wk.append(QVariantList { story, name, details });
    }
    wk.commit();
    wl.commit();
    wr.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        err << "usage: bench_fullsize ROOT   (ROOT already holds the Quran tables)\n";
        return 2;
    }
    const QString root = args[0];
    QElapsedTimer timer;
    timer.start();
    try {
        contentSchemas(); // built once, before the writers share it
        const Pool pool = readPool(QDir(root).filePath(u"data"_s));

        // Every table is its own file, so the writers run side by side.
        std::vector<std::function<void()>> jobs {
            [&] { writeInfoLink(root, pool); },
            [&] { writeQuraat(root, pool); },
            [&] { writeLinks(root, pool); },
            [&] { writeSourInfo(root, pool); },
            [&] { writeCollect(root, pool); },
            [&] { writeBooks(root, pool); },
            [&] { writeStories(root, pool); },
        };
        // The work number is captured by value, because the jobs run after this loop variable is
        // gone; the root and the pool are shared by reference.
        for (int work = 1; work <= 22; ++work)
            jobs.push_back([&, work] { writeTafseer(root, pool, work); });

        std::atomic<size_t> nextJob { 0 };
        std::mutex failureLock;
        QString failure;
        // Between 2 and 8 threads. hardware_concurrency() may return 0 when the count is unknown,
        // which gives 2.
        const unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                // The atomic increment hands each index to one thread alone, and a thread stops
                // when its index is past the last job.
                for (size_t j = nextJob++; j < jobs.size(); j = nextJob++) {
                    // An exception that left the thread function would end the program. Caught
                    // here, it fails one job, and the thread goes on to the next.
                    try {
                        jobs[j]();
                    } catch (const std::exception& e) {
                        std::lock_guard<std::mutex> lock(failureLock);
                        // Only the first message to arrive is kept.
                        if (failure.isEmpty())
                            failure = QString::fromUtf8(e.what());
                    }
                }
            });
        }
        // All threads must end before failure is read without the lock, and before the jobs and
        // the pool they refer to are destroyed.
        for (std::thread& w : workers)
            w.join();
        // Thrown again on the main thread, so a failed job ends in the same message and exit code
        // 1 as a failure in readPool().
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        err << "full-size content written to " << root << " in " << timer.elapsed() << " ms\n";
        return 0;
    } catch (const std::exception& e) {
        err << "error: " << e.what() << '\n';
        return 1;
    }
}
