// The default data root's translations and mushaf pages, built from the pinned npm packages.
#include "cli/CliCommands.h"
#include "cli/RootChecker.h"
#include "store/MushafPages.h"
#include "store/Translations.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString rootDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }

class DefaultRootSupplements : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the packages in the cache (no registry when setup ran) the root is built
        // without them on purpose; with them, they must all be there.
        // scripts/build-root leaves a note in the root when it had to build without them.
        if (QFileInfo::exists(rootDir() + "/.without-supplements"))
            GTEST_SKIP() << "the data packages were not in the cache; the root was built without them";
    }
};

} // namespace

TEST_F(DefaultRootSupplements, HoldsTenTranslationsTheTransliterationAndThePages)
{
    QStringList codes;
    for (const TranslationWork& w : availableTranslations(rootDir()))
        codes << w.code;
    EXPECT_EQ(codes,
        (QStringList { "bn", "zh", "en", "es", "fr", "id", "ru", "sv", "tr", "ur", "translit" }));

    const RootReport report = RootChecker::check(rootDir());
    EXPECT_TRUE(report.sound()) << report.text().toStdString();
    EXPECT_TRUE(
        report.lines.contains("mushaf pages: 604, juz starts agreeing with the root's: 30 of 30, sajdas: 15"))
        << report.text().toStdString();

    const MushafPages pages = MushafPages::load(rootDir() + "/data");
    struct Case {
        int id, page;
    };
    // 1:1, 2:1 on page 2, 2:255, the last aya of sura 2 (page 49) and 3:1 (page 50), 114:6.
    for (const Case c : { Case { 1, 1 }, Case { 8, 2 }, Case { 262, 42 }, Case { 293, 49 }, Case { 294, 50 },
             Case { 6236, 604 } })
        EXPECT_EQ(pages.pageOf(c.id), c.page) << c.id;
    EXPECT_EQ(pages.sajdas().size(), 15);
    EXPECT_TRUE(pages.isSajda(1160)); // 7:206

    QString out, err;
    QTextStream o(&out), e(&err);
    EXPECT_EQ(runCli({ "show", rootDir(), "2:255", "--translation", "en" }, o, e), 0);
    EXPECT_TRUE(out.contains("page: 42\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("translation en: Allah - there is no deity except Him")) << out.toStdString();
}
