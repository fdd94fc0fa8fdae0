/*
 * Turns a text of sura|aya|text lines into the passage table of one tafseer work, in place of the
 * table that stood there. run() checks the work number and decodes the source before it opens the
 * transaction, then reads the aya index and writes the table inside the transaction's work root.
 * writePassages() parses the lines and builds the rows; it commits only its own table writer, so
 * committing the root stays with its caller.
 */
#include "cli/TafseerImporter.h"

#include "cli/AyaIndex.h"
#include "cli/ImportError.h"
#include "cli/ImportProgress.h"
#include "cli/RootTransaction.h"
#include "cli/SourceFile.h"
#include "cli/TsvReader.h"
#include "platform/table/TableWriter.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"

#include <QDir>
#include <QFile>
#include <QHash>

TafseerImportResult TafseerImporter::run(int work, const QString& tanzilPath, const QString& outRoot,
    TsvReader::Encoding encoding)
{
    if (work < 1 || work > 22)
        throw ImportError(tanzilPath, 0, {},
            QStringLiteral("tafseer work %1: works are numbered 1 to 22").arg(work));
    const SourceFile::Text decoded = SourceFile::decode(SourceFile::read(tanzilPath), encoding, tanzilPath);
    TafseerImportResult result;
    if (!decoded.note.isEmpty())
        result.notes << decoded.note;

    RootTransaction tx(outRoot);
    try {
        const AyaIndex ayas = AyaIndex::read(ContentRoot::in(tx.workRoot(), ContentRoot::dataName()));
        const QString dir = ContentRoot::in(tx.workRoot(), ContentRoot::tafseerName(work));
        QDir().mkpath(dir);
        const TableSchema& schema = contentSchema(QStringLiteral("TFSSEER.DAT"));
        const QString target = dir + QLatin1Char('/') + schema.fileName();
        // The table is rebuilt, not extended: passages of an earlier import that the new text
        // lacks must not stay behind.
        QFile::remove(target);
        result.passages = writePassages(decoded.text, tanzilPath, ayas, target);
        tx.commit();
    } catch (...) {
        tx.rethrowNamingTheRoot();
    }
    return result;
}

int TafseerImporter::writePassages(const QString& text, const QString& sourceName, const AyaIndex& ayas,
    const QString& target)
{
    const TableSchema& schema = contentSchema(QStringLiteral("TFSSEER.DAT"));
    TableWriter writer(target, schema);
    QHash<QPair<int, int>, int> lineOf; // each aya has one passage in a work
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString step = QStringLiteral("reading ") + sourceName;
    for (int n = 0; n < lines.size(); ++n) {
        ImportProgress::step(step, n + 1, lines.size());
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        bool ok1 = false, ok2 = false;
        // value() gives an empty string past the end of the list and toInt() fails on that, so a
        // line with too few parts reaches the check below instead of an index fault.
        const int sura = parts.value(0).trimmed().toInt(&ok1);
        const int aya = parts.value(1).trimmed().toInt(&ok2);
        if (parts.size() < 3 || !ok1 || !ok2)
            throw ImportError(sourceName, n + 1, {}, QStringLiteral("not a line of the form sura|aya|text"));
        if (!ayas.idOf.contains({ sura, aya }))
            throw ImportError(sourceName, n + 1, QStringLiteral("aya"),
                QStringLiteral("no aya %1:%2 in the Quran text").arg(sura).arg(aya));
        // Stored line numbers start at 1, so the 0 that value() gives for an absent key means the
        // aya is new.
        const int previous = lineOf.value({ sura, aya });
        if (previous)
            throw ImportError(sourceName, n + 1, QStringLiteral("aya"),
                QStringLiteral("aya %1:%2 again (its passage is on line %3)")
                    .arg(sura)
                    .arg(aya)
                    .arg(previous));
        lineOf.insert({ sura, aya }, n + 1);
        QVariantMap row;
        // A line speaks of one aya, so the range of its passage begins and ends there.
        row.insert(QStringLiteral("AFrom"), aya);
        row.insert(QStringLiteral("ATo"), aya);
        // The text may hold the separator itself: 2|255|a|b splits into four parts, and joining
        // from the third on gives back a|b.
        row.insert(QStringLiteral("Tfsseer"), parts.mid(2).join(QLatin1Char('|')));
        row.insert(QStringLiteral("SouraName"), ayas.suraName.value(sura));
        row.insert(QStringLiteral("SouraNum"), sura);
        writer.append(row);
    }
    // Tested before the commit, so a text of nothing but comments and blank lines ends in an error
    // and not in an empty table.
    if (writer.rowsWritten() == 0)
        throw ImportError(sourceName, 0, {},
            QStringLiteral("no passage of the form sura|aya|text; the work is left as it was"));
    writer.commit();
    return writer.rowsWritten();
}
