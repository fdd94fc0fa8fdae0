#pragma once
#include "support/DataRoot.h"
#include "support/ScopedCurrentDir.h"

#include <QList>
#include <QMap>
#include <QString>
#include <memory>

class TFormTfsseer;

// A small data root for the tafseer window: the Fatiha (7 ayas, ids 1-7), al-Baqara 1-10
// (ids 8-17) and Ya-Sin 1-10 (ids 18-27), a collected tafseer for every aya ("مجمع S:A"),
// every other table the data module opens present and empty, and the tafseer works a test
// gives. A work that is given no passages has no folder at all.
class TafseerRoot {
public:
    struct Passage {
        int sura;
        int from;
        int to;
        QString text = {}; // default: "تفسير S:from-to"
    };

    TafseerRoot();
    ~TafseerRoot();

    DataRoot root;

    void work(int n, const QList<Passage>& passages);
    // Writes the tables, makes the root the working directory and creates every window.
    void start();
    void stop();

    static QString suraName(int sura); // الفاتحة, البقرة, يس
    static int idOf(int sura, int aya);
    static QString collected(int sura, int aya) { return QStringLiteral("مجمع %1:%2").arg(sura).arg(aya); }
    // Moves the aya cursor (a move with all its handlers).
    static void go(int sura, int aya);
    // The collected-tafseer command of the browser.
    static void openWindow();
    static TFormTfsseer* window();

private:
    QMap<int, QList<Passage>> m_works;
    std::unique_ptr<ScopedCurrentDir> m_cwd;
    bool m_started = false;
};
