/*
 * Measures the text routines of the search and the Windows-1256 conversion on one shared text of
 * about a million characters. The text is built once, outside the timed loops, and each benchmark
 * reports its rate through the same helper.
 */
#include "search/TextRoutines.h"
#include "search/Windows1256.h"

#include <benchmark/benchmark.h>

namespace {

// About a megabyte-sized text of vocalised Arabic with the punctuation,
// brackets and line breaks that the content holds.
const QString& longText()
{
    static const QString text = [] {
        const QString verse = QString::fromUtf8("بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ (1) الْحَمْدُ لِلَّهِ رَبِّ الْعَالَمِينَ: "
                                                "قالَ {نعم}، وهو   قول الجمهور.\r\n");
        QString all;
        // Whole verses are added until the limit is reached, so the text may pass a million
        // characters by less than one verse.
        while (all.size() < 1'000'000)
            all += verse;
        return all;
    }();
    return text;
}

// Callers pass a count of characters, so a reported byte stands for one character and not for the
// two bytes it takes in a QString.
void setBytes(benchmark::State& state, qsizetype perIteration)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * perIteration);
}

void BM_CleanSearchText(benchmark::State& state)
{
    const QString& text = longText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextRoutines::CleanSearchText(text));
    setBytes(state, text.size());
}
BENCHMARK(BM_CleanSearchText);

void BM_CleanStoredText(benchmark::State& state)
{
    const QString& text = longText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextRoutines::CleanStoredText(text));
    setBytes(state, text.size());
}
BENCHMARK(BM_CleanStoredText);

void BM_CountMatches(benchmark::State& state)
{
    // Cleaned before the loop, so only the matching is timed; the rate then uses the cleaned
    // length.
    const QString text = TextRoutines::CleanSearchText(longText());
    const QString pattern = QString::fromUtf8(" الله ");
    for (auto _ : state)
        benchmark::DoNotOptimize(TextRoutines::CountMatches(pattern, text));
    setBytes(state, text.size());
}
BENCHMARK(BM_CountMatches);

void BM_Windows1256RoundTrip(benchmark::State& state)
{
    const QString& text = longText();
    for (auto _ : state) {
        // Both directions make up one iteration but the text is counted once, so the rate is that
        // of the pair.
        const QByteArray bytes = Windows1256::encode(text);
        benchmark::DoNotOptimize(Windows1256::decode(bytes));
    }
    setBytes(state, text.size());
}
BENCHMARK(BM_Windows1256RoundTrip);

} // namespace

BENCHMARK_MAIN();
