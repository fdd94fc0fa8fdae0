#pragma once

#include <QString>

struct TafseerImportResult {
    int passages = 0;
};

// Imports one tafseer work (1..22) from a Tanzil-style text: one passage a line, "sura|aya|text";
// blank lines and lines starting with '#' are skipped. Writes Tfsseer/Data/N/TFSSEER.DAT.
class TafseerImporter {
public:
    static TafseerImportResult run(int work, const QString& tanzilPath, const QString& outRoot);
};
