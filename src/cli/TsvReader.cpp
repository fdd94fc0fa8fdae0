/*
 * Reads a tab-separated file into a header and rows, with the line number each row began on.
 * read() loads the bytes, settles the encoding and passes the decoded text to parse(), which walks
 * it once, character by character, and then checks the shape of the table. Quoted cells may hold
 * tabs, line breaks and doubled quotes. Trouble is reported by throwing ImportError with the path
 * and, where one is known, the line, so a returned table is always rectangular.
 */
#include "cli/TsvReader.h"

#include "cli/ImportError.h"
#include "search/Windows1256.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

TsvTable TsvReader::parse(const QString& text, const QString& path)
{
    TsvTable table;
    table.path = path;
    QVector<QStringList> records;
    QVector<int> lines;

    QStringList record;
    QString cell;
    // quoted means inside an open quote, cellStarted that the cell has had a character or a quote,
    // and afterQuote that its closing quote has been passed. endCell clears the last two for the
    // next cell.
    bool quoted = false, cellStarted = false, afterQuote = false;
    int line = 1, recordLine = 1, quoteLine = 0;
    auto endCell = [&] {
        record << cell;
        cell.clear();
        cellStarted = false;
        afterQuote = false;
    };
    auto endRecord = [&] {
        endCell();
        // A blank line arrives as a single empty cell and is dropped. A line holding one tab makes
        // two empty cells and is kept.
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
                // Two quotes in a row inside a quoted cell stand for one: "a""b" in quotes reads
                // as a"b. A single quote closes the cell.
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
            // CR LF counts as one line end; without the skip each such line would be numbered
            // twice.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            // A quote opens a quoted cell only as its first character; later in an unquoted cell,
            // as in ab"c, it is ordinary text.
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
    // The last line may lack a line break. After a final line break nothing is pending, so no
    // extra record is made.
    if (!record.isEmpty() || !cell.isEmpty() || cellStarted)
        endRecord();

    if (records.isEmpty())
        throw ImportError(path, 1, {}, QStringLiteral("no header row"));
    table.header = records.takeFirst();
    lines.removeFirst();
    for (QString& name : table.header)
        name = name.trimmed();
    // records and lines were filled together and both lost their header entry above, so index r
    // means the same row in each.
    for (int r = 0; r < records.size(); ++r) {
        if (records[r].size() != table.header.size())
            throw ImportError(path, lines[r], {},
                              QStringLiteral("%1 cells where the header has %2").arg(records[r].size()).arg(table.header.size()));
    }
    table.rows = records;
    table.lines = lines;
    return table;
}

TsvTable TsvReader::read(const QString& path, Encoding encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(path, 0, {}, QStringLiteral("cannot open the file: %1").arg(file.errorString()));
    QByteArray bytes = file.readAll();
    // Left in place, the byte order mark would become part of the first header name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    auto utf8 = [&](QString* text) {
        // Stateless makes a character cut off at the end of the bytes an error instead of input to
        // be continued.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        *text = decoder.decode(bytes);
        return !decoder.hasError();
    };
    QString text;
    QString used;
    switch (encoding) {
    case Encoding::Utf8:
        if (!utf8(&text)) {
            // Name the first line that is not UTF-8, so the author knows where to look.
            int line = 1;
            // The newline byte never occurs inside a multi-byte UTF-8 character, so splitting
            // there cannot cut one in two.
            for (const QByteArray& l : bytes.split('\n')) {
                QStringDecoder d(QStringDecoder::Utf8);
                (void)d.decode(l);
                if (d.hasError())
                    break;
                ++line;
            }
            throw ImportError(path, line, {}, QStringLiteral("the file is not UTF-8 as declared"));
        }
        used = QStringLiteral("UTF-8");
        break;
    case Encoding::Windows1256: {
        // Arabic in UTF-8 is never also sensible Windows-1256, so valid multi-byte UTF-8 means
        // the declaration is wrong.
        QString probe;
        // Plain ASCII is valid in both encodings, so only a file with a byte of 0x80 or above can
        // contradict the declaration.
        const bool high = std::any_of(bytes.begin(), bytes.end(), [](char b) { return (unsigned char)b >= 0x80; });
        if (high && utf8(&probe))
            throw ImportError(path, 0, {}, QStringLiteral("the file is UTF-8, not Windows-1256 as declared"));
        text = Windows1256::decode(bytes);
        used = QStringLiteral("Windows-1256");
        break;
    }
    case Encoding::Detect:
        // UTF-8 is tried first because its strict form rarely fits other text by chance. A pure
        // ASCII file is therefore reported as UTF-8.
        if (utf8(&text)) {
            used = QStringLiteral("UTF-8");
        } else {
            text = Windows1256::decode(bytes);
            used = QStringLiteral("Windows-1256");
        }
        break;
    }
    TsvTable table = parse(text, path);
    table.encoding = used;
    return table;
}
