// The introductions window on the embedded default data root.
#include "app/Forms.h"
#include "intro/TFormMoqdemat.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBTreeView.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "support/ScopedCurrentDir.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>

TEST(DefaultRootIntroductions, TheDemonstrationTreeAndItsTexts)
{
    const QString root = QStringLiteral(TOVANEL_BINARY_DIR "/root");
    ASSERT_TRUE(QFileInfo(root + "/data").isDir())
        << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
    ScriptedDialogs dialogs;
    ScopedCurrentDir cwd(root);
    createForms();
    TFormMoqdemat* m = FormMoqdemat;
    EXPECT_TRUE(m->openError().isEmpty()) << m->openError().toStdString();
    DBTreeView* tree = m->DBTreeView1;
    EXPECT_EQ(tree->nodeCount(), m->TblMTree->recordCount());
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    // Heading 5 comes before its parent 12 in key order and still hangs under it.
    ASSERT_NE(tree->nodeForKey(5), nullptr);
    EXPECT_EQ(tree->nodeForKey(5)->parent(), tree->nodeForKey(12));

    m->show();
    m->FormActivate();
    EXPECT_EQ(m->RxLabel1->text(), tree->topLevelItem(0)->text(0));
    // Every heading shows a text of its own.
    for (int row = 0; row < tree->nodeCount(); ++row) {
        tree->setCurrentItem(tree->nodeForRow(row));
        EXPECT_EQ(m->RxLabel1->text(), tree->nodeForRow(row)->text(0));
        EXPECT_FALSE(m->RxDBRichEdit25->plainText().trimmed().isEmpty()) << row;
    }
    destroyForms();
}
