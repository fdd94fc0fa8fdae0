// The books' find: the query as the books' cleaning makes it, from the shared find position.
#include "search/FindInRichText.h"

#include "platform/richtext/RichView.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <gtest/gtest.h>

TEST(FindInBookText, SearchesTheCleanedQueryFromTheSharedPosition)
{
    ScriptedDialogs dialogs;
    RichView view;
    view.setText(QStringLiteral("قال الشاطبي، ثم قال الشَّاطِبي"));
    resetFindPosition();

    // Punctuation and the blanks at the ends fall away; the marks of the text are spanned.
    EXPECT_EQ(FindInBookText(&view, QStringLiteral("  الشاطبي، ")), 4);
    EXPECT_EQ(view.selectedText(), QStringLiteral("الشاطبي"));
    EXPECT_EQ(findPosition(), 5);
    EXPECT_EQ(FindInBookText(&view, QStringLiteral("الشاطبي")), 20);
    EXPECT_EQ(view.selectedText(), QStringLiteral("الشَّاطِبي"));

    // No further match: the question, and Yes starts from the beginning.
    dialogs.queueAnswer(true);
    EXPECT_EQ(FindInBookText(&view, QStringLiteral("الشاطبي")), 4);
    EXPECT_EQ(dialogs.texts(), QStringList { findRestartQuestion() });
    dialogs.queueAnswer(false);
    EXPECT_EQ(FindInBookText(&view, QStringLiteral("غائب")), -1);
    EXPECT_EQ(findPosition(), 5);
}
