/*
 * Checks hasContent on plain and RTF strings, where blank text and RTF that holds only formatting
 * count as nothing to show.
 */
#include "store/ContentTest.h"

#include <gtest/gtest.h>

TEST(ContentTest, DecidesWhetherAFieldHasSomethingToShow)
{
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        { "", false }, { " \r\n\t  \n", false }, { " نص ", true },
        { "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0 Arial;}}\\pard\\b\\par}", false }, // formatting only
        { "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0 Arial;}}\\pard\\'c7\\par}", true }, // one letter
        { "\\rtf1 without the backslash after it counts as plain", true },
        { "{\\rtf1\\ansi \\u1575?}", false }, // letters only as \u escapes: no "\'" in the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasContent(QString::fromUtf8(c.text)), c.expected) << c.text;
}
