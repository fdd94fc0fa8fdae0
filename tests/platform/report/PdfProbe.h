#pragma once

// Reads the few facts a test needs from a PDF file written by Qt: the page count of the page
// tree and the media box of every page (in points).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSizeF>

inline QByteArray readPdf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline int pdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression pages(QStringLiteral(R"(/Type\s*/Pages\b[^>]*?/Count\s+(\d+))"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pages.match(QString::fromLatin1(pdf));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

inline QList<QSizeF> pdfMediaBoxes(const QByteArray& pdf)
{
    static const QRegularExpression box(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    QList<QSizeF> boxes;
    auto it = box.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        boxes << QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
            m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return boxes;
}
