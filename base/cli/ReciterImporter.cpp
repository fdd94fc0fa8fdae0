/*
 * Rebuilds one reciter's sound folder from a folder of MP3 files, one for each aya. run() checks
 * the reciter number and the source folder before it opens the root transaction. Each file whose
 * name fits is then looked up in the root's aya index, measured, entered as a table row and
 * copied; other names end up in the notes. The table is committed before the transaction, and an
 * exception after the transaction is opened goes to its rethrowNamingTheRoot().
 */
#include "cli/ReciterImporter.h"

#include "audio/Reciters.h"
#include "cli/AyaIndex.h"
#include "cli/ImportError.h"
#include "cli/ImportProgress.h"
#include "cli/RootTransaction.h"
#include "platform/media/CodecsPlugin.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/plugins/Plugins.h"
#include "platform/table/TableWriter.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

ReciterImportResult ReciterImporter::run(int reciter, const QString& folder, const QString& outRoot)
{
    // Only the folders of the reciter choices: the poems' folders (100, 200, 300) hold their own
    // recitations, which an import of per-aya files would replace.
    QStringList valid;
    // The loop runs to its end even after a match, since the error message lists the valid
    // numbers.
    bool known = false;
    for (const ReciterItem& item : reciterItems()) {
        valid << QString::number(item.number);
        known = known || item.number == reciter;
    }
    if (!known)
        throw ImportError(folder, 0, {},
            QStringLiteral("reciter %1 is not one of the reciter choices; the numbers are %2")
                .arg(reciter)
                .arg(valid.join(QStringLiteral(", "))));
    const QDir from(folder);
    if (!from.exists())
        throw ImportError(folder, 0, {}, QStringLiteral("no such folder"));
    // Three digits of sura and three of aya: "002255.MP3" is sura 2, aya 255. The anchors refuse
    // names with anything before or after.
    static const QRegularExpression name(QStringLiteral("^(\\d{3})(\\d{3})\\.mp3$"),
        QRegularExpression::CaseInsensitiveOption);

    RootTransaction tx(outRoot);
    ReciterImportResult result;
    try {
        const AyaIndex ayas = AyaIndex::read(ContentRoot::in(tx.workRoot(), ContentRoot::dataName()));
        const QString dir = ContentRoot::in(tx.workRoot(),
            ContentRoot::reciterName(QString::number(reciter)));
        // A folder that is a link to recordings kept elsewhere is replaced by a folder of its own:
        // the link goes, what it points to is never touched.
        if (QFileInfo(dir).isSymLink())
            QFile::remove(dir);
        else
            QDir(dir).removeRecursively();
        // The folder starts empty, so earlier recordings of this reciter do not carry over, even
        // for ayas the new files lack.
        QDir().mkpath(dir);
        const TableSchema& schema = contentSchema(QStringLiteral("QrRead.DAT"));
        TableWriter writer(dir + QLatin1Char('/') + schema.fileName(), schema);

        // Subfolders are not entered. The zero-padded names sort by sura and then by aya, so the
        // rows follow the order of the text.
        const QStringList files = from.entryList(QDir::Files, QDir::Name);
        qsizetype done = 0;
        for (const QString& file : files) {
            // Skipped files are counted too, so the progress reaches its total.
            ImportProgress::step(QStringLiteral("measuring the files"), ++done, files.size());
            const auto m = name.match(file);
            if (!m.hasMatch()) {
                result.notes << QStringLiteral("%1: not named SSSAAA.mp3, skipped").arg(file);
                continue;
            }
            const int sura = m.captured(1).toInt();
            const int aya = m.captured(2).toInt();
            // A well-formed name for an aya that does not exist stops the import: 001008.mp3 fails
            // because sura 1 has 7 ayas.
            if (!ayas.idOf.contains({ sura, aya }))
                throw ImportError(from.filePath(file), 0, QStringLiteral("FileName"),
                    QStringLiteral("no aya %1:%2 in the Quran text").arg(sura).arg(aya));
            const qint64 length = Mp3Decoder::lengthMs(from.filePath(file));
            if (length < 0) {
                // The file is not blamed for a decoder that is not there.
                QString noDecoder;
                // The plugin is asked for only after a failed measurement, to tell a missing
                // decoder from a bad file.
                if (!Plugins::load<CodecsPlugin>(&noDecoder))
                    throw ImportError(from.filePath(file), 0, QStringLiteral("EndPos"),
                        QStringLiteral("cannot be decoded: %1").arg(noDecoder));
                throw ImportError(from.filePath(file), 0, QStringLiteral("EndPos"),
                    QStringLiteral("not a readable MP3 file"));
            }
            // The whole file is one segment, from 0 to its length in milliseconds.
            QVariantMap row;
            row.insert(QStringLiteral("SouraNum"), sura);
            row.insert(QStringLiteral("Soura"), ayas.suraName.value(sura));
            row.insert(QStringLiteral("AyaNum"), aya);
            row.insert(QStringLiteral("Keraa Title"), QString());
            row.insert(QStringLiteral("StartPos"), 0);
            row.insert(QStringLiteral("EndPos"), length);
            row.insert(QStringLiteral("FileName"), file);
            writer.append(row);
            // QFile::copy() does not overwrite and reports failure by its result, so the result
            // has to be tested; otherwise a row could name a sound that is not there.
            if (!QFile::copy(from.filePath(file), dir + QLatin1Char('/') + file))
                throw ImportError(from.filePath(file), 0, {},
                    QStringLiteral("cannot copy into the sound folder"));
        }
        // Without this test, a folder with no fitting names would replace the reciter's recordings
        // with an empty table.
        if (writer.rowsWritten() == 0)
            throw ImportError(folder, 0, {}, QStringLiteral("no file named SSSAAA.mp3"));
        writer.commit();
        result.segments = writer.rowsWritten();
        tx.commit();
    } catch (...) {
        tx.rethrowNamingTheRoot();
    }
    return result;
}
