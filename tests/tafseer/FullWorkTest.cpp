// A whole tafseer work imported from a Tanzil-style file, read beside the demonstration works
// of the default data root (built by scripts/build-root).
#include "app/Forms.h"
#include "browser/TFrmBrowser.h"
#include "cli/TafseerImporter.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/Band.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "support/ScopedCurrentDir.h"
#include "tafseer/TDM.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QString defaultRoot() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }

// Walks files only, so a folder without files is not recreated in the copy.
void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source root is kept: with from "/r", the file "/r/data/A.DAT" goes to
        // "/data/A.DAT" under the target.
        const QString target = to + QDir(from).relativeFilePath(file).prepend(u'/');
        // QFile::copy does not create folders, so the parent has to exist before the copy.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// The text holds a '|' of its own, the sign that also separates the fields of the import file. The
// comparisons with plainText fail if the import cuts a line anywhere after its second separator.
QString passageText(int sura, int aya)
{
    return QStringLiteral("تفسير الآية %1 من السورة %2 | بفاصل").arg(aya).arg(sura);
}

class FullWork : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // A pointer, because the directory may be entered only once the data is in place and has to be
    // left before dir is removed.
    std::unique_ptr<ScopedCurrentDir> cwd;
    QMap<int, QString> names; // sura -> SouraName

    void SetUp() override
    {
        // A failure here ends SetUp with cwd still null, and TearDown then knows that there are no
        // forms to destroy.
        ASSERT_TRUE(QFileInfo(defaultRoot() + "/data").isDir())
            << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
        // The import and the windows work on this copy, so the built root can serve the next run
        // unchanged.
        copyTree(defaultRoot(), dir.path());

        // Every aya of the Quran, one line each, with a comment and a blank line among them.
        Table ayat;
        ayat.setFolder(dir.path() + "/data");
        ayat.setTableName("AlAyat.DAT");
        ayat.setIndexName("S_A");
        ayat.open();
        QFile tanzil(dir.path() + "/tanzil.txt");
        ASSERT_TRUE(tanzil.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&tanzil);
        out << "# a whole work\n\n";
        for (ayat.first(); !ayat.eof(); ayat.next()) {
            const int sura = ayat.fieldByName(u"SouraNum").asInteger();
            const int aya = ayat.fieldByName(u"AyaNum").asInteger();
            names[sura] = ayat.fieldByName(u"SouraName").asString();
            out << sura << '|' << aya << '|' << passageText(sura, aya) << '\n';
        }
        // The file is closed before the importer opens it by name, so the last buffered lines are
        // in it.
        tanzil.close();
        ayat.close();
        // 6236 is the number of ayas in the Quran: one passage for each line written, and none for
        // the comment or the blank line.
        EXPECT_EQ(TafseerImporter::run(22, tanzil.fileName(), dir.path()).passages, 6236);

        // The forms are created with the copy as working directory, and TearDown goes the opposite
        // way: forms first, then the directory.
        cwd = std::make_unique<ScopedCurrentDir>(dir.path());
        createForms();
    }
    void TearDown() override
    {
        if (cwd)
            destroyForms();
        cwd.reset();
    }
    static void go(int sura, int aya) { AllData->QrTable->locate("SouraNum;AyaNum", { sura, aya }); }
    static QString header(int n) { return FormTfsseer->headerLabel(n)->text(); }
};

TEST_F(FullWork, ShowsBesideTheDemonstrationWorksAndFollowsTheAya)
{
    TFormTfsseer* w = FormTfsseer;
    go(2, 255);
    FrmBrowser->AdvGlassButton2->click();
    w->AdvGlowButton2->click(); // every band open
    for (int n = 1; n <= TFormTfsseer::workCount; ++n)
        EXPECT_TRUE(DM->work(n)->isOpen()) << n;

    // The names come from the ayat table itself, so the expected headers are spelled just as the
    // data root spells them.
    const QString baqara = names.value(2);
    EXPECT_EQ(header(22), QStringLiteral("سورة ") + baqara + QStringLiteral("  (الآية 255)"));
    EXPECT_EQ(w->RxDBRichEdit33->plainText(), passageText(2, 255));
    // The demonstration works: overlapping passages, and one that lacks the sura.
    EXPECT_EQ(header(3), QStringLiteral("سورة ") + baqara + QStringLiteral("  (الآية من 5-7)"));
    EXPECT_EQ(header(4), QStringLiteral("سورة ") + names.value(1) + QStringLiteral("  (الآية 1)"));
    EXPECT_EQ(header(1), QStringLiteral("سورة ") + baqara + QStringLiteral("  (الآية 10)"));

    // The step moves the aya to 2:256, but an open work keeps its passage, so the header still
    // says 255 until the next button brings the open works to the aya.
    w->NxtBtn->click();
    EXPECT_EQ(header(22), QStringLiteral("سورة ") + baqara + QStringLiteral("  (الآية 255)"));
    w->AdvGlowButton6->click();
    EXPECT_EQ(header(22), QStringLiteral("سورة ") + baqara + QStringLiteral("  (الآية 256)"));

    // The navigator pages through the work; its last passage leads to the last aya.
    w->DBNavigator22->press(DBNavigator::Button::Last);
    EXPECT_EQ(header(22), QStringLiteral("سورة ") + names.value(114) + QStringLiteral("  (الآية 6)"));
    EXPECT_EQ(w->RxDBRichEdit33->plainText(), passageText(114, 6));
    // The jump starts from the navigator's passage, 114:6, while the aya cursor still stands on
    // 2:256. It moves the cursor and hides the window.
    w->LocatePosition(w->Label66);
    EXPECT_EQ(AllData->CurrentSouraNum, 114);
    EXPECT_EQ(AllData->CurrentAyaNum, 6);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
}

} // namespace
