/*
 * Reads one translation from JSON or from sura|aya|text lines and writes it as a text table and a
 * one-row info table. Both readers fill the same map from (sura, aya) to text, so the checks and
 * the writing that follow do not depend on the source format. writeTables() compares that map with
 * the aya index in both directions and only then empties the target folder. run() adds the check
 * of the options and a root transaction around it, and commits once both tables are written.
 */
#include "cli/TranslationImporter.h"

#include "cli/AyaIndex.h"
#include "cli/ImportError.h"
#include "cli/ImportProgress.h"
#include "cli/RootTransaction.h"
#include "cli/SourceFile.h"
#include "platform/table/TableWriter.h"
#include "search/TranslationFold.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"
#include "store/TranslationLanguages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringDecoder>
#include <stdexcept>

namespace {

using Place = QPair<int, int>;

// The text of one aya as a reader found it; the line serves only the error messages.
struct Entry {
    QString text;
    int line = 0; // 0 when the source has no lines to tell
};

// Only a regular file of a sane size: a device or a pipe would fill the memory or wait forever.
QByteArray readAll(const QString& path) { return SourceFile::read(path); }

QString place(const Place& p) { return QStringLiteral("%1:%2").arg(p.first).arg(p.second); }

// Both readers store through here, so a repeated aya is refused and never overwrites the first
// text. The message names the first line only when the source has line numbers.
void add(QMap<Place, Entry>& into, const Place& p, const QString& text, const QString& path, int line)
{
    if (into.contains(p)) {
        const int first = into.value(p).line;
        throw ImportError(path, line, QStringLiteral("aya"),
            first > 0 ? QStringLiteral("aya %1 appears twice (first at line %2)").arg(place(p)).arg(first)
                      : QStringLiteral("aya %1 appears twice").arg(place(p)));
    }
    into.insert(p, { text, line });
}

// Values of the wrong type need no checks of their own: toObject() gives an empty object and
// toInt() gives 0, and both then fail the tests for a number of at least 1, an array or a string.
QMap<Place, Entry> readJson(const QString& path)
{
    const QByteArray bytes = readAll(path);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // The parser's offset is just past the character it could not take.
        const qsizetype at = std::max<qsizetype>(0, error.offset - 1);
        const QByteArray before = bytes.left(at);
        const int line = int(before.count('\n')) + 1;
        const int column = int(at - (before.lastIndexOf('\n') + 1)) + 1;
        throw ImportError(path, line, {},
            QStringLiteral("not JSON at line %1, column %2: %3")
                .arg(line)
                .arg(column)
                .arg(error.errorString()));
    }
    if (!doc.isArray())
        throw ImportError(path, 0, {}, QStringLiteral("expected an array of suras"));
    QMap<Place, Entry> out;
    const QJsonArray suras = doc.array();
    for (qsizetype s = 0; s < suras.size(); ++s) {
        const QJsonObject sura = suras[s].toObject();
        const int suraNum = sura.value(u"id").toInt();
        if (suraNum < 1 || !sura.value(u"verses").isArray())
            throw ImportError(path, 0, QStringLiteral("id"),
                QStringLiteral("entry %1 is not a sura with an id and its verses").arg(s + 1));
        const QJsonArray verses = sura.value(u"verses").toArray();
        for (qsizetype v = 0; v < verses.size(); ++v) {
            const QJsonObject verse = verses[v].toObject();
            const int ayaNum = verse.value(u"id").toInt();
            // A translation file carries "translation", the transliteration "transliteration".
            QJsonValue text = verse.value(u"translation");
            // A verse that carries both fields gives its translation; the transliteration is used
            // only when there is no translation string.
            if (!text.isString())
                text = verse.value(u"transliteration");
            if (ayaNum < 1 || !text.isString())
                throw ImportError(path, 0, QStringLiteral("verses"),
                    QStringLiteral("sura %1, entry %2 has no aya number and text").arg(suraNum).arg(v + 1));
            add(out, { suraNum, ayaNum }, text.toString(), path, 0);
        }
    }
    return out;
}

QMap<Place, Entry> readTanzil(const QString& path)
{
    const QByteArray bytes = readAll(path);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // hasError() tells of bad bytes only after the whole text has been decoded, so it is asked
    // here, before any line is used.
    if (utf8.hasError())
        throw ImportError(path, 0, {}, QStringLiteral("the file is not UTF-8"));
    QMap<Place, Entry> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A byte order mark left in front would stick to the first sura number, or hide a leading
        // '#', and the line would be refused.
        if (n == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        bool ok1 = false, ok2 = false;
        const int sura = parts.value(0).trimmed().toInt(&ok1);
        const int aya = parts.value(1).trimmed().toInt(&ok2);
        // Short lines get this far because value() gives an empty string past the end, which
        // toInt() does not accept.
        if (parts.size() < 3 || !ok1 || !ok2)
            throw ImportError(path, n + 1, {}, QStringLiteral("not a line of the form sura|aya|text"));
        // A '|' within the text is kept, since all parts from the third on are joined again.
        add(out, { sura, aya }, parts.mid(2).join(QLatin1Char('|')), path, n + 1);
    }
    return out;
}

// The list shown in the message about an unknown language code.
QString knownCodes()
{
    QStringList codes;
    for (const TranslationLanguage& l : translationLanguages())
        codes << l.code;
    return codes.join(QStringLiteral(", "));
}

} // namespace

TranslationImportResult TranslationImporter::run(const TranslationImportOptions& o)
{
    const TranslationLanguage* language = translationLanguage(o.language);
    if (!language)
        throw std::invalid_argument(QStringLiteral("unknown language code \"%1\" (known: %2)")
                                        .arg(o.language, knownCodes())
                                        .toStdString());
    // The two are equal when both paths are given and when neither is; exactly one must be set.
    if (o.jsonPath.isEmpty() == o.tanzilPath.isEmpty())
        throw std::invalid_argument("a translation comes from one of --json FILE or --tanzil FILE");
    RootTransaction tx(o.outRoot);
    // Used twice: under the work root as the place to write, and alone in the result, which
    // therefore does not point into the work root.
    const QString relative = ContentRoot::translationName(language->code);
    const bool json = !o.jsonPath.isEmpty();
    const int ayas = writeTables(json ? o.jsonPath : o.tanzilPath, json,
        ContentRoot::in(tx.workRoot(), ContentRoot::dataName()), o.language, o.name, o.source,
        ContentRoot::in(tx.workRoot(), relative));
    tx.commit();
    return { ayas, relative };
}

int TranslationImporter::writeTables(const QString& sourcePath, bool json, const QString& dataFolder,
    const QString& languageCode, const QString& name, const QString& source, const QString& folder)
{
    // Looked up again because writeTables() is also called without run(); the row of the info
    // table needs the language's code and name.
    const TranslationLanguage* language = translationLanguage(languageCode);
    if (!language)
        throw std::invalid_argument(QStringLiteral("unknown language code \"%1\" (known: %2)")
                                        .arg(languageCode, knownCodes())
                                        .toStdString());
    const QMap<Place, Entry> entries = json ? readJson(sourcePath) : readTanzil(sourcePath);
    const AyaIndex ayas = AyaIndex::read(dataFolder);
    // First direction: an aya in the source that the Quran text lacks. The map is sorted, so the
    // error names the lowest such sura and aya.
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (!ayas.idOf.contains(it.key()))
            throw ImportError(sourcePath, it.value().line, QStringLiteral("aya"),
                QStringLiteral("aya %1 is not in the Quran text").arg(place(it.key())));
    // Sorted so that the rows, and the missing ayas in the message, come in the order of the ids.
    QList<int> ids = ayas.placeOf.keys();
    std::sort(ids.begin(), ids.end());
    QStringList missing;
    for (int id : ids)
        if (!entries.contains(ayas.placeOf.value(id)))
            missing << place(ayas.placeOf.value(id));
    // At most ten places are listed: with 12 missing, the message gives the number 12, the first
    // ten and an ellipsis.
    if (!missing.isEmpty())
        throw ImportError(sourcePath, 0, QStringLiteral("aya"),
            missing.size() == 1 ? QStringLiteral("aya %1 is missing").arg(missing.first())
                                : QStringLiteral("%1 ayas are missing: %2%3")
                                      .arg(missing.size())
                                      .arg(missing.mid(0, 10).join(QStringLiteral(", ")))
                                      .arg(missing.size() > 10 ? QStringLiteral(", …") : QString()));

    // The source has passed all its checks by now. Emptying the folder any earlier would lose the
    // old translation to a file that is then refused.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    TableWriter texts(folder + QStringLiteral("/Translation.DAT"), contentSchema(u"Translation.DAT"));
    const QString step = QStringLiteral("writing the translation");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        ImportProgress::step(step, i + 1, ids.size());
        const Place p = ayas.placeOf.value(id);
        // The lookup cannot miss, because every id without an entry was caught above.
        const QString text = entries.value(p).text.trimmed();
        // The values go in by position and must follow the column order of the schema. The folded
        // copy is made from the trimmed text, so both columns come from the same string.
        texts.append(QVariantList { id, p.first, p.second, text, TranslationFold::fold(text) });
    }
    texts.commit();
    TableWriter info(folder + QStringLiteral("/TranslationInfo.DAT"), contentSchema(u"TranslationInfo.DAT"));
    info.append(QVariantList { language->code, name.isEmpty() ? language->arabicName : name, source });
    info.commit();
    return int(ids.size());
}
