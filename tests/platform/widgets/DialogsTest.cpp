#include "platform/widgets/Dialogs.h"
#include "platform/table/StoreError.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(Dialogs, ScriptedBoxesRecordTextsCaptionsAndAnswerFromTheQueue)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("توفانيل علوم القرآن"));
    ScriptedDialogs dialogs;
    // Answers are used in the order queued: true for the first question, false for the second. The
    // message shown before them takes none.
    dialogs.queueAnswer(true);
    dialogs.queueAnswer(false);

    Dialogs::showMessage(QStringLiteral("عذرا .. خطأ في المدخلات"));
    EXPECT_TRUE(Dialogs::askYesNo(QStringLiteral("سؤال أول")));
    EXPECT_FALSE(Dialogs::askYesNo(QStringLiteral("سؤال ثان")));
    // The queue is used up by now, so the third question gets this default. It is counted as
    // unscripted, which tells it from a planned answer.
    dialogs.setDefaultAnswer(true);
    EXPECT_TRUE(Dialogs::askYesNo(QStringLiteral("سؤال ثالث")));

    ASSERT_EQ(dialogs.entries().size(), 4);
    EXPECT_EQ(dialogs.texts(),
        (QStringList { QStringLiteral("عذرا .. خطأ في المدخلات"), QStringLiteral("سؤال أول"),
            QStringLiteral("سؤال ثان"), QStringLiteral("سؤال ثالث") }));
    const auto& info = dialogs.entries()[0];
    EXPECT_EQ(info.kind, ScriptedDialogs::Kind::Information);
    EXPECT_EQ(info.caption, QStringLiteral("توفانيل علوم القرآن"));
    const auto& q = dialogs.entries()[1];
    EXPECT_EQ(q.kind, ScriptedDialogs::Kind::Question);
    EXPECT_EQ(q.caption, QStringLiteral("موافقة"));
    EXPECT_TRUE(q.answer);
    EXPECT_FALSE(dialogs.entries()[2].answer);
    // The third question found the queue empty.
    EXPECT_EQ(dialogs.unscriptedQuestions(), 1);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST(Dialogs, ScopedReplacementsNestAndRestore)
{
    Dialogs* real = &Dialogs::instance();
    {
        ScriptedDialogs outer;
        {
            // Construction installs a replacement and destruction brings back the one before it,
            // so replacements must end in the reverse order of their making, as nested scopes do.
            ScriptedDialogs inner;
            Dialogs::showMessage(QStringLiteral("داخلي"));
            EXPECT_EQ(inner.lastText(), QStringLiteral("داخلي"));
        }
        Dialogs::showMessage(QStringLiteral("خارجي"));
        // Only the outer text is here: what the inner replacement received was not passed on.
        EXPECT_EQ(outer.texts(), QStringList { QStringLiteral("خارجي") });
    }
    EXPECT_EQ(&Dialogs::instance(), real);
}

TEST(Dialogs, GeneralErrorReportShowsTheErrorText)
{
    ScriptedDialogs dialogs;
    const StoreError store(QStringLiteral("AlAyat.DAT"), QStringLiteral("AlAyat"), QStringLiteral("AyaNum"),
        QStringLiteral("field missing"));
    Dialogs::reportError(store);
    Dialogs::reportError(std::runtime_error("disk full"));
    // reportCurrentException() takes no argument and works from the exception being handled, so it
    // has to be called inside the catch block.
    try {
        throw std::logic_error("bad state");
    } catch (...) {
        Dialogs::reportCurrentException();
    }
    try {
        // An int has no what() to show, so the report must supply a text; only its not being empty
        // is checked.
        throw 42;
    } catch (...) {
        Dialogs::reportCurrentException();
    }

    ASSERT_EQ(dialogs.entries().size(), 4);
    for (const auto& e : dialogs.entries())
        EXPECT_EQ(e.kind, ScriptedDialogs::Kind::Information);
    // Leaving out the second argument gives the wording for a failed read, not the one for a
    // failed opening.
    EXPECT_EQ(dialogs.texts()[0], Dialogs::storeErrorText(store));
    // The store's own message stays, whole, on a line of its own under the Arabic lead.
    const QStringList lines = dialogs.texts()[0].split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("تعذر قراءة ملف البيانات")));
    EXPECT_TRUE(lines[1].endsWith(store.message()));
    EXPECT_EQ(dialogs.texts()[1], QStringLiteral("disk full"));
    EXPECT_EQ(dialogs.texts()[2], QStringLiteral("bad state"));
    EXPECT_FALSE(dialogs.texts()[3].isEmpty());
}

using namespace Qt::StringLiterals;

TEST(Dialogs, StoreErrorTextLeadsWithTheFileInArabic)
{
    // The left-to-right mark. It stands on both sides of the file name and before the store's
    // message, so that Latin text and its punctuation keep their order within right-to-left text.
    const QChar ltr(0x200E);
    struct Case {
        StoreError error;
        bool opening;
        QString lead;
    };
    // The lead depends on what the error carries. With a file and a table it names a data file;
    // with a path but no table, a data folder; with neither, it has no quoted name. The field of
    // the third case does not appear in it. The flag chooses between "open" and "read".
    const Case cases[] = {
        { StoreError(u"SourInfo.DAT"_s, u"SourInfo"_s, {}, u"file not found"_s), true,
            u"تعذر فتح ملف البيانات «"_s + ltr + u"SourInfo.DAT"_s + ltr + u"»"_s },
        { StoreError(u".\\Data"_s, {}, {}, u"folder not found"_s), true,
            u"تعذر فتح مجلد البيانات «"_s + ltr + u".\\Data"_s + ltr + u"»"_s },
        { StoreError(u"Kasas.DAT"_s, u"Kasas"_s, u"Aya"_s, u"field missing"_s), false,
            u"تعذر قراءة ملف البيانات «"_s + ltr + u"Kasas.DAT"_s + ltr + u"»"_s },
        { StoreError({}, {}, {}, u"no table name set"_s), false, u"تعذر قراءة ملف البيانات"_s },
    };
    for (const Case& c : cases) {
        const QStringList lines = Dialogs::storeErrorText(c.error, c.opening).split(u'\n');
        // Stops before lines[1] is read if the text has too few lines; what() tells which case
        // failed.
        ASSERT_EQ(lines.size(), 2) << c.error.what();
        EXPECT_EQ(lines[0], c.lead) << c.error.what();
        EXPECT_EQ(lines[1], ltr + c.error.message());
    }
}

#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/MessageBoxDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {
// Waits for the modal box, reads it, and presses the button with the given caption.
struct BoxReading {
    QString title, text;
    QStringList buttons;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QFont font;
    // Starts true and is combined with each button, so a single button of another class turns it
    // false. A box without buttons would leave it true; the checks on the button lists cover that.
    bool glassButtons = true;
    QColor paper;
    bool textFits = false; // the whole text is shown, on one line or wrapped
};

// Call this before opening the box: the zero timer fires only once an event loop runs, here the
// box's own. The reading is held by reference and must outlive the box. The caption must equal a
// button's text exactly, or nothing is pressed and the opening call does not return.
void answerWhenShown(BoxReading& reading, const QString& press)
{
    QTimer::singleShot(0, [&reading, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        reading.title = box->windowTitle();
        reading.text = box->text();
        reading.direction = box->layoutDirection();
        // Qt's own object name for the label that holds the box's text. If it is not found,
        // textFits stays false and the check fails.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            reading.font = label->font();
            reading.textFits = label->wordWrap()
                || label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(box->text());
        }
        // Taken before any button is pressed. The picture's name carries the number of buttons, so
        // the two question boxes write to the same file.
        const QImage look = box->grab().toImage();
        look.save(QStringLiteral("/tmp/widgets-box-%1.png").arg(box->buttons().size()));
        // A point 3 pixels from the left edge at half height, meant to fall on the bare margin and
        // so give the background colour.
        reading.paper = look.pixelColor(3, look.height() / 2);
        for (QAbstractButton* b : box->buttons()) {
            reading.glassButtons = reading.glassButtons && qobject_cast<GlassButton*>(b);
            reading.buttons << b->text();
            // The loop goes on after the click, so the remaining buttons are recorded as well; the
            // opening call returns only after this function has ended.
            if (b->text() == press)
                b->click();
        }
    });
}
} // namespace

TEST(Dialogs, RealBoxesAreRightToLeftWithArabicButtons)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("توفانيل علوم القرآن"));
    MessageBoxDialogs boxes;

    BoxReading info;
    answerWhenShown(info, QStringLiteral("موافق"));
    boxes.information(QStringLiteral("رسالة"), nullptr);
    EXPECT_EQ(info.title, QStringLiteral("توفانيل علوم القرآن"));
    EXPECT_EQ(info.text, QStringLiteral("رسالة"));
    EXPECT_EQ(info.buttons, QStringList { QStringLiteral("موافق") });
    EXPECT_TRUE(info.textFits);
    EXPECT_EQ(info.direction, Qt::RightToLeft);
    // The program's look: its Arabic face at a readable size on the windows' paper, our
    // buttons.
    EXPECT_EQ(info.font.family(), QStringLiteral("Simplified Arabic"));
    // pixelSize() is -1 for a font sized in points, so this also requires a size set in pixels.
    EXPECT_GE(info.font.pixelSize(), 16);
    EXPECT_TRUE(info.glassButtons);
    EXPECT_EQ(info.paper, CalmStyle::parchment());

    BoxReading no;
    answerWhenShown(no, QStringLiteral("لا"));
    EXPECT_FALSE(boxes.question(QStringLiteral("لا توجد موافقات .. هل ترغب في البحث من البداية ؟"), nullptr));
    EXPECT_TRUE(no.textFits);
    EXPECT_EQ(no.title, QStringLiteral("موافقة"));
    EXPECT_EQ(no.direction, Qt::RightToLeft);
    EXPECT_EQ(no.buttons.size(), 2);
    // Looked up by caption, so the test does not depend on the order in which the buttons are
    // listed.
    EXPECT_TRUE(no.buttons.contains(QStringLiteral("نعم")));
    EXPECT_TRUE(no.buttons.contains(QStringLiteral("لا")));
    EXPECT_TRUE(no.glassButtons);

    BoxReading yes;
    answerWhenShown(yes, QStringLiteral("نعم"));
    EXPECT_TRUE(boxes.question(QStringLiteral("هل تريد؟"), nullptr));
}
