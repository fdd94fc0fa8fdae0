/*
 * Turns the words of a search command line into one query with options, runs it and prints the
 * hits. Words are first sorted into options and positional ones, then checked, and only then is
 * the data folder opened. A refused argument leaves through usage() as std::invalid_argument,
 * before anything is printed here. Hits and totals go to out, while notes about a changed search
 * plan go to err, so out holds nothing but results.
 */
#include "cli/SearchCommand.h"

#include "platform/table/PathResolver.h"
#include "platform/table/Query.h"
#include "search/QueryLimits.h"
#include "search/QuranSearch.h"
#include "search/TextRoutines.h"

#include <stdexcept>

namespace {

// Being noreturn lets modeNamed end in a call to it without returning a value.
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

} // namespace

int SearchCommand::run(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    QuranSearchOptions options;
    QStringList positional;
    bool optionsEnded = false;
    // Options may stand before, between or after the positional words: "ROOT --mode phrase a b"
    // gives the root ROOT and the query "a b".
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
        } else if (arg == QLatin1String("--mode") || arg == QLatin1String("--sura")) {
            if (i + 1 >= rest.size())
                usage(QStringLiteral("%1 needs a value").arg(arg));
            // The next word is taken as the value whatever it looks like, and stepping i keeps it
            // from being read again as an option or a query word.
            const QString value = rest[++i];
            if (arg == QLatin1String("--mode")) {
                options.mode = modeNamed(value);
            } else {
                bool ok = false;
                options.suraNum = value.toInt(&ok);
                // toInt yields 0 for text that is not a number, so ok tells a bad word apart. Only
                // the lower bound is checked here.
                if (!ok || options.suraNum < 1)
                    usage(QStringLiteral("--sura takes a sura number, not \"%1\"").arg(value));
            }
        } else {
            usage(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    // The first positional word is the root, so at least one more is needed for the query.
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

    // The rows belong to the search object, which must outlive this reference. The column
    // positions are looked up once, before the loop.
    const Query& rows = search.resultSet();
    const int sura = rows.fieldIndex(u"SouraNum");
    const int aya = rows.fieldIndex(u"AyaNum");
    for (int row = 0; row < result.rowCount; ++row)
        out << rows.valueAt(row, sura).toInt() << ':' << rows.valueAt(row, aya).toInt() << '\n';
    out << result.rowCount << " results\n";
    if (options.countRepeats)
        out << result.repeatTotal << " matches\n";
    return 0;
}
