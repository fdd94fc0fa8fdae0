/*
 * Reads source files into memory within a size limit and turns their bytes into text of a settled
 * encoding. read returns the raw bytes or throws an ImportError placed where the file was named.
 * decode tests the bytes as UTF-8 once, then lets the declared encoding accept, refuse or guess,
 * and asks firstNonUtf8Line for the line to name in its message.
 */
#include "cli/SourceFile.h"

#include "cli/ImportError.h"
#include "search/Windows1256.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace SourceFile {

QByteArray read(const QString& path, const QString& citedFile, int line, const QString& field)
{
    const QString cited = citedFile.isEmpty() ? path : citedFile;
    // When another file named this one, the error is placed there and the path moves into the
    // message; otherwise the path is the place itself.
    const QString about = citedFile.isEmpty() ? QString() : path + QStringLiteral(": ");
    const QFileInfo info(path);
    if (!info.exists())
        throw ImportError(cited, line, field, about + QStringLiteral("no such file"));
    if (!info.isFile())
        throw ImportError(cited, line, field, about + QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(cited, line, field,
            about + QStringLiteral("cannot open the file: %1").arg(file.errorString()));
    // The size on disk may lie (files under /proc say 0), so the reading itself is bounded.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    // One byte beyond the limit was asked for: a file of exactly 67108864 bytes passes, and a
    // longer one shows by that extra byte without being read to its end.
    if (bytes.size() > kMaxBytes)
        throw ImportError(cited, line, field,
            about
                + QStringLiteral("larger than the %1 MB a source file may have")
                      .arg(kMaxBytes / (1024 * 1024)));
    // A failed read can also return fewer bytes, so the error state decides whether they are the
    // whole file.
    if (file.error() != QFile::NoError)
        throw ImportError(cited, line, field,
            about + QStringLiteral("cannot read the file: %1").arg(file.errorString()));
    return bytes;
}

int firstNonUtf8Line(const QByteArray& bytes)
{
    int line = 1;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // A new stateless decoder for each line reports a sequence cut off at the line's end as an
        // error there instead of carrying it into the next line.
        QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoding is lazy: only turning the result into a string runs it.
        const QString decoded = d.decode(QByteArrayView(bytes).sliced(start, end - start));
        if (d.hasError())
            return line;
        ++line;
        start = end + 1;
    }
    return 0;
}

Text decode(QByteArray bytes, TsvReader::Encoding encoding, const QString& path)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    Text out;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // This has to follow the conversion to a string above, which is what runs the decoder.
    const bool isUtf8 = !utf8.hasError();
    switch (encoding) {
    case TsvReader::Encoding::Utf8:
        if (!isUtf8)
            throw ImportError(path, firstNonUtf8Line(bytes), {},
                QStringLiteral("the file is not UTF-8 as declared"));
        out.text = text;
        out.encoding = QStringLiteral("UTF-8");
        break;
    case TsvReader::Encoding::Windows1256: {
        // Arabic in UTF-8 is never also sensible Windows-1256, so valid multi-byte UTF-8 means
        // the declaration is wrong.
        const bool high = std::any_of(bytes.begin(), bytes.end(),
            [](char b) { return (unsigned char)b >= 0x80; });
        // Plain ASCII is valid UTF-8 as well, so without the test for a high byte an ASCII file
        // declared Windows-1256 would be refused.
        if (high && isUtf8)
            throw ImportError(path, 0, {}, QStringLiteral("the file is UTF-8, not Windows-1256 as declared"));
        out.text = Windows1256::decode(bytes);
        out.encoding = QStringLiteral("Windows-1256");
        break;
    }
    case TsvReader::Encoding::Detect:
        if (isUtf8) {
            out.text = text;
            out.encoding = QStringLiteral("UTF-8");
        } else {
            out.text = Windows1256::decode(bytes);
            out.encoding = QStringLiteral("Windows-1256");
            out.note = QStringLiteral("%1:%2: not UTF-8, read as Windows-1256 (say --encoding to be sure)")
                           .arg(path)
                           .arg(firstNonUtf8Line(bytes));
        }
        break;
    }
    return out;
}

} // namespace SourceFile
