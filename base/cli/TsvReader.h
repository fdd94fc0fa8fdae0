#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Tab-separated tables with a header row, quoted like spreadsheet exports: a cell that holds a
// tab, a line break or a double quote is written in double quotes with inner quotes doubled.
struct TsvTable {
    QString path;
    QString encoding; // "UTF-8" or "Windows-1256"
    QString note; // when the encoding was guessed, where the file is not UTF-8
    QStringList header;
    QVector<QStringList> rows; // each as long as the header
    QVector<int> lines; // source line on which each row starts
};

class TsvReader {
public:
    enum class Encoding { Detect, Utf8, Windows1256 };

    // Throws ImportError naming the file and line of a malformed row, or of text that is not
    // in the declared encoding.
    static TsvTable read(const QString& path, Encoding encoding = Encoding::Detect);
    static TsvTable parse(const QString& text, const QString& pathForMessages);
};
