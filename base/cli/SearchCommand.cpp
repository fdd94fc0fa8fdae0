/*
 * Runs one text search from command-line arguments and prints the found ayas as references, as
 * JSON lines or as a bare count. The arguments are checked first, and each misuse found here
 * leaves by exception through usage before a search is set up. With --regex the work goes to
 * RegexSearch; otherwise QuranSearch runs the query and hands back both a plan, which tells how
 * the query changed the options, and a result set that the output branches scan.
 */
#include "cli/SearchCommand.h"

#include "cli/RegexSearch.h"
#include "cli/SearchArguments.h"

#include "platform/table/Query.h"
#include "search/QueryLimits.h"
#include "search/QuranSearch.h"
#include "search/SearchMarks.h"
#include "search/TextRoutines.h"
#include "store/ContentRoot.h"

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
    // usage does not return, which is why no value follows for an unknown name.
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
    const SearchArguments a = SearchArguments::parse(rest,
        { u"or"_s, u"marks"_s, u"repeat"_s, u"fold"_s, u"prefixes"_s },
        { { u"mode"_s, u"a value"_s }, { u"sura"_s, u"a value"_s }, { u"regex"_s, u"a value"_s } });
    QuranSearchOptions options;
    options.joinWithOr = a.flag(u"or"_s);
    options.withMarks = a.flag(u"marks"_s);
    options.countRepeats = a.flag(u"repeat"_s);
    options.fold = a.flag(u"fold"_s);
    options.prefixes = a.flag(u"prefixes"_s);
    if (a.given(u"mode"_s))
        options.mode = modeNamed(a.values.value(u"mode"_s));
    options.suraNum = a.suraNumber(u"sura"_s);
    const bool json = a.json;
    const bool countOnly = a.countOnly;
    if (a.given(u"regex"_s)) {
        // A regular expression is the whole query: none of the query's own rules apply.
        if (a.positional.size() != 1)
            usage(QStringLiteral("search --regex takes a data root and the expression alone"));
        if (options.mode != SearchMatchMode::ExactWord || options.joinWithOr || options.countRepeats
            || options.fold || options.prefixes)
            usage(QStringLiteral("--regex goes with --marks, --sura, --json and --count only"));
        RegexSearch::Options r;
        r.pattern = a.values.value(u"regex"_s);
        r.withMarks = options.withMarks;
        r.suraNum = options.suraNum;
        r.json = json;
        r.countOnly = countOnly;
        return RegexSearch::run(ContentRoot::dataFolderOf(a.positional[0]), r, out);
    }
    const auto [root, query] = a.rootAndTerm(u"query"_s);
    // Trimming serves this test alone; the search gets the query with its outer spaces.
    if (TextRoutines::trimmedText(query).isEmpty())
        usage(QStringLiteral("the query is blank"));

    if (const QString tooLong = QueryLimits::problem(query); !tooLong.isEmpty())
        usage(tooLong);

    QuranSearch search(ContentRoot::dataFolderOf(root));
    const QuranSearchResult result = search.run(query, options);
    // The notes go to err so that out carries nothing but results and can be parsed.
    if (result.plan.switchedToPartOfWord)
        err << "note: the query holds a dash, so it was searched as part of a word\n";
    if (result.plan.marksSwitchedOff)
        err << "note: the query holds no marks, so the text was searched without them\n";

    // The rows belong to search and are borrowed here, so search has to live until the last scan
    // is done.
    const Query& rows = search.resultSet();
    if (countOnly) {
        // With --repeat the printed number is the total of matches, yet the exit code still
        // follows the number of found ayas.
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
        // The marks follow the options as the search applied them, not as they were asked for: a
        // query with a dash is marked as part of a word even under --mode exact.
        const QuranSearchOptions& applied = result.plan.effective;
        // The cells arrive in the order of this list, so t[2] is the shown aya and t[3] its search
        // copy.
        rows.scanText({ sura, aya, ayat, forSearch }, [&](int, const QByteArrayView* t) {
            const QString text = QString::fromUtf8(t[2]);
            const QString shown = TextRoutines::trimmedText(text);
            // Every match, each where it stands, as the window marks them.
            QList<QPair<int, int>> spans;
            for (const MarkSpan& span :
                SearchMarks::everyMatch(shown, text, QString::fromUtf8(t[3]), query, applied))
                spans << QPair<int, int> { span.start, span.length };
            out << searchResultJson(numberOf(t[0]), numberOf(t[1]), shown, spans) << '\n';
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
