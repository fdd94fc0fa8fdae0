#pragma once

#include <QString>

// The one place where the program keeps what it writes for the reader: notes, bookmarks,
// history, memorisation records, downloads and their state. The data root is content and stays
// read-only; everything of the reader's lives here, under the desktop's per-user folders
// (QStandardPaths::AppDataLocation for files, AppConfigLocation for QSettings).
//
// Files in this folder are written with SafeJsonFile (atomic, previous version kept, a corrupt
// file moved aside). Tests point the folder at a private place with setDirOverride() or by
// setting XDG_DATA_HOME before the application starts.
namespace UserData {

// The reader's data folder (created on first use). Empty only if the desktop gives none.
QString dir();
// A file of the reader's by its plain name ("notes.json"), inside dir().
QString filePath(const QString& name);
// A sub-folder of dir() ("downloads"), created on first use.
QString subDir(const QString& name);
// The folder of the settings file (QSettings writes there itself).
QString configDir();

// For tests and for the --user-dir option: use `path` instead of the desktop's folder.
// An empty path goes back to the desktop's folder.
void setDirOverride(const QString& path);

} // namespace UserData
