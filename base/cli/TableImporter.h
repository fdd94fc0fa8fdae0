#pragma once

#include "cli/TsvReader.h"

#include <QString>
#include <QStringList>

// Builds the content tables of a data root from a tree of TSV files that mirrors the root
// (data/Links.tsv -> data/Links.DAT, Tfsseer/Data/3/TFSSEER.tsv -> …). Files that are not
// tables (audio, fonts) under sound/ and Fonts/ are copied as they are.
struct TableImportOptions {
    QString fromDir;
    QString outRoot; // must already hold the Quran tables: aya references resolve against them
    TsvReader::Encoding encoding = TsvReader::Encoding::Detect;
};

struct TableImportResult {
    QStringList written; // "data/Links.DAT: 42 records"
    QStringList notes; // things worth knowing that did not stop the import
};

class TableImporter {
public:
    static TableImportResult run(const TableImportOptions& options);
    // The same into an open work root (no transaction of its own).
    static TableImportResult importInto(const TableImportOptions& options, const QString& workRoot);

    // A search copy as the program expects it: a blank, the cleaned plain text, a blank.
    static QString searchCopy(const QString& display);
    static QString bookSearchCopy(const QString& display);
};
