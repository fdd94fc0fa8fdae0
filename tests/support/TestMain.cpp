// Shared entry point of every test program: widget tests need a QApplication, and the
// test discovery runs the programs without the test environment, so the platform is
// chosen here when the caller left it unset.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("TOVANEL_AUDIO"))
        setenv("TOVANEL_AUDIO", "null", 1);
    // ctest runs test programs side by side: each gets settings and per-user data folders of its
    // own, so a stored position written by one never reaches another.
    QTemporaryDir home;
    const QByteArray base = home.path().toLocal8Bit();
    setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (base + "/cache").constData(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
