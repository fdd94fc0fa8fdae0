#include "platform/richtext/RichView.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QToolTip>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The opening of the Throne verse, with its marks: long enough to wrap in a narrow view.
const QString kAya = QStringLiteral("اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ الْحَيُّ الْقَيُّومُ لَا تَأْخُذُهُ سِنَةٌ وَلَا نَوْمٌ لَهُ مَا فِي "
                                    "السَّمَاوَاتِ وَمَا فِي الْأَرْضِ مَنْ ذَا الَّذِي يَشْفَعُ عِنْدَهُ إِلَّا بِإِذْنِهِ");

// The same words as stored for searching, without marks.
const QString kBareAya = QStringLiteral(
    "الله لا إله إلا هو الحي القيوم لا تأخذه سنة ولا نوم له ما في السماوات وما في الأرض من ذا "
    "الذي يشفع عنده إلا بإذنه");

QFont ayaFont()
{
    QFont font(QStringLiteral("Amiri"));
    font.setPixelSize(27);
    return font;
}

// A view as the browser shows the aya: shown, right to left, in the aya font, narrow enough
// that the aya takes several lines.
class ShownView : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setFont(ayaFont());
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(320, 400);
        view.show();
    }

    // The centre of character `position`'s own box, in viewport coordinates.
    QPoint characterCentre(int position) const
    {
        const QTextBlock block = view.document()->findBlock(position);
        const QTextLayout* layout = block.layout();
        const int inBlock = position - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        const qreal a = line.cursorToX(inBlock, QTextLine::Leading);
        const qreal b = line.cursorToX(inBlock, QTextLine::Trailing);
        const QPointF origin = view.document()->documentLayout()->blockBoundingRect(block).topLeft();
        return QPointF(origin.x() + (a + b) / 2, origin.y() + line.y() + line.height() / 2).toPoint()
            - QPoint(0, view.verticalScrollBar()->value());
    }

    // Whether the position starts a character of its own (a letter, not one of its marks).
    bool startsCharacter(int position) const
    {
        const QTextBlock block = view.document()->findBlock(position);
        return block.layout()->isValidCursorPosition(position - block.position());
    }

    RichView view;
};

} // namespace

TEST_F(ShownView, IsReadOnlyRightToLeftAndBorderless)
{
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(view.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(view.document()->defaultTextOption().textDirection(), Qt::RightToLeft);
}

TEST_F(ShownView, ShownLinesCoverTheWrappedAyaExactlyOnce)
{
    view.setText(kAya);
    const int lines = view.lineCount();
    ASSERT_GE(lines, 3) << "the aya must wrap for this test to mean anything";

    QString joined;
    for (int i = 0; i < lines; ++i) {
        const int start = view.lineStart(i);
        EXPECT_EQ(start, joined.size()) << "line " << i << " starts where the previous one ended";
        const QString text = view.lineText(i);
        EXPECT_FALSE(text.isEmpty());
        for (int p = start; p < start + text.size(); ++p)
            ASSERT_EQ(view.lineOfPosition(p), i) << "position " << p;
        joined += text;
    }
    EXPECT_EQ(joined, kAya);
    EXPECT_EQ(view.plainText(), kAya);
    EXPECT_EQ(view.lineStart(lines), -1);
    EXPECT_EQ(view.lineOfPosition(kAya.size()), lines - 1) << "the end of the text is on the last line";
    EXPECT_EQ(view.lineOfPosition(-1), -1);
    EXPECT_EQ(view.lineOfPosition(kAya.size() + 1), -1);
}

TEST_F(ShownView, HiddenViewMeasuresAsWhenShown)
{
    view.setText(kAya);
    const int shownLines = view.lineCount();

    RichView hidden;
    hidden.setFont(ayaFont());
    hidden.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hidden.resize(view.size());
    hidden.setText(kAya);
    EXPECT_EQ(hidden.lineCount(), shownLines);

    hidden.resize(2000, 400); // resized while still hidden
    EXPECT_EQ(hidden.lineCount(), 1);
}

TEST_F(ShownView, BreaksCountOnePositionAndALastEmptyLineIsNotShown)
{
    struct Case {
        QString text;
        int lines;
        int length;
    };
    const Case cases[] = {
        { QString(), 0, 0 }, { QStringLiteral("أ"), 1, 1 }, { QStringLiteral("أ\nب"), 2, 3 },
        { QStringLiteral("أ\r\nب"), 2, 3 }, // a Windows break is one position
        { QStringLiteral("أ\rب"), 2, 3 },
        { QStringLiteral("أ\nب\n"), 2, 4 }, // the empty line after the last break is not counted
        { QStringLiteral("أ\n\nب"), 3, 4 }, // an empty line between is
    };
    for (const Case& c : cases) {
        view.setText(c.text);
        EXPECT_EQ(view.lineCount(), c.lines) << c.text.toStdString();
        EXPECT_EQ(view.textLength(), c.length) << c.text.toStdString();
    }
    view.setText(QStringLiteral("أب\nجد"));
    EXPECT_EQ(view.lineStart(1), 3);
    EXPECT_EQ(view.lineOfPosition(2), 0) << "the break belongs to the line it ends";
    EXPECT_EQ(view.lineOfPosition(3), 1);
    EXPECT_EQ(view.lineText(1), QStringLiteral("جد"));
}

TEST_F(ShownView, RichTextFieldIsShownWithItsFormattingAndPlainTextAsItIs)
{
    view.setText(QStringLiteral(
        R"({\rtf1\ansi\ansicpg1256{\colortbl;\red255\green0\blue0;}\cf1 \'c7\'e1\'e1\'e5\par})"));
    EXPECT_EQ(view.plainText(), QStringLiteral("الله"));
    QTextCursor c(view.document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));

    const QString notRtf = QStringLiteral(R"({\rtf1 not a field})");
    view.setText(notRtf);
    EXPECT_EQ(view.plainText(), notRtf);
    c = QTextCursor(view.document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().foreground().style(), Qt::NoBrush) << "no colour of the former text remains";
}

TEST_F(ShownView, NearestCharacterIsTheOneWhoseBoxHoldsThePointOnEveryWrappedLine)
{
    view.setText(kAya);
    const int lines = view.lineCount();
    ASSERT_GE(lines, 3);
    int checked = 0;
    for (int i = 0; i < lines; ++i) {
        const int start = view.lineStart(i);
        const int end = start + int(view.lineText(i).size());
        for (int p = start; p < end; ++p) {
            if (!startsCharacter(p))
                continue; // a mark is found at its letter
            EXPECT_EQ(view.positionAt(characterCentre(p)), p) << "line " << i << " position " << p;
            ++checked;
        }
    }
    EXPECT_GT(checked, kAya.size() / 2);

    // A point on a mark's letter answers the letter.
    const int yeh = int(kAya.indexOf(QStringLiteral("يُّ"))); // yeh, damma, shadda
    EXPECT_EQ(view.positionAt(characterCentre(yeh)), yeh);
}

TEST_F(ShownView, CaretPointsMapBackToTheirPositionOrItsNeighbourAlongEachWrappedLine)
{
    view.setText(kBareAya);
    const int lines = view.lineCount();
    ASSERT_GE(lines, 3);
    for (int i = 0; i < lines; ++i) {
        const int start = view.lineStart(i);
        const int end = start + int(view.lineText(i).size());
        int previous = -1;
        for (int p = start; p < end; ++p) {
            QTextCursor c(view.document());
            c.setPosition(p);
            const int hit = view.positionAt(view.cursorRect(c).center());
            EXPECT_LE(std::abs(hit - p), 1) << "line " << i << " position " << p;
            EXPECT_EQ(view.lineOfPosition(hit), i) << "position " << p << " hit another line";
            EXPECT_GE(hit, previous) << "hits go back along the line at " << p;
            previous = hit;
        }
    }
}

TEST_F(ShownView, PointsOutsideTheTextTakeTheNearestCharacter)
{
    view.setText(kAya);
    const int last = view.lineCount() - 1;
    const QRect lastChar = view.cursorRect([&] {
        QTextCursor c(view.document());
        c.setPosition(view.textLength());
        return c;
    }());
    // Right to left, the last line ends on its left; left of that end is its last character.
    const int hit = view.positionAt(QPoint(1, lastChar.center().y()));
    EXPECT_EQ(view.lineOfPosition(hit), last);
    EXPECT_GE(hit, view.textLength() - 2);
    // Below the text is the last line; above it, the first.
    EXPECT_EQ(view.lineOfPosition(view.positionAt(QPoint(100, 390))), last);
    EXPECT_EQ(view.lineOfPosition(view.positionAt(QPoint(100, -50))), 0);

    view.setText(QString());
    EXPECT_EQ(view.positionAt(QPoint(10, 10)), -1);
}

TEST_F(ShownView, SelectionIsStartAndLengthInPositions)
{
    view.setText(QStringLiteral("بسم الله\nالرحمن"));
    view.setSelection(4, 4);
    EXPECT_EQ(view.selStart(), 4);
    EXPECT_EQ(view.selLength(), 4);
    EXPECT_EQ(view.selectedText(), QStringLiteral("الله"));

    view.setSelLength(8);
    EXPECT_EQ(view.selectedText(), QStringLiteral("الله\nالر"))
        << "a break is one position and reads as a newline";

    view.setSelStart(2);
    EXPECT_EQ(view.selStart(), 2);
    EXPECT_EQ(view.selLength(), 0);

    view.setSelection(10, 100);
    EXPECT_EQ(view.selStart(), 10);
    EXPECT_EQ(view.selLength(), view.textLength() - 10) << "a length past the end stops at the end";
    view.setSelection(-5, 2);
    EXPECT_EQ(view.selStart(), 0);

    view.selectAll();
    EXPECT_EQ(view.selectedText(), view.plainText());
}

TEST_F(ShownView, SelectionAttributesChangeExactlyTheSelectedPositionsAndNotTheText)
{
    view.setText(kAya);
    // "الْحَيُّ" with its marks; the range ends between the yeh and its marks, which a move by
    // whole letter clusters would not allow.
    const int start = int(kAya.indexOf(QStringLiteral("الْحَيُّ")));
    ASSERT_GE(start, 0);
    const int end = start + 5; // alef, lam, sukun, hah, fatha
    view.setSelection(start, end - start);
    view.setSelectionColor(QColor(0, 0, 255));
    view.setSelectionBold(true);
    view.setSelectionUnderline(true);
    view.setSelectionBackground(QColor(255, 255, 0));
    EXPECT_EQ(view.plainText(), kAya);

    auto formatAt = [&](int p) {
        QTextCursor c(view.document());
        c.setPosition(p);
        c.setPosition(p + 1, QTextCursor::KeepAnchor);
        return c.charFormat();
    };
    for (int p = start - 1; p <= end; ++p) {
        const bool inside = p >= start && p < end;
        const QTextCharFormat f = formatAt(p);
        EXPECT_EQ(f.foreground().color() == QColor(0, 0, 255), inside) << "position " << p;
        EXPECT_EQ(f.fontWeight() == QFont::Bold, inside) << "position " << p;
        EXPECT_EQ(f.fontUnderline(), inside) << "position " << p;
        EXPECT_EQ(f.background().color() == QColor(255, 255, 0), inside) << "position " << p;
    }

    // A later colour over part of the range replaces the earlier one there only; an invalid
    // colour gives the default back and leaves the other attributes.
    view.setSelection(start, 2);
    view.setSelectionColor(QColor(255, 0, 0));
    EXPECT_EQ(formatAt(start).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(start + 2).foreground().color(), QColor(0, 0, 255));
    view.setSelection(start, end - start);
    view.setSelectionColor(QColor());
    for (int p = start; p < end; ++p) {
        EXPECT_EQ(formatAt(p).foreground().style(), Qt::NoBrush) << "position " << p;
        EXPECT_EQ(formatAt(p).fontWeight(), QFont::Bold) << "position " << p;
    }
    EXPECT_EQ(view.plainText(), kAya);
}

TEST_F(ShownView, FindSearchesTheShownTextFromAPosition)
{
    view.setText(kAya);
    const int first = int(kAya.indexOf(QStringLiteral("إِلَّا")));
    const int second = int(kAya.indexOf(QStringLiteral("إِلَّا"), first + 1));
    ASSERT_GT(second, first);

    // "الا " also rules out the start of "الأرض".
    EXPECT_EQ(view.find(QStringLiteral("الا "), 0), first)
        << "marks are skipped, bare alef matches hamza below";
    EXPECT_EQ(view.find(QStringLiteral("الا "), first + 1), second);
    EXPECT_EQ(view.find(QStringLiteral("الا "), second + 1), -1);
    EXPECT_EQ(view.find(QStringLiteral("الا "), first + 1, {}, second - first), -1)
        << "a match must lie inside the given range";
    EXPECT_EQ(view.find(QStringLiteral("الا "), first + 1, {}, second - first + 8), second);
    EXPECT_EQ(view.find(QStringLiteral("الا "), 0, RichView::FindMatchAlefHamza), -1);
    EXPECT_EQ(view.find(QStringLiteral("إلا"), 0, RichView::FindMatchAlefHamza), first);
    EXPECT_EQ(view.find(QStringLiteral("إلا"), 0, RichView::FindMatchDiacritics), -1);
    EXPECT_EQ(view.find(QStringLiteral("غفور"), 0), -1);

    // Without the select option the selection stays; with it the match is selected with the
    // marks of its last letter.
    view.setSelection(0, 0);
    view.find(QStringLiteral("القيوم"), 0);
    EXPECT_EQ(view.selLength(), 0);
    const int at = view.find(QStringLiteral("القيوم"), 0, RichView::FindSelect);
    EXPECT_EQ(at, kAya.indexOf(QStringLiteral("الْقَيُّومُ")));
    EXPECT_EQ(view.selStart(), at);
    EXPECT_EQ(view.selectedText(), QStringLiteral("الْقَيُّومُ"));
}

TEST_F(ShownView, FindScrollsTheSelectedMatchIntoView)
{
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("سطر رقم %1\n").arg(i);
    text += QStringLiteral("الكلمة الأخيرة");
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.setText(text);
    ASSERT_EQ(view.verticalScrollBar()->value(), 0);
    const int at = view.find(QStringLiteral("الاخيرة"), 0, RichView::FindSelect);
    ASSERT_GT(at, 0);
    QTextCursor c(view.document());
    c.setPosition(at);
    EXPECT_TRUE(view.viewport()->rect().intersects(view.cursorRect(c)));
}

TEST_F(ShownView, CursorShapeAndHintCanBeSetAndAShowingHintWithdrawn)
{
    view.setCursorShape(Qt::PointingHandCursor);
    EXPECT_EQ(view.cursorShape(), Qt::PointingHandCursor);
    view.setCursorShape(Qt::ArrowCursor);
    EXPECT_EQ(view.cursorShape(), Qt::ArrowCursor);

    view.setHint(QStringLiteral("شرح الكلمة"));
    EXPECT_EQ(view.hint(), QStringLiteral("شرح الكلمة"));
    QToolTip::showText(view.mapToGlobal(QPoint(10, 10)), view.hint(), &view);
    ASSERT_TRUE(QToolTip::isVisible());
    view.cancelHint();
    // Qt lets a withdrawn tip fade out on a short timer.
    QDeadlineTimer deadline(5000);
    while (QToolTip::isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(RichViewTextWidth, GrowsWithTheTextAndTheFont)
{
    const QFont font = ayaFont();
    QFont larger = font;
    larger.setPixelSize(40);
    const int one = RichView::textWidth(kBareAya, font);
    EXPECT_EQ(RichView::textWidth(QString(), font), 0);
    EXPECT_GT(one, 0);
    EXPECT_GT(RichView::textWidth(kBareAya + u' ' + kBareAya, font), one);
    EXPECT_GT(RichView::textWidth(kBareAya, larger), one);
}

namespace {

// Forty short lines and a last word: taller than the view, so it scrolls.
QString tallText()
{
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("سطر رقم %1 من النص\n").arg(i);
    return text + QStringLiteral("الكلمة الأخيرة");
}

// What a reader could see of a view's layout once every lazy step has run.
QString laidOutState(RichView& view)
{
    QDeadlineTimer deadline(5000);
    while (view.document()->lastBlock().layout()->lineCount() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    QStringList state;
    state << QStringLiteral("page %1").arg(view.document()->pageSize().width());
    const QTextCursor caret = view.textCursor();
    state << QStringLiteral("caret %1+%2 at %3,%4")
                 .arg(caret.selectionStart())
                 .arg(caret.selectionEnd() - caret.selectionStart())
                 .arg(view.cursorRect().x())
                 .arg(view.cursorRect().y());
    state << QStringLiteral("scroll %1 of %2")
                 .arg(view.verticalScrollBar()->value())
                 .arg(view.verticalScrollBar()->maximum());
    for (int line = 0; line < view.lineCount(); ++line)
        state << QStringLiteral("%1@%2").arg(view.lineStart(line)).arg(view.lineText(line));
    return state.join(u'|');
}

} // namespace

TEST(HeldLayout, AHeldViewStoresItsTextAndOnceReleasedIsLaidOutAsOneNeverHeld)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\fs40 كبير \\fs20 صغير\\par ") + tallText() + u'}';
    struct Case {
        const char* name;
        std::function<void(RichView&)> change; // what happens to both views, one of them held
    };
    const Case cases[] = {
        { "plain text", [](RichView& v) { v.setText(tallText()); } },
        { "rich text", [&](RichView& v) { v.setText(rtf); } },
        { "zoomed after",
            [&](RichView& v) {
                v.setText(rtf);
                v.setZoom(1.5);
            } },
        { "another font",
            [](RichView& v) {
                v.setText(tallText());
                v.setFont(QFont(QStringLiteral("Amiri"), 30));
            } },
        { "narrower",
            [](RichView& v) {
                v.setText(tallText());
                v.resize(200, 300);
            } },
        { "found near the end",
            [](RichView& v) {
                v.setText(tallText());
                v.find(QStringLiteral("الاخيرة"), 0, RichView::FindSelect);
            } },
        { "two texts",
            [](RichView& v) {
                v.setText(kAya);
                v.setText(tallText());
            } },
    };
    for (const Case& c : cases) {
        // Each in a window of its own; the held one stands outside its window, as a band
        // scrolled away, where nothing paints it.
        QWidget shownWindow, heldWindow, oneGoWindow;
        auto* shown = new RichView(&shownWindow);
        auto* held = new RichView(&heldWindow);
        auto* oneGo = new RichView(&oneGoWindow); // never held: lays each text out in one go
        held->setLayoutHeld(false); // a view whose layout may be held, in sight for now
        oneGo->setLayoutHeld(false);
        held->move(0, 400);
        for (QWidget* w : { &shownWindow, &heldWindow, &oneGoWindow }) {
            w->resize(320, 300);
            w->show();
        }
        for (RichView* v : { shown, held, oneGo }) {
            v->setFont(ayaFont());
            v->resize(320, 300);
            // Laid out in part when it leaves the sight: the rest of the old layout must not
            // go on over the new text.
            v->setText(QString(tallText() + u'\n').repeated(30));
        }
        held->setLayoutHeld(true);
        c.change(*shown);
        c.change(*held);
        c.change(*oneGo);
        EXPECT_FALSE(oneGo->isLayoutPending()) << c.name;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(held->isLayoutPending()) << c.name;
        EXPECT_EQ(held->plainText(), shown->plainText()) << c.name;
        EXPECT_EQ(held->selectedText(), shown->selectedText()) << c.name;
        EXPECT_EQ(held->document()->firstBlock().layout()->lineCount(), 0) << c.name;
        held->setLayoutHeld(false);
        EXPECT_FALSE(held->isLayoutPending()) << c.name;
        const std::string expected = laidOutState(*shown).toStdString();
        EXPECT_EQ(laidOutState(*held).toStdString(), expected) << c.name;
        EXPECT_EQ(laidOutState(*oneGo).toStdString(), expected) << c.name;
    }
}
