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
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/ImageButton.h"
#include "platform/widgets/NightLook.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "platform/widgets/WindowInside.h"
#include "print/TForm1.h"
#include "reader/TFrmBookmarks.h"
#include "reader/TFrmNotes.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "support/ScopedCurrentDir.h"
#include "support/WindowState.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString rootDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }

QList<FramelessWindow*> windows()
{
    return { FrmMain, FrmBrowser, FrmKassas, FormTfsseer, FormSearch, Form1, FormMoqdemat, BooksForm, FrmHelp,
        FrmNotes, FrmBookmarks };
}

void moveTo(int sura, int aya)
{
    ASSERT_TRUE(AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya }));
}

void openBrowser() { FrmMain->BI_ImageButton1->click(); }

struct Scenario {
    const char* name;
    std::function<void()> steps;
    bool night = false; // the night look stored by the reader, on from the start
};

// The named controls drawn in the window in their stacking order, then its menus (windows of
// their own, which stack apart) by name.
QList<const QWidget*> stacked(const QWidget* window)
{
    QList<const QWidget*> drawn, menus;
    for (const QWidget* w : namedControls(window))
        (w->isWindow() ? menus : drawn) << w;
    std::sort(menus.begin(), menus.end(),
        [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    return drawn + menus;
}

QString stackedState(const QWidget* window)
{
    QStringList lines;
    for (const QWidget* w : stacked(window))
        lines << controlState(window, w);
    return window->objectName() + u'{' + lines.join(u';') + u'}';
}

// The colours of each named control, which the night look turns, as it is drawn (a style
// sheet gives its colours when the control is polished, at the latest when first shown).
QString looks(const QWidget* window)
{
    QStringList lines;
    for (const QWidget* w : stacked(window)) {
        w->ensurePolished();
        const QPalette& p = w->palette();
        QString line = w->objectName() + u' ';
        for (const QPalette::ColorRole role :
            { QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text })
            line += p.color(role).name();
        lines << line + u' ' + w->styleSheet();
    }
    return lines.join(u';');
}

// The state of every window after the steps, on windows made with or without deferral.
QStringList statesAfter(const Scenario& scenario, bool deferred, QStringList* waitingAtStart = nullptr)
{
    ScriptedDialogs dialogs;
    ScopedCurrentDir cwd(rootDir());
    QSettings settings;
    if (scenario.night && deferred)
        settings.setValue(QStringLiteral("Look/Night"), true);
    WindowInside::setDeferring(deferred);
    createForms();
    WindowInside::setDeferring(false);
    if (waitingAtStart) {
        for (const FramelessWindow* w : windows()) {
            if (w && !w->insideBuilt()) // the notes windows are made with the browser's inside
                *waitingAtStart << w->objectName();
        }
    }
    FrmMain->show();
    scenario.steps();
    QApplication::processEvents();
    // The night look a window built at once should show is the one the switch gives it.
    if (scenario.night && !deferred)
        NightLook::setOn(true);
    WindowInside::buildAll();
    // As the reader finds each window when opening it.
    for (FramelessWindow* w : windows())
        w->show();
    QApplication::processEvents();
    QStringList states;
    for (const FramelessWindow* w : windows()) {
        EXPECT_TRUE(w->insideBuilt()) << w->objectName().toStdString();
        states << stackedState(w) << looks(w);
        // The window's picture, which those not shown at start-up (the main window's title
        // among them) paint at their first showing.
        const QImage picture = w->backgroundPicture()->picture().toImage();
        states << w->objectName() + QStringLiteral(" picture ")
                + QString::fromLatin1(QCryptographicHash::hash(
                    QByteArrayView(picture.constBits(), picture.sizeInBytes()), QCryptographicHash::Md5)
                                          .toHex());
    }
    states << dialogs.texts().join(u'|'); // the boxes the moves asked for
    destroyForms();
    settings.remove(QStringLiteral("Look/Night"));
    return states;
}

// One control's line alike in both: the same but for inks a shade apart (a control made at
// night takes its ink against the night palette around it, one turned by the switch against
// the day's; both stand out on their ground).
bool sameControl(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QStringList x = a.split(u' '), y = b.split(u' ');
    if (x.size() != y.size())
        return false;
    for (int i = 0; i < x.size(); ++i) {
        if (x[i] == y[i])
            continue;
        const QStringList cx = x[i].split(u'#', Qt::SkipEmptyParts),
                          cy = y[i].split(u'#', Qt::SkipEmptyParts);
        if (!x[i].startsWith(u'#') || cx.size() != cy.size())
            return false;
        for (int c = 0; c < cx.size(); ++c) {
            const QColor p(u'#' + cx[c]), q(u'#' + cy[c]);
            if (std::abs(p.red() - q.red()) > 24 || std::abs(p.green() - q.green()) > 24
                || std::abs(p.blue() - q.blue()) > 24)
                return false;
        }
    }
    return true;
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
        { "at night, the reading windows and the books opened on an aya with stories",
            [] {
                openBrowser();
                moveTo(2, 30);
                FrmBrowser->AdvGlassButton1->click();
                FrmBrowser->AdvGlassButton2->click();
                FrmBrowser->MenuItem5->trigger();
                FrmMain->BI_ImageButton2->click();
            },
            true },
    };
    // A reader's zoom, kept per window, applies to views made late as well.
    QSettings settings;
    for (const char* window : { "FrmBrowser", "FormTfsseer", "BooksForm", "FrmKassas", "FormMoqdemat" })
        settings.setValue(QStringLiteral("Zoom/") + QLatin1String(window), 1.25);
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        QStringList waiting;
        const QStringList late = statesAfter(scenario, true, &waiting);
        const QStringList atOnce = statesAfter(scenario, false);
        // The windows not shown at start-up wait.
        for (const char* name : { "FrmBrowser", "FormTfsseer", "FormSearch", "FrmKassas", "BooksForm",
                 "FormMoqdemat", "FrmHelp" })
            EXPECT_TRUE(waiting.contains(QLatin1String(name)))
                << name << ": " << waiting.join(u' ').toStdString();
        EXPECT_FALSE(waiting.contains(QStringLiteral("FrmMain")));
        ASSERT_EQ(late.size(), atOnce.size());
        for (int i = 0; i < late.size(); ++i) {
            if (late[i] == atOnce[i])
                continue;
            // The first control that differs, both ways.
            const QStringList a = late[i].split(u';'), b = atOnce[i].split(u';');
            int k = 0;
            while (k < a.size() && k < b.size() && sameControl(a[k], b[k]))
                ++k;
            if (k < a.size() || k < b.size())
                ADD_FAILURE() << "built late: " << a.value(k).left(300).toStdString()
                              << "\nbuilt at once: " << b.value(k).left(300).toStdString();
        }
    }
    settings.remove(QStringLiteral("Zoom"));
}
