/*
 * Runs one search in a translation and prints the matches as a count, as JSON lines or as marked
 * text. The arguments are checked first, and a fault in them is thrown as std::invalid_argument
 * before the root is looked at. Then the work is found among the translations present in the root,
 * its texts are loaded and searched, and one of three output branches returns the exit code.
 */
#include "cli/TranslationSearchCommand.h"

#include "cli/SearchArguments.h"
#include "search/TranslationSearch.h"
#include "store/Translations.h"

#include <algorithm>
#include <stdexcept>

namespace {

[[noreturn]] void usage(const QString& why) { throw std::invalid_argument(why.toStdString()); }

} // namespace

int TranslationSearchCommand::run(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    const SearchArguments a = SearchArguments::parse(rest, { QStringLiteral("part") },
        { { QStringLiteral("translation"), QStringLiteral("a language code") } });
    const QString code = a.values.value(QStringLiteral("translation"));
    const bool part = a.flag(QStringLiteral("part"));
    const bool json = a.json;
    const bool countOnly = a.countOnly;
    const auto [root, term] = a.rootAndTerm(QStringLiteral("term"));
    const TranslationLanguage* language = translationLanguage(code);
    if (!language)
        usage(QStringLiteral("unknown language code \"%1\"").arg(code));
    if (term.trimmed().isEmpty())
        usage(QStringLiteral("the term is blank"));

    const QList<TranslationWork> works = availableTranslations(root);
    const auto work = std::find_if(works.begin(), works.end(),
        [&](const TranslationWork& w) { return w.code == language->code; });
    // A known language without a translation in this root is no usage fault: it is told on err and
    // gives 1, the same code as a search without a match.
    if (work == works.end()) {
        err << "error: the root holds no translation in " << language->code << '\n';
        return 1;
    }
    const TranslationTexts texts = TranslationTexts::load(*work);
    // The last argument asks for whole words, hence the negated flag.
    const QList<TranslationMatch> matches = searchTranslation(texts, term, !part);
    if (countOnly) {
        out << matches.size() << '\n';
        return matches.isEmpty() ? 1 : 0;
    }
    if (json) {
        // One object a line, as the Quran text search gives them: the reference, the line and
        // the stretches of it that match (positions in characters from 0).
        for (const TranslationMatch& m : matches)
            out << searchResultJson(m.sura, m.aya, m.text, m.marks) << '\n';
        return matches.isEmpty() ? 1 : 0;
    }
    for (const TranslationMatch& m : matches) {
        QString line = m.text;
        // Marks go in from the last to the first, and the end of each before its start, so that an
        // insertion does not shift positions still to be used. In "abcabc" with marks (0,2) and
        // (3,2) the insertions fall at 5, 3, 2 and 0.
        for (auto it = m.marks.crbegin(); it != m.marks.crend(); ++it) {
            line.insert(it->first + it->second, QChar(0x27E7));
            line.insert(it->first, QChar(0x27E6));
        }
        out << m.sura << ':' << m.aya << '\t' << line << '\n';
    }
    out << matches.size() << " results\n";
    return matches.isEmpty() ? 1 : 0;
}
