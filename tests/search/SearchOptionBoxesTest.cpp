/*
 * Checks the two search option boxes: off at first, copied into the search options by applyTo(),
 * and kept in the settings for the next window. The first window is destroyed before the second is
 * built, so the choices can only come through the settings.
 */
#include "search/SearchOptionBoxes.h"
#include "platform/widgets/FlatCheckBox.h"
#include "search/QuranSearchOptions.h"

#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

TEST(SearchOptionBoxes, OffAtFirstRememberedAndParticlesOnlyForWholeWordsWithoutMarks)
{
    // Choices left by an earlier run would hide the defaults tested here.
    QSettings().remove(QStringLiteral("search"));
    {
        QWidget window;
        SearchOptionBoxes boxes(&window, QRect(0, 0, 300, 30));
        EXPECT_EQ(window.findChild<FlatCheckBox*>(QStringLiteral("searchFold")), boxes.searchFold);
        EXPECT_EQ(window.findChild<FlatCheckBox*>(QStringLiteral("searchPrefixes")), boxes.searchPrefixes);
        EXPECT_FALSE(boxes.searchFold->isChecked());
        EXPECT_FALSE(boxes.searchPrefixes->isChecked());
        EXPECT_TRUE(boxes.searchPrefixes->toolTip().contains(QStringLiteral("ولد")));
        boxes.searchFold->setChecked(true);
        boxes.searchPrefixes->setChecked(true);
        QuranSearchOptions o;
        boxes.applyTo(o);
        EXPECT_TRUE(o.fold);
        EXPECT_TRUE(o.prefixes);

        struct Case {
            bool exactWord, withMarks, enabled;
        };
        for (const Case c :
            { Case { true, false, true }, Case { true, true, false }, Case { false, false, false } }) {
            boxes.followMode(c.exactWord, c.withMarks);
            EXPECT_EQ(boxes.searchPrefixes->isEnabled(), c.enabled);
            // The same o is used again, so applyTo() must write false as well: prefixes is still
            // true from the first case when the second one runs.
            boxes.applyTo(o);
            EXPECT_EQ(o.prefixes, c.enabled);
        }
    }
    // The next window starts with the choices of the last.
    QWidget again;
    SearchOptionBoxes remembered(&again, QRect(0, 0, 300, 30));
    EXPECT_TRUE(remembered.searchFold->isChecked());
    // The box was disabled when the first window closed, yet its tick is remembered: disabling
    // does not clear the choice.
    EXPECT_TRUE(remembered.searchPrefixes->isChecked());
    QSettings().remove(QStringLiteral("search"));
}
