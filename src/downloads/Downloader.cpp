/*
 * Fetches a list of files over several connections, each into a .part file that is checked and
 * then renamed to its target. Indices into m_items move from m_queue to m_active, and after a
 * failed try they may return to the queue through a timer; complete() settles an index, and goOn()
 * begins more or ends the run. closeActive() frees a transfer's Active, which can happen inside a
 * handler, so the handlers look it up in m_active before using it again. pause() keeps the .part
 * files for resuming, while cancel() deletes them.
 */
#include "downloads/Downloader.h"

#include "downloads/NetworkPlugin.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/plugins/Plugins.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Lies beside the target, so that the last step is a rename within one folder.
QString partOf(const QString& target) { return target + QStringLiteral(".part"); }

QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

} // namespace

Downloader::Downloader(QObject* parent)
    : QObject(parent)
{ }

Downloader::~Downloader()
{
    // The transfers go before the client that made them; their .part files stay for a later run.
    for (Active* a : std::as_const(m_active))
        closeActive(a, false);
    m_active.clear();
    m_client.reset();
}

bool Downloader::openClient(QString* why)
{
    // The plugin is loaded at the first need and its client is kept; after a failed load the next
    // call tries again.
    if (!m_client) {
        if (const NetworkPlugin* plugin = Plugins::load<NetworkPlugin>(why))
            m_client.reset(plugin->newClient());
    }
    return m_client != nullptr;
}

// An average over the time since start(), pauses included: 3,000,000 bytes after 1,500 ms give
// 2,000,000. Bytes kept from an earlier run are not counted.
double Downloader::bytesPerSecond() const
{
    const qint64 ms = m_clock.isValid() ? m_clock.elapsed() : 0;
    return ms > 0 ? double(m_bytes) * 1000.0 / double(ms) : 0.0;
}

void Downloader::start(const QList<DownloadItem>& items)
{
    const QList<Active*> active = m_active;
    m_active.clear();
    for (Active* a : active)
        closeActive(a, false);
    // Retry timers of the run before may still fire; the new number makes them return without
    // touching this run's queue or count.
    ++m_run;
    m_waiting = 0;
    m_items = items;
    m_queue.clear();
    m_tries = QList<int>(items.size(), 0);
    m_unreachable = QList<bool>(items.size(), false);
    m_arrived = 0;
    m_failures.clear();
    m_done = 0;
    m_bytes = 0;
    m_paused = false;
    m_running = true;
    m_clock.start();
    for (int i = 0; i < items.size(); ++i) {
        if (QFileInfo(items[i].target).isFile())
            ++m_done; // already in place: running again fetches only what is missing
        else
            m_queue.append(i);
    }
    goOn();
}

void Downloader::pause()
{
    if (!m_running || m_paused)
        return;
    m_paused = true;
    const QList<Active*> active = m_active;
    m_active.clear();
    for (Active* a : active) {
        // Back to the head of the queue, so that resume() goes on first with the files already
        // begun, each from the size of its .part.
        m_queue.prepend(a->index);
        closeActive(a, false);
    }
}

void Downloader::resume()
{
    if (!m_running || !m_paused)
        return;
    m_paused = false;
    schedule();
}

void Downloader::cancel()
{
    if (!m_running)
        return;
    const QList<Active*> active = m_active;
    m_active.clear();
    for (Active* a : active)
        closeActive(a, true);
    // Files that wait in the queue or for a retry have no transfer to close, yet may have a part
    // on disk.
    for (const DownloadItem& item : std::as_const(m_items))
        QFile::remove(partOf(item.target));
    m_queue.clear();
    m_running = false;
    m_paused = false;
    emit finished(false);
}

// Tells how far the run is, then fetches what is queued, or ends the run when nothing can be.
void Downloader::goOn()
{
    emit progress(m_done, total(), m_bytes);
    QString why;
    // The client is needed only while something is queued, so a run whose files are all in place
    // ends well without the plugin.
    if (!m_queue.isEmpty() && !openClient(&why)) {
        m_queue.clear();
        m_running = false;
        emit stopped(QStringLiteral("cannot fetch anything: %1").arg(why));
        emit finished(false);
        return;
    }
    schedule();
    checkDone();
}

void Downloader::schedule()
{
    // The flags are asked anew each round, because begin() may pause the run.
    while (m_running && !m_paused && !m_queue.isEmpty() && m_active.size() < m_options.connections)
        begin(m_queue.takeFirst());
}

void Downloader::begin(int index)
{
    const DownloadItem& item = m_items[index];
    const QString part = partOf(item.target);
    if (!QDir().mkpath(QFileInfo(item.target).absolutePath())) {
        emit stopped(
            QStringLiteral("cannot create the folder %1").arg(QFileInfo(item.target).absolutePath()));
        pause();
        return;
    }
    auto* a = new Active;
    a->index = index;
    // A part of 300,000 bytes makes the request start at byte 300,000; without a part the whole
    // file is asked for.
    a->offset = QFileInfo(part).isFile() ? QFileInfo(part).size() : 0;

    HttpGet::Events events;
    events.metaData = [this, a] { onMetaData(a); };
    events.readyRead = [this, a] { onReadyRead(a); };
    events.finished = [this, a] { onFinished(a); };
    a->reply = m_client->get(item.url, a->offset, m_options.timeoutMs, std::move(events));
    m_active.append(a);
}

void Downloader::onMetaData(Active* a)
{
    // Reached from the metadata event and from onReadyRead(); the flag keeps an accepted reply
    // from being set up twice.
    if (a->started || !a->reply)
        return;
    const int status = a->reply->status();
    if (status >= 300 && status < 400)
        return; // a redirect on its way
    if (status != 200 && status != 206)
        return; // reported when finished
    a->started = true;
    const DownloadItem& item = m_items[a->index];
    const qint64 length = a->reply->contentLength();
    bool append = false;
    if (status == 206) {
        // Only a range that starts where our part ends may be appended.
        static const QRegularExpression range(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+|\\*)"));
        const auto m = range.match(QString::fromLatin1(a->reply->rawHeader("Content-Range")));
        // With 1,000 bytes kept, "bytes 1000-4999/5000" fits and sets the expected size to 5,000.
        // A range from 0 does not fit: appending it would spoil the file, so the part is dropped
        // and the next try starts from nothing.
        if (!m.hasMatch() || m.captured(1).toLongLong() != a->offset) {
            const int index = a->index;
            m_active.removeOne(a);
            closeActive(a, true);
            retryOrFail(index, QStringLiteral("the server sent another part of the file"), true);
            return;
        }
        append = a->offset > 0;
        if (m.captured(3) != QLatin1String("*"))
            a->expected = m.captured(3).toLongLong();
        else if (length >= 0)
            a->expected = a->offset + length;
    } else {
        a->offset = 0; // the server sends the whole file (it may have ignored Range): start again
        a->expected = length;
    }
    // A reply of unknown size passes here; onReadyRead() holds it to the cap as it grows.
    if (a->expected > m_options.maxFileBytes) {
        const QString why = QStringLiteral("larger than %1 MB").arg(m_options.maxFileBytes / (1024 * 1024));
        m_active.removeOne(a);
        const int index = a->index;
        closeActive(a, true);
        complete(index, false, why);
        return;
    }
    a->part = new QFile(partOf(item.target));
    if (!a->part->open(append ? (QIODevice::WriteOnly | QIODevice::Append)
                              : (QIODevice::WriteOnly | QIODevice::Truncate))) {
        const QString why = a->part->errorString();
        emit stopped(QStringLiteral("cannot write %1: %2").arg(a->part->fileName(), why));
        // This frees `a` and puts its index back in the queue, so the caller must look `a` up
        // again before using it.
        pause();
    }
}

void Downloader::onReadyRead(Active* a)
{
    if (!m_active.contains(a))
        return;
    if (!a->started) {
        onMetaData(a);
        if (!m_active.contains(a))
            return; // refused or stopped: `a` is gone
    }
    if (!a->part) {
        if (a->reply->isOpen())
            a->reply->readAll(); // an error page or a redirect: not part of the file
        return;
    }
    if (!a->reply->isOpen())
        return;
    const QByteArray bytes = a->reply->readAll();
    // Tested before writing, so that bytes beyond the cap do not reach the disk. The size includes
    // what was kept from an earlier try.
    if (a->part->size() + bytes.size() > m_options.maxFileBytes) {
        const int index = a->index;
        m_active.removeOne(a);
        closeActive(a, true);
        complete(index, false,
            QStringLiteral("larger than %1 MB").arg(m_options.maxFileBytes / (1024 * 1024)));
        return;
    }
    // Flushed at once, so that a full disk shows here and not at closing. The run is paused with
    // its part kept, so that it can be resumed once there is room.
    if (a->part->write(bytes) != bytes.size() || !a->part->flush()) {
        const QString why = a->part->errorString();
        emit stopped(QStringLiteral("cannot write %1: %2").arg(a->part->fileName(), why));
        pause();
        return;
    }
    m_bytes += bytes.size();
    emit progress(m_done, total(), m_bytes);
}

void Downloader::onFinished(Active* a)
{
    if (!m_active.contains(a))
        return; // stopped by pause or cancel; closeActive already took it apart
    // Takes the bytes still unread. This may itself refuse or stop the transfer, hence the second
    // look in the list.
    onReadyRead(a);
    if (!m_active.contains(a))
        return;
    m_active.removeOne(a);
    const int index = a->index;
    HttpGet* reply = a->reply;
    const int status = reply->status();
    if (reply->failed() || (status != 200 && status != 206)) {
        // What is needed from the reply is read before closeActive() deletes it.
        const bool retry = reply->worthRetrying();
        m_unreachable[index] = reply->unreachable();
        const QString why = status >= 400 ? QStringLiteral("HTTP %1").arg(status) : reply->errorString();
        // What arrived of the file is kept, so that the next try asks only for the rest.
        closeActive(a, false);
        retryOrFail(index, why, retry);
        return;
    }
    // Copied because `a` is freed next. The part is closed before verify() so that the check reads
    // a finished file.
    const qint64 expected = a->expected;
    closeActive(a, false);
    const QString part = partOf(m_items[index].target);
    const QString problem = verify(part, index, expected);
    if (!problem.isEmpty()) {
        QFile::remove(part);
        // A short file may come whole on another try; a wrong digest or a file that does not
        // decode will not.
        retryOrFail(index, problem, problem.startsWith(QLatin1String("got ")));
        return;
    }
    // QFile::rename does not overwrite, so a target that has appeared meanwhile must go first.
    QFile::remove(m_items[index].target);
    if (!QFile::rename(part, m_items[index].target)) {
        complete(index, false, QStringLiteral("cannot rename %1").arg(part));
        return;
    }
    complete(index, true, {});
}

// Returns an empty string for a good file and the reason otherwise. onFinished() retries a reason
// that begins with "got ", so the wording of the size messages decides what is fetched again. The
// size is tested first as the cheapest check, decoding last.
QString Downloader::verify(const QString& part, int index, qint64 expected) const
{
    const DownloadItem& item = m_items[index];
    const qint64 size = QFileInfo(part).size();
    if (expected >= 0 && size != expected)
        return QStringLiteral("got %1 bytes of %2").arg(size).arg(expected);
    if (size == 0)
        return QStringLiteral("got 0 bytes of %1").arg(expected);
    if (!item.sha256.isEmpty()) {
        QFile f(part);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
            return QStringLiteral("cannot read %1").arg(part);
        // toHex() gives lower-case digits, so the item's digest must be written in lower case to
        // match.
        if (QString::fromLatin1(hash.result().toHex()) != item.sha256)
            return QStringLiteral("SHA-256 does not match the catalogue");
    }
    if (item.mp3 && Mp3Decoder::lengthMs(part) <= 0)
        return QStringLiteral("not a playable MP3 file");
    return {};
}

void Downloader::retryOrFail(int index, const QString& reason, bool retry)
{
    // While nothing has come at all, one more try is enough to tell a dead network.
    const int tries = m_unreachable.value(index) && m_arrived == 0 ? qMin(1, m_options.retries)
                                                                   : m_options.retries;
    if (retry && m_tries[index] < tries) {
        // The wait doubles with each try: a retryWaitMs of 500 gives 500, then 1,000, then 2,000
        // ms.
        const int wait = m_options.retryWaitMs << m_tries[index];
        ++m_tries[index];
        // While the timer runs, the index is in neither m_queue nor m_active; this count stands
        // for it.
        ++m_waiting;
        QTimer::singleShot(wait, this, [this, index, run = m_run] {
            if (run != m_run)
                return; // the run it belonged to has ended, and another begun
            --m_waiting;
            if (!m_running)
                return;
            // If the run has been paused meanwhile, the index waits in the queue, as schedule()
            // begins nothing before resume().
            m_queue.prepend(index);
            schedule();
        });
        schedule();
        return;
    }
    complete(index, false, reason);
}

// Settles one file for good. A failed file counts as done too, or the run would not reach its
// total.
void Downloader::complete(int index, bool ok, const QString& reason)
{
    if (!ok && m_unreachable.value(index) && m_arrived == 0) {
        // Not one file has come and the server cannot be reached: asking for the thousands of
        // others would only fail the same way. What arrived in part stays for another run.
        const QString host = m_items[index].url.host();
        m_failures.append(fileNameOf(m_items[index].target) + QStringLiteral(": ") + reason);
        const QList<Active*> active = m_active;
        m_active.clear();
        for (Active* a : active)
            closeActive(a, false);
        m_queue.clear();
        m_running = false;
        emit stopped(QStringLiteral("cannot reach %1 (no network?): %2").arg(host, reason));
        emit finished(false);
        return;
    }
    if (ok)
        ++m_arrived;
    ++m_done;
    if (!ok)
        m_failures.append(fileNameOf(m_items[index].target) + QStringLiteral(": ") + reason);
    emit fileFinished(m_items[index].target, ok, reason);
    goOn();
}

void Downloader::checkDone()
{
    if (m_running && m_done == total() && m_active.isEmpty() && m_waiting == 0) {
        // Cleared before the signal, since a listener may start the next run from within it, as
        // DownloadJob does after a manifest.
        m_running = false;
        emit finished(m_failures.isEmpty());
    }
}

// Frees `a`, so no pointer to it may be used or stay in m_active afterwards.
void Downloader::closeActive(Active* a, bool removePart)
{
    // Deleting the GET stops its transfer; no event of it follows.
    delete a->reply;
    a->reply = nullptr;
    if (a->part) {
        // The name is taken while the QFile still lives, and the file is closed before it is
        // removed, as Windows does not delete an open one.
        const QString name = a->part->fileName();
        a->part->close();
        delete a->part;
        a->part = nullptr;
        if (removePart)
            QFile::remove(name);
    } else if (removePart) {
        // This try opened no file, but an earlier one may have left a part on disk.
        QFile::remove(partOf(m_items[a->index].target));
    }
    delete a;
}
