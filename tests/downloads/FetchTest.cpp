// The downloads from the command line and their installation, against a server on 127.0.0.1.
#include "FetchRoot.h"
#include "cli/TranslationImporter.h"
#include "downloads/DownloadJob.h"
#include "reader/UserData.h"
#include "store/Translations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// Three runs into one folder build on each other: a sura with one file missing, the same sura
// again, then a juz. Each run must add to the files and the table that the one before left there.
TEST(Fetch, AWholeSuraIsFetchedInstalledAndFetchedAgainOnlyWhereMissing)
{
    FetchRoot f;
    f.server.setFault(QStringLiteral("/r/001002.mp3"), HttpTestServer::Fault::NotFound);
    QString out, err;
    // One missing file makes the exit code 1 but does not undo the rest: the other two ayas of the
    // sura are installed and the source is "partial".
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-reciter", "--suras", "1", "--into", f.into.path() },
                  &out, &err),
        1);
    EXPECT_TRUE(out.contains(QStringLiteral("failed\t001002.mp3\tHTTP 404"))) << out.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("001002.mp3"))) << err.toStdString();
    EXPECT_EQ(readAll(f.folder() + QStringLiteral("/001001.mp3")), f.tones);
    EXPECT_FALSE(QFile::exists(f.folder() + QStringLiteral("/002001.mp3"))) << "only sura 1 was asked for";
    EXPECT_EQ(f.segments(), 2) << "the ayas that came are playable";
    EXPECT_EQ(DownloadJob::sourceState(QStringLiteral("test-reciter"), f.into.path())
                  .value(QStringLiteral("state"))
                  .toString(),
        QStringLiteral("partial"));

    f.server.setFault(QStringLiteral("/r/001002.mp3"), HttpTestServer::Fault::None);
    // The log goes on growing through the test, so its length before a run marks where that run's
    // requests begin.
    const int before = int(f.server.log().size());
    EXPECT_EQ(
        f.fetch({ f.root.path(), "--source", "test-reciter", "--suras", "1", "--into", f.into.path() }, &out),
        0);
    // The two sounds that came before are not asked for again, yet the table below has all three.
    EXPECT_EQ(f.server.log().mid(before), QStringList { QStringLiteral("GET /r/001002.mp3") });
    EXPECT_EQ(f.segments(), 3);
    EXPECT_EQ(DownloadJob::sourceState(QStringLiteral("test-reciter"), f.into.path())
                  .value(QStringLiteral("state"))
                  .toString(),
        QStringLiteral("installed"));

    // One juz: 2:2 is juz 2.
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-reciter", "--juz", "2", "--into", f.into.path() }),
        0);
    EXPECT_EQ(readAll(f.folder() + QStringLiteral("/002002.mp3")), f.mono);
    EXPECT_FALSE(QFile::exists(f.folder() + QStringLiteral("/002001.mp3")));
    // Runs add up: three ayas of sura 1 and now 2:2 make four. 2:1 belongs to juz 1 and stays
    // absent, though it is in the same sura.
    EXPECT_EQ(f.segments(), 4);
}

TEST(Fetch, TheDownloadedReciterIsRecitedInPlaceOfTheShippedOneOrUnderItsOwnId)
{
    FetchRoot f;
    f.server.serve(QStringLiteral("/r/001002.mp3"), f.tones); // one rate for the whole stream
    // The recite command looks for downloaded sound in the "content" folder of the user folder, so
    // the fetch has to install into exactly that folder.
    UserData::setDirOverride(f.into.path());
    const QString into = f.into.filePath(QStringLiteral("content"));
    // One that fills choice 11 (whose shipped folder in this root has no files at all), and one
    // beside the choices, recited by its id.
    for (const char* source : { "test-reciter", "test-extra" }) {
        // The catalogue lets test-reciter fill 11, so it is recited under that number. test-extra
        // has null for "fills" and keeps its own id.
        const QString reciter = QLatin1String(source) == QLatin1String("test-reciter")
            ? QStringLiteral("11")
            : QString::fromLatin1(source);
        ASSERT_EQ(f.fetch({ f.root.path(), "--source", source, "--suras", "1", "--into", into }), 0)
            << source;
        const QString wav = f.into.filePath(QStringLiteral("sura1.wav"));
        QString out, err;
        // Reciting needs no server, so it runs on this thread, unlike the fetch. The lambda ends
        // both streams before `out` and `err` are read.
        const int code = [&] {
            QTextStream o(&out), e(&err);
            return runCli({ QStringLiteral("recite"), f.root.path(), QStringLiteral("--reciter"), reciter,
                              QStringLiteral("--from"), QStringLiteral("1:1"), QStringLiteral("--to"),
                              QStringLiteral("1:3"), QStringLiteral("--wav"), wav },
                o, e);
        }();
        ASSERT_EQ(code, 0) << source << ": " << err.toStdString();
        // Three downloaded files of 22050 frames each: what was downloaded is what is heard.
        EXPECT_TRUE(out.contains(QStringLiteral("66150 frames at 44100 Hz"))) << out.toStdString();
        // Three times 22050 frames are 66150, each of four bytes, after a WAV header of 44 bytes:
        // 264644 bytes in all. A missing or shortened aya would change the size.
        EXPECT_EQ(QFileInfo(wav).size(), 44 + 66150 * 4);
    }
    // The source that fills no choice gets a folder named by its id, with a reciter.json beside
    // the usual table.
    EXPECT_TRUE(QFileInfo::exists(into + QStringLiteral("/sound/test-extra/QrRead.DAT")));
    EXPECT_TRUE(QFileInfo::exists(into + QStringLiteral("/sound/test-extra/reciter.json")));
    UserData::setDirOverride({});
}

TEST(Fetch, ATafseerTextBecomesTheWorksTable)
{
    FetchRoot f;
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-tafseer", "--into", f.into.path() }), 0);
    Table t;
    t.setFolder(f.into.filePath(QStringLiteral("Tfsseer/Data/11")));
    t.setTableName(QStringLiteral("TFSSEER.DAT"));
    t.open();
    // The served text has three lines that name an aya. Its comment and its empty line make no
    // row, and the ayas it leaves out are no error for a tafseer.
    ASSERT_EQ(t.recordCount(), 3);
    // Rows count from 0 here, so row 2 is the third and last one, 2:2.
    EXPECT_EQ(t.valueAt(2, u"SouraNum").toInt(), 2);
    EXPECT_EQ(t.valueAt(2, u"Tfsseer").toString(), QStringLiteral("تفسير آية من البقرة"));

    // A text that names an aya twice is refused whole; the installed work stays as it was.
    f.server.serve(QStringLiteral("/t/jalalayn.txt"), QByteArray("1|1|a\n1|1|b\n"));
    QString err;
    // The text is fetched again although the work is installed, and the repeated aya is found
    // before the installed table is touched.
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-tafseer", "--into", f.into.path() }, nullptr, &err),
        1);
    EXPECT_TRUE(err.contains(QStringLiteral("aya 1:1 again"))) << err.toStdString();
    // Opened anew so that the rows are counted in the table as it stands after the refused run.
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), 3);
}

TEST(Fetch, UsageAndDataProblemsAreTold)
{
    FetchRoot f;
    // Code 2 is for a command line that makes no sense as given, code 1 for a proper one that the
    // data cannot satisfy. Juz 31 is 2, as there are thirty; suras 3-4 are 1, because this root
    // ends with sura 2.
    struct Case {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        { { "--source", "test-reciter" }, 2, "needs ROOT" },
        { { "--list" }, 2, "--list needs ROOT or --catalogue FILE" },
        { { "--list", "--into", f.into.path() }, 2, "usage:" },
        { { f.root.path(), "--source", "test-reciter", "--suras", "x" }, 2, "--suras x" },
        { { f.root.path(), "--source", "test-reciter", "--juz", "31" }, 2, "--juz 31" },
        { { f.root.path(), "--source", "test-reciter", "--suras", "1", "--juz", "1" }, 2, "exclude" },
        { { f.root.path(), "--source", "nobody", "--into", f.into.path() }, 1, "no source \"nobody\"" },
        { { f.root.path() + "/absent", "--source", "test-reciter" }, 1, "not a data root" },
        { { f.root.path(), "--source", "test-reciter", "--suras", "3-4", "--into", f.into.path() }, 1,
            "holds no aya" },
    };
    for (const Case& c : cases) {
        QString out, err;
        EXPECT_EQ(f.fetch(c.args, &out, &err), c.code) << c.says;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << c.says << ": " << err.toStdString();
    }
    QString out;
    EXPECT_EQ(f.fetch({ "--list", f.root.path(), "--into", f.into.path() }, &out), 0);
    // The fields of a line are parted by tabs: id, kind, English name with the riwaya, the choice
    // it fills and its state. Nothing has been installed in this test, hence "not installed".
    EXPECT_TRUE(
        out.contains(QStringLiteral("test-reciter\trecitation\tA reader (حفص)\tfills 11\tnot installed")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("test-tafseer\ttafseer"))) << out.toStdString();
    // A catalogue named stands for the root's.
    out.clear();
    // No root is given this time: for a list, a catalogue alone is enough.
    EXPECT_EQ(f.fetch({ "--list", "--catalogue", f.catalogue, "--into", f.into.path() }, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("test-tafseer\ttafseer"))) << out.toStdString();
}

TEST(Fetch, NoNetworkIsToldAtOnceAndChangesNothing)
{
    FetchRoot f;
    // Port 1 of this machine stands for a network that cannot be reached: with nothing listening
    // there, the connection is refused without a wait. The file has a name of its own and is
    // passed with --catalogue, so the root's sources.json stays as it is.
    const QString catalogue = f.root.writeFile(QStringLiteral("offline.json"),
        R"({"version": 1, "recitations": [
        {"id": "far", "name": "x", "name_en": "x", "url": "http://127.0.0.1:1/{sura:03}{aya:03}.mp3", "fills": 11}]})");
    QString out, err;
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "far", "--catalogue", catalogue, "--into", f.into.path() },
                  &out, &err),
        1);
    EXPECT_TRUE(err.contains(QStringLiteral("cannot reach 127.0.0.1 (no network?)"))) << err.toStdString();
    // Without --suras or --juz the whole recitation is due, here five ayas. The first failure to
    // connect ends the run, instead of five failures that all say the same.
    EXPECT_EQ(out.count(QStringLiteral("failed\t")), 0)
        << "the other ayas are not tried one by one: " << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.folder() + QStringLiteral("/001001.mp3")));
}

TEST(Fetch, TheShippedCatalogueIsSound)
{
    QStringList problems;
    // Reads the catalogue in the source tree, not the one a FetchRoot writes, so an edit to that
    // file is checked here.
    const DownloadCatalogue c = DownloadCatalogue::load(
        QStringLiteral(TOVANEL_SOURCE_DIR "/content/sources.json"), {}, &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(c.recitations().size(), 5);
    // The parser accepts entries without `listedIn`, as the catalogue below shows, so the demand
    // that shipped entries have it is made here.
    for (const RecitationSource& r : c.recitations())
        EXPECT_FALSE(r.listedIn.isEmpty()) << r.id.toStdString();
    for (const TextSource& t : c.texts())
        EXPECT_FALSE(t.listedIn.isEmpty()) << t.id.toStdString();
    EXPECT_TRUE(std::any_of(c.texts().begin(), c.texts().end(),
        [](const TextSource& t) { return t.kind == QLatin1String("translation"); }));
    // A bad entry is named and skipped; the good ones stay.
    const DownloadCatalogue bad = DownloadCatalogue::parse(R"({"version": 1, "recitations": [
        {"id": "a", "name": "x", "name_en": "x", "url": "file:///etc/{sura:03}{aya:03}"},
        {"id": "b", "name": "x", "name_en": "x", "url": "https://h/{sura:03}{aya:03}.mp3", "fills": 11}]})",
        QStringLiteral("mine.json"), &problems);
    // Entry "a" falls out for its file: address; downloads are taken from a web server, not from
    // the local disk.
    ASSERT_EQ(bad.recitations().size(), 1);
    EXPECT_EQ(bad.recitations().first().id, QStringLiteral("b"));
    // The list was empty after the shipped catalogue, so the one problem comes from this text. The
    // message counts entries from 1 and adds the id.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().startsWith(QStringLiteral("mine.json: recitation 1 (a)")))
        << problems.first().toStdString();
}

TEST(Fetch, AnIdThatWouldNameAnotherFolderIsRefused)
{
    // A recitation beside the choices lives in sound/<id>: "." or ".." would be the sound folder
    // itself or the reader's whole download folder.
    for (const char* id : { ".", "..", "...", "a/b", "" }) {
        QStringList problems;
        // The beginning that both kinds of entry share, with the id filled in. It is put into the
        // catalogue text as a whole.
        const QString entry = QStringLiteral(R"({"id": "%1", "name": "x", "name_en": "x", )")
                                  .arg(QLatin1String(id));
        // arg() replaces both places marked %1, so the same id is tried for a recitation and for a
        // text. That is why two problems are expected for each id.
        const DownloadCatalogue c = DownloadCatalogue::parse(QStringLiteral(R"({"version": 1, "recitations": [
            %1"url": "https://h/{sura:03}{aya:03}.mp3"}], "texts": [
            %1"kind": "tafseer", "format": "tanzil-txt", "url": "https://h/t.txt", "work": 3,
               "licence": "l", "attribution": "a"}]})")
                                                                 .arg(entry)
                                                                 .toUtf8(),
            QStringLiteral("mine.json"), &problems);
        EXPECT_TRUE(c.recitations().isEmpty()) << id;
        EXPECT_TRUE(c.texts().isEmpty()) << id;
        EXPECT_EQ(problems.size(), 2) << id;
    }
    QStringList problems;
    // The counterpart: a dot or a hyphen inside an id is fine, so the rule must not refuse dots as
    // such.
    const DownloadCatalogue good = DownloadCatalogue::parse(R"({"version": 1, "recitations": [
        {"id": "a.b-1", "name": "x", "name_en": "x", "url": "https://h/{sura:03}{aya:03}.mp3"}]})",
        QStringLiteral("mine.json"), &problems);
    EXPECT_EQ(good.recitations().size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(Fetch, ATranslationTakesItsLanguageInTheReadersFolderAndABrokenOneIsRefusedWhole)
{
    FetchRoot f;
    UserData::setDirOverride(f.into.path());
    const QString into = f.into.filePath(QStringLiteral("content"));
    // The root ships an English translation; German it has none.
    const QString shipped = f.root.writeFile(QStringLiteral("en.txt"), "1|1|a\n1|2|b\n1|3|c\n2|1|d\n2|2|e\n");
    // Puts an English translation into the root by the importer's own way, so that the test has a
    // shipped one for the download to stand beside and later to replace.
    TranslationImporter::run({ "en", {}, shipped, "Shipped", "shipped source", f.root.path() });
    // Asks for the list anew on each call, so it shows what is on the disk at that moment, and
    // marks where each translation was found.
    auto works = [&] {
        QStringList out;
        for (const TranslationWork& w : availableTranslations(f.root.path()))
            out << w.code + (w.downloaded ? QStringLiteral(" downloaded") : QStringLiteral(" root"));
        return out;
    };
    // Loads the translation anew on each call, and gives an empty string when the language is not
    // listed. `id` counts through the suras: 4 is 2:1, "vier".
    auto text = [&](const char* code, int id) {
        for (const TranslationWork& w : availableTranslations(f.root.path()))
            if (w.code == QLatin1String(code))
                return TranslationTexts::load(w).text(id);
        return QString();
    };
    ASSERT_EQ(works(), QStringList({ "en root" }));

    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-translation-de", "--into", into }), 0);
    EXPECT_EQ(works(), QStringList({ "en root", "de downloaded" })) << "listed next to the shipped one";
    EXPECT_EQ(text("de", 4), QStringLiteral("vier"));
    // Last in the list, after "en", as the check above has shown. It is a copy, so it outlives the
    // list it was taken from.
    const TranslationWork de = availableTranslations(f.root.path()).last();
    EXPECT_EQ(de.folder, into + QStringLiteral("/Translation/de"));
    EXPECT_EQ(de.name, QStringLiteral("de test"));
    EXPECT_TRUE(de.source.contains(QStringLiteral("test attribution")));

    // quran-json, in a language the root has: the reader's is read first.
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-translation-en", "--into", into }), 0);
    // The downloaded English takes the place of the shipped one in the list; the language does not
    // appear twice.
    EXPECT_EQ(works(), QStringList({ "en downloaded", "de downloaded" }));
    // Aya 5 is 2:2, the second verse of the second sura in the JSON. The shipped text has "e"
    // there, so this also shows which of the two was read.
    EXPECT_EQ(text("en", 5), QStringLiteral("five"));

    struct Broken {
        QByteArray text;
        const char* says;
    } broken[] = {
        { "1|1|x\n1|2|x\n1|3|x\n2|1|x\n", "aya 2:2 is missing" },
        { "1|1|x\n1|2|x\n1|3|x\n2|1|x\n2|2|x\n1|1|y\n", "aya 1:1 appears twice" },
        { "1|1|x\n9|9|x\n", "not in the Quran text" },
    };
    // A translation must have each aya of the root exactly once. The texts break this in three
    // ways: 2:2 is left out, 1:1 comes again after a full set, and 9:9 is named though the root
    // has no such aya.
    for (const Broken& b : broken) {
        f.server.serve(QStringLiteral("/tr/de.txt"), b.text);
        QString err;
        EXPECT_EQ(
            f.fetch({ f.root.path(), "--source", "test-translation-de", "--into", into }, nullptr, &err), 1)
            << b.says;
        EXPECT_TRUE(err.contains(QString::fromLatin1(b.says))) << err.toStdString();
        // Read from the disk after the refused run, so it would show a replaced or emptied table.
        EXPECT_EQ(text("de", 4), QStringLiteral("vier")) << "the installed translation stays: " << b.says;
    }
    EXPECT_EQ(QDir(into + QStringLiteral("/Translation")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ "de", "en" }))
        << "nothing half-made or fetched is left beside them";
    UserData::setDirOverride({});
}

TEST(Fetch, AManifestChecksEachFileAndAFileItDoesNotListIsNotFetched)
{
    FetchRoot f;
    // The sum of tones.mp3 alone. It fits 001001.mp3, and it is given to 001002.mp3 as well, which
    // serves other bytes.
    const QByteArray toneSum = QCryptographicHash::hash(f.tones, QCryptographicHash::Sha256).toHex();
    const QString catalogue = f.root.writeFile(QStringLiteral("manifest.json"),
        QJsonDocument(
            QJsonObject { { "version", 1 },
                { "recitations",
                    QJsonArray { QJsonObject { { "id", "listed" }, { "name", "قارئ" },
                        { "name_en", "A reader" }, { "riwaya", "حفص" },
                        { "url", f.server.base() + "/r/{sura:03}{aya:03}.mp3" }, { "fills", QJsonValue() },
                        { "manifest", f.server.base() + "/r/SHA256SUMS" } } } } })
            .toJson());
    auto fetch = [&](QString* out, QString* err) {
        return f.fetch({ f.root.path(), "--source", "listed", "--suras", "1", "--catalogue", catalogue,
                           "--into", f.into.path() },
            out, err);
    };
    // "fills" is null in this catalogue, so the recitation goes to a folder with its id.
    const QString folder = f.into.filePath(QStringLiteral("sound/listed"));

    // No manifest, or one that is not one: no aya is fetched.
    struct Bad {
        QByteArray manifest; // empty: not served
        const char* says;
    } bad[] = { { {}, "HTTP 404" }, { "this is not a manifest\n", "manifest line 1" } };
    // The case without a manifest has to come first: once one is served, it stays on the server
    // for the rest of the test.
    for (const Bad& b : bad) {
        if (!b.manifest.isEmpty())
            f.server.serve(QStringLiteral("/r/SHA256SUMS"), b.manifest);
        const int before = int(f.server.log().size());
        QString out, err;
        EXPECT_EQ(fetch(&out, &err), 1) << b.says;
        EXPECT_TRUE((out + err).contains(QString::fromLatin1(b.says))) << (out + err).toStdString();
        // One request and no more: a manifest that fails is not asked for again, and no sound is
        // asked for without it.
        EXPECT_EQ(f.server.log().mid(before), QStringList { QStringLiteral("GET /r/SHA256SUMS") });
    }

    // 001001 matches, 001002 does not (the fixture is another file), 001003 is not listed.
    f.server.serve(QStringLiteral("/r/SHA256SUMS"),
        "# sums\n" + toneSum + "  001001.mp3\n" + toneSum + " *data/001002.mp3\n");
    const int before = int(f.server.log().size());
    QString out, err;
    EXPECT_EQ(fetch(&out, &err), 1);
    QStringList requests = f.server.log().mid(before);
    ASSERT_FALSE(requests.isEmpty());
    // Taken off before the sort below, which would lose its place in the order.
    EXPECT_EQ(requests.takeFirst(), QStringLiteral("GET /r/SHA256SUMS")) << "the manifest first";
    // The two sounds may be asked for in either order, so they are compared sorted.
    requests.sort();
    EXPECT_EQ(requests, QStringList({ "GET /r/001001.mp3", "GET /r/001002.mp3" }))
        << "nothing it does not list";
    // An aya without a sum is reported as a failure though no request was made for it, so a gap in
    // the manifest does not pass unnoticed.
    EXPECT_TRUE(err.contains(QStringLiteral("001003.mp3: not in the manifest"))) << err.toStdString();
    // The manifest writes this one as data/001002.mp3, with the star that marks binary mode in
    // sha256sum lists. It is matched by its file name; otherwise it would be reported as not in
    // the manifest.
    EXPECT_TRUE(out.contains(QStringLiteral("failed\t001002.mp3\tSHA-256 does not match")))
        << out.toStdString();
    EXPECT_EQ(readAll(folder + QStringLiteral("/001001.mp3")), f.tones);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/001002.mp3")));
    // A wrong sum cannot be mended by fetching the rest, so the partial file goes too.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/001002.mp3.part")));
}
