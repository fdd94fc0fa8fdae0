#pragma once

#include "downloads/DownloadCatalogue.h"
#include "downloads/Downloader.h"

#include <QJsonObject>
#include <QObject>
#include <QPair>

// One download the reader asked for: a source of the catalogue and which part of it, fetched
// into the reader's content folder (never into the data root) in the layout the player and
// the tafseer window read: sound/<choice or id>/SSSAAA.mp3 with its segment table QrRead.DAT,
// Tfsseer/Data/<work>/TFSSEER.DAT. What is installed is only what arrived whole.
class DownloadJob : public QObject {
    Q_OBJECT
public:
    struct Selection {
        int fromSura = 1;
        int toSura = 114;
        int juz = 0; // 1..30 takes the ayas of that juz instead of the sura range
    };

    // `root` is the data root (its Quran tables give the ayas); `into` the content folder.
    DownloadJob(DownloadCatalogue catalogue, QString root, QString into, QObject* parent = nullptr);

    // Starts fetching; false with a message for the reader when it cannot start.
    bool start(const QString& sourceId, const Selection& selection, QString* error);
    Downloader& downloader() { return m_downloader; }
    const QString& sourceId() const { return m_sourceId; }

    // The folder a recitation goes to: sound/<choice> when it fills a reciter choice.
    static QString recitationFolder(const RecitationSource& source, const QString& into);
    static QString tafseerFolder(int work, const QString& into);
    // A translation goes to Translation/<language>, where the translation pane looks first.
    static QString translationFolder(const QString& language, const QString& into);
    // Writes the segment table of a per-aya folder from the whole MP3 files in it; returns the
    // number of ayas it holds. A file that does not decode is left out.
    static int writeSegmentTable(const QString& folder, const QString& root, QString* error);
    // Turns a downloaded Tanzil-style text (sura|aya|text a line) into the work's table.
    static int installTanzilText(const QString& textFile, int work, const QString& root, const QString& into,
        QString* error);

    // Turns a downloaded translation (quran-json or Tanzil text) into Translation/<language>:
    // a text that misses an aya or names one twice is refused whole, and the translation
    // installed before stays; the new tables replace the old folder in one rename.
    static int installTranslation(const QString& textFile, const TextSource& source, const QString& root,
        const QString& into, QString* error);

    // The state of every source the reader has downloaded from (the file downloads.json of the
    // reader's folder): "installed", "partial" or "failed", files, failures, when.
    // The state lives in the content folder itself, so that it travels with what it describes.
    static QJsonObject sourceState(const QString& sourceId, const QString& into);
    static QString stateFile(const QString& into);
    // Drops the state of a source whose files were removed.
    static void forgetState(const QString& sourceId, const QString& into);

signals:
    void finished(bool ok, const QStringList& failures);

private:
    void onFinished(bool ok);
    void onManifest(bool ok);
    void recordState(const QString& state, int files, const QStringList& failures, const QString& folder);

    DownloadCatalogue m_catalogue;
    QString m_root;
    QString m_into;
    QString m_sourceId;
    bool m_isText = false;
    bool m_isTranslation = false;
    int m_work = -1;
    QString m_textFile;
    // A recitation with a manifest: the manifest is fetched first, the ayas wait here.
    QString m_manifestFile;
    QList<DownloadItem> m_waiting;
    QStringList m_refused; // files the manifest does not list
    qint64 m_fileCap = 0; // the downloader's cap on a file, lowered for the manifest
    Downloader m_downloader;
};
