// The bands of the tafseer window with every work open: a band scrolled out of the view holds
// its passage unlaid and lays it out when it comes into the view, showing what a band always
// in view would show.
#include "platform/richtext/DBRichView.h"
#include "platform/widgets/Band.h"
#include "platform/widgets/BandContainer.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/FindInRichText.h"
#include "tafseer/TFormTfsseer.h"
#include "tafseer/TafseerRoot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// A passage long enough to scroll within its band, ending in a word of its own.
QString longPassage(int work, int from)
{
    QString text;
    for (int line = 1; line <= 40; ++line)
        text += QStringLiteral("سطر %1 من تفسير العمل %2 للآية %3\n").arg(line).arg(work).arg(from);
    return text + QStringLiteral("خاتمة%1").arg(from);
}

class BandSight : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TafseerRoot shell;
    TFormTfsseer* w = nullptr;

    void SetUp() override
    {
        resetFindPosition();
        for (int n : { 1, 2, 21, 22 })
            shell.work(n, { { 2, 1, 5, longPassage(n, 1) }, { 2, 6, 10, longPassage(n, 6) } });
        shell.start();
        TafseerRoot::go(2, 3);
        w = TafseerRoot::window();
        TafseerRoot::openWindow();
        w->AdvGlowButton2->click(); // every band open, the stack at its top
    }

    // Laid out for the view it stands in, as a paint would find it.
    static bool laidOut(DBRichView* view)
    {
        const QTextLayout* first = view->document()->firstBlock().layout();
        return !view->isLayoutPending() && first && first->lineCount() > 0
            && view->document()->pageSize().width() == view->viewport()->width();
    }
    // Whether the band stands, wholly or in part, within the container's view.
    bool inView(Band* band) const
    {
        const int top = band->mapTo(w->RAScrollMax1->viewport(), QPoint()).y();
        return top < w->RAScrollMax1->viewport()->height() && top + band->height() > 0;
    }
    void scrollTo(int position) { w->RAScrollMax1->verticalScrollBar()->setValue(position); }
    int bottom() const { return w->RAScrollMax1->verticalScrollBar()->maximum(); }
};

} // namespace

TEST_F(BandSight, ABandScrolledIntoViewShowsItsPassageLaidOutAtItsOwnHeight)
{
    Band* first = w->band(1);
    Band* last = w->band(22);
    ASSERT_TRUE(inView(first));
    ASSERT_FALSE(inView(last));
    EXPECT_TRUE(laidOut(w->textView(1)));
    // Out of view: the passage and its header are there, its lines are not.
    EXPECT_TRUE(w->textView(22)->isLayoutPending());
    EXPECT_EQ(w->textView(22)->plainText(), longPassage(22, 1));
    EXPECT_EQ(w->headerLabel(22)->text(), QStringLiteral("سورة البقرة  (الآية من 1-5)"));

    // The bottom of the stack is the whole of the last band, laid out and scrollable.
    scrollTo(bottom());
    EXPECT_TRUE(inView(last));
    EXPECT_EQ(last->height(), last->expandedHeight());
    EXPECT_EQ(last->mapTo(w->RAScrollMax1->viewport(), QPoint()).y() + last->height(),
        w->RAScrollMax1->viewport()->height());
    EXPECT_TRUE(laidOut(w->textView(22)));
    EXPECT_GT(w->textView(22)->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(w->textView(22)->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(inView(first));

    // A new aya for every work: the band in view lays its passage out, the others store theirs.
    TafseerRoot::go(2, 7);
    w->AdvGlowButton6->click();
    EXPECT_EQ(w->textView(22)->plainText(), longPassage(22, 6));
    EXPECT_TRUE(laidOut(w->textView(22)));
    EXPECT_EQ(w->textView(1)->plainText(), longPassage(1, 6));
    EXPECT_TRUE(w->textView(1)->isLayoutPending());
    scrollTo(0);
    EXPECT_TRUE(laidOut(w->textView(1)));
    EXPECT_EQ(w->textView(1)->verticalScrollBar()->value(), 0);
}

TEST_F(BandSight, HiddenAndShownAgainTheBandsInViewAreLaidOutWithTheNewPassage)
{
    w->CloseButton->click();
    TafseerRoot::go(2, 6);
    TafseerRoot::openWindow();
    EXPECT_EQ(w->textView(1)->plainText(), longPassage(1, 6));
    EXPECT_TRUE(laidOut(w->textView(1)));
    EXPECT_TRUE(w->textView(22)->isLayoutPending());
    // A narrower window keeps the band out of view unlaid and fits the one in view anew.
    w->JvNetscapeSplitter6->setSizes({ 330, 435 });
    EXPECT_TRUE(laidOut(w->textView(1)));
    EXPECT_TRUE(w->textView(22)->isLayoutPending());
}

TEST_F(BandSight, TheFindInTheCurrentWorkFindsTextNotYetLaidOutAndShowsItWhenScrolledTo)
{
    w->textView(1)->setFocus(); // work 1 is the current one
    ASSERT_EQ(w->CurrentBand, QStringLiteral("Band1"));
    scrollTo(bottom());
    TafseerRoot::go(2, 6);
    w->AdvGlowButton6->click();
    ASSERT_TRUE(w->textView(1)->isLayoutPending());

    w->AdvOfficeRadioButton2->setChecked(true);
    w->Edit12->setText(QStringLiteral("خاتمة6"));
    w->AdvGlowButton8->click();
    DBRichView* view = w->textView(1);
    EXPECT_EQ(view->selectedText(), QStringLiteral("خاتمة6"));
    EXPECT_EQ(view->selStart(), longPassage(1, 6).indexOf(QStringLiteral("خاتمة6")));

    scrollTo(0);
    EXPECT_TRUE(laidOut(view));
    EXPECT_TRUE(view->viewport()->rect().intersects(view->cursorRect()));
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
}
