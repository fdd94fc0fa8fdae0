// The windows made at start-up with their insides deferred, as the program makes them: after
// any moves and any windows opened, building what still waits leaves every window showing what
// it shows when it was built whole at once and heard every move.
#include "app/Forms.h"
#include "app/TFrmHelp.h"
#include "app/TFrmMain.h"
#include "books/TBooksForm.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "platform/table/Table.h"
#include "platform/widgets/ImageButton.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "platform/widgets/WindowInside.h"
#include "print/TForm1.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "support/ScopedCurrentDir.h"
#include "support/WindowState.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString rootDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }

QList<FramelessWindow*> windows()
{
    return { FrmMain, FrmBrowser, FrmKassas, FormTfsseer, FormSearch, Form1, FormMoqdemat, BooksForm, FrmHelp };
}

void moveTo(int sura, int aya)
{
    ASSERT_TRUE(AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya }));
}

void openBrowser() { FrmMain->BI_ImageButton1->click(); }

struct Scenario {
    const char* name;
    std::function<void()> steps;
};

// The state of every window after the steps, on windows made with or without deferral.
QStringList statesAfter(const Scenario& scenario, bool deferred, QStringList* waitingAtStart = nullptr)
{
    ScriptedDialogs dialogs;
    ScopedCurrentDir cwd(rootDir());
    WindowInside::setDeferring(deferred);
    createForms();
    WindowInside::setDeferring(false);
    if (waitingAtStart) {
        for (const FramelessWindow* w : windows()) {
            if (!w->insideBuilt())
                *waitingAtStart << w->objectName();
        }
    }
    FrmMain->show();
    scenario.steps();
    QApplication::processEvents();
    WindowInside::buildAll();
    QStringList states;
    for (const FramelessWindow* w : windows()) {
        EXPECT_TRUE(w->insideBuilt()) << w->objectName().toStdString();
        states << windowState(w);
    }
    destroyForms();
    return states;
}

} // namespace

TEST(DeferredInsides, BuiltLateEveryWindowShowsWhatItShowsBuiltAtOnce)
{
    ASSERT_TRUE(QFileInfo(rootDir() + "/data").isDir())
        << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
    const Scenario scenarios[] = {
        { "moves while every window waits",
            [] {
                moveTo(2, 255);
                moveTo(2, 30); // an aya with stories
                moveTo(18, 10);
            } },
        { "the browser opened, then moves",
            [] {
                openBrowser();
                moveTo(2, 67);
                FrmBrowser->NxtBtn->click();
            } },
        { "stories, tafseer and search opened on an aya with stories, then a move",
            [] {
                openBrowser();
                moveTo(2, 30);
                FrmBrowser->AdvGlassButton1->click();
                FrmBrowser->AdvGlassButton2->click();
                FrmBrowser->MenuItem5->trigger();
                moveTo(2, 67);
            } },
        { "books and introductions opened from the main window",
            [] {
                FrmMain->BI_ImageButton2->click();
                FrmMain->BI_ImageButton4->click();
                moveTo(3, 7);
            } },
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        QStringList waiting;
        const QStringList late = statesAfter(scenario, true, &waiting);
        const QStringList atOnce = statesAfter(scenario, false);
        // The windows not shown at start-up wait: the browser's companions at least.
        EXPECT_TRUE(waiting.contains(QStringLiteral("FormTfsseer"))) << waiting.join(u' ').toStdString();
        EXPECT_FALSE(waiting.contains(QStringLiteral("FrmMain")));
        ASSERT_EQ(late.size(), atOnce.size());
        for (int i = 0; i < late.size(); ++i) {
            if (late[i] == atOnce[i])
                continue;
            // The first control that differs, both ways.
            const QStringList a = late[i].split(u';'), b = atOnce[i].split(u';');
            int k = 0;
            while (k < a.size() && k < b.size() && a[k] == b[k])
                ++k;
            ADD_FAILURE() << "built late: " << a.value(k).left(300).toStdString()
                          << "\nbuilt at once: " << b.value(k).left(300).toStdString();
        }
    }
}
