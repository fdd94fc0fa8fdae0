#include "cli/ReportCommand.h"

#include "cli/ProgressLine.h"

#include "platform/report/ReportLayoutJob.h"
#include "platform/report/ReportRenderer.h"
#include "platform/table/PathResolver.h"
#include "platform/table/Table.h"
#include "print/AyaReport.h"
#include "store/ContentRoot.h"
#include "store/ContentSchemas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void usage(const QString& why) { throw std::invalid_argument(why.toStdString()); }

AyaReport::Scope scopeNamed(const QString& name)
{
    if (name == QLatin1String("aya"))
        return AyaReport::Scope::Aya;
    if (name == QLatin1String("sura"))
        return AyaReport::Scope::Sura;
    if (name == QLatin1String("all"))
        return AyaReport::Scope::All;
    usage(QStringLiteral("--scope takes aya, sura or all, not \"%1\"").arg(name));
}

// Where the PDF may go: never into a data root (the content files are the program's, and a
// mistyped name would replace a table), and over an existing file only when that file is a PDF
// or the user said --force. Empty when it may; else why not.
QString refusalToWrite(const QString& pdf, const QString& root, bool force)
{
    const QFileInfo target(pdf);
    const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QStringLiteral("%1: the folder %2 does not exist").arg(pdf, target.absolutePath());
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    for (QDir dir(folder);;) {
        const QString here = dir.absolutePath();
        if ((!rootPath.isEmpty() && here == rootPath)
            || !PathResolver::find(here, QStringLiteral("AlAyat.DAT")).isEmpty()
            || !PathResolver::find(ContentRoot::in(here, ContentRoot::dataName()),
                QStringLiteral("AlAyat.DAT"))
                    .isEmpty())
            return QStringLiteral("%1: inside the data root %2; a report is never written there")
                .arg(pdf, here);
        if (!dir.cdUp())
            break;
    }
    if (target.exists() && !force) {
        QFile existing(pdf);
        const bool isPdf = target.isFile() && existing.open(QIODevice::ReadOnly)
            && existing.read(5) == "%PDF-";
        if (!isPdf)
            return QStringLiteral("%1: the file exists and is not a PDF; --force replaces it").arg(pdf);
    }
    if (target.exists() && !target.isFile())
        return QStringLiteral("%1: not a regular file").arg(pdf);
    return {};
}

} // namespace

int ReportCommand::run(const QStringList& rest, QTextStream& out, QTextStream& err)
{
    QStringList positional;
    QHash<QString, QString> options;
    for (int i = 0; i < rest.size(); ++i) {
        const QString& arg = rest[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            positional << arg;
            continue;
        }
        const QString name = arg.mid(2);
        if (name == QLatin1String("force")) {
            options.insert(name, QStringLiteral("yes"));
            continue;
        }
        if (name != QLatin1String("content") && name != QLatin1String("scope") && name != QLatin1String("at")
            && name != QLatin1String("pdf"))
            usage(QStringLiteral("unknown option %1").arg(arg));
        if (i + 1 >= rest.size())
            usage(QStringLiteral("%1 needs a value").arg(arg));
        options.insert(name, rest[++i]);
    }
    if (positional.size() != 1)
        usage(QStringLiteral("report takes one data root"));
    const QString pdf = options.value(QStringLiteral("pdf"));
    if (pdf.isEmpty())
        usage(QStringLiteral("--pdf FILE is required"));
    const QString item = options.value(QStringLiteral("content"), QStringLiteral("N37"));
    const ReportContent* content = AyaReport::content(item);
    if (!content)
        usage(QStringLiteral("--content takes one of %1, not \"%2\"")
                  .arg(AyaReport::choiceOrder().join(u'|'), item));
    const AyaReport::Scope scope = scopeNamed(options.value(QStringLiteral("scope"), QStringLiteral("aya")));

    int sura = 1, aya = 1;
    const QString at = options.value(QStringLiteral("at"), QStringLiteral("1:1"));
    const QStringList parts = at.split(u':');
    bool okSura = false, okAya = false;
    if (parts.size() == 2) {
        sura = parts[0].toInt(&okSura);
        aya = parts[1].toInt(&okAya);
    }
    if (!okSura || !okAya)
        usage(QStringLiteral("--at takes SURA:AYA, not \"%1\"").arg(at));

    const QString refusal = refusalToWrite(pdf, positional[0], options.contains(QStringLiteral("force")));
    if (!refusal.isEmpty()) {
        err << "error: " << refusal << '\n';
        return 1;
    }

    // Laying out Arabic text needs the font machinery of a graphical application (offscreen
    // is enough); a bare core application has none.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << "error: the report needs the graphical application; run with QT_QPA_PLATFORM=offscreen\n";
        return 1;
    }

    const QString data = ContentRoot::dataFolderOf(positional[0]);
    Table ayas;
    ayas.setFolder(data);
    ayas.setTableName(QStringLiteral("AlAyat.DAT"));
    ayas.setSchema(contentSchema(u"AlAyat.DAT"));
    ayas.setIndexName(QStringLiteral("S_A"));
    ayas.open();
    if (!ayas.locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya }))
        usage(QStringLiteral("there is no aya %1:%2").arg(sura).arg(aya));

    AyaReport report(data);
    report.setContent(*content);
    report.open();
    report.setScope(scope, ayas.fieldByName(u"id").asVariant(), ayas.fieldByName(u"SouraNum").asVariant());
    // Each page is written as soon as it is laid out, while its lines are at hand.
    std::unique_ptr<ReportLayoutJob> job(report.startLayout());
    ProgressLine progress(err, ProgressLine::stderrIsTerminal());
    const auto progressText = [&job] {
        return QStringLiteral("pages %1, ayas %2 of %3")
            .arg(job->pageCount())
            .arg(job->recordsDone())
            .arg(job->recordCount());
    };
    QObject::connect(job.get(), &ReportLayoutJob::progressed, job.get(),
        [&] { progress.show(progressText()); });
    if (!job->waitForPages(1)) {
        progress.end();
        job->rethrowError();
    }
    if (job->pageCount() == 0) {
        progress.end();
        err << "error: the scope holds no aya, so there is no page to write\n";
        return 1;
    }
    // Written beside the target and moved over it when whole: a failure leaves what was there.
    QTemporaryFile part(QFileInfo(pdf).absolutePath() + QStringLiteral("/.") + QFileInfo(pdf).fileName()
        + QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        progress.end();
        err << "error: " << pdf << ": cannot write beside it: " << part.errorString() << '\n';
        return 1;
    }
    part.close();
    const bool written = ReportRenderer::writePdf(*job, part.fileName());
    progress.show(progressText(), true);
    progress.end();
    if (!written) {
        job->rethrowError();
        err << "error: cannot write " << pdf << '\n';
        return 1;
    }
    std::error_code ec;
    std::filesystem::rename(part.fileName().toStdString(), pdf.toStdString(), ec);
    if (ec) {
        err << "error: " << pdf << ": " << QString::fromLocal8Bit(ec.message().c_str()) << '\n';
        return 1;
    }
    part.setAutoRemove(false);
    // A temporary file is private to its owner; the report is an ordinary file.
    QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const ReportDocument& document = job->document();
    out << QStringLiteral("%1 %2 written to %3\n")
               .arg(document.pageCount())
               .arg(document.pageCount() == 1 ? "page" : "pages", pdf);
    return 0;
}
