#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

struct PagesImportResult {
    QMap<QString, int> counts; // kind -> number of divisions written
};

// Imports the Madani mushaf's divisions from the unpacked quran-meta package (its folder, or
// the "package" folder inside it): the first aya of each of the 604 pages, the juz, hizb
// quarters, manzils, rukus and the 15 sajda ayas, into data/Mushaf.DAT. Refuses page data that
// does not divide the root's Quran or whose juz starts differ from the root's own.
class PagesImporter {
public:
    static PagesImportResult run(const QString& metaDir, const QString& outRoot);

    // The lists of the Hafs tables in the package's source, by name ("PageList"), each as aya
    // ids with the package's leading 0 and closing one-past-the-end entries removed.
    static QMap<QString, QVector<int>> readLists(const QString& file, int ayaCount);
};
