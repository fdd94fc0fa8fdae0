// Shared entry point of every test program: widget tests need a QApplication, and the
// test discovery runs the programs without the test environment, so the platform is
// chosen here when the caller left it unset.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("TOVANEL_AUDIO"))
        setenv("TOVANEL_AUDIO", "null", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
