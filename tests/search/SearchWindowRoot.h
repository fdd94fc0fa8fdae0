#pragma once
#include "support/DataRoot.h"
#include "support/ScopedCurrentDir.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <memory>

class RichView;

// A small data root for the search window, with every window of the program built on it:
// three suras whose ayas each show a case of the Quran text search and of its marking, and
// the tables the data module opens (most of them empty).
class SearchWindowRoot {
public:
    struct Aya {
        int sura, aya;
        QString ayat; // with marks, as shown
        QString plain; // the search copy
    };
    static const QList<Aya>& ayas();
    static QString suraName(int sura);

    SearchWindowRoot();
    ~SearchWindowRoot();

    DataRoot root;

    // Rows for a table besides the ayas and the sura lists (written by start()).
    void add(const QString& file, const QVariantMap& row);

    // Writes the tables, makes the root the working directory and creates every window.
    void start();

    // "1:2 2:3": the rows of the Quran result set, in order.
    static QString resultPlaces();
    // "2:3": the aya cursor's aya.
    static QString currentPlace();
    // Moves the aya cursor to an aya (a move with all its handlers).
    static void go(int sura, int aya);
    // The stretches of the view's text drawn in red, in order.
    static QStringList redTexts(const RichView* view);

private:
    std::map<QString, QList<QVariantMap>> m_rows;
    std::unique_ptr<ScopedCurrentDir> m_cwd;
    bool m_started = false;
};
