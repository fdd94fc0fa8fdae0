// What a new user met in the windows: each row is the reproducer of one fault, driven the way
// the reader drives the program.
#include "app/ArabicKeyboard.h"
#include "app/QtArabic.h"
#include "app/TFrmMain.h"
#include "books/TBooksForm.h"
#include "browser/EmptyPageNote.h"
#include "browser/SuraPicker.h"
#include "browser/TFrmBrowser.h"
#include "platform/report/ReportPreview.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/FlatCheckBox.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/HintWindow.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/SearchHistoryBox.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Empties the field, sends it one key press per character and returns what it then holds. The
// presses have key code 0 and carry the character as text alone. sendEvent() lets the
// application's event filters see a press before the field does, which is how the keyboard of the
// test below can put in another letter: "hgghi" goes in as five presses and comes back as five
// Arabic letters.
QString typedInto(QLineEdit* field, const QString& latin)
{
    field->clear();
    for (QChar c : latin) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
    return field->text();
}

// Starts the program's windows on a small root with two suras and one row each in InfoLink.DAT and
// Quraat.DAT. The dialogs member is declared before the shell, so it is built first and destroyed
// last, and is there for as long as the shell is.
class FirstHour : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QSettings() finds its file by these two names, so they are set before clear(). The other
        // way round, clear() would empty the settings of whatever names were set earlier.
        QApplication::setOrganizationName(QStringLiteral("TovanelTest"));
        QApplication::setApplicationName(QStringLiteral("TovanelFirstHour"));
        QSettings().clear();
        shell.add(QStringLiteral("Sour.DAT"),
            { { "SouraName", QStringLiteral("الفاتحة") }, { "SouraNum", 1 } });
        shell.add(QStringLiteral("Sour.DAT"),
            { { "SouraName", QStringLiteral("البقرة") }, { "SouraNum", 2 } });
        // Only id 4 gets an Erab_ text. The row about a page without material depends on this: at
        // 2:1 the page has something to show, at 2:2 it has nothing.
        shell.add(QStringLiteral("InfoLink.DAT"), { { "id", 4 }, { "Erab_", QStringLiteral("إعراب") } });
        shell.add(QStringLiteral("Quraat.DAT"), { { "Id", 5 }, { "Quraat", QStringLiteral("قراءة") } });
        shell.start();
        // The main window's first activation restores the stored place. The settings were cleared
        // above, so there is none, and the browser starts from the first aya.
        FrmMain->FormActivate();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
    }
    // The row that closes the main window stores a position, which must not be left for the next
    // test.
    void TearDown() override { QSettings().clear(); }

    ScriptedDialogs dialogs;
    ShellRoot shell;
};

} // namespace

// The rows run in order on one shell, each from the state the row before left behind. A row that
// depends on a place therefore goes there itself before it checks anything.
TEST_F(FirstHour, EachFaultTheNewUserMetIsMended)
{
    struct Row {
        const char* what;
        std::function<void()> check;
    };
    // The filter sits on the application, not on one field, so it has to tell by the receiving
    // field whether a key is to be mapped. It stays enabled during all the rows.
    ArabicKeyboard keyboard;
    keyboard.setEnabled(true);
    qApp->installEventFilter(&keyboard);
    const Row rows[] = {
        { "the window manager's close keeps the place as the close button does",
            [] {
                ShellRoot::go(2, 4);
                const int recNo = AllData->QrTable->recNo();
                // The event goes straight to the window, without a click on its CloseButton. The
                // new QSettings below sees the stored value at once, since QSettings objects on
                // the same file share their data within a process.
                QCloseEvent close;
                QApplication::sendEvent(FrmMain, &close);
                EXPECT_EQ(QSettings().value(QString::fromLatin1(TFrmMain::positionKey)).toInt(), recNo);
            } },
        { "a sura's name typed in part and without its marks is gone to",
            [this] {
                // Starting in sura 1 makes the arrival in sura 2 a real move. The typed name lacks
                // the article and ends in ه instead of ة, and must still find the full name, which
                // the combo shows afterwards.
                ShellRoot::go(1, 1);
                FrmBrowser->RxDBLookupCombo2->lineEdit()->setText(QStringLiteral("بقره"));
                FrmBrowser->AdvGlassButton14->click();
                EXPECT_EQ(AllData->CurrentSouraNum, 2);
                EXPECT_EQ(FrmBrowser->RxDBLookupCombo2->currentText(), QStringLiteral("البقرة"));
                // The texts are not cleared between rows, so a box raised in SetUp or by an
                // earlier row would fail here too.
                EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
            } },
        { "a chosen page without material for the aya says so quietly",
            [] {
                TFrmBrowser* b = FrmBrowser;
                const int grammar = b->pageIndexOf(b->AdvTabSheet6);
                ShellRoot::go(2, 1);
                b->AdvPageControl1->setActivePageIndex(grammar);
                // Records the page as the reader's own choice, so that moving to another aya has a
                // chosen page to keep.
                b->LastChosenPage = grammar;
                auto* note = b->findChild<QLabel*>(QStringLiteral("emptyPageNote"));
                ASSERT_TRUE(note);
                EXPECT_FALSE(note->isVisible());
                ShellRoot::go(2, 2);
                // The note is about the page on show. Had the browser turned to another page, the
                // checks below would say nothing about this one. They also need the window shown
                // in SetUp, because isVisible() is false inside a hidden window.
                ASSERT_EQ(b->activePageIndex(), grammar);
                EXPECT_TRUE(note->isVisible());
                EXPECT_EQ(note->text(), EmptyPageNote::noteText());
                ShellRoot::go(2, 1);
                EXPECT_FALSE(note->isVisible());
            } },
        { "the right-to-left menus open leftwards and stay on the screen",
            [] {
                TFrmBrowser* b = FrmBrowser;
                for (auto [button, menu] : { std::pair { b->AdvGlowButton1, b->PopupMenu3 },
                         std::pair { b->AdvGlowButton3, b->PopupMenu1 } }) {
                    // click() has to come back with the menu still open. A menu that blocked until
                    // it was closed would hold up the test here.
                    button->click();
                    ASSERT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
                    const QRect shown = menu->geometry();
                    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
                    EXPECT_TRUE(screen.contains(shown)) << menu->objectName().toStdString();
                    // From the right edge of the button leftwards, where the screen has room.
                    if (shown.left() > screen.left()) {
                        // QRect::right() is the last pixel inside, while the mapped point is the
                        // first one past the button. A button at x 100 and 50 wide maps to 150,
                        // and the menu's right() must be 149.
                        EXPECT_EQ(shown.right(), button->mapToGlobal(QPoint(button->width(), 0)).x() - 1);
                    }
                    menu->hide();
                }
            } },
        { "a long hint near the bottom of its window stays inside the window",
            [] {
                const QRect window = FrmBrowser->frameGeometry();
                HintWindow hint;
                const QString text = QStringLiteral("معنى الكلمة في هذا الموضع ").repeated(12);
                // The point and the window's rectangle are both in screen coordinates, hence the
                // offset from the window's top left corner.
                hint.showText(text, window.topLeft() + QPoint(700, 150), window);
                EXPECT_TRUE(window.contains(hint.frameGeometry()))
                    << hint.x() << "," << hint.y() << " " << hint.width() << "x" << hint.height();
            } },
        { "the books window's title fits its bar, marks included",
            [] {
                QLabel* title = BooksForm->RxLabel1;
                EXPECT_LE(QFontMetrics(title->font()).height(), title->height());
                // A lower limit, so that the title is not made to fit by shrinking it. pixelSize()
                // is -1 for a font set in points, so the title's font must be set in pixels.
                EXPECT_GE(title->font().pixelSize(), 16);
            } },
        { "the poem recitation buttons say what they do",
            [] {
                EXPECT_EQ(FrmBrowser->btn1->toolTip(),
                    QStringLiteral("قراءة صوتية ( للبيت الأول أو اختيار للبيت بتعليمه بالماوس أولا )"));
                EXPECT_EQ(FrmBrowser->btn2->toolTip(), QStringLiteral("وقف القراءة"));
            } },
        { "keys are mapped in the find box, not in a number field nor a file dialog",
            [] {
                EXPECT_EQ(typedInto(FrmBrowser->Edit2, QStringLiteral("hgghi")), QStringLiteral("اللاه"));
                EXPECT_EQ(typedInto(FrmBrowser->Edit1, QStringLiteral("12")), QStringLiteral("12"));
                QFileDialog files(nullptr, QString(), QString());
                // A native dialog has no Qt line edit to find. This option makes the dialog build
                // its own widgets, among them fileNameEdit.
                files.setOption(QFileDialog::DontUseNativeDialog);
                QLineEdit* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(name);
                EXPECT_EQ(typedInto(name, QStringLiteral("report.pdf")), QStringLiteral("report.pdf"));
                QLineEdit notes;
                // The file name field above is left unmapped; here the mark asks for Arabic, and
                // the same keys as in Edit2 give the same letters.
                ArabicKeyboard::markArabicText(&notes);
                EXPECT_EQ(typedInto(&notes, QStringLiteral("hgghi")), QStringLiteral("اللاه"));
            } },
        { "a Quran search without result clears the preview and says so",
            [] {
                FrmBrowser->MenuItem5->trigger();
                TFormSearch* w = FormSearch;
                w->FormActivate();
                w->SrchText->setText(QStringLiteral("كلمة"));
                w->AdvGlassButton3->click();
                // The first search must leave something else in the preview. Otherwise the last
                // check could pass on a text that was there before the second search.
                ASSERT_NE(w->RxRichEdit4->plainText(), TFormSearch::noResultText());
                w->SrchText->setText(QStringLiteral("ليست هنا"));
                w->AdvGlassButton3->click();
                EXPECT_EQ(w->RxRichEdit4->plainText(), TFormSearch::noResultText());
            } },
        { "the typed search with no kind ticked says a kind must be chosen",
            [] {
                TFormSearch* w = FormSearch;
                w->AdvGlassButton1->click();
                // The boxes are picked by the start of their object names, so another box named in
                // this way is unticked as well. The search text is filled in below so that an
                // empty one cannot be the reason for the message.
                for (FlatCheckBox* box : w->findChildren<FlatCheckBox*>())
                    if (box->objectName().startsWith(QStringLiteral("PCheck")))
                        box->setChecked(false);
                w->Edit3->setText(QStringLiteral("قال"));
                w->AdvGlassButton8->click();
                EXPECT_EQ(w->Label2->text(), TFormSearch::noKindText());
            } },
        { "the print preview wears the program's buttons and parchment",
            [] {
                ReportPreview preview;
                // Looked up as any button first, so that a missing button and a button of the
                // wrong class fail on different lines.
                auto* print = preview.findChild<QAbstractButton*>(QStringLiteral("printButton"));
                ASSERT_TRUE(print);
                EXPECT_TRUE(qobject_cast<GlassButton*>(print));
                EXPECT_EQ(preview.palette().color(QPalette::Window), CalmStyle::parchment());
                // family() gives the name that was asked for, not the face found for it, so this
                // holds on a machine without that font.
                EXPECT_EQ(preview.font().family(), QStringLiteral("Simplified Arabic"));
            } },
    };
    for (const Row& row : rows) {
        // Names the row in each failure below it. An ASSERT inside a check returns from that
        // lambda alone, so the later rows still run and the filter is still removed.
        SCOPED_TRACE(row.what);
        row.check();
    }
    qApp->removeEventFilter(&keyboard);
}

// Qt's own dialogs speak Arabic once its translations are loaded (they come with setup).
TEST(QtDialogs, SpeakArabic)
{
    ASSERT_TRUE(QtArabic::install()) << "qt6-translations-l10n is missing";
    // translate() gives back the source text when it has no translation, so any other text means
    // that one was loaded.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// match() returns a place in the two lists, not a sura number: "17" gives 3, because numbers holds
// 17 at index 3. It gives -1 for an empty text, for one that fits nothing and for one that fits
// several names. The lists run side by side and must be kept in the same order.
TEST(SuraPicker, TypedNamesAndNumbersStandForTheirSura)
{
    const QStringList names { QStringLiteral("الفاتحة"), QStringLiteral("البقرة"), QStringLiteral("آل عمران"),
        QStringLiteral("الإسراء"), QStringLiteral("النساء"), QStringLiteral("الناس") };
    const QList<int> numbers { 1, 2, 3, 17, 4, 114 };
    const struct {
        const char* typed;
        int index;
    } cases[] = {
        { "البقرة", 1 },
        { "البقره", 1 },
        { "بقرة", 1 },
        { "سورة البقرة", 1 },
        { "البَقَرَة", 1 },
        { "ال عمران", 2 },
        { "الاسراء", 3 },
        { "17", 3 },
        { "114", 5 },
        { "فاتح", 0 },
        { "الناس", 5 }, // the whole name, though "النساء" does not hold it and others start so
        { "ن", -1 }, // more than one
        { "999", -1 },
        { "", -1 },
        { "xyz", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuraPicker::match(names, numbers, QString::fromUtf8(c.typed)), c.index) << c.typed;
}

// A broken root with nobody to close the boxes: the pictures are still taken, every message
// goes to stderr, and the run says so by its exit code instead of waiting on a box. The run
// takes its pictures on settings of its own: the reader's are neither read nor written.
TEST(Unattended, ScreenshotsOfABrokenRootEndWithOneAndTheMessagesOnStderr)
{
    QTemporaryDir config;
    const QString readerSettings = config.filePath(QStringLiteral("Tovanel/Tovanel.conf"));
    QDir().mkpath(config.filePath(QStringLiteral("Tovanel")));
    const QByteArray chosen = "[General]\nreaderChoice=kept\n";
    {
        QFile f(readerSettings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(chosen);
    }
    DataRoot root;
    root.writeFile(QStringLiteral("data/NewBooks.DAT"), QByteArray(4096, 'x'));
    root.table(QStringLiteral("AlAyat.DAT"))
        .rows(QList<QVariantMap> { { { "id", 1 }, { "AyaNum", 1 }, { "SouraNum", 1 },
            { "SouraName", "الفاتحة" }, { "Ayat", "نص" } } });
    QTemporaryDir shots;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TOVANEL_AUDIO"), QStringLiteral("null"));
    // Only the child gets this environment. QSettings looks under XDG_CONFIG_HOME on Linux, which
    // leads the program to the folder prepared above and away from the real one.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TOVANEL_BINARY_DIR "/bin/tovanel"),
        { QStringLiteral("--root"), root.path(), QStringLiteral("--screenshots"), shots.path() });
    // Allows three minutes. On a timeout the ASSERT leaves the test, and the destructor of
    // QProcess kills the program before the temporary folders, declared earlier, are removed.
    ASSERT_TRUE(program.waitForFinished(180000)) << "the run waits on something";
    QFile after(readerSettings);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), chosen);
    // The file's bytes were compared above; this also rules out a second settings file left beside
    // it.
    EXPECT_EQ(QDir(config.filePath(QStringLiteral("Tovanel"))).entryList(QDir::Files),
        QStringList { QStringLiteral("Tovanel.conf") });
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("NewBooks.DAT"))) << err.toStdString();
    EXPECT_FALSE(QDir(shots.path()).entryList({ QStringLiteral("*.png") }).isEmpty());
}

// The setting gets 2,097,152 characters and the aya 3,145,728, both before start(), so the windows
// meet them as they are built and activated. The limits checked are 300 and 20,002 characters.
TEST(BigContent, IsCutWhereItIsShown)
{
    // An aya and a setting of megabytes are shown cut, at once, rather than laid out whole.
    QApplication::setOrganizationName(QStringLiteral("TovanelTest"));
    QApplication::setApplicationName(QStringLiteral("TovanelBigContent"));
    QSettings().setValue(QStringLiteral("ContactAddress"), QString(2 * 1024 * 1024, u'a'));
    ScriptedDialogs dialogs;
    ShellRoot shell;
    shell.setAyaText(4, QString(3 * 1024 * 1024, QChar(0x0628)));
    shell.start();
    FrmBrowser->show();
    FrmBrowser->FormActivate();
    ShellRoot::go(2, 1);
    EXPECT_LE(FrmBrowser->rtfAyatBrowser->plainText().size(), 20002);
    EXPECT_LE(FrmMain->Label2->text().size(), 300);
    // The shell stops first, so that anything stored while it closes is cleared as well.
    shell.stop();
    QSettings().clear();
}
