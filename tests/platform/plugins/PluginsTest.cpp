// The plugins of sound, the network, printers and the audio codecs: found in the program's
// library folder, and a missing or foreign library is a message, never a crash.

#include "platform/plugins/Plugins.h"
#include "downloads/Downloader.h"
#include "downloads/NetworkPlugin.h"
#include "platform/media/CodecsPlugin.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/QtAudioOutput.h"
#include "platform/media/SoundPlugin.h"
#include "platform/media/TimeStretch.h"
#include "platform/report/PrintPlugin.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Looks for the plugins in a folder of the test's own while it lives.
struct PluginFolder {
    QTemporaryDir dir;
    PluginFolder() { Plugins::setFolderOverride(dir.path()); }
    ~PluginFolder() { Plugins::setFolderOverride({}); }
    QString path(const char* name) const
    {
        return dir.filePath(QStringLiteral("libtovanel-%1.so").arg(name));
    }
};

} // namespace

TEST(Plugins, EachLoadsFromTheProgramsLibraryFolder)
{
    QString why;
    const SoundPlugin* sound = Plugins::load<SoundPlugin>(&why);
    ASSERT_NE(sound, nullptr) << why.toStdString();
    EXPECT_NE(sound->openDefaultDevice, nullptr);
    const NetworkPlugin* network = Plugins::load<NetworkPlugin>(&why);
    ASSERT_NE(network, nullptr) << why.toStdString();
    EXPECT_NE(network->newClient, nullptr);
    const PrintPlugin* print = Plugins::load<PrintPlugin>(&why);
    ASSERT_NE(print, nullptr) << why.toStdString();
    EXPECT_NE(print->printWithDialog, nullptr);
    const CodecsPlugin* codecs = Plugins::load<CodecsPlugin>(&why);
    ASSERT_NE(codecs, nullptr) << why.toStdString();
    EXPECT_NE(codecs->read, nullptr);
    EXPECT_NE(codecs->newStretcher, nullptr);
    EXPECT_TRUE(why.isEmpty());
    EXPECT_EQ(Plugins::load<PrintPlugin>(), print) << "loaded once";
}

TEST(Plugins, AMissingForeignOrBrokenLibraryIsAMessageNamingIt)
{
    const QString printLibrary = Plugins::libraryPath(PrintPlugin::name);
    PluginFolder folder;
    // The print plugin under the sound plugin's name, and a file that is no library at all.
    ASSERT_TRUE(QFile::copy(printLibrary, folder.path("sound")));
    QFile junk(folder.path("network"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly) && junk.write("not a library\n") > 0);
    junk.close();
    struct Case {
        const void* table;
        const char* name;
        const char* says;
    };
    QString missing, foreign, broken;
    const Case cases[] = {
        { Plugins::load<PrintPlugin>(&missing), "print", "is missing" },
        { Plugins::load<SoundPlugin>(&foreign), "sound", "is not the sound plugin" },
        { Plugins::load<NetworkPlugin>(&broken), "network", "does not load" },
    };
    const QString* whys[] = { &missing, &foreign, &broken };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cases[i].table, nullptr) << cases[i].name;
        EXPECT_TRUE(whys[i]->contains(folder.path(cases[i].name))) << whys[i]->toStdString();
        EXPECT_TRUE(whys[i]->contains(QLatin1String(cases[i].says))) << whys[i]->toStdString();
    }
}

// Without its plugin the sound output plays on the silent clock, as on a machine without sound:
// the play takes its time and ends.
TEST(Plugins, WithoutTheSoundPluginAPlayRunsOnTheSilentClock)
{
    PluginFolder folder;
    QtAudioOutput output;
    EXPECT_EQ(output.name(), QStringLiteral("qt")) << "nothing is looked up before the first play";
    QByteArray pcm(4410 * 4, '\0'); // 100 ms of 44.1 kHz stereo
    QBuffer source(&pcm);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QSignalSpy ended(&output, &AudioOutput::allPlayed);
    ASSERT_TRUE(output.start(PcmFormat(44100, 2), &source, 4410));
    EXPECT_EQ(output.name(), QStringLiteral("null"));
    EXPECT_FALSE(output.openDevice());
    EXPECT_TRUE(ended.wait(5000));
    EXPECT_EQ(output.framesPlayed(), 4410);
}

TEST(Plugins, WithoutTheNetworkPluginAFetchStopsAndSaysWhy)
{
    PluginFolder folder;
    QTemporaryDir target;
    Downloader downloader;
    QSignalSpy stopped(&downloader, &Downloader::stopped);
    QSignalSpy finished(&downloader, &Downloader::finished);
    downloader.start({ DownloadItem { QUrl(QStringLiteral("http://127.0.0.1:9/001001.mp3")),
        target.filePath(QStringLiteral("001001.mp3")), {}, true } });
    ASSERT_EQ(stopped.size(), 1);
    EXPECT_TRUE(stopped[0][0].toString().contains(folder.path("network")))
        << stopped[0][0].toString().toStdString();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_FALSE(downloader.isRunning());
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

// Without the codecs plugin an MP3 is not opened, saying which library is missing, and a
// recitation asked to play faster plays at its recorded speed, frame for frame.
TEST(Plugins, WithoutTheCodecsPluginAnMp3SaysWhyAndAStretchPassesThrough)
{
    PluginFolder folder;
    Mp3Decoder decoder;
    EXPECT_FALSE(decoder.open(QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/tones.mp3")));
    EXPECT_FALSE(decoder.isOpen());
    EXPECT_TRUE(decoder.errorString().contains(folder.path("codecs"))) << decoder.errorString().toStdString();

    QByteArray pcm;
    for (qint16 i = 0; i < 3000; ++i)
        pcm.append(reinterpret_cast<const char*>(&i), sizeof i)
            .append(reinterpret_cast<const char*>(&i), sizeof i);
    QBuffer source(&pcm);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    TimeStretch stretch(&source, 44100, 2, 1.5);
    EXPECT_EQ(stretch.readAll(), pcm);
    EXPECT_TRUE(stretch.atEnd());
    EXPECT_EQ(stretch.framesOut(), 3000);
}
