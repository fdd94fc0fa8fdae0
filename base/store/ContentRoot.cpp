/*
 * Finds the folder that holds the content and builds the paths of what lies inside it. The search
 * tries the command line, then the environment, then two places reckoned from the program's
 * folder, and reports the outcome as a Location whose problem text is empty on success. The path
 * builders start from names with forward slashes; the relative, backslashed forms made from them
 * hold only while the root is the working directory. For tafseer works and reciters, a copy in the
 * reader's own content folder comes first.
 */
#include "store/ContentRoot.h"

#include "platform/table/PathResolver.h"
#include "reader/UserData.h"
#include "store/StartDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef TOVANEL_INSTALLED_ROOT
// A build may define its own value. It is appended to the program's folder after a slash, so it
// has to be relative to that folder.
#define TOVANEL_INSTALLED_ROOT "../share/tovanel/root"
#endif

namespace ContentRoot {

QString dataName() { return QStringLiteral("data"); }
QString tafseerName(int n) { return QStringLiteral("Tfsseer/Data/%1").arg(n); }
QString soundName() { return QStringLiteral("sound"); }
QString reciterName(const QString& code) { return soundName() + QLatin1Char('/') + code; }
QString translationsName() { return QStringLiteral("Translation"); }
QString translationName(const QString& code) { return translationsName() + QLatin1Char('/') + code; }

// The program's own spelling of a name, relative to the working directory: ".\data".
static QString spelled(const QString& name)
{
    // The replacement works in place, hence the copy of the name. "sound/11" becomes ".\sound\11".
    return QStringLiteral(".\\") + QString(name).replace(u'/', u'\\');
}

QString dataFolder() { return spelled(dataName()); }

// A reciter or work the reader downloaded lies in their own content folder, laid out like the
// root; it is read from there when the folder holds its table, so that it takes its place.
static QString readerFolder(const QString& relative, const char* table)
{
    const QString folder = UserData::filePath(QStringLiteral("content/") + relative);
    // The table must be there as a file: a folder without it gives an empty string, and the caller
    // falls back to the root's own copy.
    return QFileInfo(folder + QLatin1Char('/') + QLatin1String(table)).isFile() ? folder : QString();
}

// The result takes one of two forms: a path in the reader's content folder, or a relative one such
// as ".\Tfsseer\Data\3". Callers must cope with both.
QString tafseerFolder(int n)
{
    const QString downloaded = readerFolder(tafseerName(n), "TFSSEER.DAT");
    return downloaded.isEmpty() ? spelled(tafseerName(n)) : downloaded;
}

QString reciterFolder(const QString& code)
{
    const QString downloaded = readerFolder(reciterName(code), "QrRead.DAT");
    return downloaded.isEmpty() ? spelled(reciterName(code)) : downloaded;
}

QString in(const QString& root, const QString& name) { return root + QLatin1Char('/') + name; }

QString dataFolderOf(const QString& root) { return PathResolver::resolveFolder(in(root, dataName())); }

QString poemFolder(const QString& poemCode)
{
    // Dropping the dot leaves the backslash, which serves as the separator after the start
    // directory.
    return startDirectory() + spelled(reciterName(poemCode)).mid(1); // "START\sound\100"
}

QString fontsFolder(const QString& startDir) { return startDir + QStringLiteral("/Fonts"); }

QString bookmarkFile() { return QStringLiteral("VexoBkMr.txt"); }

QString installedRelativePath() { return QStringLiteral(TOVANEL_INSTALLED_ROOT); }

QString Location::describe() const
{
    switch (source) {
    case Source::Option:
        return QStringLiteral("%1 (from --root)").arg(path);
    case Source::Environment:
        return QStringLiteral("%1 (from TOVANEL_ROOT)").arg(path);
    case Source::BesideProgram:
        return QStringLiteral("%1 (beside the program)").arg(path);
    case Source::Installed:
        return QStringLiteral("%1 (installed)").arg(path);
    case Source::None:
        break;
    }
    return path;
}

bool isRoot(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    const QString data = PathResolver::find(folder, QStringLiteral("data"));
    // A plain file named data is not enough.
    return !data.isEmpty() && QFileInfo(data).isDir();
}

namespace {

// A root the reader named: it is used or refused, never passed over.
Location named(const QString& folder, Source source, const QString& what)
{
    Location l;
    l.source = source;
    // A relative folder is resolved against the working directory of this moment, so the search
    // must run before the root becomes the working directory.
    l.path = QDir::cleanPath(QDir(folder).absolutePath());
    l.tried << l.path;
    // The two failures get different messages; a plain file exists and is therefore refused by the
    // second test.
    if (!QFileInfo(l.path).exists())
        l.problem = QStringLiteral("the data root %1 given by %2 does not exist").arg(l.path, what);
    else if (!isRoot(l.path))
        l.problem = QStringLiteral(
            "the data root %1 given by %2 is not a data root (it holds no data folder)")
                        .arg(l.path, what);
    return l;
}

} // namespace

Location locate(const QString& option, const QString& environment, const QString& programDir)
{
    if (!option.isEmpty())
        return named(option, Source::Option, QStringLiteral("--root"));
    if (!environment.isEmpty())
        return named(environment, Source::Environment, QStringLiteral("TOVANEL_ROOT"));

    Location l;
    // With the program in /usr/bin this is /usr/root, and the default installed root is
    // /usr/share/tovanel/root.
    const QString beside = QDir::cleanPath(programDir + QStringLiteral("/../root"));
    const QString installed = QDir::cleanPath(programDir + u'/' + installedRelativePath());
    l.tried << beside << installed;
    // The folder's mere presence ends the search, even when it turns out not to be a root.
    if (QFileInfo(beside).isDir()) {
        l.path = beside;
        l.source = Source::BesideProgram;
        if (!isRoot(beside))
            l.problem = QStringLiteral(
                "the folder %1 beside the program is not a data root (it holds no data folder)")
                            .arg(beside);
        return l;
    }
    if (QFileInfo(installed).isDir()) {
        l.path = installed;
        l.source = Source::Installed;
        if (!isRoot(installed))
            l.problem = QStringLiteral("the installed data root %1 holds no data folder").arg(installed);
        return l;
    }
    // The source stays None here, so describe gives the bare path without saying where it came
    // from.
    l.path = installed;
    l.problem = QStringLiteral(
        "no data root found: looked for %1 and %2; name one with --root DIR or TOVANEL_ROOT")
                    .arg(beside, installed);
    return l;
}

// The first occurrence wins. "--root" takes the next argument whatever it looks like; both
// "--root" at the end and "--root=" give an empty string, which only `present` tells from no
// option at all.
QString rootOption(const QStringList& args, bool* present)
{
    if (present)
        *present = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--root")) {
            if (present)
                *present = true;
            return i + 1 < args.size() ? args[i + 1] : QString();
        }
        if (a.startsWith(QLatin1String("--root="))) {
            if (present)
                *present = true;
            // Seven is the length of "--root=".
            return a.mid(7);
        }
    }
    return {};
}

// Unlike rootOption, this goes on after the first match and drops each occurrence before "--".
// From "a --root D -- --root" it keeps "a -- --root".
QStringList withoutRootOption(const QStringList& args)
{
    QStringList rest;
    bool ended = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!ended && a == QLatin1String("--"))
            ended = true;
        if (!ended && a == QLatin1String("--root")) {
            // Skips the folder as well; if the option came last, the loop simply ends.
            ++i;
            continue;
        }
        if (!ended && a.startsWith(QLatin1String("--root=")))
            continue;
        rest << a;
    }
    return rest;
}

Location locate(const QStringList& args)
{
    bool present = false;
    const QString option = rootOption(args, &present);
    // This has to be caught before the search, which takes an empty option for one not given and
    // would move on to the environment.
    if (present && option.isEmpty()) {
        Location l;
        l.source = Source::Option;
        l.problem = QStringLiteral("--root needs a folder");
        return l;
    }
    // The application object must exist by now, since Qt needs it to find the program's folder. A
    // variable set to nothing counts as unset.
    return locate(option, qEnvironmentVariable("TOVANEL_ROOT"), QCoreApplication::applicationDirPath());
}

} // namespace ContentRoot
