// Cost of building a banded report over a sura-sized and a Quran-sized master (one note per
// record, a growing Arabic text in every band), and of drawing one page for the preview and
// for a PDF printer.
#include "BenchSupport.h"
#include "platform/report/BandedReport.h"
#include "platform/report/ReportRenderer.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableWriter.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

// Both texts are stored unchanged in every record, so the cost of a build varies with the number
// of records and not with their content.
const QString kAya = QStringLiteral("الَّذِينَ يُؤْمِنُونَ بِالْغَيْبِ وَيُقِيمُونَ الصَّلَاةَ وَمِمَّا رَزَقْنَاهُمْ يُنْفِقُونَ (٣)");
const QString kNote = QStringLiteral(
    "قرأ نافع وابن كثير وأبو عمرو بالياء، وقرأ الباقون بالتاء على الخطاب، ومعنى الآية "
    "أن المتقين هم الذين يصدقون بما غاب عنهم (١٢٣) 2:255 [٥]");

// Writes two table files to a temporary folder, links them as master and detail, and lays out the
// report over them, so that a benchmark only has to call build(). The member order matters:
// members are destroyed in reverse, so the report goes before the tables it points to, and the
// folder goes last, after the tables that read from it.
struct Sample {
    explicit Sample(int records)
    {
        const TableSchema ayas(QStringLiteral("Aya.DAT"),
            { { "id", FieldType::Integer }, { "Text", FieldType::Memo } }, { { "id", { "id" } } });
        const TableSchema notes(QStringLiteral("Notes.DAT"),
            { { "id", FieldType::Integer }, { "Note", FieldType::Memo } }, { { "id", { "id" } } });
        {
            // The inner block ends the writers' lives before the tables below open the same files.
            TableWriter a(dir.filePath("Aya.DAT"), ayas);
            TableWriter n(dir.filePath("Notes.DAT"), notes);
            // The ids run from 1 in both files, so aya 7 has note 7 and no other: one sub-detail
            // row for each master row.
            for (int i = 1; i <= records; ++i) {
                a.append(QVariantList { i, kAya });
                n.append(QVariantList { i, kNote });
            }
            a.commit();
            n.commit();
        }
        master.setFolder(dir.path());
        master.setTableName("Aya.DAT");
        detail.setFolder(dir.path());
        detail.setTableName("Notes.DAT");
        detail.setIndexName("id");
        // The detail table follows the master's current row through source, matching on id, the
        // field its index is set to above.
        detail.setMasterSource(&source, "id");
        detail.open();
        master.open();

        QFont font(QStringLiteral("Amiri"));
        font.setPointSize(14);
        font.setBold(true);
        const qreal width = report.bandWidth();
        report.setDataset(&master);
        report.addBand(ReportBand::Kind::PageHeader, "header", 5.03)
            .addStaticText("publisher", QRectF(0, 0, width, 5.03), QStringLiteral("الناشر"));
        ReportBand& aya = report.addBand(ReportBand::Kind::Detail, "detail", 27.25);
        aya.setKeepTogether(true);
        aya.setColor(QColor(230, 230, 230));
        // Unstretched, the text ends at 2 + 23 = 25 within the band's 27.25; longer text makes it
        // grow.
        aya.addFieldText("text", QRectF(0, 2, width - 32, 23), "Text").setFont(font).setStretch(true);
        ReportBand& sub = report.addBand(ReportBand::Kind::SubDetail, "sub", 33.6);
        sub.setDataset(&detail);
        sub.addFieldText("note", QRectF(0, 1, width, 31.6), "Note").setFont(font).setStretch(true);
        report.addBand(ReportBand::Kind::PageFooter, "footer", 5.03)
            .addSystemData("page", QRectF(0, 0, width, 5.03), ReportElement::SystemField::PageNumber);
    }

    QTemporaryDir dir;
    Table master, detail;
    DataSource source { &master };
    BandedReport report;
};

void buildReport(benchmark::State& state)
{
    Sample sample(int(state.range(0)));
    int pages = 0;
    // The sample is made outside the loop, so writing the tables is not timed; each pass builds
    // the whole report again from the same open tables.
    for (auto _ : state)
        pages = sample.report.build().pageCount();
    state.counters["pages"] = pages;
}
BENCHMARK(buildReport)->Arg(286)->Arg(6236)->Unit(benchmark::kMillisecond);

void renderPreviewPage(benchmark::State& state)
{
    Sample sample(10);
    const ReportDocument document = sample.report.build();
    // Only page 0 is drawn, at a resolution of 96 * 1.4 = 134.4; building the document is not
    // timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportRenderer::renderPage(document, 0, 96 * 1.4));
}
BENCHMARK(renderPreviewPage)->Unit(benchmark::kMillisecond);

void writePdf(benchmark::State& state)
{
    Sample sample(100);
    const ReportDocument document = sample.report.build();
    const QString path = sample.dir.filePath("out.pdf");
    // Each pass writes all pages to the same path, so the time is for the whole document.
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportRenderer::writePdf(document, path));
    // Divide the time by this count to get the cost of one page.
    state.counters["pages"] = document.pageCount();
}
BENCHMARK(writePdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
