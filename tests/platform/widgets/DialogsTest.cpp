#include "platform/table/StoreError.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(Dialogs, ScriptedBoxesRecordTextsCaptionsAndAnswerFromTheQueue)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("توفانيل علوم القرآن"));
    ScriptedDialogs dialogs;
    dialogs.queueAnswer(true);
    dialogs.queueAnswer(false);

    Dialogs::showMessage(QStringLiteral("عذرا .. خطأ في المدخلات"));
    EXPECT_TRUE(Dialogs::askYesNo(QStringLiteral("سؤال أول")));
    EXPECT_FALSE(Dialogs::askYesNo(QStringLiteral("سؤال ثان")));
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
            ScriptedDialogs inner;
            Dialogs::showMessage(QStringLiteral("داخلي"));
            EXPECT_EQ(inner.lastText(), QStringLiteral("داخلي"));
        }
        Dialogs::showMessage(QStringLiteral("خارجي"));
        EXPECT_EQ(outer.texts(), QStringList { QStringLiteral("خارجي") });
    }
    EXPECT_EQ(&Dialogs::instance(), real);
}

TEST(Dialogs, GeneralErrorReportShowsTheErrorText)
{
    ScriptedDialogs dialogs;
    const StoreError store(QStringLiteral("AlAyat.DAT"), QStringLiteral("AlAyat"),
        QStringLiteral("AyaNum"), QStringLiteral("field missing"));
    Dialogs::reportError(store);
    Dialogs::reportError(std::runtime_error("disk full"));
    try {
        throw std::logic_error("bad state");
    } catch (...) {
        Dialogs::reportCurrentException();
    }
    try {
        throw 42;
    } catch (...) {
        Dialogs::reportCurrentException();
    }

    ASSERT_EQ(dialogs.entries().size(), 4);
    for (const auto& e : dialogs.entries())
        EXPECT_EQ(e.kind, ScriptedDialogs::Kind::Information);
    EXPECT_EQ(dialogs.texts()[0], store.message());
    EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("AlAyat.DAT")));
    EXPECT_EQ(dialogs.texts()[1], QStringLiteral("disk full"));
    EXPECT_EQ(dialogs.texts()[2], QStringLiteral("bad state"));
    EXPECT_FALSE(dialogs.texts()[3].isEmpty());
}

#include "platform/widgets/MessageBoxDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {
// Waits for the modal box, reads it, and presses the button with the given caption.
struct BoxReading {
    QString title, text;
    QStringList buttons;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

void answerWhenShown(BoxReading& reading, const QString& press)
{
    QTimer::singleShot(0, [&reading, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        reading.title = box->windowTitle();
        reading.text = box->text();
        reading.direction = box->layoutDirection();
        for (QAbstractButton* b : box->buttons()) {
            reading.buttons << b->text();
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
    EXPECT_EQ(info.direction, Qt::RightToLeft);

    BoxReading no;
    answerWhenShown(no, QStringLiteral("لا"));
    EXPECT_FALSE(boxes.question(QStringLiteral("هل تريد؟"), nullptr));
    EXPECT_EQ(no.title, QStringLiteral("موافقة"));
    EXPECT_EQ(no.direction, Qt::RightToLeft);
    EXPECT_EQ(no.buttons.size(), 2);
    EXPECT_TRUE(no.buttons.contains(QStringLiteral("نعم")));
    EXPECT_TRUE(no.buttons.contains(QStringLiteral("لا")));

    BoxReading yes;
    answerWhenShown(yes, QStringLiteral("نعم"));
    EXPECT_TRUE(boxes.question(QStringLiteral("هل تريد؟"), nullptr));
}
