#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The Quran text and its divisions as read from the TeX "quran" package files, before anything
// is written to a table.
struct QuranAya {
    int id = 0; // global aya number, 1..6236
    int sura = 0;
    int aya = 0;
    QString text; // cleaned: no basmalah prefix, no pause or hizb signs, no small alef
};

struct QuranDivision {
    int juz = 0; // 1..30
    int hizb = 0; // 1..60 through the whole Quran
    int quarter = 0; // 1..4 within the hizb
};

class QuranSource {
public:
    // Reads one aya a line (\qt@newcmd\qurantext@<roman>{TEXT\qt@no{﴿n﴾}}); a sura starts where
    // the aya number falls back to 1. Throws ImportError naming the file and line of a bad line.
    static QVector<QuranAya> readText(const QString& defPath);

    // The text of one .def line, cleaned as stored. Exposed for tests.
    static QString cleanAyaText(const QString& raw);

    // Reads the juz and quarter start tables of quran.sty: the first global aya of each juz (30)
    // and of each quarter (240); both must end on the same aya.
    struct Tables {
        QVector<int> juzStarts;
        QVector<int> quarterStarts;
        int lastAya = 0; // where both tables end
    };
    static Tables readDivisionTables(const QString& styPath);

    // Divisions of every aya (index = id - 1). The rub-el-hizb signs of the raw text win over the
    // tables where they disagree; each such correction is described in `notes`.
    static QVector<QuranDivision> divisions(const QVector<QuranAya>& ayas, const QVector<int>& signAyas,
        const Tables& tables, QStringList* notes);

    // Global ids of the ayas whose raw text carries the rub-el-hizb sign.
    static QVector<int> readHizbSigns(const QString& defPath);
};
