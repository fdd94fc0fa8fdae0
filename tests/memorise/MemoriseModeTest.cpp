// Memorisation in the browser, driven through its named controls: the aya hidden and revealed,
// written from memory and checked, the results recorded and the review walked.
#include "memorise/MemoriseMode.h"
#include "app/ArabicKeyboard.h"
#include "browser/BrowserKeys.h"
#include "browser/TFrmBrowser.h"
#include "memorise/TFrmMemorise.h"
#include "platform/richtext/RichView.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "reader/UserData.h"
#include "store/TAllData.h"
#include "support/ReaderInput.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

const QString fatiha2 = QStringLiteral("الْحَمْدُ لِلَّهِ رَبِّ الْعَالَمِينَ");

class Memorise : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    QTemporaryDir userDir;
    ShellRoot shell;

    void SetUp() override { UserData::setDirOverride(userDir.path()); }
    void TearDown() override
    {
        shell.stop();
        UserData::setDirOverride({});
    }

    void start()
    {
        shell.start();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
        mode()->setClock([this] { return now; });
    }

    MemoriseMode* mode() const { return MemoriseMode::of(FrmBrowser); }
    RichView* view() const { return FrmBrowser->rtfAyatBrowser; }
    template <typename T = QAbstractButton> T* control(const char* name) const
    {
        T* c = FrmBrowser->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }

    // Dark pixels of the aya view as drawn: the letters that the reader can see.
    int inkShown() const
    {
        QApplication::processEvents();
        const QImage image = view()->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 90;
        return n;
    }

    void key(int code, const QString& text = {})
    {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget()
                                                     : FrmBrowser->AdvGlassButton7;
        ReaderInput::key(focus, code, text);
    }

    QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(9, 0));
};

TEST_F(Memorise, HiddenAyaRevealedWordByWordAndHiddenAgainAfterAMove)
{
    shell.setAyaText(2, fatiha2);
    start();
    ShellRoot::go(1, 2);
    const int full = inkShown();
    ASSERT_GT(full, 100);
    const int lines = view()->lineCount();
    const QRect geometry = view()->geometry();

    control("memoriseMode")->click();
    ASSERT_TRUE(mode()->isOn());
    EXPECT_TRUE(control<QWidget>("memoriseModePanel")->isVisible());
    EXPECT_EQ(inkShown(), 0);
    // The placeholders keep the aya's lines and place.
    EXPECT_EQ(view()->lineCount(), lines);
    EXPECT_EQ(view()->geometry(), geometry);
    EXPECT_EQ(view()->plainText(), fatiha2);

    control("revealWord")->click();
    const int oneWord = inkShown();
    EXPECT_GT(oneWord, 0);
    EXPECT_LT(oneWord, full / 2);
    EXPECT_EQ(mode()->veil().revealedCount(), 1);

    key(Qt::Key_Space, QStringLiteral(" ")); // the next word, even with a button focused
    EXPECT_EQ(mode()->veil().revealedCount(), 2);
    EXPECT_GT(inkShown(), oneWord);
    EXPECT_FALSE(FrmBrowser->JvgListBox1->isVisible());

    key(Qt::Key_Return);
    EXPECT_EQ(inkShown(), full);

    // Another aya comes hidden, and so does this one when the reader comes back to it.
    ShellRoot::go(1, 3);
    EXPECT_EQ(inkShown(), 0);
    ShellRoot::go(1, 2);
    EXPECT_EQ(inkShown(), 0);
    // The window coming back to the front shows the aya as it was left.
    control("revealWord")->click();
    FrmBrowser->FormActivate();
    EXPECT_EQ(mode()->veil().revealedCount(), 1);

    // The key of the browser's key table turns the mode off as the button does.
    BrowserKeys::command(FrmBrowser, u"memoriseMode")->trigger();
    EXPECT_FALSE(mode()->isOn());
    EXPECT_FALSE(control("memoriseMode")->isChecked());
    EXPECT_FALSE(control<QWidget>("memoriseModePanel")->isVisible());
    EXPECT_EQ(inkShown(), full);
}

TEST_F(Memorise, HintShowsTheFirstLetterOfEveryHiddenWord)
{
    shell.setAyaText(2, fatiha2);
    start();
    ShellRoot::go(1, 2);
    control("memoriseMode")->click();
    control("revealHint")->click();
    // The first letter with its marks shows, the rest of each word stays hidden.
    EXPECT_FALSE(mode()->veil().isHidden(0));
    EXPECT_TRUE(mode()->veil().isHidden(1));
    const int rabbi = int(fatiha2.indexOf(QStringLiteral("رَبِّ")));
    EXPECT_FALSE(mode()->veil().isHidden(rabbi + 1)); // the fatha on the ra
    EXPECT_TRUE(mode()->veil().isHidden(rabbi + 2));
    control("revealHint")->click();
    EXPECT_TRUE(mode()->veil().isHidden(0));
}

TEST_F(Memorise, MarkedWordExplainsOnlyOnceRevealed)
{
    shell.add(QStringLiteral("Links.DAT"),
        { { "id", 4 }, { "LStart", 0 }, { "LLength", 4 }, { "Type", 2 },
            { "Explains", QStringLiteral("شرح الكلمة") } });
    start();
    ShellRoot::go(2, 1);
    auto hover = [this](int position) {
        QTextCursor c(view()->document());
        c.setPosition(position);
        const QPoint at = view()->cursorRect(c).center() - QPoint(3, 0);
        QMouseEvent move(QEvent::MouseMove, at, view()->viewport()->mapToGlobal(at), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &move);
        return FrmBrowser->currentExplanation();
    };
    ASSERT_EQ(hover(1), QStringLiteral("شرح الكلمة"));
    control("memoriseMode")->click();
    EXPECT_TRUE(hover(2).isEmpty());
    EXPECT_EQ(view()->cursorShape(), Qt::ArrowCursor);
    control("revealWord")->click();
    EXPECT_EQ(hover(1), QStringLiteral("شرح الكلمة"));
}

TEST_F(Memorise, PreviousAyaShownAsTheCue)
{
    shell.setAyaText(1, QStringLiteral("بسم الله الرحمن الرحيم"));
    start();
    ShellRoot::go(1, 2);
    control("memoriseMode")->click();
    auto* cue = control<QLabel>("previousAya");
    EXPECT_FALSE(cue->isVisible());
    control<QCheckBox>("showPrevious")->click();
    EXPECT_TRUE(cue->isVisible());
    EXPECT_EQ(cue->text(), QStringLiteral("بسم الله الرحمن الرحيم"));
    ShellRoot::go(2, 1); // the first aya of a sura has no cue
    EXPECT_FALSE(cue->isVisible());
}

TEST_F(Memorise, TypedAnswerCheckedScoredAndRecorded)
{
    shell.setAyaText(2, fatiha2);
    start();
    ShellRoot::go(1, 2);
    control("memoriseMode")->click();
    auto* answer = control<QLineEdit>("memoriseAnswer");
    ReaderInput::typeInto(answer, QStringLiteral("الحمد لله العالمين"));
    ReaderInput::pressEnter(answer);

    EXPECT_EQ(control<QLabel>("memoriseScore")->text(), QStringLiteral("٣ من ٤"));
    const QString shown = control<QTextEdit>("memoriseResult")->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("[رَبِّ]"))) << shown.toStdString();
    EXPECT_EQ(inkShown() > 0, true); // the aya is shown to compare with
    EXPECT_TRUE(mode()->veil().allRevealed());

    // With marks counting, the same answer has no word right.
    control<QCheckBox>("memoriseWithMarks")->click();
    control("memoriseTest")->click();
    EXPECT_EQ(control<QLabel>("memoriseScore")->text(), QStringLiteral("٠ من ٤"));

    const QList<MemoriseEvent> events = mode()->records().events(1, 2);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].kind, MemoriseEvent::Test);
    EXPECT_EQ(events[0].right + events[1].right, 3);
    EXPECT_TRUE(QFile::exists(userDir.filePath(QStringLiteral("memorisation.json"))));

    // Keys of a Latin layout give Arabic letters in the answer field, as in every field.
    ArabicKeyboard keyboard;
    qApp->installEventFilter(&keyboard);
    ReaderInput::typeInto(answer, QStringLiteral("hgpl]"));
    qApp->removeEventFilter(&keyboard);
    EXPECT_EQ(answer->text(), QStringLiteral("الحمد"));
}

TEST_F(Memorise, KnewAndMissedRecordedAndTheReviewWalksTheDueAyas)
{
    start();
    control("memoriseMode")->click();
    // Day one: three ayas learnt, one of them missed.
    for (const auto& [sura, aya, knew] :
        { std::tuple(1, 1, true), std::tuple(1, 3, true), std::tuple(2, 4, false) }) {
        ShellRoot::go(sura, aya);
        control(knew ? "knewIt" : "missedIt")->click();
    }
    TFrmMemorise* window = mode()->window();
    window->refresh(now.date());
    EXPECT_EQ(window->countsOf(1).memorised, 2);
    EXPECT_EQ(window->countsOf(2).due, 1);
    EXPECT_EQ(window->countsOf(2).fresh, 5);
    EXPECT_EQ(window->totals().fresh, 6);
    EXPECT_EQ(window->dueList->count(), 1);

    // The next day all three are due, the one missed (due since yesterday) first; the review
    // shows each hidden and steps on.
    now = now.addDays(1);
    window->refresh(now.date());
    ASSERT_EQ(window->dueToday(), (QList<MemoriseRecords::AyaKey> { { 2, 4 }, { 1, 1 }, { 1, 3 } }));
    window->startReview->click();
    ASSERT_TRUE(mode()->isReviewing());
    EXPECT_EQ(mode()->currentAya(), MemoriseRecords::AyaKey(2, 4));
    EXPECT_EQ(mode()->veil().revealedCount(), 0);
    EXPECT_EQ(inkShown(), 0);
    control("knewIt")->click();
    EXPECT_EQ(mode()->currentAya(), MemoriseRecords::AyaKey(1, 1));
    EXPECT_EQ(inkShown(), 0);
    control("missedIt")->click();
    control("knewIt")->click();
    EXPECT_FALSE(mode()->isReviewing());

    window->refresh(now.date());
    EXPECT_EQ(window->dueToday(), (QList<MemoriseRecords::AyaKey> { { 1, 1 } })); // missed: again today
    EXPECT_EQ(window->countsOf(1).memorised, 1);
    EXPECT_EQ(window->countsOf(2).memorised, 1);
}

TEST_F(Memorise, CorruptRecordsToldAndTheProgramGoesOn)
{
    QFile bad(userDir.filePath(QStringLiteral("memorisation.json")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{ broken");
    bad.close();
    start();
    control("memoriseMode")->click();
    ShellRoot::go(1, 1);
    control("knewIt")->click();
    ASSERT_EQ(dialogs.entries().size(), 1);
    EXPECT_TRUE(dialogs.entries()[0].text.contains(QStringLiteral("تالف")));
    EXPECT_EQ(mode()->records().events(1, 1).size(), 1);
}

} // namespace
