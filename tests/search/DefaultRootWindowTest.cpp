// The search window on the embedded default data root (scripts/build-root): the whole Quran
// searched from the window and followed in the browser, and the typed search over the
// demonstration content.
#include "app/Forms.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/Query.h"
#include "platform/table/Table.h"
#include "platform/widgets/FlatCheckBox.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/SearchHistoryBox.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"
#include "support/ScopedCurrentDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QString place()
{
    return TAllData::fieldText(AllData->QrTable, u8("SouraNum")) + u':'
        + TAllData::fieldText(AllData->QrTable, u8("AyaNum"));
}

TEST(DefaultRootWindow, SearchesTheQuranAndTheLinkedContentAndFollowsThemInTheBrowser)
{
    const QString root = QStringLiteral(TOVANEL_BINARY_DIR "/root");
    ASSERT_TRUE(QFileInfo(root + "/data/AlAyat.DAT").isFile())
        << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
    ScriptedDialogs dialogs;
    ScopedCurrentDir cwd(root);
    createForms();
    FrmBrowser->show();
    FrmBrowser->FormActivate();
    FrmBrowser->MenuItem5->trigger();
    TFormSearch* w = FormSearch;

    // A phrase of the Fatiha that five other ayas hold too, walked in the browser.
    w->RadioButton9->setChecked(true);
    w->SrchText->setText(u8("الحمد لله رب العالمين"));
    w->AdvGlassButton3->click();
    EXPECT_EQ(w->RxLabel7->text(), u8("الموافقات = 1 / 6"));
    EXPECT_EQ(place(), u8("1:2"));
    EXPECT_FALSE(w->RxRichEdit4->selectedText().isEmpty());
    w->AdvGlassButton6->click();
    EXPECT_EQ(FrmBrowser->LblSearchCounter->text(), u8("1 / 6"));
    FrmBrowser->AdvGlassButton11->click();
    EXPECT_EQ(place(), u8("6:45"));
    FrmBrowser->AdvGlassButton17->click();
    EXPECT_EQ(place(), u8("40:65"));

    // Exact words over the whole text, with the repeats counted.
    FrmBrowser->MenuItem5->trigger();
    w->RadioButton3->setChecked(true);
    w->CheckBox5->setChecked(true);
    w->SrchText->setText(u8("الرحمن"));
    w->AdvGlassButton3->click();
    const int rows = AllData->DBISAMQuery1->recordCount();
    EXPECT_GT(rows, 40);
    EXPECT_GE(w->repeatTotal(), rows);

    // The typed search over every kind of the demonstration content.
    w->AdvGlassButton1->click();
    for (FlatCheckBox* box : w->Panel13->findChildren<FlatCheckBox*>())
        box->setChecked(true);
    w->Edit3->setText(u8("قراءة"));
    w->AdvGlassButton8->click();
    // The walk runs from the event loop.
    QElapsedTimer clock;
    clock.start();
    while (w->isTypedSearchRunning() && clock.elapsed() < 20000)
        QCoreApplication::processEvents();
    ASSERT_FALSE(w->isTypedSearchRunning());
    const MemoryTable* results = AllData->MemoryTable;
    ASSERT_GT(results->recordCount(), 0);
    EXPECT_EQ(w->Label2->text(), u8("الموافقات   ") + QString::number(results->recordCount()));
    for (int r = 1; r < results->recordCount(); ++r)
        EXPECT_LE(results->valueAt(r - 1, u"itemname").toString(),
            results->valueAt(r, u"itemname").toString());
    const int id = results->valueAt(0, u"id").toInt();
    w->AdvGlassButton5->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(FrmBrowser->Edit2->text(), u8("قراءة"));
    EXPECT_EQ(FrmBrowser->LblSearchCounter->text(), u8("1 / ") + QString::number(results->recordCount()));
    // The two sura kinds carry the sura's number and go to its first aya; the rest an aya id.
    const QString item = results->valueAt(0, u"itemname").toString();
    if (item == u8("معلومات السورة") || item == u8("أغراض السورة"))
        EXPECT_EQ(AllData->QrTable->fieldByName(u"SouraNum").asInteger(), id);
    else
        EXPECT_EQ(AllData->QrTable->fieldByName(u"id").asInteger(), id);
    destroyForms();
}

} // namespace
