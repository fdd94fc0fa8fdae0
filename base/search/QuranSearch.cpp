/*
 * Turns a typed query into one SELECT over the aya table and runs it. plan() settles the effective
 * options first, then splits the query into items, and builds a LIKE test and a bound pattern for
 * each form of each item. run() feeds that plan to the shared result set and, on request, passes
 * the open rows to countRepeats(). Statement and patterns are linked only by parameter number, so
 * both functions take the names from paramName().
 */
#include "search/QuranSearch.h"

#include "platform/table/Query.h"
#include "search/AttachedParticles.h"
#include "search/LetterFolding.h"
#include "search/TextRoutines.h"
#include "search/Windows1256.h"

#include <algorithm>
#include <utility>

namespace {

const QString kAyatFile = QStringLiteral("AlAyat.DAT");
const QString kSuraParam = QStringLiteral(":sura");
constexpr QChar kDash = u'-';

bool hasMark(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return Windows1256::isMark(c); });
}

// "-ون" asks for words that end in ون, "ال-" (and "ال-ناس") for words that begin with ال: the
// space that the stored text keeps between words stands for the word boundary.
QString withDashRule(const QString& item)
{
    // Only the first dash decides: "ال-ناس" becomes " ال", with everything after the dash dropped,
    // while "-ون" becomes "ون ".
    const qsizetype dash = item.indexOf(kDash);
    if (dash < 0)
        return item;
    if (dash == 0)
        return item.mid(1) + u' ';
    return u' ' + item.left(dash);
}

// Takes the 0-based index of a pattern: index 0 is ":p1".
QString paramName(int i) { return QStringLiteral(":p%1").arg(i + 1); }

} // namespace

// A result set passed in is held as a bare pointer, so it must outlive this object.
QuranSearch::QuranSearch(const QString& dataDir, Query* resultSet)
    : m_dataDir(dataDir)
{
    if (!resultSet) {
        m_ownQuery = std::make_unique<Query>();
        resultSet = m_ownQuery.get();
    }
    m_query = resultSet;
    m_query->close();
    m_query->clearTables();
    m_query->addTable(m_dataDir, kAyatFile);
}

// Defined here because the header only declares Query, and the unique_ptr needs the complete type
// to delete it.
QuranSearch::~QuranSearch() = default;

QuranSearchPlan QuranSearch::plan(const QString& query, const QuranSearchOptions& options)
{
    QuranSearchPlan p;
    p.effective = options;
    if (TextRoutines::trimmedText(query).isEmpty())
        return p;
    p.runs = true;

    if (p.effective.withMarks && !hasMark(query)) {
        p.effective.withMarks = false;
        p.marksSwitchedOff = true;
    }
    // Tested on the whole query before it is split, so one dash anywhere changes the mode for
    // every item, and a phrase with a dash is split into words.
    if (query.contains(kDash) && p.effective.mode != SearchMatchMode::PartOfWord) {
        p.effective.mode = SearchMatchMode::PartOfWord;
        p.switchedToPartOfWord = true;
    }

    // With "*", blanks stay inside an item: "a b*c" gives "a b" and "c", while "a b,c" gives three
    // items.
    if (p.effective.mode == SearchMatchMode::Phrase)
        p.items = QStringList { query };
    else if (query.contains(u'*'))
        p.items = TextRoutines::SplitText(query, QStringLiteral("*"));
    else
        p.items = TextRoutines::CommaSplit(query);
    for (QString& item : p.items)
        item = withDashRule(item);

    p.comparedField = p.effective.withMarks ? QStringLiteral("Ayat") : QStringLiteral("Ayatforsrch");
    // The particles belong to whole words searched without marks; asked for with the marks
    // option on (where the window disables them) they do nothing.
    p.effective.prefixes = options.prefixes && !options.withMarks
        && p.effective.mode == SearchMatchMode::ExactWord;
    const QString compared = p.effective.fold
        ? QStringLiteral("%1(%2)").arg(QLatin1String(LetterFolding::sqlFunction), p.comparedField)
        : p.comparedField;
    if (p.effective.fold)
        LetterFolding::registerSqlFunction();
    const bool exact = p.effective.mode == SearchMatchMode::ExactWord;
    QStringList tests;
    for (const QString& item : std::as_const(p.items)) {
        // The outer blanks go because exact mode adds its own single blank on each side below. In
        // the part-of-word mode they must stay, as a blank there may be the word boundary set by
        // the dash rule.
        QString term = exact ? TextRoutines::trimmedText(item) : item;
        if (p.effective.fold)
            term = LetterFolding::fold(term);
        QStringList forms { term };
        if (p.effective.prefixes) {
            // Only the first word of an item takes a particle: a quoted phrase is one item.
            const qsizetype blank = term.indexOf(u' ');
            const QString first = blank < 0 ? term : term.left(blank);
            // Keeps its leading blank, so each form joins the remaining words unchanged: "ab cd"
            // splits into "ab" and " cd".
            const QString rest = blank < 0 ? QString() : term.mid(blank);
            forms.clear();
            for (const QString& form : AttachedParticles::wordForms(first))
                forms << form + rest;
        }
        QStringList alternatives;
        for (const QString& form : std::as_const(forms)) {
            // The number is the count of patterns so far, so the name must be taken before the
            // pattern is appended. If the first item has three forms, they use :p1 to :p3 and the
            // second item starts at :p4.
            alternatives << QStringLiteral("%1 LIKE %2").arg(compared, paramName(int(p.patterns.size())));
            p.patterns << u'%' + (exact ? u' ' + form + u' ' : form) + u'%';
        }
        p.patternsOfItem << int(forms.size());
        // The brackets keep the OR between the forms of one item from mixing with the AND between
        // items.
        tests << (alternatives.size() == 1 ? alternatives.first()
                                           : u'(' + alternatives.join(QStringLiteral(" OR ")) + u')');
    }

    p.sql = QStringLiteral("SELECT * FROM AlAyat WHERE ");
    if (tests.isEmpty()) {
        // A query of separators only ("*", "* *") names nothing to look for.
        p.sql += QStringLiteral("0");
    } else {
        // Bracketed as a whole so that the sura condition added below limits every alternative,
        // also when the items are joined with OR.
        p.sql += u'(' + tests.join(p.effective.joinWithOr ? QStringLiteral(" OR ") : QStringLiteral(" AND "))
            + u')';
    }
    if (p.effective.suraNum > 0)
        p.sql += QStringLiteral(" AND SouraNum = ") + kSuraParam;
    return p;
}

QuranSearchResult QuranSearch::run(const QString& query, const QuranSearchOptions& options)
{
    QuranSearchResult result;
    result.plan = plan(query, options);
    if (!result.plan.runs)
        return result;
    const QuranSearchPlan& p = result.plan;

    Query& q = *m_query;
    // Must be paired with enableControls() on both ways out, hence the catch that rethrows.
    q.disableControls();
    try {
        q.close();
        q.setSql(p.sql);
        q.clearParams();
        for (int i = 0; i < p.patterns.size(); ++i)
            q.setParam(paramName(i), p.patterns[i]);
        // Bound under the same condition that put :sura into the statement.
        if (p.effective.suraNum > 0)
            q.setParam(kSuraParam, p.effective.suraNum);
        q.open();
        result.rowCount = q.recordCount();
        result.repeatTotal = p.effective.countRepeats ? countRepeats(q, p) : result.rowCount;
    } catch (...) {
        q.enableControls();
        throw;
    }
    q.enableControls();
    return result;
}

int QuranSearch::countRepeats(const Dataset& rows, const QuranSearchPlan& plan)
{
    const int field = rows.fieldIndex(plan.comparedField);
    if (field < 0 || rows.isEmpty())
        return 0;
    const bool fold = plan.effective.fold;
    // Folded like the text below, or the two could not meet. The item has no added blanks, so
    // after an exact search for "من" the "من" inside "منهم" in a found row counts too.
    const QString item = fold ? LetterFolding::fold(plan.repeatItem()) : plan.repeatItem();
    // recNo() counts from 1 and the scanned rows from 0; the max keeps a record number of 0 from
    // giving -1.
    const int start = std::max(0, rows.recNo() - 1);
    int total = 0;
    // One pass over the stored text rather than a read of each row on its own.
    rows.scanText({ field }, [&](int row, const QByteArrayView* texts) {
        if (row >= start) {
            const QString text = QString::fromUtf8(texts[0]);
            // Matches do not overlap: "aa" in "aaa" counts once.
            total += TextRoutines::CountMatches(item, fold ? LetterFolding::fold(text) : text);
        }
        return true;
    });
    return total;
}
