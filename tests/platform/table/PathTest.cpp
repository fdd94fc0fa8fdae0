/*
 * Opens tables through folder and file names written in mixed case, with backslashes or relative
 * to the current directory, and tells which file was reached by the text in its single row.
 * ScopedCurrentDir supplies the directory that relative folders start from, so it has to be in
 * scope when open() runs.
 */
#include "TableTestSchemas.h"

#include "platform/table/PathResolver.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "support/DataRoot.h"
#include "support/ScopedCurrentDir.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(Path, FoldersAndFilesAreFoundWithoutRegardToCaseAndWindowsSeparators)
{
    DataRoot root;
    root.table("data", noteSchema()).rows({ { 1, 1, "data" } });
    // The note schema's fields and indexes under another table name, so one loop can read the Note
    // field from either file.
    root.table("sound/11", TableSchema("QrRead.DAT", noteSchema().fields(), noteSchema().indexes()))
        .rows({ { 2, 2, "sound" } });
    ScopedCurrentDir here(root.path());
    struct Case {
        QString folder, file, note;
    };
    const Case cases[] = {
        { ".\\data", "Notes.DAT", "data" },
        { ".\\Data", "notes.dat", "data" },
        { "DATA", "NOTES", "data" },
        { ".\\sound\\11", "QrRead.dat", "sound" },
        { ".\\SOUND\\11\\", "qrread.DAT", "sound" },
        { root.path() + "\\sound\\11", "QRREAD.DAT", "sound" },
        { "./sound/../Data", "Notes.DAT", "data" },
    };
    for (const Case& c : cases) {
        Table t;
        t.setFolder(c.folder);
        t.setTableName(c.file);
        t.open();
        EXPECT_EQ(t.fieldByName(u"note").asString(), c.note) << c.folder.toStdString();
    }
    // find() reports a missing folder by an empty result, while resolveFolder() throws.
    EXPECT_TRUE(PathResolver::find(".\\sound\\12").isEmpty());
    EXPECT_THROW(PathResolver::resolveFolder(".\\sound\\12"), StoreError);
}

TEST(Path, RelativeFoldersResolveAgainstTheCurrentDirectoryWhenTheCursorOpens)
{
    DataRoot first, second;
    first.table("data", noteSchema()).rows({ { 1, 1, "first" } });
    second.table("data", noteSchema()).rows({ { 1, 1, "second" } });
    // One cursor serves both directories: a path remembered from the first open() would read
    // "first" again.
    Table t;
    t.setFolder(".\\data");
    t.setTableName("Notes.DAT");
    {
        ScopedCurrentDir here(first.path());
        t.open();
        EXPECT_EQ(t.fieldByName(u"Note").asString(), "first");
        t.close();
    }
    ScopedCurrentDir here(second.path());
    t.open();
    EXPECT_EQ(t.fieldByName(u"Note").asString(), "second");
}
