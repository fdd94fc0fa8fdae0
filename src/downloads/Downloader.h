#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class HttpClient;
class HttpGet;
class QFile;

// One file to fetch: the address, the file it becomes, and what it must be to be kept.
struct DownloadItem {
    QUrl url;
    QString target; // absolute path; the bytes go to target + ".part" until the file is whole
    QString sha256; // lower-case hex, empty when the catalogue gives none
    bool mp3 = false; // must decode to a length above zero
};

// Fetches a list of files over HTTP(S), a few at a time, each into NAME.part first and renamed
// to NAME only once it is whole and checked. A file already there is not fetched again, a
// NAME.part left by a broken transfer (or a closed program) is resumed with a Range request,
// and a server that ignores Range is read again from the start. File names come from the
// caller, built from numbers; nothing a server sends names a file. The transfers are made by the
// network plugin, loaded at the first start() that has something to fetch.
class Downloader : public QObject {
    Q_OBJECT
public:
    struct Options {
        int connections = 4;
        int timeoutMs = 30000; // without a byte
        int retries = 3;
        int retryWaitMs = 1000; // doubled after each try
        qint64 maxFileBytes = 50ll * 1024 * 1024;
    };

    explicit Downloader(QObject* parent = nullptr);
    ~Downloader() override;

    void setOptions(const Options& options) { m_options = options; }
    const Options& options() const { return m_options; }

    // Starts fetching `items` (what is already in place counts as done at once). A run still
    // going is stopped first, keeping what arrived of its files for another run; nothing of it
    // (a retry waiting, its counts, its failures) reaches the new one.
    void start(const QList<DownloadItem>& items);
    // Stops the transfers, keeping what arrived (.part files) for resume().
    void pause();
    void resume();
    // Stops and removes every partial file of this run; finished files stay.
    void cancel();

    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    int total() const { return int(m_items.size()); }
    int done() const { return m_done; }
    int failedCount() const { return int(m_failures.size()); }
    // "NAME: reason" for every file that could not be fetched.
    const QStringList& failures() const { return m_failures; }
    qint64 bytesReceived() const { return m_bytes; }
    double bytesPerSecond() const;

signals:
    void progress(int done, int total, qint64 bytes);
    void fileFinished(const QString& target, bool ok, const QString& reason);
    // A reason to stop everything (the disk is full, the folder cannot be written, the server
    // cannot be reached at all: no network).
    void stopped(const QString& reason);
    void finished(bool allOk);

private:
    struct Active {
        int index = -1;
        HttpGet* reply = nullptr;
        QFile* part = nullptr;
        qint64 offset = 0; // bytes of the .part file when the request was made
        qint64 expected = -1; // whole size when the server told it
        bool started = false; // status code seen and the .part file prepared
    };

    bool openClient(QString* why);
    void goOn();
    void schedule();
    void begin(int index);
    void onMetaData(Active* a);
    void onReadyRead(Active* a);
    void onFinished(Active* a);
    void retryOrFail(int index, const QString& reason, bool retry);
    void complete(int index, bool ok, const QString& reason);
    void closeActive(Active* a, bool removePart);
    QString verify(const QString& part, int index, qint64 expected) const;
    void checkDone();

    Options m_options;
    std::unique_ptr<HttpClient> m_client;
    QList<DownloadItem> m_items;
    QList<int> m_queue;
    QList<int> m_tries;
    QList<Active*> m_active;
    QStringList m_failures;
    int m_done = 0;
    int m_arrived = 0; // files that came whole in this run
    QList<bool> m_unreachable; // per file: its last try did not reach the server at all
    int m_waiting = 0; // retries waiting for their timer
    int m_run = 0; // counts the starts: a retry timer of an earlier run is left unheeded
    qint64 m_bytes = 0;
    bool m_running = false;
    bool m_paused = false;
    QElapsedTimer m_clock;
};
