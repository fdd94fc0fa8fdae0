// Timings of the rich text layer on fields of the size the content holds: an aya's readings
// detail (a few kilobytes) and a long tafseer passage (a few hundred kilobytes).
#include "platform/richtext/ArabicFinder.h"
#include "platform/richtext/RichView.h"
#include "platform/richtext/RtfReader.h"

#include <QApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_richtext";
    static char* argv[] = { name, nullptr };
    if (!QApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QApplication app(argc, argv);
    }
}

// A field as the rich edit control writes it: Arabic letters and marks as \'hh, some bold
// and coloured runs, one paragraph per sentence.
QString makeField(int paragraphs)
{
    static const char* const kWords[] = {
        "\\'c7\\'e1\\'d1\\'cd\\'e3\\'e4",
        "\\'de\\'f3\\'c7\\'e1\\'f3",
        "\\'dd\\'ed",
        "\\'e5\\'d0\\'e5",
        "\\'c7\\'e1\\'c2\\'ed\\'c9",
        "\\'c8\\'ed\\'c7\\'e4\\'f1",
        "\\'e6\\'dd\\'ed",
        "\\'c7\\'e1\\'cd\\'cf\\'ed\\'cb",
    };
    QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Traditional Arabic;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\rtlpar\\qr\\f0\\fs42 ");
    for (int p = 0; p < paragraphs; ++p) {
        for (int w = 0; w < 24; ++w) {
            if (w == 5)
                rtf += QStringLiteral("\\b ");
            if (w == 12)
                rtf += QStringLiteral("\\cf1 ");
            rtf += QLatin1String(kWords[(p * 7 + w) % 8]);
            if (w == 7)
                rtf += QStringLiteral("\\b0");
            if (w == 15)
                rtf += QStringLiteral("\\cf0");
            rtf += u' ';
        }
        rtf += QStringLiteral("\\par\n");
    }
    return rtf + u'}';
}

void BM_PlainTextOfField(benchmark::State& state)
{
    const QString rtf = makeField(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RtfReader::toPlainText(rtf));
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_PlainTextOfField)->Arg(10)->Arg(2000);

void BM_ReadFieldIntoDocument(benchmark::State& state)
{
    ensureApplication();
    const QString rtf = makeField(int(state.range(0)));
    QTextDocument doc;
    for (auto _ : state)
        RtfReader::read(rtf, &doc);
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadFieldIntoDocument)->Arg(10)->Arg(2000);

// What a move of the aya costs one shown view: fill it and count its lines.
void BM_ShowFieldInView(benchmark::State& state)
{
    ensureApplication();
    const QString rtf = makeField(int(state.range(0)));
    RichView view;
    view.resize(560, 300);
    view.show();
    for (auto _ : state) {
        view.setText(rtf);
        benchmark::DoNotOptimize(view.lineCount());
    }
}
BENCHMARK(BM_ShowFieldInView)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_FindInLongText(benchmark::State& state)
{
    const QString text = RtfReader::toPlainText(makeField(2000));
    const QString query = QStringLiteral("غفور"); // absent: the whole text is searched
    for (auto _ : state)
        benchmark::DoNotOptimize(ArabicFinder::find(text, query, 0));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_FindInLongText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
