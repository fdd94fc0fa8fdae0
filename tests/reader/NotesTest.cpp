// Notes through the browser's pane and the notes window, on a private data folder: saved on
// their own and on a move, kept over a restart and over a kill, a corrupt file moved aside,
// export and import.
#include "reader/ReaderRoot.h"

#include "browser/TFrmBrowser.h"
#include "platform/table/Table.h"
#include "reader/BrowserReader.h"
#include "reader/ReaderFiles.h"
#include "reader/Shortcuts.h"
#include "reader/TFrmNotes.h"
#include "store/SuraNames.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Asked for again at each call and not kept in a variable, because restart() destroys the forms
// and creates them again in the middle of a test.
BrowserReader* reader() { return BrowserReader::instance(); }

// GoogleTest builds a new fixture for each test, so each one has its own temporary data folder.
// The member is constructed before SetUp() runs, so the folder is already in force when the
// program starts.
class NotesInBrowser : public ::testing::Test {
protected:
    ReaderRoot r;
    void SetUp() override { r.start(); }

    // Looks at the file on disk, not at the store in memory. A file that does not exist yet reads
    // as empty and gives false. The search is over the raw JSON, so a line break in a note has to
    // be sought in its escaped form.
    bool fileHas(const QString& text) const
    {
        return QString::fromUtf8(r.readUserFile(QStringLiteral("notes.json"))).contains(text);
    }
};

TEST_F(NotesInBrowser, WrittenNoteIsSavedWithinASecondOnAMoveAndKeptOverARestart)
{
    ShellRoot::go(2, 3);
    reader()->noteToggle->click();
    ASSERT_TRUE(reader()->notePane->isVisible());
    EXPECT_TRUE(reader()->noteEdit->hasFocus());
    EXPECT_FALSE(reader()->noteMark->isVisible());

    ReaderRoot::typeNote(QStringLiteral("تدبر\nسطر ثان"));
    EXPECT_FALSE(fileHas(QStringLiteral("تدبر"))); // not yet: the save waits for a pause
    // The doubled backslash matches the escape that JSON writes for a line break. qWaitFor() keeps
    // the event loop running, which a delayed save depends on, and returns as soon as the text is
    // found.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileHas(QStringLiteral("تدبر\\nسطر ثان")); }, 1500));
    EXPECT_TRUE(reader()->noteMark->isVisible());

    // Typing and moving on at once: the move saves it.
    ShellRoot::go(2, 5);
    ReaderRoot::typeNote(QStringLiteral("ملاحظة الخامسة"));
    FrmBrowser->NxtBtn->click();
    // Nothing waits between the click and this check, so the save has to happen inside the move
    // itself. The editor and the mark below already belong to 2:6, which has no note.
    EXPECT_TRUE(fileHas(QStringLiteral("ملاحظة الخامسة")));
    EXPECT_EQ(reader()->noteEdit->toPlainText(), QString());
    EXPECT_FALSE(reader()->noteMark->isVisible());

    // Typing and closing the program at once: the end saves it.
    ReaderRoot::typeNote(QStringLiteral("السادسة"));
    // The cursor is still on 2:6 and no pause has passed, so only the closing of the forms can
    // write this text.
    r.restart();
    EXPECT_TRUE(fileHas(QStringLiteral("السادسة")));
    ShellRoot::go(2, 3);
    EXPECT_EQ(reader()->noteEdit->toPlainText(), QStringLiteral("تدبر\nسطر ثان"));
    EXPECT_TRUE(reader()->noteMark->isVisible());
    // Clearing the text removes the note and its mark.
    reader()->noteEdit->clear();
    // Leaving 2:3 hands over the emptied text. Coming back makes the mark speak of 2:3 again and
    // not of its neighbour.
    FrmBrowser->PriorBtn->click();
    ShellRoot::go(2, 3);
    EXPECT_FALSE(reader()->noteMark->isVisible());
    EXPECT_FALSE(reader()->notes().has({ 2, 3 }));
}

TEST_F(NotesInBrowser, PaneOpensAndClosesByItsButtonAndItsKey)
{
    // Taken from the shortcut table by the command's name, so the presses below test the binding
    // in use; the next line pins which key that is.
    const QKeySequence key = Shortcuts::keysOf(u"note").first();
    EXPECT_EQ(key, QKeySequence(Qt::CTRL | Qt::Key_E));
    ReaderRoot::press(FrmBrowser, key);
    EXPECT_TRUE(reader()->notePane->isVisible());
    EXPECT_TRUE(reader()->noteToggle->isChecked());
    ReaderRoot::press(FrmBrowser, key); // from inside the editor, which has the focus now
    EXPECT_FALSE(reader()->notePane->isVisible());
    reader()->noteToggle->click();
    EXPECT_TRUE(reader()->notePane->isVisible());
    reader()->noteClose->click();
    EXPECT_FALSE(reader()->notePane->isVisible());
}

// Run as a child of the kill test: types a note, says so, and waits to be killed.
TEST(NotesKilledChild, TypesANoteAndWaits)
{
    // Set only by the parent test. In an ordinary run of the whole suite it is absent, and the
    // test skips instead of waiting a minute.
    const QByteArray dir = qgetenv("TOVANEL_KILL_TEST_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "run by NotesKill.ANoteTypedTwoSecondsBeforeASigkillIsKept";
    ReaderRoot r;
    // Has to come before start(): the constructor has already pointed the data folder at one of
    // this process's own, where the parent would not find the note.
    r.useUserDir(QString::fromLocal8Bit(dir));
    r.start();
    ShellRoot::go(2, 4);
    reader()->noteToggle->click();
    ReaderRoot::typeNote(QStringLiteral("قبل القتل"));
    printf("typed\n");
    // Standard output is a pipe here and therefore buffered. Without the flush the word would stay
    // in this process and the parent would give up waiting for it.
    fflush(stdout);
    // Waits with the event loop running, so the delayed save can still happen. The limit also ends
    // the child if the parent dies first.
    QTest::qWait(60000);
}

TEST(NotesKill, ANoteTypedTwoSecondsBeforeASigkillIsKept)
{
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOVANEL_KILL_TEST_DIR"), dir.path());
    child.setProcessEnvironment(env);
    // Starts this same test program again, with a filter that names the child test alone, so the
    // parent test does not run inside its own child.
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=NotesKilledChild.TypesANoteAndWaits") });
    ASSERT_TRUE(child.waitForStarted(10000));
    bool typed = false;
    // Up to 300 rounds of at most 100 ms, so about 30 seconds for the child to start and type. The
    // match is case-sensitive, so the test's name in GoogleTest's own output does not count as the
    // word.
    for (int i = 0; i < 300 && !typed; ++i) {
        child.waitForReadyRead(100);
        typed = child.readAllStandardOutput().contains("typed");
    }
    ASSERT_TRUE(typed) << child.readAllStandardError().toStdString();
    // Gives the child's pause-driven save time to run. SIGKILL cannot be caught, so no closing
    // code gets a chance to write the note afterwards.
    QTest::qWait(2000);
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    // QProcess reports death by a signal as a crash. A normal exit would mean that the child ended
    // by itself and the kill proved nothing.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // A fresh store in this process knows only what reached the disk.
    NoteStore notes(QDir(dir.path()).filePath(QStringLiteral("notes.json")));
    EXPECT_TRUE(notes.load().isEmpty());
    EXPECT_EQ(notes.text({ 2, 4 }), QStringLiteral("قبل القتل"));
}

TEST(NotesCorrupt, ACorruptFileIsMovedAsideToldAndNeverOverwritten)
{
    // Made here and not through the fixture, whose SetUp() would start the program before the
    // damaged file is in place.
    ReaderRoot r;
    const QByteArray garbage = "{ \"version\": 1, \"notes\": [ { \"sura\": 2";
    {
        // The inner block closes the file, so its bytes are written out before the program starts
        // and reads it.
        QFile file(r.userFile(QStringLiteral("notes.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    r.start();
    // Gives the event loop a turn, so that a message posted during the start is counted too.
    QTest::qWait(50);
    ASSERT_EQ(r.dialogs.texts().size(), 1);
    EXPECT_TRUE(r.dialogs.lastText().contains(QStringLiteral("تالف")));
    const QStringList aside = QDir(r.userDir.path()).entryList({ QStringLiteral("notes.json.corrupt-*") });
    ASSERT_EQ(aside.size(), 1);

    // The program goes on: a new note is written to a new file, the damaged one stays as it was.
    ShellRoot::go(1, 2);
    ReaderRoot::typeNote(QStringLiteral("جديدة"));
    // Saves at once instead of waiting for the pause in typing.
    reader()->saveNote();
    NoteStore notes(r.userFile(QStringLiteral("notes.json")));
    notes.load();
    EXPECT_EQ(notes.text({ 1, 2 }), QStringLiteral("جديدة"));
    QFile moved(QDir(r.userDir.path()).filePath(aside.first()));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), garbage);
}

TEST_F(NotesInBrowser, WindowListsSearchesOrdersAndGoesToTheAya)
{
    // One base time for all three notes, so their order rests on the offsets alone: 1:1 now, 2:6 a
    // minute ago, 2:2 ten minutes ago.
    const QDateTime base = QDateTime::currentDateTimeUtc();
    reader()->notes().setText({ 2, 6 }, QStringLiteral("الرَّحْمَٰن\nوما بعده"), base.addSecs(-60));
    reader()->notes().setText({ 1, 1 }, QStringLiteral("أحدثها"), base);
    reader()->notes().setText({ 2, 2 }, QStringLiteral("أقدمها"), base.addSecs(-600));
    // The notes went straight into the store, past the editor, so the change is announced by hand.
    emit reader()->notesChanged();
    FrmNotes->open();
    QTreeWidget* list = FrmNotes->notesList;
    auto column = [list](int c) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    };
    // The list starts with the newest note on top: 1:1, 2:6, 2:2. For the two-line note of 2:6 the
    // column shows the first line only.
    EXPECT_EQ(column(2),
        (QStringList { QStringLiteral("أحدثها"), QStringLiteral("الرَّحْمَٰن"), QStringLiteral("أقدمها") }));
    EXPECT_EQ(column(0).first(), suraListName(1));
    // The second choice is Quran order, which gives the ayas 1, 2 and 6 from 1:1, 2:2 and 2:6.
    FrmNotes->notesOrder->setCurrentIndex(1);
    EXPECT_EQ(column(1), (QStringList { QStringLiteral("١"), QStringLiteral("٢"), QStringLiteral("٦") }));
    FrmNotes->notesSearch->setText(QStringLiteral("الرحمن"));
    ASSERT_EQ(list->topLevelItemCount(), 1);

    // Emitting the signal stands for a double click and needs no position of the row on the
    // screen.
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    EXPECT_EQ(ReaderRoot::at(), QStringLiteral("2:6"));
    EXPECT_TRUE(FrmBrowser->isVisible());
    EXPECT_EQ(reader()->noteEdit->toPlainText(), QStringLiteral("الرَّحْمَٰن\nوما بعده"));
}

TEST_F(NotesInBrowser, ExportThenImportIntoAnEmptyFolderGivesTheSameNotes)
{
    ShellRoot::go(2, 1);
    ReaderRoot::typeNote(QStringLiteral("أولى\nبسطرين"));
    ShellRoot::go(1, 3);
    ReaderRoot::typeNote(QStringLiteral("ثانية"));
    // The move to 1:3 saved the first note; no move follows the second, so it is saved here.
    reader()->saveNote();
    QTemporaryDir out;
    const QString json = out.filePath(QStringLiteral("mine.json"));
    const QString markdown = out.filePath(QStringLiteral("mine.md"));
    // Answers in place of the file dialog. Both exports share it and are told apart by the ending
    // of the suggested name.
    ReaderFiles::setChooser([&](bool save, const QString& suggested, const QString&) {
        EXPECT_TRUE(save);
        return suggested.endsWith(QStringLiteral(".md")) ? markdown : json;
    });
    FrmNotes->notesExportJson->click();
    FrmNotes->notesExportMarkdown->click();
    // The chooser refers to local variables of this test, so it must not stay set after they are
    // gone.
    ReaderFiles::setChooser({});
    const QList<Note> before = reader()->notes().notes();

    QFile md(markdown);
    ASSERT_TRUE(md.open(QIODevice::ReadOnly));
    // 1:3 comes before 2:1 although it was written later. The line break inside a note becomes two
    // spaces and a newline, which Markdown shows as a break.
    EXPECT_EQ(QString::fromUtf8(md.readAll()),
        QStringLiteral("## سورة الفاتحة ٣\n\nثانية\n\n## سورة البقرة ١\n\nأولى  \nبسطرين\n"));

    QTemporaryDir empty;
    r.useUserDir(empty.path());
    r.restart();
    EXPECT_EQ(reader()->notes().count(), 0);
    r.dialogs.clear();
    ReaderFiles::setChooser([&](bool save, const QString&, const QString&) {
        EXPECT_FALSE(save);
        return json;
    });
    FrmNotes->notesImportJson->click();
    ReaderFiles::setChooser({});
    EXPECT_EQ(r.dialogs.lastText(), QStringLiteral("أضيفت ٢، ودمجت ٠، ولم يتغير ٠"));
    const QList<Note> after = reader()->notes().notes();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].place, before[i].place);
        EXPECT_EQ(after[i].text, before[i].text);
        // The times must match exactly, so the export may not round them.
        EXPECT_EQ(after[i].changed, before[i].changed);
    }
    EXPECT_EQ(FrmNotes->notesList->topLevelItemCount(), 2);
    // Kept in the reader's file, not only in memory.
    r.restart();
    EXPECT_EQ(reader()->notes().count(), 2);
}

TEST_F(NotesInBrowser, ImportMergesWithTheNoteBeingWrittenAndKeepsBoth)
{
    ShellRoot::go(2, 2);
    ReaderRoot::typeNote(QStringLiteral("كتبتها الآن"));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("other.json"));
    NoteStore other(path);
    // A day older than the text just typed, so it has to come second in the merge.
    other.setText({ 2, 2 }, QStringLiteral("من جهاز آخر"), QDateTime::currentDateTimeUtc().addDays(-1));
    other.setText({ 2, 3 }, QStringLiteral("جديدة"));
    ASSERT_TRUE(other.save());

    EXPECT_TRUE(FrmNotes->importJson(path));
    // 2:3 is the one added and 2:2 the one merged, although its own text was still unsaved in the
    // editor.
    EXPECT_EQ(r.dialogs.lastText(), QStringLiteral("أضيفت ١، ودمجت ١، ولم يتغير ٠"));
    const QString merged = QStringLiteral("كتبتها الآن") + NoteStore::separator()
        + QStringLiteral("من جهاز آخر");
    EXPECT_EQ(reader()->notes().text({ 2, 2 }), merged);
    // The editor has to take over the merged text; holding the old one, it could write that back
    // over the merge.
    EXPECT_EQ(reader()->noteEdit->toPlainText(), merged);

    // A file that is not an export is refused with a word and changes nothing.
    const QString bad = out.filePath(QStringLiteral("bad.json"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Valid JSON but an array, so it is refused for its shape and not for its syntax.
    f.write("[1, 2]");
    f.close();
    EXPECT_FALSE(FrmNotes->importJson(bad));
    EXPECT_EQ(reader()->notes().count(), 2);
}

} // namespace
