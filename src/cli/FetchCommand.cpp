#include "cli/FetchCommand.h"

#include "downloads/DownloadCatalogue.h"
#include "downloads/DownloadJob.h"
#include "reader/UserData.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <unistd.h>

namespace {

const char* kFetchUsage = R"(usage:
  tovanel-cli fetch ROOT --source ID [--suras A-B | --juz N] [--catalogue FILE] [--into DIR]
  tovanel-cli fetch --list [ROOT] [--catalogue FILE] [--into DIR]   (ROOT or --catalogue, or both)
)";

struct UsageError {
    QString message;
};

qint64 sizeOf(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

int fetchCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString root, source, suras, juz, catalogueFile, into;
    bool list = false;
    try {
        bool optionsEnd = false;
        QStringList positional;
        for (int i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            auto value = [&]() {
                if (i + 1 >= args.size())
                    throw UsageError { a + QStringLiteral(" needs a value") };
                return args[++i];
            };
            if (optionsEnd || !a.startsWith(QLatin1String("--")))
                positional << a;
            else if (a == QLatin1String("--"))
                optionsEnd = true;
            else if (a == QLatin1String("--list"))
                list = true;
            else if (a == QLatin1String("--source"))
                source = value();
            else if (a == QLatin1String("--suras"))
                suras = value();
            else if (a == QLatin1String("--juz"))
                juz = value();
            else if (a == QLatin1String("--catalogue"))
                catalogueFile = value();
            else if (a == QLatin1String("--into"))
                into = value();
            else
                throw UsageError { QStringLiteral("unknown option ") + a };
        }
        if (positional.size() > 1)
            throw UsageError { QStringLiteral("one data root only") };
        root = positional.value(0);
        if (!list && (root.isEmpty() || source.isEmpty()))
            throw UsageError { QStringLiteral("fetch needs ROOT and --source ID (or --list)") };
        // The catalogue to list is the root's unless one is named.
        if (list && root.isEmpty() && catalogueFile.isEmpty())
            throw UsageError { QStringLiteral("fetch --list needs ROOT or --catalogue FILE") };
        if (!suras.isEmpty() && !juz.isEmpty())
            throw UsageError { QStringLiteral("--suras and --juz exclude each other") };
    } catch (const UsageError& e) {
        err << "tovanel-cli fetch: " << e.message << "\n" << kFetchUsage;
        return 2;
    }

    if (!root.isEmpty() && !QFileInfo(root + QStringLiteral("/data")).isDir()) {
        err << "tovanel-cli fetch: " << QDir::toNativeSeparators(root)
            << ": not a data root (no data folder)\n";
        return 1;
    }
    if (into.isEmpty())
        into = UserData::subDir(QStringLiteral("content"));
    if (catalogueFile.isEmpty() && !root.isEmpty())
        catalogueFile = root + QStringLiteral("/sources.json");
    QStringList problems;
    const DownloadCatalogue catalogue = DownloadCatalogue::load(catalogueFile,
        UserData::filePath(QStringLiteral("sources.json")), &problems);
    for (const QString& p : std::as_const(problems))
        err << "tovanel-cli fetch: " << p << "\n";

    if (list) {
        for (const RecitationSource& r : catalogue.recitations()) {
            const QJsonObject state = DownloadJob::sourceState(r.id, into);
            const QString folder = DownloadJob::recitationFolder(r, into);
            out << r.id << "\trecitation\t" << r.nameEn << " (" << r.riwaya << ")"
                << "\t" << (r.fills >= 0 ? QStringLiteral("fills %1").arg(r.fills) : QStringLiteral("extra"))
                << "\t" << state.value(QStringLiteral("state")).toString(QStringLiteral("not installed"))
                << (QFileInfo(folder).isDir() ? QStringLiteral(", ") + megabytes(sizeOf(folder)) : QString())
                << (r.verified ? QString() : QStringLiteral("\tnot yet verified")) << "\n";
        }
        for (const TextSource& t : catalogue.texts()) {
            const QJsonObject state = DownloadJob::sourceState(t.id, into);
            out << t.id << "\t" << t.kind << "\t" << t.nameEn << " [" << t.language << "]"
                << "\t"
                << (t.work > 0 ? QStringLiteral("work %1").arg(t.work)
                           : t.kind == QLatin1String("translation")
                           ? QStringLiteral("language %1").arg(t.language)
                           : QStringLiteral("extra"))
                << "\t" << state.value(QStringLiteral("state")).toString(QStringLiteral("not installed"))
                << (t.verified ? QString() : QStringLiteral("\tnot yet verified")) << "\n";
        }
        out.flush();
        return problems.isEmpty() ? 0 : 1;
    }

    DownloadJob::Selection selection;
    if (!suras.isEmpty()) {
        static const QRegularExpression range(QStringLiteral("^(\\d{1,3})(?:-(\\d{1,3}))?$"));
        const auto m = range.match(suras);
        if (!m.hasMatch()) {
            err << "tovanel-cli fetch: --suras " << suras << ": give A-B or A (1-114)\n" << kFetchUsage;
            return 2;
        }
        selection.fromSura = m.captured(1).toInt();
        selection.toSura = m.captured(2).isEmpty() ? selection.fromSura : m.captured(2).toInt();
    }
    if (!juz.isEmpty()) {
        bool ok = false;
        selection.juz = juz.toInt(&ok);
        if (!ok || selection.juz < 1 || selection.juz > 30) {
            err << "tovanel-cli fetch: --juz " << juz << ": give 1-30\n" << kFetchUsage;
            return 2;
        }
    }

    DownloadJob job(catalogue, root, into);
    QString error;
    // Progress as a bar that rewrites itself on a terminal; one line per file otherwise.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    Downloader& d = job.downloader();
    QObject::connect(&d, &Downloader::fileFinished, &d,
        [&](const QString& target, bool ok, const QString& why) {
            if (!terminal)
                out << (ok ? "ok\t" : "failed\t") << QFileInfo(target).fileName()
                    << (ok ? QString() : QStringLiteral("\t") + why) << Qt::endl;
        });
    if (terminal) {
        QObject::connect(&d, &Downloader::progress, &d, [&](int done, int total, qint64 bytes) {
            const int width = 30;
            const int filled = total > 0 ? done * width / total : width;
            err << "\r[" << QString(filled, QLatin1Char('#')) << QString(width - filled, QLatin1Char('.'))
                << "] " << done << "/" << total << "  " << megabytes(bytes) << "  "
                << megabytes(qint64(d.bytesPerSecond())) << "/s   " << Qt::flush;
        });
    }
    bool allOk = false;
    QStringList failures;
    QEventLoop loop;
    QObject::connect(&job, &DownloadJob::finished, &loop, [&](bool ok, const QStringList& failed) {
        allOk = ok;
        failures = failed;
        loop.quit();
    });
    QString stoppedWhy;
    QObject::connect(&d, &Downloader::stopped, &loop, [&](const QString& why) {
        stoppedWhy = why;
        loop.quit();
    });
    if (!job.start(source, selection, &error)) {
        err << "tovanel-cli fetch: " << error << "\n";
        return 1;
    }
    if (d.isRunning())
        loop.exec();
    if (terminal)
        err << "\n";
    for (const QString& f : std::as_const(failures))
        err << "failed: " << f << "\n";
    if (!stoppedWhy.isEmpty())
        err << "tovanel-cli fetch: stopped: " << stoppedWhy << "\n";
    out << (allOk ? QStringLiteral("all files in place")
            : stoppedWhy.isEmpty()
            ? QStringLiteral("%1 of %2 files failed").arg(failures.size()).arg(d.total())
            : QStringLiteral("stopped with %1 of %2 files in place")
                  .arg(d.done() - d.failedCount())
                  .arg(d.total()))
        << " (" << QDir::toNativeSeparators(into) << ")\n";
    out.flush();
    err.flush();
    return allOk ? 0 : 1;
}
