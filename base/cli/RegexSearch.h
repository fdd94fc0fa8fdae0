#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

// tovanel-cli search ROOT --regex PATTERN [--marks] [--sura N] [--json | --count]: the ayas
// whose text (with its marks with --marks, else the text for searching without them) holds a
// match of a regular expression (Perl syntax, Unicode), in the aya table's stored order.
class RegexSearch {
public:
    struct Options {
        QString pattern;
        bool withMarks = false;
        int suraNum = 0; // only this sura when > 0
        bool json = false;
        bool countOnly = false;
    };
    // A pattern that does not compile is a usage fault (std::invalid_argument) naming the
    // position of the fault; store failures are StoreError. Exit code 0 with results, 1 without.
    static int run(const QString& dataDir, const Options& options, QTextStream& out);
};
