#pragma once

#include <QString>

// Finds folders and files on disk without regard to letter case. Names may be written
// Windows-style (".\sound\11", ".\Data"); they are taken apart at '\' and '/' and resolved one
// component at a time. Relative names start at the process's current directory at the moment
// of the call.
class PathResolver {
public:
    // The existing path, or an empty string.
    static QString find(const QString& path);
    static QString find(const QString& folder, const QString& fileName);

    // The same, but a missing folder or file is a StoreError naming it.
    static QString resolveFolder(const QString& folder);
    static QString resolveFile(const QString& folder, const QString& fileName);
};
