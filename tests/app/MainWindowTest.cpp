// The main window: the screen check, the first and later activations, the stored position
// across two runs and left alone when it did not move, the bookmark copy and the keyboard mapping.
#include "app/ArabicKeyboard.h"
#include "app/Forms.h"
#include "app/TFrmMain.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/FontStandIns.h"
#include "platform/widgets/ImageButton.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "support/DataRoot.h"
#include "support/ScopedCurrentDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setOrganizationName(QStringLiteral("TovanelTest"));
        QApplication::setApplicationName(QStringLiteral("TovanelTest"));
        QSettings().clear();
        QFile::remove(TFrmMain::bookmarkCopyPath());
        QList<QVariantList> ayas;
        for (int id = 1; id <= 9; ++id) {
            const int sura = id <= 3 ? 1 : 2, aya = id <= 3 ? id : id - 3;
            ayas << QVariantList { id, aya, sura, QStringLiteral("سورة%1").arg(sura),
                QStringLiteral("آية %1").arg(id) };
        }
        root.table(QStringLiteral("AlAyat.DAT")).rows(ayas);
        cwd = std::make_unique<ScopedCurrentDir>(root.path());
    }
    void TearDown() override
    {
        destroyForms();
        TFrmMain::setScreenSizeOverride({});
        cwd.reset();
        QSettings().clear();
    }

    ScriptedDialogs dialogs;
    DataRoot root;
    std::unique_ptr<ScopedCurrentDir> cwd;
};

TEST_F(MainWindow, ScreenCheck)
{
    const struct {
        QSize screen;
        bool accepted;
    } cases[] = { { { 800, 600 }, true }, { { 799, 600 }, false }, { { 800, 599 }, false },
        { { 1920, 1080 }, true } };
    for (const auto& c : cases) {
        dialogs.clear();
        TFrmMain::setScreenSizeOverride(c.screen);
        TFrmMain window;
        EXPECT_EQ(window.screenRejected(), !c.accepted) << c.screen.width() << "x" << c.screen.height();
        EXPECT_EQ(dialogs.texts(), c.accepted ? QStringList() : QStringList { TFrmMain::screenMessage() });
        EXPECT_EQ(window.size(), QSize(800, 600));
    }
}

TEST_F(MainWindow, FirstActivationRestoresThePositionLaterOnesDoNothing)
{
    QSettings().setValue(QStringLiteral("Position"), 6); // 2:3
    TFrmMain::setScreenSizeOverride({ 1024, 768 });
    createForms();
    EXPECT_EQ(AllData->CurrentAyaNum, 1);
    const int top = FrmMain->y();
    FrmMain->FormActivate();
    EXPECT_EQ(AllData->QrTable->recNo(), 6);
    EXPECT_EQ(AllData->CurrentSouraNum, 2);
    EXPECT_EQ(AllData->CurrentAyaNum, 3);
    EXPECT_EQ(FrmMain->y(), top);
    AllData->QrTable->first();
    FrmMain->FormActivate();
    EXPECT_EQ(AllData->QrTable->recNo(), 1);
}

TEST_F(MainWindow, OnAScreenExactly600HighTheTopIsAbove)
{
    TFrmMain::setScreenSizeOverride({ 800, 600 });
    createForms();
    FrmMain->FormActivate(); // no stored position: the first aya
    EXPECT_EQ(AllData->QrTable->recNo(), 1);
    EXPECT_EQ(FrmMain->y(), -1);
}

TEST_F(MainWindow, ClosingOnAnAyaShowsItAtTheNextStart)
{
    createForms();
    FrmMain->FormActivate();
    AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 2, 5 });
    FrmMain->CloseButton->click();
    destroyForms();

    createForms();
    EXPECT_EQ(AllData->CurrentAyaNum, 1);
    FrmMain->FormActivate();
    FrmMain->BI_ImageButton1->click();
    EXPECT_TRUE(FrmBrowser->isVisible());
    EXPECT_EQ(FrmBrowser->DBText4->text(), QStringLiteral("5"));
    EXPECT_EQ(AllData->CurrentSouraNum, 2);
    EXPECT_EQ(FrmBrowser->rtfAyatBrowser->toPlainText(), QStringLiteral("آية 8"));
    FrmBrowser->hide();
}

// Writing the settings flushes them to the disk, at every end of the program: a position kept
// already leaves the file as it is (the same file, not a copy put in its place).
TEST_F(MainWindow, ClosingWhereTheLastCloseWasLeavesTheSettingsFileAlone)
{
    auto fileId = [] {
        struct stat st { };
        return ::stat(QFile::encodeName(QSettings().fileName()).constData(), &st) == 0 ? st.st_ino : 0;
    };
    createForms();
    FrmMain->FormActivate();
    AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 2, 5 });
    FrmMain->CloseButton->click();
    destroyForms();
    const auto written = fileId();
    ASSERT_NE(written, 0u);

    createForms();
    FrmMain->FormActivate();
    FrmMain->CloseButton->click();
    destroyForms();
    EXPECT_EQ(fileId(), written);
    EXPECT_EQ(QSettings().value(QString::fromLatin1(TFrmMain::positionKey)).toInt(), 8);

    createForms();
    FrmMain->FormActivate();
    AllData->QrTable->first();
    FrmMain->CloseButton->click();
    destroyForms();
    EXPECT_NE(fileId(), written);
    EXPECT_EQ(QSettings().value(QString::fromLatin1(TFrmMain::positionKey)).toInt(), 1);
}

TEST_F(MainWindow, BookmarkCopy)
{
    const QString source = root.writeFile(QStringLiteral("VexoBkMr.txt"), "marks");
    const QString copy = TFrmMain::bookmarkCopyPath();

    // Writable beside the program: nothing is copied.
    TFrmMain::copyBookmarkFile();
    EXPECT_FALSE(QFile::exists(copy));

    // Read-only: copied, and the copy is writable.
    QFile::setPermissions(source, QFile::ReadOwner);
    TFrmMain::copyBookmarkFile();
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(QFile::permissions(copy) & QFile::WriteOwner);

    // An existing copy is kept as it is, but loses its read-only mark.
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    QFile::setPermissions(copy, QFile::ReadOwner);
    TFrmMain::copyBookmarkFile();
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
    EXPECT_TRUE(QFile::permissions(copy) & QFile::WriteOwner);

    // A link in the copy's place: the file it points to keeps its mode and its text.
    QFile::remove(copy);
    const QString other = root.writeFile(QStringLiteral("other.txt"), "theirs");
    QFile::setPermissions(other, QFile::ReadOwner);
    ASSERT_TRUE(QFile::link(other, copy));
    TFrmMain::copyBookmarkFile();
    EXPECT_EQ(QFile::permissions(other) & QFile::WriteOwner, 0);
    EXPECT_TRUE(QFileInfo(copy).isSymLink());
    QFile::remove(copy);
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(ArabicKeyboardMapping, LatinKeysTypeArabicOthersPassThrough)
{
    QLineEdit edit;
    ArabicKeyboard::markArabicText(&edit);
    ArabicKeyboard filter;
    filter.setEnabled(true);
    edit.installEventFilter(&filter);
    auto type = [&edit](const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, 0, mods, text);
        QApplication::sendEvent(&edit, &press);
    };
    type(QStringLiteral("h")); // ا
    type(QStringLiteral("f")); // ب
    type(QStringLiteral("b")); // لا
    type(QStringLiteral("ت")); // already Arabic
    type(QStringLiteral("1")); // digits stay
    EXPECT_EQ(edit.text(), QStringLiteral("ابلات1"));

    filter.setEnabled(false);
    type(QStringLiteral("h"));
    EXPECT_EQ(edit.text(), QStringLiteral("ابلات1h"));

    edit.setReadOnly(true);
    filter.setEnabled(true);
    EXPECT_EQ(ArabicKeyboard::mapped(u'?'), QStringLiteral("؟"));
}

// The Windows faces the windows ask for are taken when installed, and otherwise the first
// installed face of their stand-ins, without the program listing the machine's families.
TEST(FontStandIns, AnInstalledFamilyOrElseItsFirstInstalledStandIn)
{
    FontStandIns::registerAll();
    const QStringList installed = QFontDatabase::families();
    auto have = [&installed](const QString& f) { return installed.contains(f, Qt::CaseInsensitive); };
    const struct {
        const char* family;
        QStringList standIns;
    } cases[] = {
        { "Traditional Arabic", { QStringLiteral("Amiri") } },
        { "Simplified Arabic", { QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Amiri") } },
        { "Monotype Koufi", { QStringLiteral("Noto Kufi Arabic"), QStringLiteral("Noto Naskh Arabic") } },
        { "Akhbar MT", { QStringLiteral("KacstBook"), QStringLiteral("Noto Naskh Arabic") } },
        { "Times New Roman", { QStringLiteral("Liberation Serif"), QStringLiteral("Amiri") } },
    };
    int standInsTaken = 0;
    for (const auto& c : cases) {
        const QString family = QString::fromLatin1(c.family);
        QString expected = family;
        if (!have(family)) {
            const auto first = std::find_if(c.standIns.begin(), c.standIns.end(), have);
            if (first == c.standIns.end())
                continue; // nothing to stand in: the general fallback, not ours to check
            expected = *first;
            ++standInsTaken;
        }
        EXPECT_EQ(QFontInfo(QFont(family)).family().toLower(), expected.toLower()) << c.family;
        // Painted with the face itself, the same face.
        const QFont painted = FontStandIns::forPainting(QFont(family));
        EXPECT_EQ(painted.family().toLower(), expected.toLower()) << c.family;
        EXPECT_EQ(QFontInfo(painted).family(), QFontInfo(QFont(family)).family()) << c.family;
    }
    // The machine the tests run on has the Windows faces' stand-ins and not the faces.
    EXPECT_GE(standInsTaken, 4);
}

} // namespace
