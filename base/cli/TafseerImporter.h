#pragma once

#include "cli/TsvReader.h"

#include <QString>

struct AyaIndex;
#include <QStringList>

struct TafseerImportResult {
    int passages = 0;
    QStringList notes; // things worth knowing that did not stop the import
};

// Imports one tafseer work (1..22) from a Tanzil-style text: one passage a line, "sura|aya|text";
// blank lines and lines starting with '#' are skipped. Writes Tfsseer/Data/N/TFSSEER.DAT.
// A file without a passage, or with an aya twice, is refused: it would empty or muddle the work.
class TafseerImporter {
public:
    static TafseerImportResult run(int work, const QString& tanzilPath, const QString& outRoot,
        TsvReader::Encoding encoding = TsvReader::Encoding::Detect);
    // Writes the passages of a Tanzil-style text into a new table file `target` of work
    // passages (the download of a work uses it too); ImportError naming the line of a bad,
    // foreign or repeated aya, or when there is no passage at all.
    static int writePassages(const QString& text, const QString& sourceName, const AyaIndex& ayas,
        const QString& target);
};
