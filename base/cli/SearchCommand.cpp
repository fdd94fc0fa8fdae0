#include "cli/SearchCommand.h"

#include "cli/RegexSearch.h"

#include "platform/table/PathResolver.h"
#include "platform/table/Query.h"
#include "search/QueryLimits.h"
#include "search/QuranSearch.h"
#include "search/SearchMarks.h"
#include "search/TextRoutines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

[[noreturn]] void usage(const QString& why) { throw std::invalid_argument(why.toStdString()); }

SearchMatchMode modeNamed(const QString& name)
{
    if (name == QLatin1String("exact"))
        return SearchMatchMode::ExactWord;
    if (name == QLatin1String("part"))
        return SearchMatchMode::PartOfWord;
    if (name == QLatin1String("phrase"))
        return SearchMatchMode::Phrase;
    usage(QStringLiteral("--mode takes exact, part or phrase, not \"%1\"").arg(name));
}

// A sura or aya number from the text the store holds for it.
int numberOf(QByteArrayView text)
{
    bool whole = false;
    const int n = text.toInt(&whole);
    return whole ? n : int(text.toDouble());
}

} // namespace

int SearchCommand::run(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    QuranSearchOptions options;
    QStringList positional;
    bool optionsEnded = false;
    bool json = false;
    bool countOnly = false;
    bool hasRegex = false;
    QString regex;
    for (int i = 0; i < rest.size(); ++i) {
        const QString& arg = rest[i];
        // A query may itself begin with "-" ("-ون"); only "--" words are options, and "--"
        // alone ends them.
        if (optionsEnded || !arg.startsWith(QLatin1String("--"))) {
            positional << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--or")) {
            options.joinWithOr = true;
        } else if (arg == QLatin1String("--marks")) {
            options.withMarks = true;
        } else if (arg == QLatin1String("--repeat")) {
            options.countRepeats = true;
        } else if (arg == QLatin1String("--fold")) {
            options.fold = true;
        } else if (arg == QLatin1String("--prefixes")) {
            options.prefixes = true;
        } else if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg == QLatin1String("--count")) {
            countOnly = true;
        } else if (arg == QLatin1String("--mode") || arg == QLatin1String("--sura")
            || arg == QLatin1String("--regex")) {
            if (i + 1 >= rest.size())
                usage(QStringLiteral("%1 needs a value").arg(arg));
            const QString value = rest[++i];
            if (arg == QLatin1String("--regex")) {
                regex = value;
                hasRegex = true;
            } else if (arg == QLatin1String("--mode")) {
                options.mode = modeNamed(value);
            } else {
                bool ok = false;
                options.suraNum = value.toInt(&ok);
                if (!ok || options.suraNum < 1)
                    usage(QStringLiteral("--sura takes a sura number, not \"%1\"").arg(value));
            }
        } else {
            usage(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    if (json && countOnly)
        usage(QStringLiteral("--json and --count do not go together"));
    if (hasRegex) {
        // A regular expression is the whole query: none of the query's own rules apply.
        if (positional.size() != 1)
            usage(QStringLiteral("search --regex takes a data root and the expression alone"));
        if (options.mode != SearchMatchMode::ExactWord || options.joinWithOr || options.countRepeats
            || options.fold || options.prefixes)
            usage(QStringLiteral("--regex goes with --marks, --sura, --json and --count only"));
        RegexSearch::Options r;
        r.pattern = regex;
        r.withMarks = options.withMarks;
        r.suraNum = options.suraNum;
        r.json = json;
        r.countOnly = countOnly;
        return RegexSearch::run(PathResolver::resolveFolder(positional[0] + QStringLiteral("/data")), r, out);
    }
    if (positional.size() < 2)
        usage(QStringLiteral("search takes a data root and a query"));
    const QString root = positional.takeFirst();
    // Several words given unquoted are one query, as if typed with spaces between them.
    const QString query = positional.join(u' ');
    if (TextRoutines::trimmedText(query).isEmpty())
        usage(QStringLiteral("the query is blank"));

    if (const QString tooLong = QueryLimits::problem(query); !tooLong.isEmpty())
        usage(tooLong);

    QuranSearch search(PathResolver::resolveFolder(root + QStringLiteral("/data")));
    const QuranSearchResult result = search.run(query, options);
    if (result.plan.switchedToPartOfWord)
        err << "note: the query holds a dash, so it was searched as part of a word\n";
    if (result.plan.marksSwitchedOff)
        err << "note: the query holds no marks, so the text was searched without them\n";

    const Query& rows = search.resultSet();
    if (countOnly) {
        out << (options.countRepeats ? result.repeatTotal : result.rowCount) << '\n';
        return result.rowCount > 0 ? 0 : 1;
    }
    const int sura = rows.fieldIndex(u"SouraNum");
    const int aya = rows.fieldIndex(u"AyaNum");
    if (json) {
        // One object a line: the reference, the aya as shown and the stretches of it that the
        // search window marks (positions in characters from 0).
        const int ayat = rows.fieldIndex(u"Ayat");
        const int forSearch = rows.fieldIndex(u"Ayatforsrch");
        const QuranSearchOptions& applied = result.plan.effective;
        rows.scanText({ sura, aya, ayat, forSearch }, [&](int, const QByteArrayView* t) {
            const QString text = QString::fromUtf8(t[2]);
            const QString shown = TextRoutines::trimmedText(text);
            // Every match, each where it stands, as the window marks them.
            QJsonArray spans;
            for (const MarkSpan& span :
                SearchMarks::everyMatch(shown, text, QString::fromUtf8(t[3]), query, applied))
                spans.append(QJsonObject { { u"start"_s, span.start }, { u"length"_s, span.length } });
            const int s = numberOf(t[0]), a = numberOf(t[1]);
            const QJsonObject row { { u"ref"_s, u"%1:%2"_s.arg(s).arg(a) }, { u"sura"_s, s }, { u"aya"_s, a },
                { u"text"_s, shown }, { u"spans"_s, spans } };
            out << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
            return true;
        });
        return result.rowCount > 0 ? 0 : 1;
    }
    // One pass over the found rows rather than a look-up of each.
    rows.scanText({ sura, aya }, [&](int, const QByteArrayView* t) {
        out << numberOf(t[0]) << ':' << numberOf(t[1]) << '\n';
        return true;
    });
    out << result.rowCount << " results\n";
    if (options.countRepeats)
        out << result.repeatTotal << " matches\n";
    return result.rowCount > 0 ? 0 : 1;
}
