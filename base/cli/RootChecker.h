#pragma once

#include <QString>
#include <QStringList>

struct RootReport {
    QStringList lines; // what was found, for a person to read
    QStringList problems; // what is wrong; empty when the root is sound

    bool sound() const { return problems.isEmpty(); }
    QString text() const;
};

// Checks a data root: every table present and matching its declared layout, record counts,
// text in the Arabic code page, the Quran's 6236 ayas in 114 suras and its 30 juz starts.
class RootChecker {
public:
    static RootReport check(const QString& root);
};
