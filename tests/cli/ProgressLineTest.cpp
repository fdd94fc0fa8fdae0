// The progress line of long commands: rewritten in place on a terminal, silent elsewhere.
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

TEST(ProgressLineTest, RewritesItselfInPlaceOnATerminalAndIsSilentElsewhere)
{
    QString text;
    {
        QTextStream err(&text);
        ProgressLine line(err, true);
        line.show(QStringLiteral("pages 1, ayas 10 of 286"));
        line.show(QStringLiteral("pages 9, ayas 9 of 9"), true); // shorter: the rest blanked
        line.end();
        line.end();
        err << "after\n";
    }
    EXPECT_EQ(text, QStringLiteral("\rpages 1, ayas 10 of 286\rpages 9, ayas 9 of 9   \nafter\n"));

    text.clear();
    {
        QTextStream err(&text);
        ProgressLine line(err, false);
        line.show(QStringLiteral("pages 1, ayas 1 of 2"), true);
    }
    EXPECT_TRUE(text.isEmpty());
}
