// The reader's layer on the embedded default data root: the page of keys in the help window
// names every key of the table, and an aya copied with its reference.
#include "app/Forms.h"
#include "app/TFrmHelp.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "reader/AyaCopy.h"
#include "reader/ReaderRoot.h"
#include "reader/Shortcuts.h"
#include "store/TAllData.h"
#include "support/ScopedCurrentDir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "reader/UserData.h"

namespace {

class DefaultRootReader : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    QTemporaryDir user;
    std::unique_ptr<ScopedCurrentDir> cwd;

    void SetUp() override
    {
        const QString root = QStringLiteral(TOVANEL_BINARY_DIR "/root");
        ASSERT_TRUE(QFileInfo(root + "/data").isDir())
            << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
        UserData::setDirOverride(user.path());
        cwd = std::make_unique<ScopedCurrentDir>(root);
        createForms();
        ReaderRoot::showBrowser();
    }
    void TearDown() override
    {
        destroyForms();
        UserData::setDirOverride({});
    }
};

TEST_F(DefaultRootReader, TheHelpKeyOpensThePageThatNamesEveryKey)
{
    ReaderRoot::press(FrmBrowser, Shortcuts::keysOf(u"help").first());
    ASSERT_TRUE(FrmHelp->isVisible());
    EXPECT_EQ(FrmHelp->RxLabel1->text(), QStringLiteral("اختصارات لوحة المفاتيح"));
    const QString page = FrmHelp->edt2->plainText();
    for (const Shortcuts::Key& row : Shortcuts::table()) {
        const QString line = row.title + QStringLiteral("   ") + QChar(0x200E)
            + row.keys.first().toString(QKeySequence::PortableText) + QChar(0x200E);
        EXPECT_TRUE(page.contains(line)) << line.toStdString();
    }
    // The other pages still read the first record.
    FrmHelp->showHelpPage();
    EXPECT_FALSE(FrmHelp->edt2->plainText().contains(QStringLiteral("اختصارات لوحة المفاتيح")));
}

TEST_F(DefaultRootReader, AnAyaIsCopiedWithItsReference)
{
    ASSERT_TRUE(AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 112, 1 }));
    auto* copy = FrmBrowser->findChild<AyaCopy*>(QStringLiteral("AyaCopy"));
    ASSERT_NE(copy, nullptr);
    // The text as the mushaf's source writes it: shadda before its vowel, no sukun.
    const QString aya = QString::fromUtf16(u"\u0642\u064F\u0644 \u0647\u064F\u0648\u064E "
                                           u"\u0627\u0644\u0644\u0651\u064E\u0647\u064F "
                                           u"\u0623\u064E\u062D\u064E\u062F\u064C");
    copy->copyWithReference->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
        QStringLiteral("﴿") + aya + QStringLiteral("﴾ [الإخلاص: ١]"));
    copy->copyWithReferencePlain->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("﴿قل هو الله أحد﴾ [الإخلاص: ١]"));
    // By its key as well, and from the menu a right press on the aya opens.
    QApplication::clipboard()->clear();
    ReaderRoot::press(FrmBrowser, Shortcuts::keysOf(u"copyWithReference").first());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("﴿") + aya));
    EXPECT_TRUE(copy->ayaCopyMenu->actions().contains(copy->copyWithReference));
}

} // namespace
