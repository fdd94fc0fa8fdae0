// The general error report: an error no handler catches reaches the reader in a box, after the
// event, once; the program goes on.
#include "platform/widgets/GuardedApplication.h"
#include "platform/table/StoreError.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A control whose click reads a damaged file.
class FailingControl : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override
    {
        ++presses;
        throw StoreError(QStringLiteral("AlAyat.DAT"), QStringLiteral("AlAyat"), {},
            QStringLiteral("the file is damaged (database disk image is malformed)"));
    }

public:
    int presses = 0;
};

bool click(QWidget* w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    return QCoreApplication::sendEvent(w, &press);
}

TEST(GuardedApplication, AnUncaughtErrorIsToldOnceAfterTheEventAndTheProgramGoesOn)
{
    ScriptedDialogs dialogs;
    FailingControl control;
    const StoreError expected(QStringLiteral("AlAyat.DAT"), QStringLiteral("AlAyat"), {},
        QStringLiteral("the file is damaged (database disk image is malformed)"));

    // Thrown from inside Qt's delivery of the event, caught around it.
    EXPECT_FALSE(GuardedApplication::guarded([&] { return click(&control); }));
    EXPECT_EQ(control.presses, 1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "the box must not open inside the event";
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.texts(), QStringList { Dialogs::storeErrorText(expected) });

    // The same fault again (a view failing at each paint, a second click): not told again.
    EXPECT_FALSE(GuardedApplication::guarded([&] { return click(&control); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(control.presses, 2);
    EXPECT_EQ(dialogs.texts().size(), 1);

    // Another error is told; what is not the store's is told by its own text.
    GuardedApplication::guarded([]() -> bool { throw std::runtime_error("bad conversion"); });
    GuardedApplication::guarded([]() -> bool { throw 7; });
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.texts().mid(1),
        (QStringList { QStringLiteral("bad conversion"), QStringLiteral("خطأ غير معروف") }));

    // Nothing thrown: the delivery's own answer.
    EXPECT_TRUE(GuardedApplication::guarded([] { return true; }));
}

} // namespace
