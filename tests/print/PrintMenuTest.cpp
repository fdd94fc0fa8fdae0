// The print menu of the browser as the reader uses it: the kinds and scopes, the choice that
// re-opens the menu and stays ticked, the preview, and a print that leaves the aya alone.
#include "browser/TFrmBrowser.h"
#include "platform/report/ReportPreview.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "print/TForm1.h"
#include "store/TAllData.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Drives the menu through its actions and reads the results from the preview. The helpers look
// objects up on each call, so they work only once shell.start() has created the forms.
class PrintMenuTest : public ::testing::Test {
protected:
    QMenu* menu() const { return FrmBrowser->findChild<QMenu*>(QStringLiteral("PopupMenu1")); }
    QAction* item(const char* name) const { return menu()->findChild<QAction*>(QString::fromLatin1(name)); }
    // Collects every ticked action, so comparing with a one-name list also proves that nothing
    // else is ticked.
    QStringList ticked() const
    {
        QStringList names;
        for (QAction* a : menu()->actions()) {
            if (a->isChecked())
                names << a->objectName();
        }
        return names;
    }
    // Texts of all previewed pages in one list. The preview is dereferenced unchecked, so call
    // this after a scope has been chosen and the preview exists.
    QStringList printedTexts() const
    {
        QStringList texts;
        const ReportDocument& document = Form1->preview()->document();
        for (int page = 0; page < document.pageCount(); ++page) {
            for (const ReportDocument::Item& i : document.page(page).items) {
                if (i.kind == ReportDocument::Item::Kind::Text)
                    texts << document.itemText(page, i);
            }
        }
        return texts;
    }

    // Declared before the shell, so it is in place before the forms are created and is destroyed
    // after the shell.
    ScriptedDialogs dialogs;
    ShellRoot shell;
};

TEST_F(PrintMenuTest, NineKindsThenThreeScopesAndAChoiceReopensTheMenu)
{
    shell.start();
    ASSERT_TRUE(menu());
    QStringList names, captions;
    for (QAction* a : menu()->actions()) {
        names << a->objectName();
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    // N36 is the separator between the kinds and the scopes, hence the "-" at the same index in
    // the captions.
    EXPECT_EQ(names,
        (QStringList { "N37", "N10", "N38", "N25", "N39", "N40", "N41", "N42", "N43", "N36", "N1", "N2",
            "N3" }));
    EXPECT_EQ(captions,
        (QStringList { "القراءات والمعاني", "تفصيل القراءات", "الأحاديث ذات الصلة", "الأحكام",
            "الناسخ والمنسوخ", "أسباب النزول", "الإعراب", "الإعجاز العلمي", "فوائد", "-", "الآية الحالية",
            "السورة الحالية", "جميع السور" }));
    EXPECT_EQ(menu()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(ticked(), QStringList { "N37" });

    FrmBrowser->show();
    FrmBrowser->AdvGlowButton3->click();
    EXPECT_TRUE(menu()->isVisible());
    menu()->hide();

    // The reader's click on a kind closes the menu, and the menu comes back for the scope.
    FrmBrowser->AdvGlowButton3->click();
    ASSERT_TRUE(menu()->isVisible());
    // actionGeometry() answers in the menu's own coordinates, which is why the event below also
    // needs the point mapped to the screen.
    const QPoint at = menu()->actionGeometry(item("N41")).center();
    // A real press and release go through the menu's mouse handling, which closes it; trigger()
    // would skip that. On release no button is held any more, so the held set is empty.
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, at, menu()->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu(), &event);
    }
    EXPECT_EQ(ticked(), QStringList { "N41" });
    EXPECT_TRUE(menu()->isVisible()) << "the menu comes back for the scope";
    // Triggering a checkable action normally flips its tick, so the second choice is tested
    // separately.
    item("N41")->trigger(); // choosing the ticked kind again keeps it ticked
    EXPECT_EQ(ticked(), QStringList { "N41" });
    menu()->hide();
}

TEST_F(PrintMenuTest, PrintingLeavesTheAyaCursorAndTheChoiceAsTheyWere)
{
    shell.add("InfoLink.DAT", { { "id", 6 }, { "Ahkam", "حكم الآية الثالثة" } });
    shell.add("InfoLink.DAT", { { "id", 8 }, { "Ahkam", "حكم الآية الخامسة" } });
    shell.start();
    ShellRoot::go(2, 3);
    // The record number alone would miss a cursor that moved and came back, so scroll signals are
    // counted as well.
    const int recNo = AllData->QrTable->recNo();
    int moves = 0;
    QObject::connect(AllData->QrTable, &Dataset::afterScroll, [&moves] { ++moves; });

    FrmBrowser->show();
    // Moved to a chosen position, so that the preview's matching position is no accident of both
    // windows opening at the same default.
    FrmBrowser->move(120, 40);
    // Choosing a kind re-opens the menu, so it is hidden before a scope is chosen.
    item("N25")->trigger();
    menu()->hide();
    item("N1")->trigger();
    ASSERT_TRUE(Form1->preview());
    EXPECT_TRUE(Form1->preview()->isVisible());
    EXPECT_EQ(Form1->preview()->pos(), FrmBrowser->pos()) << "the preview opens over the browser";
    EXPECT_EQ(Form1->preview()->pageCount(), 1);
    EXPECT_EQ(Form1->preview()->document().title(), QStringLiteral("الأحكام"));
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("حكم الآية الثالثة")));
    EXPECT_FALSE(printedTexts().contains(QStringLiteral("حكم الآية الخامسة")));

    EXPECT_EQ(AllData->QrTable->recNo(), recNo);
    EXPECT_EQ(AllData->CurrentAyaNum, 3);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(ticked(), QStringList { "N25" });

    // The next print, of the sura this time, still prints the rulings.
    Form1->preview()->hide();
    // The preview was hidden first, so its visibility now comes from this print. The wider scope
    // brings in the ruling of id 8, which the single-aya print left out.
    item("N2")->trigger();
    EXPECT_TRUE(Form1->preview()->isVisible());
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("حكم الآية الثالثة")));
    EXPECT_TRUE(printedTexts().contains(QStringLiteral("حكم الآية الخامسة")));
    EXPECT_EQ(AllData->QrTable->recNo(), recNo);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(ticked(), QStringList { "N25" });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
}

TEST_F(PrintMenuTest, AContentTableThatCannotOpenIsReportedAndNothingIsPreviewed)
{
    // The shell must start before the rename, while the table can still be opened under its name.
    shell.start();
    // The data module keeps its own handle; only the report's fresh open fails.
    ASSERT_TRUE(QFile::rename(shell.root.dataDir() + "/Quraat.DAT", shell.root.dataDir() + "/gone"));
    item("N10")->trigger();
    menu()->hide();
    item("N3")->trigger();
    EXPECT_EQ(dialogs.texts().size(), 1);
    // Either outcome is accepted: a preview that was not created, or one that exists but is
    // hidden.
    EXPECT_TRUE(!Form1->preview() || !Form1->preview()->isVisible());
}

} // namespace
