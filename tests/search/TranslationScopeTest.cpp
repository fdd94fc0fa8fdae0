// The search window's scope "في الترجمة" on a small root with one translation.
#include "downloads/TFrmDownloads.h"
#include "platform/table/Table.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/FlatCheckBox.h"
#include "reader/UserData.h"
#include "search/SearchHistoryBox.h"
#include "search/TFormSearch.h"
#include "search/TranslationFold.h"
#include "search/TranslationSearchScope.h"
#include "store/TAllData.h"
#include "support/DataRoot.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each test gets a fresh shell whose root holds one English translation of nine rows, with the
// search window shown and its translation scope looked up.
class TranslationScope : public ::testing::Test {
protected:
    ShellRoot shell;
    TranslationSearchScope* scope = nullptr;

    // The tables are written before the shell starts, and the scope is looked up only once the
    // window is shown. Showing it matters to the tests as well, since isVisible() is true only
    // when the parent widgets are shown too. The fatal assertion keeps a test body from running
    // with a null scope.
    void SetUp() override
    {
        // The loop below reads texts[id - 1] for ids 1 to 9, so this list needs at least nine
        // entries. Ids 4 to 7 hold near variants: a plain word, capitals before an apostrophe, a
        // letter with a diaeresis, and a longer word that begins with the same letters.
        const QStringList texts { "In the name", "Praise", "Lord", "Moses spoke", "And MOSES' staff",
            QString::fromUtf8("Moïse"), "Mosesson", "Nothing", "End" };
        QList<QVariantList> rows;
        // Ids 1 to 3 become 1:1 to 1:3 and ids 4 to 9 become 2:1 to 2:6; id 5, for example, gives
        // 2 and 5 - 3 = 2. The last column holds the folded form of the text beside it.
        for (int id = 1; id <= 9; ++id)
            rows << QVariantList { id, id <= 3 ? 1 : 2, id <= 3 ? id : id - 3, texts[id - 1],
                TranslationFold::fold(texts[id - 1]) };
        shell.root.table("Translation/en", "Translation.DAT").rows(rows);
        shell.root.table("Translation/en", "TranslationInfo.DAT").row({ "en", "Translator", "source" });
        shell.start();
        FormSearch->showSearch();
        scope = TranslationSearchScope::of(FormSearch);
        ASSERT_NE(scope, nullptr);
    }
};

} // namespace

TEST_F(TranslationScope, FindsWholeWordsOrPartsMarksThemAndMovesToTheFirst)
{
    FlatCheckBox* box = FormSearch->findChild<FlatCheckBox*>("searchInTranslation");
    ASSERT_EQ(box, scope->searchInTranslation);
    EXPECT_TRUE(box->isVisible());
    // Checking the box swaps the controls at once, before any search: the language list and
    // results appear and CheckBox2 goes.
    box->setChecked(true);
    EXPECT_TRUE(scope->language->isVisible());
    EXPECT_FALSE(FormSearch->CheckBox2->isVisible());
    EXPECT_TRUE(FormSearch->SrchText->lineEdit()->property("keepLatinKeys").toBool());
    EXPECT_TRUE(scope->results->isVisible());

    struct Case {
        const char* term;
        bool part;
        QList<int> ids;
    };
    // As a whole word, "moses" finds 4 and also 5, where an apostrophe ends the word; searching
    // for parts adds 7, "Mosesson". "moise" has to reach "Moïse" in row 6, and "zzz" covers the
    // empty result.
    const Case cases[] = { { "moses", false, { 4, 5 } }, { "MOSES", true, { 4, 5, 7 } },
        { "moise", false, { 6 } }, { "moses spoke", false, { 4 } }, { "zzz", false, {} } };
    for (const Case& c : cases) {
        // The term and the mode are set before the click, which runs the search with both.
        FormSearch->SrchText->setText(QString::fromLatin1(c.term));
        (c.part ? FormSearch->RadioButton2 : FormSearch->RadioButton3)->setChecked(true);
        FormSearch->AdvGlassButton3->click();
        // As vectors: Qt's own comparison of two empty lists hands memcmp a null pointer, which
        // the sanitizer build rightly reports.
        const QList<int> found = scope->foundIds();
        EXPECT_EQ(std::vector<int>(found.begin(), found.end()), std::vector<int>(c.ids.begin(), c.ids.end()))
            << c.term;
        EXPECT_EQ(FormSearch->RxLabel7->text(), QStringLiteral("الموافقات = %1").arg(c.ids.size())) << c.term;
    }
    // The last case above found nothing, so a search with hits is run again before the current
    // record and the marking are checked.
    FormSearch->SrchText->setText("moses");
    FormSearch->RadioButton3->setChecked(true);
    FormSearch->AdvGlassButton3->click();
    // Of the hits 4 and 5, the table must stand on the first.
    EXPECT_EQ(AllData->QrTable->fieldByName(u"id").asInteger(), 4);
    const QString html = scope->results->toHtml();
    EXPECT_TRUE(scope->results->toPlainText().contains("2:2 And MOSES' staff"))
        << scope->results->toPlainText().toStdString();
    // The closing tag directly after the word shows that the marking stops before the apostrophe
    // and keeps the capitals of the text.
    EXPECT_TRUE(html.contains("MOSES</span>")) << html.toStdString();

    box->setChecked(false); // back to the Quran text
    EXPECT_TRUE(FormSearch->CheckBox2->isVisible());
    EXPECT_FALSE(scope->results->isVisible());
    EXPECT_FALSE(FormSearch->SrchText->lineEdit()->property("keepLatinKeys").toBool());
}

TEST_F(TranslationScope, TheListFollowsTheDownloadsWhileTheProgramRuns)
{
    // The reader's content folder, where the download window installs a translation.
    DataRoot own;
    UserData::setDirOverride(own.path());
    // All nine rows get the same text, so a whole-word search for it counts 9 when this
    // translation is the one being read, which tells it apart from the root's.
    auto install = [&own](const char* code, const QString& text) {
        QList<QVariantList> rows;
        for (int id = 1; id <= 9; ++id)
            rows << QVariantList { id, id <= 3 ? 1 : 2, id <= 3 ? id : id - 3, text,
                TranslationFold::fold(text) };
        const QString folder = QStringLiteral("content/Translation/") + QLatin1String(code);
        own.table(folder, "Translation.DAT").rows(rows);
        own.table(folder, "TranslationInfo.DAT").row({ code, "Downloaded", "source" });
    };
    // Reads the codes stored as item data, in list order, rather than the labels on display.
    auto codes = [this] {
        QStringList out;
        for (int i = 0; i < scope->language->count(); ++i)
            out << scope->language->itemData(i).toString();
        return out;
    };
    auto search = [this](const char* term) {
        FormSearch->SrchText->setText(QString::fromLatin1(term));
        FormSearch->RadioButton3->setChecked(true);
        FormSearch->AdvGlassButton3->click();
        return scope->foundIds().size();
    };
    // Without this the button would search the Quran text instead of the translation.
    scope->searchInTranslation->setChecked(true);
    ASSERT_EQ(codes(), QStringList { "en" });
    EXPECT_EQ(search("moses"), 2); // the root's English is read

    // A German translation and a new English one come while the window is open.
    install("de", QStringLiteral("zwei"));
    // This has the same code as the root's translation, so it must replace that one rather than
    // add a second "en" entry.
    install("en", QStringLiteral("downloaded"));
    TFrmDownloads* downloads = TFrmDownloads::open(shell.root.path());
    // The files were written directly, with no download run, so the signal is emitted by hand to
    // make the list reload.
    emit downloads->changed();
    EXPECT_EQ(codes(), (QStringList { "en", "de" }));
    EXPECT_EQ(scope->language->currentData().toString(), QStringLiteral("en")) << "the choice stays";
    EXPECT_EQ(search("moses"), 0) << "the downloaded English takes the root's place";
    EXPECT_EQ(search("downloaded"), 9);
    // Index 1 is "de", by the order checked above.
    scope->language->setCurrentIndex(1);
    EXPECT_EQ(search("zwei"), 9);

    // Both removed: German leaves the list, the root's English is read again.
    QDir(own.folder(QStringLiteral("content"))).removeRecursively();
    // German is the current choice when its files go, so the list must also fall back to a
    // translation that still exists; the two hits for "moses" show that the root's text is read
    // again.
    emit downloads->changed();
    EXPECT_EQ(codes(), QStringList { "en" });
    EXPECT_EQ(search("moses"), 2);
    EXPECT_TRUE(scope->searchInTranslation->isVisible());

    delete downloads;
    // The override points into own, which is destroyed when the test returns, so it is cleared
    // first.
    UserData::setDirOverride({});
}
