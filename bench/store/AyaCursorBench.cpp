// One move of the aya cursor with six followers (readings, info, sura info, links, parts and
// story links), their after-scroll handlers and the master's own, over a full-size aya table.
#include "BenchSupport.h"
#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableWriter.h"
#include "store/ContentSchemas.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int ayaCount = 6236;
constexpr int suraCount = 114;

// Seven tables in a temporary folder that goes away with the object. They are tied together by
// shared values: the aya id, the sura name ("s1" to "s114") and the pair of sura and aya number. A
// key changed in one table has to change in its partners too, or the followers find no rows.
struct Root {
    QTemporaryDir dir;

    Root()
    {
        const QString data = dir.path();
        const QString memo(400, u'\x0628');
        auto write = [&](const char* file, auto&& fill) {
            TableWriter w(data + u'/' + QString::fromLatin1(file), contentSchema(QString::fromLatin1(file)));
            fill(w);
            w.commit();
        };
        // Ayas spread evenly over the suras; ids 1..6236 in Quran order.
        auto sura = [](int id) { return 1 + (id - 1) * suraCount / ayaCount; };
        // Aya numbers restart at 1 whenever the sura changes. By integer division ids 1 to 55 fall
        // in sura 1 (54 * 114 / 6236 is 0) and id 56 opens sura 2 (6270 / 6236 is 1), so
        // ayaNum[55] is 55 and ayaNum[56] is 1. Slot 0 stays unused because ids start at 1.
        std::vector<int> ayaNum(ayaCount + 1);
        for (int id = 1, last = 0, n = 0; id <= ayaCount; ++id) {
            n = sura(id) == last ? n + 1 : 1;
            last = sura(id);
            ayaNum[id] = n;
        }
        write("AlAyat.DAT", [&](TableWriter& w) {
            for (int id = 1; id <= ayaCount; ++id)
                w.append(QVariantList { id, ayaNum[id], sura(id), QStringLiteral("s%1").arg(sura(id)), memo,
                    memo });
        });
        write("Quraat.DAT", [&](TableWriter& w) {
            // Odd ids only: every second aya has no row here, so the walk also covers moves
            // without a match.
            for (int id = 1; id <= ayaCount; id += 2)
                w.append(QVariantList { id, memo, memo });
        });
        write("InfoLink.DAT", [&](TableWriter& w) {
            for (int id = 1; id <= ayaCount; ++id) {
                QVariantList row { id };
                for (int f = 0; f < 28; ++f)
                    row << memo;
                w.append(row);
            }
        });
        write("SourInfo.DAT", [&](TableWriter& w) {
            for (int s = 1; s <= suraCount; ++s)
                w.append(QVariantList { QStringLiteral("s%1").arg(s), s, memo, QString(), s, memo });
        });
        write("Links.DAT", [&](TableWriter& w) {
            // Three rows for each aya, 18708 in all, so that this follower has several rows to
            // read after a move.
            for (int id = 1; id <= ayaCount; ++id)
                for (int k = 0; k < 3; ++k)
                    w.append(QVariantList { id, k * 5, 4, 1 + k, memo });
        });
        write("Parts Number.DAT", [&](TableWriter& w) {
            // Integer division cuts the ids into runs: id 207 still gives 1 in the second value
            // and id 208 gives 2, up to 30 for the last aya.
            for (int id = 1; id <= ayaCount; ++id)
                w.append(QVariantList { id, 1 + id / 208, 1 + id / 104, 1 + id % 4 });
        });
        write("KasasAyaLink.DAT", [&](TableWriter& w) {
            // Every seventh aya has a row, found by sura and aya number and not by id. The
            // remainder runs 1, 2, 0 for ids 1, 8, 15, so a third of the rows hold 0.
            for (int id = 1; id <= ayaCount; id += 7)
                w.append(QVariantList { QVariant(), id % 3, 0, sura(id), ayaNum[id], "s", memo });
        });
    }
};

// The master table, its six followers and the handlers. The source points at aya and the handlers
// capture this, so the object has to stay where it was built.
struct Cursor {
    Table aya, quraat, info, sourInfo, links, parts, stories;
    DataSource source { &aya };
    int handled = 0;

    explicit Cursor(const QString& folder)
    {
        struct Follower {
            Table* t;
            const char* file;
            const char* index;
            const char* link;
        };
        const Follower followers[] = {
            { &info, "InfoLink.DAT", "id", "ID" },
            { &quraat, "Quraat.DAT", "id", "ID" },
            { &sourInfo, "SourInfo.DAT", "SouraName", "SouraName" },
            { &links, "Links.DAT", "id", "ID" },
            { &parts, "Parts Number.DAT", "id", "id" },
            { &stories, "KasasAyaLink.DAT", "S_A", "SouraNum;AyaNum" },
        };
        setUp(aya, folder, "AlAyat.DAT", "S_A");
        for (const Follower& f : followers) {
            setUp(*f.t, folder, f.file, f.index);
            f.t->setMasterSource(&source, QString::fromLatin1(f.link));
        }
        // Set before the table opens, so the filter is part of the cost of every move measured.
        stories.setFilter("KasasId > 0");
        stories.setFiltered(true);
        // Handlers read what the real ones read: a few display fields of each follower.
        QObject::connect(&info, &Dataset::afterScroll, [this] {
            for (const char* f : { "Had_", "Ahkam_", "Dorra_", "Shaz_", "Erab_" })
                handled += int(info.fieldByName(QString::fromLatin1(f)).asString().size() > 0);
        });
        QObject::connect(&quraat, &Dataset::afterScroll,
            [this] { handled += int(quraat.fieldByName(u"Quraat").isNull()); });
        // Links are read by row number, while stories is walked with its own cursor and left at
        // its end. The sums in handled give the reads a result that the benchmark can hand on.
        QObject::connect(&aya, &Dataset::afterScroll, [this] {
            handled += aya.fieldByName(u"Ayat").asString().size();
            for (int r = 0; r < links.recordCount(); ++r)
                handled += links.valueAt(r, u"LStart").toInt();
            for (stories.first(); !stories.eof(); stories.next())
                handled += stories.fieldByName(u"KasasId").asInteger();
            handled += parts.fieldByName(u"MainPart").asInteger();
        });
        // The followers open before the master, so all six are ready when aya opens on its first
        // record.
        for (const Follower& f : followers)
            f.t->open();
        aya.open();
    }

    static void setUp(Table& t, const QString& folder, const char* file, const char* index)
    {
        t.setFolder(folder);
        t.setTableName(QString::fromLatin1(file));
        t.setSchema(contentSchema(QString::fromLatin1(file)));
        t.setIndexName(QString::fromLatin1(index));
    }
};

Root& root()
{
    // Written on the first call and kept until the program ends; later calls reuse the same files.
    static Root r;
    return r;
}

// Walks the Quran end to end, timing every single move; reports the median.
void BM_AyaNextWithSixFollowers(benchmark::State& state)
{
    // Files and tables are made ready here, before the timed loop begins.
    Cursor cursor(root().dir.path());
    std::vector<double> micros;
    micros.reserve(ayaCount);
    for (auto _ : state) {
        // From the first record, the 6235 iterations set below end exactly on the last one. This
        // branch matters only for a longer run, where the jump back stays out of the timing.
        if (cursor.aya.recNo() == cursor.aya.recordCount()) {
            state.PauseTiming();
            cursor.aya.first();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        cursor.aya.next();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    // Sorting lets the percentiles be read by index: of 6235 samples the median is number 3117 and
    // the 99th percentile number 6172, counted from 0. With no samples both are reported as 0.
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
    benchmark::DoNotOptimize(cursor.handled);
}
BENCHMARK(BM_AyaNextWithSixFollowers)->Iterations(ayaCount - 1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
