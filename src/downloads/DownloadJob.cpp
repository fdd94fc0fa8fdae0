/*
 * Turns one source of the catalogue into installed content: it works out which files to fetch,
 * hands them to a Downloader, builds the tables from what came and notes the outcome in
 * downloads.json. start() takes the branch for a recitation, a translation or a tafseer and sets
 * the members by which onFinished() later picks the installer. A recitation with a manifest takes
 * two runs of the same Downloader, the manifest first and the ayas second, and a non-empty
 * m_manifestFile tells which run has ended. The static installers build beside the old content and
 * swap the result in by renaming.
 */
#include "downloads/DownloadJob.h"

#include "audio/ExtraReciters.h"
#include "cli/AyaIndex.h"
#include "cli/ImportError.h"
#include "cli/TafseerImporter.h"
#include "cli/TranslationImporter.h"
#include "platform/files/SafeJsonFile.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableWriter.h"
#include "store/ContentSchemas.h"
#include "store/TranslationLanguages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QStringDecoder>

#include <utility>

namespace {

// An aya of a per-aya recitation is some 15 s on average; with the bitrate that gives the
// size estimate that the free space is checked against.
constexpr int averageAyaSeconds = 15;
// A manifest of every aya is some 500 kB; anything far larger is not one.
constexpr qint64 maxManifestBytes = 4ll * 1024 * 1024;

// Lists the (sura, aya) pairs a selection covers, in ascending order. A juz above 0 wins, and the
// sura range is then not looked at; with juz 0, suras 113 to 114 give (113, 1) up to the last aya
// of 114. A StoreError from the juz table is left for start() to catch.
QList<QPair<int, int>> ayasOf(const AyaIndex& index, const DownloadJob::Selection& s, const QString& root)
{
    QList<QPair<int, int>> ayas;
    if (s.juz > 0) {
        Table parts;
        parts.setFolder(root + QStringLiteral("/data"));
        parts.setTableName(QStringLiteral("Parts Number.DAT"));
        parts.open();
        for (int row = 0; row < parts.recordCount(); ++row)
            if (parts.valueAt(row, u"MainPart").toInt() == s.juz)
                ayas << index.placeOf.value(parts.valueAt(row, u"id").toInt());
        // The order of the table's rows is not relied on; pairs compare by sura first, then by
        // aya.
        std::sort(ayas.begin(), ayas.end());
        return ayas;
    }
    // A sura the index does not know has a count of 0 and adds nothing, so the list may come out
    // empty; start() refuses that case.
    for (int sura = s.fromSura; sura <= s.toSura; ++sura)
        for (int aya = 1; aya <= index.ayaCount.value(sura); ++aya)
            ayas << qMakePair(sura, aya);
    return ayas;
}

// Replaces `target` by the table built in `temp`, so that a reader of the folder sees the old
// table or the new one, never half of one.
bool replaceFile(const QString& temp, const QString& target)
{
    // QFile::rename does not overwrite, so a backup left by an interrupted run must go first or
    // the next rename would fail.
    QFile::remove(target + QStringLiteral(".old"));
    if (QFile::exists(target) && !QFile::rename(target, target + QStringLiteral(".old")))
        return false;
    // When the new table cannot take its place, the backup is renamed back, so that the folder
    // keeps the table it had.
    if (!QFile::rename(temp, target)) {
        QFile::rename(target + QStringLiteral(".old"), target);
        return false;
    }
    QFile::remove(target + QStringLiteral(".old"));
    return true;
}

} // namespace

DownloadJob::DownloadJob(DownloadCatalogue catalogue, QString root, QString into, QObject* parent)
    : QObject(parent)
    , m_catalogue(std::move(catalogue))
    , m_root(std::move(root))
    , m_into(std::move(into))
{
    // One connection serves both the run of the manifest and the run of the files; onFinished()
    // tells them apart.
    connect(&m_downloader, &Downloader::finished, this, &DownloadJob::onFinished);
}

QString DownloadJob::recitationFolder(const RecitationSource& source, const QString& into)
{
    // A source whose fills is 11 goes to sound/11, which it shares with any other source that
    // fills 11; one with a negative fills gets a folder under its own id.
    return into + QStringLiteral("/sound/") + (source.fills >= 0 ? QString::number(source.fills) : source.id);
}

QString DownloadJob::tafseerFolder(int work, const QString& into)
{
    return into + QStringLiteral("/Tfsseer/Data/%1").arg(work);
}

QString DownloadJob::translationFolder(const QString& language, const QString& into)
{
    // A language without an entry falls back to its lower-cased name, though start() lets only
    // languages with an entry through.
    const TranslationLanguage* l = translationLanguage(language);
    return into + QStringLiteral("/Translation/") + (l ? l->code : language.toLower());
}

QString DownloadJob::stateFile(const QString& into) { return into + QStringLiteral("/downloads.json"); }

// A source that is not recorded gives an empty object, since each missing step of the chain reads
// as one.
QJsonObject DownloadJob::sourceState(const QString& sourceId, const QString& into)
{
    SafeJsonFile file(stateFile(into), 1);
    return file.load().value(QStringLiteral("sources")).toObject().value(sourceId).toObject();
}

void DownloadJob::forgetState(const QString& sourceId, const QString& into)
{
    SafeJsonFile file(stateFile(into), 1);
    QJsonObject all = file.load();
    QJsonObject sources = all.value(QStringLiteral("sources")).toObject();
    // With nothing to forget, the file is not written again.
    if (!sources.contains(sourceId))
        return;
    sources.remove(sourceId);
    all.insert(QStringLiteral("sources"), sources);
    file.save(all);
}

// Makes its checks before the first request, then starts the Downloader. False means that this
// call started nothing. True means that the outcome comes through finished(), which may be emitted
// before this returns, for instance when the network plugin cannot be loaded.
bool DownloadJob::start(const QString& sourceId, const Selection& selection, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The run going on keeps its files and its state; a second download waits for it.
    if (m_downloader.isRunning())
        return fail(QStringLiteral("%1: a download is already running").arg(m_sourceId));
    // A job started again begins clean: nothing of the source or the manifest before it stays.
    m_sourceId = sourceId;
    // onFinished() chooses the installer by these, so a flag left from an earlier text would send
    // a recitation down the wrong branch.
    m_isText = false;
    m_isTranslation = false;
    m_work = -1;
    m_textFile.clear();
    m_manifestFile.clear();
    m_waiting.clear();
    m_refused.clear();
    AyaIndex index;
    try {
        index = AyaIndex::read(m_root + QStringLiteral("/data"));
    } catch (const ImportError& e) {
        return fail(e.message());
    }

    QList<DownloadItem> items;
    qint64 estimate = 0;
    QString folder;
    if (const RecitationSource* r = m_catalogue.recitation(sourceId)) {
        if (selection.juz < 0 || selection.juz > 30)
            return fail(QStringLiteral("juz %1: there are 30").arg(selection.juz));
        // The sura range counts only with juz 0, so a bad range is not refused when a juz is
        // given.
        if (selection.juz == 0
            && (selection.fromSura < 1 || selection.toSura > 114 || selection.fromSura > selection.toSura))
            return fail(QStringLiteral("suras %1-%2: give a range within 1-114")
                            .arg(selection.fromSura)
                            .arg(selection.toSura));
        QList<QPair<int, int>> ayas;
        try {
            ayas = ayasOf(index, selection, m_root);
        } catch (const StoreError& e) {
            return fail(e.message());
        }
        folder = recitationFolder(*r, m_into);
        for (const auto& [sura, aya] : ayas) {
            // The file name is also the key to the source's digests. A name without one gives an
            // empty string, and the Downloader then leaves out the SHA-256 test.
            const QString name = DownloadCatalogue::ayaFileName(sura, aya);
            items << DownloadItem { QUrl(DownloadCatalogue::ayaUrl(r->url, sura, aya)),
                folder + QLatin1Char('/') + name, r->sha256.value(name), true };
        }
        // 286 ayas at 128 kbit/s give 286 * 128 * 1000 / 8 * 15 = 68,640,000 bytes, some 65 MB.
        // The first factor is a qint64 so that the product does not overflow an int, and a bitrate
        // below 64 is counted as 64.
        estimate = qint64(items.size()) * qMax(r->bitrate, 64) * 1000 / 8 * averageAyaSeconds;
    } else if (const TextSource* t = m_catalogue.text(sourceId);
               t && t->kind == QLatin1String("translation")) {
        if (!translationLanguage(t->language))
            return fail(
                QStringLiteral("%1: no translation pane for the language \"%2\"").arg(sourceId, t->language));
        m_isText = true;
        m_isTranslation = true;
        folder = m_into + QStringLiteral("/Translation");
        // Beside the language folders, never inside one: the pane sees only a whole table.
        m_textFile = folder + QLatin1Char('/') + sourceId + QStringLiteral(".download");
        // The Downloader counts a target that exists as done, so a leftover here would be
        // installed in place of a new copy.
        QFile::remove(m_textFile); // a text is fetched whole each time
        items << DownloadItem { QUrl(t->url), m_textFile, t->sha256, false };
        estimate = 20ll * 1024 * 1024;
    } else if (const TextSource* t = m_catalogue.text(sourceId)) {
        if (t->work < 1 || t->format != QLatin1String("tanzil-txt"))
            return fail(
                QStringLiteral("%1: only tafseer works in Tanzil text that fill one of the 22 works can be "
                               "installed")
                    .arg(sourceId));
        m_isText = true;
        m_work = t->work;
        folder = tafseerFolder(t->work, m_into);
        m_textFile = folder + QStringLiteral("/source.txt");
        QFile::remove(m_textFile); // a text is fetched whole each time
        items << DownloadItem { QUrl(t->url), m_textFile, t->sha256, false };
        estimate = 20ll * 1024 * 1024;
    } else {
        return fail(QStringLiteral("no source \"%1\" in the catalogue").arg(sourceId));
    }
    if (items.isEmpty())
        return fail(QStringLiteral("%1: the chosen range holds no aya of this data root").arg(sourceId));
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot create the folder %1").arg(folder));
    QStorageInfo disk(folder);
    // Finished files need no more room, and one that does not exist has size 0. With 65 MB
    // estimated and 40 MB in place, 25 MB must be free.
    qint64 present = 0;
    for (const DownloadItem& item : std::as_const(items))
        present += QFileInfo(item.target).size();
    if (disk.isValid() && disk.bytesAvailable() < estimate - present)
        return fail(QStringLiteral("not enough free space in %1: about %2 MB needed, %3 MB free")
                        .arg(folder)
                        .arg((estimate - present) / (1024 * 1024))
                        .arg(disk.bytesAvailable() / (1024 * 1024)));
    if (const RecitationSource* r = m_catalogue.recitation(sourceId); r && !r->manifest.isEmpty()) {
        // The ayas are held back until the manifest has given their digests. These members are set
        // before the Downloader starts, as its finished signal may come from within start().
        m_waiting = items;
        m_manifestFile = folder + QStringLiteral("/manifest.sha256");
        QFile::remove(m_manifestFile); // read afresh each time: the files it lists may change
        Downloader::Options options = m_downloader.options();
        m_fileCap = options.maxFileBytes;
        // The lower cap is meant for the manifest's run alone; a cap that is already smaller
        // stays.
        options.maxFileBytes = qMin(options.maxFileBytes, maxManifestBytes);
        m_downloader.setOptions(options);
        m_downloader.start({ DownloadItem { QUrl(r->manifest), m_manifestFile, {}, false } });
        return true;
    }
    m_downloader.start(items);
    return true;
}

// Reads the digests, puts them on the waiting items and starts the run that fetches the ayas.
// Without a single digest the job ends here as failed and no aya is asked for.
void DownloadJob::onManifest(bool ok)
{
    QStringList failures = m_downloader.failures();
    QString error;
    QHash<QString, QString> sums;
    if (ok) {
        QFile file(m_manifestFile);
        if (file.open(QIODevice::ReadOnly))
            sums = DownloadCatalogue::parseManifest(file.readAll(), &error);
        else
            error = file.errorString();
        if (sums.isEmpty())
            failures << QStringLiteral("%1: %2").arg(QFileInfo(m_manifestFile).fileName(), error);
    } else if (failures.isEmpty()) {
        // A cancelled run ends without adding a failure of its own, so the reader is given this
        // one.
        failures << QStringLiteral("the manifest was not fetched");
    }
    // Put back before either way out, or the next run would still refuse files by the manifest's
    // cap.
    Downloader::Options options = m_downloader.options();
    options.maxFileBytes = m_fileCap;
    m_downloader.setOptions(options);
    if (sums.isEmpty()) {
        recordState(QStringLiteral("failed"), 0, failures, {});
        emit finished(false, failures);
        return;
    }
    QList<DownloadItem> items;
    for (DownloadItem item : std::as_const(m_waiting)) {
        const QString name = QFileInfo(item.target).fileName();
        // A file the manifest does not name is not fetched, and through m_refused it keeps the job
        // from counting as installed: of 7 ayas with 6 listed, 6 are fetched and the state is at
        // best "partial".
        if (!sums.contains(name)) {
            m_refused << name + QStringLiteral(": not in the manifest");
            continue;
        }
        // The manifest's digest takes the place of one the catalogue may have given.
        item.sha256 = sums.value(name);
        items << item;
    }
    m_waiting.clear();
    // Must be empty before start(), or the next finished signal would be taken for the manifest's
    // again.
    m_manifestFile.clear();
    m_downloader.start(items);
}

// Ends either run of the Downloader. After the manifest it hands over to onManifest(); after the
// content it installs what came, records the state and only then emits finished, so that a
// listener finds the state already written.
void DownloadJob::onFinished(bool ok)
{
    if (!m_manifestFile.isEmpty()) {
        onManifest(ok);
        return;
    }
    QStringList failures = m_refused + m_downloader.failures();
    ok = ok && m_refused.isEmpty();
    int files = m_downloader.done() - m_downloader.failedCount();
    QString error;
    QString folder;
    if (m_isTranslation) {
        const TextSource* t = m_catalogue.text(m_sourceId);
        folder = translationFolder(t->language, m_into);
        // Tables are built only from a text that arrived without a failure; otherwise the
        // translation installed before is left as it was.
        if (ok && installTranslation(m_textFile, *t, m_root, m_into, &error) < 0) {
            failures << error;
            ok = false;
        }
        QFile::remove(m_textFile); // the tables hold all of it
    } else if (m_isText) {
        folder = tafseerFolder(m_work, m_into);
        // Unlike a translation's text, the fetched source.txt stays in the folder beside its
        // table.
        if (ok && installTanzilText(m_textFile, m_work, m_root, m_into, &error) < 0) {
            failures << error;
            ok = false;
        }
    } else if (const RecitationSource* r = m_catalogue.recitation(m_sourceId)) {
        folder = recitationFolder(*r, m_into);
        // A recitation beside the nineteen choices is listed under its own names.
        if (r->fills < 0)
            ExtraReciters::writeInfo(folder, r->name, r->nameEn, r->riwaya);
        // The ayas that came are playable at once, also when others failed.
        files = writeSegmentTable(recitationFolder(*r, m_into), m_root, &error);
        // The count is now that of the table, which also holds ayas fetched in earlier runs. A
        // negative count means that no table was put in place, and it is recorded as 0.
        if (files < 0) {
            failures << error;
            ok = false;
        }
    }
    if (m_isText)
        files = ok ? 1 : 0; // a text is installed whole or not at all
    // With 5 of 7 ayas in the table the state is "partial" with 5 files, with none it is "failed";
    // a text is never partial. The folder is passed on only after full success, so that a failed
    // run does not push another source out of the same place.
    recordState(ok ? QStringLiteral("installed")
                   : (files > 0 && !m_isText ? QStringLiteral("partial") : QStringLiteral("failed")),
        qMax(files, 0), failures, ok ? folder : QString());
    emit finished(ok, failures);
}

// Builds this source's entry anew, so that no failure of an earlier run stays in it. An empty
// folder leaves the "folder" key out and the other entries as they are.
void DownloadJob::recordState(const QString& state, int files, const QStringList& failures,
    const QString& folder)
{
    SafeJsonFile file(stateFile(m_into), 1);
    QJsonObject all = file.load();
    if (file.status() == SafeJsonFile::Status::Corrupt || file.status() == SafeJsonFile::Status::Unreadable
        || file.status() == SafeJsonFile::Status::Newer)
        qWarning("%s", qPrintable(file.message()));
    QJsonObject sources = all.value(QStringLiteral("sources")).toObject();
    // Two sources may fill one place (a reciter choice, a work, a language): the one installed
    // last is what is there, the other is no longer installed.
    const QString relative = folder.isEmpty() ? QString() : QDir(m_into).relativeFilePath(folder);
    // keys() returns a list of its own, so removing entries inside the loop does not disturb it.
    // The path is kept relative, as in "sound/11", so it still matches after the content folder
    // has been moved.
    if (!relative.isEmpty())
        for (const QString& other : sources.keys())
            if (other != m_sourceId
                && sources.value(other).toObject().value(QStringLiteral("folder")).toString() == relative)
                sources.remove(other);
    QJsonObject entry;
    if (!relative.isEmpty())
        entry.insert(QStringLiteral("folder"), relative);
    entry.insert(QStringLiteral("state"), state);
    entry.insert(QStringLiteral("files"), files);
    entry.insert(QStringLiteral("failed"), QJsonArray::fromStringList(failures));
    entry.insert(QStringLiteral("updated"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    sources.insert(m_sourceId, entry);
    all.insert(QStringLiteral("sources"), sources);
    file.save(all);
}

// Measures the aya files of the folder and writes one row for each aya the index knows. The table
// is built under a .new name and then swapped in. Returns the number of rows, which is 0 for a
// folder without such files, or -1 with the reason in `error`, which may be null.
int DownloadJob::writeSegmentTable(const QString& folder, const QString& root, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return -1;
    };
    try {
        const AyaIndex ayas = AyaIndex::read(root + QStringLiteral("/data"));
        // 002255.mp3 gives sura 2 and aya 255; an .mp3 file named in another way is passed over.
        // The expression is static, so it is built once and not at each call.
        static const QRegularExpression name(QStringLiteral("^(\\d{3})(\\d{3})\\.mp3$"));
        const TableSchema& schema = contentSchema(QStringLiteral("QrRead.DAT"));
        const QString target = folder + QLatin1Char('/') + schema.fileName();
        const QString temp = target + QStringLiteral(".new");
        // A table left unfinished by an earlier run must not be mixed with this one.
        QFile::remove(temp);
        int rows = 0;
        {
            // The inner block ends the writer's life before the file is renamed below. As the
            // names have a fixed width, sorting by name gives the rows in the order of sura and
            // aya.
            TableWriter writer(temp, schema);
            for (const QString& file :
                QDir(folder).entryList({ QStringLiteral("*.mp3") }, QDir::Files, QDir::Name)) {
                const auto m = name.match(file);
                if (!m.hasMatch())
                    continue;
                const int sura = m.captured(1).toInt();
                const int aya = m.captured(2).toInt();
                const qint64 length = Mp3Decoder::lengthMs(folder + QLatin1Char('/') + file);
                // A name such as 001999.mp3 fits the pattern without being an aya of the index.
                if (!ayas.idOf.contains({ sura, aya }) || length <= 0)
                    continue;
                QVariantMap row;
                row.insert(QStringLiteral("SouraNum"), sura);
                row.insert(QStringLiteral("Soura"), ayas.suraName.value(sura));
                row.insert(QStringLiteral("AyaNum"), aya);
                row.insert(QStringLiteral("Keraa Title"), QString());
                row.insert(QStringLiteral("StartPos"), 0);
                // Each file holds one aya, so its segment runs from 0 to the whole length in
                // milliseconds.
                row.insert(QStringLiteral("EndPos"), length);
                row.insert(QStringLiteral("FileName"), file);
                writer.append(row);
            }
            rows = writer.rowsWritten();
            writer.commit();
        }
        if (!replaceFile(temp, target))
            return fail(QStringLiteral("cannot replace %1").arg(target));
        return rows;
    } catch (const ImportError& e) {
        return fail(e.message());
    } catch (const StoreError& e) {
        return fail(e.message());
    }
}

// Builds the table of one tafseer work and swaps it in; returns the number of rows or -1. The text
// is turned into a .new file first, so the table in use is not touched until the new one is
// complete.
int DownloadJob::installTanzilText(const QString& textFile, int work, const QString& root,
    const QString& into, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return -1;
    };
    QFile file(textFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(textFile, file.errorString()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(file.readAll());
    // The decoder replaces bad bytes and goes on, so the error has to be asked for after decoding,
    // or damaged text would end up in the table.
    if (utf8.hasError())
        return fail(QStringLiteral("%1: not UTF-8 text").arg(textFile));
    try {
        const AyaIndex ayas = AyaIndex::read(root + QStringLiteral("/data"));
        const TableSchema& schema = contentSchema(QStringLiteral("TFSSEER.DAT"));
        const QString folder = tafseerFolder(work, into);
        const QString target = folder + QLatin1Char('/') + schema.fileName();
        const QString temp = target + QStringLiteral(".new");
        QFile::remove(temp);
        int rows = 0;
        // Whatever is thrown, the half-built table is removed; the rethrow then reaches the
        // handlers below, which turn an ImportError or a StoreError into -1 and a message.
        try {
            rows = TafseerImporter::writePassages(text, textFile, ayas, temp);
        } catch (...) {
            QFile::remove(temp);
            throw;
        }
        if (!replaceFile(temp, target))
            return fail(QStringLiteral("cannot replace %1").arg(target));
        return rows;
    } catch (const ImportError& e) {
        return fail(e.message());
    } catch (const StoreError& e) {
        return fail(e.message());
    }
}

// Works on a whole folder: the tables are written to <folder>.new, the installed folder moves to
// <folder>.old, and the new one takes its name. Until that first move the installed translation is
// not touched. Returns the number of ayas or -1.
int DownloadJob::installTranslation(const QString& textFile, const TextSource& source, const QString& root,
    const QString& into, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return -1;
    };
    const QString target = translationFolder(source.language, into);
    const QString fresh = target + QStringLiteral(".new");
    const QString old = target + QStringLiteral(".old");
    QString shown = source.attribution;
    // The licence is added only when the attribution does not hold it yet: "Press" with "CC BY
    // 4.0" becomes "Press (CC BY 4.0)", while "Press, CC BY 4.0" stays as it is.
    if (!source.licence.isEmpty() && !shown.contains(source.licence))
        shown += QStringLiteral(" (") + source.licence + QLatin1Char(')');
    int ayas = 0;
    try {
        ayas = TranslationImporter::writeTables(textFile, source.format == QLatin1String("quran-json"),
            root + QStringLiteral("/data"), source.language,
            source.nameEn.isEmpty() ? source.name : source.nameEn, shown, fresh);
    } catch (const ImportError& e) {
        // Each of these handlers clears the unfinished folder away, so that it does not stay
        // beside the installed one.
        QDir(fresh).removeRecursively();
        return fail(e.message());
    } catch (const StoreError& e) {
        QDir(fresh).removeRecursively();
        return fail(e.message());
    } catch (const std::exception& e) {
        QDir(fresh).removeRecursively();
        return fail(QString::fromStdString(e.what()));
    }
    // A folder cannot be renamed onto a backup that still holds files, so an old one goes first.
    QDir(old).removeRecursively();
    // At a first install there is no folder to move aside, and this step is passed over.
    if (QFileInfo(target).isDir() && !QDir().rename(target, old)) {
        QDir(fresh).removeRecursively();
        return fail(QStringLiteral("cannot replace %1").arg(target));
    }
    if (!QDir().rename(fresh, target)) {
        // Brings back the translation that was installed; after a first install there is no backup
        // and the call changes nothing.
        QDir().rename(old, target);
        QDir(fresh).removeRecursively();
        return fail(QStringLiteral("cannot replace %1").arg(target));
    }
    // The backup is given up only now that the new folder stands in its place.
    QDir(old).removeRecursively();
    return ayas;
}
