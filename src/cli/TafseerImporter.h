#pragma once

#include "cli/TsvReader.h"

#include <QString>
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
};
