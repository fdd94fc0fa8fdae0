// The aya view's lines on the default data root, in the face the program sets them in: the ink
// of one line stays clear of the next, and a long aya can be read to its last line.
#include "app/Forms.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "support/ScopedCurrentDir.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString rootDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }

class AyaLines : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    std::unique_ptr<ScopedCurrentDir> cwd;

    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(rootDir() + "/data").isDir())
            << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
        cwd = std::make_unique<ScopedCurrentDir>(rootDir());
        createForms();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
    }
    void TearDown() override
    {
        if (FrmBrowser)
            destroyForms();
        cwd.reset();
    }

    static RichView* view() { return FrmBrowser->rtfAyatBrowser; }
    static bool go(int sura, int aya)
    {
        return AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya });
    }

    // The ink of one shown line alone, drawn where the view's layout puts it (with room above
    // the document for marks that reach beyond it).
    static constexpr int pad = 40;
    static QImage inkOfLine(const QTextBlock& block, int line)
    {
        QTextDocument* doc = view()->document();
        const QRectF box = doc->documentLayout()->blockBoundingRect(block);
        QImage image(int(doc->size().width()) + 2 * pad, int(doc->size().height()) + 2 * pad,
            QImage::Format_Grayscale8);
        image.fill(255);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        block.layout()->lineAt(line).draw(&painter, box.topLeft() + QPointF(pad, pad));
        return image;
    }
    static int sharedInk(const QImage& a, const QImage& b)
    {
        int shared = 0;
        for (int y = 0; y < a.height(); ++y) {
            const uchar* ra = a.constScanLine(y);
            const uchar* rb = b.constScanLine(y);
            for (int x = 0; x < a.width(); ++x)
                shared += ra[x] < 224 && rb[x] < 224;
        }
        return shared;
    }
};

TEST_F(AyaLines, TheInkOfConsecutiveLinesNeverMeets)
{
    // 2:30, and the long ayas whose lines carry the tallest and deepest marks in this face.
    const std::pair<int, int> ayas[] = { { 2, 30 }, { 2, 282 }, { 3, 13 }, { 4, 18 }, { 4, 78 }, { 10, 15 } };
    for (const auto& [sura, aya] : ayas) {
        SCOPED_TRACE(QStringLiteral("%1:%2").arg(sura).arg(aya).toStdString());
        ASSERT_TRUE(go(sura, aya));
        const QTextBlock block = view()->document()->begin();
        ASSERT_GE(block.layout()->lineCount(), 2);
        QImage above = inkOfLine(block, 0);
        for (int i = 1; i < block.layout()->lineCount(); ++i) {
            const QImage below = inkOfLine(block, i);
            EXPECT_EQ(sharedInk(above, below), 0) << "lines " << i - 1 << " and " << i;
            above = below;
        }
    }
}

TEST_F(AyaLines, TheLastLineOfTheLongestAyaIsReachedByScrolling)
{
    ASSERT_TRUE(go(2, 282));
    QScrollBar* bar = view()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 0);
    bar->setValue(bar->maximum());
    const QTextBlock block = view()->document()->begin();
    const QTextLine last = block.layout()->lineAt(block.layout()->lineCount() - 1);
    const qreal top = view()->document()->documentLayout()->blockBoundingRect(block).top() + last.y()
        - bar->value();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + last.ascent() + last.descent(), view()->viewport()->height() + 0.5);
    // Its end is the aya's end.
    EXPECT_EQ(last.textStart() + last.textLength(), view()->textLength());
}

} // namespace
