#pragma once

#include "cli/TsvReader.h"

#include <QByteArray>
#include <QString>

// What an importer reads from the files a source names. Only regular files (after following
// links) up to a size a source can sensibly have are read, so a device, a pipe or a runaway
// file stops the import with a message instead of filling the memory or waiting forever.
namespace SourceFile {

inline constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

// Throws ImportError naming `citedFile`, `line` and `field` (the place in a source that named
// the file), or the file itself when `citedFile` is empty.
QByteArray read(const QString& path, const QString& citedFile = {}, int line = 0, const QString& field = {});

// The first line (1-based) that is not valid UTF-8, 0 when every line is.
int firstNonUtf8Line(const QByteArray& bytes);

struct Text {
    QString text;
    QString encoding; // "UTF-8" or "Windows-1256"
    QString note; // set when the encoding was guessed: names the first line that is not UTF-8
};

// Valid UTF-8 is UTF-8. Other bytes are Windows-1256 when that was declared, or with a note when
// nothing was declared; a declaration the bytes contradict throws ImportError naming the file
// and line. A byte order mark is dropped.
Text decode(QByteArray bytes, TsvReader::Encoding encoding, const QString& path);

} // namespace SourceFile
