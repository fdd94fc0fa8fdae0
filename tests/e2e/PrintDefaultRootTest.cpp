// The reader's print of the readings and meanings on the default data root: an aya, its sura
// and the whole Quran, each previewed and saved as PDF from the preview.
#include "app/Forms.h"
#include "browser/TFrmBrowser.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportPreview.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "print/TForm1.h"
#include "store/TAllData.h"
#include "support/ScopedCurrentDir.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PrintDefaultRoot, AyaSuraAndWholeQuranPreviewAndSaveAsPdf)
{
    const QString root = QStringLiteral(TOVANEL_BINARY_DIR "/root");
    ASSERT_TRUE(QFileInfo(root + "/data").isDir()) << "no default data root";
    ScopedCurrentDir cwd(root);
    ScriptedDialogs dialogs;
    createForms();
    AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 2, 5 });
    QMenu* menu = FrmBrowser->PopupMenu1;
    menu->findChild<QAction*>(QStringLiteral("N37"))->trigger();
    menu->hide();

    QTemporaryDir dir;
    int pages[3] = {};
    const char* scopes[] = { "N1", "N2", "N3" };
    for (int i = 0; i < 3; ++i) {
        menu->findChild<QAction*>(QString::fromLatin1(scopes[i]))->trigger();
        ReportPreview* preview = Form1->preview();
        ASSERT_TRUE(preview && preview->isVisible()) << scopes[i];
        // The preview opens while the rest of the report is still being laid out.
        ASSERT_TRUE(preview->finishLayout()) << scopes[i];
        pages[i] = preview->pageCount();
        const QString pdf = dir.filePath(QString::fromLatin1(scopes[i]) + ".pdf");
        ASSERT_TRUE(preview->saveAsPdf(pdf));
        EXPECT_EQ(pdfPageCount(readPdf(pdf)), pages[i]) << scopes[i];
        preview->hide();
    }
    EXPECT_EQ(pages[0], 1);
    EXPECT_GT(pages[1], pages[0]);
    EXPECT_GT(pages[2], pages[1]); // sura 1 and sura 2 both have readings
    EXPECT_EQ(AllData->CurrentSouraNum, 2);
    EXPECT_EQ(AllData->CurrentAyaNum, 5);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
    destroyForms();
}

} // namespace
