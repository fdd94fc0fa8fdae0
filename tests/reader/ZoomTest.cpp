// The size of the texts: the keys and Ctrl+wheel, the bounds, whole lines in the aya view at
// every step, sizes the text gives itself, and a size kept per window over a restart.
#include "reader/ReaderRoot.h"

#include "books/TBooksForm.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "reader/Shortcuts.h"
#include "reader/TextZoom.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

const QString longAya = QStringLiteral(
    " اللَّهُ لَا إِلَٰهَ إِلَّا هُوَ الْحَيُّ الْقَيُّومُ لَا تَأْخُذُهُ سِنَةٌ وَلَا نَوْمٌ لَهُ مَا فِي السَّمَاوَاتِ وَمَا فِي "
    "الْأَرْضِ مَنْ ذَا الَّذِي يَشْفَعُ عِنْدَهُ إِلَّا بِإِذْنِهِ يَعْلَمُ مَا بَيْنَ أَيْدِيهِمْ وَمَا خَلْفَهُمْ ");

class Zoom : public ::testing::Test {
protected:
    ReaderRoot r;
    void SetUp() override
    {
        QSettings().remove(QStringLiteral("Zoom"));
        r.shell.setAyaText(ShellRoot::idOf(2, 2), longAya);
        r.shell.add(QStringLiteral("InfoLink.DAT"),
            { { "id", ShellRoot::idOf(2, 2) },
                { "Fawaed_",
                    QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 فائدة بحجمها\\par}") } });
        r.start();
    }
    void TearDown() override { QSettings().remove(QStringLiteral("Zoom")); }

    static double browserZoom() { return TextZoom::of(FrmBrowser)->factor(); }

    // Every line of the aya view that the view shows is whole: none is cut at its bottom edge.
    static void expectWholeLines(double zoom)
    {
        RichView* view = FrmBrowser->rtfAyatBrowser;
        const int shown = view->viewport()->height() + view->verticalScrollBar()->value();
        // Lines a whole number of pixels apart: the zoomed face's own line spacing.
        const TFrmBrowser::AyaLines face = TFrmBrowser::ayaLines(view->zoomedFont(TFrmBrowser::ayaFont()));
        const int lineHeight = zoom == 1.0 && face.pitch <= TFrmBrowser::ayaLineHeight
            ? TFrmBrowser::ayaLineHeight
            : face.pitch;
        int whole = 0;
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            const QRectF box = view->document()->documentLayout()->blockBoundingRect(block);
            QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const qreal top = box.top() + line.y();
                // A line is drawn once its box is in sight: then its box is in sight whole.
                const qreal bottom = top + line.ascent() + line.descent();
                if (top < shown) {
                    // Text so large that one line's ink is taller than the view keeps at least
                    // its marks above; any smaller line is seen whole, its deepest marks too.
                    if (line.ascent() + line.descent() <= view->viewport()->height()) {
                        EXPECT_LE(bottom, shown + 1) << "a line cut at zoom " << zoom;
                    }
                    EXPECT_GE(top, view->verticalScrollBar()->value()) << zoom;
                    ++whole;
                }
            }
        }
        EXPECT_GE(whole, 1) << "no whole line at zoom " << zoom;
        // The fixed line height follows the text.
        EXPECT_EQ(view->document()->begin().blockFormat().lineHeight(), double(lineHeight)) << zoom;
    }
};

TEST_F(Zoom, KeysStepWithinTheBoundsAndTheAyaKeepsWholeLines)
{
    ShellRoot::go(2, 2);
    const QKeySequence in = Shortcuts::keysOf(u"zoomIn").first();
    const QKeySequence out = Shortcuts::keysOf(u"zoomOut").first();
    RichView* aya = FrmBrowser->rtfAyatBrowser;
    const int usual = aya->document()->defaultFont().pixelSize();
    expectWholeLines(1.0);
    double last = 1.0;
    for (int i = 0; i < 14; ++i) {
        ReaderRoot::press(FrmBrowser, in);
        EXPECT_GE(browserZoom(), last);
        last = browserZoom();
        expectWholeLines(last);
    }
    EXPECT_EQ(browserZoom(), TextZoom::maximum);
    EXPECT_EQ(aya->document()->defaultFont().pixelSize(), std::lround(usual * TextZoom::maximum));
    for (int i = 0; i < 20; ++i) {
        ReaderRoot::press(FrmBrowser, out);
        expectWholeLines(browserZoom());
    }
    EXPECT_EQ(browserZoom(), TextZoom::minimum);
    ReaderRoot::press(FrmBrowser, Shortcuts::keysOf(u"zoomReset").first());
    EXPECT_EQ(browserZoom(), 1.0);
    EXPECT_EQ(aya->document()->defaultFont().pixelSize(), usual);
    // A move keeps the size for the next aya.
    ReaderRoot::press(FrmBrowser, in);
    FrmBrowser->NxtBtn->click();
    EXPECT_EQ(aya->document()->defaultFont().pixelSize(), std::lround(usual * TextZoom::steps().at(5)));
}

TEST_F(Zoom, LinkedMaterialKeepsItsOwnSizesScaledAcrossMoves)
{
    ShellRoot::go(2, 2);
    DBRichView* benefits = FrmBrowser->RxDBRichEdit4;
    FrmBrowser->setActivePageIndex(FrmBrowser->pageIndexOf(FrmBrowser->AdvTabSheet5));
    auto sizeOfText = [benefits] {
        QTextCursor c(benefits->document());
        c.setPosition(2);
        return c.charFormat().fontPointSize();
    };
    ASSERT_EQ(sizeOfText(), 20.0);
    TextZoom::of(FrmBrowser)->setFactor(1.5);
    EXPECT_EQ(sizeOfText(), 30.0);
    FrmBrowser->NxtBtn->click();
    FrmBrowser->PriorBtn->click();
    // A hidden page renders when it is shown again.
    FrmBrowser->setActivePageIndex(FrmBrowser->pageIndexOf(FrmBrowser->AdvTabSheet5));
    QApplication::processEvents();
    EXPECT_EQ(benefits->plainText().trimmed(), QStringLiteral("فائدة بحجمها"));
    EXPECT_EQ(sizeOfText(), 30.0);
    TextZoom::of(FrmBrowser)->setFactor(10);
    EXPECT_EQ(TextZoom::of(FrmBrowser)->factor(), TextZoom::maximum);
}

TEST_F(Zoom, CtrlWheelOverATextAndASizePerWindowKeptOverARestart)
{
    auto wheel = [](QWidget* viewport, int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent event(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
            Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    wheel(FrmBrowser->rtfAyatBrowser->viewport(), 120, Qt::ControlModifier);
    wheel(FrmBrowser->RxDBRichEdit4->viewport(), 120, Qt::ControlModifier);
    EXPECT_EQ(browserZoom(), TextZoom::steps().at(6));
    wheel(FrmBrowser->rtfAyatBrowser->viewport(), 120, Qt::NoModifier); // scrolling, not a size
    EXPECT_EQ(browserZoom(), TextZoom::steps().at(6));
    wheel(BooksForm->RxRichEdit1->viewport(), -120, Qt::ControlModifier);
    EXPECT_EQ(TextZoom::of(BooksForm)->factor(), TextZoom::steps().at(3));
    EXPECT_EQ(BooksForm->RxRichEdit1->zoom(), TextZoom::steps().at(3));

    r.restart();
    EXPECT_EQ(browserZoom(), TextZoom::steps().at(6));
    EXPECT_EQ(FrmBrowser->rtfAyatBrowser->zoom(), TextZoom::steps().at(6));
    EXPECT_EQ(TextZoom::of(BooksForm)->factor(), TextZoom::steps().at(3));
    EXPECT_EQ(TextZoom::of(FormTfsseer)->factor(), 1.0);
    for (DBRichView* view : FrmBrowser->dataViews())
        EXPECT_EQ(view->zoom(), TextZoom::steps().at(6));
}

} // namespace
