#pragma once

#include <QString>
#include <QStringList>

// Builds the Quran tables of a data root (AlAyat, AlAyatID, Sour, SourInfo, Parts Number) from
// the TeX "quran" package files and the sura facts table.
struct QuranImportOptions {
    QString textPath; // qurantext-simple.def
    QString divisionsPath; // quran.sty
    QString factsPath; // empty: the facts table built into the program
    QString outRoot;
};

struct QuranImportResult {
    int ayas = 0;
    int suras = 0;
    QStringList notes; // where the text's quarter signs overruled the tables, and similar
};

class QuranImporter {
public:
    static QuranImportResult run(const QuranImportOptions& options);

    // Writes the tables into `dataDir` (which must not hold them yet). Used by run() inside a
    // root transaction, and by tests.
    static QuranImportResult writeTables(const QuranImportOptions& options, const QString& dataDir);
};
