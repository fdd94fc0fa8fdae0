/*
 * Scans the aya table once with a compiled regular expression and writes one line for each aya
 * that holds a match, or just the number of such ayas. The pattern is compiled before the table is
 * opened, so a bad one fails without touching the store. The scan hands each row to a callback as
 * UTF-8 views, and the callback picks the form of the output; counting takes precedence over JSON.
 */
#include "cli/RegexSearch.h"

#include "platform/table/Query.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// A whole number parses directly; one written as "2.0" fails toInt and reaches 2 through the
// double. Text that is no number gives 0.
int numberOf(QByteArrayView text)
{
    bool whole = false;
    const int n = text.toInt(&whole);
    return whole ? n : int(text.toDouble());
}

} // namespace

int RegexSearch::run(const QString& dataDir, const Options& options, QTextStream& out)
{
    const QRegularExpression regex(options.pattern, QRegularExpression::UseUnicodePropertiesOption);
    if (!regex.isValid()) {
        throw std::invalid_argument(
            u"the regular expression is not valid at position %1: %2"_s.arg(regex.patternErrorOffset())
                .arg(regex.errorString())
                .toStdString());
    }
    Query rows;
    rows.addTable(dataDir, u"AlAyat.DAT"_s);
    QString sql = u"SELECT * FROM AlAyat"_s;
    if (options.suraNum > 0) {
        sql += u" WHERE SouraNum = :sura"_s;
        rows.setSql(sql);
        rows.setParam(u":sura"_s, options.suraNum);
    } else {
        rows.setSql(sql);
    }
    rows.open();
    const int sura = rows.fieldIndex(u"SouraNum");
    const int aya = rows.fieldIndex(u"AyaNum");
    const int compared = rows.fieldIndex(options.withMarks ? u"Ayat" : u"Ayatforsrch");
    int found = 0;
    // The views come in the order of the indexes asked for: t[0] is the sura, t[1] the aya, t[2]
    // the compared text.
    rows.scanText({ sura, aya, compared }, [&](int, const QByteArrayView* t) {
        const QString text = QString::fromUtf8(t[2]);
        QRegularExpressionMatchIterator it = regex.globalMatch(text);
        if (!it.hasNext())
            return true;
        ++found;
        if (options.countOnly)
            return true;
        const int s = numberOf(t[0]), a = numberOf(t[1]);
        if (!options.json) {
            out << s << ':' << a << '\n';
            return true;
        }
        // The spans are those of the matches in the compared text as given.
        QJsonArray spans;
        // The hasNext() test above consumed nothing, so the first match is still to come here.
        // Positions count UTF-16 units, as QString does.
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            spans.append(QJsonObject { { u"start"_s, int(m.capturedStart()) },
                { u"length"_s, int(m.capturedLength()) } });
        }
        const QJsonObject row { { u"ref"_s, u"%1:%2"_s.arg(s).arg(a) }, { u"sura"_s, s }, { u"aya"_s, a },
            { u"text"_s, text }, { u"spans"_s, spans } };
        out << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
        return true;
    });
    if (options.countOnly)
        out << found << '\n';
    else if (!options.json)
        out << found << " results\n";
    return found > 0 ? 0 : 1;
}
