#pragma once

#include <QString>
#include <functional>

class QWidget;

// The file the reader picks for an export or an import. Tests put a chooser of their own in
// place of the desktop's file dialog.
namespace ReaderFiles {

using Chooser = std::function<QString(bool save, const QString& suggestedName, const QString& filter)>;

// Empty when the reader cancels.
QString choose(QWidget* parent, bool save, const QString& suggestedName, const QString& filter);
// Installs a chooser; an empty one goes back to the desktop's dialog.
void setChooser(Chooser chooser);

// Writes a whole text file (UTF-8) atomically; false with the reason on failure.
bool writeText(const QString& path, const QByteArray& bytes, QString* error);

} // namespace ReaderFiles
