/*
 * Splits tab-separated text into a header and rows of equal length, remembering the source line of
 * each row. parse() goes through the text once, character by character, with flags for the state
 * of the current cell; read() puts the decoding in front of it and adds the encoding and its note
 * to the table.
 */
#include "cli/TsvReader.h"

#include "cli/ImportError.h"
#include "cli/SourceFile.h"

TsvTable TsvReader::parse(const QString& text, const QString& path)
{
    TsvTable table;
    table.path = path;
    QVector<QStringList> records;
    QVector<int> lines;

    QStringList record;
    QString cell;
    bool quoted = false, cellStarted = false, afterQuote = false;
    int line = 1, recordLine = 1, quoteLine = 0;
    auto endCell = [&] {
        record << cell;
        cell.clear();
        cellStarted = false;
        afterQuote = false;
    };
    // A record of a single empty cell is a blank line and is dropped; a line holding one tab has
    // two empty cells and is kept.
    auto endRecord = [&] {
        endCell();
        if (!(record.size() == 1 && record[0].isEmpty())) {
            records << record;
            lines << recordLine;
        }
        record.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char('\t')) {
            endCell();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            // A quote opens a quoted cell only as its first character; further in, as in 5" pipe,
            // it is plain text.
            recordLine = line;
        } else if (c == QLatin1Char('"') && !cellStarted) {
            quoted = true;
            cellStarted = true;
            quoteLine = line;
        } else {
            if (afterQuote)
                throw ImportError(path, line, {}, QStringLiteral("text after the closing quote of a cell"));
            cellStarted = true;
            cell += c;
        }
    }
    if (quoted)
        throw ImportError(path, quoteLine, {}, QStringLiteral("a quoted cell is never closed"));
    // The last row may lack a line break. After a final break nothing is pending, so no extra row
    // arises.
    if (!record.isEmpty() || !cell.isEmpty() || cellStarted)
        endRecord();

    if (records.isEmpty())
        throw ImportError(path, 1, {}, QStringLiteral("no header row"));
    table.header = records.takeFirst();
    // Keeps lines in step with records, so that index r means the same row in both below.
    lines.removeFirst();
    for (QString& name : table.header)
        name = name.trimmed();
    // Short rows are refused, not padded: trailing empty cells need their tabs.
    for (int r = 0; r < records.size(); ++r) {
        if (records[r].size() != table.header.size())
            throw ImportError(path, lines[r], {},
                QStringLiteral("%1 cells where the header has %2")
                    .arg(records[r].size())
                    .arg(table.header.size()));
    }
    table.rows = records;
    table.lines = lines;
    return table;
}

TsvTable TsvReader::read(const QString& path, Encoding encoding)
{
    const SourceFile::Text decoded = SourceFile::decode(SourceFile::read(path), encoding, path);
    TsvTable table = parse(decoded.text, path);
    table.encoding = decoded.encoding;
    table.note = decoded.note;
    return table;
}
