#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A recitation published as one MP3 file per aya under an address pattern with {sura:03}
// and {aya:03} in it.
struct RecitationSource {
    QString id;
    QString name; // Arabic
    QString nameEn;
    QString riwaya;
    QString url;
    int fills = -1; // the reciter choice it takes, -1 for none (it is listed after the choices)
    int bitrate = 0; // kbit/s, 0 when unknown; gives the size estimate
    QHash<QString, QString> sha256; // file name (SSSAAA.mp3) -> lower-case hex digest
    // Or the address of a file of "DIGEST  NAME" lines (as sha256sum writes them), fetched
    // before the ayas; a file it does not list is refused.
    QString manifest;
    QString listedIn; // the public list the entry was taken from
    bool verified = false; // someone has downloaded from it and checked what came
};

// A tafseer work or a translation published as one file.
struct TextSource {
    QString id;
    QString name;
    QString nameEn;
    QString kind; // "tafseer" or "translation"
    QString language;
    QString url;
    QString format; // "tanzil-txt" or "quran-json"
    QString licence;
    QString attribution;
    int work = -1; // the tafseer band it fills (1..22), -1 for none
    QString sha256;
    QString listedIn;
    bool verified = false;
};

// The download catalogue: sources.json of the data root, with the reader's own sources.json
// merged over it (an entry of the reader's replaces the shipped entry of the same id).
class DownloadCatalogue {
public:
    // Parses one catalogue file; problems (a bad entry is skipped, a bad file gives nothing) are
    // added to `problems` as "FILE: entry N (id): reason".
    static DownloadCatalogue parse(const QByteArray& json, const QString& fileName, QStringList* problems);
    // Reads ROOT/sources.json and then `userFile` (when it exists) over it.
    static DownloadCatalogue load(const QString& rootFile, const QString& userFile, QStringList* problems);

    void mergeOver(const DownloadCatalogue& other); // `other`'s entries win

    const QList<RecitationSource>& recitations() const { return m_recitations; }
    const QList<TextSource>& texts() const { return m_texts; }
    const RecitationSource* recitation(const QString& id) const;
    const TextSource* text(const QString& id) const;

    // The address of one aya's file: {sura:03} and {aya:03} (also {sura} and {aya}) replaced.
    static QString ayaUrl(const QString& pattern, int sura, int aya);
    // The file name a per-aya recitation is kept under: SSSAAA.mp3, built from numbers only.
    static QString ayaFileName(int sura, int aya);
    // Reads a manifest: "DIGEST  NAME" (or "NAME DIGEST") a line, '#' lines and blank lines
    // skipped, a leading '*' or folder on the name dropped. A line of another form is named in
    // `error` and nothing is returned: a manifest half understood checks nothing.
    static QHash<QString, QString> parseManifest(const QByteArray& text, QString* error);

private:
    QList<RecitationSource> m_recitations;
    QList<TextSource> m_texts;
};
