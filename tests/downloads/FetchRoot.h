/*
 * Builds in one constructor what a download needs: the tables of a text of five ayas, sounds and
 * texts on a local server, and a catalogue file whose addresses lead to that server. The server
 * listens before the catalogue is written, because its base address goes into the urls. fetch()
 * then runs the command on a second thread while the calling thread turns the event loop that the
 * server answers on, and folder() and segments() look at what came for the recitation that fills
 * 11. Tests shape a run by serving other bytes or setting a fault before it starts.
 */
#pragma once
// A data root for the download tests with a server on 127.0.0.1 that serves a per-aya recitation
// and a Tanzil-style tafseer text, and a catalogue naming both.
#include "cli/CliCommands.h"
#include "platform/table/Table.h"
#include "support/DataRoot.h"
#include "support/HttpTestServer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

// Inline, since more than one test file includes this header. A file that cannot be opened gives
// an empty array.
inline QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Suras 1 (3 ayas) and 2 (2 ayas); juz 1 holds 1:1-2:1, juz 2 holds 2:2.
struct FetchRoot {
    DataRoot root;
    HttpTestServer server;
    QTemporaryDir into;
    QString catalogue;
    QByteArray tones = fixture("tones.mp3");
    QByteArray mono = fixture("mono.mp3");
    // A translation of every aya of this root in either format.
    QByteArray germanText = "1|1|eins\n1|2|zwei\n1|3|drei\n2|1|vier\n2|2|fuenf\n";
    // The same five ayas nested by sura. The inner ids start again at 1 in each sura, so "five" is
    // 2:2 here but aya 5 of the root.
    QByteArray englishJson
        = R"([{"id": 1, "verses": [{"id": 1, "translation": "one"}, {"id": 2, "translation": "two"},
        {"id": 3, "translation": "three"}]}, {"id": 2, "verses": [{"id": 1, "translation": "four"},
        {"id": 2, "translation": "five"}]}])";

    FetchRoot()
    {
        // `id` runs on through the suras, so 2:1 has id 4. Texts are looked up by this number.
        root.table(QStringLiteral("AlAyat.DAT"))
            .rows(QList<QVariantMap> {
                { { "id", 1 }, { "SouraNum", 1 }, { "AyaNum", 1 }, { "SouraName", "الفاتحة" } },
                { { "id", 2 }, { "SouraNum", 1 }, { "AyaNum", 2 }, { "SouraName", "الفاتحة" } },
                { { "id", 3 }, { "SouraNum", 1 }, { "AyaNum", 3 }, { "SouraName", "الفاتحة" } },
                { { "id", 4 }, { "SouraNum", 2 }, { "AyaNum", 1 }, { "SouraName", "البقرة" } },
                { { "id", 5 }, { "SouraNum", 2 }, { "AyaNum", 2 }, { "SouraName", "البقرة" } },
            });
        // The first value is the aya's id and the second its juz, so the last row alone, 2:2, lies
        // in juz 2.
        root.table(QStringLiteral("Parts Number.DAT"))
            .rows(QList<QVariantList> { { 1, 1, 1, 1 }, { 2, 1, 1, 1 }, { 3, 1, 1, 1 }, { 4, 1, 1, 2 },
                { 5, 2, 3, 1 } });
        EXPECT_TRUE(server.listen());
        for (const char* name : { "001001", "001003", "002001" })
            server.serve(QStringLiteral("/r/%1.mp3").arg(QString::fromLatin1(name)), tones);
        for (const char* name : { "001002", "002002" })
            server.serve(QStringLiteral("/r/%1.mp3").arg(QString::fromLatin1(name)), mono);
        // Holds a comment, an empty line and no text for 1:3 and 2:1: a tafseer may pass over
        // ayas, and three rows come of it.
        server.serve(QStringLiteral("/t/jalalayn.txt"),
            QStringLiteral(
                "# a comment\n1|1|تفسير الآية الأولى\n1|2|تفسير الثانية\n\n2|2|تفسير آية من البقرة\n")
                .toUtf8());
        server.serve(QStringLiteral("/tr/de.txt"), germanText);
        server.serve(QStringLiteral("/tr/en.json"), englishJson);
        auto translation = [&](const char* id, const char* language, const char* format, const char* path) {
            return QJsonObject { { "id", id }, { "name", "ترجمة" },
                { "name_en", QStringLiteral("%1 test").arg(language) }, { "kind", "translation" },
                { "language", language }, { "format", format }, { "url", server.base() + path },
                { "licence", "test licence" }, { "attribution", "test attribution" } };
        };
        QJsonObject cat {
            { "version", 1 },
            { "recitations",
                QJsonArray { QJsonObject { { "id", "test-reciter" }, { "name", "قارئ" },
                                 { "name_en", "A reader" }, { "riwaya", "حفص" },
                                 { "url", server.base() + "/r/{sura:03}{aya:03}.mp3" }, { "fills", 11 } },
                    QJsonObject { { "id", "test-extra" }, { "name", "قارئ آخر" },
                        { "name_en", "Another reader" }, { "riwaya", "حفص" },
                        { "url", server.base() + "/r/{sura:03}{aya:03}.mp3" },
                        { "fills", QJsonValue() } } } },
            { "texts",
                QJsonArray { QJsonObject { { "id", "test-tafseer" }, { "name", "تفسير" },
                                 { "name_en", "A tafseer" }, { "kind", "tafseer" }, { "language", "ar" },
                                 { "work", 11 }, { "format", "tanzil-txt" },
                                 { "url", server.base() + "/t/jalalayn.txt" }, { "licence", "test" },
                                 { "attribution", "test" } },
                    translation("test-translation-de", "de", "tanzil-txt", "/tr/de.txt"),
                    translation("test-translation-en", "en", "quran-json", "/tr/en.json") } },
        };
        // Written into the root itself, where the command finds it when no --catalogue is given.
        catalogue = root.writeFile(QStringLiteral("sources.json"), QJsonDocument(cat).toJson());
    }

    // Runs the command on a thread of its own: the server answers on this one.
    int fetch(QStringList args, QString* outText = nullptr, QString* errText = nullptr)
    {
        args = QStringList { QStringLiteral("fetch") } + args;
        QString o, e;
        std::atomic<bool> done = false;
        int code = -1;
        std::thread worker([&] {
            {
                // The inner block ends the streams before `done` is set, so nothing is still being
                // written to the strings when the other thread goes on.
                QTextStream out(&o), err(&e);
                code = runCli(args, out, err);
            }
            done = true;
        });
        // Waiting in join() alone would never end: the worker waits for answers that the server
        // gives only while this thread handles events.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
        if (outText)
            *outText = o;
        if (errText)
            *errText = e;
        return code;
    }
    QString folder() const { return into.filePath(QStringLiteral("sound/11")); }
    int segments() const
    {
        // A new Table for each call, so the count is that of the file as the last run left it: one
        // row for each aya that can be played.
        Table t;
        t.setFolder(folder());
        t.setTableName(QStringLiteral("QrRead.DAT"));
        t.open();
        return t.recordCount();
    }
};
