#pragma once

#include <QString>
#include <QStringList>

// The one place that names the content: where the data root is and what lies inside it.
//
// The program reads its content relative to the working directory, Windows-style names and
// all (".\data", ".\sound\11"); once the root is found the program makes it the working
// directory, and from then on it behaves exactly as when started inside the root. Every
// content folder and file is spelled here and nowhere else.
namespace ContentRoot {

// --- names inside the root

// The content tables (relative to the working directory at the time of use).
QString dataFolder();
// The folder of tafseer work n (1 to 22).
QString tafseerFolder(int n);
// The sound folder of a reciter ("11" -> ".\sound\11").
QString reciterFolder(const QString& code);
// A poem folder ("100", "200", "300"), built from the start directory, not relative.
QString poemFolder(const QString& poemCode);
// The program's own font files, under a start directory.
QString fontsFolder(const QString& startDir);
// The bookmark file beside the program.
QString bookmarkFile();

// --- the same names in a root given by its folder (the command line's ROOT, an import's work
// folder): '/'-separated, relative to the root

QString dataName(); // "data"
QString tafseerName(int n); // "Tfsseer/Data/N"
QString soundName(); // "sound": the reciters' and the poems' folders
QString reciterName(const QString& code); // "sound/CODE"
QString translationsName(); // "Translation"
QString translationName(const QString& code); // "Translation/CODE"
// "ROOT/NAME".
QString in(const QString& root, const QString& name);
// The data folder of a root as it is on disk (any letter case); a StoreError naming it when
// missing.
QString dataFolderOf(const QString& root);

// --- finding the root

// How a root was chosen; the order is the order of the search.
enum class Source { Option, Environment, BesideProgram, Installed, None };

struct Location {
    QString path; // the root in use, or the folder that was tried and refused
    Source source = Source::None;
    QString problem; // empty when a root was found; else says what is wrong, naming the folder
    QStringList tried; // every folder looked at, in order

    bool found() const { return problem.isEmpty(); }
    QString describe() const; // "ROOT (from --root)"
};

// A folder is a data root when it holds a data folder (any letter case).
bool isRoot(const QString& folder);

// The search: `option` (--root DIR) if given, else `environment` (TOVANEL_ROOT) if set, else a
// "root" folder beside the program's folder (the build tree), else the installed root
// "<prefix>/share/tovanel/root" found from the program's folder. A root named by the reader
// that is missing or not a root is a problem, never a reason to look elsewhere; so is a
// "root" beside the program that is not one.
Location locate(const QString& option, const QString& environment, const QString& programDir);

// The same from the process: --root in `args`, TOVANEL_ROOT, the program's folder. `args`
// without the program's name; a --root without a folder is a problem.
Location locate(const QStringList& args);

// The value of "--root DIR" or "--root=DIR" in `args` (before a "--"); `present` tells whether
// the option was there at all.
QString rootOption(const QStringList& args, bool* present = nullptr);
// `args` without the "--root DIR" option.
QStringList withoutRootOption(const QStringList& args);

// The installed root relative to the program's folder, e.g. "../share/tovanel/root".
QString installedRelativePath();

} // namespace ContentRoot
