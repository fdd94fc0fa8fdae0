// The seven demonstration books of the default data root (scripts/build-root): each one reads
// whole from the book list, every outline item leads to a chapter of that book, and the search
// in all books reaches all seven.
#include "books/TBooksForm.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Query.h"
#include "platform/table/Table.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/Outline.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "support/ScopedCurrentDir.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString rootDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }

} // namespace

TEST(DefaultRootBooks, EveryBookReadsWholeAndEveryItemLeadsToOneOfItsChapters)
{
    ASSERT_TRUE(QFileInfo(rootDir() + "/data/QBooks.DAT").isFile())
        << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
    ScriptedDialogs dialogs;
    ScopedCurrentDir cwd(rootDir());
    TBooksForm form;
    for (int row = 0; row < form.JvgListBox1->count(); ++row) {
        form.JvgListBox1->setCurrentRow(row);
        form.JvgListBox1Click();
        const int book = row + 1;
        ASSERT_EQ(form.BooksTable->fieldByName(u"BookId").asInteger(), book);
        EXPECT_EQ(form.RxLabel1->text(), form.BooksTable->fieldByName(u"BookName").asString());
        Outline* outline = form.olnAboab;
        // A load that stopped early would leave fewer items than codes.
        ASSERT_GT(outline->itemCount(), 0) << book;
        EXPECT_EQ(outline->itemCount(), form.TreeCodeList.size()) << book;
        outline->openAll();
        for (int item = 1; item <= outline->itemCount(); ++item) {
            outline->setSelectedItem(item);
            const int code = form.TreeCodeList.at(item - 1).toInt();
            EXPECT_EQ(form.BooksDataTable->fieldByName(u"Code").asInteger(), code) << book << " " << item;
            EXPECT_EQ(form.BooksDataTable->fieldByName(u"BookId").asInteger(), book) << book << " " << item;
            EXPECT_FALSE(form.RxRichEdit1->toPlainText().trimmed().isEmpty()) << book << " " << item;
        }
    }
    EXPECT_TRUE(dialogs.entries().isEmpty());

    // A word the demonstration texts use for this: found in chapters of all seven books.
    form.AdvGlassButton2->click();
    form.Edit3->setText(QStringLiteral("القراءات"));
    form.AdvGlowButton2->click();
    QSet<int> books;
    for (int row = 0; row < form.QryBooks->recordCount(); ++row)
        books << form.QryBooks->valueAt(row, u"BookId").toInt();
    EXPECT_EQ(books.size(), 7);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("1 / %1").arg(form.QryBooks->recordCount()));
}
