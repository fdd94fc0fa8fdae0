#pragma once

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

// Recitations the reader downloaded that fill none of the nineteen reciter choices. Each lies in
// a folder of the reader's content, sound/<id>, with its segment table and a small description
// (reciter.json: the names and the riwaya). They are offered after the nineteen choices, each on
// the suras it has a segment for; the id is its reciter code.
struct ExtraReciter {
    QString code; // the folder's name, the catalogue id it came from
    QString caption; // as the menu and the label show it: the name and the riwaya
    QSet<int> suras; // the suras its segment table has an aya of

    bool has(int sura) const { return suras.contains(sura); }
};

namespace ExtraReciters {

// The extra reciters of the reader's content, in the order of their captions. A folder whose
// name is a reciter choice's number is that choice, never an extra; one without its segment
// table is not listed.
QList<ExtraReciter> list();
// The extra reciter of a code among `all`, nullptr when it is not one.
const ExtraReciter* find(const QList<ExtraReciter>& all, const QString& code);

// The description file of a folder, and writing it (atomically).
QString infoFile(const QString& folder);
bool writeInfo(const QString& folder, const QString& name, const QString& nameEn, const QString& riwaya);

} // namespace ExtraReciters
