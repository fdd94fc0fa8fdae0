/*
 * Reads the JSON list of downloadable recitations and texts, and helps with the addresses, file
 * names and digests of their files. load() parses the shipped file, then parses the reader's file
 * and lays it over the first with mergeOver(). parse() checks every entry by itself, so one bad
 * entry costs only that entry and is noted in the problem list. The recitation() and text()
 * lookups then search the merged lists by id. ayaUrl(), ayaFileName() and parseManifest() are
 * static and need no catalogue.
 */
#include "downloads/DownloadCatalogue.h"

#include "store/TranslationLanguages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString str(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }

// Only http and https are fetched; anything else in a catalogue is refused up front.
bool webAddress(const QString& url)
{
    const QUrl u(url);
    return u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http"))
        && !u.host().isEmpty();
}

// An id names a folder of the reader's downloads: one made only of dots would name the folder
// it stands in, or the one above, and a removal would take that.
bool folderSafeId(const QString& id)
{
    // The lookahead refuses names such as "." and "..", while "a.b" passes. With no slash in the
    // allowed set, an id stays a single folder name.
    static const QRegularExpression form(QStringLiteral("^(?!\\.+$)[A-Za-z0-9_.-]{1,64}$"));
    return form.match(id).hasMatch();
}

} // namespace

DownloadCatalogue DownloadCatalogue::parse(const QByteArray& json, const QString& fileName,
    QStringList* problems)
{
    DownloadCatalogue catalogue;
    // The list is optional: with a null pointer bad entries are still skipped, just not reported.
    auto problem = [&](const QString& what) {
        if (problems)
            problems->append(fileName + QStringLiteral(": ") + what);
    };
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        problem(QStringLiteral("not JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
        return catalogue;
    }
    const QJsonObject root = doc.object();
    // A missing or non-numeric version reads as 0 and is refused like any other wrong one.
    if (!doc.isObject() || root.value(QLatin1String("version")).toInt() != 1) {
        problem(QStringLiteral("not a catalogue of version 1"));
        return catalogue;
    }

    // A missing list reads as an empty array, so a file may give recitations, texts or both.
    const QJsonArray recitations = root.value(QLatin1String("recitations")).toArray();
    for (int n = 0; n < recitations.size(); ++n) {
        // An element that is not an object becomes an empty one, and its empty id then fails the
        // first check below.
        const QJsonObject o = recitations[n].toObject();
        RecitationSource r;
        r.id = str(o, "id");
        r.name = str(o, "name");
        r.nameEn = str(o, "name_en");
        r.riwaya = str(o, "riwaya");
        r.url = str(o, "url");
        r.bitrate = o.value(QLatin1String("bitrate")).toInt();
        r.listedIn = str(o, "listed_in");
        r.verified = o.value(QLatin1String("verified")).toBool();
        const QJsonValue fills = o.value(QLatin1String("fills"));
        // Null, absent and non-numeric values all become -1 here; the raw value is kept in fills
        // so that the checks can still refuse, say, a string.
        r.fills = fills.isDouble() ? fills.toInt() : -1;
        const QJsonObject sums = o.value(QLatin1String("sha256")).toObject();
        // Digests are lowered here and in parseManifest, so both sources give the same spelling.
        for (auto it = sums.begin(); it != sums.end(); ++it)
            r.sha256.insert(it.key(), it.value().toString().toLower());
        r.manifest = str(o, "manifest");
        // Entries are counted from 1 for the reader. The id is shown even when it is the thing at
        // fault.
        const QString where = QStringLiteral("recitation %1 (%2)").arg(n + 1).arg(r.id);
        static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
        // The checks form one chain: the first that fails is reported and the entry is left out,
        // and only an entry that passes them all reaches the append at the end.
        if (!folderSafeId(r.id))
            problem(where
                + QStringLiteral(": \"id\" must be 1-64 letters, digits, '_', '.' or '-', not only dots"));
        else if (digitsOnly.match(r.id).hasMatch())
            // A folder named by a number is a reciter choice's; an id must not take one.
            problem(where + QStringLiteral(": \"id\" must not be a number"));
        else if (r.name.isEmpty() || r.nameEn.isEmpty())
            problem(where + QStringLiteral(": \"name\" and \"name_en\" are required"));
        else if (!webAddress(r.url) || !r.url.contains(QLatin1String("{sura"))
            || !r.url.contains(QLatin1String("{aya")))
            problem(
                where + QStringLiteral(": \"url\" must be an http(s) address with {sura:03} and {aya:03}"));
        else if (!fills.isNull() && !fills.isUndefined() && !fills.isDouble())
            problem(where + QStringLiteral(": \"fills\" must be a reciter choice number or null"));
        else if (o.contains(QLatin1String("manifest")) && !webAddress(r.manifest))
            problem(where + QStringLiteral(": \"manifest\" must be an http(s) address"));
        else if (!r.manifest.isEmpty() && !r.sha256.isEmpty())
            problem(where + QStringLiteral(": give \"sha256\" or \"manifest\", not both"));
        else
            catalogue.m_recitations.append(r);
    }

    const QJsonArray texts = root.value(QLatin1String("texts")).toArray();
    for (int n = 0; n < texts.size(); ++n) {
        const QJsonObject o = texts[n].toObject();
        TextSource t;
        t.id = str(o, "id");
        t.name = str(o, "name");
        t.nameEn = str(o, "name_en");
        t.kind = str(o, "kind");
        t.language = str(o, "language");
        t.url = str(o, "url");
        t.format = str(o, "format");
        t.licence = str(o, "licence");
        t.attribution = str(o, "attribution");
        t.sha256 = str(o, "sha256").toLower();
        t.listedIn = str(o, "listed_in");
        t.verified = o.value(QLatin1String("verified")).toBool();
        const QJsonValue work = o.value(QLatin1String("work"));
        // A null or absent work becomes -1, which the range check below lets through as no band.
        t.work = work.isDouble() ? work.toInt() : -1;
        const QString where = QStringLiteral("text %1 (%2)").arg(n + 1).arg(t.id);
        // As for recitations, only the first failed check is named. The work range is tested for a
        // tafseer alone and the language for a translation alone.
        if (!folderSafeId(t.id))
            problem(where
                + QStringLiteral(": \"id\" must be 1-64 letters, digits, '_', '.' or '-', not only dots"));
        else if (t.kind != QLatin1String("tafseer") && t.kind != QLatin1String("translation"))
            problem(where + QStringLiteral(": \"kind\" must be \"tafseer\" or \"translation\""));
        else if (t.format != QLatin1String("tanzil-txt") && t.format != QLatin1String("quran-json"))
            problem(where + QStringLiteral(": \"format\" must be \"tanzil-txt\" or \"quran-json\""));
        else if (!webAddress(t.url))
            problem(where + QStringLiteral(": \"url\" must be an http(s) address"));
        else if (t.kind == QLatin1String("tafseer") && t.work != -1 && (t.work < 1 || t.work > 22))
            problem(where + QStringLiteral(": \"work\" must be 1 to 22 or null"));
        else if (t.kind == QLatin1String("translation") && !translationLanguage(t.language))
            problem(where
                + QStringLiteral(": \"language\" \"%1\" is not a language the translation pane shows")
                      .arg(t.language));
        else if (t.licence.isEmpty() || t.attribution.isEmpty())
            problem(where + QStringLiteral(": \"licence\" and \"attribution\" are required"));
        else
            catalogue.m_texts.append(t);
    }
    return catalogue;
}

DownloadCatalogue DownloadCatalogue::load(const QString& rootFile, const QString& userFile,
    QStringList* problems)
{
    DownloadCatalogue catalogue;
    QFile shipped(rootFile);
    // The shipped file is expected to exist, so failing to open it is reported; loading still goes
    // on with the reader's file over an empty catalogue.
    if (shipped.open(QIODevice::ReadOnly))
        catalogue = parse(shipped.readAll(), rootFile, problems);
    else if (problems)
        problems->append(rootFile + QStringLiteral(": ") + shipped.errorString());
    QFile own(userFile);
    // Having no file of one's own is normal and adds no problem.
    if (!userFile.isEmpty() && own.exists() && own.open(QIODevice::ReadOnly))
        catalogue.mergeOver(parse(own.readAll(), userFile, problems));
    return catalogue;
}

void DownloadCatalogue::mergeOver(const DownloadCatalogue& other)
{
    // A replaced entry keeps its place in the list and new ones go to the end. Shipped A, B merged
    // with B', C gives A, B', C. The whole entry is exchanged: a field left out of the new one is
    // not filled from the old.
    for (const RecitationSource& r : other.m_recitations) {
        auto it = std::find_if(m_recitations.begin(), m_recitations.end(),
            [&](const auto& x) { return x.id == r.id; });
        if (it != m_recitations.end())
            *it = r;
        else
            m_recitations.append(r);
    }
    // Texts follow the same rule, with ids compared among texts only, so a recitation and a text
    // may share one.
    for (const TextSource& t : other.m_texts) {
        auto it = std::find_if(m_texts.begin(), m_texts.end(), [&](const auto& x) { return x.id == t.id; });
        if (it != m_texts.end())
            *it = t;
        else
            m_texts.append(t);
    }
}

const RecitationSource* DownloadCatalogue::recitation(const QString& id) const
{
    // The pointer refers to an element of the list itself, so it must not be kept past a merge or
    // the life of the catalogue. An unknown id gives null.
    for (const RecitationSource& r : m_recitations)
        if (r.id == id)
            return &r;
    return nullptr;
}

const TextSource* DownloadCatalogue::text(const QString& id) const
{
    // The result is borrowed from the list in the same way as that of recitation().
    for (const TextSource& t : m_texts)
        if (t.id == id)
            return &t;
    return nullptr;
}

QString DownloadCatalogue::ayaUrl(const QString& pattern, int sura, int aya)
{
    QString url = pattern;
    // Pads with zeros to three digits; for sura 2, aya 55, "{sura:03}/{aya:03}.mp3" becomes
    // "002/055.mp3", while "{sura}/{aya}.mp3" becomes "2/55.mp3".
    url.replace(QLatin1String("{sura:03}"), QStringLiteral("%1").arg(sura, 3, 10, QLatin1Char('0')));
    url.replace(QLatin1String("{aya:03}"), QStringLiteral("%1").arg(aya, 3, 10, QLatin1Char('0')));
    url.replace(QLatin1String("{sura}"), QString::number(sura));
    url.replace(QLatin1String("{aya}"), QString::number(aya));
    return url;
}

QHash<QString, QString> DownloadCatalogue::parseManifest(const QByteArray& text, QString* error)
{
    static const QRegularExpression digestForm(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    QHash<QString, QString> sums;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also removes the CR that a file with CR LF line ends leaves on each piece.
        const QString line = QString::fromUtf8(lines[n]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")));
        // Index of the 64-digit hex word among exactly two words, or -1 for any other form. A name
        // with a space in it makes three words and is refused. If both words look like digests,
        // the first is taken as the digest.
        const int digestAt = parts.size() != 2      ? -1
            : digestForm.match(parts[0]).hasMatch() ? 0
            : digestForm.match(parts[1]).hasMatch() ? 1
                                                    : -1;
        if (digestAt < 0) {
            if (error)
                *error = QStringLiteral("manifest line %1: not \"SHA256 NAME\"").arg(n + 1);
            // Sums gathered from earlier lines are dropped as well, so the caller gets an empty
            // table.
            return {};
        }
        // With two words, 1 - digestAt is the index of the other one: digest at 0 means name at 1,
        // and the reverse.
        QString name = parts[1 - digestAt];
        if (name.startsWith(QLatin1Char('*')))
            name.remove(0, 1);
        // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name; "*mp3/002055.mp3"
        // ends up as "002055.mp3".
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        // Names are keyed without their folder, so two lines ending in the same file name share
        // one key and the later digest stays.
        sums.insert(name, parts[digestAt].toLower());
    }
    // A manifest of nothing but comments and blank lines is an error too. A caller that passes no
    // error pointer sees just the empty table.
    if (sums.isEmpty() && error)
        *error = QStringLiteral("the manifest lists no file");
    return sums;
}

QString DownloadCatalogue::ayaFileName(int sura, int aya)
{
    // Fixed width keeps the pairs apart: 1 and 12 give "001012.mp3", 11 and 2 give "011002.mp3",
    // where unpadded numbers would both read 112.
    return QStringLiteral("%1%2.mp3").arg(sura, 3, 10, QLatin1Char('0')).arg(aya, 3, 10, QLatin1Char('0'));
}
