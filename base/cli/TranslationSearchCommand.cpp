#include "cli/TranslationSearchCommand.h"

#include "search/TranslationSearch.h"
#include "store/Translations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <stdexcept>

namespace {

[[noreturn]] void usage(const QString& why) { throw std::invalid_argument(why.toStdString()); }

} // namespace

int TranslationSearchCommand::run(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    QString code;
    bool part = false;
    bool json = false;
    bool countOnly = false;
    bool optionsEnded = false;
    QStringList positional;
    for (int i = 0; i < rest.size(); ++i) {
        const QString& arg = rest[i];
        if (optionsEnded || !arg.startsWith(QLatin1String("--"))) {
            positional << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--part")) {
            part = true;
        } else if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg == QLatin1String("--count")) {
            countOnly = true;
        } else if (arg == QLatin1String("--translation")) {
            if (i + 1 >= rest.size())
                usage(QStringLiteral("--translation needs a language code"));
            code = rest[++i];
        } else {
            usage(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    if (positional.size() < 2)
        usage(QStringLiteral("search takes a data root and a term"));
    const QString root = positional.takeFirst();
    const QString term = positional.join(u' ');
    const TranslationLanguage* language = translationLanguage(code);
    if (!language)
        usage(QStringLiteral("unknown language code \"%1\"").arg(code));
    if (term.trimmed().isEmpty())
        usage(QStringLiteral("the term is blank"));
    if (json && countOnly)
        usage(QStringLiteral("--json and --count do not go together"));

    const QList<TranslationWork> works = availableTranslations(root);
    const auto work = std::find_if(works.begin(), works.end(),
        [&](const TranslationWork& w) { return w.code == language->code; });
    if (work == works.end()) {
        err << "error: the root holds no translation in " << language->code << '\n';
        return 1;
    }
    const TranslationTexts texts = TranslationTexts::load(*work);
    const QList<TranslationMatch> matches = searchTranslation(texts, term, !part);
    if (countOnly) {
        out << matches.size() << '\n';
        return matches.isEmpty() ? 1 : 0;
    }
    if (json) {
        // One object a line, as the Quran text search gives them: the reference, the line and
        // the stretches of it that match (positions in characters from 0).
        for (const TranslationMatch& m : matches) {
            QJsonArray spans;
            for (const auto& mark : m.marks)
                spans.append(QJsonObject { { QStringLiteral("start"), mark.first },
                    { QStringLiteral("length"), mark.second } });
            const QJsonObject row { { QStringLiteral("ref"), QStringLiteral("%1:%2").arg(m.sura).arg(m.aya) },
                { QStringLiteral("sura"), m.sura }, { QStringLiteral("aya"), m.aya },
                { QStringLiteral("text"), m.text }, { QStringLiteral("spans"), spans } };
            out << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
        }
        return matches.isEmpty() ? 1 : 0;
    }
    for (const TranslationMatch& m : matches) {
        QString line = m.text;
        for (auto it = m.marks.crbegin(); it != m.marks.crend(); ++it) {
            line.insert(it->first + it->second, QChar(0x27E7));
            line.insert(it->first, QChar(0x27E6));
        }
        out << m.sura << ':' << m.aya << '\t' << line << '\n';
    }
    out << matches.size() << " results\n";
    return matches.isEmpty() ? 1 : 0;
}
