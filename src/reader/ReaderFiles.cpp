/*
 * Gets a path from the installed chooser or the desktop's file dialog, and writes bytes to a path
 * so that a failed write leaves the earlier file in place.
 */
#include "reader/ReaderFiles.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>

namespace ReaderFiles {

namespace {
Chooser& installed()
{
    // Built at the first call, so setChooser() can come at any time; an empty std::function tests
    // false and sends choose() to the dialog.
    static Chooser chooser;
    return chooser;
}
} // namespace

QString choose(QWidget* parent, bool save, const QString& suggestedName, const QString& filter)
{
    if (installed())
        return installed()(save, suggestedName, filter);
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (save)
        return QFileDialog::getSaveFileName(parent, QString(), QDir(start).filePath(suggestedName), filter);
    return QFileDialog::getOpenFileName(parent, QString(), start, filter);
}

void setChooser(Chooser chooser) { installed() = std::move(chooser); }

bool writeText(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // Nothing appears under the target name before commit(), so a short write returns with the
    // target untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("تعذر كتابة %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace ReaderFiles
