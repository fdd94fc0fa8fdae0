#pragma once

#include <QString>
#include <QStringList>

struct ReciterImportResult {
    int segments = 0;
    QStringList notes;
};

// Imports a reciter from a folder of per-aya files named SSSAAA.mp3: each file is the segment of
// its aya, from 0 to its decoded length. Writes sound/N/QrRead.DAT and copies the files beside it.
class ReciterImporter {
public:
    static ReciterImportResult run(int reciter, const QString& folder, const QString& outRoot);
};
