// The aya view of the browser: sizing to its lines, colouring of the marked words and the
// hover that finds the link under the mouse.
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "support/ShellRoot.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// A long aya that wraps over two lines at 771 pixels, and one that needs more than three.
const QString twoLines = QStringLiteral(
    "وإذ قال ربك للملائكة إني جاعل في الأرض خليفة قالوا أتجعل فيها من يفسد فيها ويسفك الدماء");
QString manyLines() { return (twoLines + u' ').repeated(4).trimmed(); }

class AyaView : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ShellRoot shell;
    RichView* view() const { return FrmBrowser->rtfAyatBrowser; }

    // Opens the links, as the browser's first activation does.
    void activate() { FrmBrowser->FormActivate(); }

    void link(int id, const QVariant& start, const QVariant& length, const QVariant& type,
        const QString& explains)
    {
        shell.add(QStringLiteral("Links.DAT"),
            { { "id", id }, { "LStart", start }, { "LLength", length }, { "Type", type },
                { "Explains", explains } });
    }

    QColor colourAt(int position) const
    {
        QTextCursor c(view()->document());
        c.setPosition(position + 1);
        return c.charFormat().foreground().color();
    }

    QPoint pointOf(int position) const
    {
        QTextCursor c(view()->document());
        c.setPosition(position);
        QRect left = view()->cursorRect(c);
        c.setPosition(position + 1);
        QRect right = view()->cursorRect(c);
        return QPoint((left.center().x() + right.center().x()) / 2, left.center().y());
    }

    void hover(int position)
    {
        QMouseEvent move(QEvent::MouseMove, pointOf(position),
            view()->viewport()->mapToGlobal(pointOf(position)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &move);
    }
};

TEST(AyaViewWidth, OneLineAyaIsCentredByItsWidth)
{
    const std::pair<int, int> cases[] = { { 371, 581 }, { 370, 581 }, { 771, 781 }, { 0, 396 } };
    for (const auto& [text, width] : cases)
        EXPECT_EQ(TFrmBrowser::oneLineWidth(text), width) << text;
}

TEST(AyaViewBox, DrawnBoxesForCompactLinesWholeLinesInTheRoomForTallOnes)
{
    const TFrmBrowser::AyaLines drawn { 40, 2, 2 };
    const TFrmBrowser::AyaLines tall { 54, 2, 11 };
    const struct {
        int lines;
        TFrmBrowser::AyaLines face;
        bool asDrawn;
        int top, height, shown;
    } cases[] = {
        // The boxes the screens were drawn with: 46, 92, 125 at 107, 87, 67.
        { 1, drawn, true, 107, 46, 1 },
        { 2, drawn, true, 87, 92, 2 },
        { 3, drawn, true, 67, 125, 3 },
        { 9, drawn, true, 67, 125, 3 },
        { 0, drawn, true, 50, 0, 0 }, // empty: the top stays
        // Taller lines: whole lines around the same middle, as many as the room holds.
        { 1, tall, false, 97, 67, 1 },
        { 2, tall, false, 70, 121, 2 },
        { 3, tall, false, 70, 121, 2 },
        { 9, tall, false, 70, 121, 2 },
        { 0, tall, false, 50, 0, 0 },
        // Lines taller than the room: one, cut to the room.
        { 3, { 140, 2, 2 }, false, 62, 135, 1 },
    };
    for (const auto& c : cases) {
        const TFrmBrowser::AyaBox box = TFrmBrowser::ayaBox(c.lines, c.face, c.asDrawn, 50);
        EXPECT_EQ(box.top, c.top) << c.lines << " lines of " << c.face.pitch;
        EXPECT_EQ(box.height, c.height) << c.lines << " lines of " << c.face.pitch;
        EXPECT_EQ(box.shown, c.shown) << c.lines << " lines of " << c.face.pitch;
    }
}

TEST_F(AyaView, SizedByItsLineCount)
{
    shell.setAyaText(4, QStringLiteral(" \r\n قصيرة \r\n"));
    shell.setAyaText(5, twoLines);
    shell.setAyaText(6, manyLines());
    shell.setAyaText(7, QStringLiteral("  "));
    shell.start();
    const TFrmBrowser::AyaLines face = TFrmBrowser::ayaLines(TFrmBrowser::ayaFont());
    const bool asDrawn = face.pitch <= TFrmBrowser::ayaLineHeight;
    auto expectBox = [&](int lines) {
        const TFrmBrowser::AyaBox box = TFrmBrowser::ayaBox(lines, face, asDrawn, 0);
        EXPECT_EQ(view()->y(), box.top) << lines;
        EXPECT_EQ(view()->height(), box.height) << lines;
    };

    ShellRoot::go(2, 1);
    EXPECT_EQ(view()->plainText(), QStringLiteral("قصيرة"));
    EXPECT_EQ(view()->lineCount(), 1);
    expectBox(1);
    EXPECT_EQ(view()->width(),
        TFrmBrowser::oneLineWidth(RichView::textWidth(QStringLiteral("قصيرة"), TFrmBrowser::ayaFont())));

    ShellRoot::go(2, 2);
    EXPECT_EQ(view()->lineCount(), 2);
    EXPECT_EQ(view()->width(), 771);
    expectBox(2);

    ShellRoot::go(2, 3);
    EXPECT_EQ(view()->width(), 771);
    if (asDrawn) {
        EXPECT_GT(view()->lineCount(), 3);
        expectBox(view()->lineCount());
    } else {
        // Longer than the room holds in a tall face: set smaller, as long as that shows it
        // whole; else at the chosen size, scrolled.
        const QFont used = view()->document()->defaultFont();
        const TFrmBrowser::AyaBox box = TFrmBrowser::ayaBox(view()->lineCount(), TFrmBrowser::ayaLines(used),
            false, 0);
        EXPECT_EQ(view()->y(), box.top);
        EXPECT_EQ(view()->height(), box.height);
        if (box.shown == view()->lineCount())
            EXPECT_LT(used.pixelSize(), TFrmBrowser::ayaFont().pixelSize());
        else
            EXPECT_EQ(used.pixelSize(), TFrmBrowser::ayaFont().pixelSize());
    }

    // An empty aya: height 0, the top as it was.
    const int top = view()->y();
    ShellRoot::go(2, 4);
    EXPECT_EQ(view()->height(), 0);
    EXPECT_EQ(view()->y(), top);
    EXPECT_EQ(view()->selStart(), 0);
}

TEST_F(AyaView, EveryShownLineStandsWholeAndALongerAyaScrolls)
{
    const QString threeLines = twoLines + u' ' + twoLines;
    shell.setAyaText(4, QStringLiteral("قصيرة"));
    shell.setAyaText(5, twoLines);
    shell.setAyaText(6, threeLines);
    // Too long to be shown whole at any size the view sets it in: it scrolls.
    shell.setAyaText(7, (twoLines + u' ').repeated(12).trimmed());
    shell.start();
    // Shown, so that the view's new sizes reach its scroll bar at once.
    FrmBrowser->show();
    const TFrmBrowser::AyaLines face = TFrmBrowser::ayaLines(TFrmBrowser::ayaFont());

    for (int aya = 1; aya <= 4; ++aya) {
        SCOPED_TRACE(aya);
        ShellRoot::go(2, aya);
        const int lines = view()->lineCount();
        // Three lines may be set smaller into two.
        if (aya < 3) {
            ASSERT_EQ(lines, aya);
        }
        // Between the header and the rule over the buttons.
        EXPECT_GE(view()->y(), 62);
        EXPECT_LE(view()->y() + view()->height(), 197);
        // The lines in sight stand whole: each line's box, its descent included, inside the
        // view; the next line's box starts below the view's lower edge.
        const QTextBlock block = view()->document()->begin();
        const qreal blockTop = view()->document()->documentLayout()->blockBoundingRect(block).top();
        int whole = 0;
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const qreal top = blockTop + line.y();
            const qreal bottom = top + line.ascent() + line.descent();
            if (bottom <= view()->viewport()->height() + 0.5) {
                ++whole;
            } else {
                EXPECT_GT(top, view()->viewport()->height()) << "line " << i << " cut";
            }
        }
        EXPECT_GE(whole, qMin(lines, 2));
        // Beyond what the view holds, the reader scrolls to the aya's end.
        const bool scrolls = whole < lines;
        EXPECT_EQ(view()->verticalScrollBar()->isVisible(), scrolls);
        EXPECT_EQ(view()->verticalScrollBar()->maximum() > 0, scrolls);
        if (face.pitch <= TFrmBrowser::ayaLineHeight) {
            EXPECT_EQ(whole, qMin(lines, 3));
        } else {
            // Whole when a smaller size holds it; the very long one scrolls.
            EXPECT_EQ(scrolls, aya == 4);
        }
    }
    FrmBrowser->hide();
}

TEST_F(AyaView, ColoursByClassLaterLinksWinAndHoverTakesTheFirst)
{
    // " كلمة اولى ثانية ثالثة رابعة " shows as "كلمة اولى ثانية ثالثة رابعة".
    link(4, 0, 4, 2, QStringLiteral("شرح الأولى"));
    link(4, 5, 4, 1, QStringLiteral("الزرقاء"));
    link(4, 5, 4, 2, QStringLiteral("الحمراء")); // same range: red wins, hint stays blue's
    link(4, 10, 5, 4, QStringLiteral("نوع رابع")); // no colour, still a hint
    link(4, QVariant(), 6, 3, QStringLiteral("بلا بداية")); // keeps the previous start
    shell.start();
    activate();
    ShellRoot::go(2, 1);

    EXPECT_EQ(colourAt(0), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(3), QColor(255, 0, 0));
    // The link without a start coloured from the previous start (10) over six characters.
    EXPECT_EQ(colourAt(5), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(12), QColor(190, 73, 235));
    EXPECT_EQ(colourAt(15), QColor(190, 73, 235));
    EXPECT_NE(colourAt(16), QColor(190, 73, 235));
    EXPECT_EQ(view()->selLength(), 0);
    EXPECT_EQ(view()->selStart(), 0);
    EXPECT_EQ(FrmBrowser->linkStarts(), (QStringList { "0", "5", "5", "10", "" }));

    const struct {
        int position;
        QString hint;
    } cases[] = {
        { 0, QStringLiteral("شرح الأولى") }, { 3, QStringLiteral("شرح الأولى") },
        { 4, QString() }, // the blank after the word
        { 6, QStringLiteral("الزرقاء") }, { 11, QStringLiteral("نوع رابع") },
        { 17, QString() }, // covered only by the link without a start
    };
    for (const auto& c : cases) {
        hover(c.position);
        EXPECT_EQ(FrmBrowser->currentExplanation(), c.hint) << c.position;
        EXPECT_EQ(view()->hint(), c.hint) << c.position;
        EXPECT_EQ(view()->cursorShape(), c.hint.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor)
            << c.position;
    }
    // The word under the mouse is remembered for the withdrawal of the hint.
    hover(6);
    EXPECT_EQ(FrmBrowser->Label1->text().trimmed(), QStringLiteral("اولى"));
}

TEST_F(AyaView, AyaWithoutLinksHasNoColourOrHint)
{
    link(5, 0, 4, 1, QStringLiteral("للآية الأخرى"));
    shell.start();
    activate();
    ShellRoot::go(2, 2);
    ShellRoot::go(2, 1);
    EXPECT_TRUE(FrmBrowser->linkStarts().isEmpty());
    EXPECT_NE(colourAt(1), QColor(0, 0, 255));
    hover(1);
    EXPECT_TRUE(FrmBrowser->currentExplanation().isEmpty());
    EXPECT_EQ(view()->cursorShape(), Qt::ArrowCursor);
}

TEST_F(AyaView, LinksColourOnlyOnceTheBrowserHasOpenedThem)
{
    link(4, 0, 4, 1, QStringLiteral("شرح"));
    shell.start();
    ShellRoot::go(2, 1);
    EXPECT_NE(colourAt(1), QColor(0, 0, 255));
    activate(); // opens the links and handles the current aya again
    EXPECT_EQ(colourAt(1), QColor(0, 0, 255));
}

TEST_F(AyaView, HoverOnAWrappedLinePicksTheCharacterUnderTheMouse)
{
    shell.setAyaText(4, twoLines);
    const int word = int(twoLines.indexOf(QStringLiteral("ويسفك")));
    link(4, word, 5, 2, QStringLiteral("من الإفساد"));
    shell.start();
    FrmBrowser->show();
    activate();
    ShellRoot::go(2, 1);
    ASSERT_EQ(view()->lineCount(), 2);
    ASSERT_EQ(view()->lineOfPosition(word), 1);

    for (int p = word; p < word + 5; ++p) {
        hover(p);
        EXPECT_EQ(FrmBrowser->currentExplanation(), QStringLiteral("من الإفساد")) << p;
    }
    hover(word + 6);
    EXPECT_TRUE(FrmBrowser->currentExplanation().isEmpty());
    hover(word - 2);
    EXPECT_TRUE(FrmBrowser->currentExplanation().isEmpty());
    FrmBrowser->hide();
}

TEST_F(AyaView, PressClosesTheSuraListAndKeepsTheAya)
{
    shell.start();
    FrmBrowser->show();
    ShellRoot::go(2, 3);
    FrmBrowser->AdvGlassButton7Click();
    ASSERT_TRUE(FrmBrowser->JvgListBox1->isVisible());
    EXPECT_EQ(FrmBrowser->JvgListBox1->currentRow(), 1);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &press);
    EXPECT_FALSE(FrmBrowser->JvgListBox1->isVisible());
    EXPECT_EQ(AllData->CurrentAyaNum, 3);
    FrmBrowser->hide();
}

} // namespace
