#pragma once
#include "support/DataRoot.h"
#include "support/ScopedCurrentDir.h"

#include <QString>
#include <QVariantMap>
#include <memory>

// A small data root for the shell's windows: sura 1 with three ayas (ids 1 to 3) and sura 2
// with six (ids 4 to 9), every table the data module opens present, most of them empty. A
// test adds the records that show its case, then builds the windows.
class ShellRoot {
public:
    ShellRoot();
    ~ShellRoot();

    DataRoot root;

    // Aya text for an id (default: a short aya of five words).
    void setAyaText(int id, const QString& text);
    void add(const QString& table, const QVariantMap& row);
    // Writes the tables, makes the root the working directory and creates every window.
    void start();
    void stop();

    static int idOf(int sura, int aya) { return sura == 1 ? aya : 3 + aya; }
    // Moves the aya cursor to an aya (a move with all its handlers).
    static void go(int sura, int aya);

private:
    QMap<QString, QList<QVariantMap>> m_rows;
    QMap<int, QString> m_texts;
    std::unique_ptr<ScopedCurrentDir> m_cwd;
    bool m_started = false;
};
