#pragma once

#include "recitation/RecitationPlan.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The segment table of one reciter's folder, read whole: for every aya the file on disk and the
// range of the aya in it (ms on the file's gapless timeline). A folder of one file per sura has
// a range per aya; a folder of one file per aya has whole files.
class ReciterSegments {
public:
    struct Segment {
        QString path; // the file on disk; when missing, the path looked for
        bool exists = false;
        qint64 startMs = 0;
        qint64 endMs = 0;
    };

    // Reads "QrRead.DAT" of `folder` (".\sound\11" or a plain path). False, with error(), when
    // the folder holds no segment table that can be read.
    bool load(const QString& folder);
    QString error() const { return m_error; }
    QString folder() const { return m_folder; }

    // The first record of an aya, as the browser takes it; nullopt when the table has none.
    std::optional<Segment> segment(AyaRef aya) const;
    // The basmala recited before the first aya of `sura`: the sura's own record numbered 0,
    // else the first aya of the first sura (which is the basmala); nullopt when neither is
    // there or its file is missing.
    std::optional<Segment> basmala(int sura) const;
    // The last aya the table has a record for.
    std::optional<AyaRef> last() const;
    bool isEmpty() const { return m_segments.isEmpty(); }

    // The name of a stored segment file on disk: its first ".wav", in any case, becomes ".mp3".
    static QString audioFileName(const QString& stored);

private:
    QString m_folder;
    QString m_error;
    QMap<AyaRef, Segment> m_segments;
};

// The number of ayas of each sura (index 0: sura 1), read from the Quran table of a data
// folder; empty, with `error` set, when it cannot be read.
QList<int> quranAyaCounts(const QString& dataFolder, QString* error = nullptr);
