/*
 * Sorts the words after a search command into positional words, flags and options with values, and
 * shapes a found aya as a line of JSON. parse() goes through the words once, and the accessors
 * then interpret what it stored. Faults in the words leave through usage() as
 * std::invalid_argument, whose text is meant for the user.
 */
#include "cli/SearchArguments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

[[noreturn]] void usage(const QString& why) { throw std::invalid_argument(why.toStdString()); }

} // namespace

SearchArguments SearchArguments::parse(const QStringList& words, const QStringList& flagNames,
    const QHash<QString, QString>& valued)
{
    SearchArguments a;
    QStringList& positional = a.positional;
    bool optionsEnded = false;
    for (int i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (optionsEnded || !word.startsWith(QLatin1String("--"))) {
            positional << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const QString name = word.mid(2);
        if (name == QLatin1String("json")) {
            a.json = true;
        } else if (name == QLatin1String("count")) {
            a.countOnly = true;
        } else if (flagNames.contains(name)) {
            a.flags.insert(name);
        } else if (valued.contains(name)) {
            if (i + 1 >= words.size())
                usage(QStringLiteral("%1 needs %2").arg(word, valued.value(name)));
            // The next word is taken as it stands, even if it begins with "--", and the loop steps
            // past it: in "--sura 2 x", 2 is the value and x is positional. An option given twice
            // keeps its last value.
            a.values.insert(name, words[++i]);
        } else {
            usage(QStringLiteral("unknown option %1").arg(word));
        }
    }
    if (a.json && a.countOnly)
        usage(QStringLiteral("--json and --count do not go together"));
    return a;
}

QPair<QString, QString> SearchArguments::rootAndTerm(const QString& noun) const
{
    if (positional.size() < 2)
        usage(QStringLiteral("search takes a data root and a %1").arg(noun));
    return { positional.first(), positional.mid(1).join(u' ') };
}

int SearchArguments::suraNumber(const QString& name) const
{
    if (!given(name))
        return 0;
    const QString value = values.value(name);
    bool ok = false;
    const int n = value.toInt(&ok);
    // 0 is refused because the result 0 already means that the option was not given; "2a" fails
    // the conversion.
    if (!ok || n < 1)
        usage(QStringLiteral("--%1 takes a sura number, not \"%2\"").arg(name, value));
    return n;
}

QByteArray searchResultJson(int sura, int aya, const QString& text, const QList<QPair<int, int>>& spans)
{
    QJsonArray marks;
    for (const auto& span : spans)
        marks.append(QJsonObject { { QStringLiteral("start"), span.first },
            { QStringLiteral("length"), span.second } });
    const QJsonObject row { { QStringLiteral("ref"), QStringLiteral("%1:%2").arg(sura).arg(aya) },
        { QStringLiteral("sura"), sura }, { QStringLiteral("aya"), aya }, { QStringLiteral("text"), text },
        { QStringLiteral("spans"), marks } };
    // JSON escapes line breaks inside the text, so the compact form stays on one line. QJsonObject
    // sorts its keys, so the order written above does not reach the output.
    return QJsonDocument(row).toJson(QJsonDocument::Compact);
}
