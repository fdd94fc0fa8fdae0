/*
 * Parses the two TeX sources into a list of ayas and two lists of division starts, then merges
 * them into a juz, hizb and quarter for every aya. readText() and readHizbSigns() pick lines by
 * the same prefix, so their ids agree. divisions() first requires the tables to end at the last
 * aya of the text, then moves quarter starts to the signs, and last sweeps over the ayas once. The
 * results are passed on by the caller, and bad input ends in an ImportError.
 */
#include "cli/QuranSource.h"

#include "cli/ImportError.h"
#include "cli/SourceFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

// This sign is also among those cleanAyaText() drops, so it has to be looked for in the raw line.
const QChar kHizbSign(0x06DE);

// Takes lower-case numerals; any other character makes the whole value 0, and so does an empty
// string. Callers treat 0 as invalid.
int romanValue(const QString& roman)
{
    auto digit = [](QChar c) {
        switch (c.unicode()) {
        case 'i':
            return 1;
        case 'v':
            return 5;
        case 'x':
            return 10;
        case 'l':
            return 50;
        case 'c':
            return 100;
        case 'd':
            return 500;
        case 'm':
            return 1000;
        default:
            return 0;
        }
    };
    int total = 0;
    for (int i = 0; i < roman.size(); ++i) {
        const int v = digit(roman[i]);
        if (v == 0)
            return 0;
        const int next = i + 1 < roman.size() ? digit(roman[i + 1]) : 0;
        // A digit smaller than its right-hand neighbour is subtracted: "xiv" adds 10, takes away 1
        // and adds 5, giving 14.
        total += v < next ? -v : v;
    }
    return total;
}

// digitValue() knows the decimal digits of every script, so ١٢ gives 1, then 1 * 10 + 2 = 12. An
// empty string or a non-digit gives 0, which readText() refuses.
int arabicIndicNumber(const QString& digits)
{
    int n = 0;
    for (QChar c : digits) {
        const int d = c.digitValue();
        if (d < 0)
            return 0;
        n = n * 10 + d;
    }
    return n;
}

bool isDroppedSign(char16_t c)
{
    return c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) || c == 0x06DE || c == 0x06E9;
}

// The Quran text is taken as it is written, never guessed at: it must be UTF-8.
QStringList readLines(const QString& path)
{
    const QByteArray bytes = SourceFile::read(path);
    // A result of 0 means no bad line. The check comes before decoding so that the error can name
    // the line in the file.
    if (const int bad = SourceFile::firstNonUtf8Line(bytes))
        throw ImportError(path, bad, {}, QStringLiteral("not UTF-8: the Quran text must be UTF-8"));
    QStringList lines = SourceFile::decode(bytes, TsvReader::Encoding::Utf8, path)
                            .text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The newline that ends the file leaves one empty string after the split. Blank lines
    // elsewhere stay, which keeps index + 1 equal to the line number.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Captures the roman index, the raw text and the digits between the ornate brackets.
const QRegularExpression& ayaLinePattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\\qt@newcmd\\qurantext@([a-z]+)\{(.*)\\qt@no\{﴿([^﴾]*)﴾\}\}\s*$)"));
    return re;
}

} // namespace

QString QuranSource::cleanAyaText(const QString& raw)
{
    QString text = raw;
    static const QString basmalah = QStringLiteral("\\basmalah");
    if (text.startsWith(basmalah))
        text.remove(0, basmalah.size());
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!isDroppedSign(c)) {
            out += text[i];
            continue;
        }
        // A sign standing between words goes with the blank before it; one that opens the aya
        // goes with the blank after it, so no word is glued to its neighbour and none is split.
        if (c != 0x0670) {
            // With S for a sign, "A S B" has "A " in out when S comes; the blank is chopped and
            // the one after S is added, giving "A B". In "S B" the blank after S is skipped,
            // giving "B". In "AS B" just the sign goes.
            if (!out.isEmpty() && out.back() == QLatin1Char(' '))
                out.chop(1);
            else if (out.isEmpty() && i + 1 < text.size() && text[i + 1] == QLatin1Char(' '))
                ++i;
        }
    }
    return out.trimmed();
}

QVector<QuranAya> QuranSource::readText(const QString& defPath)
{
    const QStringList lines = readLines(defPath);
    QVector<QuranAya> ayas;
    ayas.reserve(6236);
    int sura = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (!line.startsWith(QStringLiteral("\\qt@newcmd\\qurantext@")))
            continue;
        const auto m = ayaLinePattern().match(line);
        // A line with the aya prefix that does not fit the pattern is an error, not skipped, so an
        // aya cannot drop out unnoticed.
        if (!m.hasMatch())
            throw ImportError(defPath, n + 1, QStringLiteral("aya"),
                QStringLiteral("not an aya line of the form \\qt@newcmd\\qurantext@<n>{text\\qt@no{﴿n﴾}}"));
        const int id = romanValue(m.captured(1));
        const int aya = arabicIndicNumber(m.captured(3));
        // Keeps id equal to the position in the list plus one, which divisions() needs when it
        // looks up ayas[id - 1]. An unreadable numeral gives 0 and is refused here too.
        if (id != ayas.size() + 1)
            throw ImportError(defPath, n + 1, QStringLiteral("id"),
                QStringLiteral("aya index %1 where %2 was expected").arg(m.captured(1)).arg(ayas.size() + 1));
        if (aya <= 0)
            throw ImportError(defPath, n + 1, QStringLiteral("AyaNum"),
                QStringLiteral("aya number \"%1\" is not a number").arg(m.captured(3)));
        // After aya 7 of a sura, 8 continues it, 1 opens the next sura and 9 is refused. The first
        // aya of the file has to be 1.
        if (aya == 1)
            ++sura;
        else if (ayas.isEmpty() || aya != ayas.back().aya + 1)
            throw ImportError(defPath, n + 1, QStringLiteral("AyaNum"),
                QStringLiteral("aya number %1 does not follow %2")
                    .arg(aya)
                    .arg(ayas.isEmpty() ? 0 : ayas.back().aya));
        QuranAya a;
        a.id = id;
        a.sura = sura;
        a.aya = aya;
        a.text = cleanAyaText(m.captured(2));
        if (a.text.isEmpty())
            throw ImportError(defPath, n + 1, QStringLiteral("Ayat"), QStringLiteral("empty aya text"));
        ayas.push_back(a);
    }
    if (ayas.isEmpty())
        throw ImportError(defPath, 0, {}, QStringLiteral("no aya lines found"));
    return ayas;
}

QVector<int> QuranSource::readHizbSigns(const QString& defPath)
{
    QVector<int> ids;
    int id = 0;
    for (const QString& line : readLines(defPath)) {
        if (!line.startsWith(QStringLiteral("\\qt@newcmd\\qurantext@")))
            continue;
        // Counts every aya line, with or without a sign, so the ids come out ascending, as the
        // binary search in divisions() needs.
        ++id;
        if (line.contains(kHizbSign))
            ids.push_back(id);
    }
    return ids;
}

QuranSource::Tables QuranSource::readDivisionTables(const QString& styPath)
{
    const QString sty = QString::fromUtf8(SourceFile::read(styPath));

    Tables t;
    // Reads one table and also shares t.lastAya between calls: the first call sets it, the second
    // must end on the same aya.
    auto domain = [&](const QString& name) {
        const QRegularExpression re(
            QStringLiteral(R"(\\def\\qt@get%1domain#1\{%?\s*\\ifcase#1(.*?)\\else)").arg(name),
            QRegularExpression::DotMatchesEverythingOption);
        const auto m = re.match(sty);
        if (!m.hasMatch())
            throw ImportError(styPath, 0, name, QStringLiteral("no table \\qt@get%1domain").arg(name));
        QVector<int> starts;
        int previousEnd = 0;
        for (const QString& part : m.captured(1).split(QStringLiteral("\\or"), Qt::SkipEmptyParts)) {
            const QString range = part.trimmed();
            // A part may be empty, such as the one before the first \or, or hold just the "%" that
            // ends a TeX line; neither counts as a division.
            if (range.isEmpty() || range == QLatin1String("%"))
                continue;
            const QStringList ends = range.split(QLatin1Char('-'));
            bool ok1 = false, ok2 = false;
            const int from = ends.value(0).trimmed().toInt(&ok1);
            // value(1) gives an empty string when there is no dash, so the conversion fails and
            // the range is refused below.
            const int to = ends.value(1).trimmed().remove(QLatin1Char('%')).trimmed().toInt(&ok2);
            // Ranges must join without gap or overlap, starting at 1: after "1-148" the next has
            // to begin at 149.
            if (ends.size() != 2 || !ok1 || !ok2 || from != previousEnd + 1 || to < from)
                throw ImportError(styPath, 0, name, QStringLiteral("bad range \"%1\"").arg(range));
            starts.push_back(from);
            previousEnd = to;
        }
        if (starts.isEmpty())
            throw ImportError(styPath, 0, name,
                QStringLiteral("the table \\qt@get%1domain is empty").arg(name));
        if (t.lastAya != 0 && t.lastAya != previousEnd)
            throw ImportError(styPath, 0, name,
                QStringLiteral("the table ends at aya %1, the juz table at %2")
                    .arg(previousEnd)
                    .arg(t.lastAya));
        t.lastAya = previousEnd;
        return starts;
    };
    // The juz table goes first because the mismatch message in domain() speaks of it as the one
    // already read.
    t.juzStarts = domain(QStringLiteral("juz"));
    t.quarterStarts = domain(QStringLiteral("quarter"));
    return t;
}

QVector<QuranDivision> QuranSource::divisions(const QVector<QuranAya>& ayas, const QVector<int>& signAyas,
    const Tables& tables, QStringList* notes)
{
    // Checked before anything else, as the table starts are used below as positions in ayas.
    if (tables.lastAya != ayas.size())
        throw ImportError(QStringLiteral("quran.sty"), 0, QStringLiteral("divisions"),
            QStringLiteral("the division tables cover %1 ayas, the text has %2")
                .arg(tables.lastAya)
                .arg(ayas.size()));
    QVector<int> quarterStarts = tables.quarterStarts;
    auto isSign = [&](int id) { return std::binary_search(signAyas.begin(), signAyas.end(), id); };
    auto place = [&](int id) {
        if (id < 1 || id > ayas.size())
            return QString::number(id);
        return QStringLiteral("%1:%2").arg(ayas[id - 1].sura).arg(ayas[id - 1].aya);
    };
    // A quarter sign in the text that no table start matches moves the nearest table start
    // that carries no sign of its own: the text is what the reader sees.
    for (int sign : signAyas) {
        // The sign and the table agree, so there is nothing to move.
        if (std::find(quarterStarts.begin(), quarterStarts.end(), sign) != quarterStarts.end())
            continue;
        int best = -1;
        // Starts at 1, so the first quarter stays at aya 1 and best - 1 is a valid index below.
        for (int k = 1; k < quarterStarts.size(); ++k) {
            const int start = quarterStarts[k];
            // A start that has its own sign, or that falls on the first aya of a sura, is not a
            // candidate for moving.
            if (isSign(start) || (start - 1 < ayas.size() && ayas[start - 1].aya == 1))
                continue;
            // For a sign at 50 and starts at 44 and 60 the distances are 6 and 10, so 44 is taken.
            // On a tie the earlier start stays.
            if (best < 0 || std::abs(start - sign) < std::abs(quarterStarts[best] - sign))
                best = k;
        }
        // The new start must lie strictly between its neighbours, or the list would no longer
        // ascend and the sweep below would miscount. A sign that does not fit is passed over.
        if (best < 0 || sign <= quarterStarts[best - 1]
            || (best + 1 < quarterStarts.size() && sign >= quarterStarts[best + 1]))
            continue;
        if (notes)
            *notes << QStringLiteral(
                "hizb %1 quarter %2 starts at %3 (the sign in the text), not at %4 (the table)")
                          .arg(best / 4 + 1)
                          .arg(best % 4 + 1)
                          .arg(place(sign), place(quarterStarts[best]));
        // The moved start now carries a sign, so a later sign cannot move it again.
        quarterStarts[best] = sign;
    }

    QVector<QuranDivision> result(ayas.size());
    int juz = 0, quarterIndex = 0;
    for (int i = 0; i < ayas.size(); ++i) {
        const int id = i + 1;
        // The indexes move forward through the whole loop and hold how many starts lie at or
        // before this aya, which is the number of the division counted from 1.
        while (juz < tables.juzStarts.size() && tables.juzStarts[juz] <= id)
            ++juz;
        while (quarterIndex < quarterStarts.size() && quarterStarts[quarterIndex] <= id)
            ++quarterIndex;
        result[i].juz = juz;
        // With 6 quarters begun, 5 / 4 + 1 gives hizb 2 and 5 % 4 + 1 gives quarter 2. The first
        // start is 1, so quarterIndex is at least 1 here.
        result[i].hizb = (quarterIndex - 1) / 4 + 1;
        result[i].quarter = (quarterIndex - 1) % 4 + 1;
    }
    return result;
}
