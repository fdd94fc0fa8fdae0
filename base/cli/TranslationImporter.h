#pragma once

#include <QString>

struct TranslationImportOptions {
    QString language; // a code of translationLanguages()
    QString jsonPath; // quran-json's per-language file: suras with their verses
    QString tanzilPath; // or a Tanzil text: "sura|aya|text" a line
    QString name; // shown under the text; the language's name when empty
    QString source; // the attribution shown with it
    QString outRoot;
};

struct TranslationImportResult {
    int ayas = 0;
    QString folder; // relative to the root: "Translation/en"
};

// Imports one translation of the meaning into Translation/<language>/ of a root: one text for
// every aya of the root's Quran, no more and no fewer. A missing, unknown or repeated aya,
// JSON that does not parse (told by line and column) and an unknown language are refused, and
// the root is left as it was.
class TranslationImporter {
public:
    static TranslationImportResult run(const TranslationImportOptions& options);
    // Writes the two tables of one translation into `folder` (emptied first), read from a
    // quran-json file (`json`) or a Tanzil text, checked against the Quran of `dataFolder` as
    // run() checks it; the download of a translation uses it too. Returns the number of ayas;
    // throws ImportError (or std::invalid_argument for an unknown language).
    static int writeTables(const QString& sourcePath, bool json, const QString& dataFolder,
        const QString& language, const QString& name, const QString& source, const QString& folder);
};
