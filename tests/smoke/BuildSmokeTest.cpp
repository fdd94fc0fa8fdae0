#include <QApplication>
#include <gtest/gtest.h>

// The test programs run offscreen with a real application object.
TEST(Build, RunsWithAnApplicationObject)
{
    ASSERT_NE(qApp, nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
